// A player's property grid: one column of 35 rows, row 0 the fixed header
// with the player's name. Every text is shown as plain text.
#pragma once

#include <QTableWidget>

namespace cadastra {

class GrilleJoueur : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int NB_LIGNES = 35;

    GrilleJoueur(int siege, QWidget* parent);

    void ecrire(int ligne, const QString& texte);
    QString texte(int ligne) const;

    // Row heights, column width and the pawn at a window's scale.
    void echelonner(double echelle);
    // The current player's header stands out; a seat out of the game is grey.
    void marquer(bool courant, bool absent);
    bool courant() const { return courant_; }
    bool absent() const { return absent_; }
    // Some filled row lies below the visible part (a marker says so).
    bool lignesCachees() const;

    // A mortgaged title's row: struck through and greyed, its text unchanged.
    void marquerHypotheque(int ligne, bool hypotheque);
    bool hypotheque(int ligne) const;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void peindreHypotheque(int ligne);

    int siege_;
    bool courant_ = false;
    bool absent_ = false;
    bool hypotheques_[NB_LIGNES] = {};
};

}  // namespace cadastra
