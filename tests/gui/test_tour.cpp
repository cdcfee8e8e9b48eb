// The board window driven through its buttons: "DE" moves the pawn and shows
// the dice; handing the turn to a prisoner hides the board behind frmprison.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "board/form1.h"
#include "board/geometrie.h"
#include "board/imagede.h"
#include "board/pion.h"
#include "common/scripted.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/terrain.h"
#include "ui/twips.h"
#include "windows/frmprison.h"

using namespace cadastra;
using test::ServicesScriptes;

namespace {

// A real board window playing a scripted game of two: Anne and Bruno.
struct Jeu {
    ServicesScriptes svc;
    Form1 form;
    Partie p{svc};

    Jeu() {
        form.attacher(p);
        svc.saisies = {std::string("2"), std::string("Anne"), std::string("Bruno")};
        if (!CHARGEMENT(p)) qFatal("no game");
        form.show();
    }

    void clic(QAbstractButton* b) {
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    // Anne throws 1 and 2 (Lozère), then hands the turn to Bruno.
    void passerAuPrisonnier(int compte) {
        test::arranger(p, [&](Etat& e) {
            e.joueurs[2].position = 11;
            e.joueurs[2].prison = static_cast<Integer>(compte);
        });
        svc.des(1, 2);
        clic(form.cmdDE);
        clic(form.cmdSuivant);
    }
};

QPoint ecran(int position, int siege) {
    const Place place = placePion(position, siege);
    return QPoint(px(place.left), px(place.top));
}

}  // namespace

class TestTour : public QObject {
    Q_OBJECT
private slots:
    void deMovesThePawnAndShowsTheDice();
    void aDoubleThenAnotherThrow();
    void prisonerGetsThePrisonWindow();
    void prisonWindowLayout();
    void aPrisonerPlayedElsewhereLeavesTheBoardHere();
    void payingBringsTheBoardBack();
    void refusalsKeepTheWindowOpen();
    void closingThroughTheTitleBarBringsTheBoardBack();
    void aMortgageTakenWhileChoosingKeepsTheBoardHidden();
    void theGameEndsTheProgramCleanly();
    void noOneIsToPlayOnceTheGameIsOver();
};

void TestTour::deMovesThePawnAndShowsTheDice() {
    Jeu jeu;
    QCOMPARE(jeu.form.J[1]->pos(), QPoint(px(8000), px(8000)));
    jeu.svc.des(1, 2);
    jeu.clic(jeu.form.cmdDE);
    QCOMPARE(jeu.p.etat().joueurs[1].position, Integer{4});
    QCOMPARE(jeu.form.J[1]->pos(), ecran(4, 1));
    QCOMPARE(jeu.form.ImDe1->face(), 1);
    QCOMPARE(jeu.form.ImDe2->face(), 2);
    QCOMPARE(jeu.form.J[2]->pos(), QPoint(px(8000), px(8000)));

    jeu.clic(jeu.form.cmdSuivant);
    QCOMPARE(jeu.form.lbltour->text(), QStringLiteral("Au tour de Bruno"));
    jeu.svc.des(6, 5);  // 12: Landes
    jeu.clic(jeu.form.cmdDE);
    QCOMPARE(jeu.form.J[2]->pos(), ecran(12, 2));
    QCOMPARE(jeu.form.ImDe1->face(), 6);
    QCOMPARE(jeu.form.ImDe2->face(), 5);
    QVERIFY(jeu.svc.boites.empty());
}

void TestTour::aDoubleThenAnotherThrow() {
    Jeu jeu;
    test::arranger(jeu.p, [&](Etat& e) { e.joueurs[1].position = 27; });
    jeu.svc.des(2, 2);  // 31: to prison, with a double
    jeu.clic(jeu.form.cmdDE);
    QCOMPARE(jeu.form.J[1]->pos(), ecran(11, 1));
    QCOMPARE(jeu.svc.boites.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(jeu.svc.boites[0].prompt),
             QStringLiteral("Vous allez en prison"));
    jeu.clic(jeu.form.cmdSuivant);
    QCOMPARE(QString::fromStdString(jeu.svc.boites.back().prompt),
             QStringLiteral("Vous devez encore lancer les dés"));
    QCOMPARE(jeu.p.etat().joueurCourant, Integer{1});
}

void TestTour::prisonerGetsThePrisonWindow() {
    Jeu jeu;
    jeu.passerAuPrisonnier(1);
    QVERIFY(!jeu.form.isVisible());
    frmprison* prison = jeu.form.prison();
    QVERIFY(prison);
    QVERIFY(prison->isVisible());
    QCOMPARE(prison->windowTitle(), QStringLiteral("Prison"));
    QCOMPARE(prison->Label1->text(),
             QStringLiteral("Vous êtes en prison depuis 1 tour, que voulais vous faire?"));

    // "Tenter le double": the board comes back and Bruno throws from prison.
    jeu.clic(prison->findChild<QRadioButton*>(QStringLiteral("but1")));
    jeu.clic(prison->findChild<QPushButton*>(QStringLiteral("cmdOK")));
    QVERIFY(jeu.form.isVisible());
    QTRY_VERIFY(jeu.form.prison() == nullptr);
    QCOMPARE(jeu.p.etat().joueurs[2].prison, Integer{1});
    jeu.svc.des(2, 2);
    jeu.clic(jeu.form.cmdDE);
    QCOMPARE(jeu.p.etat().joueurs[2].prison, Integer{-1});
    QCOMPARE(jeu.form.J[2]->pos(), ecran(15, 2));
}

// Bruno's seat is played elsewhere (the computer, another computer's
// screen): his prison turn leaves this screen's board up, with no prison
// window to choose for him; his seat taken back here, the choice is his on
// this screen, and handed away again, the board comes back.
void TestTour::aPrisonerPlayedElsewhereLeavesTheBoardHere() {
    Jeu jeu;
    bool brunoIci = false;
    jeu.form.definirSiegesIci([&](int siege) { return siege == 1 || (siege == 2 && brunoIci); });
    jeu.passerAuPrisonnier(1);
    QCOMPARE(jeu.p.phase(), Phase::ChoixPrison);
    QVERIFY(jeu.form.isVisible());
    QVERIFY(!jeu.form.prison() || !jeu.form.prison()->isVisible());
    QVERIFY(!jeu.form.cmdDE->isEnabled());

    brunoIci = true;
    jeu.form.actualiserCommandes();
    jeu.form.suivreChoixPrison();
    QVERIFY(!jeu.form.isVisible());
    QVERIFY(jeu.form.prison() && jeu.form.prison()->isVisible());

    brunoIci = false;
    jeu.form.actualiserCommandes();
    jeu.form.suivreChoixPrison();
    QVERIFY(jeu.form.isVisible());
    QTRY_VERIFY(!jeu.form.prison() || !jeu.form.prison()->isVisible());
    QCOMPARE(jeu.p.phase(), Phase::ChoixPrison);  // still his to choose, elsewhere
}

void TestTour::prisonWindowLayout() {
    Jeu jeu;
    jeu.passerAuPrisonnier(2);
    frmprison* prison = jeu.form.prison();
    QVERIFY(prison);
    QCOMPARE(prison->size(), QSize(px(6645), px(5940)));
    QCOMPARE(prison->Label1->text(),
             QStringLiteral("Vous êtes en prison depuis 2 tours, que voulais vous faire?"));
    QCOMPARE(prison->Label1->textFormat(), Qt::PlainText);
    const struct {
        const char* nom;
        QRect place;
        const char* texte;
    } controles[] = {
        {"Label1", rectTwips(855, 1320, 720, 3615), nullptr},
        {"but1", rectTwips(255, 1320, 2040, 3015), "Tenter le double"},
        {"but2", rectTwips(255, 1320, 2520, 4215),
         "Utiliser votre carte : \"Vous êtes libéré de prison\""},
        {"but3", rectTwips(255, 1320, 3000, 2055), "Payer 5000 €"},
        {"cmdOK", rectTwips(375, 2280, 3960, 1335), "OK"},
    };
    for (const auto& c : controles) {
        QWidget* w = prison->findChild<QWidget*>(QString::fromLatin1(c.nom));
        QVERIFY2(w, c.nom);
        QCOMPARE(w->geometry(), c.place);
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            QCOMPARE(b->text(), QString::fromUtf8(c.texte));
            if (auto* r = qobject_cast<QRadioButton*>(w)) QVERIFY(!r->isChecked());
        }
    }
    // One group: choosing one clears the others.
    jeu.clic(prison->but1);
    jeu.clic(prison->but3);
    QVERIFY(!prison->but1->isChecked());
    QVERIFY(prison->but3->isChecked());
    // Focus order.
    QCOMPARE(prison->but1->nextInFocusChain(), static_cast<QWidget*>(prison->but2));
    QCOMPARE(prison->but2->nextInFocusChain(), static_cast<QWidget*>(prison->but3));
    QCOMPARE(prison->but3->nextInFocusChain(), static_cast<QWidget*>(prison->cmdOK));
}

void TestTour::payingBringsTheBoardBack() {
    Jeu jeu;
    jeu.passerAuPrisonnier(0);
    frmprison* prison = jeu.form.prison();
    QVERIFY(prison);
    jeu.clic(prison->but3);
    jeu.clic(prison->cmdOK);
    QVERIFY(jeu.form.isVisible());
    QTRY_VERIFY(jeu.form.prison() == nullptr);
    QCOMPARE(jeu.p.etat().joueurs[2].prison, Integer{-1});
    QCOMPARE(jeu.p.etat().joueurs[2].argent, Long{195000});
}

void TestTour::refusalsKeepTheWindowOpen() {
    Jeu jeu;
    jeu.passerAuPrisonnier(0);
    frmprison* prison = jeu.form.prison();
    QVERIFY(prison);
    jeu.clic(prison->cmdOK);  // nothing chosen
    QVERIFY(prison->isVisible());
    QVERIFY(jeu.svc.boites.empty());
    jeu.clic(prison->but2);  // no card
    jeu.clic(prison->cmdOK);
    QCOMPARE(QString::fromStdString(jeu.svc.boites.back().prompt),
             QStringLiteral("Vous n'avez pas de carte"));
    QVERIFY(prison->isVisible());
    QVERIFY(!jeu.form.isVisible());
    // With the community-chest card.
    test::arranger(jeu.p, [&](Etat& e) { e.joueurs[2].liberationCaisse = VRAI; });
    jeu.form.dessiner();
    jeu.clic(prison->cmdOK);
    QVERIFY(jeu.form.isVisible());
    QCOMPARE(jeu.p.etat().joueurs[2].prison, Integer{-1});
    QTRY_VERIFY(jeu.form.prison() == nullptr);
}

void TestTour::closingThroughTheTitleBarBringsTheBoardBack() {
    Jeu jeu;
    jeu.passerAuPrisonnier(2);
    QPointer<frmprison> prison = jeu.form.prison();
    QVERIFY(prison);
    QVERIFY(prison->close());
    QVERIFY(jeu.form.isVisible());
    QTRY_VERIFY(prison.isNull());
    QCOMPARE(jeu.p.etat().joueurs[2].prison, Integer{2});
    QCOMPARE(jeu.p.etat().joueurs[2].argent, Long{200000});
    // Bruno then throws from prison.
    jeu.svc.des(1, 2);
    jeu.clic(jeu.form.cmdDE);
    QCOMPARE(jeu.p.etat().joueurs[2].prison, Integer{3});
    QVERIFY(jeu.p.etat().aJoue != 0);
}

// The title-deed window stays open while a prisoner chooses; a mortgage taken
// there shows the board again, except while the prison window is open: the
// prisoner must choose before he can throw.
void TestTour::aMortgageTakenWhileChoosingKeepsTheBoardHidden() {
    Jeu jeu;
    test::arranger(jeu.p, [&](Etat& e) { e.terrains[1][1].proprietaire = 2; });
    jeu.passerAuPrisonnier(0);
    frmprison* prison = jeu.form.prison();
    QVERIFY(prison && prison->isVisible());
    QVERIFY(!jeu.form.isVisible());
    jeu.svc.reponses.push_back(REPONSE_OUI);
    QVERIFY(jeu.p.hypothequer(courant(jeu.p), Lot{1, 1}));
    QCOMPARE(jeu.p.etat().terrains[1][1].hypotheque, VRAI);
    QVERIFY(!jeu.form.isVisible());
    QVERIFY(prison->isVisible());
    // Once he has chosen, the board comes back.
    jeu.clic(prison->but1);
    jeu.clic(prison->cmdOK);
    QVERIFY(jeu.form.isVisible());
}

// Inside the event loop, as in the program: the prison window closing while
// the board is hidden does not end the program; after the final message the
// board stays, over, until it is closed: then the program ends with exit code
// 0 and every window closed.
void TestTour::theGameEndsTheProgramCleanly() {
    Jeu jeu;
    QStringList etapes;
    auto apres = [](int ms, auto f) { QTimer::singleShot(ms, qApp, f); };
    apres(0, [&] {
        jeu.passerAuPrisonnier(1);
        etapes << (jeu.form.isVisible() ? "board" : "hidden");
    });
    apres(50, [&] {
        frmprison* prison = jeu.form.prison();
        if (!prison) return;
        jeu.clic(prison->but1);
        jeu.clic(prison->cmdOK);
        etapes << "closed";
    });
    apres(150, [&] {
        frmprison* prison = jeu.form.prison();
        etapes << (prison ? "still there" : "gone");
        etapes << (jeu.form.isVisible() ? "board" : "hidden");
        // Bruno fails his double, Anne falls into debt and is out.
        jeu.svc.des(1, 2);
        jeu.clic(jeu.form.cmdDE);
        jeu.clic(jeu.form.cmdSuivant);
        test::arranger(jeu.p, [&](Etat& e) { e.joueurs[1].argent = -1; });
        jeu.svc.des(1, 2);
        jeu.clic(jeu.form.cmdDE);
        // Over: the board stays to be looked at, its commands disabled;
        // closing it ends the program.
        etapes << (jeu.form.isVisible() ? "board" : "hidden");
        etapes << (jeu.form.cmdDE->isEnabled() || jeu.form.cmdSuivant->isEnabled() ? "commands"
                                                                                   : "none");
        etapes << "end";
        jeu.form.close();
    });
    // Should the loop not end by itself.
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
    garde.start(5000);
    const int code = QCoreApplication::exec();
    QCOMPARE(code, 0);
    QCOMPARE(etapes, (QStringList{"hidden", "closed", "gone", "board", "board", "none", "end"}));
    QVERIFY(jeu.p.finie());
    QVERIFY(!jeu.form.isVisible());
    QCOMPARE(QString::fromStdString(jeu.svc.boites.back().prompt),
             QStringLiteral(
                 "Finalement, ne jouez pas Bruno, la partie est finie et vous avez gagné. Bravo"));
}

// Anne throws in debt and is out: the turn label no longer says anyone is
// to play, the line under the commands says who won.
void TestTour::noOneIsToPlayOnceTheGameIsOver() {
    Jeu jeu;
    QCOMPARE(jeu.form.lbltour->text(), QStringLiteral("Au tour de Anne"));
    test::arranger(jeu.p, [&](Etat& e) { e.joueurs[1].argent = -1; });
    jeu.clic(jeu.form.cmdDE);
    QVERIFY(jeu.p.finie());
    QCOMPARE(jeu.form.lbltour->text(), QStringLiteral("La partie est finie"));
    QCOMPARE(jeu.form.lblattente->text(), QStringLiteral("La partie est finie : Bruno a gagné."));
    QVERIFY(!jeu.form.cmdDE->isEnabled());
}

QTEST_MAIN(TestTour)
#include "test_tour.moc"
