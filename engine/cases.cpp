/*
 * Carries out what the square under the current player's pawn does. CASES looks the position up in
 * PLATEAU and acts on its kind; a title square only records its group and lot in the shared state,
 * from which payerLoyer has loyerDu work out the rent. Card draws report a wanted move through mvt
 * and futurcase, and CASES makes that move, then calls itself for the new square. The recorded
 * group and lot are cleared at each resolution, so the title of an earlier square is not charged
 * again.
 */
#include "engine/cases.h"

#include <algorithm>

#include "engine/acces_regles.h"
#include "engine/cartes.h"
#include "engine/plateau.h"
#include "model/catalogue.h"
#include "model/montants.h"
#include "model/possessions.h"

namespace cadastra {

namespace {

bool siegeValide(int s) { return s >= 1 && s <= NB_SIEGES; }

// A count outside 0..5 reads the nearest end of the table: 7 gives loyers[5].
Long loyerIndex(const Titre& t, int i) { return t.loyers[std::clamp(i, 0, 5)]; }

// Steps 3 to 5: the rent of the title landed on, paid to its owner.
void payerLoyer(Partie& p, Integer de1, Integer de2) {
    Etat& e = AccesRegles::etat(p);
    const int c = e.categorieCase;
    const int t = e.terrainCase;
    if (c < 1 || c > NB_CATEGORIES || t < 1 || t > 4) return;
    const Titre& titre = e.terrains[c][t];
    const int proprietaire = titre.proprietaire;
    if (!siegeValide(proprietaire) || titre.hypotheque != 0) return;
    const Long montant = loyerDu(e, c, t, de1, de2);
    const int siege = e.joueurCourant;
    // The transfer is requested even when the player stands on his own title; only the message is
    // held back then.
    transfert(p, siege, proprietaire, montant, Motif::Loyer, Lot{c, t});
    if (siege != proprietaire)
        informer(
            p,
            [&] {
                return "Vous donnez " + decimal(montant) + " € à " + e.joueurs[proprietaire].nom;
            },
            titre.nom);
}

}  // namespace

Long loyerDu(const Etat& e, int c, int t, int de1, int de2) {
    if (c < 1 || c > NB_CATEGORIES || t < 1 || t > 4) return 0;
    const Titre& titre = e.terrains[c][t];
    if (titre.proprietaire == 0 || titre.hypotheque != 0) return 0;
    if (c == 10) {
        // 1000 a pip when one player holds both utilities, else 400.
        const Long facteur = detenteurGroupe(e, 10) != 0 ? 1000 : 400;
        // A throw of 3 and 4 costs 7000 with both utilities in one hand, 2800 otherwise.
        return (de1 + de2) * facteur;
    }
    // Counts the owner's titles in group 9, this one included, so the index runs 1..4; mortgaged
    // ones among the others still count.
    if (c == 9) {
        int clubs = 0;
        for (int i = 1; i <= 4; ++i) clubs += e.terrains[9][i].proprietaire == titre.proprietaire;
        return loyerIndex(titre, clubs);
    }
    if (titre.maisons != 0) return loyerIndex(titre, titre.maisons);
    // A bare lot of a complete group pays double.
    if (detenteurGroupe(e, c) != 0) return 2 * titre.loyers[0];
    return titre.loyers[0];
}

void CASES(Partie& p, Integer& de1, Integer& de2) {
    Etat& e = AccesRegles::etat(p);
    if (!siegeValide(e.joueurCourant)) return;
    const int siege = e.joueurCourant;
    Joueur& j = e.courant();

    bool mvt = false;
    Integer futurcase = 0;
    bool tirchance = false;
    e.categorieCase = 0;
    e.terrainCase = 0;

    if (j.position >= 1 && j.position <= 40) {
        const CasePlateau& ici = PLATEAU[static_cast<std::size_t>(j.position)];
        switch (ici.genre) {
            case GenreCase::Depart:
                // A sum over 40 already earns a salary in LANCER, so a pawn going from 38 with a 3
                // ends on square 1 and is paid twice, once there and once here.
                transfert(p, BANQUE, siege, SALAIRE, Motif::Salaire);
                break;
            case GenreCase::Titre:
                e.categorieCase = static_cast<Integer>(ici.categorie);
                e.terrainCase = static_cast<Integer>(ici.terrain);
                break;
            case GenreCase::Caisse:
                CAISSE(p, mvt, futurcase, tirchance);
                break;
            case GenreCase::Chance:
                CHANCE(p, mvt, futurcase);
                break;
            case GenreCase::ImpotRevenu:
                transfert(p, siege, CAGNOTTE, IMPOT_REVENU, Motif::Impot);
                informer(p, "-" + decimal(IMPOT_REVENU) + " €", ici.nom);
                break;
            case GenreCase::TaxeLuxe:
                transfert(p, siege, CAGNOTTE, TAXE_LUXE, Motif::Impot);
                informer(p, "-" + decimal(TAXE_LUXE) + " €", ici.nom);
                break;
            case GenreCase::ParcGratuit:
                informer(
                    p,
                    [&] {
                        return e.cagnotte > 0 ? "Vous gagnez " + decimal(e.cagnotte) + " €"
                                              : std::string("Pas de sous sur le parc");
                    },
                    ici.nom);
                // The message above reads the pot, so it has to come before this transfer pays it
                // out.
                transfert(p, CAGNOTTE, siege, e.cagnotte, Motif::Cagnotte);
                break;
            case GenreCase::AllezPrison:
                j.position = CASE_PRISON;
                j.prison = 0;
                if (ecoute(p)) signaler(p, Evenement{Evenement::Genre::EntreePrison, siege});
                informer(p, "Vous allez en prison");
                // With two doubles still counted, a double thrown to get out would be the third in
                // LANCER and keep him in prison.
                if (e.nbDoubles != 0) {
                    // His last throw of the turn is now a first try for a double.
                    e.nbDoubles = 0;
                    informer(p, MESSAGE_TENTEZ_LE_DOUBLE);
                }
                break;
            case GenreCase::Prison:
                break;
        }
    }

    payerLoyer(p, de1, de2);

    // Stands before the move test because this second card may itself ask for a move.
    if (tirchance) CHANCE(p, mvt, futurcase);

    if (mvt) {
        // Cards only name squares 1..40; the loop keeps any other value on the board.
        const int depart = j.position;
        j.position = reculer(futurcase, 0);
        if (ecoute(p)) {
            Evenement ev{Evenement::Genre::Deplacement, siege};
            ev.a = depart;
            ev.b = j.position;
            ev.drapeau = true;
            signaler(p, ev);
        }
        PION(p);
        // A card move has no throw of its own: a utility reached this way is charged for 2 pips,
        // 800 or 2000.
        Integer un = 1;
        Integer un2 = 1;
        CASES(p, un, un2);
    }

}

}  // namespace cadastra
