// "Achat Maison": houses and hotels on the lot chosen in the title-deed
// window, for the whole colour group or for that lot alone.
#pragma once

#include <QWidget>
#include <string>

#include "engine/maison.h"
#include "windows/siege.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace cadastra {

struct Partie;

class frmmaison : public QWidget {
    Q_OBJECT
public:
    // The seats played at this screen: commands go for the current player
    // only when he sits here.
    SiegesIci ici;

    // The load routine: lays the window out for categorieMaison and
    // terrainMaison and shows it.
    frmmaison(Partie& partie, QWidget* parent = nullptr);

    // The colour group's name.
    std::string couleur;

    // Controls, by their names; M by the count it stands for.
    QLabel* lblpropriete = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* C1 = nullptr;
    QRadioButton* C2 = nullptr;
    QLabel* lblinfo = nullptr;
    QLabel* lblintro = nullptr;
    // What the choice would cost ("Coût de l'achat : 10000 €") or bring in.
    QLabel* lblcout = nullptr;
    QRadioButton* M[6] = {};
    QPushButton* cmdachat = nullptr;
    QPushButton* cmdvendre = nullptr;
    QPushButton* cmdquit = nullptr;

    // The texts written again from the game (money, houses, owner).
    void actualiser();
    // The commands usable or not (the current player does not sit here, or
    // the game is over): the window then only shows.
    void permettre(bool oui);

signals:
    // A purchase or a sale went through the rules.
    void commandeJouee();

private:
    void construire();
    // The mode chosen with C1 / C2, and the count with M0 .. M5.
    ModeMaison mode() const;
    int nombre() const;
    void montrerCout();
    void cmdachat_Click();
    void cmdvendre_Click();

    Partie& partie_;
};

}  // namespace cadastra
