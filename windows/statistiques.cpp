#include "windows/statistiques.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "engine/statistiques.h"
#include "model/catalogue.h"
#include "ui/couleurs.h"

namespace cadastra {

namespace {

// A chart's texts are rich text: a name typed by a player is written as is.
QString texteBrut(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

// The name of square 1..40 in the bars' margin; the number keeps the three
// Chance and community-chest squares apart.
QString nomCase(int numero) {
    QString nom = QString::fromUtf8(PLATEAU[numero].nom);
    if (nom.isEmpty()) {
        switch (numero) {
            case 1:
                nom = QStringLiteral("Départ");
                break;
            case 11:
                nom = QStringLiteral("Prison");
                break;
            case 31:
                nom = QStringLiteral("Allez en prison");
                break;
            default:
                break;
        }
    }
    return QStringLiteral("%1 %2").arg(numero).arg(nom);
}

// Where square 1..40's bar is in its half: the first square of a half at
// the top, as the board is read from the start.
int rangBarre(int numero) { return 19 - (numero - 1) % 20; }

// A round step (1, 2 or 5 times a power of ten, at least 1) that cuts
// `etendue` into about `nbPas` parts.
double pasRond(double etendue, int nbPas) {
    const double brut = std::max(etendue, 1.0) / nbPas;
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    double pas = puissance;
    for (double facteur : {1.0, 2.0, 5.0, 10.0}) {
        pas = facteur * puissance;
        if (pas >= brut) break;
    }
    return std::max(pas, 1.0);
}

// Ticks at whole steps from 0 (or below) to at least `haut`.
void graduer(QValueAxis* axe, double bas, double haut, int nbPas) {
    if (haut <= bas) haut = bas + 1;
    const double pas = pasRond(haut - bas, nbPas);
    axe->setTickType(QValueAxis::TicksDynamic);
    axe->setTickAnchor(0);
    axe->setTickInterval(pas);
    axe->setRange(std::floor(bas / pas) * pas, std::ceil(haut / pas) * pas);
}

QChartView* vue(QChart* graphique, const QString& nom) {
    auto* v = new QChartView(graphique);
    v->setObjectName(nom);
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

QChart* grapheTours(const QString& titre) {
    auto* g = new QChart;
    g->setTitle(titre);
    g->legend()->setAlignment(Qt::AlignBottom);
    auto* tours = new QValueAxis;
    tours->setTitleText(QStringLiteral("Tour"));
    tours->setLabelFormat(QStringLiteral("%d"));
    g->addAxis(tours, Qt::AlignBottom);
    auto* euros = new QValueAxis;
    // (the format is read as Latin-1, which has no euro sign)
    euros->setLabelFormat(QStringLiteral("%.0f"));
    euros->setTitleText(QStringLiteral("Euros"));
    g->addAxis(euros, Qt::AlignLeft);
    return g;
}

// One line a seat in play, in its pawn's colour; seats 4 to 6, whose pawns
// are squares, have dashed lines, so that two players of the same colour are
// told apart. The legend shows each pawn as the board does: a circle or a
// square in its colour.
void tracer(QChartView* v, QLineSeries* (&series)[7], const Statistiques& s, bool fortune) {
    QChart* g = v->chart();
    QAbstractAxis* tours = g->axes(Qt::Horizontal).value(0);
    QAbstractAxis* euros = g->axes(Qt::Vertical).value(0);
    std::int64_t bas = 0, haut = 0;
    const auto& releves = s.releves();
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        if (!s.joue(siege)) {
            if (series[siege]) {
                g->removeSeries(series[siege]);
                delete series[siege];
                series[siege] = nullptr;
            }
            continue;
        }
        if (!series[siege]) {
            series[siege] = new QLineSeries;
            series[siege]->setObjectName(
                QStringLiteral("%1%2")
                    .arg(fortune ? QStringLiteral("fortune") : QStringLiteral("argent"))
                    .arg(siege));
            QPen trait(couleurSiege(siege), 2);
            if (siege > 3) trait.setStyle(Qt::DashLine);
            series[siege]->setPen(trait);
            g->addSeries(series[siege]);
            series[siege]->attachAxis(tours);
            series[siege]->attachAxis(euros);
            for (QLegendMarker* marque : g->legend()->markers(series[siege]))
                marque->setShape(siege <= 3 ? QLegend::MarkerShapeCircle
                                            : QLegend::MarkerShapeRectangle);
        }
        series[siege]->setName(texteBrut(s.nom(siege)));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(releves.size()));
        for (std::size_t i = 0; i < releves.size(); ++i) {
            const std::int64_t x = fortune ? releves[i].fortune[siege] : releves[i].argent[siege];
            bas = std::min(bas, x);
            haut = std::max(haut, x);
            points.append(QPointF(static_cast<double>(i + 1), static_cast<double>(x)));
        }
        series[siege]->replace(points);
    }
    auto* axeTours = static_cast<QValueAxis*>(tours);
    axeTours->setRange(1, std::max<double>(2, static_cast<double>(releves.size())));
    // Turns on round numbers: 1, 2, 3... or every 10th, 20th...
    axeTours->setTickType(QValueAxis::TicksDynamic);
    axeTours->setTickAnchor(0);
    axeTours->setTickInterval(pasRond(static_cast<double>(releves.size()), 10));
    graduer(static_cast<QValueAxis*>(euros), static_cast<double>(bas), static_cast<double>(haut),
            6);
}

}  // namespace

FenetreStatistiques::FenetreStatistiques(QWidget* parent) : VueStatistiques(parent, Qt::Window) {
    setObjectName(QStringLiteral("FenetreStatistiques"));
    setWindowTitle(QStringLiteral("Statistiques"));
    resize(940, 640);

    onglets = new QTabWidget(this);
    onglets->setObjectName(QStringLiteral("onglets"));
    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(6, 6, 6, 6);
    mise->addWidget(onglets);

    grapheArgent = vue(grapheTours(QStringLiteral("Argent de chaque joueur après chaque tour")),
                       QStringLiteral("grapheArgent"));
    grapheFortune =
        vue(grapheTours(QStringLiteral(
                "Fortune de chaque joueur après chaque tour (argent, terrains et maisons)")),
            QStringLiteral("grapheFortune"));

    // The squares in two halves side by side, so that each of the forty
    // names has room: 1 to 20 (the bottom and left sides), 21 to 40.
    auto* cases = new QWidget;
    cases->setObjectName(QStringLiteral("cases"));
    auto* cotes = new QHBoxLayout(cases);
    cotes->setContentsMargins(0, 0, 0, 0);
    cotes->setSpacing(0);
    for (int moitie = 0; moitie < 2; ++moitie) {
        auto* g = new QChart;
        g->setTitle(QStringLiteral("Arrivées sur les cases %1 à %2")
                        .arg(20 * moitie + 1)
                        .arg(20 * moitie + 20));
        g->legend()->hide();
        barres_[moitie] = new QBarSet(QStringLiteral("Arrivées"));
        barres_[moitie]->setColor(QColor(70, 140, 90));
        barres_[moitie]->setBorderColor(QColor(40, 90, 55));
        // Bars run from the bottom up (the axis's reversal does not reach
        // the bars in this Qt): the last square of the half comes first.
        QStringList noms;
        for (int numero = 20 * moitie + 20; numero > 20 * moitie; --numero) {
            barres_[moitie]->append(0);
            noms << nomCase(numero);
        }
        auto* serie = new QHorizontalBarSeries;
        serie->setBarWidth(0.7);
        serie->append(barres_[moitie]);
        g->addSeries(serie);
        auto* axeCases = new QBarCategoryAxis;
        axeCases->append(noms);
        // Names in a type small enough for the longest to show whole.
        QFont petite = axeCases->labelsFont();
        petite.setPixelSize(11);
        axeCases->setLabelsFont(petite);
        g->addAxis(axeCases, Qt::AlignLeft);
        serie->attachAxis(axeCases);
        auto* compte = new QValueAxis;
        compte->setLabelFormat(QStringLiteral("%d"));
        g->addAxis(compte, Qt::AlignBottom);
        serie->attachAxis(compte);
        grapheCases[moitie] =
            vue(g, moitie == 0 ? QStringLiteral("grapheCases1") : QStringLiteral("grapheCases2"));
        cotes->addWidget(grapheCases[moitie]);
    }

    onglets->addTab(grapheArgent, QStringLiteral("Argent"));
    onglets->addTab(grapheFortune, QStringLiteral("Fortune"));
    onglets->addTab(cases, QStringLiteral("Cases"));
}

FenetreStatistiques::~FenetreStatistiques() = default;

QLineSeries* FenetreStatistiques::serieArgent(int siege) const {
    return siege >= 1 && siege <= NB_SIEGES ? argent_[siege] : nullptr;
}

QLineSeries* FenetreStatistiques::serieFortune(int siege) const {
    return siege >= 1 && siege <= NB_SIEGES ? fortune_[siege] : nullptr;
}

void FenetreStatistiques::actualiser(const Statistiques& s) {
    tracer(grapheArgent, argent_, s, false);
    tracer(grapheFortune, fortune_, s, true);
    int plus = 0;
    for (int numero = 1; numero <= 40; ++numero) {
        barres_[(numero - 1) / 20]->replace(rangBarre(numero), s.arrivees(numero));
        plus = std::max(plus, s.arrivees(numero));
    }
    // Both halves on the same scale.
    for (QChartView* v : grapheCases)
        graduer(static_cast<QValueAxis*>(v->chart()->axes(Qt::Horizontal).value(0)), 0, plus, 5);
}

qreal FenetreStatistiques::arrivees(int numero) const {
    return numero >= 1 && numero <= 40 ? barres_[(numero - 1) / 20]->at(rangBarre(numero)) : 0;
}

void FenetreStatistiques::montrer(const Statistiques& s) {
    actualiser(s);
    show();
    raise();
    activateWindow();
}

}  // namespace cadastra

// What the program calls once it has loaded the library.
extern "C" Q_DECL_EXPORT cadastra::VueStatistiques* cadastra_fenetre_statistiques(QWidget* parent) {
    return new cadastra::FenetreStatistiques(parent);
}
