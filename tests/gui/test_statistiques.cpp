// The statistics window, opened offscreen on a few turns: one line a player
// through every sample, names as typed, the squares' bars, and nothing of the
// charts built before the window is asked for.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "board/form1.h"
#include "board/pion.h"
#include "common/scripted.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/statistiques.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"
#include "windows/statistiques.h"

namespace cadastra {
namespace {

const char* const ZOE = "<b>Zoé</b> & Cie";

// Anne, Zoé's company and Bruno on seats 1..3 over three turns; Bruno owns
// Isère from the second turn and is in debt at the third.
Statistiques troisTours() {
    Etat e;
    INITCARTES(e);
    e.nbJoueurs = 3;
    e.joueurs[1].nom = "Anne";
    e.joueurs[2].nom = ZOE;
    e.joueurs[3].nom = "Bruno";
    // By seat, then by turn.
    const Long argent[4][3] = {
        {0, 0, 0}, {133333, 133333, 133333}, {120000, 140000, 90000}, {150000, 101000, -4000}};
    Statistiques s;
    for (int tour = 0; tour < 3; ++tour) {
        for (int siege = 1; siege <= 3; ++siege) e.joueurs[siege].argent = argent[siege][tour];
        if (tour == 1) e.terrains[8][2].proprietaire = 3;
        s.noterTour(e);
    }
    for (int numero : {5, 5, 5, 11, 40, 1}) s.noterArrivee(numero);
    return s;
}

QList<QPointF> points(std::initializer_list<double> valeurs) {
    QList<QPointF> r;
    double x = 1;
    for (double v : valeurs) r.append(QPointF(x++, v));
    return r;
}

// Where a text of the chart stands, top to bottom.
qreal hauteurTexte(QChartView* vue, const QString& texte) {
    for (QGraphicsItem* item : vue->scene()->items())
        if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(item))
            if (t->toPlainText() == texte) return t->sceneBoundingRect().center().y();
    return -1;
}

// The texts the chart shows, as a reader sees them.
QStringList textesVus(QChartView* vue) {
    QStringList r;
    for (QGraphicsItem* item : vue->scene()->items())
        if (auto* texte = qgraphicsitem_cast<QGraphicsTextItem*>(item)) r << texte->toPlainText();
    return r;
}

bool graphiqueConstruit() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits("QChartView")) return true;
    return false;
}

}  // namespace

class TestStatistiques : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        preparerApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    }

    // The board and a whole game come up without any chart.
    void rienAvantLaPremiereOuverture() {
        test::ServicesScriptes svc;
        Form1 plateau;
        Partie p{svc};
        plateau.attacher(p);
        svc.saisies = {std::string("2"), std::string("Anne"), std::string("Bruno")};
        QVERIFY(CHARGEMENT(p));
        plateau.show();
        QApplication::processEvents();
        QVERIFY(!graphiqueConstruit());
        // Owned by the board, yet a window of its own beside it.
        auto* f = new FenetreStatistiques(&plateau);
        QVERIFY(graphiqueConstruit());
        QVERIFY(f->isWindow());
        f->montrer(Statistiques());
        QVERIFY(f->isVisible());
    }

    void lignesDesJoueurs() {
        FenetreStatistiques f;
        const Statistiques s = troisTours();
        f.montrer(s);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Statistiques"));
        QCOMPARE(f.onglets->count(), 3);
        QCOMPARE(f.onglets->tabText(0), QStringLiteral("Argent"));

        QCOMPARE(f.serieArgent(1)->points(), points({133333, 133333, 133333}));
        QCOMPARE(f.serieArgent(2)->points(), points({120000, 140000, 90000}));
        QCOMPARE(f.serieArgent(3)->points(), points({150000, 101000, -4000}));
        QCOMPARE(f.serieFortune(3)->points(), points({150000, 141000, 36000}));
        QCOMPARE(f.serieFortune(1)->points(), f.serieArgent(1)->points());
        for (int siege : {0, 4, 5, 6, 7}) {
            QVERIFY(!f.serieArgent(siege));
            QVERIFY(!f.serieFortune(siege));
        }
        QCOMPARE(f.grapheArgent->chart()->series().size(), 3);
        QCOMPARE(f.grapheFortune->chart()->series().size(), 3);

        // Each line in its player's pawn colour.
        for (int siege = 1; siege <= 3; ++siege)
            QCOMPARE(f.serieArgent(siege)->pen().color(), Pion::couleurSiege(siege));

        // The axes hold every point, the debt too.
        auto* euros = qobject_cast<QValueAxis*>(f.grapheFortune->chart()->axes(Qt::Vertical)[0]);
        QVERIFY(euros->min() <= 0);
        QVERIFY(euros->max() >= 150000);
        euros = qobject_cast<QValueAxis*>(f.grapheArgent->chart()->axes(Qt::Vertical)[0]);
        QVERIFY(euros->min() <= -4000);
        auto* tours = qobject_cast<QValueAxis*>(f.grapheArgent->chart()->axes(Qt::Horizontal)[0]);
        QCOMPARE(tours->min(), 1.0);
        QCOMPARE(tours->max(), 3.0);
        QCOMPARE(tours->tickInterval(), 1.0);

        // The legend shows the names as they were typed.
        const QStringList textes = textesVus(f.grapheArgent);
        QVERIFY2(textes.contains(QString::fromUtf8(ZOE)), qPrintable(textes.join(u'|')));
        QVERIFY(textes.contains(QStringLiteral("Anne")));
        // Amounts in plain figures, on round steps.
        for (const QString& graduation : {QStringLiteral("0"), QStringLiteral("100000")})
            QVERIFY2(textes.contains(graduation), qPrintable(textes.join(u'|')));
        QVERIFY(textes.contains(QStringLiteral("Euros")));
    }

    // Six players, two of each colour: each line is told apart from the
    // others, and the legend shows each player's pawn, circle or square.
    void sixJoueursDistincts() {
        Etat e;
        INITCARTES(e);
        e.nbJoueurs = 6;
        const char* const noms[7] = {"", "Alice", "Bruno", "Chloé", "Diane", "Eric", "Fanny"};
        for (int siege = 1; siege <= 6; ++siege) e.joueurs[siege].nom = noms[siege];
        Statistiques s;
        s.noterTour(e);
        s.noterTour(e);
        FenetreStatistiques f;
        f.montrer(s);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (QChartView* vue : {f.grapheArgent, f.grapheFortune}) {
            QSet<QPair<QRgb, int>> traits;
            for (int siege = 1; siege <= 6; ++siege) {
                QLineSeries* ligne =
                    vue == f.grapheArgent ? f.serieArgent(siege) : f.serieFortune(siege);
                QVERIFY(ligne);
                QCOMPARE(ligne->pen().color(), Pion::couleurSiege(siege));
                traits.insert({ligne->pen().color().rgb(), static_cast<int>(ligne->pen().style())});
                const QList<QLegendMarker*> marques = vue->chart()->legend()->markers(ligne);
                QCOMPARE(marques.size(), 1);
                QCOMPARE(marques[0]->label(), QString::fromUtf8(noms[siege]));
                QCOMPARE(marques[0]->brush().color(), Pion::couleurSiege(siege));
                Pion pion(siege, nullptr);
                QCOMPARE(marques[0]->shape(),
                         pion.rond() ? QLegend::MarkerShapeCircle : QLegend::MarkerShapeRectangle);
            }
            // No two lines drawn alike.
            QCOMPARE(traits.size(), 6);
        }
        // Still so when the lines are drawn anew.
        s.noterTour(e);
        f.actualiser(s);
        QCOMPARE(f.grapheArgent->chart()->legend()->markers(f.serieArgent(1))[0]->shape(),
                 QLegend::MarkerShapeCircle);
        QCOMPARE(f.grapheArgent->chart()->legend()->markers(f.serieArgent(4))[0]->shape(),
                 QLegend::MarkerShapeRectangle);
    }

    void arriveesSurLesCases() {
        FenetreStatistiques f;
        f.montrer(troisTours());
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (int numero = 1; numero <= 40; ++numero) {
            const int attendu = numero == 5 ? 3 : (numero == 11 || numero == 40 || numero == 1);
            QCOMPARE(f.arrivees(numero), static_cast<qreal>(attendu));
        }
        for (QChartView* v : f.grapheCases) {
            auto* compte = qobject_cast<QValueAxis*>(v->chart()->axes(Qt::Horizontal)[0]);
            QCOMPARE(compte->min(), 0.0);
            QVERIFY(compte->max() >= 3);
        }
        // Every square's name can be read beside its bar.
        f.onglets->setCurrentIndex(2);
        QApplication::processEvents();
        const QStringList textes = textesVus(f.grapheCases[0]) + textesVus(f.grapheCases[1]);
        for (const QString& nom :
             {QStringLiteral("1 Départ"), QStringLiteral("5 Impot sur le revenu"),
              QStringLiteral("29 Général des Eaux"), QStringLiteral("31 Allez en prison"),
              QStringLiteral("34 Caisse de communauté")})
            QVERIFY2(textes.contains(nom), qPrintable(textes.join(u'|')));
        // Read from the top, as the board is from the start.
        QVERIFY(hauteurTexte(f.grapheCases[0], QStringLiteral("1 Départ")) <
                hauteurTexte(f.grapheCases[0], QStringLiteral("2 Gard")));
        QVERIFY(hauteurTexte(f.grapheCases[1], QStringLiteral("39 Taxe de luxe")) <
                hauteurTexte(f.grapheCases[1], QStringLiteral("40 Isère")));
        QVERIFY(hauteurTexte(f.grapheCases[1], QStringLiteral("21 Parc Gratuit")) >= 0);
    }

    // Another turn and another arrival: the same window, one point more.
    void actualiser() {
        FenetreStatistiques f;
        Statistiques s = troisTours();
        f.montrer(s);
        QLineSeries* avant = f.serieArgent(2);
        Etat e;
        INITCARTES(e);
        e.joueurs[1].nom = "Anne";
        e.joueurs[2].nom = ZOE;
        e.joueurs[3].nom = "Bruno";
        e.joueurs[2].argent = 300000;
        s.noterTour(e);
        s.noterArrivee(5);
        f.actualiser(s);
        QCOMPARE(f.serieArgent(2), avant);
        QCOMPARE(f.serieArgent(2)->points(), points({120000, 140000, 90000, 300000}));
        QCOMPARE(f.serieArgent(3)->points().size(), 4);
        QCOMPARE(f.arrivees(5), 4.0);

        // Ten arrivals: whole steps between the ticks, as counts are.
        for (int i = 0; i < 6; ++i) s.noterArrivee(5);
        f.actualiser(s);
        QCOMPARE(f.arrivees(5), 10.0);
        for (QChartView* v : f.grapheCases) {
            auto* compte = qobject_cast<QValueAxis*>(v->chart()->axes(Qt::Horizontal)[0]);
            QVERIFY(compte->max() >= 10);
            QCOMPARE(compte->tickInterval(), std::round(compte->tickInterval()));
        }
        auto* euros = qobject_cast<QValueAxis*>(f.grapheArgent->chart()->axes(Qt::Vertical)[0]);
        QVERIFY(euros->max() >= 300000);

        // An empty game: no lines, no bars.
        f.actualiser(Statistiques());
        QVERIFY(!f.serieArgent(1));
        QCOMPARE(f.grapheArgent->chart()->series().size(), 0);
        QCOMPARE(f.arrivees(5), 0.0);
    }
};

}  // namespace cadastra

QTEST_MAIN(cadastra::TestStatistiques)
#include "test_statistiques.moc"
