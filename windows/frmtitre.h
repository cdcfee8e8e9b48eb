// "Les titres de propriétés": one title deed at a time, chosen by category and
// title, with its prices, owner, rents and mortgage state, and the buttons
// that buy, mortgage, free and sell land and open the houses window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "engine/evenements.h"
#include "model/state.h"
#include "windows/siege.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace cadastra {

struct Partie;
class FrmEchange;

class frmtitre : public QWidget {
    Q_OBJECT
public:
    // The seats played at this screen: commands go for the current player
    // only when he sits here.
    SiegesIci ici;

    // The load routine: lays the window out, shows it and opens it on the
    // title last landed on, else on Gard.
    frmtitre(Partie& partie, QWidget* parent = nullptr);

    // The title shown.
    Integer categorie = 1;
    Integer terrain = 1;

    // Shows the title (A, B).
    void ACTUALISE(int A, int B);

    // Controls, by their names; C and T by number (index 0 unused).
    QGroupBox* Frame1 = nullptr;
    QRadioButton* C[11] = {};
    QGroupBox* Frame2 = nullptr;
    QRadioButton* T[5] = {};
    QLabel* lblNom = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblPAT = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblPAM = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblJ = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* lblsous = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* lignesLoyer[6] = {};  // Label4, label5, Label6 .. Label9
    QLabel* loyers[6] = {};       // lbltn, lbl1m .. lbl4m, lbl1h
    QLabel* label11 = nullptr;
    QGroupBox* Framegare = nullptr;
    QLabel* lblclub[5] = {};
    QLabel* lblclubp[5] = {};
    QGroupBox* FrameEau = nullptr;
    QLabel* lbleau = nullptr;
    QLabel* lblH = nullptr;
    QPushButton* cmdAchatT = nullptr;
    QPushButton* cmdvend = nullptr;
    QPushButton* cmdAchatM = nullptr;
    QPushButton* cmdH = nullptr;
    QPushButton* cmdechange = nullptr;
    QPushButton* cmdfermer = nullptr;

    // The trade window opened from here, while it is open.
    FrmEchange* echange() const;

    // The title shown, the money and the owner written again from the game,
    // for the current player.
    void actualiser();
    // The player's money as the game stands (drawn before each box, so that
    // a sale's box does not open over the money before it).
    void actualiserArgent();
    // The commands usable or not (the current player does not sit here, or
    // the game is over): the window then only shows.
    void permettre(bool oui);

signals:
    // A command of this window went through the rules.
    void commandeJouee();

private:
    void construire();
    void C_Click(int k);
    void T_Click(int n);
    // The mortgage and the sale take the choice from the option buttons.
    void relireChoix();
    void cmdAchatT_Click();
    void cmdH_Click();
    void cmdvend_Click();
    void cmdAchatM_Click();
    void cmdechange_Click();
    // Runs a command on the title shown, then tells the board.
    void jouer(Resultat (Partie::*commande)(int, Lot));

    Partie& partie_;
    QPointer<FrmEchange> echange_;
};

}  // namespace cadastra
