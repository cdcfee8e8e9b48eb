// The board and its small windows on a desktop: where they stand, who owns
// them, the keyboard, and windows that show the game as it is now.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "board/artwork.h"
#include "board/form1.h"
#include "board/grille.h"
#include "board/imagede.h"
#include "board/pion.h"
#include "cadastra_version.h"
#include "common/scripted.h"
#include "engine/journal.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/terrain.h"
#include "model/catalogue.h"
#include "model/montants.h"
#include "model/setup.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"
#include "ui/bandes.h"
#include "ui/cadre.h"
#include "ui/texte.h"
#include "ui/twips.h"
#include "windows/frmechange.h"
#include "windows/frmmaison.h"
#include "windows/frmprison.h"
#include "windows/frmtitre.h"
#include "windows/journal.h"

using namespace cadastra;

namespace {

// A game of two, Alice and Bob, on the real board; Alice holds Violet and
// Tarn, Bob holds Gers.
struct Jeu {
    test::ServicesScriptes svc;
    Form1 form;
    Partie p{svc};

    Jeu() {
        form.attacher(p);
        svc.saisies = {std::string("2"), std::string("Alice"), std::string("Bob")};
        if (!CHARGEMENT(p)) qFatal("no game");
        donner(1, 1, 1);
        donner(1, 1, 2);
        donner(1, 2, 1);
        donner(2, 2, 3);
        form.show();
    }
    void donner(int siege, int c, int t) {
        test::arranger(
            p, [&](Etat& e) { e.terrains[c][t].proprietaire = static_cast<Integer>(siege); });
        form.dessiner();
    }
    static void clic(QAbstractButton* b) {
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    frmtitre* titre() {
        clic(form.cmdachat);
        return form.titre();
    }
    // The whole of Violet is Alice's.
    void violetAAlice() {
        test::arranger(p, [&](Etat& e) {
            e.terrains[1][1].proprietaire = 1;
            e.terrains[1][2].proprietaire = 1;
        });
    }
    // The houses window on title (c, t), from the title-deed window.
    frmmaison* maison(int c, int t) {
        frmtitre* f = titre();
        clic(f->C[c]);
        clic(f->T[t]);
        clic(f->cmdAchatM);
        return form.maison();
    }
    FrmEchange* echange() {
        clic(titre()->cmdechange);
        return form.echange();
    }
    // Alice throws 1 and 2 (Lozère, her own), then hands the turn to Bob.
    void passerLaMain() {
        svc.des(1, 2);
        clic(form.cmdDE);
        clic(form.cmdSuivant);
    }
    // Bob, in prison for a turn already, gets the turn: his window opens.
    frmprison* bobEnPrison() {
        test::arranger(p, [&](Etat& e) {
            e.joueurs[2].position = 11;
            e.joueurs[2].prison = 1;
        });
        passerLaMain();
        return form.prison();
    }
    QString argent(int siege) const { return qs(decimal(p.etat().joueurs[siege].argent) + " €"); }
};

void touche(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

// What a window shows on the screen, as last painted and flushed.
QImage aLEcran(QWidget* fenetre) {
    return fenetre->screen()
        ->grabWindow(fenetre->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The tool tip shown over a row of a grid (0: its header).
QString infobulle(GrilleJoueur* grille, int ligne) {
    const QPoint centre = grille->rectLigne(ligne).center();
    QWidget* cible = grille->childAt(centre);
    if (!cible) return QStringLiteral("(rien sous la ligne)");
    QHelpEvent aide(QEvent::ToolTip, cible->mapFrom(grille, centre), grille->mapToGlobal(centre));
    QApplication::sendEvent(cible, &aide);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class TestConfort : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The test's own settings folder (set by CMake; a temporary one when
        // the test is run by hand): never the user's.
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/cadastra-test-confort");
        preparerApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // No size left from an earlier run.
        reglages().clear();
    }
    void cleanup() { reglages().clear(); }

    // The menu bar above the design's controls; the actions the program
    // wires are there, the players' menu is left for it to fill.
    void laBarreDeMenus() {
        Jeu jeu;
        QStringList titres;
        for (QAction* a : jeu.form.barreMenus->actions())
            titres << a->text().remove(QLatin1Char('&'));
        QCOMPARE(titres, (QStringList{QStringLiteral("Partie"), QStringLiteral("Joueurs"),
                                      QStringLiteral("Affichage"), QStringLiteral("Aide")}));
        QVERIFY(jeu.form.menuJoueurs && jeu.form.menuJoueurs->actions().isEmpty());
        const struct {
            QAction* action;
            const char* texte;
        } actions[] = {{jeu.form.actNouvellePartie, "Nouvelle partie…"},
                       {jeu.form.actEnregistrerJournal, "Enregistrer le journal…"},
                       {jeu.form.actJournal, "Journal"},
                       {jeu.form.actStatistiques, "Statistiques"},
                       {jeu.form.actTailleNormale, "Taille normale"},
                       {jeu.form.actPlusGrand, "Plus grand"},
                       {jeu.form.actPlusPetit, "Plus petit"},
                       {jeu.form.actQuitter, "Quitter"}};
        for (const auto& a : actions) {
            QVERIFY(a.action);
            QCOMPARE(a.action->text().remove(QLatin1Char('&')), QString::fromUtf8(a.texte));
        }
        QVERIFY(jeu.form.actJournal->isCheckable());
        QCOMPARE(jeu.form.actJournal->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
        QCOMPARE(jeu.form.actTailleNormale->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
        // Below the menu bar, the design's window.
        QCOMPARE(jeu.form.surface->y(), jeu.form.barreMenus->height());
        QVERIFY(jeu.form.barreMenus->height() > 0);
        jeu.form.actQuitter->trigger();
        QVERIFY(!jeu.form.isVisible());
    }

    // The help: the rules in French, the keys, and the version.
    void lAide() {
        Jeu jeu;
        QAction* regles = jeu.form.findChild<QAction*>(QStringLiteral("actRegles"));
        QVERIFY(regles);
        regles->trigger();
        auto* texte = jeu.form.findChild<QTextBrowser*>(QStringLiteral("texte"));
        QVERIFY(texte && texte->isVisible());
        const QString regle = texte->toPlainText();
        for (const char* mot : {"loyer", "maisons", "hypothéquer", "prison", "échange", "Chance"})
            QVERIFY2(regle.contains(QString::fromUtf8(mot)), mot);
        // What the game applies and a player could not guess, with the
        // game's own amounts.
        const auto euros = [](std::int64_t n) { return QString::number(n) + QStringLiteral(" €"); };
        QStringList dits = {
            QStringLiteral("Passer par Départ rapporte ") + euros(SALAIRE),
            QStringLiteral("S'arrêter exactement sur Départ rapporte ") + euros(2 * SALAIRE) +
                QStringLiteral(" en tout"),
            QStringLiteral("« Placez-vous sur la case départ »"),
            QStringLiteral("Avec un double, il sort, avance de la somme des dés et relance"),
            QStringLiteral("Un joueur endetté qui clique sur DE est éliminé aussitôt, même s'il "
                           "possède encore des terrains"),
            QStringLiteral("Payer ") + euros(CAUTION),
            QStringLiteral("Après trois tentatives manquées, il paie ") + euros(CAUTION),
            QStringLiteral("Impot sur le revenu : ") + euros(IMPOT_REVENU),
            QStringLiteral("Taxe de luxe : ") + euros(TAXE_LUXE),
            QStringLiteral("gagne toute la cagnotte"),
            QStringLiteral("doublé quand son propriétaire possède tous les terrains de la couleur"),
            QStringLiteral("ne rapporte aucun loyer, même s'il porte des maisons"),
            QStringLiteral("Une maison revendue à la banque rapporte la moitié de son prix"),
            QStringLiteral("la banque lui verse la moitié de son prix"),
            QStringLiteral("55 % du prix"),
            QStringLiteral("les trois quarts du prix du terrain, ou le quart s'il est hypothéqué"),
            QStringLiteral("Il faut d'abord avoir vendu toutes les maisons de sa couleur"),
            QStringLiteral("deux terrains d'une même couleur n'ont jamais plus d'une maison "
                           "d'écart"),
            QStringLiteral("Les terrains d'une couleur qui porte des maisons ne s'échangent pas"),
            QStringLiteral("Quand il ne reste plus qu'un joueur, il a gagné"),
        };
        for (int n = 2; n <= 6; ++n) dits << euros(argentDepart(n));
        // Clubs' rents by the number held, from the catalogue.
        for (int k = 1; k <= 4; ++k) dits << euros(CATALOGUE[22].loyers[k]);
        // A house's price on each pair of groups.
        Etat e;
        INITCARTES(e);
        for (int c = 1; c <= 8; c += 2)
            dits << euros(e.terrains[c][1].prixMaison) + QStringLiteral(" sur les ") +
                        QString::fromUtf8(nomCategorie(c));
        // Utilities: so much a pip, with one or both.
        dits << QStringLiteral("400 € par point des dés, ou 1000 € par point");
        for (const QString& dit : dits) QVERIFY2(regle.contains(dit), qPrintable(dit));
        // Worked out from the game: freeing a mortgage costs 55 % of the price.
        QCOMPARE(coutLeveeHypotheque(e.terrains[1][1]), 0.55 * e.terrains[1][1].prix);
        QCOMPARE(prixVenteBanque(e.terrains[1][1]), 3 * e.terrains[1][1].prix / 4);
        QAction* apropos = jeu.form.findChild<QAction*>(QStringLiteral("actAPropos"));
        QString message;
        QTimer::singleShot(0, [&message] {
            if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = boite->text();
                boite->accept();
            }
        });
        apropos->trigger();
        QVERIFY2(message.contains(QStringLiteral(CADASTRA_VERSION)), qPrintable(message));
    }

    // The board picture the build carries is the one the game paints, and the
    // first paint at the first size copies it; another scale paints its own.
    void lImageDuPlateauConstruite() {
        QColor fond;
        const QImage construite = PlateauDessine::imageConstruite(&fond);
        QVERIFY2(!construite.isNull(), "the program carries no board picture");
        Jeu jeu;
        Form1& f = jeu.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Cadastra->size(), construite.size());
        QCOMPARE(fond, f.Cadastra->palette().color(QPalette::Window));
        // Not a copy: the picture the first paint used is the program's own.
        QCOMPARE(f.Cadastra->image().constBits(), construite.constBits());
        const QImage peinte = PlateauDessine::peindreImage(f.Cadastra->size(), 1.0, fond, 1.0);
        QCOMPARE(construite, peinte.convertToFormat(QImage::Format_RGB32));

        f.changerEchelle(1.25);
        f.Cadastra->repaint();
        QCOMPARE(f.Cadastra->image().size(), f.Cadastra->size() * f.Cadastra->devicePixelRatioF());
        QVERIFY(f.Cadastra->image().constBits() != construite.constBits());
        f.changerEchelle(1.0);
        f.Cadastra->repaint();
        QCOMPARE(f.Cadastra->image().constBits(), construite.constBits());
    }

    // The design's fonts are asked for by a family the system has: the
    // design's own when installed, else its metric-compatible stand-in (a
    // family the system lacks has the toolkit sort all its fonts for one).
    void lesPolicesDuDessin_data() {
        QTest::addColumn<QString>("famille");
        QTest::addColumn<QString>("remplacante");
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "Liberation Sans";
        QTest::newRow("sans remplaçante") << "Police Que Nul N'A"
                                          << "Police Que Nul N'A";
    }
    void lesPolicesDuDessin() {
        QFETCH(QString, famille);
        QFETCH(QString, remplacante);
        QStringList installees;
        for (const QString& f : QFontDatabase::families())
            installees << f.section(QStringLiteral(" ["), 0, 0);
        const QString attendue = installees.contains(famille)       ? famille
                                 : installees.contains(remplacante) ? remplacante
                                                                    : famille;
        QCOMPARE(familleDessin(famille), attendue);
        if (famille == QLatin1String("Police Que Nul N'A")) return;
        // The board's texts in that family: money, the turn, the grids, the buttons.
        Jeu jeu;
        Form1& f = jeu.form;
        const QWidget* ecrits[] = {f.lblS[1], f.lbltour, f.Grid[1], f.cmdDE, f.cmdSuivant};
        QStringList familles;
        for (const QWidget* w : ecrits) familles << w->font().family();
        QVERIFY2(familles.contains(attendue), qPrintable(familles.join(u',')));
        for (const QString& demandee : familles)
            QVERIFY2(installees.contains(demandee, Qt::CaseInsensitive), qPrintable(demandee));
    }

    // The menu bar's hidden button, for menus that do not fit, carries the
    // style's own icon, read when first drawn.
    void lIconeDuBoutonDesMenusCaches() {
        auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(proxy);
        Jeu jeu;
        auto* bouton = jeu.form.barreMenus->findChild<QToolButton*>();
        QVERIFY(bouton);
        QVERIFY(!bouton->icon().isNull());
        const QImage attendue = proxy->baseStyle()
                                    ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                    .pixmap(16)
                                    .toImage();
        QVERIFY(!attendue.isNull());
        QCOMPARE(bouton->icon().pixmap(16).toImage(), attendue);
        QCOMPARE(bouton->icon().pixmap(QSize(16, 16), 2.0).toImage(),
                 proxy->baseStyle()
                     ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                     .pixmap(QSize(16, 16), 2.0)
                     .toImage());
    }

    // A grid's scroll bar, drawn by bands so that the toolkit keeps its
    // fills on the window's thread (ui/bandes.h) and kept for the bars alike,
    // looks exactly as Fusion draws it at once: its handle anywhere, at one
    // and two pixels a point, pressed, in another palette. (Fusion clips the
    // groove itself: bands clipped in place would draw its edge once per
    // band; a bar kept from one just drawn would show its handle, colours or
    // size.)
    void laBarreDeDefilementParBandes_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<int>("etat");
        QTest::addColumn<bool>("grise");
        const int survolee = QStyle::State_MouseOver, enfoncee = QStyle::State_Sunken;
        QTest::newRow("1×, en haut") << 1.0 << 0 << 0 << false;
        QTest::newRow("2×, en haut") << 2.0 << 0 << 0 << false;
        QTest::newRow("1×, au milieu") << 1.0 << 250 << 0 << false;
        QTest::newRow("1×, au milieu, survolée") << 1.0 << 250 << survolee << false;
        QTest::newRow("1×, au milieu, enfoncée") << 1.0 << 250 << enfoncee << false;
        QTest::newRow("1×, au milieu, grisée") << 1.0 << 250 << 0 << true;
        QTest::newRow("2×, en bas") << 2.0 << 500 << 0 << false;
    }
    void laBarreDeDefilementParBandes() {
        QFETCH(qreal, ratio);
        QFETCH(int, valeur);
        QFETCH(int, etat);
        QFETCH(bool, grise);
        auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(proxy);
        if (proxy->baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            QSKIP("the bars are drawn by bands under Fusion only");
        Jeu jeu;
        QScrollBar* barre = jeu.form.Grid[1]->verticalScrollBar();
        auto option = [&](int position, int etats, bool gris) {
            QStyleOptionSlider o;
            o.initFrom(barre);
            o.orientation = Qt::Vertical;
            o.minimum = 0;
            o.maximum = 500;
            o.pageStep = 200;
            o.singleStep = 10;
            o.sliderPosition = o.sliderValue = position;
            o.subControls = QStyle::SC_All;
            if (etats != 0) {
                o.state |= QStyle::State(etats);
                o.activeSubControls = QStyle::SC_ScrollBarSlider;
            }
            if (gris) o.palette.setColor(QPalette::Button, QColor(200, 200, 200));
            return o;
        };
        auto peindre = [&](const QStyle* style, const QStyleOptionSlider& o, qreal r) {
            QImage image(o.rect.size() * r, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(r);
            image.fill(QColor(192, 192, 192));
            QPainter p(&image);
            style->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, barre);
            return image;
        };
        const QStyleOptionSlider o = option(valeur, etat, grise);
        QVERIFY2(o.rect.height() > 3 * LIGNES_PAR_BANDE, "a bar too short for bands");
        // The same bar but for what the row changes, drawn just before: the
        // row's bar must not be taken for it.
        const bool ordinaire = ratio == 1.0 && etat == 0 && !grise;
        peindre(proxy, option(ordinaire ? (valeur == 0 ? 250 : 0) : valeur, 0, false), 1.0);
        QCOMPARE(peindre(proxy, o, ratio), peindre(proxy->baseStyle(), o, ratio));
    }

    // The board picture, drawn by bands, is the same as drawn at once, through
    // a region with a hole as a paint event may ask.
    void lePlateauParBandes() {
        Jeu jeu;
        PlateauDessine* plateau = jeu.form.Cadastra;
        plateau->repaint();
        const QRegion troue = QRegion(plateau->rect()) - QRegion(100, 150, 200, 90);
        QImage vue(plateau->size(), QImage::Format_RGB32);
        vue.fill(Qt::black);
        plateau->render(&vue, QPoint(), troue, QWidget::RenderFlags());
        QImage attendue(plateau->size(), QImage::Format_RGB32);
        attendue.fill(Qt::black);
        {
            QPainter p(&attendue);
            p.setClipRegion(troue);
            p.drawImage(0, 0, plateau->image());
        }
        QCOMPARE(vue, attendue);
    }

    // The pot's sign, translucent and shaded, drawn by bands through a region
    // with a hole, is the same as drawn at once, at the board's scales (a
    // smaller board draws it at once: bands there would shade its edges
    // differently).
    void leSigneParBandes_data() {
        QTest::addColumn<qreal>("echelle");
        QTest::newRow("0.6") << 0.6;
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("3") << 3.0;
    }
    void leSigneParBandes() {
        QFETCH(qreal, echelle);
        const QRegion zone = QRegion(20, 20, 560, 560) - QRegion(100, 100, 40, 40);
        auto signe = [&](bool parBandes) {
            QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(60, 120, 60));
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // As the widget's painter, clipped to what the paint asks for.
            p.setClipRegion(zone);
            p.scale(echelle, echelle);
            p.setPen(QPen(QColor(120, 90, 30), 1));
            p.setBrush(QColor(255, 250, 232, 235));
            const QRectF forme(15.5, 12.5, 160, 170);
            if (parBandes)
                peindreParBandes(
                    p, zone, [&] { p.drawRoundedRect(forme, 5, 5); }, LIGNES_PAR_BANDE_LISSEE);
            else
                p.drawRoundedRect(forme, 5, 5);
            return image;
        };
        QCOMPARE(signe(true), signe(false));
    }

    // The board at two scales: every place, size and font in proportion,
    // the small windows with it, no text cut.
    void lesEchelles_data() {
        QTest::addColumn<double>("echelle");
        QTest::newRow("normale") << 1.0;
        QTest::newRow("plus grande") << 1.44;
        QTest::newRow("plus petite") << 0.8;
    }
    void lesEchelles() {
        QFETCH(double, echelle);
        Jeu jeu;
        jeu.form.changerEchelle(echelle);
        QApplication::processEvents();
        QCOMPARE(jeu.form.echelle(), echelle);
        Form1& f = jeu.form;
        QCOMPARE(f.surface->size(), QSize(px(15000, echelle), px(10000, echelle)));
        QCOMPARE(f.size(), f.tailleA(echelle));
        const struct {
            QWidget* w;
            QRect place;
        } controles[] = {
            {f.Cadastra, rectTwips(8300, 0, 0, 8200, echelle)},
            {f.lbltour, rectTwips(200, 8500, 0, 3000, echelle)},
            {f.lblS[6], rectTwips(200, 10740, 4100, 1200, echelle)},
            {f.Grid[5], rectTwips(3700, 9490, 4300, 1200, echelle)},
            {f.cmdSuivant, rectTwips(450, 10800, 8100, 1000, echelle)},
            {f.ImDe2, rectTwips(615, 3120, 3480, 615, echelle)},
            {f.maisons[4][2], rectTwips(730, 570, 1560, 200, echelle)},
            {f.J[3], rectTwips(250, 8000, 8000, 250, echelle)},
        };
        for (const auto& c : controles) QCOMPARE(c.w->geometry(), c.place);
        QCOMPARE(f.Grid[1]->hauteurLigne(), px(160, echelle));
        QCOMPARE(f.Grid[1]->largeurColonne(), px(1500, echelle));
        QCOMPARE(f.Grid[1]->rectLigne(2).height(), px(160, echelle));
        QCOMPARE(f.cmdSuivant->font().pointSizeF(), 9.75 * echelle);
        QCOMPARE(f.cmdDE->font().pointSizeF(), 6.75 * echelle);
        // Money and turn labels hold their texts.
        for (QLabel* l : {f.lblS[1], f.lblS[2], f.lbltour})
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                     qPrintable(l->text()));

        // The small windows open at the board's scale, their texts whole.
        frmtitre* titre = jeu.titre();
        QCOMPARE(titre->size(), rectTwips(8000, 675, 610, 7050, echelle).size());
        QCOMPARE(titre->cmdfermer->geometry(), rectTwips(375, 3240, 7080, 975, echelle));
        QCOMPARE(titre->geometry().topLeft(),
                 rectTwips(8000, 675, 610, 7050, echelle).topLeft() + origineDesign(&f));
        for (QLabel* l : {titre->lblsous, titre->lblPAT, titre->Label3})
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                     qPrintable(l->text()));
        FrmEchange* e = jeu.echange();
        QCOMPARE(e->size(), rectTwips(7800, 0, 300, 8445, echelle).size());
        QCOMPARE(e->b[9][1]->geometry(), rectTwips(195, 5640, 600 + 240 * 22, 2535, echelle));
        QCOMPARE(e->prop1->font().pointSizeF(), 9.75 * echelle);
        QCOMPARE(e->prop2->geometry(), rectTwips(255, 6000, 120, 2175, echelle));
        // Every control of the small windows inside its window.
        for (QWidget* fenetre : {static_cast<QWidget*>(titre), static_cast<QWidget*>(e)})
            for (QWidget* w : fenetre->findChildren<QWidget*>())
                if (w->parentWidget() == fenetre && !w->isHidden())
                    QVERIFY2(fenetre->rect().contains(w->geometry()), qPrintable(w->objectName()));

        // A window already open follows a change of scale.
        f.changerEchelle(1.0);
        QCOMPARE(titre->size(), rectTwips(8000, 675, 610, 7050).size());
        QCOMPARE(e->b[9][1]->geometry(), rectTwips(195, 5640, 600 + 240 * 22, 2535));
        QCOMPARE(f.lblS[6]->geometry(), rectTwips(200, 10740, 4100, 1200));
    }

    // Ctrl++, Ctrl+- and Ctrl+0; a window made larger by hand scales its
    // inside; the size is kept for the next run.
    void leClavierEtLaTailleRetenue() {
        {
            Jeu jeu;
            jeu.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&jeu.form));
            QTest::keyClick(&jeu.form, Qt::Key_Minus, Qt::ControlModifier);
            QTRY_VERIFY(jeu.form.echelle() < 0.9);
            QTest::keyClick(&jeu.form, Qt::Key_0, Qt::ControlModifier);
            QTRY_COMPARE(jeu.form.echelle(), 1.0);
            // Larger as far as the screen holds the window, frame included,
            // and no further however often it is asked.
            jeu.form.changerEchelle(0.6);
            const double tient = jeu.form.echelleQuiTient();
            QVERIFY2(tient > 0.75, "a screen that holds more than the smallest board");
            for (int i = 0; i < 12; ++i)
                QTest::keyClick(&jeu.form, Qt::Key_Plus, Qt::ControlModifier);
            QTRY_VERIFY(jeu.form.echelle() > 0.7);
            QVERIFY2(jeu.form.echelle() <= std::min(tient, 3.0) + 1e-9,
                     qPrintable(QString::number(jeu.form.echelle())));
            const QRect libre = jeu.form.screen()->availableGeometry();
            QVERIFY(libre.contains(jeu.form.frameGeometry()));

            // Made larger by hand: the scale of the space there is.
            const int menu = jeu.form.barreMenus->height();
            jeu.form.resize(1500, menu + 1200);
            QTRY_COMPARE(jeu.form.width(), 1500);
            QCOMPARE(jeu.form.echelle(), 1.5);
            QCOMPARE(jeu.form.surface->size(), QSize(1500, px(10000, 1.5)));
            jeu.form.changerEchelle(1.2);
            jeu.form.close();
        }
        Jeu autre;
        QCOMPARE(autre.form.echelle(), 1.2);
        QCOMPARE(autre.form.lblS[1]->geometry(), rectTwips(200, 8230, 200, 1200, 1.2));
    }

    // The frame is on the screen, whatever the window manager adds; the
    // design's size fits a 1366 x 768 screen with a panel and a title bar.
    void lePlateauTientSurLEcran() {
        Jeu jeu;
        const QRect libre = jeu.form.screen()->availableGeometry();
        QVERIFY2(libre.contains(jeu.form.frameGeometry()) ||
                     jeu.form.frameGeometry().size().width() > libre.width(),
                 "frame off the screen");
        QVERIFY(jeu.form.frameGeometry().top() >= libre.top());
        QVERIFY(jeu.form.frameGeometry().left() >= libre.left());
        const QSize taille = jeu.form.tailleA(1.0);
        QVERIFY(taille.width() + 2 * 4 <= 1366);
        QVERIFY2(taille.height() + 30 + 40 <= 768, qPrintable(QString::number(taille.height())));
        // Centred when there is room.
        if (libre.height() > jeu.form.frameGeometry().height())
            QVERIFY(qAbs(jeu.form.frameGeometry().center().y() - libre.center().y()) <= 20);
    }

    // Every small window belongs to the board: above it, off the task bar,
    // placed from its corner and moved with it.
    void lesPetitesFenetresSuiventLePlateau() {
        Jeu jeu;
        QPointer<frmtitre> titre = jeu.titre();
        QPointer<FrmEchange> echange = jeu.echange();
        QPointer<frmmaison> maison = jeu.maison(1, 1);
        QVERIFY(titre && echange && maison);
        const QList<QWidget*> fenetres = {titre.data(), echange.data(), maison.data()};
        const QPoint origine = origineDesign(&jeu.form);
        QCOMPARE(titre->geometry().topLeft(), rectTwips(8000, 675, 610, 7050).topLeft() + origine);
        QCOMPARE(echange->geometry(), rectTwips(7800, 0, 300, 8445).translated(origine));
        QList<QPoint> avant;
        for (QWidget* f : fenetres) {
            QVERIFY(f->isVisible());
            QVERIFY(f->isWindow());
            QCOMPARE(f->parentWidget(), static_cast<QWidget*>(&jeu.form));
            QCOMPARE(f->windowType(), Qt::Tool);
            avant << f->pos();
        }
        jeu.form.move(jeu.form.pos() + QPoint(37, 21));
        QTRY_COMPARE(fenetres[0]->pos(), avant[0] + QPoint(37, 21));
        for (int i = 0; i < fenetres.size(); ++i)
            QCOMPARE(fenetres[i]->pos(), avant[i] + QPoint(37, 21));
        // The trade window outlives the title-deed window it came from.
        titre->close();
        QTRY_VERIFY(!titre);
        QVERIFY(echange && echange->isVisible());
    }

    // The prisoner's window shows while its owner, the board, is hidden;
    // Escape counts as "Tenter le double": the board comes back.
    void laPrisonSurLePlateauCache() {
        Jeu jeu;
        frmprison* prison = jeu.bobEnPrison();
        QVERIFY(prison);
        QVERIFY(prison->isVisible());
        QVERIFY(!jeu.form.isVisible());
        QCOMPARE(prison->parentWidget(), static_cast<QWidget*>(&jeu.form));
        QCOMPARE(prison->windowType(), Qt::Tool);
        touche(prison, Qt::Key_Escape);
        QTRY_VERIFY(!jeu.form.prison());
        QVERIFY(jeu.form.isVisible());
        QCOMPARE(jeu.p.etat().joueurs[2].prison, 1);
    }

    // Enter is OK: the payment shows on the money label at once, before
    // any throw.
    void payerEnPrisonEcritLArgent() {
        Jeu jeu;
        frmprison* prison = jeu.bobEnPrison();
        QVERIFY(prison);
        const Long avant = jeu.p.etat().joueurs[2].argent;
        Jeu::clic(prison->but3);
        touche(prison, Qt::Key_Return);
        QCOMPARE(jeu.p.etat().joueurs[2].argent, avant - 5000);
        QCOMPARE(jeu.form.lblS[2]->text(), jeu.argent(2));
        QTRY_VERIFY(!jeu.form.prison());
        QVERIFY(jeu.form.isVisible());
    }

    // Enter buys houses; Escape closes.
    void lesTouchesDesMaisons() {
        Jeu jeu;
        jeu.violetAAlice();
        frmmaison* m = jeu.maison(1, 1);
        QVERIFY(m);
        Jeu::clic(m->C1);
        const QPointer<frmmaison> achat(m);
        touche(m->C1, Qt::Key_Enter);
        QCOMPARE(jeu.p.etat().terrains[1][1].maisons, 1);
        QCOMPARE(jeu.p.etat().terrains[1][2].maisons, 1);
        QCOMPARE(jeu.form.lblS[1]->text(), jeu.argent(1));
        // The purchase closes the window, as a click on "Acheter" does.
        QTRY_VERIFY(!achat);
        const QPointer<frmmaison> fenetre(jeu.maison(1, 2));
        QVERIFY(fenetre);
        touche(fenetre, Qt::Key_Escape);
        QTRY_VERIFY(!fenetre);
        QCOMPARE(jeu.p.etat().terrains[1][2].maisons, 1);
    }

    // Enter proposes the trade; Escape closes the title-deed window and the
    // trade window.
    void lesTouchesDeLEchange() {
        Jeu jeu;
        FrmEchange* f = jeu.echange();
        QVERIFY(f);
        Jeu::clic(f->a[1][1]);
        Jeu::clic(f->b[2][3]);
        jeu.svc.reponses = {REPONSE_NON};
        QTest::keyClicks(f->asous, QStringLiteral("100"));
        touche(f->asous, Qt::Key_Return);
        QCOMPARE(jeu.svc.boites.size(), std::size_t(1));
        QVERIFY(jeu.svc.boites[0].prompt.find("acceptez-vous") != std::string::npos);
        const QPointer<FrmEchange> echange(f);
        touche(f, Qt::Key_Escape);
        QTRY_VERIFY(!echange);
        const QPointer<frmtitre> titre(jeu.form.titre());
        touche(titre, Qt::Key_Escape);
        QTRY_VERIFY(!titre);
    }

    // D, A and S press the three buttons of a turn, as their tool tips say;
    // the captions stay.
    void lesRaccourcisDuPlateau() {
        Jeu jeu;
        jeu.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.form));
        const struct {
            QPushButton* bouton;
            const char* legende;
            const char* touche;
        } boutons[] = {{jeu.form.cmdDE, "DE", "D"},
                       {jeu.form.cmdachat, "Action", "A"},
                       {jeu.form.cmdSuivant, "Joueur Suivant", "S"}};
        for (const auto& b : boutons) {
            QCOMPARE(b.bouton->text(), QString::fromUtf8(b.legende));
            QVERIFY(b.bouton->toolTip().endsWith(QStringLiteral("(%1)").arg(b.touche)));
        }
        jeu.svc.des(5, 6);
        QTest::keyClick(&jeu.form, Qt::Key_D);
        QTRY_COMPARE(jeu.form.ImDe1->face(), 5);
        QCOMPARE(jeu.form.ImDe2->face(), 6);
        QTest::keyClick(&jeu.form, Qt::Key_A);
        QTRY_VERIFY(jeu.form.titre());
        jeu.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.form));
        QTest::keyClick(&jeu.form, Qt::Key_S);
        QTRY_COMPARE(jeu.p.etat().joueurCourant, 2);
    }

    // Money moved by a trade, an owner changed by a sale: the title-deed
    // window says so at once.
    void leTitreMontreLArgentEtLeProprietaire() {
        Jeu jeu;
        frmtitre* titre = jeu.titre();
        QVERIFY(titre);
        QCOMPARE(titre->lblsous->text(), QStringLiteral("Vous avez ") + jeu.argent(1));
        FrmEchange* f = jeu.echange();
        Jeu::clic(f->b[2][3]);
        QTest::keyClicks(f->asous, QStringLiteral("30000"));
        Jeu::clic(f->cmdechange);
        QCOMPARE(jeu.p.etat().terrains[2][3].proprietaire, 1);
        QCOMPARE(titre->lblsous->text(), QStringLiteral("Vous avez ") + jeu.argent(1));
        QVERIFY(jeu.argent(1) != QStringLiteral("150000 €"));

        // Gard shown, then sold to the bank.
        Jeu::clic(titre->C[1]);
        QCOMPARE(legende(titre->lblJ), QStringLiteral("Alice"));
        Jeu::clic(titre->cmdvend);
        QCOMPARE(jeu.p.etat().terrains[1][1].proprietaire, 0);
        QCOMPARE(legende(titre->lblJ), QStringLiteral("l'Etat"));
        QCOMPARE(titre->lblsous->text(), QStringLiteral("Vous avez ") + jeu.argent(1));
        QCOMPARE(jeu.form.lblS[1]->text(), jeu.argent(1));
    }

    // After the turn passes, the trade and title-deed windows are the new
    // player's; the houses window, chosen for Alice's lot, closes.
    void leTourPasseLesFenetresSuivent() {
        Jeu jeu;
        FrmEchange* f = jeu.echange();
        Jeu::clic(f->a[1][1]);
        QPointer<frmmaison> maison = jeu.maison(1, 1);
        QVERIFY(maison);
        jeu.passerLaMain();
        QCOMPARE(jeu.p.etat().joueurCourant, 2);
        QTRY_VERIFY(!maison);

        // Bob's lots on the left, Alice's on the right, nothing ticked.
        QVERIFY(!f->a[2][3]->isHidden());
        QVERIFY(f->a[1][1]->isHidden());
        QVERIFY(!f->b[1][1]->isHidden());
        QVERIFY(f->b[2][3]->isHidden());
        QVERIFY(!f->a[1][1]->isChecked());
        QVERIFY(!f->J[2]->isEnabled());
        QVERIFY(f->J[1]->isEnabled() && f->J[1]->isChecked());
        QCOMPARE(legende(f->prop2), QStringLiteral("Les propriétés de Alice"));
        QCOMPARE(jeu.form.titre()->Frame3->title(), QStringLiteral("Info Bob"));
        QCOMPARE(jeu.form.titre()->lblsous->text(), QStringLiteral("Vous avez ") + jeu.argent(2));

        // Bob's proposal goes through: Gers is his.
        Jeu::clic(f->a[2][3]);
        Jeu::clic(f->b[1][1]);
        jeu.svc.boites.clear();
        Jeu::clic(f->cmdechange);
        QCOMPARE(jeu.svc.boites.size(), std::size_t(1));
        QVERIFY(jeu.svc.boites[0].prompt.find("Alice, acceptez-vous") == 0);
        QCOMPARE(jeu.p.etat().terrains[1][1].proprietaire, 2);
    }

    // The journal is offered for saving in the documents folder, or at home
    // where the desktop has none (not in whatever folder the game started
    // from).
    void leJournalSEnregistreDansLesDocuments() {
        QTemporaryDir maison;
        const QByteArray avant = qgetenv("HOME");
        const auto remettre = qScopeGuard([&avant] { qputenv("HOME", avant); });
        qputenv("HOME", maison.path().toUtf8());
        QCOMPARE(dossierDesDocuments(), maison.path());
        QVERIFY(QDir(maison.path()).mkdir(QStringLiteral("Documents")));
        QCOMPARE(dossierDesDocuments(), maison.filePath(QStringLiteral("Documents")));
    }

    // The same when the turn falls to a prisoner: his windows while he
    // chooses in the prison window are his, not Alice's.
    void leTourPasseAUnPrisonnierLesFenetresSuivent() {
        Jeu jeu;
        FrmEchange* f = jeu.echange();
        Jeu::clic(f->J[2]);
        Jeu::clic(f->a[1][1]);
        QTest::keyClicks(f->asous, QStringLiteral("5000"));
        // The journal beside the board, written as the game goes.
        FenetreJournal fenetreJournal(&jeu.form);
        Journal journal;
        journal.nouvelleLigne = [&](const std::string& l) { fenetreJournal.ajouter(l); };
        jeu.p.observateurs.push_back(&journal);
        fenetreJournal.show();
        // Each window painted and on the screen before the turn passes.
        for (QWidget* fenetre : {static_cast<QWidget*>(jeu.form.titre()), static_cast<QWidget*>(f),
                                 static_cast<QWidget*>(&fenetreJournal)}) {
            QVERIFY(QTest::qWaitForWindowExposed(fenetre));
            QTRY_VERIFY(aLEcran(fenetre) ==
                        fenetre->grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
        frmprison* prison = jeu.bobEnPrison();
        QVERIFY(prison && prison->isVisible());
        QCOMPARE(jeu.p.etat().joueurCourant, 2);
        QCOMPARE(jeu.form.titre()->Frame3->title(), QStringLiteral("Info Bob"));
        QCOMPARE(jeu.form.titre()->lblsous->text(), QStringLiteral("Vous avez ") + jeu.argent(2));
        QVERIFY(!f->J[2]->isEnabled());
        QVERIFY(f->J[1]->isEnabled() && f->J[1]->isChecked());
        QVERIFY(!f->J[2]->isChecked());
        QVERIFY(f->asous->text().isEmpty());
        QCOMPARE(legende(f->prop2), QStringLiteral("Les propriétés de Alice"));
        // And on the screen: hiding the board must not leave them showing
        // Alice's side (the toolkit dropped their pending repaints).
        QVERIFY(fenetreJournal.texte().contains(QStringLiteral("Au tour de Bob")));
        for (QWidget* fenetre : {static_cast<QWidget*>(jeu.form.titre()), static_cast<QWidget*>(f),
                                 static_cast<QWidget*>(&fenetreJournal)})
            QTRY_VERIFY2(
                aLEcran(fenetre) == fenetre->grab().toImage().convertToFormat(QImage::Format_RGB32),
                qPrintable(fenetre->objectName()));
    }

    // actualiser() writes every money label and every open window from the
    // game, whatever changed it.
    void actualiserEcritToutDuJeu() {
        Jeu jeu;
        jeu.violetAAlice();
        frmmaison* m = jeu.maison(1, 1);
        frmtitre* titre = jeu.form.titre();
        QVERIFY(m && titre);
        test::arranger(jeu.p, [&](Etat& e) {
            e.terrains[1][1].maisons = 2;
            e.joueurs[1].argent = 85733;
            e.joueurs[2].argent = 1234;
            e.terrains[1][2].proprietaire = 2;
        });
        jeu.form.actualiser();
        QCOMPARE(jeu.form.lblS[1]->text(), QStringLiteral("85733 €"));
        QCOMPARE(jeu.form.lblS[2]->text(), QStringLiteral("1234 €"));
        QCOMPARE(titre->lblsous->text(), QStringLiteral("Vous avez 85733 €"));
        QVERIFY2(m->lblinfo->text().startsWith(QStringLiteral("Vous avez 2 maison(s) sur Gard")),
                 qPrintable(m->lblinfo->text()));
        Jeu::clic(titre->T[2]);
        QCOMPARE(legende(titre->lblJ), QStringLiteral("Bob"));
    }

    // The current player's header and money label stand out; a seat out of
    // the game is grey.
    void leJoueurCourantEtLesSiegesVides() {
        Jeu jeu;
        jeu.form.actualiser();
        QVERIFY(jeu.form.Grid[1]->courant());
        QVERIFY(!jeu.form.Grid[2]->courant());
        QVERIFY(jeu.form.lblS[1]->font().bold());
        QVERIFY(!jeu.form.lblS[2]->font().bold());
        for (int s = 3; s <= 6; ++s) QVERIFY(jeu.form.Grid[s]->absent());
        QVERIFY(!jeu.form.Grid[2]->absent());
        jeu.passerLaMain();
        QVERIFY(jeu.form.Grid[2]->courant());
        QVERIFY(!jeu.form.Grid[1]->courant());
        QVERIFY(jeu.form.lblS[2]->font().bold());
    }

    // Screen readers find each row of a grid: its text, its place, whether it
    // is in view.
    void lesGrillesPourLesLecteursDEcran() {
        Jeu jeu;
        jeu.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jeu.form));
        GrilleJoueur* grille = jeu.form.Grid[2];
        grille->ecrire(5, QStringLiteral("Gers"));
        QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(grille);
        QVERIFY(acces);
        QCOMPARE(acces->role(), QAccessible::List);
        QCOMPARE(acces->childCount(), GrilleJoueur::NB_LIGNES);
        QAccessibleInterface* ligne = acces->child(5);
        QCOMPARE(ligne->role(), QAccessible::ListItem);
        QCOMPARE(ligne->text(QAccessible::Name), QStringLiteral("Gers"));
        QCOMPARE(acces->indexOfChild(ligne), 5);
        QCOMPARE(ligne->parent()->object(), grille);
        const QRect place = ligne->rect();
        QVERIFY(QRect(grille->mapToGlobal(QPoint(0, 0)), grille->size()).contains(place));
        QCOMPARE(acces->childAt(place.center().x(), place.center().y()), ligne);
        QVERIFY(!ligne->state().invisible);
        // The last rows lie below the part in view until it scrolls.
        QVERIFY(acces->child(34)->state().invisible);
        grille->defilerEnBas();
        QVERIFY(!acces->child(34)->state().invisible);
        QVERIFY(acces->child(1)->state().invisible);
        grille->ecrire(5, QString());
        QCOMPARE(ligne->text(QAccessible::Name), QString());
    }

    // Rows below the grid's view with a title in them: a marker says so.
    void lesLignesCacheesSontSignalees() {
        Jeu jeu;
        QVERIFY(!jeu.form.Grid[2]->lignesCachees());  // Gers, in view
        test::arranger(jeu.p, [](Etat& e) { e.joueurs[2].liberationChance = VRAI; });
        jeu.form.dessiner();
        QVERIFY(jeu.form.Grid[2]->lignesCachees());
        jeu.form.Grid[2]->defilerEnBas();
        QVERIFY(!jeu.form.Grid[2]->lignesCachees());
    }

    // The "Terrain" frame's border runs above its first option's text; the
    // frame and the option stay at their places.
    void laBordureDuCadreTerrain() {
        Jeu jeu;
        frmtitre* titre = jeu.titre();
        auto* cadre = qobject_cast<CadreClassique*>(titre->Frame2);
        QVERIFY(cadre);
        QCOMPARE(cadre->geometry(), rectTwips(1815, 120, 4680, 1815));
        QCOMPARE(titre->T[1]->geometry().topLeft(), rectTwips(255, 120, 240, 1575).topLeft());
        // The option's text begins at its top; the border is above it.
        QVERIFY(cadre->hautBordure() < titre->T[1]->y());
        QVERIFY(cadre->hautBordure() > 0);
    }

    // A caption too long for its box ends in "…", whole in its tool tip.
    void lesNomsTropLongs() {
        Jeu jeu;
        const QString nom = QStringLiteral("Jean-Pierre Marie-Christine de la Tour");
        test::arranger(jeu.p, [&](Etat& e) { e.joueurs[2].nom = nom.toStdString(); });
        jeu.form.dessiner();
        FrmEchange* f = jeu.echange();
        for (QWidget* w : {static_cast<QWidget*>(f->prop2), static_cast<QWidget*>(f->J[2])}) {
            const QString vue = qobject_cast<QLabel*>(w)
                                    ? qobject_cast<QLabel*>(w)->text()
                                    : qobject_cast<QAbstractButton*>(w)->text();
            QVERIFY2(vue.endsWith(QChar(0x2026)), qPrintable(vue));
            QVERIFY(legende(w).startsWith(vue.chopped(1)));
            QVERIFY(legende(w).endsWith(nom));
            QVERIFY(w->toolTip().contains(nom));
            QVERIFY(w->fontMetrics().horizontalAdvance(vue) <= w->width());
        }
        // The clubs' long names in the title-deed window.
        frmtitre* titre = jeu.form.titre();
        Jeu::clic(titre->C[9]);
        QCOMPARE(legende(titre->T[1]), QStringLiteral("Olympique de Marseille"));
        QVERIFY(titre->T[1]->toolTip().contains(QStringLiteral("Olympique de Marseille")));
        // The header keeps the whole name and shows it as a tool tip.
        QCOMPARE(jeu.form.Grid[2]->texte(0), nom);
        jeu.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jeu.form));
        QCOMPARE(infobulle(jeu.form.Grid[2], 0), QStringLiteral("<qt>%1</qt>").arg(nom));
        // A row's whole title, as plain text whatever it holds.
        jeu.form.Grid[2]->ecrire(5, QStringLiteral("<b>Gers</b>"));
        QCOMPARE(infobulle(jeu.form.Grid[2], 5),
                 QStringLiteral("<qt>&lt;b&gt;Gers&lt;/b&gt;</qt>"));
        // None over an empty row.
        infobulle(jeu.form.Grid[2], 6);
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestConfort)
#include "test_confort.moc"
