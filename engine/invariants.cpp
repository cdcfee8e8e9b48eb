/*
 * Checks the state of a game rule by rule and describes each breach in words, without changing
 * anything. The checks run over the seats, the turn, the title deeds, the pot and dice, then the
 * two decks, and end with the total of the money. Most breaches do not stop the run, so one call
 * can report several; only a deck's own check gives up early, when its cards cannot be read
 * further.
 */
#include "engine/invariants.h"

#include "engine/terrain.h"
#include "model/catalogue.h"
#include "model/possessions.h"
#include "model/setup.h"

namespace cadastra {

std::int64_t argentInitial(int nbJoueursAuDepart) {
    // Widened before the product, so that the multiplication itself is done in 64 bits.
    return static_cast<std::int64_t>(argentDepart(nbJoueursAuDepart)) * nbJoueursAuDepart;
}

namespace {

std::string lot(int c, int t) { return "(" + std::to_string(c) + "," + std::to_string(t) + ")"; }

bool enJeu(const Etat& e, int siege) {
    // The range is tested first because it guards the index; owner 0, meaning nobody, is therefore
    // not in play.
    return siege >= 1 && siege <= NB_SIEGES && e.joueurs[siege].elimine == FAUX;
}

void verifierPaquet(const Etat& e, const Paquet& paquet, bool chance, const char* nom,
                    std::vector<std::string>& rompus) {
    // The count bounds the loop over the cards below, so a wrong one ends the check of this deck.
    if (paquet.nombre < 1 || paquet.nombre > 16) {
        rompus.push_back(std::string(nom) + ": " + std::to_string(paquet.nombre) + " cards");
        return;
    }
    // Indexed by card number, 1 to 16. A deck reading 3, 7, 3 is reported at position 3, where
    // card 3 has been seen already.
    bool vue[17] = {};
    for (int i = 1; i <= paquet.nombre; ++i) {
        const int carte = paquet.cartes[i];
        if (carte < 1 || carte > 16 || vue[carte]) {
            rompus.push_back(std::string(nom) + ": card " + std::to_string(carte) +
                             " at position " + std::to_string(i));
            return;
        }
        vue[carte] = true;
    }
    // Card 16 can leave the deck for a player's hand: one seat at most may hold it, and while it
    // is held the deck must not contain it.
    int detenteurs = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& j = e.joueurs[s];
        const Integer drapeau = chance ? j.liberationChance : j.liberationCaisse;
        if (drapeau != FAUX && drapeau != VRAI)
            rompus.push_back(std::string(nom) + ": card flag of seat " + std::to_string(s));
        if (drapeau != FAUX && j.elimine != FAUX)
            rompus.push_back(std::string(nom) + ": seat " + std::to_string(s) +
                             " out but holds card 16");
        // A seat that is out was reported just above and does not count as a holder too.
        if (drapeau != FAUX && j.elimine == FAUX) ++detenteurs;
    }
    if (detenteurs > 1) rompus.push_back(std::string(nom) + ": card 16 held twice");
    if (detenteurs == 1 && vue[16])
        rompus.push_back(std::string(nom) + ": held card 16 still in the deck");
}

}  // namespace

std::vector<std::string> invariantsRompus(const Partie& p, std::int64_t sommeDepart) {
    const Etat& e = p.etat();
    std::vector<std::string> rompus;

    int enPartie = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& j = e.joueurs[s];
        if (j.elimine != FAUX && j.elimine != VRAI)
            rompus.push_back("elimine of seat " + std::to_string(s));
        if (j.elimine != FAUX) {
            // A player who is out, or never played, holds no money.
            if (j.argent != 0)
                rompus.push_back("seat " + std::to_string(s) + " out with " +
                                 std::to_string(j.argent) + " €");
            // Position and prison count mean nothing for a seat that is out, and it must not enter
            // the count of seats in play.
            continue;
        }
        ++enPartie;
        if (j.position < 1 || j.position > 40)
            rompus.push_back("seat " + std::to_string(s) + " on square " +
                             std::to_string(j.position));
        if (j.prison < -1 || j.prison > 3)
            rompus.push_back("seat " + std::to_string(s) + " prison count " +
                             std::to_string(j.prison));
    }
    // While the game runs, the stored number of players must match the seats counted and the
    // current seat must be one of them. Once it is over, exactly one seat remains and nbJoueurs is
    // not compared.
    if (!p.finie() && enPartie != e.nbJoueurs)
        rompus.push_back("nbJoueurs " + std::to_string(e.nbJoueurs) + " but " +
                         std::to_string(enPartie) + " seats in play");
    if (p.finie() && enPartie != 1)
        rompus.push_back("game over with " + std::to_string(enPartie) + " seats in play");
    if (!p.finie() && !enJeu(e, e.joueurCourant))
        rompus.push_back("joueurCourant " + std::to_string(e.joueurCourant) +
                         " is not in the game");

    if (e.aJoue != FAUX && e.aJoue != VRAI) rompus.push_back("aJoue " + std::to_string(e.aJoue));
    if (e.nbDoubles < 0 || e.nbDoubles > 2)
        rompus.push_back("nbDoubles " + std::to_string(e.nbDoubles));
    if (e.aJoue == VRAI && e.nbDoubles != 0)
        rompus.push_back("nbDoubles not 0 after the last throw");

    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        // Looked up once a category, then compared with the owner of each lot that carries houses.
        const int groupe = detenteurGroupe(e, c);
        // Each category has five entries in the table, whatever its number of lots. Those past
        // nbTitres(c) are visited too, since they must stay free of owner, houses and mortgage.
        for (int t = 1; t <= 5; ++t) {
            const Titre& d = e.terrains[c][t];
            const bool titre = t <= nbTitres(c);
            if (d.proprietaire != 0 && !enJeu(e, d.proprietaire))
                rompus.push_back("owner of " + lot(c, t) + " is seat " +
                                 std::to_string(d.proprietaire));
            // The group record names nobody: the lots say who holds the group.
            if (d.proprietaire != 0 && !titre)
                rompus.push_back((t == 5 ? "group record " : "empty entry ") + lot(c, t) +
                                 " owned");
            // 5 stands for a hotel, and only categories 1 to 8 take houses: a single house on
            // (9,1) is a breach.
            if (d.maisons < 0 || d.maisons > 5 || (d.maisons != 0 && (c > 8 || !titre)))
                rompus.push_back(std::to_string(d.maisons) + " houses on " + lot(c, t));
            if (d.hypotheque != FAUX && d.hypotheque != VRAI)
                rompus.push_back("hypotheque of " + lot(c, t));
            if (d.hypotheque != FAUX && (d.proprietaire == 0 || !titre))
                rompus.push_back("mortgage on unowned " + lot(c, t));
            if (d.maisons != 0 && d.proprietaire == 0)
                rompus.push_back("houses on unowned " + lot(c, t));
            if (d.maisons != 0 && groupe != d.proprietaire)
                rompus.push_back("houses on " + lot(c, t) + " without the whole group");
        }
    }

    if (e.cagnotte < 0) rompus.push_back("pot " + std::to_string(e.cagnotte));
    // Both at 0 means no lot; as soon as either is set, the pair must name a real one.
    if ((e.categorieCase != 0 || e.terrainCase != 0) && !estTitre(e.categorieCase, e.terrainCase))
        rompus.push_back("square landed on is " + lot(e.categorieCase, e.terrainCase));
    for (const Integer de : {e.valeurDe1, e.valeurDe2})
        if (de < 0 || de > 6) rompus.push_back("die showing " + std::to_string(de));

    verifierPaquet(e, e.paquetChance, true, "Chance deck", rompus);
    verifierPaquet(e, e.paquetCaisse, false, "community-chest deck", rompus);

    // Payments between players or into the pot leave the total alone; only the bank's net changes
    // it. With 9000 at the start and a net of 200, the seats and the pot must hold 9200 together.
    const std::int64_t attendu = sommeDepart + p.banqueNette();
    if (sommeEnJeu(e) != attendu)
        rompus.push_back("money in play " + std::to_string(sommeEnJeu(e)) + ", expected " +
                         std::to_string(attendu));
    return rompus;
}

bool invariantsTenus(const Partie& p, std::int64_t sommeDepart) {
    return invariantsRompus(p, sommeDepart).empty();
}

}  // namespace cadastra
