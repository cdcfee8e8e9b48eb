/*
 * Builds and sells houses for the current player, on the lot that choisirMaison() stored in the
 * state and that the later calls read from there. acheterMaisons() and vendreMaisons() check their
 * arguments, then leave the work to acheter() and vendre(), where n is the number of houses wanted
 * in the end, not the number to add or remove. Both make all their checks before touching the
 * state, then move the money, set the houses and report the change. The remaining functions only
 * read the state, for the texts and limits shown to the player.
 */
#include "engine/maison.h"

#include "engine/acces_regles.h"
#include "engine/plateau.h"
#include "model/catalogue.h"
#include "model/possessions.h"
#include "model/setup.h"

namespace cadastra {

namespace {

// The lot chosen for building is a coloured lot, and the turn a real seat's.
bool lotValide(const Partie& p) {
    // acheter() and vendre() use the current seat, the category and the lot as indices without
    // testing them again, so this must hold before either is called. The category is tested before
    // nbTitres() is asked about it.
    const Etat& e = p.etat();
    return !p.finie() && e.joueurCourant >= 1 && e.joueurCourant <= NB_SIEGES &&
           e.categorieMaison >= 1 && e.categorieMaison <= 8 && e.terrainMaison >= 1 &&
           e.terrainMaison <= nbTitres(e.categorieMaison);
}

template <typename Texte>
void avertir(Partie& p, Texte&& texte) {
    refuser(p, texte);
}

std::string couleurDe(int categorie) {
    // The empty text also serves as a test: textesMaison() takes it to mean that no coloured lot
    // is chosen.
    return categorie >= 1 && categorie <= 8 ? nomCategorie(categorie) : "";
}

// Every house of a group costs the price of its first lot's houses.
std::int64_t prixMaison(const Etat& e) { return e.terrains[e.categorieMaison][1].prixMaison; }

bool groupeAVous(const Etat& e) { return detenteurGroupe(e, e.categorieMaison) == e.joueurCourant; }

// Buying the lot up to n would leave another lot of the group more than
// one house behind it.
bool ecartAchat(const Etat& e, int n) {
    // With 1, 1 and 0 houses, raising the first lot to 2 is refused, as the third has 0 + 1 < 2.
    // From 1, 1 and 1 it is allowed. The chosen lot is skipped because n replaces its count.
    const int c = e.categorieMaison;
    for (int t = 1; t <= nbTitres(c); ++t)
        if (t != e.terrainMaison && e.terrains[c][t].maisons + 1 < n) return true;
    return false;
}

// Selling the lot down to n would leave another lot more than one house
// ahead of it.
bool ecartVente(const Etat& e, int n) {
    // With 3, 3 and 2 houses, taking the first lot down to 1 is refused, as the second has 3 > 1 +
    // 1. Going down to 2 is allowed.
    const int c = e.categorieMaison;
    for (int t = 1; t <= nbTitres(c); ++t)
        if (t != e.terrainMaison && e.terrains[c][t].maisons > n + 1) return true;
    return false;
}

// Writes the count with no check and no payment: callers must have validated n and moved the
// money.
void poser(Partie& p, int terrain, int n) {
    AccesRegles::etat(p).terrains[p.etat().categorieMaison][terrain].maisons =
        static_cast<Integer>(n);
}

// Houses went up (montant paid) or down (montant received, negative) to n on
// one lot, or on every lot of the group (terrain 0).
void signalerMaisons(Partie& p, int terrain, int n, std::int64_t montant) {
    // With nobody listening there is no event to build.
    if (!ecoute(p)) return;
    Evenement ev{Evenement::Genre::Maisons};
    ev.siege = p.etat().joueurCourant;
    ev.lot = Lot{p.etat().categorieMaison, terrain};
    ev.b = n;
    ev.montant = montant;
    signaler(p, ev);
}

bool acheter(Partie& p, ModeMaison mode, int n) {
    Etat& e = AccesRegles::etat(p);
    const int c = e.categorieMaison;
    if (!groupeAVous(e)) {
        avertir(p, "Vous n'avez pas tous les terrains sur les " + couleurDe(c));
        return false;
    }
    const std::int64_t prix = prixMaison(e);
    const std::int64_t argent = e.courant().argent;
    if (mode == ModeMaison::Lot) {
        const int t = e.terrainMaison;
        const Titre& lot = e.terrains[c][t];
        // The houses to add. Going from 1 to 3 at 50 each gives d = 2 and a cost of 100.
        const int d = n - lot.maisons;
        if (d < 0) {
            avertir(p, "Vous avez " + decimal(lot.maisons) + "maison(s) sur " + lot.nom +
                           ", si vous en voulez " + decimal(n) + ", cliquez sur vendre");
            return false;
        }
        if (d == 0) {
            avertir(p, "Vous avez déja " + decimal(n) + "maisons");
            return false;
        }
        if (ecartAchat(e, n)) {
            avertir(p, "Vous ne pouvez pas avoir plus d'une maison d'écart avec les autres.");
            return false;
        }
        // Having exactly the price is enough; the purchase may leave the player with 0.
        if (d * prix > argent) {
            avertir(p, "Vous n'avez pas assez de sous");
            return false;
        }
        transfert(p, e.joueurCourant, BANQUE, d * prix, Motif::Maisons, Lot{c, t});
        poser(p, t, n);
        // Reported last, so that a listener reading the state finds the houses already in place.
        signalerMaisons(p, t, n, d * prix);
        return true;
    }
    // The whole group, also when no mode was chosen.
    std::int64_t total = 0;
    bool enTrop = false;
    for (int t = 1; t <= nbTitres(c); ++t) {
        const int d = n - e.terrains[c][t].maisons;
        if (d < 0) enTrop = true;
        total += d;
    }
    // Tested before the total, because lots above and below n can cancel out. With 0 and 2 houses
    // and n = 1 the differences are +1 and -1, a total of 0, which would read as "already there
    // everywhere".
    if (enTrop) {
        avertir(p, "Vous avez plus de " + decimal(n) + " maisons, cliquez sur vendre");
        return false;
    }
    if (total == 0) {
        avertir(p, "Vous avez déja " + decimal(n) + " maison(s) partout");
        return false;
    }
    if (total * prix > argent) {
        avertir(p, "Pas assez de sous");
        return false;
    }
    transfert(p, e.joueurCourant, BANQUE, total * prix, Motif::Maisons, Lot{c, 0});
    // No gap check is needed for a group: all its lots end with the same n.
    for (int t = 1; t <= nbTitres(c); ++t) poser(p, t, n);
    signalerMaisons(p, 0, n, total * prix);
    return true;
}

// Half the price of the houses sold, halves to even.
std::int64_t remboursement(std::int64_t nbMaisons, std::int64_t prix) {
    // The sum is halved once, not house by house: two houses at 25 bring 25, where rounding each
    // 12.5 to 12 would bring 24. A single one at 25 brings 12, three bring 38 (37.5).
    return static_cast<std::int64_t>(arrondiPair(static_cast<double>(nbMaisons * prix) / 2.0));
}

bool vendre(Partie& p, ModeMaison mode, int n) {
    Etat& e = AccesRegles::etat(p);
    const int c = e.categorieMaison;
    if (!groupeAVous(e)) {
        avertir(p, "Vous n'avez pas tous les " + couleurDe(c));
        return false;
    }
    const std::int64_t prix = prixMaison(e);
    if (mode == ModeMaison::Lot) {
        const int t = e.terrainMaison;
        const Titre& lot = e.terrains[c][t];
        // The houses to sell, counted the other way round from acheter(): a negative d means that
        // n is above what stands there.
        const int d = lot.maisons - n;
        if (d < 0) {
            avertir(p, "Vous avez " + decimal(lot.maisons) + " maisons sur " + lot.nom +
                           ". Cliquez sur Acheter");
            return false;
        }
        if (d == 0) {
            avertir(p, "Vous avez déja " + decimal(lot.maisons) + " maisons");
            return false;
        }
        if (ecartVente(e, n)) {
            avertir(p,
                    "Vous ne pouvez pas avoir plus d'une maison de différence entre 2 terrains "
                    "d'une même couleur");
            return false;
        }
        transfert(p, BANQUE, e.joueurCourant, remboursement(d, prix), Motif::VenteMaisons,
                  Lot{c, t});
        poser(p, t, n);
        // A negative amount marks a sale for the listeners; the journal tells building from
        // selling by this sign.
        signalerMaisons(p, t, n, -remboursement(d, prix));
        return true;
    }
    if (mode != ModeMaison::Groupe) return false;  // nothing chosen: nothing sold
    std::int64_t total = 0;
    bool manque = false;
    for (int t = 1; t <= nbTitres(c); ++t) {
        const int d = e.terrains[c][t].maisons - n;
        if (d < 0) manque = true;
        total += d;
    }
    // As when buying, this comes before the total: 3 and 1 houses with n = 2 also add up to 0.
    if (manque) {
        avertir(p,
                "Cliquez sur acheter si vous voulez plus de maisons que vous en avez maintenant");
        return false;
    }
    if (total == 0) {
        avertir(p, "Vous avez déja " + decimal(n) + " maison(s)");
        return false;
    }
    transfert(p, BANQUE, e.joueurCourant, remboursement(total, prix), Motif::VenteMaisons,
              Lot{c, 0});
    for (int t = 1; t <= nbTitres(c); ++t) poser(p, t, n);
    signalerMaisons(p, 0, n, -remboursement(total, prix));
    return true;
}

}  // namespace

bool choisirMaison(Partie& p, int categorie, int terrain) {
    // Once the game is over, the choice stays as it was.
    if (p.finie()) return false;
    bool ouvert = false;
    if (categorie >= 1 && categorie <= 8 && terrain >= 1 && terrain <= nbTitres(categorie)) {
        // Later calls find the lot here. A category without houses never reaches this point, so
        // the previous choice survives it.
        AccesRegles::etat(p).categorieMaison = static_cast<Integer>(categorie);
        AccesRegles::etat(p).terrainMaison = static_cast<Integer>(terrain);
        Evenement ev{Evenement::Genre::ChoixMaisons, p.etat().joueurCourant};
        ev.lot = Lot{categorie, terrain};
        signaler(p, ev);
        ouvert = true;
    }
    if (categorie == 9) avertir(p, "Pas de maison sur un club");
    if (categorie == 10) avertir(p, "Pas de maison sur ces propriétés");
    return ouvert;
}

bool acheterMaisons(Partie& p, ModeMaison mode, int n) {
    // The order matters: the stored lot is validated before acheter() uses it. An n outside 0 to 5
    // returns false with no message.
    const bool fait = lotValide(p) && n >= 0 && n <= 5 && acheter(p, mode, n);
    return fait;
}

bool vendreMaisons(Partie& p, ModeMaison mode, int n) {
    // The same guards as for buying; n = 0 is valid and sells all the houses of the lot or group.
    const bool fait = lotValide(p) && n >= 0 && n <= 5 && vendre(p, mode, n);
    return fait;
}

TextesMaison textesMaison(const Etat& e) {
    TextesMaison x;
    const int c = e.categorieMaison;
    x.couleur = couleurDe(c);
    // Without a coloured category the texts all stay empty, and the lots are not looked up.
    if (x.couleur.empty()) return x;
    const int t = e.terrainMaison;
    const std::string nom = t >= 1 && t <= nbTitres(c) ? e.terrains[c][t].nom : std::string();
    x.groupeEntier = "Pour toute la famille des " + x.couleur;
    x.unLot = "Pour " + nom;
    x.propriete = "Département " + nom + ", catégorie " + x.couleur;
    bool aucune = true;
    for (int k = 1; k <= nbTitres(c); ++k) aucune = aucune && e.terrains[c][k].maisons == 0;
    if (aucune) {
        x.maisons = "Vous n'avez pas de maison";
    } else {
        // One sentence for the whole group, lots without houses included: "Vous avez 1 maison(s)
        // sur X et 0 maison(s) sur Y".
        for (int k = 1; k <= nbTitres(c); ++k) {
            const Titre& lot = e.terrains[c][k];
            x.maisons += (k == 1 ? "Vous avez " : " et ") + decimal(lot.maisons) +
                         " maison(s) sur " + lot.nom;
        }
    }
    return x;
}

std::string introMaison(const Etat& e, ModeMaison mode) {
    const int c = e.categorieMaison;
    const int t = e.terrainMaison;
    switch (mode) {
        case ModeMaison::Groupe:
            return "Combien de maisons voudriez vous avoir sur les " + couleurDe(c);
        case ModeMaison::Lot:
            // The stored choice may not be a valid lot yet, so the sentence then ends without a
            // name.
            return "Combien de maisons voudriez vous avoir sur " +
                   (c >= 1 && c <= 8 && t >= 1 && t <= nbTitres(c) ? e.terrains[c][t].nom
                                                                   : std::string());
        case ModeMaison::Aucun:
            break;
    }
    return std::string();
}

std::string coutMaisons(const Etat& e, ModeMaison mode, int n) {
    const int c = e.categorieMaison;
    if (c < 1 || c > 8 || n < 0 || n > 5) return std::string();
    // Houses to add and to remove are counted apart. If some lots are below n and others above,
    // neither sentence applies and the text is empty, just as both buying and selling the group
    // would be refused.
    std::int64_t plus = 0, moins = 0;
    for (int t = 1; t <= nbTitres(c); ++t) {
        if (mode == ModeMaison::Lot && t != e.terrainMaison) continue;
        const int d = n - e.terrains[c][t].maisons;
        (d > 0 ? plus : moins) += d > 0 ? d : -d;
    }
    const std::int64_t prix = e.terrains[c][1].prixMaison;
    // With 1, 1 and 0 houses and n = 2, the group needs 1 + 1 + 2 = 4 houses, 400 at 100 each.
    // Neither the player's money, the ownership nor the gap between lots is looked at, so a price
    // shown does not promise that the purchase is accepted.
    if (plus > 0 && moins == 0) return "Coût de l'achat : " + decimal(plus * prix) + " €";
    // Without a mode chosen, "Vendre" sells nothing.
    if (moins > 0 && plus == 0 && mode != ModeMaison::Aucun)
        return "La vente rapporte " + decimal(remboursement(moins, prix)) + " €";
    return std::string();
}

int maisonsMin(const Etat& e, int c) {
    // Starts from the most a lot can carry, so the first lot can only lower it. When this equals
    // maisonsMax(), the group is evenly built.
    int m = 5;
    for (int t = 1; t <= nbTitres(c); ++t) m = std::min<int>(m, e.terrains[c][t].maisons);
    return m;
}

int maisonsMax(const Etat& e, int c) {
    int m = 0;
    for (int t = 1; t <= nbTitres(c); ++t) m = std::max<int>(m, e.terrains[c][t].maisons);
    return m;
}

bool hypothequeDansGroupe(const Etat& e, int c) {
    // One mortgaged lot is enough. The loop ends at nbTitres(c), so the group record is not
    // consulted.
    for (int t = 1; t <= nbTitres(c); ++t)
        if (e.terrains[c][t].hypotheque != FAUX) return true;
    return false;
}

}  // namespace cadastra
