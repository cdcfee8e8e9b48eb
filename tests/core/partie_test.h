// A game set up for a scenario test: N players named Anne, Bruno, Chloé,
// Denis, Emma and Fabien, scripted dice, draws and answers, the board recorded.
//
//   PartieTest t(3);
//   t.sur(1, 38);
//   t.jeter(1, 2);                        // seat 1 throws 1 and 2
//   EXPECT_EQ(t.j(1).position, 1);
//   EXPECT_EQ(t.boites(), (Boites{msg("...")}));
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/scripted.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/tour.h"
#include "model/catalogue.h"

namespace cadastra::test {

inline void PrintTo(const Boite& b, std::ostream* os) {
    *os << "{\"" << b.prompt << "\", " << b.boutons << ", \"" << b.titre << "\"}";
}

using Boites = std::vector<Boite>;

// A box with the OK button: the prompt alone, or with a title.
inline Boite msg(const std::string& prompt, const std::string& titre = {}) {
    return {prompt, BOUTONS_OK, titre};
}
// A Yes/No question.
inline Boite question(const std::string& prompt, const std::string& titre) {
    return {prompt, BOUTONS_OUI_NON, titre};
}

inline const char* const NOMS[7] = {"", "Anne", "Bruno", "Chloé", "Denis", "Emma", "Fabien"};

struct PartieTest {
    ServicesScriptes svc;
    AffichageEnregistre aff;
    Partie p{svc};
    std::int64_t depart = 0;  // money in play at the start

    explicit PartieTest(int nbJoueurs = 2) {
        aff.suivre(p);
        svc.saisies.push_back(decimal(nbJoueurs));
        for (int s = 1; s <= nbJoueurs; ++s) svc.saisies.push_back(std::string(NOMS[s]));
        if (!CHARGEMENT(p)) throw std::logic_error("no game");
        svc.boites.clear();
        svc.invites.clear();
        depart = sommeEnJeu(p.etat());
    }
    PartieTest(const PartieTest&) = delete;
    PartieTest& operator=(const PartieTest&) = delete;

    const Etat& e() const { return p.etat(); }
    const Joueur& j(int siege) const { return p.etat().joueurs[siege]; }
    const Titre& titre(int categorie, int terrain) const {
        return p.etat().terrains[categorie][terrain];
    }

    // The scene is set on a copy of the state, handed back to the game.
    template <typename Changer>
    void arranger(Changer&& changer) {
        test::arranger(p, changer);
    }

    // The seat's pawn stands on a square.
    void sur(int siege, int position) {
        arranger([&](Etat& e) { e.joueurs[siege].position = static_cast<Integer>(position); });
    }
    // The seat's turn, before his first throw.
    void aLaMain(int siege) {
        arranger([&](Etat& e) {
            e.joueurCourant = static_cast<Integer>(siege);
            e.aJoue = FAUX;
            e.nbDoubles = 0;
        });
    }
    // The seat's turn, his throwing over.
    void aJoue(int siege) {
        aLaMain(siege);
        arranger([](Etat& e) { e.aJoue = VRAI; });
    }
    void enPrison(int siege, int compte) {
        sur(siege, 11);
        arranger([&](Etat& e) { e.joueurs[siege].prison = static_cast<Integer>(compte); });
    }

    // The seat has bought a title from the bank.
    void acheter(int siege, int categorie, int terrain) {
        arranger([&](Etat& e) {
            e.terrains[categorie][terrain].proprietaire = static_cast<Integer>(siege);
        });
    }
    // The seat has bought every title of a category: he holds the whole group.
    void acheterGroupe(int siege, int categorie) {
        for (int t = 1; t <= nbTitres(categorie); ++t) acheter(siege, categorie, t);
    }

    // Money moved by hand, as the bank would.
    void argent(int siege, Long montant) {
        transfert(p, BANQUE, siege, static_cast<std::int64_t>(montant) - j(siege).argent);
    }

    // The current player clicks "DE" with these dice; the cards drawn during
    // the throw are taken as from decks still in their first order.
    void jeter(int de1, int de2, std::initializer_list<int> cartes = {}) {
        svc.des(de1, de2);
        for (int c : cartes) carte(c);
        p.lancer(courant(p));
    }
    // The next draw takes card `carte` from a deck still in its first order.
    void carte(int carte) { svc.tirage(carte, 16); }

    const Boites& boites() const { return svc.boites; }
    void oublierBoites() { svc.boites.clear(); }

    // Players' money plus the pot, less what the bank paid out: never changes.
    bool argentConserve() const { return sommeEnJeu(p.etat()) - p.banqueNette() == depart; }
};

}  // namespace cadastra::test
