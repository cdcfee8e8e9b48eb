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

    // A mortgaged title's row: struck through and greyed, its text unchanged.
    void marquerHypotheque(int ligne, bool hypotheque);
    bool hypotheque(int ligne) const;

protected:
    void changeEvent(QEvent* evenement) override;

private:
    void peindreHypotheque(int ligne);

    int siege_;
    bool hypotheques_[NB_LIGNES] = {};
};

}  // namespace cadastra
