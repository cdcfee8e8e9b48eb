// The trade window: the current player's lots on the left, the chosen
// partner's on the right, an amount for each side and the button that puts
// the proposal to the partner.
#pragma once

#include <QWidget>

#include "windows/siege.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cadastra {

struct Partie;

class FrmEchange : public QWidget {
    Q_OBJECT
public:
    // The seats played at this screen: commands go for the current player
    // only when he sits here.
    SiegesIci ici;

    // Loads the window: it shows itself, takes its place and fills both columns.
    FrmEchange(Partie& partie, QWidget* parent = nullptr);

    // Controls, by category and title (a11 .. a102, b11 .. b102) or by seat.
    QLabel* prop1 = nullptr;
    QLabel* prop2 = nullptr;
    QCheckBox* a[11][5] = {};
    QCheckBox* b[11][5] = {};
    QGroupBox* Frame1 = nullptr;
    QRadioButton* J[7] = {};
    QLabel* Label1 = nullptr;
    QLineEdit* asous = nullptr;
    QLineEdit* bsous = nullptr;
    QPushButton* cmdechange = nullptr;
    QPushButton* cmdfermer = nullptr;

    // Partner options, then both columns.
    void INITFRMECHANGE();
    // The current player's lots in the left column.
    void PROPRIETE();
    // The lots of seat A in the right column, and his name over it and on the
    // proposal button.
    void PROPRIETE2(int A);

    // Both columns written again from the game. After the turn has passed the
    // window starts afresh for the new player: nothing ticked, no amounts.
    void actualiser(bool tourPasse);
    // The commands usable or not (the current player does not sit here, or
    // the game is over): the window then only shows.
    void permettre(bool oui);

signals:
    // A proposal went through the rules.
    void commandeJouee();

public slots:
    void cmdechange_Click();
    void cmdfermer_Click();

private:
    void construire();
    // The seat of the chosen option, 0 when none is chosen.
    int partenaire() const;

    Partie& partie_;
    // The seat whose lots the right column shows.
    int partenaireMontre_ = 0;
};

}  // namespace cadastra
