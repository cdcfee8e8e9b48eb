// The results of a game that is over: each player's rank (the winner first,
// then the others from the last one out to the first), his money and what
// he was worth, beside the board that stays on screen.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "model/state.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace cadastra {

// A player out of the game, as he was when he went out (in debt, his lots
// not yet back with the bank). His worth as he leaves is his money alone:
// `valeur`, his lots counted just before they go, is not shown.
struct Sortant {
    int siege = 0;
    Long argent = 0;
    Long valeur = 0;
};

struct LigneResultat {
    int rang = 0;
    int siege = 0;
    std::string nom;
    // Unknown for a player who went out before the game was taken up again.
    std::optional<Long> argent;
    std::optional<Long> valeur;
};

// The ranks of the seats 1..nbJoueurs: the winner (the current player of a
// game over), then the players out from the last to the first. `sortants`
// lists those seen going out, in order; the others went out before the game
// was taken up again, and their order is read from the journal's lines that
// tell it ("NOM est éliminé du jeu").
std::vector<LigneResultat> classement(const Etat& e, int nbJoueurs,
                                      const std::vector<Sortant>& sortants,
                                      const std::vector<std::string>& journal);

class FenetreResultats : public QWidget {
    Q_OBJECT
public:
    explicit FenetreResultats(QWidget* plateau = nullptr);

    void montrer(const std::vector<LigneResultat>& lignes);

    QLabel* lblgagnant = nullptr;
    QTableWidget* tableau = nullptr;
    QPushButton* cmdfermer = nullptr;
};

}  // namespace cadastra
