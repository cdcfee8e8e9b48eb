// The title-deed window on the real board, with scripted answers.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "board/form1.h"
#include "board/grille.h"
#include "common/scripted.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "ui/cadre.h"
#include "ui/twips.h"
#include "windows/frmechange.h"
#include "windows/frmtitre.h"

namespace cadastra {

// A game between Alice and Bruno on the real board window.
struct Jeu {
    // Members are built in the order they are declared: svc has to come before p, which is
    // constructed from it, and because destruction runs in reverse, svc also outlives p.
    test::ServicesScriptes svc;
    Form1 plateau;
    Partie p{svc};

    // The answers are queued before CHARGEMENT runs, because the game asks for them during that
    // call and no one is there to type. The board is attached earlier still, so it is already tied
    // to the game when play is set up. Passing another first name replaces Alice, which the tests
    // on odd and long names rely on.
    explicit Jeu(const std::string& premier = "Alice") {
        plateau.attacher(p);
        svc.saisies = {std::string("2"), premier, std::string("Bruno")};
        CHARGEMENT(p);
        plateau.show();
    }

    // "Action".
    frmtitre* ouvrir() {
        // Goes through the real button, so the board itself decides whether to create a window or
        // raise the open one. The result is whatever the board then holds, and is null when no
        // deed window is open.
        QTest::mouseClick(plateau.cmdachat, Qt::LeftButton);
        return plateau.titre();
    }
};

// Clicks an option button on its round box.
void cocher(QRadioButton* option) {
    // With no position given, QTest clicks the centre of the widget. On an option wider than its
    // caption, that point can fall outside the area that reacts, and the click would then change
    // nothing.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
}

// Each slot builds its own Jeu, so money, ownership and open windows never carry over from one
// test to the next, and the slots can be reordered or run singly.
class TestFrmtitre : public QObject {
    Q_OBJECT

private slots:
    void opensOnIsereLandedOn() {
        Jeu j;
        // The square is set before the window opens because the window takes its first category
        // and title from these two fields: 8 and 2 here give C[8], T[2] and Isère.
        test::arranger(j.p, [&](Etat& e) {
            e.categorieCase = 8;
            e.terrainCase = 2;
        });
        frmtitre* f = j.ouvrir();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Les titres de propriétés"));
        QVERIFY(f->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(f->categorie, 8);
        QCOMPARE(f->terrain, 2);
        QVERIFY(f->C[8]->isChecked());
        QVERIFY(f->T[2]->isChecked());
        QCOMPARE(f->T[1]->text(), QStringLiteral("Savoie"));
        QCOMPARE(f->T[2]->text(), QStringLiteral("Isère"));
        // All four title options exist whatever the category, and the surplus ones are hidden.
        // isVisible() is also false for a child of a hidden window, so this check has meaning only
        // after f itself was found visible.
        QVERIFY(!f->T[3]->isVisible());
        QVERIFY(!f->T[4]->isVisible());
        QVERIFY(f->Frame4->isVisible());
        QVERIFY(!f->Framegare->isVisible());
        QVERIFY(!f->FrameEau->isVisible());
        QCOMPARE(f->lblNom->text(), QStringLiteral("Isère"));
        QCOMPARE(f->lblPAT->text(), QStringLiteral("40000 €"));
        QCOMPARE(f->lblPAM->text(), QStringLiteral("20000 €"));
        QCOMPARE(f->lblJ->text(), QStringLiteral("l'Etat"));
        QCOMPARE(f->lblH->text(), QString());
        QCOMPARE(f->loyers[0]->text(), QStringLiteral("5000"));
        QCOMPARE(f->loyers[5]->text(), QStringLiteral("200000"));
        QCOMPARE(f->Frame3->title(), QStringLiteral("Info Alice"));
        QCOMPARE(f->lblsous->text(), QStringLiteral("Vous avez 200000 €"));
    }

    // No square is arranged here, so the window falls back to category 1, title 1.
    void opensOnGardWhenTheLastSquareIsNoTitle() {
        Jeu j;
        frmtitre* f = j.ouvrir();
        QVERIFY(f);
        QCOMPARE(f->categorie, 1);
        QCOMPARE(f->terrain, 1);
        QVERIFY(f->C[1]->isChecked());
        QVERIFY(f->T[1]->isChecked());
        QCOMPARE(f->C[1]->text(), QStringLiteral("Violet"));
        QCOMPARE(f->T[1]->text(), QStringLiteral("Gard"));
        QCOMPARE(f->T[2]->text(), QStringLiteral("Lozère"));
        QCOMPARE(f->lblNom->text(), QStringLiteral("Gard"));
        QCOMPARE(f->loyers[1]->text(), QStringLiteral("1000"));
        QVERIFY(f->cmdechange->isVisible());
        QCOMPARE(f->cmdechange->text(), QStringLiteral("Echanger terrain"));
    }

    void controlsStandWhereTheyBelong() {
        Jeu j;
        frmtitre* f = j.ouvrir();
        // Only the size is compared, since the place of a top-level window on the screen is not
        // fixed by these numbers alone.
        QCOMPARE(f->geometry().size(), rectTwips(8000, 675, 610, 7050).size());
        QCOMPARE(f->Frame1->geometry(), rectTwips(4095, 120, 360, 1815));
        QCOMPARE(f->C[10]->geometry(), rectTwips(255, 120, 3600, 1575));
        QCOMPARE(f->Frame2->geometry(), rectTwips(1815, 120, 4680, 1815));
        // Only the corner is compared, which leaves the option's width and height free to differ
        // from the rectangle.
        QCOMPARE(f->T[4]->geometry().topLeft(), rectTwips(255, 120, 1440, 1575).topLeft());
        // The two frames share one rectangle and take turns in it: choosing a category shows one
        // and hides the other.
        QCOMPARE(f->Framegare->geometry(), f->Frame4->geometry());
        QCOMPARE(f->FrameEau->geometry(), rectTwips(3015, 2280, 2520, 3615));
        QCOMPARE(f->cmdAchatT->geometry(), rectTwips(375, 3120, 6120, 1215));
        QCOMPARE(f->cmdvend->geometry(), rectTwips(495, 240, 6600, 1215));
        QCOMPARE(f->cmdAchatM->geometry(), rectTwips(615, 1680, 6600, 975));
        QCOMPARE(f->cmdH->geometry(), rectTwips(375, 2760, 6600, 1695));
        QCOMPARE(f->cmdechange->geometry(), rectTwips(375, 4680, 6600, 1455));
        QCOMPARE(f->cmdfermer->geometry(), rectTwips(375, 3240, 7080, 975));
        QCOMPARE(f->cmdH->text(), QStringLiteral("Hypothéquer Terrain"));
        QCOMPARE(f->cmdvend->text(), QStringLiteral("Vendre terrain à la banque"));
        QCOMPARE(f->cmdAchatM->text(), QStringLiteral("Acheter Vendre Maison"));
        // findChild searches by object name, so renaming one of these labels fails the test, with
        // the missing name as the message. Plain text matters because a QLabel left to guess would
        // render a player name containing tags as markup.
        for (const char* nom : {"lblNom", "lblPAT", "lblPAM", "lblJ", "lblsous", "lblH", "lbltn",
                                "lbl1h", "label11", "lblclub1", "lblclubp4", "lbleau"}) {
            auto* label = f->findChild<QLabel*>(QString::fromLatin1(nom));
            QVERIFY2(label, nom);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    void clubsShowFourOptionsAndTheClubFrame() {
        Jeu j;
        frmtitre* f = j.ouvrir();
        cocher(f->T[2]);
        QCOMPARE(f->terrain, 2);
        QVERIFY(!f->T[1]->isChecked());
        QVERIFY(f->C[1]->isChecked());  // the category and the title are separate choices
        // Changing category puts the title back to 1, even though 2 was chosen just before.
        cocher(f->C[9]);
        QCOMPARE(f->categorie, 9);
        QCOMPARE(f->terrain, 1);
        QVERIFY(f->T[1]->isChecked());
        const char* const clubs[] = {"Olympique de Marseille", "FC Nantes", "AJ Auxerre",
                                     "AS Saint Etienne"};
        // Options count from 1 and the array from 0, so T[4] is compared with clubs[3]. legende is
        // used instead of text() because a caption too long for its place may be shown shortened.
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(f->T[n]->isVisible());
            QCOMPARE(legende(f->T[n]), QString::fromUtf8(clubs[n - 1]));
        }
        QVERIFY(f->Framegare->isVisible());
        QVERIFY(!f->Frame4->isVisible());
        QVERIFY(!f->FrameEau->isVisible());
        QCOMPARE(f->lblPAM->text(), QStringLiteral("0 €"));
        QCOMPARE(f->lblclub[1]->text(), QStringLiteral("1 Club"));
        QCOMPARE(f->lblclubp[4]->text(), QStringLiteral("20000 €"));
        QCOMPARE(f->lblclubp[4]->geometry(), rectTwips(300, 1500, 2600, 1000));
        cocher(f->T[4]);
        QCOMPARE(f->lblNom->text(), QStringLiteral("AS Saint Etienne"));

        cocher(f->C[10]);
        QVERIFY(f->FrameEau->isVisible());
        QVERIFY(!f->Framegare->isVisible());
        QVERIFY(!f->T[3]->isVisible());
        QVERIFY(!f->T[4]->isVisible());
        QVERIFY(f->lbleau->text().startsWith(QStringLiteral("Si quelqu'un tombe sur ce terrain")));
        QCOMPARE(f->lblNom->text(), QStringLiteral("EDF"));
    }

    void buyingByClickUpdatesTheBoardAndClosesTheWindow() {
        Jeu j;
        // The purchase needs aJoue set as well as the square: without it the game answers that
        // nothing can be bought at the start of the turn, as the next test shows.
        test::arranger(j.p, [&](Etat& e) {
            e.aJoue = VRAI;
            e.categorieCase = 1;
            e.terrainCase = 1;
        });
        frmtitre* f = j.ouvrir();
        QVERIFY(f);
        QTest::mouseClick(f->cmdAchatT, Qt::LeftButton);
        // A purchase that succeeds opens no box at all, so an empty list also rules out a refusal.
        QVERIFY(j.svc.boites.empty());
        QCOMPARE(j.plateau.Grid[1]->texte(1), QStringLiteral("Gard"));
        // 200000 at the start less 6000 for Gard leaves 194000.
        QCOMPARE(j.plateau.lblS[1]->text(), QStringLiteral("194000 €"));
        // QTRY_VERIFY keeps the event loop running while it waits, so the window may go away a
        // little after the click. The old f must not be used from here on, which is why it is
        // fetched again below.
        QTRY_VERIFY(!j.plateau.titre());
        // Open again: Gard now belongs to Alice.
        f = j.ouvrir();
        QCOMPARE(f->lblJ->text(), QStringLiteral("Alice"));
        QCOMPARE(f->lblsous->text(), QStringLiteral("Vous avez 194000 €"));
    }

    void refusedPurchaseLeavesTheWindowOpen() {
        Jeu j;
        frmtitre* f = j.ouvrir();
        QTest::mouseClick(f->cmdAchatT, Qt::LeftButton);
        QCOMPARE(j.svc.prompts(), std::vector<std::string>{"Vous ne pouvez pas acheter au début "
                                                           "du tour"});
        // Lets pending events run first. Without this, a close that was merely queued would go
        // unnoticed and the next check would pass too early.
        QTest::qWait(0);
        QCOMPARE(j.plateau.titre(), f);
    }

    void mortgageTakesTheOptionsChosenAndSaleStaysOpen() {
        Jeu j;
        // Player 1 is Alice. The window will open on category 1, so choosing T[2] leads to
        // terrains[1][2], Lozère.
        test::arranger(j.p, [&](Etat& e) { e.terrains[1][2].proprietaire = 1; });
        frmtitre* f = j.ouvrir();
        cocher(f->T[2]);
        QTest::mouseClick(f->cmdvend, Qt::LeftButton);
        QCOMPARE(j.svc.prompts(), (std::vector<std::string>{
                                      "Voulez vous vraiment vendre Lozère à la banque pour 6000 €",
                                      "Lozère vendu"}));
        // The sale adds 6000 to 200000.
        QCOMPARE(j.plateau.lblS[1]->text(), QStringLiteral("206000 €"));
        QTest::qWait(0);
        QCOMPARE(j.plateau.titre(), f);

        // Emptied so that the count below covers the mortgage alone, without the two boxes of the
        // sale.
        j.svc.boites.clear();
        // The sale took the lot from Alice, so she is made its owner again before mortgaging it.
        // Her money is left as it was, and 206000 plus 4000 gives the 210000 checked below.
        test::arranger(j.p, [&](Etat& e) { e.terrains[1][2].proprietaire = 1; });
        QTest::mouseClick(f->cmdH, Qt::LeftButton);
        QCOMPARE(j.svc.boites.size(), std::size_t(1));
        QCOMPARE(j.svc.boites[0].titre, std::string("Hyphotéquer"));
        QCOMPARE(j.p.etat().terrains[1][2].hypotheque, VRAI);
        QCOMPARE(j.plateau.lblS[1]->text(), QStringLiteral("210000 €"));
        // Unlike a sale, a mortgage closes the deed window, while the board stays open.
        QTRY_VERIFY(!j.plateau.titre());
        QVERIFY(j.plateau.isVisible());
    }

    // The box that says a lot was sold opens over the deed window saying
    // the money after the sale, not before it.
    void theDeedWindowsMoneyIsTheGamesAsEachBoxOpens() {
        Jeu j;
        test::arranger(j.p, [&](Etat& e) { e.terrains[1][2].proprietaire = 1; });
        frmtitre* f = j.ouvrir();
        cocher(f->T[2]);
        std::vector<QString> vus;
        // The hook runs as each box opens, so it records what the label says at that moment and
        // not after the click is over. It refers to the local vus, and is therefore cleared before
        // the test ends.
        j.svc.aLaBoite = [&](const std::string&) { vus.push_back(f->lblsous->text()); };
        QTest::mouseClick(f->cmdvend, Qt::LeftButton);
        j.svc.aLaBoite = nullptr;
        // The first value belongs to the question, before any money moves, and the second to the
        // notice that the lot is sold, 6000 later.
        QCOMPARE(vus, (std::vector<QString>{QStringLiteral("Vous avez 200000 €"),
                                            QStringLiteral("Vous avez 206000 €")}));
    }
    void actionRaisesTheOpenWindow() {
        Jeu j;
        frmtitre* f = j.ouvrir();
        cocher(f->C[5]);
        // Getting the same pointer back shows that no second window was made. Category 5 would
        // have gone back to 1 in a fresh one.
        QCOMPARE(j.ouvrir(), f);
        QCOMPARE(f->categorie, 5);  // the open window keeps its choice
        QTest::mouseClick(f->cmdfermer, Qt::LeftButton);
        QTRY_VERIFY(!j.plateau.titre());
    }

    void namesAreShownAsTheyWereTyped() {
        Jeu j(std::string("Tom&<b>Jerry</b>"));
        test::arranger(j.p, [&](Etat& e) { e.terrains[1][1].proprietaire = 1; });
        frmtitre* f = j.ouvrir();
        // Too long for the frame's title: it ends in "…", whole in the tool tip.
        QVERIFY2(f->Frame3->title().startsWith(QStringLiteral("Info Tom&&<b>")),
                 qPrintable(f->Frame3->title()));
        // A group box takes a single & as a shortcut mark, so the title doubles it. legende gives
        // back the whole caption with the & single again.
        QCOMPARE(legende(f->Frame3), QStringLiteral("Info Tom&<b>Jerry</b>"));
        // Tool tips may be read as rich text, so the name is escaped there, whereas the plain text
        // label below shows it untouched.
        QVERIFY(f->Frame3->toolTip().contains(QStringLiteral("Tom&amp;&lt;b&gt;Jerry")));
        QCOMPARE(f->lblJ->text(), QStringLiteral("Tom&<b>Jerry</b>"));
        QCOMPARE(f->lblJ->textFormat(), Qt::PlainText);
    }

    // A name too long for the frame's title ends in "…", whole in its tool
    // tip, and the title keeps inside the frame.
    void aLongNameEndsTheFrameTitle() {
        // The & stands near the end, in the part that is cut off, so only legende and the tool tip
        // can show that it survived.
        const std::string nom = "Bérénice-Héloïse de La Tour d'Auvergne & Cie";
        Jeu j(nom);
        frmtitre* f = j.ouvrir();
        const QString titre = f->Frame3->title();
        QVERIFY2(titre.startsWith(QStringLiteral("Info Bérénice")) && titre.endsWith(QChar(0x2026)),
                 qPrintable(titre));
        QCOMPARE(legende(f->Frame3), QStringLiteral("Info ") + QString::fromStdString(nom));
        QVERIFY(f->Frame3->toolTip().contains(QStringLiteral("d'Auvergne &amp; Cie")));
        // The caption stops before the frame's right end: there the frame
        // looks as it does with no caption at all.
        auto* cadre = qobject_cast<CadreClassique*>(f->Frame3);
        QVERIFY(cadre);
        // The frame is drawn with and without its caption, and the two pictures are compared at
        // the right end. Any difference there would be caption text running over the border.
        const QImage avecTitre = cadre->grab().toImage();
        cadre->setTitle(QString());
        const QImage sansTitre = cadre->grab().toImage();
        cadre->setTitle(titre);
        // The caption is one line of text, so a band as high as the font covers it. In that band
        // the last six columns are compared: for a picture 200 wide, x runs from 194 to 199.
        const int bande = cadre->fontMetrics().height();
        for (int y = 0; y < bande; ++y)
            for (int x = avecTitre.width() - 6; x < avecTitre.width(); ++x)
                QVERIFY2(avecTitre.pixel(x, y) == sansTitre.pixel(x, y),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }

    void tradeButtonOpensTheTradeWindowOnce() {
        Jeu j;
        frmtitre* f = j.ouvrir();
        QVERIFY(f->cmdechange->isVisible());
        QTest::mouseClick(f->cmdechange, Qt::LeftButton);
        // A QPointer becomes null by itself if the window is destroyed, so the check after the
        // second click cannot end up reading a dead pointer.
        QPointer<FrmEchange> echange = f->echange();
        QVERIFY(echange);
        QTest::mouseClick(f->cmdechange, Qt::LeftButton);
        QCOMPARE(f->echange(), echange.data());
        // Deleted while the deed window and the game it was opened from are still alive.
        delete echange.data();
    }

    void housesButtonRefusesClubsAndUtilities() {
        Jeu j;
        frmtitre* f = j.ouvrir();
        cocher(f->C[9]);
        QTest::mouseClick(f->cmdAchatM, Qt::LeftButton);
        cocher(f->C[10]);
        QTest::mouseClick(f->cmdAchatM, Qt::LeftButton);
        // One refusal for each click, in order: category 9 has its own wording and category 10
        // another. In neither case does the house window open.
        QCOMPARE(j.svc.prompts(), (std::vector<std::string>{"Pas de maison sur un club",
                                                            "Pas de maison sur ces propriétés"}));
        QVERIFY(!j.plateau.maison());
    }
};

}  // namespace cadastra

// Supplies main(), with the application object that widgets need, and runs the slots above.
// Q_OBJECT is used in a .cpp file, so the generated moc file has to be included after the class.
QTEST_MAIN(cadastra::TestFrmtitre)
#include "test_frmtitre.moc"
