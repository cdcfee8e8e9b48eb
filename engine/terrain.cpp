/*
 * Carries out the purchase, mortgage and sale of lots for the current player, and prepares the
 * texts that describe a title. The three actions follow one path: check that the game is on and
 * the seat is real, check the lot, then move the money, change the deed and signal the event.
 * Mortgaging, freeing and selling also ask the player first, and any answer but yes leaves the
 * state as it was. They return true only when the deed really changed. The view functions at the
 * end read the state without changing it.
 */
#include "engine/terrain.h"

#include "engine/acces_regles.h"
#include "engine/plateau.h"
#include "model/catalogue.h"
#include "model/setup.h"

namespace cadastra {

namespace {

constexpr const char* TITRE_HYPOTHEQUE = "Hyphotéquer";
constexpr const char* TITRE_VENTE = "Vendre un terrain";

// A seat that may act: the game is on and the turn belongs to a real seat.
bool peutAgir(const Partie& p) {
    return !p.finie() && p.etat().joueurCourant >= 1 && p.etat().joueurCourant <= NB_SIEGES;
}

template <typename Texte>
void avertir(Partie& p, Texte&& texte) {
    refuser(p, texte);
}

// Asked of the current player, about one of his lots.
template <typename Texte>
bool demander(Partie& p, Sujet sujet, int categorie, int terrain, Texte&& texte,
              const char* titre) {
    const Question q{p.etat().joueurCourant, sujet, Lot{categorie, terrain}, nullptr};
    // Anything other than an explicit yes counts as no, so callers can simply stop on false.
    return question(p, q, texte, titre) == REPONSE_OUI;
}

// A lot changed hands with the bank or was mortgaged or lifted.
void signalerLot(Partie& p, Evenement::Genre genre, int categorie, int terrain,
                 std::int64_t montant) {
    if (!ecoute(p)) return;
    Evenement ev{genre};
    ev.siege = p.etat().joueurCourant;
    ev.lot = Lot{categorie, terrain};
    ev.montant = montant;
    signaler(p, ev);
}

// The seat's name, or nothing for a number that is no seat.
std::string nomSiege(const Etat& e, int siege) {
    return siege >= 1 && siege <= NB_SIEGES ? e.joueurs[siege].nom : std::string();
}

// The current player owns this title.
bool estAVous(const Etat& e, int categorie, int terrain) {
    // The range test comes first so that a bad category or lot number never reaches the array.
    return estTitre(categorie, terrain) &&
           e.terrains[categorie][terrain].proprietaire == e.joueurCourant;
}

}  // namespace

namespace {
// Mortgage and sale act only on the current player's own titles; any other
// choice is refused, and the money labels are refreshed as after every try.
bool refuseCarPasAVous(Partie& p, int categorie, int terrain) {
    // True means the player has been told and the caller must stop; false means the lot is a real
    // title of his, safe to index.
    if (estAVous(p.etat(), categorie, terrain)) return false;
    avertir(p, "Ce terrain n'est pas à vous");
    return true;
}
}  // namespace

bool estTitre(int categorie, int terrain) {
    return categorie >= 1 && categorie <= NB_CATEGORIES && terrain >= 1 &&
           terrain <= nbTitres(categorie);
}

// Dividing by 2.0 keeps the half for the rounding to settle: a price of 5 gives 2.5, hence 2, and
// a price of 7 gives 3.5, hence 4.
Long creditHypotheque(const Titre& t) { return static_cast<Long>(arrondiPair(t.prix / 2.0)); }

double coutLeveeHypotheque(const Titre& t) { return t.prix * 1.1 / 2; }

Long prixVenteBanque(const Titre& t) {
    // The mortgage already paid out half the price, so a quarter more brings the total to the
    // usual three quarters: for 6000, 3000 + 1500 = 4500.
    if (t.hypotheque == VRAI) return static_cast<Long>(arrondiPair(t.prix / 4.0));
    // Tripled in 64 bits, since three times a large price might not fit the money type.
    const std::int64_t triple = 3 * static_cast<std::int64_t>(t.prix);
    return static_cast<Long>(arrondiPair(static_cast<double>(triple) / 4.0));
}

bool acheterTerrain(Partie& p, int categorie, int terrain) {
    if (!peutAgir(p)) return false;
    Etat& e = AccesRegles::etat(p);
    // After a double he may still buy before throwing again.
    if (e.aJoue == 0 && e.nbDoubles == 0) {
        avertir(p, "Vous ne pouvez pas acheter au début du tour");
        return false;
    }
    // estTitre also protects the indexing below. The lot asked for must be the one recorded for
    // the square landed on, so browsing to another deed does not allow buying it.
    if (!estTitre(categorie, terrain) || categorie != e.categorieCase || terrain != e.terrainCase) {
        avertir(p, "Vous n'êtes pas sur ce terrain");
        return false;
    }
    Titre& d = e.terrains[categorie][terrain];
    if (d.proprietaire != 0) {
        avertir(p, "Ce terrain appartient déja à " + nomSiege(e, d.proprietaire));
        return false;
    }
    Joueur& j = e.courant();
    // Holding exactly the price is enough, and the purchase can leave him with nothing but not in
    // debt.
    if (j.argent < d.prix) {
        avertir(p, "Vous n'avez pas assez de sous");
        return false;
    }

    transfert(p, e.joueurCourant, BANQUE, d.prix, Motif::Achat, Lot{categorie, terrain});
    d.proprietaire = e.joueurCourant;
    // Signalled last, so a listener finds the lot already in its new owner's name.
    signalerLot(p, Evenement::Genre::Achat, categorie, terrain, d.prix);
    return true;
}

// One action serves both ways: the lot's present state decides whether it is freed or mortgaged.
// For a price of 6000, mortgaging brings 3000 and freeing costs 3300.
bool hypothequerTerrain(Partie& p, int categorie, int terrain) {
    if (!peutAgir(p)) return false;
    Etat& e = AccesRegles::etat(p);
    if (refuseCarPasAVous(p, categorie, terrain)) return false;
    Titre& d = e.terrains[categorie][terrain];
    bool fait = false;
    if (d.hypotheque != 0) {
        // Freeing it costs half the price and ten per cent more. The player
        // pays that amount in whole euros, and holding exactly what the
        // question announced is enough (6000 * 1.1 / 2 is 3300 and a hair).
        const double cout = coutLeveeHypotheque(d);
        // The test, the payment and the event below share this rounded amount, while the question
        // shows the unrounded cost.
        const std::int64_t aPayer = static_cast<std::int64_t>(arrondiPair(cout));
        if (demander(
                p, Sujet::Levee, categorie, terrain,
                [&] {
                    return "Voulez vous enlever l'hypothèque sur " + d.nom +
                           ". Il vous en coutera " + decimal15(cout);
                },
                TITRE_HYPOTHEQUE)) {
            // His money is looked at after he says yes, so a player who is short still gets the
            // question; the lot then stays mortgaged and the result is false.
            if (e.courant().argent < aPayer) {
                avertir(p, "Vous n'avez pas assez de sous.");
            } else {
                transfert(p, e.joueurCourant, BANQUE, aPayer, Motif::Levee,
                          Lot{categorie, terrain});
                d.hypotheque = FAUX;
                fait = true;
                signalerLot(p, Evenement::Genre::Levee, categorie, terrain, aPayer);
            }
        }
    } else if (demander(
                   p, Sujet::Hypotheque, categorie, terrain,
                   [&] {
                       return "Voulez vous hypothèquer " + d.nom + ". Vous recevrez " +
                              decimal15(d.prix / 2.0) +
                              " Euros. Vous ne percevrez plus d'argent quand quelqu'un tombe "
                              "chez vous.";
                   },
                   TITRE_HYPOTHEQUE)) {
        transfert(p, BANQUE, e.joueurCourant, creditHypotheque(d), Motif::Hypotheque,
                  Lot{categorie, terrain});
        d.hypotheque = VRAI;
        fait = true;
        // The credit depends on the price alone, so working it out again after the flag is set
        // gives the amount just paid.
        signalerLot(p, Evenement::Genre::Hypotheque, categorie, terrain, creditHypotheque(d));
    }
    return fait;
}

bool vendreTerrain(Partie& p, int categorie, int terrain) {
    if (!peutAgir(p)) return false;
    Etat& e = AccesRegles::etat(p);
    if (refuseCarPasAVous(p, categorie, terrain)) return false;
    // Clubs and utilities carry no houses.
    if (categorie <= 8) {
        // The whole group is searched, not just the lot for sale: a house on a neighbouring lot
        // blocks the sale too.
        for (int t = 1; t <= nbTitres(categorie); ++t) {
            if (e.terrains[categorie][t].maisons > 0) {
                avertir(p,
                        "Vous devez vendre vos maisons sur cette couleur avant de pouvoir "
                        "vendre votre terrain");
                return false;
            }
        }
    }
    Titre& d = e.terrains[categorie][terrain];
    // Fixed before the mortgage flag is cleared below, because the price depends on it. The
    // question, the payment and the event then agree.
    const Long prix = prixVenteBanque(d);
    if (!demander(
            p, Sujet::Vente, categorie, terrain,
            [&] {
                return "Voulez vous vraiment vendre " + d.nom + " à la banque pour " +
                       decimal(prix) + " €";
            },
            TITRE_VENTE)) {
        return false;
    }
    transfert(p, BANQUE, e.joueurCourant, prix, Motif::Vente, Lot{categorie, terrain});
    d.proprietaire = 0;
    // A mortgage does not follow the lot to the bank, so the next buyer gets it free of one.
    d.hypotheque = FAUX;
    signalerLot(p, Evenement::Genre::Vente, categorie, terrain, prix);
    informer(p, [&] { return d.nom + " vendu"; });
    return true;
}

VueTitre vueTitre(const Etat& e, int categorie, int terrain) {
    VueTitre v;
    // Numbers out of range give back the blank view, with its empty texts and every flag false.
    if (categorie < 1 || categorie > NB_CATEGORIES || terrain < 1 || terrain > 4) return v;
    const Titre& d = e.terrains[categorie][terrain];
    v.mentionHypotheque = d.hypotheque == VRAI ? "Ce terrain est hypothéqué" : "";
    // Groups with fewer than four lots get empty names in the remaining places.
    for (int t = 1; t <= 4; ++t)
        v.titres[t] = t <= nbTitres(categorie) ? e.terrains[categorie][t].nom : std::string();
    v.prixMaison = decimal(d.prixMaison) + " €";
    v.proprietaire = d.proprietaire == 0 ? std::string("l'Etat") : nomSiege(e, d.proprietaire);
    v.nom = d.nom;
    v.prixTerrain = decimal(d.prix) + " €";
    // Categories 1 to 8 are the colour groups and 9 the clubs; past the guard above, what remains
    // is the utilities.
    if (categorie <= 8) {
        v.loyersMaisons = true;
        v.troisiemeTitre = nbTitres(categorie) >= 3;
        v.loyersEcrits = true;
        for (int i = 0; i <= 5; ++i) v.loyers[i] = decimal(d.loyers[i]);
    } else if (categorie == 9) {
        v.troisiemeTitre = true;
        v.quatriemeTitre = true;
        v.loyersClubs = true;
    } else {
        v.loyersEau = true;
    }
    return v;
}

ChoixTitre titreOuverture(const Etat& e) {
    // A zero in either field means there is no lot to show, and the window falls back on the first
    // lot of the first group.
    if (e.categorieCase != 0 && e.terrainCase != 0 && estTitre(e.categorieCase, e.terrainCase))
        return {e.categorieCase, e.terrainCase};
    return {1, 1};
}

std::string libelleInfo(const Etat& e) { return "Info " + nomSiege(e, e.joueurCourant); }

std::string libelleArgent(const Etat& e) {
    // Without a real current seat the label shows zero instead of reading a player who does not
    // exist.
    const Long argent =
        e.joueurCourant >= 1 && e.joueurCourant <= NB_SIEGES ? e.courant().argent : 0;
    return "Vous avez " + decimal(argent) + " €";
}

}  // namespace cadastra
