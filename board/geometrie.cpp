/*
 * Turns game positions into places on screen: a square and seat into a point along one of the four
 * board sides, a title into its row.
 */
#include "board/geometrie.h"

namespace cadastra {

Place placePion(int caseNumero, int siege) {
    if (caseNumero == CASE_COIN_DEPART) return {8000, 8000};
    const int decalage = (siege - 1) * 90;
    if (caseNumero <= 11) return {7800, 8000 - (caseNumero - 1) * 750 - decalage};
    if (caseNumero <= 20) return {7270 - (caseNumero - 12) * 750 - decalage, 300};
    if (caseNumero <= 31) return {300, 50 + (caseNumero - 21) * 750 + decalage};
    return {820 + (caseNumero - 32) * 750 + decalage, 7800};
}

int ligneGrille(int categorie, int terrain) {
    if (categorie == 1) return terrain;
    // Category 7, terrain 3 gives 3 * 5 + 2 + 3 = 20.
    if (categorie <= 7) return 3 * (categorie - 2) + 2 + terrain;
    if (categorie == 8) return 20 + terrain;
    if (categorie == 9) return 22 + terrain;
    return 26 + terrain;
}

}  // namespace cadastra
