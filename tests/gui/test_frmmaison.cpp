// The houses window opened from the title-deed window on the real board.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "board/form1.h"
#include "common/scripted.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "ui/twips.h"
#include "windows/frmmaison.h"
#include "windows/frmtitre.h"

namespace cadastra {

// A game between Alice and Bruno on the real board window; Alice holds the
// whole of Violet.
struct Jeu {
    // Members are built in this order and destroyed in reverse. p is constructed on svc, so svc
    // has to come first, and at the end p goes before the board it was attached to.
    test::ServicesScriptes svc;
    Form1 plateau;
    Partie p{svc};

    // The board is attached before CHARGEMENT() runs, and the answers are queued before it asks
    // for them: the number of players first, then one name for each.
    Jeu() {
        plateau.attacher(p);
        svc.saisies = {std::string("2"), std::string("Alice"), std::string("Bruno")};
        CHARGEMENT(p);
        plateau.show();
        for (int t : {1, 2}) {
            // Seat 1 is Alice. The state is written directly, so the two lots cost her nothing and
            // she still has her 200000 €.
            test::arranger(p, [&](Etat& e) { e.terrains[1][t].proprietaire = 1; });
        }
    }

    // "Action", then the title (c, t), then "Acheter Vendre Maison".
    frmmaison* ouvrir(int c, int t) {
        // Every step is a real click, so the links between the three windows are tested as well.
        // The result is null when the title window or the houses window did not open, and callers
        // check it before use.
        QTest::mouseClick(plateau.cmdachat, Qt::LeftButton);
        frmtitre* titre = plateau.titre();
        if (!titre) return nullptr;
        // The category goes before the lot, because choosing a category puts the lot back to the
        // first one. For ouvrir(3, 2), clicking T[2] and then C[3] would end on lot 1.
        cocher(titre->C[c]);
        cocher(titre->T[t]);
        QTest::mouseClick(titre->cmdAchatM, Qt::LeftButton);
        return plateau.maison();
    }

    static void cocher(QRadioButton* option) {
        // By default mouseClick() hits the middle of the widget, which on a wide option with a
        // short caption can fall outside the part that reacts. Seven pixels from the left lands on
        // the round box.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2));
    }
};

// The next widget that the Tab key can reach.
QWidget* suivantAuClavier(QWidget* w) {
    // The focus chain is a ring, so the walk stops when it comes back to w, which is then the
    // answer if nothing else takes Tab. Labels and other widgets without Tab focus are stepped
    // over.
    QWidget* suivant = w->nextInFocusChain();
    while (suivant != w && !(suivant->focusPolicy() & Qt::TabFocus))
        suivant = suivant->nextInFocusChain();
    return suivant;
}

// Qt Test runs each private slot as a separate test. Each one builds its own Jeu, so purchases,
// answers and open windows do not carry over to the next.
class TestFrmmaison : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheLotChosenWithItsCaptions() {
        Jeu j;
        // The house on Landes is set before the window opens, so the text written at opening has
        // one count that is not zero among the three lots of Rose.
        test::arranger(j.p, [&](Etat& e) { e.terrains[3][1].maisons = 1; });
        frmmaison* m = j.ouvrir(3, 2);
        QVERIFY(m);
        QVERIFY(m->isVisible());
        QVERIFY(j.plateau.titre() && j.plateau.titre()->isVisible());
        QCOMPARE(j.p.etat().categorieMaison, 3);
        QCOMPARE(j.p.etat().terrainMaison, 2);
        QCOMPARE(m->windowTitle(), QStringLiteral("Achat Maison"));
        QCOMPARE(m->couleur, std::string("Rose"));
        QCOMPARE(m->Frame1->title(), QStringLiteral("Groupé ou à l'unité?"));
        QCOMPARE(m->C1->text(), QStringLiteral("Pour toute la famille des Rose"));
        QCOMPARE(m->C2->text(), QStringLiteral("Pour Gironde"));
        QCOMPARE(m->lblpropriete->text(), QStringLiteral("Département Gironde, catégorie Rose"));
        QCOMPARE(m->lblinfo->text(),
                 QStringLiteral("Vous avez 1 maison(s) sur Landes et 0 maison(s) sur Gironde et 0 "
                                "maison(s) sur Dordogne"));
        // No mode is chosen at opening, so there is no group or lot to name in the question. It
        // appears after the first click on C1 or C2.
        QCOMPARE(m->lblintro->text(), QString());
        QVERIFY(!m->C1->isChecked());
        QVERIFY(!m->C2->isChecked());
        QVERIFY(m->M[1]->isChecked());
        const char* const textes[] = {"0 maison",  "1 maison",  "2 maisons",
                                      "3 maisons", "4 maisons", "1 Hotel"};
        // The index of M is the number of houses asked for, with 5 standing for the hotel.
        for (int n = 0; n <= 5; ++n) QCOMPARE(m->M[n]->text(), QString::fromUtf8(textes[n]));
        QCOMPARE(m->cmdachat->text(), QStringLiteral("Acheter"));
        QCOMPARE(m->cmdvendre->text(), QStringLiteral("Vendre"));
        QCOMPARE(m->cmdquit->text(), QStringLiteral("Femer"));

        Jeu::cocher(m->C1);
        QCOMPARE(m->lblintro->text(),
                 QStringLiteral("Combien de maisons voudriez vous avoir sur les Rose"));
        // C1 and C2 exclude each other, while M[1] stays checked: the two choices must not share
        // one exclusive group.
        Jeu::cocher(m->C2);
        QVERIFY(!m->C1->isChecked());
        QVERIFY2(m->M[1]->isChecked(), "the mode and the count are separate choices");
        QCOMPARE(m->lblintro->text(),
                 QStringLiteral("Combien de maisons voudriez vous avoir sur Gironde"));
    }

    void controlsStandWhereTheyBelong() {
        Jeu j;
        frmmaison* m = j.ouvrir(1, 1);
        QVERIFY(m);
        // Placed from the board's top-left corner, where the design had the
        // board at the screen's.
        QCOMPARE(m->geometry(),
                 rectTwips(7065, 1515, 1290, 6645).translated(origineDesign(&j.plateau)));
        // The geometry of a child widget counts from its parent's corner, so the shift applied to
        // the window above is not needed from here on.
        QCOMPARE(m->lblpropriete->geometry(), rectTwips(255, 1200, 120, 4695));
        QCOMPARE(m->Frame1->geometry(), rectTwips(1215, 1200, 600, 4815));
        QCOMPARE(m->C2->geometry(), rectTwips(255, 240, 840, 4335));
        QCOMPARE(m->lblinfo->geometry(), rectTwips(495, 1440, 2040, 4455));
        QCOMPARE(m->lblintro->geometry(), rectTwips(495, 1440, 2760, 4575));
        QCOMPARE(m->M[0]->geometry(), rectTwips(255, 1560, 3480, 2175));
        QCOMPARE(m->M[5]->geometry(), rectTwips(255, 1560, 5880, 2175));
        QCOMPARE(m->cmdachat->geometry(), rectTwips(375, 1320, 6480, 1455));
        QCOMPARE(m->cmdvendre->geometry(), rectTwips(375, 3120, 6480, 1335));
        QCOMPARE(m->cmdquit->geometry(), rectTwips(375, 4680, 6480, 1095));
        // A QLabel left on its default format guesses whether its text is markup. Plain text shows
        // every character as it stands.
        for (QLabel* label : {m->lblpropriete, m->lblinfo, m->lblintro})
            QCOMPARE(label->textFormat(), Qt::PlainText);
        // Focus order: C1, C2, M1 .. M5, the three buttons, M0.
        QWidget* ordre[] = {m->C1,   m->C2,       m->M[1],      m->M[2],    m->M[3], m->M[4],
                            m->M[5], m->cmdachat, m->cmdvendre, m->cmdquit, m->M[0]};
        // Eleven widgets give ten steps to check. What follows M[0] is not checked. The walk reads
        // the chain instead of pressing Tab, so the option checked in a group does not change the
        // result.
        for (std::size_t i = 0; i + 1 < std::size(ordre); ++i)
            QCOMPARE(suivantAuClavier(ordre[i]), ordre[i + 1]);
    }

    void buyingOneHouseOnGardByClicks() {
        Jeu j;
        frmmaison* m = j.ouvrir(1, 1);
        QVERIFY(m);
        Jeu::cocher(m->C2);
        // Gard and Lozère both start without a house. Two on Gard alone would put them two apart,
        // so the purchase is refused with one message.
        Jeu::cocher(m->M[2]);
        QVERIFY(m->C2->isChecked());
        QVERIFY(!m->M[1]->isChecked());
        QTest::mouseClick(m->cmdachat, Qt::LeftButton);
        QCOMPARE(j.svc.prompts(),
                 std::vector<std::string>{"Vous ne pouvez pas avoir plus d'une maison d'écart avec "
                                          "les autres."});
        // Pending events get their turn first, so a closing that was only queued would show in the
        // next check.
        QTest::qWait(0);
        QCOMPARE(j.plateau.maison(), m);

        Jeu::cocher(m->M[1]);
        QTest::mouseClick(m->cmdachat, Qt::LeftButton);
        // The list still holds the one earlier refusal: this purchase is one house apart and asks
        // nothing. It costs 5000 €, which takes 200000 to 195000, and a lot with no house shows an
        // empty label.
        QCOMPARE(j.svc.boites.size(), std::size_t(1));
        QCOMPARE(j.plateau.maisons[1][1]->text(), QStringLiteral("1"));
        QCOMPARE(j.plateau.maisons[1][2]->text(), QString());
        QCOMPARE(j.plateau.lblS[1]->text(), QStringLiteral("195000 €"));
        // The window goes away through the event loop, so its end is waited for, not tested at
        // once.
        QTRY_VERIFY(!j.plateau.maison());
        QVERIFY2(j.plateau.titre(), "the title-deed window stays open");
    }

    void buyingAndSellingForTheWholeGroup() {
        Jeu j;
        frmmaison* m = j.ouvrir(1, 2);
        Jeu::cocher(m->C1);
        Jeu::cocher(m->M[5]);
        QTest::mouseClick(m->cmdachat, Qt::LeftButton);
        QCOMPARE(j.plateau.maisons[1][1]->text(), QStringLiteral("5"));
        QCOMPARE(j.plateau.maisons[1][2]->text(), QStringLiteral("5"));
        // Five on each of two lots makes ten times 5000 €, so 200000 falls to 150000.
        QCOMPARE(j.plateau.lblS[1]->text(), QStringLiteral("150000 €"));
        QTRY_VERIFY(!j.plateau.maison());

        QTest::mouseClick(j.plateau.titre()->cmdAchatM, Qt::LeftButton);
        // The first window is gone, so m has to be fetched again before it is used.
        m = j.plateau.maison();
        QVERIFY(m);
        QCOMPARE(m->lblinfo->text(),
                 QStringLiteral("Vous avez 5 maison(s) sur Gard et 5 maison(s) sur Lozère"));
        QTest::mouseClick(m->cmdvendre, Qt::LeftButton);  // no mode chosen: nothing
        QVERIFY(j.svc.boites.empty());
        Jeu::cocher(m->C1);
        // The number is what remains on each lot, not how many to sell. M[0] sells all ten houses
        // at 2500 € each, which brings 150000 up to 175000.
        Jeu::cocher(m->M[0]);
        QTest::mouseClick(m->cmdvendre, Qt::LeftButton);
        QCOMPARE(j.plateau.maisons[1][1]->text(), QString());
        QCOMPARE(j.plateau.lblS[1]->text(), QStringLiteral("175000 €"));
        QTRY_VERIFY(!j.plateau.maison());
    }

    // Before "Acheter" or "Vendre", the window tells what the choice costs
    // or brings in, as it changes. Violet's houses cost 5000 € each; Gard
    // has one, Lozère two.
    void theChoiceShowsItsPrice() {
        Jeu j;
        test::arranger(j.p, [](Etat& e) {
            e.terrains[1][1].maisons = 1;
            e.terrains[1][2].maisons = 2;
        });
        frmmaison* m = j.ouvrir(1, 1);
        QVERIFY(m);
        QVERIFY(m->lblcout->isVisible());
        QCOMPARE(m->lblcout->textFormat(), Qt::PlainText);
        // No mode yet: "Acheter" would build on the whole group; one house
        // is no purchase there (Lozère has two).
        QCOMPARE(m->lblcout->text(), QString());
        // The price follows from the difference between the number chosen and what stands there.
        // For the group, 5 means four more on Gard and three on Lozère, seven times 5000 €; 0
        // sells three at 2500 €. The last row must stay a purchase, since it is the one bought
        // after the loop.
        const struct {
            int mode;  // 1: C1, the group; 2: C2, Gard alone
            int n;
            const char* texte;
        } cas[] = {
            {2, 3, "Coût de l'achat : 10000 €"},
            {2, 2, "Coût de l'achat : 5000 €"},
            {2, 1, ""},
            {2, 0, "La vente rapporte 2500 €"},
            {1, 5, "Coût de l'achat : 35000 €"},
            {1, 2, "Coût de l'achat : 5000 €"},
            {1, 0, "La vente rapporte 7500 €"},
            {1, 3, "Coût de l'achat : 15000 €"},
        };
        for (const auto& c : cas) {
            Jeu::cocher(c.mode == 1 ? m->C1 : m->C2);
            Jeu::cocher(m->M[c.n]);
            QCOMPARE(m->lblcout->text(), QString::fromUtf8(c.texte));
        }
        // What the window said is what the purchase costs.
        QTest::mouseClick(m->cmdachat, Qt::LeftButton);
        // The last row asked for three on each lot: two more on Gard and one on Lozère, 15000 €
        // out of 200000.
        QCOMPARE(j.plateau.lblS[1]->text(), QStringLiteral("185000 €"));
    }

    void ownershipIsCheckedByTheButtons() {
        Jeu j;
        frmmaison* m = j.ouvrir(2, 1);  // Bleu clair: nobody holds it
        QVERIFY(m);
        QTest::mouseClick(m->cmdachat, Qt::LeftButton);
        // Selling does nothing until a mode is chosen, so C1 is needed to reach its refusal.
        // Buying with no mode already counts as the whole group.
        Jeu::cocher(m->C1);
        QTest::mouseClick(m->cmdvendre, Qt::LeftButton);
        // The extra parentheses keep the comma between the two strings from splitting the macro's
        // arguments.
        QCOMPARE(j.svc.prompts(),
                 (std::vector<std::string>{"Vous n'avez pas tous les terrains sur les Bleu clair",
                                           "Vous n'avez pas tous les Bleu clair"}));
        QTest::mouseClick(m->cmdquit, Qt::LeftButton);
        QTRY_VERIFY(!j.plateau.maison());
    }

    void choosingAnotherLotRebuildsTheWindow() {
        Jeu j;
        frmmaison* m = j.ouvrir(1, 1);
        QVERIFY(m);
        Jeu::cocher(j.plateau.titre()->T[2]);
        QTest::mouseClick(j.plateau.titre()->cmdAchatM, Qt::LeftButton);
        // The condition is evaluated again until it holds. maison() is tested first because there
        // may be no window for a moment, and m is not used again since its window may have been
        // replaced.
        QTRY_VERIFY(j.plateau.maison() &&
                    j.plateau.maison()->C2->text() == QStringLiteral("Pour Lozère"));
    }
};

}  // namespace cadastra

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(cadastra::TestFrmmaison)
#include "test_frmmaison.moc"
