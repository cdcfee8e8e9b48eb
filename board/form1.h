// The board window: the painted board, the pawns, the house and money labels,
// the dice, the six property grids and the three buttons of a turn.
#pragma once

#include <QPointer>
#include <QWidget>

#include "engine/affichage.h"

class QLabel;
class QPushButton;

namespace cadastra {

struct Partie;
class GrilleJoueur;
class ImageDe;
class MarquesPlateau;
class Pion;
class PlateauDessine;
class frmtitre;
class frmmaison;
class frmprison;

class Form1 : public QWidget, public Affichage {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The game this board shows and drives.
    void attacher(Partie& partie);

    // Controls, by seat (index 0 unused) or by category and title.
    PlateauDessine* Cadastra = nullptr;
    // Owners, mortgages and the pot drawn over the board picture.
    MarquesPlateau* marques = nullptr;
    Pion* J[7] = {};
    QLabel* lblS[7] = {};
    GrilleJoueur* Grid[7] = {};
    QLabel* maisons[9][4] = {};  // Label11 .. Label82
    ImageDe* ImDe1 = nullptr;
    ImageDe* ImDe2 = nullptr;
    QLabel* lbltour = nullptr;
    QPushButton* cmdDE = nullptr;
    QPushButton* cmdachat = nullptr;
    QPushButton* cmdSuivant = nullptr;

    // The small windows while they are open.
    frmtitre* titre() const;
    frmmaison* maison() const;
    frmprison* prison() const;

    // Where the rules last put a seat's pawn, in twips (the start corner
    // before its first move).
    int pionTop(int siege) const { return pionsTwips_[siege][0]; }
    int pionLeft(int siege) const { return pionsTwips_[siege][1]; }

    // Owners' marks, mortgages on the board and in the grids, and the pot,
    // drawn again from the game where they changed.
    void actualiserMarques();

    // Affichage
    void placerPion(int siege, int top, int left) override;
    void montrerPion(int siege, bool visible) override;
    void ecrireArgent(int siege, const std::string& texte) override;
    void ecrireMaisons(int categorie, int terrain, const std::string& texte) override;
    void ecrireGrille(int siege, int ligne, const std::string& texte) override;
    void ecrireTour(const std::string& texte) override;
    void montrerDes(int de1, int de2) override;
    void montrerPlateau(bool visible) override;
    void chargerPrison() override;
    void fermerPrison() override;
    void fermerTitre() override;
    void chargerMaison() override;
    void fermerMaison() override;
    void finPartie() override;

public slots:
    void cmdDE_Click();
    void cmdachat_Click();
    void cmdSuivant_Click();

protected:
    // Closing the board ends the game: the small windows go with it.
    void closeEvent(QCloseEvent* evenement) override;

private:
    void construire();

    Partie* partie_ = nullptr;
    bool fermeture_ = false;
    int pionsTwips_[7][2] = {};  // the board is closing: it is not shown again
    QPointer<frmtitre> titre_;
    QPointer<frmmaison> maison_;
    QPointer<frmprison> prison_;
};

}  // namespace cadastra
