// The real windows played by random hands: at every step a click on one of the
// visible, enabled buttons, options or boxes of the open windows, some text
// typed into the trade window's amounts, or a window closed as by its title
// bar; every question gets a random Yes or No. After every step the game's
// rules must hold and the board may be hidden only behind the prison window.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <functional>

#include "board/form1.h"
#include "board/geometrie.h"
#include "board/grille.h"
#include "board/imagede.h"
#include "board/pion.h"
#include "common/scripted.h"
#include "engine/invariants.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "platform/qtservices.h"
#include "platform/rng.h"
#include "soak/soak.h"
#include "ui/texte.h"
#include "ui/cadre.h"
#include "ui/twips.h"
#include "windows/frmechange.h"
#include "windows/frmmaison.h"
#include "windows/frmprison.h"
#include "windows/frmtitre.h"

using namespace cadastra;

namespace {

// Answers every box at once, Yes or No by the seeded generator.
class ServicesHasard : public Services {
public:
    // The game's own draws, the answers to boxes and the choices made in jouer all come from this
    // one sequence, so adding or removing a single draw shifts every choice after it.
    explicit ServicesHasard(std::uint64_t graine) : g(graine) {}
    int MsgBox(const std::string&, int boutons, const std::string&) override {
        if (pendantBoite) pendantBoite();
        // A box without Yes and No is answered OK and uses up no draw.
        if (boutons != BOUTONS_OUI_NON) return REPONSE_OK;
        return g.suivant() < 0.5 ? REPONSE_OUI : REPONSE_NON;
    }
    std::optional<std::string> InputBox(const std::string&) override {
        // Answers leave in the order they were queued, so a test must queue them in the order the
        // game asks. An empty queue gives nullopt rather than text.
        if (saisies.empty()) return std::nullopt;
        auto s = saisies.front();
        saisies.pop_front();
        return s;
    }
    double Rnd() override { return g.suivant(); }

    Generateur g;
    std::deque<std::optional<std::string>> saisies;
    // Called as each box opens, before it is answered.
    std::function<void()> pendantBoite;
};

// Where the board shows anything but the game as it stands: every label, grid
// row, pawn and die against the state; empty when they all agree.
QString ecartsAuPlateau(const Form1& form, const Etat& e) {
    const Vue v = vueDe(e);
    // Differences are gathered rather than stopping at the first, so one failure message shows
    // everything that is out of step.
    QString ecarts;
    auto comparer = [&ecarts](const QString& quoi, const QString& montre, const std::string& du) {
        if (montre != QString::fromStdString(du))
            ecarts += quoi + ": shows \"" + montre + "\", the game says \"" +
                      QString::fromStdString(du) + "\"\n";
    };
    comparer("turn label", legende(form.lbltour), v.tour);
    // Goes through every seat up to NB_SIEGES, not just those in play, so a seat nobody holds must
    // also show what the view says.
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const QString siege = QStringLiteral(" of seat %1").arg(s);
        comparer("money" + siege, form.lblS[s]->text(), v.argent[s]);
        comparer("name" + siege, form.Grid[s]->texte(LIGNE_NOM), v.noms[s]);
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            for (int t = 1; t <= nbTitres(c); ++t)
                comparer(QStringLiteral("lot %1.%2").arg(c).arg(t) + siege,
                         form.Grid[s]->texte(ligneGrille(c, t)), v.lots[s][c][t]);
        for (const Pioche pioche : {Pioche::Chance, Pioche::Caisse})
            comparer("card" + siege, form.Grid[s]->texte(ligneLiberation(pioche)),
                     v.carte(s, pioche));
        const Place place = placePion(v.pions[s], s);
        // The comparison is exact to the pixel, so the expected place goes through the same px
        // conversion at the board's current scale.
        if (form.J[s]->pos() != QPoint(px(place.left, form.echelle()), px(place.top, form.echelle())))
            ecarts += "pawn" + siege + " off its square\n";
        // Equality is the error here: hidden when it should be visible, or the reverse. isHidden
        // reads the pawn's own flag, whereas isVisible would also be false whenever the whole
        // board is hidden, as it is behind the prison window.
        if (form.J[s]->isHidden() == v.pionVisible[s]) ecarts += "pawn" + siege + " shown wrongly\n";
    }
    // House counts are compared for categories 1 to 8 only, while the lots above run to
    // NB_CATEGORIES.
    for (int c = 1; c <= 8; ++c)
        for (int t = 1; t <= nbTitres(c); ++t)
            comparer(QStringLiteral("houses %1.%2").arg(c).arg(t), form.maisons[c][t]->text(),
                     v.maisons[c][t]);
    if (form.ImDe1->face() != v.de1 || form.ImDe2->face() != v.de2) ecarts += "dice\n";
    return ecarts;
}

// Names that tend to break a display: empty, markup, an ampersand that Qt takes for a shortcut
// mark, a character outside the basic plane, a line break, and a QString::arg placeholder.
const char* const NOMS[] = {"Zoé", "", "<b>Max</b>", "&Léa", "🎲 Dé", "a\nb", "%1"};

// Deleted windows go at once, as they would between two clicks.
void laisserPasser() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QList<QWidget*> fenetresOuvertes() {
    QList<QWidget*> ouvertes;
    // Asked afresh at each step, since the step before may have opened or closed windows. The
    // board itself is in the list while it is visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ouvertes << w;
    return ouvertes;
}

// Totals over all the games, which jouer adds to. A step that found nothing to act on is not
// counted in pas.
struct Bilan {
    int parties = 0, pas = 0, finies = 0, fermetures = 0, saisies = 0;
};

// One game of at most `pasMax` steps; false (with a failed check) on a fault.
void jouer(std::uint64_t graine, int pasMax, Bilan& bilan) {
    // Declared outside the block so that it outlives the game and the board that use it.
    ServicesHasard svc(graine);
    Generateur& g = svc.g;
    // Turns a draw from 0 up to but not including 1 into an index from 0 to n - 1: with n = 5, a
    // draw of 0.99 gives 4.95, cut to 4. For n = 0 it still returns 0, so callers must rule out
    // empty lists first.
    auto hasard = [&g](qsizetype n) {
        return static_cast<qsizetype>(g.suivant() * static_cast<double>(n));
    };
    {
        Form1 form;
        Partie p(svc);
        form.attacher(p);
        // hasard(5) gives 0 to 4, hence 2 to 6 players.
        const int n = 2 + static_cast<int>(hasard(5));
        svc.saisies.emplace_back(std::to_string(n));
        for (int s = 1; s <= n; ++s) svc.saisies.emplace_back(NOMS[hasard(std::size(NOMS))]);
        QVERIFY(CHARGEMENT(p));
        form.show();
        const std::int64_t depart = argentInitial(n);
        ++bilan.parties;
        // The board a player reads when a box opens is the game at that moment.
        QString ecartsEnBoite;
        // Set only after CHARGEMENT, so boxes of the setup are not compared. The lambda just
        // records the first difference, because a QVERIFY in here would return from the lambda
        // alone and let the game go on; the check comes after the step.
        svc.pendantBoite = [&] {
            if (ecartsEnBoite.isEmpty()) ecartsEnBoite = ecartsAuPlateau(form, p.etat());
        };

        for (int pas = 1; pas <= pasMax && !p.finie(); ++pas) {
            const QList<QWidget*> ouvertes = fenetresOuvertes();
            if (ouvertes.isEmpty()) break;
            QWidget* fenetre = ouvertes[hasard(ouvertes.size())];
            // One draw picks the action: below 0.05 closes the window, below 0.12 types an amount,
            // the rest clicks. The board is never closed here, so a draw of 0.03 on it falls
            // through to the typing branch.
            const double r = g.suivant();
            QString quoi;
            if (r < 0.05 && fenetre != &form) {
                // Described before closing, while the title can still be read.
                quoi = "close " + fenetre->objectName() + " " + fenetre->windowTitle();
                ++bilan.fermetures;
                fenetre->close();
            } else if (r < 0.12) {
                QList<QLineEdit*> boites;
                for (QLineEdit* b : fenetre->findChildren<QLineEdit*>())
                    if (b->isVisible() && b->isEnabled()) boites << b;
                // Nothing to type into: the step is spent without being counted or checked, as
                // nothing has changed.
                if (boites.isEmpty()) continue;
                QLineEdit* boite = boites[hasard(boites.size())];
                const auto& sommes = soak::SOMMES_TAPEES;
                const std::string& texte =
                    sommes[static_cast<std::size_t>(hasard(static_cast<qsizetype>(sommes.size())))];
                quoi = "type \"" + QString::fromStdString(texte) + "\" in " + boite->objectName();
                ++bilan.saisies;
                // With the old text selected, what is typed or inserted replaces it instead of
                // being added to it.
                boite->selectAll();
                // Typed key by key where the test keyboard has the keys, else pasted.
                const QString saisie = QString::fromStdString(texte);
                // all_of is also true for an empty text, which is why emptiness is tested first
                // below. Typing no key at all would leave the old amount in place, so that case
                // clears the box.
                const bool ascii = std::all_of(saisie.begin(), saisie.end(),
                                               [](QChar c) { return c.unicode() < 128; });
                if (saisie.isEmpty())
                    boite->clear();
                else if (ascii)
                    QTest::keyClicks(boite, saisie);
                else
                    boite->insert(saisie);
            } else {
                // QAbstractButton covers push buttons, options and check boxes alike, and
                // findChildren also reaches those nested in frames.
                QList<QAbstractButton*> boutons;
                for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
                    if (b->isVisible() && b->isEnabled()) boutons << b;
                if (boutons.isEmpty()) continue;
                QAbstractButton* b = boutons[hasard(boutons.size())];
                quoi = "click " + b->objectName() + " of " + fenetre->objectName() + " " +
                       fenetre->windowTitle();
                // About three clicks in ten are real mouse events, sent 4 pixels from the left
                // edge at mid-height, where an option or box has its mark. The others call click()
                // directly and do not depend on where the pointer lands.
                if (g.suivant() < 0.3)
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
                else
                    b->click();
            }
            // No event loop runs between steps, so deferred deletions have to be delivered by hand
            // before the checks look at the windows.
            laisserPasser();
            ++bilan.pas;

            // The action goes in last: its text may itself contain a marker such as %1, which a
            // later arg would fill in.
            const QString ou =
                QStringLiteral("seed %1, step %2, after %3").arg(graine).arg(pas).arg(quoi);
            if (!invariantsTenus(p, depart)) {
                QString texte;
                for (const std::string& l : invariantsRompus(p, depart))
                    texte += QString::fromStdString(l) + "\n";
                QFAIL(qPrintable(ou + ":\n" + texte));
            }
            // The differences noted while a box was open are checked first, as they came before
            // the state the step ended in.
            QVERIFY2(ecartsEnBoite.isEmpty(), qPrintable(ou + ", as a box opened:\n" + ecartsEnBoite));
            const QString ecarts = ecartsAuPlateau(form, p.etat());
            QVERIFY2(ecarts.isEmpty(), qPrintable(ou + ":\n" + ecarts));
            if (!p.finie() && !form.isVisible()) {
                // The prison window must exist and also be visible; once the game is over, a
                // hidden board is accepted.
                const frmprison* prison = form.prison();
                QVERIFY2(prison && prison->isVisible(),
                         qPrintable(ou + ": board hidden without the prison window"));
            }
        }
        // Adds 1 if the game ended within its steps, 0 if it ran out of them.
        bilan.finies += p.finie();
        // Whatever is still open goes with the game.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &form) w->close();
        // Delivered while the board and the game are still alive, so the closed windows go before
        // what they were opened on.
        laisserPasser();
    }
    laisserPasser();
    // Must stay after the block: the board lives on the stack, and would be in this list if it
    // still existed.
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
}

}  // namespace

class TestSoakFenetres : public QObject {
    Q_OBJECT
private slots:
    void randomClicksOnTheRealWindows();
    void typedNames_data();
    void typedNames();
    void closingAnyWindowAtAnyMoment_data();
    void closingAnyWindowAtAnyMoment();
};

// Whatever a player types as his name is shown as typed, never read as markup.
void TestSoakFenetres::typedNames_data() {
    QTest::addColumn<QString>("saisi");
    QTest::newRow("vide") << QString();
    QTest::newRow("balises") << QStringLiteral("<b>Zoé</b>");
    QTest::newRow("esperluette") << QStringLiteral("Tom&Jerry");
    QTest::newRow("emoji") << QStringLiteral("🎲 Zoé 🏠");
    // Far wider than any label, so the fitting checks below cannot pass unless the text shown is
    // shortened.
    QTest::newRow("très long") << QString(500, QLatin1Char('W'));
    QTest::newRow("retour à la ligne") << QStringLiteral("Anne\nBruno");
    QTest::newRow("blancs") << QStringLiteral("   ");
}

void TestSoakFenetres::typedNames() {
    QFETCH(QString, saisi);
    // Nobody is nameless: an empty name is the seat's.
    const QString nom = saisi.isEmpty() ? QStringLiteral("Joueur 1") : saisi;
    ServicesHasard svc(1);
    {
        Form1 form;
        Partie p(svc);
        form.attacher(p);
        // Answers in the order asked: the number of players, the name under test, then the second
        // player's.
        svc.saisies = {std::string("2"), saisi.toStdString(), std::string("Bruno")};
        QVERIFY(CHARGEMENT(p));
        form.show();
        QCOMPARE(p.etat().joueurs[1].nom, nom.toStdString());
        QCOMPARE(legende(form.lbltour), QStringLiteral("Au tour de ") + nom);
        // The full name is expected from legende just above, while the text actually drawn must
        // fit the label. For the 500-letter name the two therefore have to differ.
        QVERIFY(form.lbltour->fontMetrics().horizontalAdvance(form.lbltour->text()) <=
                form.lbltour->width());
        QCOMPARE(form.Grid[1]->texte(0), nom);
        form.cmdachat->click();
        frmtitre* titre = form.titre();
        QVERIFY(titre);
        QCOMPARE(legende(titre->Frame3), QStringLiteral("Info ") + nom);
        auto* cadre = qobject_cast<CadreClassique*>(titre->Frame3);
        QVERIFY(cadre);
        QString vu = cadre->title();
        // Qt writes a literal ampersand as two in a title and draws one, so "Tom&&Jerry" is
        // measured as "Tom&Jerry", the width the player sees.
        vu.replace(QStringLiteral("&&"), QStringLiteral("&"));
        QVERIFY(cadre->fontMetrics().horizontalAdvance(vu) <= cadre->largeurTitre());
        // Bruno's trade window names Anne's seat by what she typed.
        test::arranger(p, [&](Etat& e) { e.joueurCourant = 2; });
        titre->cmdechange->click();
        FrmEchange* echange = titre->echange();
        QVERIFY(echange);
        QCOMPARE(legende(echange->J[1]), nom);
        QCOMPARE(legende(echange->prop2), QStringLiteral("Les propriétés de ") + nom);
        echange->close();
        titre->close();
        laisserPasser();
    }
    laisserPasser();
}

// The windows that can be open together, and each one closed through its
// title bar: no crash, the rules still hold, and the board comes back when
// the prison window goes.
void TestSoakFenetres::closingAnyWindowAtAnyMoment_data() {
    QTest::addColumn<bool>("prison");
    QTest::addColumn<bool>("maison");
    QTest::addColumn<bool>("echange");
    QTest::addColumn<QString>("fermee");
    // All eight combinations of the three optional windows. A row closes only a window it opened,
    // which gives 8 x 2 rows for the board and frmtitre plus 4 for each optional window: 28 in
    // all.
    for (bool prison : {false, true})
        for (bool maison : {false, true})
            for (bool echange : {false, true}) {
                QStringList fenetres = {"Form1", "frmtitre"};
                if (prison) fenetres << "frmprison";
                if (maison) fenetres << "frmmaison";
                if (echange) fenetres << "FrmEchange";
                for (const QString& f : fenetres)
                    QTest::addRow("%s%s%s close %s", prison ? "prison " : "",
                                  maison ? "maison " : "", echange ? "echange " : "", qPrintable(f))
                        << prison << maison << echange << f;
            }
}

void TestSoakFenetres::closingAnyWindowAtAnyMoment() {
    QFETCH(bool, prison);
    QFETCH(bool, maison);
    QFETCH(bool, echange);
    QFETCH(QString, fermee);
    ServicesHasard svc(3);
    {
        Form1 form;
        Partie p(svc);
        form.attacher(p);
        svc.saisies = {std::string("3"), std::string("Anne"), std::string("Bruno"),
                       std::string("Chloé")};
        QVERIFY(CHARGEMENT(p));
        form.show();
        const std::int64_t depart = argentInitial(3);
        // A reference, not a copy, so the prison check further down reads the state as it is after
        // the window was closed.
        const Etat& e = p.etat();
        // Bruno holds Violet whole and waits in prison.
        for (int t : {1, 2}) {
            test::arranger(p, [&](Etat& scene) { scene.terrains[1][t].proprietaire = 2; });
        }
        if (prison) {
            // Bruno is put in prison while another seat still has the turn. Passing the turn with
            // cmdSuivant then opens the prison window and hides the board, as the checks below
            // require.
            test::arranger(p, [&](Etat& scene) {
                scene.joueurs[2].position = 11;
                scene.joueurs[2].prison = 1;
                scene.aJoue = VRAI;
            });
            form.cmdSuivant->click();
            QVERIFY(form.prison());
            QVERIFY(!form.isVisible());
        } else {
            test::arranger(p, [&](Etat& scene) { scene.joueurCourant = 2; });
        }
        // click() works on a hidden button too, so this also opens the window when the board is
        // behind the prison window.
        form.cmdachat->click();
        QVERIFY(form.titre());
        if (maison) {
            form.titre()->C[1]->click();
            form.titre()->cmdAchatM->click();
            QVERIFY(form.maison());
        }
        if (echange) {
            form.titre()->cmdechange->click();
            QVERIFY(form.titre()->echange());
        }
        // Looked up only now, since these windows exist only once the clicks above have opened
        // them.
        QWidget* cible = nullptr;
        if (fermee == "Form1") cible = &form;
        if (fermee == "frmtitre") cible = form.titre();
        if (fermee == "frmprison") cible = form.prison();
        if (fermee == "frmmaison") cible = form.maison();
        if (fermee == "FrmEchange") cible = form.titre()->echange();
        QVERIFY(cible);
        // close() returns false if the window refuses to close, which would fail the row.
        QVERIFY(cible->close());
        laisserPasser();
        QVERIFY2(invariantsTenus(p, depart), "the rules still hold");
        if (fermee == "frmprison") {
            QVERIFY(!form.prison());
            QVERIFY(form.isVisible());
            QCOMPARE(e.joueurs[2].prison, Integer{1});  // as "Tenter le double"
        }
        // Left out when the board itself was closed, since it is then hidden for that reason.
        // Otherwise it must be visible exactly when no prison window is.
        if (fermee != "Form1")
            QCOMPARE(form.isVisible(), !(form.prison() && form.prison()->isVisible()));
        // Every button left on screen still answers.
        QList<QPointer<QWidget>> restantes;
        // The list is fixed before any click, and a click may destroy another window in it.
        // QPointer turns null when that happens, so the loop can skip it.
        for (QWidget* w : fenetresOuvertes()) restantes << w;
        for (const QPointer<QWidget>& w : restantes) {
            if (!w || w == &form || !w->isVisible()) continue;
            // Push buttons only, leaving out cmdfermer and cmdquit by object name. Visibility and
            // enabling are read again before each click, because the previous one may have changed
            // them.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && b->objectName() != "cmdfermer" &&
                    b->objectName() != "cmdquit")
                    b->click();
        }
        laisserPasser();
        QVERIFY2(invariantsTenus(p, depart), "the rules still hold after more clicks");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &form) w->close();
        laisserPasser();
    }
    laisserPasser();
}

void TestSoakFenetres::randomClicksOnTheRealWindows() {
    Bilan bilan;
    // At most 150 x 40 = 6000 steps, with fixed seeds.
    for (std::uint64_t graine = 1; graine <= 150; ++graine) {
        jouer(graine, 40, bilan);
        // A failed check inside jouer returns from jouer only, so the loop has to look at the flag
        // itself to stop at the first bad game.
        if (QTest::currentTestFailed()) return;
    }
    qInfo("%d games, %d steps, %d finished, %d windows closed, %d amounts typed", bilan.parties,
          bilan.pas, bilan.finies, bilan.fermetures, bilan.saisies);
    QCOMPARE(bilan.parties, 150);
    // Guards the test itself: if the random hands hardly ever closed a window or typed an amount,
    // a pass would prove little.
    QVERIFY(bilan.fermetures > 50);
    QVERIFY(bilan.saisies > 0);
}

// Creates the QApplication the windows need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSoakFenetres)
#include "test_soak_fenetres.moc"
