// The statistics window as the program sees it. The window itself, drawn with
// Qt Charts, lives in a library of its own loaded the first time a player
// opens it: nothing of the charts is loaded at start.
#pragma once

#include <QString>
#include <QWidget>

namespace cadastra {

class Statistiques;

class VueStatistiques : public QWidget {
public:
    using QWidget::QWidget;

    // Draws the statistics anew and brings the window forward.
    virtual void montrer(const Statistiques& s) = 0;
    // Draws them anew; the window stays shown or hidden as it is.
    virtual void actualiser(const Statistiques& s) = 0;
};

// Loads the statistics library (beside the program, or where the game is
// installed) and builds the window; null, with the reason, when it cannot.
VueStatistiques* creerVueStatistiques(QWidget* parent, QString* raison);

}  // namespace cadastra

// The library's one entry point.
extern "C" {
using CreateurStatistiques = cadastra::VueStatistiques* (*)(QWidget* parent);
}
