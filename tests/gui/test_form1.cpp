// The board window as the players find it after the setup: every control in
// its place, the right texts and colours, names shown as typed, the dice
// always showing a face.
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "board/artwork.h"
#include "board/form1.h"
#include "board/geometrie.h"
#include "board/grille.h"
#include "board/imagede.h"
#include "board/pion.h"
#include "common/scripted.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"

namespace cadastra {
namespace {

// 1/1440 inch to pixels, 15 to the pixel, to the nearest.
int pixels(int twips) { return (twips + 7) / 15; }

// Takes height first, then left, top and width, the order of the fields in Controle, and not
// QRect's left, top, width, height. Each value is rounded by itself: a left of 250 with a width of
// 250 ends at 17 + 17 = 34 pixels, though 500 twips alone would give 33. Expected places must
// therefore go through this helper rather than be added up in pixels.
QRect place(int height, int left, int top, int width) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

// nom is the Qt object name that the tests look up, so a control renamed in the window must be
// renamed here too. The four numbers are twips, in the argument order of place().
struct Controle {
    const char* nom;
    int height, left, top, width;
};

// Every control of the board window with its place in twips after the setup.
const Controle CONTROLES[] = {
    {"Cadastra", 8300, 0, 0, 8200},         {"lbltour", 200, 8500, 0, 3000},
    {"lblS1", 200, 8230, 200, 1200},        {"lblS2", 200, 9490, 200, 1200},
    {"lblS3", 200, 10740, 200, 1200},       {"lblS4", 200, 8230, 4100, 1200},
    {"lblS5", 200, 9490, 4100, 1200},       {"lblS6", 200, 10740, 4100, 1200},
    {"Grid1", 3700, 8230, 400, 1200},       {"Grid2", 3700, 9490, 400, 1200},
    {"Grid3", 3700, 10740, 400, 1200},      {"Grid4", 3700, 8230, 4300, 1200},
    {"Grid5", 3700, 9490, 4300, 1200},      {"Grid6", 3700, 10740, 4300, 1200},
    {"cmdDE", 450, 8400, 8100, 1000},       {"cmdachat", 450, 9600, 8100, 1000},
    {"cmdSuivant", 450, 10800, 8100, 1000}, {"ImDe1", 585, 1800, 2160, 540},
    {"ImDe2", 615, 3120, 3480, 615},        {"Label11", 250, 6780, 7560, 730},
    {"Label12", 250, 5280, 7560, 730},      {"Label21", 250, 3030, 7560, 730},
    {"Label22", 250, 1530, 7560, 730},      {"Label23", 250, 780, 7560, 730},
    {"Label31", 730, 510, 6810, 250},       {"Label32", 730, 510, 5310, 250},
    {"Label33", 730, 510, 4560, 250},       {"Label41", 730, 570, 3060, 200},
    {"Label42", 730, 570, 1560, 200},       {"Label43", 730, 570, 810, 200},
    {"Label51", 250, 780, 540, 730},        {"Label52", 250, 2280, 540, 730},
    {"Label53", 250, 3030, 540, 730},       {"Label61", 250, 4530, 540, 730},
    {"Label62", 250, 5280, 540, 730},       {"Label63", 250, 6780, 540, 730},
    {"Label71", 730, 7530, 810, 250},       {"Label72", 730, 7530, 1560, 250},
    {"Label73", 730, 7530, 3060, 250},      {"Label81", 730, 7530, 5310, 250},
    {"Label82", 730, 7530, 6810, 250},      {"J1", 250, 8000, 8000, 250},
    {"J2", 250, 8000, 8000, 250},           {"J3", 250, 8000, 8000, 250},
    {"J4", 250, 8000, 8000, 250},           {"J5", 250, 8000, 8000, 250},
    {"J6", 250, 8000, 8000, 250},
};

// A board window after the setup, with the answers given to its boxes.
struct Jeu {
    // Members are built in the order they are declared and destroyed in reverse. partie is
    // constructed from services, so services has to come first, and plateau outlives partie
    // because it stands before it.
    test::ServicesScriptes services;
    Form1 plateau;
    Partie partie{services};
    // Result of the setup. It stays false until CHARGEMENT has run, and tests that depend on a
    // finished setup check it first.
    bool charge = false;

    // The answers are queued before CHARGEMENT starts, since the setup takes them from the
    // scripted services instead of a user. Their order is the number of players, then one name for
    // each seat. The window is attached before the setup too, so that it is there to show the game
    // when the setup ends.
    explicit Jeu(const std::vector<std::string>& reponses) {
        for (const std::string& r : reponses) services.saisies.push_back(r);
        plateau.attacher(partie);
        charge = CHARGEMENT(partie);
    }

    // Searches the children of the window at any depth by object name and by type, and gives null
    // when either does not match. The default QWidget serves tests that only need geometry or
    // visibility; texts need the real type, such as QLabel or GrilleJoueur.
    template <class T = QWidget>
    T* controle(const QString& nom) {
        return plateau.findChild<T*>(nom);
    }
};

// The first string is the typed number of players and must agree with the number of names after
// it.
const std::vector<std::string> DEUX = {"2", "Alice", "Bruno"};
const std::vector<std::string> SIX = {"6", "Alice", "Bruno", "Chloé", "Denis", "Élodie", "Farid"};

// A die picture written into the working directory, or the lack of one.
enum class Fichier { Aucun, Valide, Vide, Tronque, Corrompu, Geant };

// A relative path lands in the current directory, so the caller has to switch to its temporary
// folder first. QVERIFY returns from this helper only; the failure is still recorded against the
// running test.
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase once before the
// others. A slot ending in _data fills a table, and the slot of the same name without the suffix
// then runs once for each row, reading it with QFETCH. The tests on the window build their own
// Jeu, so no game state passes from one to the next.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The cast holds because QTEST_MAIN creates a QApplication before any slot runs. The same
        // preparation serves all the tests below, those on the message boxes included.
        preparerApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    }

    void geometrie_data() {
        QTest::addColumn<int>("nbJoueurs");
        QTest::addColumn<QString>("nom");
        // More than 500 characters, with wide letters and an emoji outside the 16-bit range, to
        // show that no control grows with its text.
        const QString longNom =
            QString(300, QLatin1Char('W')) + QStringLiteral(" 🎲 ") + QString(200, QLatin1Char('x'));
        QTest::newRow("2 joueurs") << 2 << QStringLiteral("Bruno");
        QTest::newRow("6 joueurs") << 6 << QStringLiteral("Farid");
        QTest::newRow("noms très longs") << 6 << longNom;
    }

    // Every control stands where the setup puts it, whatever the number of
    // players and however long the names.
    void geometrie() {
        QFETCH(int, nbJoueurs);
        QFETCH(QString, nom);
        std::vector<std::string> reponses = {std::to_string(nbJoueurs)};
        // Each seat gets the same name, so in the long-name row all six grid headings and the turn
        // label are under strain at once.
        for (int s = 1; s <= nbJoueurs; ++s) reponses.push_back(nom.toStdString());
        Jeu jeu(reponses);
        QVERIFY(jeu.charge);
        // The window is shown and its pending events handled before anything is measured, so that
        // sizes set by the layout or the menu bar are final.
        jeu.plateau.show();
        QApplication::processEvents();
        // The design's window is the drawing area below the menu bar.
        QCOMPARE(jeu.plateau.surface->size(), QSize(pixels(15000), pixels(10000)));
        QCOMPARE(jeu.plateau.surface->pos(), QPoint(0, jeu.plateau.barreMenus->height()));
        // The menu bar adds its own height on top of the drawing area. With 15000 by 10000 twips
        // that area is 1000 by 667 pixels, and the window is 667 plus the bar's height.
        QCOMPARE(jeu.plateau.size(),
                 jeu.plateau.surface->size() + QSize(0, jeu.plateau.barreMenus->height()));
        // Hidden controls are found and measured as well, so the pawns of empty seats are checked
        // in a two-player game. For ImDe1 the expected rectangle is 120,144 with a size of 36x39.
        // The first control out of place ends the test, and the message names it with both
        // rectangles.
        for (const Controle& c : CONTROLES) {
            QWidget* w = jeu.controle(QString::fromLatin1(c.nom));
            QVERIFY2(w, c.nom);
            const QRect attendu = place(c.height, c.left, c.top, c.width);
            if (w->geometry() != attendu) {
                const QRect g = w->geometry();
                QFAIL(qPrintable(QStringLiteral("%1: %2,%3 %4x%5 instead of %6,%7 %8x%9")
                                     .arg(QLatin1String(c.nom))
                                     .arg(g.x())
                                     .arg(g.y())
                                     .arg(g.width())
                                     .arg(g.height())
                                     .arg(attendu.x())
                                     .arg(attendu.y())
                                     .arg(attendu.width())
                                     .arg(attendu.height())));
            }
        }
    }

    void pionsVisibles_data() {
        QTest::addColumn<int>("nbJoueurs");
        QTest::newRow("2 joueurs") << 2;
        QTest::newRow("3 joueurs") << 3;
        QTest::newRow("6 joueurs") << 6;
    }

    void pionsVisibles() {
        QFETCH(int, nbJoueurs);
        std::vector<std::string> reponses = {std::to_string(nbJoueurs)};
        for (int s = 1; s <= nbJoueurs; ++s) reponses.push_back("Joueur " + std::to_string(s));
        Jeu jeu(reponses);
        QVERIFY(jeu.charge);
        for (int s = 1; s <= 6; ++s) {
            QWidget* pion = jeu.controle(QStringLiteral("J%1").arg(s));
            QVERIFY(pion);
            // isHidden() tells whether the control itself was hidden. isVisible() would be false
            // for all of them here, because this test never shows the window.
            QCOMPARE(!pion->isHidden(), s <= 2 || s <= nbJoueurs);
            // Money labels and grids of empty seats stay in view.
            QVERIFY(!jeu.controle(QStringLiteral("lblS%1").arg(s))->isHidden());
            QVERIFY(!jeu.controle(QStringLiteral("Grid%1").arg(s))->isHidden());
        }
    }

    void textes_data() {
        QTest::addColumn<int>("nbJoueurs");
        QTest::addColumn<QStringList>("entetes");
        QTest::addColumn<QStringList>("argent");
        // Both rows fit a total of 400000 shared between the seats: 400000 / 2 = 200000, and
        // 400000 / 6 = 66666.67, shown as 66667. A seat without a player has an empty heading but
        // still reads "0 €".
        QTest::newRow("2 joueurs")
            << 2 << QStringList{"Alice", "Bruno", "", "", "", ""}
            << QStringList{"200000 €", "200000 €", "0 €", "0 €", "0 €", "0 €"};
        QTest::newRow("6 joueurs")
            << 6 << QStringList{"Alice", "Bruno", "Chloé", "Denis", "Élodie", "Farid"}
            << QStringList{"66667 €", "66667 €", "66667 €", "66667 €", "66667 €", "66667 €"};
    }

    void textes() {
        QFETCH(int, nbJoueurs);
        QFETCH(QStringList, entetes);
        QFETCH(QStringList, argent);
        // The row's number only chooses between the two fixed lists of answers, so a new row needs
        // 2 or 6 players, or another list here.
        Jeu jeu(nbJoueurs == 2 ? DEUX : SIX);
        QVERIFY(jeu.charge);
        QCOMPARE(jeu.plateau.windowTitle(), QStringLiteral("Cadastra"));
        jeu.plateau.poserIcones();
        QVERIFY(!jeu.plateau.windowIcon().isNull());
        QCOMPARE(jeu.controle<QLabel>("lbltour")->text(), QStringLiteral("Au tour de Alice"));
        for (int s = 1; s <= 6; ++s) {
            auto* grille = jeu.controle<GrilleJoueur>(QStringLiteral("Grid%1").arg(s));
            QVERIFY(grille);
            QCOMPARE(grille->texte(0), entetes[s - 1]);
            // Screen readers read the same rows.
            QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(grille);
            QVERIFY(acces);
            // One accessible child for each row: the heading in row 0 and the 34 rows below it, 35
            // in all. Child n stands for row n, so child 1 is the first row for titles and is
            // empty at the start.
            QCOMPARE(acces->childCount(), 35);
            QCOMPARE(acces->child(0)->role(), QAccessible::ColumnHeader);
            QCOMPARE(acces->child(0)->text(QAccessible::Name), entetes[s - 1]);
            QCOMPARE(acces->child(1)->text(QAccessible::Name), QString());
            for (int ligne = 1; ligne <= 34; ++ligne) QCOMPARE(grille->texte(ligne), QString());
            QCOMPARE(jeu.controle<QLabel>(QStringLiteral("lblS%1").arg(s))->text(), argent[s - 1]);
        }
        QCOMPARE(jeu.controle<QPushButton>("cmdDE")->text(), QStringLiteral("DE"));
        QCOMPARE(jeu.controle<QPushButton>("cmdachat")->text(), QStringLiteral("Action"));
        QCOMPARE(jeu.controle<QPushButton>("cmdSuivant")->text(), QStringLiteral("Joueur Suivant"));
        // House labels stay empty until the first houses are counted.
        for (const FicheTitre& f : CATALOGUE) {
            // Categories above 8 have no house label. For the others the name joins category and
            // lot, so category 1, lot 2 gives "Label12".
            if (f.categorie > 8) continue;
            QLabel* label =
                jeu.controle<QLabel>(QStringLiteral("Label%1%2").arg(f.categorie).arg(f.terrain));
            QVERIFY(label);
            QCOMPARE(label->text(), QString());
        }
    }

    // The board drawn from the game lands each text in its control, and a
    // seat out of the game leaves an empty column and no pawn.
    void leDessinSuitLaPartie() {
        // Six players are needed because the changes concern seat 4, Denis. The test draws twice:
        // first a seat that is still playing with debts, houses and a title, then the same seat
        // once it is out.
        Jeu jeu(SIX);
        test::arranger(jeu.partie, [&](Etat& e) {
            e.terrains[1][1].maisons = 3;
            e.terrains[8][2].maisons = 5;
            e.terrains[9][4].proprietaire = 4;
            e.joueurs[4].argent = -1234;
            // The current seat is set before courant() is used, so that position 31 goes to seat
            // 4. In the other order the square would be written to the seat whose turn it was.
            e.joueurCourant = 4;
            e.courant().position = 31;
        });
        // PION comes before the drawing, because the pawn's new square has to be settled before
        // montrer() puts the board on screen.
        PION(jeu.partie);
        jeu.partie.montrer();
        QCOMPARE(jeu.controle<QLabel>("Label11")->text(), QStringLiteral("3"));
        QCOMPARE(jeu.controle<QLabel>("Label82")->text(), QStringLiteral("5"));
        QCOMPARE(jeu.controle<QLabel>("Label12")->text(), QString());
        QCOMPARE(jeu.controle<GrilleJoueur>("Grid4")->texte(26),
                 QStringLiteral("AS Saint Etienne"));
        QCOMPARE(jeu.controle<GrilleJoueur>("Grid1")->texte(26), QString());
        QCOMPARE(jeu.controle<QLabel>("lblS4")->text(), QStringLiteral("-1234 €"));
        QCOMPARE(jeu.controle<QLabel>("lbltour")->text(), QStringLiteral("Au tour de Denis"));
        // Square 31 is ten squares after corner 21, where seat 1 has its left at 50. Seat 4 stands
        // three steps of 90 further on, so its left is 50 + 7500 + 270 = 7820 twips and its top is
        // 300.
        QCOMPARE(jeu.controle("J4")->geometry(), place(250, 50 + 10 * 750 + 3 * 90, 300, 250));
        // Houses sold, and the seat out of the game.
        test::arranger(jeu.partie, [&](Etat& e) {
            e.terrains[1][1].maisons = 0;
            // The change leaves lot 9,4 with owner 4 and the debt of -1234 in the state. The empty
            // row 26 and the empty money label checked below therefore come from the elimination
            // itself, not from missing data.
            e.joueurs[4].elimine = VRAI;
        });
        jeu.plateau.dessiner();
        QCOMPARE(jeu.controle<QLabel>("Label11")->text(), QString());
        QCOMPARE(jeu.controle<GrilleJoueur>("Grid4")->texte(0), QString());
        QCOMPARE(jeu.controle<GrilleJoueur>("Grid4")->texte(26), QString());
        QCOMPARE(jeu.controle<QLabel>("lblS4")->text(), QString());
        QVERIFY(jeu.controle("J4")->isHidden());
    }

    void couleurs_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QColor>("fond");
        QTest::addColumn<QColor>("texte");  // invalid: the default label text colour
        QTest::newRow("Label11") << "Label11" << QColor(192, 0, 192) << QColor(0, 255, 0);
        QTest::newRow("Label23") << "Label23" << QColor(0, 255, 255) << QColor(0, 128, 0);
        QTest::newRow("Label33") << "Label33" << QColor(255, 128, 255) << QColor(0, 128, 0);
        QTest::newRow("Label42") << "Label42" << QColor(255, 128, 0) << QColor(0, 128, 0);
        QTest::newRow("Label51") << "Label51" << QColor(255, 0, 0) << QColor(0, 128, 0);
        // An invalid colour marks a label that keeps the default text colour. Labels of one
        // category can differ in this: Label51 has its own text colour, Label52 has none.
        QTest::newRow("Label52") << "Label52" << QColor(255, 0, 0) << QColor();
        QTest::newRow("Label63") << "Label63" << QColor(255, 255, 0) << QColor(0, 128, 0);
        QTest::newRow("Label71") << "Label71" << QColor(0, 192, 0) << QColor(0, 0, 0);
        QTest::newRow("Label82") << "Label82" << QColor(0, 0, 255) << QColor(0, 255, 0);
        QTest::newRow("lbltour") << "lbltour" << QColor(192, 255, 192) << QColor();
    }

    void couleurs() {
        QFETCH(QString, nom);
        QFETCH(QColor, fond);
        QFETCH(QColor, texte);
        Jeu jeu(DEUX);
        QCOMPARE(jeu.plateau.palette().color(QPalette::Window), QColor(192, 192, 192));
        QLabel* label = jeu.controle<QLabel>(nom);
        QVERIFY(label);
        // A child label paints its Window colour only when it fills its own background. Without
        // this check the palette could hold the right colour while the screen shows something
        // else.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), fond);
        // The default is taken from a fresh QLabel rather than written as a fixed colour, so the
        // test holds under any style or theme.
        const QColor parDefaut = QLabel().palette().color(QPalette::WindowText);
        QCOMPARE(label->palette().color(QPalette::WindowText), texte.isValid() ? texte : parDefaut);
    }

    // Names are shown as typed: markup stays text, "&" stays an ampersand.
    void nomsEnTexteBrut() {
        const std::string balise = "<b>Zoé</b>";
        const std::string image = "<img src=x>";
        Jeu jeu({"3", balise, image, "Tom&Jerry"});
        QVERIFY(jeu.charge);
        auto* tour = jeu.controle<QLabel>("lbltour");
        // text() returns the same string whether or not the markup is interpreted, so the
        // comparisons of text cannot detect a bold name. Only the format shows that the tags are
        // displayed as typed; Qt's automatic format would treat this name as rich text.
        QCOMPARE(tour->textFormat(), Qt::PlainText);
        QCOMPARE(tour->text(), QStringLiteral("Au tour de <b>Zoé</b>"));
        QCOMPARE(jeu.controle<GrilleJoueur>("Grid1")->texte(0), QStringLiteral("<b>Zoé</b>"));
        QCOMPARE(jeu.controle<GrilleJoueur>("Grid2")->texte(0), QStringLiteral("<img src=x>"));
        QCOMPARE(jeu.controle<GrilleJoueur>("Grid3")->texte(0), QStringLiteral("Tom&Jerry"));
        // Seat 2 carries the name with the image tag, so giving it the turn sends that name
        // through the turn label as well.
        test::arranger(jeu.partie, [](Etat& e) { e.joueurCourant = 2; });
        jeu.plateau.dessiner();
        QCOMPARE(tour->text(), QStringLiteral("Au tour de <img src=x>"));
        // Every label of the window that can carry a typed text.
        for (QLabel* label : jeu.plateau.findChildren<QLabel*>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }

    // A pawn's place at both ends of every edge of the board, for the first
    // and the last seat, and in the start corner before its first move.
    void placesDesPions() {
        struct Cas {
            int position, siege, top, left;
        };
        // Each pair covers the two ends of one edge: 1 to 11 at the bottom, 12 to 20 on the left,
        // 21 to 31 at the top, 32 to 40 on the right. Squares are 750 apart, so at the bottom seat
        // 1 goes from 8000 to 8000 - 10 * 750 = 500. Seats are 90 apart in the direction of
        // travel, so seat 6 is 450 ahead of seat 1: 7550 on square 1, but 500 instead of 50 on
        // square 21. Position 0 gives one place for both seats.
        const Cas cas[] = {
            {1, 1, 7800, 8000}, {11, 1, 7800, 500}, {12, 1, 7270, 300},  {20, 1, 1270, 300},
            {21, 1, 300, 50},   {31, 1, 300, 7550}, {32, 1, 820, 7800},  {40, 1, 6820, 7800},
            {1, 6, 7800, 7550}, {11, 6, 7800, 50},  {12, 6, 6820, 300},  {20, 6, 820, 300},
            {21, 6, 300, 500},  {31, 6, 300, 8000}, {32, 6, 1270, 7800}, {40, 6, 7270, 7800},
            {0, 1, 8000, 8000}, {0, 6, 8000, 8000},  // the start corner
        };
        for (const Cas& c : cas) {
            const Place pl = placePion(c.position, c.siege);
            const QByteArray ou =
                QStringLiteral("case %1 siège %2").arg(c.position).arg(c.siege).toUtf8();
            // QVERIFY2 is used instead of QCOMPARE so that the failure names the square and the
            // seat.
            QVERIFY2(pl.top == c.top, ou.constData());
            QVERIFY2(pl.left == c.left, ou.constData());
        }
        // The board puts the pawn there, at its scale.
        Jeu jeu(SIX);
        test::arranger(jeu.partie, [](Etat& e) { e.joueurs[3].pion = 21; });
        jeu.plateau.dessiner();
        const Place pl = placePion(21, 3);
        // Only the corner is compared. For seat 3 on square 21 it is left 50 + 2 * 90 = 230 and
        // top 300, which gives 15,20 in pixels.
        QCOMPARE(jeu.plateau.J[3]->pos(), place(250, pl.left, pl.top, 250).topLeft());
        QCOMPARE(jeu.plateau.vue().pions[3], 21);
    }

    // The titles fill rows 1..28 of a seat's grid in board order, under the
    // name in row 0; the two cards keep rows 32 and 33.
    void lignesDesGrilles() {
        // The catalogue order decides the rows: each entry must take the row right after the one
        // before it, with no gap and no duplicate. After 28 titles the counter stands at 29.
        // Moving an entry in the catalogue moves its row in every seat's grid.
        int attendue = 1;
        for (const FicheTitre& f : CATALOGUE) {
            QCOMPARE(ligneGrille(f.categorie, f.terrain), attendue);
            ++attendue;
        }
        QCOMPARE(attendue, 29);
        QCOMPARE(ligneGrille(7, 3), 20);
        QCOMPARE(ligneGrille(9, 4), 26);
        Jeu jeu(SIX);
        // The lot is the 22nd entry of the catalogue, hence row 22 below. Only one of the two
        // cards is given, so a swap of the two card rows would show up as text in the wrong one.
        // The name changes too, to show that row 0 is redrawn from the state and not kept from the
        // setup.
        test::arranger(jeu.partie, [](Etat& e) {
            e.terrains[8][2].proprietaire = 2;
            e.joueurs[2].liberationCaisse = VRAI;
            e.joueurs[2].nom = "Zoé";
        });
        jeu.plateau.dessiner();
        QCOMPARE(jeu.plateau.Grid[2]->texte(22), QStringLiteral("Isère"));
        QCOMPARE(jeu.plateau.Grid[2]->texte(LIGNE_CARTE_CAISSE),
                 QStringLiteral("Libéré de prison"));
        QCOMPARE(jeu.plateau.Grid[2]->texte(LIGNE_CARTE_CHANCE), QString());
        QCOMPARE(jeu.plateau.Grid[2]->texte(LIGNE_NOM), QStringLiteral("Zoé"));
    }

    // The pawns, the house labels and the dice fall on the painted board
    // where they belong.
    void surLesCases() {
        Jeu jeu(SIX);
        // The board picture starts at 0,0 of the drawing area. That is why the rectangles of the
        // squares can be compared below with the geometry of pawns, labels and dice without any
        // shift.
        QCOMPARE(jeu.plateau.Cadastra->geometry(), place(8300, 0, 0, 8200));
        for (int numero = 1; numero <= 40; ++numero) {
            const QRect caseBoard = PlateauDessine::rectCasePixels(numero);
            for (int siege = 1; siege <= 6; ++siege) {
                const Place p = placePion(numero, siege);
                const QRect pion = place(250, p.left, p.top, 250);
                // Only the centre of a pawn has to be on its square, as a pawn may reach over the
                // edge. The house labels below must lie inside entirely.
                QVERIFY2(caseBoard.contains(pion.center()),
                         qPrintable(QStringLiteral("case %1 siège %2").arg(numero).arg(siege)));
            }
            const CasePlateau& c = PLATEAU[numero];
            // Only titles of categories 1 to 8 carry a house label; the other squares end their
            // turn of the loop here.
            if (c.genre != GenreCase::Titre || c.categorie > 8) continue;
            QLabel* label =
                jeu.controle<QLabel>(QStringLiteral("Label%1%2").arg(c.categorie).arg(c.terrain));
            QVERIFY(label);
            QVERIFY2(caseBoard.contains(label->geometry()), qPrintable(label->objectName()));
        }
        // Squares along a side are 750 twips apart and touch each other.
        for (int numero = 2; numero <= 10; ++numero)
            QCOMPARE(PlateauDessine::rectCase(numero).width(), 750);
        for (int numero = 12; numero <= 20; ++numero)
            QCOMPARE(PlateauDessine::rectCase(numero).height(), 750);
        // QRect's bottomRight() is the last point inside the rectangle, left + width - 1, so one
        // is added each way to get the true edge. Square 1 thus ends exactly at the board's 8200
        // by 8300 twips.
        QCOMPARE(PlateauDessine::rectCase(1).bottomRight() + QPoint(1, 1), QPoint(8200, 8300));
        QCOMPARE(PlateauDessine::rectCase(21).topLeft(), QPoint(0, 0));
        // The dice lie in the middle, on no square.
        for (ImageDe* de : {jeu.plateau.ImDe1, jeu.plateau.ImDe2})
            for (int numero = 1; numero <= 40; ++numero)
                QVERIFY(!PlateauDessine::rectCasePixels(numero).intersects(de->geometry()));
    }

    void bandesSousLesLabels_data() {
        QTest::addColumn<int>("ratio");
        QTest::newRow("écran ordinaire") << 1;
        QTest::newRow("écran dense") << 2;
    }

    // Each house label lies on its lot's colour strip, painted in the label's
    // own colour, on ordinary and dense screens alike.
    void bandesSousLesLabels() {
        QFETCH(int, ratio);
        Jeu jeu(DEUX);
        const QSize taille = jeu.plateau.Cadastra->size();
        // The image has ratio times as many pixels each way, and with the device pixel ratio set
        // the painter still works in the board's ordinary coordinates. The board is thus painted
        // as on a dense screen, with the same drawing call.
        QImage image(taille * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels. White gives any spot the board leaves unpainted a
        // known colour, which then fails the comparison with the label's colour.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read, so that all of the
            // drawing is in the pixels.
            QPainter peintre(&image);
            PlateauDessine::peindre(peintre);
        }
        for (const FicheTitre& f : CATALOGUE) {
            if (f.categorie > 8) continue;
            QLabel* label =
                jeu.controle<QLabel>(QStringLiteral("Label%1%2").arg(f.categorie).arg(f.terrain));
            const QColor fond = label->palette().color(QPalette::Window);
            const QRect g = label->geometry();
            // Two opposite corners, one pixel inside the label, and its centre: a strip that is
            // shifted or too small misses at least one corner.
            for (const QPoint& p :
                 {g.topLeft() + QPoint(1, 1), g.center(), g.bottomRight() - QPoint(1, 1)}) {
                // pixelColor() counts real pixels, so the point is scaled and then moved into the
                // middle of its block. At ratio 2 the point 10,20 is read at 21,41; at ratio 1 the
                // shift is 1 / 2 = 0 and the point stays as it is.
                const QColor peint = image.pixelColor(p * ratio + QPoint(ratio / 2, ratio / 2));
                QVERIFY2(peint == fond, qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                                       .arg(label->objectName())
                                                       .arg(p.x())
                                                       .arg(p.y())
                                                       .arg(peint.name())));
            }
        }
    }

    void des_data() {
        QTest::addColumn<int>("fichier");
        QTest::addColumn<bool>("dessine");
        QTest::newRow("image lisible") << static_cast<int>(Fichier::Valide) << false;
        // The value true is not used for this row: without a file in the folder, des() works out
        // the expected result from the picture that ImageDe finds, if any.
        QTest::newRow("pas d'image") << static_cast<int>(Fichier::Aucun) << true;
        QTest::newRow("fichier vide") << static_cast<int>(Fichier::Vide) << true;
        QTest::newRow("fichier tronqué") << static_cast<int>(Fichier::Tronque) << true;
        QTest::newRow("pas une image") << static_cast<int>(Fichier::Corrompu) << true;
        QTest::newRow("taille démesurée") << static_cast<int>(Fichier::Geant) << true;
    }

    // Whatever lies in the working directory, each die shows its face: the
    // picture when it can be read, a drawn face otherwise.
    void des() {
        QFETCH(int, fichier);
        QFETCH(bool, dessine);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString avant = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dossier.path()));
        // Declared after dossier, the guard runs before the folder is deleted, so the process is
        // no longer inside it at that point. It also runs when a failed check leaves the test
        // early, which keeps the changed directory from reaching later tests.
        auto retour = qScopeGuard([&] { QDir::setCurrent(avant); });

        QImage valide(48, 48, QImage::Format_RGB32);
        valide.fill(Qt::white);
        QByteArray octets;
        {
            QBuffer tampon(&octets);
            tampon.open(QIODevice::WriteOnly);
            valide.save(&tampon, "BMP");
        }
        for (int face = 1; face <= 6; ++face) {
            const QString nom = QStringLiteral("Dé%1.BMP").arg(face);
            switch (static_cast<Fichier>(fichier)) {
                case Fichier::Aucun:
                    break;
                case Fichier::Valide:
                    ecrire(nom, octets);
                    break;
                case Fichier::Vide:
                    ecrire(nom, QByteArray());
                    break;
                case Fichier::Tronque:
                    // The 54 bytes of BMP headers and only 16 bytes of pixel data: the header can
                    // be read, but the picture breaks off.
                    ecrire(nom, octets.left(70));
                    break;
                case Fichier::Corrompu:
                    // Long enough for a picture, but without the "BM" signature that opens a BMP
                    // file.
                    ecrire(nom, QByteArray(5000, '\x7f'));
                    break;
                case Fichier::Geant: {
                    // A whole file whose header claims 60000 x 60000 pixels.
                    QByteArray faux = octets.left(54) + QByteArray(4096, '\0');
                    const char dimension[4] = {'\x60', '\xea', 0, 0};
                    // Bytes 18 to 21 of a BMP hold the width and bytes 22 to 25 the height, lowest
                    // byte first: 0x60, 0xea, 0, 0 is 0xea60 = 60000.
                    faux.replace(18, 4, dimension, 4);
                    faux.replace(22, 4, dimension, 4);
                    // The length field at byte 2 is rewritten to match the new size, so that the
                    // dimensions are what is wrong with the file. 54 + 4096 = 4150 is 0x1036,
                    // stored as 36 10 00 00.
                    const quint32 n = static_cast<quint32>(faux.size());
                    const char longueur[4] = {char(n & 0xff), char((n >> 8) & 0xff),
                                              char((n >> 16) & 0xff), char(n >> 24)};
                    faux.replace(2, 4, longueur, 4);
                    ecrire(nom, faux);
                    break;
                }
            }
        }

        // The window is built only after the files are written and the directory is changed, so it
        // finds this row's pictures from its first drawing.
        Jeu jeu(DEUX);
        for (int face = 1; face <= 6; ++face) {
            test::arranger(jeu.partie, [&](Etat& e) {
                e.valeurDe1 = static_cast<Integer>(face);
                // The second die shows the opposite value, 5 when the first shows 2. The two dice
                // nearly always differ, and over the loop each of them shows all six faces.
                e.valeurDe2 = static_cast<Integer>(7 - face);
            });
            jeu.plateau.dessiner();
            for (auto [de, valeur] :
                 {std::pair{jeu.plateau.ImDe1, face}, std::pair{jeu.plateau.ImDe2, 7 - face}}) {
                QCOMPARE(de->face(), valeur);
                // With no picture here, the one installed with the game is used
                // when there is one.
                const bool attendu = static_cast<Fichier>(fichier) == Fichier::Aucun
                                         ? ImageDe::cheminImage(valeur).isEmpty()
                                         : dessine;
                // dessine() must be true exactly when no usable picture exists for this value.
                // Checking it as well as face() separates a picture that was loaded from a drawn
                // face with the same number.
                QCOMPARE(de->dessine(), attendu);
                QCOMPARE(de->accessibleName(), QStringLiteral("Dé %1").arg(valeur));
                QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(de);
                QVERIFY(acces);
                QCOMPARE(acces->text(QAccessible::Name), QStringLiteral("Dé %1").arg(valeur));
                // Never an empty die: a drawn face shows its dark pips.
                if (de->dessine()) {
                    // grab() renders the widget without showing the window. The threshold has to
                    // suit the face with the fewest dark pixels, a single pip on a die of about 40
                    // pixels, so smaller or lighter pips could fall below it.
                    const QImage rendu = de->grab().toImage();
                    int fonces = 0;
                    for (int y = 0; y < rendu.height(); ++y)
                        for (int x = 0; x < rendu.width(); ++x)
                            if (rendu.pixelColor(x, y).lightness() < 100) ++fonces;
                    QVERIFY2(fonces > 20, "pips");
                }
            }
        }
    }

    // The standard buttons of the boxes speak French.
    void boitesEnFrancais() {
        QtServices services(1);
        QStringList boutons;
        Qt::TextFormat format = Qt::AutoText;
        // MsgBox blocks in its own event loop until the box is closed. The timer is therefore set
        // before the call: it fires inside that loop, reads the open box and then closes it, so
        // that the call can return.
        QTimer::singleShot(0, this, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(boite);
            format = boite->textFormat();
            for (auto code : {QMessageBox::Yes, QMessageBox::No})
                boutons << boite->button(code)->text().remove(QLatin1Char('&'));
            // The texts are copied before the click, because the box may be gone once MsgBox
            // returns. Clicking No also checks that this button comes back as REPONSE_NON.
            boite->button(QMessageBox::No)->click();
        });
        QCOMPARE(services.MsgBox("Voulez-vous acheter <b>Gard</b> ?", BOUTONS_OUI_NON, "Gard"),
                 REPONSE_NON);
        QCOMPARE(boutons, (QStringList{"Oui", "Non"}));
        QCOMPARE(format, Qt::PlainText);

        QString annuler;
        QTimer::singleShot(0, this, [&] {
            auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(boite);
            // The cancel button is found as the one whose text is not "OK". The "&" that marks a
            // shortcut letter is removed before comparing and before keeping the text.
            for (QPushButton* b : boite->findChildren<QPushButton*>())
                if (b->text().remove(QLatin1Char('&')) != QStringLiteral("OK"))
                    annuler = b->text().remove(QLatin1Char('&'));
            boite->reject();
        });
        // A cancelled prompt gives no value at all, which callers can tell apart from an empty
        // text that was entered.
        QVERIFY(!services.InputBox("Nombre de joueurs").has_value());
        QCOMPARE(annuler, QStringLiteral("Annuler"));
    }

    // A box is wide enough for its whole title beside a title bar's icon and
    // buttons (a window manager cut "Taxe de luxe" to "T…" over "-10000 €");
    // the count prompt asked again says why.
    void leTitreDUneBoiteTientEnEntier_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<int>("boutons");
        QTest::newRow("taxe") << "-10000 €"
                              << "Taxe de luxe" << BOUTONS_OK;
        QTest::newRow("parc") << "Vous gagnez 30000 €"
                              << "Parc Gratuit" << BOUTONS_OK;
        QTest::newRow("carte") << "Allez en prison"
                               << "Caisse de communauté" << BOUTONS_OK;
        QTest::newRow("question") << "Acheter ?"
                                  << "Général des Eaux" << BOUTONS_OUI_NON;
    }
    void leTitreDUneBoiteTientEnEntier() {
        QFETCH(QString, texte);
        QFETCH(QString, titre);
        QFETCH(int, boutons);
        QtServices services(1);
        int largeur = 0;
        QString lu;
        QTimer::singleShot(0, this, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(boite);
            // Width and title are read while the box is open. reject() then closes boxes with one
            // button and with two alike, and the answer is ignored because only the width and
            // title matter here.
            largeur = boite->width();
            lu = boite->windowTitle();
            boite->reject();
        });
        services.MsgBox(texte.toStdString(), boutons, titre.toStdString());
        QCOMPARE(lu, titre);
        // The title bar belongs to the window manager, whose font Qt widgets do not report, so the
        // title is measured in the font Qt uses for the title bars of its own inner windows. A
        // title 80 pixels wide needs a box of at least 80 + 150 = 230.
        const QFontMetrics mesure(QApplication::font("QMdiSubWindowTitleBar"));
        // An icon and three buttons of a title bar take about 150 pixels.
        QVERIFY2(largeur >= mesure.horizontalAdvance(titre) + 150,
                 qPrintable(QStringLiteral("%1 px").arg(largeur)));
    }

    // The reason must follow the prompt on a line of its own, in the same label. The text is read
    // before the dialog is rejected, and the rejected answer is not used.
    void lInviteRedemandeeDitPourquoi() {
        QtServices services(1);
        QString libelle;
        QTimer::singleShot(0, this, [&] {
            auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(boite);
            libelle = boite->labelText();
            boite->reject();
        });
        services.InputBoxAvecRaison("Nombre de joueurs", RAISON_NOMBRE_JOUEURS);
        QCOMPARE(libelle, QStringLiteral("Nombre de joueurs\n"
                                         "Le nombre de joueurs doit être compris entre 2 et 6."));
    }

    // On a question, Enter says Yes and Escape says No.
    void entreeOuiEchapNon_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("reponse");
        QTest::newRow("Entrée") << int(Qt::Key_Return) << REPONSE_OUI;
        // The keypad's Enter has its own key code in Qt, so it gets a row of its own beside the
        // main Return key.
        QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter) << REPONSE_OUI;
        QTest::newRow("Échap") << int(Qt::Key_Escape) << REPONSE_NON;
    }
    void entreeOuiEchapNon() {
        QFETCH(int, touche);
        QFETCH(int, reponse);
        QtServices services(1);
        // The key goes to the box itself and not to one of its buttons, so the answer depends on
        // which button the box has made its default and which one it ties to Escape. The key is
        // captured by value; the box closes on it, which lets MsgBox return.
        QTimer::singleShot(0, this, [touche] {
            QWidget* boite = QApplication::activeModalWidget();
            QVERIFY(boite);
            QTest::keyClick(boite, static_cast<Qt::Key>(touche));
        });
        QCOMPARE(services.MsgBox("Voulez vous vraiment vendre Gard à la banque pour 4500 €",
                                 BOUTONS_OUI_NON, "Vendre un terrain"),
                 reponse);
    }
};

}  // namespace cadastra

// Creates the QApplication that initTestCase relies on, then runs the class. The moc file has to
// be included after the class because a Q_OBJECT class defined in a .cpp has no header from which
// its meta-object code would be built.
QTEST_MAIN(cadastra::TestForm1)
#include "test_form1.moc"
