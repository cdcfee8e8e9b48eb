// cadastra-captures [folder] [--echelle N]
//
// Plays the opening of a six-player game offscreen with answers written here,
// puts a few titles, houses and pawns on the board, throws 3 and 5, and saves
// the board window to <folder>/screenshot.png (folder "docs" by default).
// Every other window that can be built is saved beside it as <name>.png; the
// statistics window shows a seeded game of four automatic players.
// --echelle 2 renders as on a screen with two device pixels per pixel.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "board/form1.h"
#include "engine/automate.h"
#include "engine/evenements.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/statistiques.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"
#include "windows/frmechange.h"
#include "windows/frmmaison.h"
#include "windows/frmprison.h"
#include "windows/frmtitre.h"
#include "windows/statistiques.h"

namespace {

using namespace cadastra;

// The players' answers, given in advance; every message box is answered Yes
// and printed, so that a capture run shows what the windows said.
class ServicesCaptures : public Services {
public:
    std::deque<std::string> saisies;

    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override {
        std::fprintf(stderr, "message [%s]: %s\n", titre.c_str(), prompt.c_str());
        return boutons == BOUTONS_OUI_NON ? REPONSE_OUI : REPONSE_OK;
    }
    std::optional<std::string> InputBox(const std::string&) override {
        if (saisies.empty()) return std::nullopt;
        std::string r = saisies.front();
        saisies.pop_front();
        return r;
    }
    // Always the middle of [0, 1): dice show 4, draws pick the middle card.
    double Rnd() override { return 0.5; }
};

struct Achat {
    int siege, categorie, terrain, maisons;
};
// Who holds what in the pictured game; whole groups carry houses.
constexpr Achat ACHATS[] = {
    {1, 1, 1, 2}, {1, 1, 2, 3},  {1, 9, 1, 0},  {1, 4, 2, 0}, {2, 2, 1, 0},
    {2, 2, 3, 0}, {2, 10, 1, 0}, {2, 10, 2, 0}, {3, 5, 1, 1}, {3, 5, 2, 1},
    {3, 5, 3, 1}, {4, 7, 1, 0},  {4, 7, 3, 0},  {4, 3, 2, 0}, {5, 8, 1, 1},
    {5, 8, 2, 1}, {6, 6, 2, 0},  {6, 6, 3, 0},  {6, 9, 4, 0}, {6, 9, 3, 0},
};

// Where each seat's pawn stands: some share a square, one visits the prison.
constexpr int POSITIONS[7] = {0, 7, 11, 24, 24, 33, 17};

// The scene is arranged on a copy of the state that the game then takes up.
template <class F>
void arranger(Partie& p, F&& f) {
    Etat e = p.etat();
    f(e);
    p.reprendre(e);
}

void acheter(Partie& p, const Achat& a) {
    Etat e = p.etat();
    Titre& t = e.terrains[a.categorie][a.terrain];
    t.proprietaire = static_cast<Integer>(a.siege);
    t.maisons = static_cast<Integer>(a.maisons);
    e.joueurs[a.siege].argent -= t.prix + a.maisons * t.prixMaison;
    e.joueurCourant = static_cast<Integer>(a.siege);
    p.reprendre(e);
}

bool enregistrer(QWidget& fenetre, const QString& chemin) {
    fenetre.ensurePolished();
    const QPixmap image = fenetre.grab();
    if (image.isNull() || image.width() < 2 || image.height() < 2) {
        std::fprintf(stderr, "%s: nothing to capture\n", qPrintable(fenetre.objectName()));
        return false;
    }
    if (!image.save(chemin, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
        return false;
    }
    std::printf("%s\n", qPrintable(chemin));
    return true;
}

template <class Fenetre>
void capturer(Partie& partie, const QString& dossier, const char* nom) {
    std::unique_ptr<Fenetre> fenetre(new Fenetre(partie));
    enregistrer(*fenetre, dossier + QLatin1Char('/') + QLatin1String(nom) + QStringLiteral(".png"));
}

// The statistics of a seeded game between four automatic players, taken
// from its events as the program does, after `tours` turns.
Statistiques partieAutomatique(int tours) {
    struct Releveur : Observateur {
        Statistiques s;
        void evenement(const Partie& p, const Evenement& ev) override { s.noter(p.etat(), ev); }
    } releveur;
    ServicesAutomate services(20261214);
    Partie partie(services);
    partie.observateurs.push_back(&releveur);
    preparerPartie(partie, 4);
    const char* const noms[] = {"", "Amélie", "Bastien", "Chloé", "Dominique"};
    arranger(partie, [&](Etat& e) {
        for (int s = 1; s <= 4; ++s) e.joueurs[s].nom = noms[s];
    });
    for (int t = 0; t < tours && !partie.finie(); ++t)
        if (!jouerTour(partie)) break;
    return releveur.s;
}

bool capturerStatistiques(const QString& dossier) {
    FenetreStatistiques fenetre;
    fenetre.actualiser(partieAutomatique(160));
    fenetre.show();
    bool ok = true;
    for (const auto& [onglet, nom] :
         {std::pair{1, "statistiques"}, std::pair{2, "statistiques_cases"}}) {
        fenetre.onglets->setCurrentIndex(onglet);
        QApplication::processEvents();
        ok = enregistrer(fenetre, dossier + QLatin1Char('/') + QLatin1String(nom) +
                                      QStringLiteral(".png")) &&
             ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QString dossier = QStringLiteral("docs");
    QByteArray echelle;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--echelle" && i + 1 < argc)
            echelle = argv[++i];
        else
            dossier = QString::fromLocal8Bit(arg);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!echelle.isEmpty()) qputenv("QT_SCALE_FACTOR", echelle);

    QApplication app(argc, argv);
    preparerApplication(app);
    if (!QDir().mkpath(dossier)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dossier));
        return 1;
    }

    ServicesCaptures services;
    services.saisies = {"6", "Amélie", "Bastien", "Chloé", "Dominique", "Étienne", "Fatou"};
    Form1 plateau;
    Partie partie(services);
    plateau.attacher(partie);
    if (!CHARGEMENT(partie)) return 1;

    // A few laps around the board have paid everyone's start salary.
    arranger(partie, [](Etat& e) {
        for (int s = 1; s <= 6; ++s) e.joueurs[s].argent += 3 * 20000;
    });
    for (const Achat& a : ACHATS) acheter(partie, a);
    arranger(partie, [](Etat& e) {
        e.joueurs[4].liberationChance = VRAI;
        e.joueurCourant = 4;
    });
    for (int s = 1; s <= 6; ++s) {
        arranger(partie, [s](Etat& e) {
            e.joueurs[s].position = static_cast<Integer>(POSITIONS[s]);
            e.joueurCourant = static_cast<Integer>(s);
        });
        PION(partie);
    }
    // Two lots mortgaged, and fines and taxes waiting in the pot.
    arranger(partie, [](Etat& e) {
        e.terrains[2][1].hypotheque = VRAI;
        e.terrains[9][4].hypotheque = VRAI;
        e.cagnotte = 45000;
    });

    // Seat 3 has just thrown 3 and 5 from square 16 and stands on 24.
    arranger(partie, [](Etat& e) {
        e.joueurCourant = 3;
        e.valeurDe1 = 3;
        e.valeurDe2 = 5;
        e.categorieCase = 5;
        e.terrainCase = 2;
    });
    plateau.dessiner();

    plateau.show();
    QApplication::processEvents();
    bool ok = enregistrer(plateau, dossier + QStringLiteral("/screenshot.png"));

    // The small windows as they stand today.
    arranger(partie, [](Etat& e) {
        e.categorieMaison = 8;
        e.terrainMaison = 1;
    });
    capturer<frmtitre>(partie, dossier, "frmtitre");
    arranger(partie, [](Etat& e) { e.joueurCourant = 5; });
    capturer<frmmaison>(partie, dossier, "frmmaison");
    arranger(partie, [](Etat& e) {
        e.joueurCourant = 2;
        e.joueurs[2].prison = 0;
    });
    capturer<frmprison>(partie, dossier, "frmprison");
    capturer<FrmEchange>(partie, dossier, "FrmEchange");
    ok = capturerStatistiques(dossier) && ok;
    return ok ? 0 : 1;
}
