// Seeded games played by automatic players clicking at random: "DE",
// "Joueur Suivant", the prison window's choices, Yes or No, and now and then a
// purchase or a house as the title-deed window would make them. The state's
// invariants are checked after every click.
#include <gtest/gtest.h>

#include <set>

#include "engine/prison.h"
#include "model/setup.h"
#include "partie_test.h"
#include "platform/rng.h"

namespace cadastra {
namespace {

using namespace test;

class ServicesAuHasard : public Services {
public:
    explicit ServicesAuHasard(std::uint64_t graine) : g(graine) {}
    int MsgBox(const std::string&, int boutons, const std::string&) override {
        ++boites;
        if (boutons != BOUTONS_OUI_NON) return REPONSE_OK;
        return g.suivant() < 0.5 ? REPONSE_OUI : REPONSE_NON;
    }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return g.suivant(); }
    Generateur g;
    int boites = 0;
};

void verifierInvariants(const Partie& p, const AffichageEnregistre& aff, std::int64_t depart) {
    const Etat& e = p.e;
    ASSERT_EQ(sommeEnJeu(e) - p.banqueNette, depart) << "money neither created nor lost";
    int enJeu = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& j = e.joueurs[s];
        if (j.elimine != FAUX) continue;
        ++enJeu;
        ASSERT_GE(j.position, 1);
        ASSERT_LE(j.position, 40);
        ASSERT_GE(j.prison, -1);
        ASSERT_LE(j.prison, 3);
    }
    ASSERT_EQ(e.nbJoueurs, enJeu);
    if (p.finie) {
        ASSERT_EQ(enJeu, 1);
        return;
    }
    ASSERT_GE(e.joueurCourant, 1);
    ASSERT_LE(e.joueurCourant, NB_SIEGES);
    ASSERT_EQ(e.joueurs[e.joueurCourant].elimine, FAUX);
    if (e.aJoue != 0) {
        ASSERT_EQ(e.nbDoubles, 0);
    }
    ASSERT_LE(e.nbDoubles, 2);
    for (int c = 1; c <= NB_CATEGORIES; ++c)
        for (int t = 1; t <= 5; ++t) {
            const int s = e.terrains[c][t].proprietaire;
            if (s != 0) {
                ASSERT_EQ(e.joueurs[s].elimine, FAUX);
            }
        }
    for (const Paquet* paquet : {&e.paquetChance, &e.paquetCaisse}) {
        ASSERT_GE(paquet->nombre, 1);
        ASSERT_LE(paquet->nombre, 16);
        std::set<int> vues;
        for (int i = 1; i <= paquet->nombre; ++i) {
            ASSERT_GE(paquet->cartes[i], 1);
            ASSERT_LE(paquet->cartes[i], 16);
            ASSERT_TRUE(vues.insert(paquet->cartes[i]).second);
        }
    }
    // The board is hidden only while the prison window is open.
    ASSERT_EQ(aff.plateauVisible, !aff.prisonOuverte);
}

// The title-deed window's purchase and a house on a complete group, roughly.
void acheterAuHasard(Partie& p, Generateur& g) {
    Etat& e = p.e;
    const int c = e.categorieCase;
    const int t = e.terrainCase;
    if (c == 0 || e.terrains[c][t].proprietaire != 0) return;
    const int s = e.joueurCourant;
    e.terrains[c][t].proprietaire = static_cast<Integer>(s);
    e.joueurs[s].possessions[c][t] = VRAI;
    transfert(p, s, BANQUE, e.terrains[c][t].prix);
    bool complet = true;
    for (int i = 1; i <= nbTitres(c); ++i) complet &= e.terrains[c][i].proprietaire == s;
    if (complet) e.terrains[c][5].proprietaire = static_cast<Integer>(s);
    if (complet && c <= 8 && g.suivant() < 0.5) e.terrains[c][t].maisons = 5;
}

TEST(Parties, AutomaticGamesKeepTheInvariants) {
    int finies = 0;
    for (std::uint64_t graine = 1; graine <= 60; ++graine) {
        SCOPED_TRACE(testing::Message() << "seed " << graine);
        ServicesAuHasard svc(graine);
        AffichageEnregistre aff;
        Partie p(svc, aff);
        const int n = 2 + static_cast<int>(graine % 5);
        p.e.nbJoueurs = static_cast<Integer>(n);
        for (p.e.joueurCourant = 1; p.e.joueurCourant <= n; ++p.e.joueurCourant)
            p.e.courant().nom = NOMS[p.e.joueurCourant];
        INITCARTES(p.e);
        INITJOUEURS(p.e);
        INITRESTE(p.e);
        const std::int64_t depart = sommeEnJeu(p.e);
        Generateur& g = svc.g;
        for (int clic = 0; clic < 4000 && !p.finie; ++clic) {
            const double r = g.suivant();
            if (aff.prisonOuverte) {
                if (r < 0.2) {
                    fermeturePrisonParTitre(p);
                    aff.prisonOuverte = false;  // the window is gone
                } else {
                    clicOKPrison(p, static_cast<ChoixPrison>(static_cast<int>(g.suivant() * 4)));
                }
            } else if (r < 0.5) {
                clicDE(p);
                if (g.suivant() < 0.3) acheterAuHasard(p, g);
            } else {
                clicSuivant(p);
            }
            verifierInvariants(p, aff, depart);
            if (HasFatalFailure()) return;
        }
        finies += p.finie;
    }
    EXPECT_GT(finies, 0) << "some games reach the final message";
}

}  // namespace
}  // namespace cadastra
