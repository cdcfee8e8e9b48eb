// The trade window on the real board, offscreen, with scripted answers.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "board/form1.h"
#include "board/grille.h"
#include "common/scripted.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"
#include "ui/twips.h"
#include "windows/frmechange.h"

using namespace cadastra;

namespace {

// Names typed from a script; message boxes either recorded or, when asked
// for, the game's real ones.
struct ServicesDuJeu : test::ServicesScriptes {
    // Left null unless the test asks for real boxes. MsgBox tests this pointer on each call, so
    // setting it is the whole switch between recorded and real boxes.
    std::unique_ptr<QtServices> vraies;
    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override {
        // On this path the base class is bypassed: nothing is taken from the scripted replies, and
        // the test has to answer the open box itself.
        if (vraies) return vraies->MsgBox(prompt, boutons, titre);
        return ServicesScriptes::MsgBox(prompt, boutons, titre);
    }
};

// A game on the real board, set up through the name prompts.
struct Jeu {
    // Must stay declared before p, because members are built in declaration order and p is
    // constructed from svc.
    ServicesDuJeu svc;
    Form1 form;
    Partie p{svc};
    // A QPointer turns null when the window is destroyed by other means, such as its own Fermer
    // button. Tests use that to see that the window is gone.
    QPointer<FrmEchange> fen;

    // The prompts are answered in the order they were queued: the number of players first, then
    // one name per seat. {"Alice", "Bob"} queues "2", "Alice", "Bob". Everything must be queued,
    // and the board attached, before CHARGEMENT starts the game.
    explicit Jeu(const std::vector<std::string>& noms, bool vraiesBoites = false) {
        if (vraiesBoites) svc.vraies = std::make_unique<QtServices>(1);
        form.attacher(p);
        svc.saisies.push_back(std::to_string(noms.size()));
        for (const std::string& nom : noms) svc.saisies.push_back(nom);
        CHARGEMENT(p);
    }
    // Runs before the members are destroyed, so the window goes while the game and the board still
    // exist. If the window was already closed and deleted, the pointer is null and delete does
    // nothing.
    ~Jeu() { delete fen.data(); }

    // Writes the owner straight into the state, without a purchase or any payment, then redraws
    // the board to match. Seats, columns and titles all count from 1. The tests call it before
    // ouvrir, so the window is built with the holdings already in place.
    void donner(int siege, int c, int t) {
        test::arranger(
            p, [&](Etat& e) { e.terrains[c][t].proprietaire = static_cast<Integer>(siege); });
        form.dessiner();
    }
    // Nothing here calls show(): the window is expected to put itself on screen when constructed.
    // Call this once per Jeu, since fen tracks a single window and the destructor deletes only
    // that one. The returned reference is valid only until the window is deleted.
    FrmEchange& ouvrir() {
        fen = new FrmEchange(p);
        return *fen;
    }
    template <typename T>
    T* controle(const char* nom) const {
        // Looks the control up by object name and type, at any depth, so the options inside Frame1
        // are found too. ouvrir must have been called first, as fen is dereferenced without a
        // check.
        T* w = fen->findChild<T*>(QString::fromUtf8(nom));
        // qFatal aborts the run, so callers can use the result without testing it for null.
        if (!w) qFatal("no control %s", nom);
        return w;
    }
    QCheckBox* boite(const char* nom) const { return controle<QCheckBox>(nom); }
    QRadioButton* option(int k) const {
        // The temporary byte array lives until the end of the full expression, which covers the
        // whole lookup that reads its pointer.
        return controle<QRadioButton>(QStringLiteral("J%1").arg(k).toUtf8().constData());
    }
};

// Boxes and options react to a click on their indicator, at their left end.
void cocher(QAbstractButton* bouton) {
    // Without a position QTest clicks the centre, and in a wide box with a short caption such as
    // "EDF" that falls beyond the text and does nothing. On a check box each call toggles, so a
    // second call unticks it.
    QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(6, bouton->height() / 2));
}

// Which boxes of a column ('a' or 'b') are in view, as "11 12 101".
QString visibles(const FrmEchange& fen, char colonne) {
    // Codes come out in column order, then title order. The last digit is the title, since no
    // column has more than nine, so "101" reads as column 10, title 1. With no box in view the
    // result is empty and compares equal to QString().
    QStringList r;
    for (int c = 1; c <= 10; ++c) {
        for (int t = 1; t <= nbTitres(c); ++t) {
            const QCheckBox* box = colonne == 'a' ? fen.a[c][t] : fen.b[c][t];
            // isHidden() tells whether the box itself was hidden, whatever the state of its
            // parents, whereas isVisible() would also be false if the window were not shown.
            if (!box->isHidden()) r << QStringLiteral("%1%2").arg(c).arg(t);
        }
    }
    return r.join(QLatin1Char(' '));
}

}  // namespace

// Each test builds its own Jeu, so no holdings, replies or windows carry over from one to the
// next. A failed check returns from the test function at once, and the Jeu destructor still
// removes the window.
class TestFrmEchange : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this slot once, before the tests. The cast relies on the application object
    // being a QApplication, which QTEST_MAIN provides for a widgets program.
    void initTestCase() {
        preparerApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    void controlsStandAtTheirPlaces() {
        Jeu jeu({"Alice", "Bob"});
        FrmEchange& fen = jeu.ouvrir();
        QVERIFY(fen.isVisible());
        QVERIFY(fen.isWindow());
        QVERIFY(!fen.isModal());
        QCOMPARE(fen.windowTitle(), QStringLiteral("Echange"));
        // rectTwips takes height, left, top, width, in that order: here the window is 7800 high
        // and 8445 wide, at left 0 and top 300.
        QCOMPARE(fen.geometry(), rectTwips(7800, 0, 300, 8445));

        // Two players are seated, so J3 to J6 must show their default captions. Places are
        // relative to the parent widget, which for J1 to J6 is Frame1 and not the window.
        const struct {
            const char* nom;
            QRect place;
            QString texte;
        } table[] = {
            {"prop1", rectTwips(255, 360, 120, 1815), QStringLiteral("Vos propriétés")},
            {"prop2", rectTwips(255, 6000, 120, 2175), QStringLiteral("Les propriétés de Bob")},
            {"Frame1", rectTwips(1695, 2640, 240, 2895),
             QStringLiteral("Avec qui voulez-vous échanger?")},
            {"J1", rectTwips(255, 120, 480, 1215), QStringLiteral("Alice")},
            {"J2", rectTwips(255, 120, 840, 1215), QStringLiteral("Bob")},
            {"J3", rectTwips(255, 120, 1200, 1215), QStringLiteral("Joueur 3")},
            {"J4", rectTwips(255, 1560, 480, 1215), QStringLiteral("Joueur 4")},
            {"J5", rectTwips(255, 1560, 840, 1215), QStringLiteral("Joueur 5")},
            {"J6", rectTwips(255, 1560, 1200, 1215), QStringLiteral("Joueur 6")},
            {"Label1", rectTwips(1575, 2640, 2040, 2895),
             QStringLiteral(
                 "Si le joueur demandant veut rajouter des sous, il doit marquer la somme "
                 "qu'il veut rajouter dans la zone de texte de gauche (sans espaces, ni "
                 "virgules, ni symbole €). S'il veut que l'autre rajoute des sous, il doit "
                 "faire de même dans la zone de texte de droite. La somme sera évidemment "
                 "en €. Sinon, laissez la zone vide.")},
            {"asous", rectTwips(285, 2640, 3720, 1335), QString()},
            {"bsous", rectTwips(285, 4200, 3720, 1335), QString()},
            {"cmdechange", rectTwips(495, 3360, 4200, 1575),
             QStringLiteral("Proposer l'échange à Bob")},
            {"cmdfermer", rectTwips(375, 3360, 6840, 1455), QStringLiteral("Fermer")},
        };
        for (const auto& c : table) {
            QWidget* w = jeu.controle<QWidget>(c.nom);
            QCOMPARE(w->geometry(), c.place);
            QString texte;
            // The controls share no common text accessor, so the type decides which one is read.
            // QAbstractButton covers both the options and the push buttons.
            if (auto* l = qobject_cast<QLabel*>(w)) {
                texte = l->text();
                // Plain text keeps a label from treating a typed player name as markup.
                QCOMPARE(l->textFormat(), Qt::PlainText);
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                texte = g->title();
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                texte = b->text();
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                texte = e->text();
            }
            QCOMPARE(texte, c.texte);
        }
        for (QLabel* entete : {fen.prop1, fen.prop2}) {
            QCOMPARE(entete->font().family(), familleDessin(QStringLiteral("MS Sans Serif")));
            // The size is fractional, so pointSizeF() is needed; pointSize() returns an integer.
            QCOMPARE(entete->font().pointSizeF(), 9.75);
            QCOMPARE(entete->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        }
        QVERIFY(fen.Label1->wordWrap());
        // The instructions are read to the end: nothing falls below the box.
        const QRect besoin = fen.Label1->fontMetrics().boundingRect(
            QRect(QPoint(0, 0), fen.Label1->size()), Qt::TextWordWrap, fen.Label1->text());
        // boundingRect wraps at the label's width but may return a rectangle taller than the one
        // given, so a greater height means that the last lines would be cut off.
        QVERIFY2(besoin.height() <= fen.Label1->height(),
                 qPrintable(QString::number(besoin.height())));
        // Sharing one parent also matters for behaviour: radio buttons are mutually exclusive
        // among siblings, so choosing one clears the previous one.
        for (int k = 1; k <= 6; ++k) QCOMPARE(jeu.option(k)->parentWidget(), fen.Frame1);

        // 56 boxes, one row apart, with their fixed captions.
        const char* const legendes[28] = {"Gard",
                                          "Lozère",
                                          "Tarn",
                                          "Ariège",
                                          "Gers",
                                          "Landes",
                                          "Gironde",
                                          "Dordogne",
                                          "Morbihan",
                                          "Côtes d'Armor",
                                          "Finistère",
                                          "Somme",
                                          "Aisne",
                                          "Oise",
                                          "Ardennes",
                                          "Aube",
                                          "Marne",
                                          "Moselle",
                                          "Meuse",
                                          "Vosges",
                                          "Savoie",
                                          "Isère",
                                          "Olympique de Marseille",
                                          "FC Nantes",
                                          "AJ Auxerre",
                                          "AS Saint Etienne",
                                          "EDF",
                                          "Général des Eaux"};
        // Runs on across columns instead of restarting at each one, and gives both the caption and
        // the row. Column 2, title 1 follows the two titles of column 1, so its rang is 2: caption
        // "Tarn", top 600 + 240 * 2 = 1080.
        int rang = 0;
        for (int c = 1; c <= 10; ++c) {
            for (int t = 1; t <= nbTitres(c); ++t, ++rang) {
                const QString suffixe = QStringLiteral("%1%2").arg(c).arg(t);
                QCheckBox* gauche = jeu.boite(("a" + suffixe).toUtf8().constData());
                QCheckBox* droite = jeu.boite(("b" + suffixe).toUtf8().constData());
                // The object names and the a and b arrays must lead to the same widgets, because
                // the other tests use both ways to reach a box.
                QCOMPARE(gauche, fen.a[c][t]);
                QCOMPARE(droite, fen.b[c][t]);
                QCOMPARE(gauche->text(), QString::fromUtf8(legendes[rang]));
                QCOMPARE(droite->text(), QString::fromUtf8(legendes[rang]));
                QCOMPARE(gauche->geometry(), rectTwips(195, 0, 600 + 240 * rang, 2535));
                QCOMPARE(droite->geometry(), rectTwips(195, 5640, 600 + 240 * rang, 2535));
                QVERIFY(!gauche->isChecked() && !droite->isChecked());
            }
        }
        // Hidden boxes count as well: 28 titles on each side, whoever owns them. This also catches
        // a stray box that the loop would not look up.
        QCOMPARE(fen.findChildren<QCheckBox*>().size(), 56);
    }

    void twoPlayersOnlyTheOtherCanBeChosen() {
        Jeu jeu({"Alice", "Bob"});
        jeu.donner(1, 1, 1);
        jeu.donner(1, 9, 4);
        jeu.donner(2, 10, 1);
        FrmEchange& fen = jeu.ouvrir();
        // Seat 1 is the player proposing and seats 3 to 6 are empty, which leaves only seat 2 to
        // trade with.
        for (int k = 1; k <= 6; ++k) QCOMPARE(jeu.option(k)->isEnabled(), k == 2);
        QVERIFY(jeu.option(2)->isChecked());
        QCOMPARE(jeu.option(1)->text(), QStringLiteral("Alice"));  // own option, disabled
        QCOMPARE(visibles(fen, 'a'), QStringLiteral("11 94"));
        QCOMPARE(visibles(fen, 'b'), QStringLiteral("101"));
        QCOMPARE(fen.cmdechange->text(), QStringLiteral("Proposer l'échange à Bob"));
    }

    // A player out of the game is named on his disabled option; a seat
    // nobody sat on keeps its caption.
    void playerOutKeepsHisNameAndPartnersCanChange() {
        Jeu jeu({"Alice", "Bob", "Chloé", "David"});
        // Seats are not renumbered when a player goes out: Alice keeps seat 1 while nbJoueurs
        // drops to 3, so seat 4 is still in play although it is above the count. Bob, in seat 2,
        // is the one proposing.
        test::arranger(jeu.p, [&](Etat& e) {
            e.joueurs[1].elimine = VRAI;
            e.nbJoueurs = 3;
            e.joueurCourant = 2;
        });
        jeu.donner(3, 2, 1);
        jeu.donner(4, 3, 2);
        jeu.donner(4, 3, 3);
        FrmEchange& fen = jeu.ouvrir();
        QVERIFY(!jeu.option(1)->isEnabled());
        QCOMPARE(jeu.option(1)->text(), QStringLiteral("Alice"));
        QVERIFY(!jeu.option(5)->isEnabled());
        QCOMPARE(jeu.option(5)->text(), QStringLiteral("Joueur 5"));
        QVERIFY(!jeu.option(2)->isEnabled());
        QCOMPARE(jeu.option(2)->text(), QStringLiteral("Bob"));
        // Seats 3 and 4 are both possible partners; the window starts with the first of them
        // already chosen.
        QVERIFY(jeu.option(3)->isChecked());
        // Bob was given nothing, so the left column, which shows the proposer's titles, is empty.
        QCOMPARE(visibles(fen, 'a'), QString());
        QCOMPARE(visibles(fen, 'b'), QStringLiteral("21"));
        QCOMPARE(fen.prop2->text(), QStringLiteral("Les propriétés de Chloé"));
        // This tick is set up for later: after a change to David and back, the box must be found
        // unticked.
        cocher(fen.b[2][1]);
        QVERIFY(fen.b[2][1]->isChecked());

        cocher(jeu.option(4));
        QVERIFY(jeu.option(4)->isChecked());
        QVERIFY(!jeu.option(3)->isChecked());
        QCOMPARE(visibles(fen, 'b'), QStringLiteral("32 33"));
        QCOMPARE(fen.prop2->text(), QStringLiteral("Les propriétés de David"));
        QCOMPARE(fen.cmdechange->text(), QStringLiteral("Proposer l'échange à David"));

        // Back to Chloé: what was ticked for her before is asked no more.
        cocher(fen.b[3][2]);
        cocher(jeu.option(3));
        QCOMPARE(visibles(fen, 'b'), QStringLiteral("21"));
        QVERIFY(!fen.b[2][1]->isChecked());
        cocher(jeu.option(4));
        // David's boxes are checked too, so ticks are shown to be dropped on leaving either
        // partner, not just the first one.
        QVERIFY(!fen.b[3][2]->isChecked());
        QVERIFY(!fen.b[3][3]->isChecked());
    }

    // Alice gives Gard and 1000 € for Bob's Lozère; Bob says yes.
    void aTradeByClicks() {
        Jeu jeu({"Alice", "Bob"});
        jeu.donner(1, 1, 1);
        // Tarn is left out of the proposal. It must stay with Alice, which shows that only ticked
        // titles move.
        jeu.donner(1, 2, 1);
        jeu.donner(2, 1, 2);
        FrmEchange& fen = jeu.ouvrir();
        cocher(jeu.boite("a11"));
        cocher(jeu.boite("b12"));
        QVERIFY(fen.a[1][1]->isChecked() && fen.b[1][2]->isChecked());
        QTest::keyClicks(fen.asous, QStringLiteral("1000"));
        // The reply has to be queued before the click, because the question is asked and answered
        // inside the click handler.
        jeu.svc.reponses = {REPONSE_OUI};
        QTest::mouseClick(fen.cmdechange, Qt::LeftButton);

        QCOMPARE(jeu.svc.boites.size(), size_t(1));
        // The prompt is worded from the partner's side: what Alice ticked on the left is what Bob
        // receives, with the money after the titles.
        QCOMPARE(jeu.svc.boites[0].prompt,
                 std::string("Bob, acceptez-vous l'échange proposé par Alice?\n"
                             "Vous recevez : Gard, 1000 €\n"
                             "Vous donnez : Lozère"));
        QCOMPARE(jeu.svc.boites[0].boutons, BOUTONS_OUI_NON);
        QCOMPARE(jeu.svc.boites[0].titre, std::string("Echange"));

        // Both grids and both money labels on the board.
        QCOMPARE(jeu.form.Grid[1]->texte(1), QString());
        // Grid rows follow the same running order as the boxes, counted from 1: Gard 1, Lozère 2,
        // Tarn 3. A row is blank in the grid of a player who does not own the title.
        QCOMPARE(jeu.form.Grid[1]->texte(2), QStringLiteral("Lozère"));
        QCOMPARE(jeu.form.Grid[1]->texte(3), QStringLiteral("Tarn"));
        QCOMPARE(jeu.form.Grid[2]->texte(1), QStringLiteral("Gard"));
        QCOMPARE(jeu.form.Grid[2]->texte(2), QString());
        // Both players start with 200000 €, so 1000 € from Alice to Bob gives 199000 and 201000.
        QCOMPARE(jeu.form.lblS[1]->text(), QStringLiteral("199000 €"));
        QCOMPARE(jeu.form.lblS[2]->text(), QStringLiteral("201000 €"));
        // After the swap Bob has Gard and Alice has Lozère, so group 1 is split and has no single
        // holder, which is reported as 0.
        QCOMPARE(detenteurGroupe(jeu.p.etat(), 1), 0);

        // The window stays open, rebuilt for the next proposal.
        QVERIFY(fen.isVisible());
        QCOMPARE(visibles(fen, 'a'), QStringLiteral("12 21"));
        QCOMPARE(visibles(fen, 'b'), QStringLiteral("11"));
        // Goes through the hidden boxes as well, since Gard and Lozère have changed sides and a
        // leftover tick could be on a box no longer in view.
        for (int c = 1; c <= 10; ++c)
            for (int t = 1; t <= nbTitres(c); ++t)
                QVERIFY(!fen.a[c][t]->isChecked() && !fen.b[c][t]->isChecked());
        QCOMPARE(fen.asous->text(), QString());
        QCOMPARE(fen.bsous->text(), QString());
    }

    void partnerSaysNoAndNothingMoves() {
        Jeu jeu({"Alice", "Bob"});
        jeu.donner(1, 8, 1);
        jeu.donner(2, 8, 2);
        FrmEchange& fen = jeu.ouvrir();
        cocher(jeu.boite("a81"));
        // The right-hand field asks the partner for money, so an accepted trade would have lowered
        // Bob's balance; the check below expects it to stay at 200000 €.
        QTest::keyClicks(fen.bsous, QStringLiteral("30000"));
        jeu.svc.reponses = {REPONSE_NON};
        QTest::mouseClick(fen.cmdechange, Qt::LeftButton);
        QCOMPARE(jeu.svc.boites.size(), size_t(1));
        QCOMPARE(jeu.p.etat().terrains[8][1].proprietaire, 1);
        // Savoie comes after the 20 titles of columns 1 to 7, hence row 21.
        QCOMPARE(jeu.form.Grid[1]->texte(21), QStringLiteral("Savoie"));
        QCOMPARE(jeu.form.Grid[2]->texte(21), QString());
        QCOMPARE(jeu.form.lblS[2]->text(), QStringLiteral("200000 €"));
        // The proposal stays on the window, to be changed.
        QVERIFY(fen.a[8][1]->isChecked());
        QCOMPARE(fen.bsous->text(), QStringLiteral("30000"));
    }

    void unreadableAmountIsRefused() {
        Jeu jeu({"Alice", "Bob"});
        jeu.donner(1, 8, 1);
        FrmEchange& fen = jeu.ouvrir();
        cocher(jeu.boite("a81"));
        // The space makes the amount unreadable. The single box expected is the OK-only message,
        // so the partner is never asked and no reply needs to be queued.
        QTest::keyClicks(fen.asous, QStringLiteral("1 000"));
        QTest::mouseClick(fen.cmdechange, Qt::LeftButton);
        QCOMPARE(jeu.svc.boites.size(), size_t(1));
        QCOMPARE(jeu.svc.boites[0].prompt,
                 std::string("La somme de gauche doit être écrite en chiffres, sans espaces, ni "
                             "virgules, ni symbole €"));
        QCOMPARE(jeu.svc.boites[0].boutons, BOUTONS_OK);
        QCOMPARE(jeu.p.etat().terrains[8][1].proprietaire, 1);
    }

    // A box ticked for an earlier partner is out of view and out of the deal.
    void onlyTheBoxesInViewCount() {
        Jeu jeu({"Alice", "Bob", "Chloé"});
        jeu.donner(2, 5, 1);
        jeu.donner(3, 5, 2);
        FrmEchange& fen = jeu.ouvrir();
        // Somme is ticked while Bob is the partner, then the partner changes to Chloé, who must be
        // asked for Aisne alone.
        cocher(jeu.boite("b51"));
        cocher(jeu.option(3));
        cocher(jeu.boite("b52"));
        QTest::mouseClick(fen.cmdechange, Qt::LeftButton);
        // No reply was queued, yet the checks below expect the trade to go through, so this test
        // depends on what the scripted box returns when it has no reply left. at() throws if no
        // box was recorded, where [] would be undefined.
        QCOMPARE(jeu.svc.boites.at(0).prompt,
                 std::string("Chloé, acceptez-vous l'échange proposé par Alice?\n"
                             "Vous recevez : rien\n"
                             "Vous donnez : Aisne"));
        QCOMPARE(jeu.p.etat().terrains[5][1].proprietaire, 2);
        QCOMPARE(jeu.p.etat().terrains[5][2].proprietaire, 1);
        QCOMPARE(jeu.form.Grid[1]->texte(13), QStringLiteral("Aisne"));
        QCOMPARE(jeu.form.Grid[3]->texte(13), QString());
    }

    void namesAreShownAsTyped() {
        Jeu jeu({"<b>x</b>", "Tom&Jerry", "a < b > c"});
        FrmEchange& fen = jeu.ouvrir();
        // "&&" on a button or an option is drawn as one "&".
        QCOMPARE(fen.cmdechange->text(), QStringLiteral("Proposer l'échange à Tom&&Jerry"));
        QCOMPARE(jeu.option(2)->text(), QStringLiteral("Tom&&Jerry"));
        QCOMPARE(jeu.option(1)->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(jeu.option(3)->text(), QStringLiteral("a < b > c"));
        QCOMPARE(legende(fen.prop2), QStringLiteral("Les propriétés de Tom&Jerry"));
        QCOMPARE(fen.prop2->textFormat(), Qt::PlainText);
        // Changing partner rewrites the heading and the button, so the name must come through
        // unaltered on that path as well as when the window opens.
        cocher(jeu.option(3));
        QCOMPARE(legende(fen.prop2), QStringLiteral("Les propriétés de a < b > c"));
        QCOMPARE(fen.cmdechange->text(), QStringLiteral("Proposer l'échange à a < b > c"));
    }

    // The real boxes: the partner answers in a French Yes/No box that shows
    // the names as typed.
    void partnerAnswersInARealBox() {
        Jeu jeu({"Alice", "<i>Bob</i>"}, true);
        jeu.donner(2, 7, 3);
        // The box runs its own event loop inside the click, during which the window could be
        // deleted. The QPointer lets the test check afterwards that it was not.
        QPointer<FrmEchange> fen = &jeu.ouvrir();
        cocher(fen->b[7][3]);
        QTest::keyClicks(fen->asous, QStringLiteral("5"));

        QString texte, titre, boutons;
        // Starts at a value other than the expected one, so the comparison with PlainText fails if
        // the box was never read.
        Qt::TextFormat format = Qt::AutoText;
        // Waits for the partner's box to open, reads it and answers Yes.
        std::function<void(int)> repondre = [&](int essais) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                // essais is captured by value because this call will have returned when the timer
                // fires; the rest is captured by reference and outlives the click. With 100 tries
                // at 20 ms apart, the search gives up after about two seconds.
                if (essais > 0) QTimer::singleShot(20, this, [&, essais] { repondre(essais - 1); });
                return;
            }
            texte = box->text();
            titre = box->windowTitle();
            format = box->textFormat();
            // Shortcut ampersands are removed so that the bare words can be searched for. Button
            // order depends on the platform style, which is why the check below uses contains()
            // and not an exact string.
            for (QAbstractButton* b : box->buttons())
                boutons += b->text().remove(QLatin1Char('&')) + ' ';
            // Must come last: it closes the box, which ends the nested event loop and lets the
            // mouseClick below return.
            box->button(QMessageBox::Yes)->click();
        };
        // Has to be scheduled before the click, since the click does not return until the box is
        // answered.
        QTimer::singleShot(0, this, [&] { repondre(100); });
        QTest::mouseClick(fen->cmdechange, Qt::LeftButton);
        QCOMPARE(texte, QStringLiteral("<i>Bob</i>, acceptez-vous l'échange proposé par Alice?\n"
                                       "Vous recevez : 5 €\n"
                                       "Vous donnez : Vosges"));
        QCOMPARE(titre, QStringLiteral("Echange"));
        QCOMPARE(format, Qt::PlainText);
        QVERIFY2(boutons.contains(QStringLiteral("Oui")) && boutons.contains(QStringLiteral("Non")),
                 qPrintable(boutons));
        QVERIFY(!fen.isNull());
        QCOMPARE(jeu.p.etat().terrains[7][3].proprietaire, 1);
        QCOMPARE(jeu.form.Grid[1]->texte(20), QStringLiteral("Vosges"));
        QCOMPARE(jeu.form.Grid[2]->texte(20), QString());
        // The 5 € typed on the left goes from Alice to Bob: 200000 - 5 and 200000 + 5.
        QCOMPARE(jeu.form.lblS[1]->text(), QStringLiteral("199995 €"));
        QCOMPARE(jeu.form.lblS[2]->text(), QStringLiteral("200005 €"));
        QCOMPARE(visibles(*fen, 'a'), QStringLiteral("73"));
    }

    void fermerClosesTheWindow() {
        Jeu jeu({"Alice", "Bob"});
        FrmEchange& fen = jeu.ouvrir();
        QTest::mouseClick(fen.cmdfermer, Qt::LeftButton);
        // Closing only schedules the deletion, and no event loop runs here to carry it out.
        // Sending the DeferredDelete events by hand destroys the window now, so that the QPointer
        // can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(jeu.fen.isNull());
        QVERIFY(jeu.svc.boites.empty());
    }

    // Closing the board ends the game: no trade or title-deed window is left
    // behind on its own.
    void closingTheBoardClosesTheOtherWindows() {
        Jeu jeu({"Alice", "Bob"});
        // The other tests leave the board unshown; here it has to be on screen for its button to
        // be clicked and for close() to act on a visible window.
        jeu.form.show();
        FrmEchange& fen = jeu.ouvrir();
        // Opens the title-deed window, so that two windows of different kinds are open when the
        // board closes.
        QTest::mouseClick(jeu.form.cmdachat, Qt::LeftButton);
        QVERIFY(jeu.form.titre() != nullptr);
        QVERIFY(fen.isVisible());
        jeu.form.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Checked through jeu.fen because the fen reference dangles once the deletion has been
        // carried out.
        QVERIFY(jeu.fen.isNull());
        QVERIFY(jeu.form.titre() == nullptr);
        QVERIFY(!jeu.form.isVisible());
    }
};

// Supplies main(), which creates the QApplication and runs the slots. The .moc include after it is
// needed because a Q_OBJECT class defined in a .cpp file has its generated code compiled along
// with that file.
QTEST_MAIN(TestFrmEchange)
#include "test_frmechange.moc"
