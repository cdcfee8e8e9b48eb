// A player's property grid: one column of 35 rows, row 0 the fixed header
// with the player's name, rows 1..34 scrolling beneath it. A light view that
// paints its rows itself (nothing of an item model is built); screen readers
// see it as a list whose items are the rows. Every text is shown as plain
// text.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QString>

namespace cadastra {

class GrilleJoueur : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int NB_LIGNES = 35;

    GrilleJoueur(int siege, QWidget* parent);

    void ecrire(int ligne, const QString& texte);
    QString texte(int ligne) const;

    // Row heights, column width and the pawn at a window's scale.
    void echelonner(double echelle);
    int hauteurLigne() const { return hauteur_; }
    int largeurColonne() const { return largeur_; }

    // The current player's header stands out; a seat out of the game is grey.
    void marquer(bool courant, bool absent);
    bool courant() const { return courant_; }
    bool absent() const { return absent_; }
    // Some filled row lies below the visible part (a marker says so).
    bool lignesCachees() const;
    // Shows the last rows.
    void defilerEnBas();

    // A mortgaged title's row: struck through and greyed, its text unchanged.
    void marquerHypotheque(int ligne, bool hypotheque);
    bool hypotheque(int ligne) const;
    // The type a row is written in: the grid's, bold for the header, struck
    // through on a mortgaged row.
    QFont police(int ligne) const;

    // The row at a point of the grid (0: the header), -1 when none; and the
    // place of a row in the grid, clipped to the part in view.
    int ligneA(const QPoint& point) const;
    QRect rectLigne(int ligne) const;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class EnTete;
    friend class EnTete;
    void dimensionner();
    // Top of row 1..34 in the viewport, the scrolling included.
    int hautLigne(int ligne) const;

    int siege_;
    EnTete* entete_ = nullptr;
    int hauteur_ = 0;
    int largeur_ = 0;
    int pion_ = 10;
    bool courant_ = false;
    bool absent_ = false;
    QString textes_[NB_LIGNES];
    bool hypotheques_[NB_LIGNES] = {};
};

}  // namespace cadastra
