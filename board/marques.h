// What the game has put on the board, drawn over the board picture without
// touching it: each owned lot carries a small mark in its owner's pawn colour
// and shape, a mortgaged lot is veiled and struck through, and the
// free-parking pot is written in the middle.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace cadastra {

struct Etat;

class MarquesPlateau : public QWidget {
    Q_OBJECT
public:
    // Covers the board picture `plateau`, and follows its size.
    explicit MarquesPlateau(QWidget* plateau);

    struct Marque {
        int proprietaire = 0;  // seat 1..6, 0 for the bank
        bool hypotheque = false;
        bool operator==(const Marque&) const = default;
    };

    // Reads the owners, the mortgages and the pot; repaints only the squares
    // (and the pot) whose mark changed.
    void actualiser(const Etat& e);
    // Forgets every mark (no game on the board).
    void effacer();

    // What square 1..40 shows.
    Marque marque(int numero) const;
    // "Parc Gratuit : 45000 €" as written in the middle; empty with no game.
    QString textePot() const;

    // Where a square's owner mark and the pot's sign are drawn, in the
    // board's logical pixels at scale 1.
    static QRect rectMarque(int numero);
    static QRect rectPot();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void decrire(const Etat& e);
    // From the board's pixels at scale 1 to this widget's at the window's
    // scale.
    QRect versEcran(const QRect& r) const;

    Marque marques_[41];
    bool pot_ = false;  // a game is shown
    long long montantPot_ = 0;
};

}  // namespace cadastra
