// Message boxes, input boxes and random numbers on Qt.
#pragma once

#include <QString>
#include <functional>

#include "platform/rng.h"
#include "table/table.h"

class QDialog;
class QWidget;

namespace cadastra {

class QtServices : public ServicesTable {
public:
    explicit QtServices(std::uint64_t graine);

    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override;
    std::optional<std::string> InputBox(const std::string& prompt) override;
    std::optional<std::string> InputBoxAvecRaison(const std::string& prompt,
                                                  const std::string& raison) override;
    double Rnd() override { return generateur_.suivant(); }

    // Title of the boxes that have none of their own.
    static QString titreProgramme();

    // The dice of a new game come from this seed.
    void semer(std::uint64_t graine) override {
        graine_ = graine;
        generateur_.semer(graine);
    }
    std::uint64_t graine() const override { return graine_; }
    Generateur& generateur() override { return generateur_; }
    const Generateur& generateur() const override { return generateur_; }

    // A box is waiting for an answer: the click that opened it is not over.
    bool boiteOuverte() const override { return boitesOuvertes_ > 0; }
    // Called each time a box is about to show, and each time one has been answered.
    std::function<void()> avantBoite;
    std::function<void()> apresBoite;
    // A box addressed to a seat not played at this screen: one that only
    // informs is not shown (the journal tells the same in the third person).
    // Questions are always shown: a computer answers its own without a box,
    // so one that comes here is for a person.
    std::function<bool(int siege)> pourAutrui;
    int boite(int siege, const std::string& prompt, int boutons, const std::string& titre) override;

private:
    int attendre(QDialog& box);

    std::uint64_t graine_ = 0;
    Generateur generateur_;
    int boitesOuvertes_ = 0;
};

}  // namespace cadastra
