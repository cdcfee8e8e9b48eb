// The board window: the painted board, the pawns, the house and money labels,
// the dice, the six property grids and the three buttons of a turn.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "engine/evenements.h"
#include "engine/vue.h"
#include "windows/siege.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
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
class FrmEchange;

class Form1 : public QWidget, public Observateur {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The game this board shows and drives; the board follows what happens
    // in it (it becomes one of the game's observers).
    void attacher(Partie& partie);

    // The menu bar, and below it the design's drawing area that holds every
    // control at its place.
    QMenuBar* barreMenus = nullptr;
    QWidget* surface = nullptr;
    QMenu* menuJoueurs = nullptr;
    // Created here, wired by the program around the board.
    QAction* actNouvellePartie = nullptr;
    QAction* actEnregistrerJournal = nullptr;
    // Play across machines: this table opened to other computers, or a seat
    // taken at a table held on another one.
    QAction* actHeberger = nullptr;
    QAction* actRejoindre = nullptr;
    QAction* actJournal = nullptr;
    QAction* actStatistiques = nullptr;
    // The sizes of the Affichage menu and Quitter.
    QAction* actTailleNormale = nullptr;
    QAction* actPlusGrand = nullptr;
    QAction* actPlusPetit = nullptr;
    QAction* actQuitter = nullptr;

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
    // Under the buttons: who plays while this screen only looks on (the
    // computer's turn), or that the game is over; empty otherwise.
    QLabel* lblattente = nullptr;
    QPushButton* cmdDE = nullptr;
    QPushButton* cmdachat = nullptr;
    QPushButton* cmdSuivant = nullptr;

    // The small windows while they are open.
    frmtitre* titre() const;
    frmmaison* maison() const;
    frmprison* prison() const;
    FrmEchange* echange() const;

    // The scale of the drawing area (1: the design's 1000 x 667 pixels).
    double echelle() const { return echelle_; }
    // The window's size for a scale, menu bar included.
    QSize tailleA(double echelle) const;
    // Shows the board at that scale (a maximised window is first restored).
    void changerEchelle(double echelle);
    // The largest scale at which the window fits on its screen, leaving
    // `reserveADroite` pixels at its right (for the journal beside it).
    double echelleQuiTient() const;
    int reserveADroite = 0;
    // The screen's x of the right edge of the board's rightmost control
    // (the grids, the buttons, the labels): a window at its right covers none.
    int finDesControles() const;
    // What the window manager adds around the window.
    QSize bordures() const;
    // The game's icon on every window: the desktop's, or the board's drawing
    // of it when the game is not installed. Read once.
    void poserIcones();

    // Owners' marks, mortgages on the board and in the grids, and the pot,
    // drawn again from the game where they changed.
    void actualiserMarques();

    // The turn label, the money and house labels, the grids, the pawns and
    // the dice drawn from the game as it stands: only what differs from the
    // last drawing is written again.
    void dessiner();
    // What the board shows now.
    const Vue& vue() const { return vue_; }
    // The board hides and the prison window loads (it shows itself).
    void attendreChoixPrison();
    // The prisoner's seat changed hands while he chooses: the prison window
    // is where he is played from.
    void suivreChoixPrison();
    // The prison window closes, if still open, and the board comes back.
    void finChoixPrison();
    // The houses window loads for the lot chosen (rebuilt when already open).
    void proposerMaisons();

    // Which seats the people at this screen play (none set: every seat).
    // The board and its windows give commands for the current player only
    // when he sits here; otherwise they only show.
    void definirSiegesIci(SiegesIci ici);
    const SiegesIci& siegesIci() const { return ici_; }
    // "DE", "Joueur Suivant" and the small windows' commands usable only
    // while the current player sits here and the game goes on; the board
    // says who plays otherwise. Evaluated again at every turn, and when a
    // seat changes hands.
    void actualiserCommandes();
    // What the board says under its buttons while the current player is not
    // one of this screen's (none set, or empty: "L'ordinateur joue pour NOM.").
    std::function<QString(int siege)> quiJoue;
    // What the board says under its buttons while the game waits on
    // someone's answer, whoever plays (none set, or empty: nothing).
    std::function<QString()> enAttente;

    // The board window itself, hidden while a prisoner chooses.
    void montrerPlateau(bool visible);
    // Loads the prison window (it shows itself).
    void chargerPrison();
    void fermerPrison();
    // Unloads the title-deed window, if it is open.
    void fermerTitre();
    void fermerMaison();

    // What the rules report: a money label follows its player's money at
    // once, the open windows follow the turn, a purchase, a mortgage taken
    // or lifted closes the title-deed window (a mortgage shows the board
    // too), houses bought or sold close the houses window.
    void evenement(const Partie& p, const Evenement& ev) override;
    // A box is about to open or a command is over: the board is drawn.
    void montrer(const Partie& p) override;

public slots:
    // Every money label and every open small window written again from the
    // game. When the turn has passed, the title-deed and trade windows show
    // the new player's side and the houses window, chosen for the previous
    // player's lot, closes.
    void actualiser();

    void cmdDE_Click();
    void cmdachat_Click();
    void cmdSuivant_Click();

protected:
    // Closing the board ends the game: the small windows go with it.
    void closeEvent(QCloseEvent* evenement) override;
    bool event(QEvent* evenement) override;
    // The first show places the window on its screen, its frame inside.
    void showEvent(QShowEvent* evenement) override;
    // The small windows follow the board.
    void moveEvent(QMoveEvent* evenement) override;
    // The drawing area takes the largest scale that fits.
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void construire();
    void construireMenus();
    // The board's controls at their design places, before any font is set.
    void construireControles();
    // The menu bar and the drawing area in the window, at the present scale.
    void placerSurface();
    // The drawing area and everything in it at the present scale.
    void disposer();
    // The current player's column stands out; a seat out of the game is grey.
    void marquerSieges();
    void retenirTaille() const;
    void ouvrirAide(const QString& titre, const QString& texte);

    Partie* partie_ = nullptr;
    bool fermeture_ = false;  // the board is closing: it is not shown again
    bool icones_ = false;     // the icon is set
    bool place_ = false;      // placed on its screen by its first show
    double echelle_ = 1.0;
    int dernierCourant_ = 0;  // the current player at the last refresh
    Vue vue_;                 // what the board shows
    bool dessine_ = false;    // vue_ is on the screen
    int courantDessine_ = 0;  // the current player when last drawn
    QPointer<frmtitre> titre_;
    QPointer<frmmaison> maison_;
    QPointer<frmprison> prison_;
    SiegesIci ici_;
};

}  // namespace cadastra
