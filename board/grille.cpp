#include "board/grille.h"

#include "board/twips.h"

#include <QHeaderView>

namespace cadastra {

// Row 0 is the horizontal header, so it stays in view while the rows scroll;
// rows 1..34 are the table's rows 0..33.
GrilleJoueur::GrilleJoueur(int siege, QWidget* parent) : QTableWidget(NB_LIGNES - 1, 1, parent) {
    setObjectName(QStringLiteral("Grid%1").arg(siege));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(px(160));
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(px(160) + 2);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setColumnWidth(0, px(1500));
    setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    for (int ligne = 0; ligne < rowCount(); ++ligne) {
        setRowHeight(ligne, px(160));
        setItem(ligne, 0, new QTableWidgetItem(QString()));
    }
    setAccessibleName(QStringLiteral("Propriétés du joueur %1").arg(siege));
}

void GrilleJoueur::ecrire(int ligne, const QString& texte) {
    if (ligne == 0)
        horizontalHeaderItem(0)->setText(texte);
    else if (ligne > 0 && ligne < NB_LIGNES)
        item(ligne - 1, 0)->setText(texte);
}

QString GrilleJoueur::texte(int ligne) const {
    if (ligne == 0) return horizontalHeaderItem(0)->text();
    if (ligne > 0 && ligne < NB_LIGNES) return item(ligne - 1, 0)->text();
    return QString();
}

}  // namespace cadastra
