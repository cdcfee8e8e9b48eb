// What the game puts on the board: owners' marks in their pawn's colour,
// mortgaged lots veiled on the board and struck through in the grids, the pot
// written in the middle; drawn over the board picture, square by square.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <QtTest>
#include <vector>

#include "board/artwork.h"
#include "board/form1.h"
#include "board/geometrie.h"
#include "board/grille.h"
#include "board/marques.h"
#include "board/pion.h"
#include "common/scripted.h"
#include "engine/echange.h"
#include "engine/evenements.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/terrain.h"
#include "engine/tour.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"

namespace cadastra {
namespace {

// The longest horizontal run of ink (darker than the row's tint) in a row of
// a grid as painted: a line struck through the name runs wider than any letter.
int plusLongTrait(GrilleJoueur* grille, int ligne) {
    const QImage image = grille->grab(grille->rectLigne(ligne)).toImage();
    int plus = 0;
    for (int y = 0; y < image.height() - 1; ++y) {  // the last line is the grid's
        int courant = 0;
        for (int x = 0; x < image.width() - 2; ++x) {  // the last columns are the grid's
            courant = image.pixelColor(x, y).lightness() < 170 ? courant + 1 : 0;
            plus = std::max(plus, courant);
        }
    }
    return plus;
}

// Alice, Bruno and Chloé on the real board window, shown.
struct Jeu {
    test::ServicesScriptes svc;
    Form1 plateau;
    Partie p{svc};

    Jeu() {
        plateau.attacher(p);
        svc.saisies = {std::string("3"), std::string("Alice"), std::string("Bruno"),
                       std::string("Chloé")};
        CHARGEMENT(p);
        plateau.show();
        QApplication::processEvents();
    }

    // Seat s has landed on lot (c, t) and buys it from the window.
    void achete(int s, int c, int t) {
        test::arranger(p, [&](Etat& e) {
            e.joueurCourant = static_cast<Integer>(s);
            e.aJoue = VRAI;
            e.categorieCase = static_cast<Integer>(c);
            e.terrainCase = static_cast<Integer>(t);
        });
        QVERIFY(p.acheter(courant(p), Lot{c, t}));
    }

    MarquesPlateau::Marque marque(int numero) const { return plateau.marques->marque(numero); }
    // The board as the players see it, marks included.
    QImage vue() const { return plateau.Cadastra->grab().toImage(); }
};

// The board picture alone, as it is painted for the cache.
QImage nu(const QSize& taille) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter peintre(&image);
    PlateauDessine::peindre(peintre);
    return image;
}

int caseDe(int c, int t) {
    for (const FicheTitre& f : CATALOGUE)
        if (f.categorie == c && f.terrain == t) return f.caseNumero;
    return 0;
}

// Squares whose marks differ from `attendues` (every other square bare).
QStringList ecarts(const Jeu& j,
                   const std::vector<std::pair<int, MarquesPlateau::Marque>>& attendues) {
    QStringList r;
    for (int numero = 1; numero <= 40; ++numero) {
        MarquesPlateau::Marque voulue;
        for (const auto& [n, m] : attendues)
            if (n == numero) voulue = m;
        const MarquesPlateau::Marque vue = j.marque(numero);
        if (!(vue == voulue))
            r << QStringLiteral("case %1: %2%3")
                     .arg(numero)
                     .arg(vue.proprietaire)
                     .arg(vue.hypotheque ? QStringLiteral(" hypothéquée") : QString());
    }
    return r;
}

// The pixels of a square's owner mark and of the middle of its veil.
QColor centreMarque(const QImage& image, int numero) {
    return image.pixelColor(MarquesPlateau::rectMarque(numero).center());
}
QPoint dansLeVoile(int numero) {
    // Inside the square, off the red bar and off the mark.
    const QRect r = PlateauDessine::rectCasePixels(numero);
    return r.topLeft() + QPoint(5, r.height() / 2);
}
int clarte(const QColor& c) { return c.red() + c.green() + c.blue(); }
// The mean brightness of a square's inside, at a scale.
int clarteCase(const QImage& image, int numero, int echelle = 1) {
    const QRect r = PlateauDessine::rectCasePixels(numero).adjusted(2, 2, -2, -2);
    long long somme = 0, n = 0;
    for (int y = r.top() * echelle; y <= r.bottom() * echelle; ++y)
        for (int x = r.left() * echelle; x <= r.right() * echelle; ++x, ++n)
            somme += clarte(image.pixelColor(x, y));
    return static_cast<int>(somme / n);
}

}  // namespace

class TestMarques : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        preparerApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    }
    // Every board starts at scale 1: the scale a test sets is not kept.
    void init() { reglages().clear(); }
    void cleanup() { reglages().clear(); }

    // A purchase puts the buyer's mark on the lot; a mortgage veils it and
    // strikes its row through; lifting it takes the veil away again.
    void achatHypothequeLevee() {
        Jeu j;
        const QImage depart = j.vue();
        const QImage plateauNu = nu(depart.size());
        QCOMPARE(ecarts(j, {}), QStringList());
        for (int numero = 1; numero <= 40; ++numero)
            QCOMPARE(centreMarque(depart, numero), centreMarque(plateauNu, numero));

        j.achete(1, 1, 1);   // Gard, square 2
        j.achete(2, 1, 2);   // Lozère, square 4
        j.achete(3, 9, 1);   // Olympique de Marseille, square 6
        j.achete(2, 10, 2);  // Général des Eaux, square 29 (top row)
        QCOMPARE(ecarts(j, {{2, {1, false}}, {4, {2, false}}, {6, {3, false}}, {29, {2, false}}}),
                 QStringList());
        QImage image = j.vue();
        QCOMPARE(centreMarque(image, 2), Pion::couleurSiege(1));
        QCOMPARE(centreMarque(image, 4), Pion::couleurSiege(2));
        QCOMPARE(centreMarque(image, 6), Pion::couleurSiege(3));
        QCOMPARE(centreMarque(image, 29), Pion::couleurSiege(2));
        for (int numero : {3, 5, 7, 12, 22, 33, 40})
            QCOMPARE(centreMarque(image, numero), centreMarque(plateauNu, numero));
        // Each mark lies inside its own square.
        for (int numero : {2, 4, 6, 29, 13, 33})
            QVERIFY(PlateauDessine::rectCasePixels(numero).contains(
                MarquesPlateau::rectMarque(numero)));

        const int ligne = ligneGrille(1, 2);
        test::arranger(j.p, [&](Etat& e) { e.joueurCourant = 2; });
        QVERIFY(j.p.hypothequer(courant(j.p), Lot{1, 2}));
        QCOMPARE(ecarts(j, {{2, {1, false}}, {4, {2, true}}, {6, {3, false}}, {29, {2, false}}}),
                 QStringList());
        image = j.vue();
        QVERIFY(clarteCase(image, 4) < clarteCase(plateauNu, 4) - 60);
        QCOMPARE(image.pixelColor(dansLeVoile(2)), plateauNu.pixelColor(dansLeVoile(2)));
        QCOMPARE(centreMarque(image, 4), Pion::couleurSiege(2));  // the owner still shows
        QVERIFY(j.plateau.Grid[2]->hypotheque(ligne));
        QCOMPARE(j.plateau.Grid[2]->texte(ligne), QStringLiteral("Lozère"));
        QVERIFY(j.plateau.Grid[2]->police(ligne).strikeOut());
        const int barre = plusLongTrait(j.plateau.Grid[2], ligne);
        QVERIFY(!j.plateau.Grid[1]->hypotheque(ligne));
        QVERIFY(!j.plateau.Grid[2]->hypotheque(ligneGrille(10, 2)));

        QVERIFY(j.p.hypothequer(courant(j.p), Lot{1, 2}));
        QCOMPARE(j.marque(4), (MarquesPlateau::Marque{2, false}));
        image = j.vue();
        QCOMPARE(image.pixelColor(dansLeVoile(4)), plateauNu.pixelColor(dansLeVoile(4)));
        QVERIFY(!j.plateau.Grid[2]->hypotheque(ligne));
        QVERIFY(!j.plateau.Grid[2]->police(ligne).strikeOut());
        // As painted: the name struck through, then not.
        const int nu = plusLongTrait(j.plateau.Grid[2], ligne);
        QVERIFY2(barre >= 3 * nu && barre >= 20,
                 qPrintable(QStringLiteral("%1 / %2").arg(barre).arg(nu)));
        QCOMPARE(j.plateau.Grid[2]->texte(ligne), QStringLiteral("Lozère"));

        // Sold back to the bank: the square is bare again.
        QVERIFY(j.p.vendre(courant(j.p), Lot{1, 2}));
        QCOMPARE(j.marque(4), MarquesPlateau::Marque());
        QCOMPARE(centreMarque(j.vue(), 4), centreMarque(plateauNu, 4));
    }

    // A trade moves the mark to the new owner, and the struck-through row of
    // a mortgaged lot to his grid.
    void echange() {
        Jeu j;
        j.achete(1, 4, 1);  // Morbihan
        j.achete(1, 4, 2);  // Cotes d'Armor
        test::arranger(j.p, [&](Etat& e) { e.joueurCourant = 1; });
        QVERIFY(j.p.hypothequer(courant(j.p), Lot{4, 2}));
        const int morbihan = caseDe(4, 1), armor = caseDe(4, 2);
        const int ligne = ligneGrille(4, 2);
        QVERIFY(j.plateau.Grid[1]->hypotheque(ligne));

        Proposition offre;
        offre.partenaire = 3;
        offre.donnes = {{4, 1}, {4, 2}};
        offre.sommeDroite = "1000";
        QVERIFY(j.p.proposer(courant(j.p), offre));
        QCOMPARE(ecarts(j, {{morbihan, {3, false}}, {armor, {3, true}}}), QStringList());
        const QImage image = j.vue();
        QCOMPARE(centreMarque(image, morbihan), Pion::couleurSiege(3));
        QCOMPARE(centreMarque(image, armor), Pion::couleurSiege(3));
        QVERIFY(!j.plateau.Grid[1]->hypotheque(ligne));
        QVERIFY(j.plateau.Grid[3]->hypotheque(ligne));
        QCOMPARE(j.plateau.Grid[3]->texte(ligne), QStringLiteral("Cotes d'Armor"));
    }

    // Taxes fill the pot written in the middle; the free-parking square
    // empties it.
    void cagnotte() {
        Jeu j;
        const QImage plateauNu = nu(j.vue().size());
        QCOMPARE(j.plateau.marques->textePot(), QStringLiteral("0 €"));
        const QRect pot = MarquesPlateau::rectPot();
        QVERIFY(j.vue().pixelColor(pot.center() + QPoint(0, 6)) !=
                plateauNu.pixelColor(pot.center() + QPoint(0, 6)));

        // Alice on 36 throws 1 and 2: the luxury tax on 39.
        test::arranger(j.p, [&](Etat& e) { e.joueurs[1].position = 36; });
        j.svc.des(1, 2);
        j.p.lancer(courant(j.p));
        QCOMPARE(j.p.etat().cagnotte, 10000);
        QCOMPARE(j.plateau.marques->textePot(), QStringLiteral("10000 €"));

        // Bruno on 18 throws 1 and 2: free parking pays him the pot.
        j.p.passer(courant(j.p));
        test::arranger(j.p, [&](Etat& e) { e.joueurs[2].position = 18; });
        j.svc.des(1, 2);
        j.p.lancer(courant(j.p));
        QCOMPARE(j.p.etat().joueurs[2].position, 21);
        QCOMPARE(j.plateau.marques->textePot(), QStringLiteral("0 €"));

        // The board follows every event of the rules, whatever it shows.
        test::arranger(j.p, [&](Etat& e) {
            e.cagnotte = 2500;
            e.terrains[1][1].proprietaire = 2;
        });
        Evenement ev(Evenement::Genre::Argent, 1);
        ev.autre = CAGNOTTE;
        ev.montant = 2500;
        ev.motif = Motif::Impot;
        j.plateau.evenement(j.p, ev);
        QCOMPARE(j.plateau.marques->textePot(), QStringLiteral("2500 €"));
        QCOMPARE(j.marque(2), (MarquesPlateau::Marque{2, false}));

        // Nothing is written without a game.
        j.plateau.marques->effacer();
        QCOMPARE(j.plateau.marques->textePot(), QString());
        QCOMPARE(j.vue().pixelColor(pot.center() + QPoint(0, 6)),
                 plateauNu.pixelColor(pot.center() + QPoint(0, 6)));
    }

    // On a board magnified by the window's scale, the marks follow it.
    void aEchelle() {
        Jeu j;
        j.plateau.changerEchelle(2.0);
        QApplication::processEvents();
        const QImage avant = j.vue();
        QCOMPARE(j.plateau.Cadastra->size(), QSize(1093, 1107));  // 8200 x 8300 twips
        j.achete(3, 8, 2);                                        // Isère, square 40
        test::arranger(j.p, [&](Etat& e) { e.joueurCourant = 3; });
        QVERIFY(j.p.hypothequer(courant(j.p), Lot{8, 2}));
        j.achete(1, 5, 1);  // Somme, square 22 (top row)
        QApplication::processEvents();
        const QImage image = j.vue();
        auto double_ = [](const QPoint& p) { return p * 2; };
        QCOMPARE(image.pixelColor(double_(MarquesPlateau::rectMarque(40).center())),
                 Pion::couleurSiege(3));
        QCOMPARE(image.pixelColor(double_(MarquesPlateau::rectMarque(22).center())),
                 Pion::couleurSiege(1));
        QVERIFY(clarteCase(image, 40, 2) < clarteCase(avant, 40, 2) - 60);
        for (int numero : {2, 21, 39})
            QCOMPARE(image.pixelColor(double_(MarquesPlateau::rectMarque(numero).center())),
                     avant.pixelColor(double_(MarquesPlateau::rectMarque(numero).center())));
    }

    // A change repaints its own square and nothing else of the board.
    void repeintSeulementCeQuiChange() {
        Jeu j;
        QVERIFY(QTest::qWaitForWindowExposed(&j.plateau));
        QApplication::processEvents();

        struct Espion : QObject {
            QRegion peint;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) peint += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } espion;
        j.plateau.marques->installEventFilter(&espion);
        j.plateau.Cadastra->installEventFilter(&espion);

        j.achete(1, 3, 2);  // Gironde, square 14
        QTRY_VERIFY(!espion.peint.isEmpty());
        QApplication::processEvents();
        const QRect gironde = PlateauDessine::rectCasePixels(caseDe(3, 2));
        QVERIFY2(QRegion(gironde).united(espion.peint) == QRegion(gironde),
                 "only Gironde's square is painted again");

        espion.peint = QRegion();
        test::arranger(j.p, [&](Etat& e) { e.cagnotte = 1500; });
        j.plateau.actualiserMarques();
        QTRY_VERIFY(!espion.peint.isEmpty());
        QVERIFY(QRegion(MarquesPlateau::rectPot()).united(espion.peint) ==
                QRegion(MarquesPlateau::rectPot()));
    }
};

}  // namespace cadastra

QTEST_MAIN(cadastra::TestMarques)
#include "test_marques.moc"
