/*
 * Sets the start values of a game: reads a whole number from text, shares out the money, and fills
 * the seats, turn values and decks. INITJOUEURS relies on nbJoueurs being set beforehand, from 1
 * to 6, and does not check it.
 */
#include "model/setup.h"

#include <cctype>
#include <cmath>

namespace cadastra {

// The remainder is taken from the floor, so it is never negative, even below zero: 2.5 gives 2,
// 3.5 gives 4, and -2.5, with floor -3 and remainder 0.5, gives -2.
double arrondiPair(double x) {
    double entier = std::floor(x);
    double reste = x - entier;
    if (reste > 0.5) return entier + 1;
    if (reste < 0.5) return entier;
    return std::fmod(entier, 2.0) == 0.0 ? entier : entier + 1;
}

Long argentDepart(int nbJoueurs) {
    return static_cast<Long>(arrondiPair(400000.0 / nbJoueurs));
}

std::optional<Integer> lireEntier(const std::string& texte) {
    std::size_t i = 0;
    std::size_t fin = texte.size();
    auto blanc = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (i < fin && blanc(texte[i])) ++i;
    while (fin > i && blanc(texte[fin - 1])) --fin;
    bool negatif = false;
    if (i < fin && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    double valeur = 0;
    bool chiffres = false;
    for (; i < fin && std::isdigit(static_cast<unsigned char>(texte[i])); ++i) {
        valeur = valeur * 10 + (texte[i] - '0');
        chiffres = true;
        if (valeur > 1e6) return std::nullopt;  // far beyond any Integer
    }
    if (i < fin && (texte[i] == '.' || texte[i] == ',')) {
        ++i;
        double poids = 0.1;
        for (; i < fin && std::isdigit(static_cast<unsigned char>(texte[i])); ++i) {
            valeur += (texte[i] - '0') * poids;
            poids /= 10;
            chiffres = true;
        }
    }
    // A lone sign or point has no digit, and "2x" stops before the end; both are refused.
    if (!chiffres || i != fin) return std::nullopt;
    double arrondi = arrondiPair(negatif ? -valeur : valeur);
    // The range is tested after rounding: 32767.4 fits, while 32767.5 becomes 32768 and is
    // refused.
    if (arrondi < -32768 || arrondi > 32767) return std::nullopt;
    return static_cast<Integer>(arrondi);
}

void INITJOUEURS(Etat& e) {
    for (int s = 1; s <= e.nbJoueurs; ++s) {
        Joueur& j = e.joueurs[s];
        j.position = 1;
        j.elimine = FAUX;
        j.liberationChance = FAUX;
        j.liberationCaisse = FAUX;
        // Free is -1, because 0 already means in prison with no turn spent there.
        j.prison = -1;
        j.argent = argentDepart(e.nbJoueurs);
        j.reserve = 0;
    }
    for (int s = e.nbJoueurs + 1; s <= NB_SIEGES; ++s) e.joueurs[s].elimine = VRAI;
}

void INITRESTE(Etat& e) {
    e.cagnotte = 0;
    e.categorieCase = 0;
    e.terrainCase = 0;
    e.aJoue = FAUX;
    e.joueurCourant = 1;
    e.indicateur = FAUX;
    e.nbDoubles = 0;
    e.paquetCaisse.nombre = 16;
    e.paquetChance.nombre = 16;
    for (Integer i = 1; i <= 16; ++i) {
        e.paquetCaisse.cartes[i] = i;
        e.paquetChance.cartes[i] = i;
    }
}

}  // namespace cadastra
