// The statistics window: each player's money and worth after every turn as
// line charts, and how often each square has been landed on, as bars. It is
// built the first time a player asks for it; nothing of the charts exists
// before.
#pragma once

#include "windows/vuestatistiques.h"

QT_BEGIN_NAMESPACE
class QBarSet;
class QChartView;
class QLineSeries;
class QTabWidget;
QT_END_NAMESPACE

namespace cadastra {

class FenetreStatistiques : public VueStatistiques {
    Q_OBJECT
public:
    explicit FenetreStatistiques(QWidget* parent = nullptr);
    ~FenetreStatistiques() override;

    // Draws the statistics anew and brings the window forward.
    void montrer(const Statistiques& s) override;
    // Draws them anew; the window stays shown or hidden as it is.
    void actualiser(const Statistiques& s) override;

    // The three tabs: money, worth, squares.
    QTabWidget* onglets = nullptr;
    QChartView* grapheArgent = nullptr;
    QChartView* grapheFortune = nullptr;
    QChartView* grapheCases[2] = {};  // squares 1..20, 21..40

    // A seat's lines (nothing for a seat not in the game), and the length of
    // a square's bar.
    QLineSeries* serieArgent(int siege) const;
    QLineSeries* serieFortune(int siege) const;
    qreal arrivees(int numero) const;

private:
    QLineSeries* argent_[7] = {};
    QLineSeries* fortune_[7] = {};
    QBarSet* barres_[2] = {};
};

}  // namespace cadastra
