/*
 * Paints a scrolling list of texts under a fixed header, and describes the same rows to screen
 * readers. ecrire, marquer and marquerHypotheque change the stored state and ask for a repaint;
 * the paint handlers read that state afresh. echelonner sets the row height from which hautLigne,
 * rectLigne and ligneA derive positions, so painting, tool tips and accessibility agree on where a
 * row is. The header is a child widget placed in the margin above the viewport, and reads its
 * texts and flags straight from the grid. The accessible objects keep no text of their own: they
 * ask the grid at each call.
 */
#include "board/grille.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolTip>
#include <algorithm>
#include <array>

#include "board/pion.h"
#include "ui/couleurs.h"
#include "ui/texte.h"
#include "ui/twips.h"

namespace cadastra {

namespace {

// A pale shade of a title's colour behind its row, so that a player sees his
// groups at a glance: the colour groups, grey for the clubs, light blue for
// the utilities, straw for a "libéré de prison" card.
QColor teinteLigne(int ligne) {
    QColor couleur;
    // The bounds follow ligneGrille's numbering. In the three-row groups the integer division
    // picks the colour: row 10 gives 2 + (10 - 3) / 3 = 4.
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

// A tool tip shows a text as it is, never as markup.
void montrerInfobulle(QHelpEvent* aide, QWidget* w, const QString& texte, const QRect& zone) {
    // An empty text also takes down a tip still showing for another row; otherwise the tip lasts
    // while the mouse stays within zone, given in w's coordinates.
    if (texte.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(aide->globalPos(), infobulleBrute(texte), w, zone);
}

// A row as screen readers see it: its text, its place, a header or an item.
class AccesLigne : public QAccessibleInterface {
public:
    AccesLigne(GrilleJoueur* grille, int ligne) : grille_(grille), ligne_(ligne) {}
    // A screen reader may still hold this object after the grid is destroyed; it then reports
    // itself invalid.
    bool isValid() const override { return grille_; }
    // A row is painted, not a widget, so there is no QObject behind it; it is reached through its
    // parent's child().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return grille_ ? grille_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grille_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return grille_ && t == QAccessible::Name ? grille_->texte(ligne_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Screen readers expect screen coordinates, so the clipped rectangle from rectLigne is mapped
    // from the grid to the screen. A row scrolled out of view gives an empty rectangle.
    QRect rect() const override {
        if (!grille_) return QRect();
        const QRect r = grille_->rectLigne(ligne_);
        return r.isEmpty() ? QRect() : QRect(grille_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        return ligne_ == 0 ? QAccessible::ColumnHeader : QAccessible::ListItem;
    }
    QAccessible::State state() const override {
        QAccessible::State etat;
        etat.readOnly = true;
        // Scrolling alone can make a row invisible; it remains a child of the list and its text
        // can still be read.
        etat.invisible = !grille_ || grille_->rectLigne(ligne_).isEmpty();
        return etat;
    }

private:
    // Becomes null by itself when the grid is deleted, which is why the methods test it before
    // use.
    QPointer<GrilleJoueur> grille_;
    int ligne_;
};

// The grid for screen readers: a list of its 35 rows, the header first.
class AccesGrille : public QAccessibleWidget {
public:
    explicit AccesGrille(GrilleJoueur* grille) : QAccessibleWidget(grille, QAccessible::List) {}
    // The row objects were registered with Qt's accessibility cache, which holds them by id, so
    // they are released through it here; an id of 0 marks a row that was never asked for.
    ~AccesGrille() override {
        for (QAccessible::Id id : lignes_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return GrilleJoueur::NB_LIGNES; }
    // Creates the row's object on the first request and keeps its id, so that later requests
    // return the same object. The index is the row number itself, which ecrire relies on when it
    // names the changed child.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= GrilleJoueur::NB_LIGNES) return nullptr;
        QAccessible::Id& id = lignes_[static_cast<std::size_t>(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(new AccesLigne(grille(), index));
        return QAccessible::accessibleInterface(id);
    }
    // Looks only among rows already created: an object that child() never handed out cannot be one
    // of them, and gives -1.
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        for (int i = 0; i < GrilleJoueur::NB_LIGNES; ++i) {
            const QAccessible::Id id = lignes_[static_cast<std::size_t>(i)];
            if (id && QAccessible::accessibleInterface(id) == enfant) return i;
        }
        return -1;
    }
    // The point comes in screen coordinates. Where no row lies, ligneA gives -1 and child() turns
    // that into null.
    QAccessibleInterface* childAt(int x, int y) const override {
        return child(grille()->ligneA(grille()->mapFromGlobal(QPoint(x, y))));
    }

private:
    GrilleJoueur* grille() const { return static_cast<GrilleJoueur*>(widget()); }
    // Ids by row number, 0 until the row is first requested; mutable because the const child()
    // fills them in.
    mutable std::array<QAccessible::Id, GrilleJoueur::NB_LIGNES> lignes_{};
};

QAccessibleInterface* fabriqueAcces(const QString& classe, QObject* objet) {
    // The name must match the class's full name, namespace included. Null for other classes leaves
    // them to Qt's other factories.
    if (classe == QLatin1String("cadastra::GrilleJoueur") && objet && objet->isWidgetType())
        return new AccesGrille(static_cast<GrilleJoueur*>(objet));
    return nullptr;
}

}  // namespace

// The header row: the pawn, then the name in "…" where the part in view is
// too narrow, on a pale yellow for the current player, grey for a seat out
// of the game. It stays in view while the rows scroll.
class GrilleJoueur::EnTete : public QWidget {
public:
    explicit EnTete(GrilleJoueur* grille) : QWidget(grille), grille_(grille) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionHeader o;
        o.initFrom(this);
        o.rect = rect();
        o.state |= QStyle::State_Enabled | QStyle::State_Horizontal | QStyle::State_Raised;
        o.orientation = Qt::Horizontal;
        o.position = QStyleOptionHeader::OnlyOneSection;
        if (grille_->courant_) o.palette.setBrush(QPalette::Button, QColor(255, 230, 110));
        // Tested after the current player's colour, so grey wins when both flags are set.
        if (grille_->absent_) {
            o.palette.setBrush(QPalette::Button, QColor(200, 200, 200));
            o.palette.setColor(QPalette::ButtonText, QColor(120, 120, 120));
        }
        // The style draws only the background and frame, as the option carries no text; the pawn
        // and the name are painted over it below.
        style()->drawControl(QStyle::CE_HeaderSection, &o, &p, this);

        const QString& nom = grille_->textes_[0];
        // Without a name the header stays bare, with no pawn either.
        if (nom.isEmpty()) return;
        const int marge = style()->pixelMetric(QStyle::PM_HeaderMargin, &o, this);
        QRect reste = rect().adjusted(marge, 0, -marge, 0);
        const int pion = grille_->pion_;
        // The seat's pawn beside the name, a tenth of its box clear around it.
        Pion::dessiner(p,
                       QRectF(reste.left() + pion * 0.1, (height() - pion) / 2 + pion * 0.1,
                              pion * 0.8, pion * 0.8),
                       grille_->siege_);
        // The name starts after the pawn's full box and one more margin; what is left sets where
        // it is shortened.
        reste.setLeft(reste.left() + pion + marge);
        const QFont police = grille_->police(0);
        p.setFont(police);
        p.setPen(o.palette.color(QPalette::ButtonText));
        p.drawText(
            reste, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(police).elidedText(nom, Qt::ElideRight, std::max(0, reste.width())));
    }
    bool event(QEvent* evenement) override {
        if (evenement->type() == QEvent::ToolTip) {
            // The tip gives the whole name, even where the painted one is cut short.
            montrerInfobulle(static_cast<QHelpEvent*>(evenement), this, grille_->textes_[0],
                             rect());
            return true;
        }
        return QWidget::event(evenement);
    }

private:
    GrilleJoueur* grille_;
};

GrilleJoueur::GrilleJoueur(int siege, QWidget* parent)
    : QAbstractScrollArea(parent), siege_(siege) {
    // The factory serves the whole application, so a static initialiser installs it once, with the
    // first grid built, however many follow.
    static const bool fabrique = [] {
        QAccessible::installFactory(fabriqueAcces);
        return true;
    }();
    (void)fabrique;
    setObjectName(QStringLiteral("Grid%1").arg(siege));
    setFocusPolicy(Qt::NoFocus);
    // The column is wider than the part in view: a title too long for it ends
    // in "…" at its edge, and nothing scrolls sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must exist before echelonner below, which places and repaints it.
    entete_ = new EnTete(this);
    setAccessibleName(QStringLiteral("Propriétés du joueur %1").arg(siege));
    echelonner(1.0);
}

void GrilleJoueur::ecrire(int ligne, const QString& texte) {
    // An unchanged text stops here, so callers may write every row again without causing repaints
    // or announcements.
    if (ligne < 0 || ligne >= NB_LIGNES || textes_[ligne] == texte) return;
    textes_[ligne] = texte;
    if (ligne == 0)
        entete_->update();
    else
        viewport()->update();
    // The event is built only when an assistive tool is listening. Its child number is the row,
    // matching the index used by AccesGrille::child.
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::NameChanged);
        ev.setChild(ligne);
        QAccessible::updateAccessibility(&ev);
    }
}

QString GrilleJoueur::texte(int ligne) const {
    return ligne >= 0 && ligne < NB_LIGNES ? textes_[ligne] : QString();
}

void GrilleJoueur::echelonner(double echelle) {
    // paintEvent divides by this height, so it must not be 0.
    hauteur_ = px(160, echelle);
    largeur_ = px(1500, echelle);
    // Rounded to the nearest pixel and at least 1: a scale of 1.25 gives 13.
    pion_ = std::max(1, static_cast<int>(10 * echelle + 0.5));
    // Reserves the strip the header fills, two pixels taller than a row. It comes before
    // dimensionner, which needs the viewport's height without that strip.
    setViewportMargins(0, hauteur_ + 2, 0, 0);
    dimensionner();
    viewport()->update();
    entete_->update();
}

// The header over the rows, the scroll bar's range for the rows below.
void GrilleJoueur::dimensionner() {
    const QRect interieur = contentsRect();
    entete_->setGeometry(interieur.left(), interieur.top(), viewport()->width(), hauteur_ + 2);
    QScrollBar* barre = verticalScrollBar();
    // Only rows 1..34 scroll. With rows of 11 pixels and a view of 200, the range ends at 34 * 11
    // - 200 = 174; when all rows fit it is 0.
    barre->setRange(0, std::max(0, (NB_LIGNES - 1) * hauteur_ - viewport()->height()));
    barre->setSingleStep(hauteur_);
    barre->setPageStep(std::max(hauteur_, viewport()->height()));
}

void GrilleJoueur::marquer(bool courant, bool absent) {
    if (courant == courant_ && absent == absent_) return;
    courant_ = courant;
    absent_ = absent;
    entete_->update();
    // The rows take their background and text colour from these two palette roles in paintEvent;
    // being the current player changes only the header.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, absent ? QColor(210, 210, 210) : QColor(255, 255, 255));
    palette.setColor(QPalette::Text, absent ? QColor(120, 120, 120) : QColor(0, 0, 0));
    setPalette(palette);
}

int GrilleJoueur::hautLigne(int ligne) const {
    // Negative for rows scrolled off the top: with rows of 11 pixels and a scroll of 20, row 1 is
    // at -20 and row 3 at 2.
    return (ligne - 1) * hauteur_ - verticalScrollBar()->value();
}

// Looks below the view only; filled rows scrolled off the top do not count. With rows of 11 pixels
// in an unscrolled view of 100, row 10 ends at 110 and counts as hidden if it has a text.
bool GrilleJoueur::lignesCachees() const {
    // The last row in view counts as seen only when it is whole.
    for (int ligne = 1; ligne < NB_LIGNES; ++ligne)
        if (hautLigne(ligne) + hauteur_ > viewport()->height() && !textes_[ligne].isEmpty())
            return true;
    return false;
}

void GrilleJoueur::defilerEnBas() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

QRect GrilleJoueur::rectLigne(int ligne) const {
    // The header's geometry is already in the grid's coordinates, the same as those returned for
    // the other rows.
    if (ligne == 0) return entete_->geometry();
    if (ligne < 0 || ligne >= NB_LIGNES) return QRect();
    const QRect vue = viewport()->geometry();
    // hautLigne counts from the viewport's top, hence the shift by vue. A row wholly out of view
    // comes back empty, which AccesLigne reads as invisible and ligneA never matches.
    return QRect(vue.left(), vue.top() + hautLigne(ligne), largeur_, hauteur_).intersected(vue);
}

int GrilleJoueur::ligneA(const QPoint& point) const {
    for (int ligne = 0; ligne < NB_LIGNES; ++ligne)
        if (rectLigne(ligne).contains(point)) return ligne;
    return -1;
}

QFont GrilleJoueur::police(int ligne) const {
    // Starts from the grid's font at each call, so a font change needs no stored copy brought up
    // to date.
    QFont f = font();
    if (ligne == 0) f.setBold(true);
    if (hypotheque(ligne)) f.setStrikeOut(true);
    return f;
}

void GrilleJoueur::marquerHypotheque(int ligne, bool hypotheque) {
    // The header is refused along with rows out of range, so row 0 is never struck through.
    if (ligne <= 0 || ligne >= NB_LIGNES || hypotheques_[ligne] == hypotheque) return;
    hypotheques_[ligne] = hypotheque;
    viewport()->update();
}

bool GrilleJoueur::hypotheque(int ligne) const {
    return ligne > 0 && ligne < NB_LIGNES && hypotheques_[ligne];
}

void GrilleJoueur::paintEvent(QPaintEvent* evenement) {
    QPainter p(viewport());
    const QRect zone = evenement->rect();
    p.fillRect(zone, palette().base());
    QStyleOptionViewItem option;
    option.initFrom(this);
    const QColor trait = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const int marge = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // What of the column is in view.
    const int droite = std::min(viewport()->width(), largeur_);
    // Starts at the row under the top of the area to repaint. With rows of 11 pixels, a scroll of
    // 20 and a top of 25, it is 1 + 45 / 11 = 5, whose own top is at 24.
    const int premiere = std::max(1, 1 + (zone.top() + verticalScrollBar()->value()) / hauteur_);
    for (int ligne = premiere; ligne < NB_LIGNES; ++ligne) {
        const int haut = hautLigne(ligne);
        if (haut > zone.bottom()) break;
        const QRect cellule(0, haut, largeur_, hauteur_);
        const QString& texte = textes_[ligne];
        // The tint stops one pixel short at the right and bottom, where the grid lines go.
        if (!texte.isEmpty()) p.fillRect(cellule.adjusted(0, 0, -1, -1), teinteLigne(ligne));
        p.setPen(trait);
        p.drawLine(cellule.left(), cellule.bottom(), cellule.right(), cellule.bottom());
        p.drawLine(cellule.right(), cellule.top(), cellule.right(), cellule.bottom());
        // Empty rows still get their lines, but no tint and no text.
        if (texte.isEmpty()) continue;
        const QFont f = police(ligne);
        p.setFont(f);
        p.setPen(hypotheques_[ligne] ? QColor(110, 110, 110) : palette().color(QPalette::Text));
        // The width runs to the edge in view, not to the column's, so a shortened title shows its
        // "…" instead of losing it past the edge.
        const QRect place(marge, haut, droite - 2 * marge, hauteur_ - 1);
        p.drawText(place, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(texte, Qt::ElideRight, std::max(0, place.width())));
    }
    if (!lignesCachees()) return;
    // A small arrow in the bottom corner of the part in view.
    p.setRenderHint(QPainter::Antialiasing);
    // Four fifths of the pawn's size, but at least 5 pixels so that it can still be seen at small
    // scales.
    const qreal cote = std::max(5.0, pion_ * 0.8);
    // This is the tip, at the bottom; the two other corners lie above it, so the arrow points
    // down.
    const QPointF bas(droite - cote - 2, viewport()->height() - 2);
    const QPointF fleche[3] = {bas, bas + QPointF(-cote / 2, -cote * 0.7),
                               bas + QPointF(cote / 2, -cote * 0.7)};
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(230, 60, 40));
    p.drawPolygon(fleche, 3);
}

bool GrilleJoueur::viewportEvent(QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::Resize:
            dimensionner();
            break;
        case QEvent::ToolTip: {
            auto* aide = static_cast<QHelpEvent*>(evenement);
            // The mouse position is in the viewport's coordinates while ligneA works in the
            // grid's; the next line makes the opposite shift for the tip's area.
            const int ligne = ligneA(viewport()->mapTo(this, aide->pos()));
            const QRect r = rectLigne(ligne).translated(-viewport()->pos());
            // Testing for a row above 0 also keeps the -1 of a point outside the rows from being
            // used as an index.
            montrerInfobulle(aide, viewport(), ligne > 0 ? textes_[ligne] : QString(), r);
            return true;
        }
        default:
            break;
    }
    return QAbstractScrollArea::viewportEvent(evenement);
}

void GrilleJoueur::resizeEvent(QResizeEvent* evenement) {
    QAbstractScrollArea::resizeEvent(evenement);
    // dimensionner works only from the current sizes, so running it again after a viewport resize
    // gives the same result.
    dimensionner();
}

// The whole view is repainted rather than its pixels shifted, because the arrow keeps its corner
// while the rows move.
void GrilleJoueur::scrollContentsBy(int, int) { viewport()->update(); }

// A change of type reaches the header, whose bold type follows the grid's.
void GrilleJoueur::changeEvent(QEvent* evenement) {
    QAbstractScrollArea::changeEvent(evenement);
    // Only a repaint is needed: row heights come from echelonner, not from the font.
    if (evenement->type() == QEvent::FontChange) {
        entete_->update();
        viewport()->update();
    }
}

}  // namespace cadastra
