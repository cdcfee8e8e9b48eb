// Message boxes, input boxes and random numbers on Qt.
#pragma once

#include "platform/rng.h"
#include "platform/services.h"

#include <QString>

class QWidget;

namespace cadastra {

class QtServices : public Services {
public:
    explicit QtServices(std::uint64_t graine);

    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override;
    std::optional<std::string> InputBox(const std::string& prompt) override;
    double Rnd() override { return generateur_.suivant(); }

    // Title of the boxes that have none of their own.
    static QString titreProgramme();

private:
    Generateur generateur_;
};

// Texts typed by players are shown as they are: "&" stays a "&" on buttons,
// option buttons and frames.
QString sansMnemonique(const QString& texte);
QString qs(const std::string& texte);

}  // namespace cadastra
