// One run of the program: the game taken up again or a new one set up, the
// board shown, the game written to disk after every click, and the end.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>

#include "board/form1.h"
#include "engine/partie.h"
#include "platform/disque.h"
#include "platform/qtservices.h"

namespace cadastra {

struct OptionsLancement {
    // A new game without asking; the saved one is kept aside.
    bool nouvelle = false;
    // The dice of a new game come from this seed.
    std::optional<std::uint64_t> graine;
};

class Session : public QObject {
    Q_OBJECT
public:
    Session(const OptionsLancement& options, const Disque& disque);
    ~Session() override;

    // Everything after the application is set up; returns the exit code.
    int executer();

    Form1& plateau() { return plateau_; }
    const Partie& partie() const { return partie_; }

    // Writes the game now, if no click is in progress; else as soon as the
    // click is over.
    void enregistrer();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Sets up the game: a saved one taken up again, or a new one. False when
    // the players cancelled the set-up: there is no game.
    bool commencer();
    void reprendre(const Sauvegarde& s);
    std::string document() const;

    OptionsLancement options_;
    Disque disque_;
    QtServices services_;
    Form1 plateau_;
    Partie partie_;
    int nbJoueursDepart_ = 0;
    bool enCours_ = false;       // a game exists and is being played
    bool aEnregistrer_ = false;  // a click happened since the last write
    bool averti_ = false;        // the player was told the game cannot be saved
    std::string dernierEcrit_;
    QTimer minuteur_;
};

}  // namespace cadastra
