#include "board/grille.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "board/pion.h"
#include "ui/couleurs.h"
#include "ui/twips.h"

namespace cadastra {

namespace {

// A pale shade of a title's colour behind its row, so that a player sees his
// groups at a glance: the colour groups, grey for the clubs, light blue for
// the utilities, straw for a "libéré de prison" card.
QColor teinteLigne(int ligne) {
    QColor couleur;
    if (ligne >= 1 && ligne <= 2)
        couleur = COULEURS_GROUPES[1].fond;
    else if (ligne >= 3 && ligne <= 20)
        couleur = COULEURS_GROUPES[2 + (ligne - 3) / 3].fond;
    else if (ligne >= 21 && ligne <= 22)
        couleur = COULEURS_GROUPES[8].fond;
    else if (ligne >= 23 && ligne <= 26)
        couleur = QColor(150, 150, 150);
    else if (ligne >= 27 && ligne <= 28)
        couleur = QColor(120, 180, 230);
    else
        couleur = QColor(240, 200, 80);
    // Three parts white to one part colour.
    return QColor((couleur.red() + 3 * 255) / 4, (couleur.green() + 3 * 255) / 4,
                  (couleur.blue() + 3 * 255) / 4);
}

// The seat's pawn beside the name, in a 10-pixel box, drawn only when the
// header paints it and at the size it asks for (ordinary or dense screens).
class MoteurPion : public QIconEngine {
public:
    explicit MoteurPion(int siege) : siege_(siege) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
        p->save();
        p->translate(rect.topLeft());
        p->scale(rect.width() / 10.0, rect.height() / 10.0);
        Pion::dessiner(*p, QRectF(1, 1, 8, 8), siege_);
        p->restore();
    }
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        QPixmap image(taille);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        paint(&peintre, QRect(QPoint(0, 0), taille), mode, etat);
        return image;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(10, 10), QSize(20, 20), QSize(30, 30)};
    }
    QIconEngine* clone() const override { return new MoteurPion(siege_); }

private:
    int siege_;
};

QIcon iconePion(int siege) { return QIcon(new MoteurPion(siege)); }

// The column is wider than the grid: a title too long for the part in view
// ends in "…" at its edge instead of being cut through a letter.
class CelluleVisible : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        if (const auto* vue = qobject_cast<const QAbstractItemView*>(o.widget))
            o.rect.setRight(std::min(o.rect.right(), vue->viewport()->width() - 1));
        QStyledItemDelegate::paint(p, o, index);
    }
};

// The header row: the name after the pawn, in "…" where the part in view is
// too narrow, on a pale yellow for the current player, grey for a seat out
// of the game.
class EnTeteJoueur : public QHeaderView {
public:
    explicit EnTeteJoueur(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    bool courant = false;
    bool absent = false;

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override {
        QStyleOptionHeader o;
        initStyleOption(&o);
        o.rect = rect;
        o.section = section;
        o.state |= QStyle::State_Enabled;
        o.position = QStyleOptionHeader::OnlyOneSection;
        o.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        o.icon =
            qvariant_cast<QIcon>(model()->headerData(section, orientation(), Qt::DecorationRole));
        o.iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (courant) o.palette.setBrush(QPalette::Button, QColor(255, 230, 110));
        if (absent) {
            o.palette.setBrush(QPalette::Button, QColor(200, 200, 200));
            o.palette.setColor(QPalette::ButtonText, QColor(120, 120, 120));
        }
        // The room the text has: the part in view, less the pawn and margins.
        const int marge = style()->pixelMetric(QStyle::PM_HeaderMargin, &o, this);
        int place = std::min(rect.right(), viewport()->width() - 1) - rect.left() - 2 * marge;
        if (!o.icon.isNull()) place -= iconSize().width() + marge;
        const QString texte = model()->headerData(section, orientation()).toString();
        o.text = fontMetrics().elidedText(texte, Qt::ElideRight, std::max(0, place));
        p->save();
        style()->drawControl(QStyle::CE_Header, &o, p, this);
        p->restore();
    }
};

}  // namespace

// Row 0 is the horizontal header, so it stays in view while the rows scroll;
// rows 1..34 are the table's rows 0..33.
// The rows come last, once the row header is hidden and the sizes are set:
// nothing then measures row titles that never show.
GrilleJoueur::GrilleJoueur(int siege, QWidget* parent) : QTableWidget(parent), siege_(siege) {
    setObjectName(QStringLiteral("Grid%1").arg(siege));
    verticalHeader()->hide();
    setHorizontalHeader(new EnTeteJoueur(this));
    setItemDelegate(new CelluleVisible(this));
    // The marker of rows below follows the scrolling.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            qOverload<>(&QWidget::update));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(px(160));
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(px(160) + 2);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setIconSize(QSize(10, 10));
    horizontalHeader()->setDefaultSectionSize(px(1500));
    setColumnCount(1);
    setRowCount(NB_LIGNES - 1);
    setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    for (int ligne = 0; ligne < rowCount(); ++ligne) setItem(ligne, 0, new QTableWidgetItem(QString()));
    setAccessibleName(QStringLiteral("Propriétés du joueur %1").arg(siege));
}

void GrilleJoueur::ecrire(int ligne, const QString& texte) {
    if (ligne == 0) {
        QTableWidgetItem* entete = horizontalHeaderItem(0);
        entete->setText(texte);
        entete->setIcon(texte.isEmpty() ? QIcon() : iconePion(siege_));
        entete->setToolTip(texte);
    } else if (ligne > 0 && ligne < NB_LIGNES) {
        QTableWidgetItem* cellule = item(ligne - 1, 0);
        cellule->setText(texte);
        cellule->setBackground(texte.isEmpty() ? QBrush() : QBrush(teinteLigne(ligne)));
        cellule->setToolTip(texte);
        viewport()->update();
    }
}

void GrilleJoueur::echelonner(double echelle) {
    verticalHeader()->setDefaultSectionSize(px(160, echelle));
    horizontalHeader()->setFixedHeight(px(160, echelle) + 2);
    const int pion = std::max(1, static_cast<int>(10 * echelle + 0.5));
    horizontalHeader()->setIconSize(QSize(pion, pion));
    setColumnWidth(0, px(1500, echelle));
    for (int ligne = 0; ligne < rowCount(); ++ligne) setRowHeight(ligne, px(160, echelle));
}

void GrilleJoueur::marquer(bool courant, bool absent) {
    if (courant == courant_ && absent == absent_) return;
    courant_ = courant;
    absent_ = absent;
    auto* entete = static_cast<EnTeteJoueur*>(horizontalHeader());
    entete->courant = courant;
    entete->absent = absent;
    entete->viewport()->update();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, absent ? QColor(210, 210, 210) : QColor(255, 255, 255));
    palette.setColor(QPalette::Text, absent ? QColor(120, 120, 120) : QColor(0, 0, 0));
    setPalette(palette);
}

bool GrilleJoueur::lignesCachees() const {
    const int derniere = rowAt(viewport()->height() - 1);
    // Every row in view down to the last one: nothing below.
    if (derniere < 0) return false;
    // The last row in view counts as seen only when it is whole.
    const int premiereCachee =
        rowViewportPosition(derniere) + rowHeight(derniere) > viewport()->height() ? derniere
                                                                                   : derniere + 1;
    for (int r = premiereCachee; r < rowCount(); ++r)
        if (!item(r, 0)->text().isEmpty()) return true;
    return false;
}

void GrilleJoueur::paintEvent(QPaintEvent* evenement) {
    QTableWidget::paintEvent(evenement);
    if (!lignesCachees()) return;
    // A small arrow in the bottom corner of the part in view.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cote = std::max(5.0, horizontalHeader()->iconSize().width() * 0.8);
    const QPointF bas(std::min(viewport()->width(), columnWidth(0)) - cote - 2,
                      viewport()->height() - 2);
    const QPointF fleche[3] = {bas, bas + QPointF(-cote / 2, -cote * 0.7),
                               bas + QPointF(cote / 2, -cote * 0.7)};
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(230, 60, 40));
    p.drawPolygon(fleche, 3);
}

void GrilleJoueur::marquerHypotheque(int ligne, bool hypotheque) {
    if (ligne <= 0 || ligne >= NB_LIGNES || hypotheques_[ligne] == hypotheque) return;
    hypotheques_[ligne] = hypotheque;
    peindreHypotheque(ligne);
}

bool GrilleJoueur::hypotheque(int ligne) const {
    return ligne > 0 && ligne < NB_LIGNES && hypotheques_[ligne];
}

void GrilleJoueur::peindreHypotheque(int ligne) {
    QTableWidgetItem* cellule = item(ligne - 1, 0);
    if (!hypotheques_[ligne]) {
        cellule->setData(Qt::FontRole, QVariant());
        cellule->setData(Qt::ForegroundRole, QVariant());
        return;
    }
    QFont barree = font();
    barree.setStrikeOut(true);
    cellule->setFont(barree);
    cellule->setForeground(QColor(110, 110, 110));
}

// The struck-through rows follow the grid's type when it changes.
void GrilleJoueur::changeEvent(QEvent* evenement) {
    QTableWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange)
        for (int ligne = 1; ligne < NB_LIGNES; ++ligne)
            if (hypotheques_[ligne]) peindreHypotheque(ligne);
}

QString GrilleJoueur::texte(int ligne) const {
    if (ligne == 0) return horizontalHeaderItem(0)->text();
    if (ligne > 0 && ligne < NB_LIGNES) return item(ligne - 1, 0)->text();
    return QString();
}

}  // namespace cadastra
