/*
 * Holds the two decks as tables of effects and plays a draw from either one. A draw picks a random
 * slot, announces the card, applies its effect, then closes the gap in the deck or refills it.
 * Most cards that move the pawn only set mvt and futurcase, leaving the move to the caller; the
 * prison card places the pawn itself. A request for a Chance card in place of a payment likewise
 * goes back to the caller through tirchance.
 */
#include "engine/cartes.h"

#include <algorithm>

#include "engine/acces_regles.h"
#include "engine/plateau.h"
#include "model/montants.h"

namespace cadastra {

namespace {

constexpr Carte amende(const char* m, Long montant) { return {m, Effet::Amende, montant}; }
constexpr Carte gain(const char* m, Long montant) { return {m, Effet::Gain, montant}; }
constexpr Carte reparations(const char* m, Long maison, Long hotel) {
    return {m, Effet::Reparations, maison, hotel};
}
constexpr Carte avancerJusqua(const char* m, Integer c) {
    return {m, Effet::AvancerJusqua, 0, 0, c};
}
constexpr Carte allerA(const char* m, Integer c) { return {m, Effet::AllerA, 0, 0, c}; }
constexpr Carte caseDepart(const char* m) { return {m, Effet::CaseDepart, 20000, 0, 1}; }
// Here the amount field holds a number of squares, not money.
constexpr Carte recul(const char* m, Long n) { return {m, Effet::Reculer, n}; }
constexpr Carte prison(const char* m) { return {m, Effet::Prison}; }
constexpr Carte liberation(const char* m) { return {m, Effet::Liberation}; }
constexpr Carte payerOuChance(const char* m, Long montant) {
    return {m, Effet::PayerOuChance, montant};
}
constexpr Carte anniversaire(const char* m, Long montant) {
    return {m, Effet::Anniversaire, montant};
}

// The 1000 € is written into the text, while the sum paid comes from the card's own amount, so the
// two must be changed together.
constexpr const char* QUESTION_CHOIX =
    "Vous voulez payer 1000 €? (si vous répondez non, vous tirerez une carte chance)";

}  // namespace

// Chance cards.
// clang-format off
const std::array<Carte, 17> CARTES_CHANCE = {{
    {},
    /*  1 */ amende("Payez pour frais de scolarité : 15000 €", 15000),
    /*  2 */ amende("Amende pour excès de vitesse : 1500 €", 1500),
    /*  3 */ reparations("Faites des réparations pour un montant de 2500F/maison+10000/hotel",
                         2500, 10000),
    /*  4 */ avancerJusqua("Avancez jusqu'aux Landes", 12),
    /*  5 */ gain("Votre immeuble et votre prêt vous rapportent 15000 €", 15000),
    /*  6 */ recul("Reculez de 3 cases", 3),
    /*  7 */ gain("Vous avez gagné le prix de mots croisé : 10000 €", 10000),
    /*  8 */ avancerJusqua("Allez à Nantes", 16),
    /*  9 */ allerA("Rendez vous en Isère", 40),
    /* 10 */ gain("La banque vous verse un dividende de 5000 €", 5000),
    /* 11 */ amende("Amende pour ivresse : 2000 €", 2000),
    /* 12 */ caseDepart("Avancez jusqu'à la case départ"),
    /* 13 */ reparations("Vous êtes imposés pour les réparations de voirie à raison de "
                         "4000/maison+11500/hôtel",
                         4000, 11500),
    /* 14 */ avancerJusqua("Rendez vous en Oise", 25),
    /* 15 */ prison("Allez en prison"),
    /* 16 */ liberation("Vous êtes libéré de prison"),
}};

// Community-chest cards.
const std::array<Carte, 17> CARTES_CAISSE = {{
    {},
    /*  1 */ gain("La vente de votre stock vous rapporte 5000 €", 5000),
    /*  2 */ gain("Erreur de la banque en votre faveur de 20000 €", 20000),
    /*  3 */ gain("Recevez votre intérêt sur l'emprunt à 7% : 2500 €", 2500),
    /*  4 */ gain("Recevez votre revenu annuel : 10000 €", 10000),
    /*  5 */ amende("Payez à l'hôpital 10000 €", 10000),
    /*  6 */ payerOuChance("Payez 1000 € ou bien tirez une carte chance", 1000),
    /*  7 */ allerA("Retournez au Gard", 2),
    /*  8 */ amende("Payez votre police d'assurance s'élevant à 5000 €", 5000),
    /*  9 */ amende("Payez la note du médecin : 5000 €", 5000),
    /* 10 */ gain("Vous gagnez le 2ème prix de beauté : Recevez 1000 €", 1000),
    /* 11 */ gain("Les contributions vous remboursent la somme de 2000 €", 2000),
    /* 12 */ caseDepart("Placez-vous sur la case départ"),
    /* 13 */ anniversaire("C'est votre anniversaire : chaque joueur doit vous donner 1000 €", 1000),
    /* 14 */ gain("Vous héritez de 10000 €", 10000),
    /* 15 */ prison("Allez en prison"),
    /* 16 */ liberation("Vous êtes libéré de prison"),
}};
// clang-format on

Integer reculer(int position, int n) {
    // Squares run from 1 to 40, so the sum is done from 0 to 39. In C++ the remainder of a
    // negative number is negative, hence the added 40: from square 2 back 3 gives -2, then 38, and
    // so square 39.
    const int r = ((position - 1 - n) % 40 + 40) % 40;
    return static_cast<Integer>(r + 1);
}

namespace {

bool siegeValide(int s) { return s >= 1 && s <= NB_SIEGES; }

// The flag is passed as a member pointer so that one search serves both decks. Eliminated seats
// are skipped, so a card they held does not stay out of the next refill.
bool tenue(const Etat& e, Integer Joueur::*drapeau) {
    for (int s = 1; s <= NB_SIEGES; ++s)
        if (e.joueurs[s].elimine == FAUX && e.joueurs[s].*drapeau == VRAI) return true;
    return false;
}

void remplir(Paquet& paquet, bool carte16Tenue) {
    // The "libéré de prison" card is number 16 in both tables, so a deck of 15 is enough to leave
    // it out while a player keeps it. The slots are filled in order; chance comes in when a slot
    // is picked.
    paquet.nombre = carte16Tenue ? 15 : 16;
    for (Integer i = 1; i <= paquet.nombre; ++i) paquet.cartes[i] = i;
}

// Closes the gap left at slot deb, where fin is the count after the draw. With 16 cards and slot 5
// drawn, slots 5 to 15 take the values of 6 to 16. When the last slot is drawn the loop does
// nothing, as the lower count already drops it.
void decaler(Paquet& paquet, Integer deb, Integer fin) {
    // The highest slot read is fin + 1, at most 16.
    for (int i = std::max<int>(deb, 1); i <= std::min<int>(fin, 15); ++i)
        paquet.cartes[i] = paquet.cartes[i + 1];
}

// Total of the repair cards: a hotel costs `hotel`, each house `maison`.
Long totalReparations(const Etat& e, Long maison, Long hotel) {
    // Summed in 64 bits and clamped at the end so that the result fits a Long.
    std::int64_t total = 0;
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        for (int t = 1; t <= 5; ++t) {
            const Titre& titre = e.terrains[c][t];
            if (titre.proprietaire != e.joueurCourant) continue;
            // A count of 5 is a hotel and is charged at the hotel rate alone. At 2500 and 10000, a
            // lot with 3 houses and one with a hotel cost 7500 + 10000 = 17500.
            total += titre.maisons == 5 ? hotel : static_cast<std::int64_t>(titre.maisons) * maison;
        }
    }
    return static_cast<Long>(std::clamp<std::int64_t>(total, 0, 2'000'000'000));
}

// What the card does once its message has been read. `drapeau` is the
// deck's "libéré de prison" flag.
void appliquer(Partie& p, const Carte& carte, Integer Joueur::*drapeau, bool& mvt,
               Integer& futurcase, bool& tirchance) {
    Etat& e = AccesRegles::etat(p);
    const int siege = e.joueurCourant;
    Joueur& j = e.courant();
    switch (carte.effet) {
        case Effet::Amende:
            transfert(p, siege, CAGNOTTE, carte.montant, Motif::Carte);
            break;
        case Effet::Gain:
            transfert(p, BANQUE, siege, carte.montant, Motif::Carte);
            break;
        case Effet::Reparations:
            transfert(p, siege, CAGNOTTE, totalReparations(e, carte.montant, carte.hotel),
                      Motif::Carte);
            break;
        // The start is square 1, so comparing square numbers shows whether the pawn passes it:
        // going to 12 from 30 pays the salary, from 8 it does not.
        case Effet::AvancerJusqua:
            // The salary for passing the start square on the way forward.
            if (j.position > carte.destination)
                transfert(p, BANQUE, siege, SALAIRE, Motif::Salaire);
            mvt = true;
            futurcase = carte.destination;
            break;
        // Unlike the case above, this pays no salary, even when the destination has a lower
        // number.
        case Effet::AllerA:
            mvt = true;
            futurcase = carte.destination;
            break;
        case Effet::CaseDepart:
            // This is the payment for the passage only; the 20000 € for stopping on the square is
            // not paid here.
            transfert(p, BANQUE, siege, carte.montant, Motif::Salaire);
            mvt = true;
            futurcase = carte.destination;
            break;
        case Effet::Reculer:
            mvt = true;
            futurcase = reculer(j.position, static_cast<int>(carte.montant));
            break;
        case Effet::Prison:
            // The pawn is placed directly and mvt is left alone, so this card asks the caller for
            // no move.
            j.position = CASE_PRISON;
            j.prison = 0;
            if (ecoute(p)) signaler(p, Evenement{Evenement::Genre::EntreePrison, siege});
            if (e.nbDoubles != 0) informer(p, MESSAGE_TENTEZ_LE_DOUBLE);
            break;
        case Effet::Liberation:
            // The flag belongs to the deck being played, and it keeps card 16 out of that deck's
            // refills while it is set.
            j.*drapeau = VRAI;
            break;
        case Effet::PayerOuChance:
            // Only an explicit No asks for a Chance card; any other answer pays.
            if (question(p, Question{siege, Sujet::PayerOuChance, Lot{}, nullptr}, QUESTION_CHOIX,
                         TITRE_CAISSE) == REPONSE_NON)
                tirchance = true;
            else
                transfert(p, siege, BANQUE, carte.montant, Motif::Carte);
            break;
        case Effet::Anniversaire:
            for (int s = 1; s <= NB_SIEGES; ++s)
                if (s != siege && e.joueurs[s].elimine == FAUX)
                    transfert(p, s, siege, carte.montant, Motif::Anniversaire);
            break;
    }
}

using Decvec = void (*)(Partie&, Integer&, Integer&);
using Remplir = void (*)(Partie&);

// One draw from a deck, its message, its effect, then the deck loses the card
// or is refilled.
void jouerCarte(Partie& p, Paquet& paquet, const std::array<Carte, 17>& cartes, const char* titre,
                Integer Joueur::*drapeau, Pioche pioche, Decvec decvec, Remplir remplirPaquet,
                bool& mvt, Integer& futurcase, bool& tirchance) {
    Integer k = tirerCarte(p, pioche);
    const Integer numero = paquet.cartes[k];
    // A slot holding a number outside 1 to 16 has no effect, but it is still removed from the deck
    // below.
    if (numero >= 1 && numero <= 16) {
        const Carte& carte = cartes[static_cast<std::size_t>(numero)];
        if (ecoute(p)) {
            Evenement ev{Evenement::Genre::Carte, p.etat().joueurCourant};
            // The deck is recognised by its address, so the caller must pass the game's own deck
            // and not a copy.
            ev.a = &paquet == &p.etat().paquetChance ? 1 : 2;
            ev.b = numero;
            ev.texte = carte.message;
            signaler(p, ev);
        }
        informer(p, carte.message, titre);
        appliquer(p, carte, drapeau, mvt, futurcase, tirchance);
    }
    // This must come after the effect. If the last card left is number 16, its flag is already set
    // when the deck is refilled, so the card is not both in the deck and in a player's hand.
    if (paquet.nombre > 1) {
        // The count goes down first because the shift expects the new count and reads one slot
        // beyond it.
        --paquet.nombre;
        decvec(p, k, paquet.nombre);
    } else {
        remplirPaquet(p);
    }
}

}  // namespace

// Returns a slot in the deck, not a card number, and leaves the card in place; the caller removes
// it. An empty deck or an impossible count is refilled first, and the reference to the deck then
// shows the new count.
Integer tirerCarte(Partie& p, Pioche pioche) {
    const bool chance = pioche == Pioche::Chance;
    const Paquet& paquet = chance ? p.etat().paquetChance : p.etat().paquetCaisse;
    if (paquet.nombre < 1 || paquet.nombre > 16) {
        if (chance)
            remplirPaquetChance(p);
        else
            remplirPaquetCaisse(p);
    }
    const double r = p.svc.Rnd();
    // With 16 cards, a draw of 0.5 gives 16 * 0.5 + 1 = slot 9. The clamp covers a draw of exactly
    // 1, which would give 17.
    int k = static_cast<int>(paquet.nombre * r + 1);
    k = std::clamp(k, 1, static_cast<int>(paquet.nombre));
    return static_cast<Integer>(k);
}

void DECVEC(Partie& p, Integer& deb, Integer& fin) {
    decaler(AccesRegles::etat(p).paquetCaisse, deb, fin);
}
void DECVEC2(Partie& p, Integer& deb, Integer& fin) {
    decaler(AccesRegles::etat(p).paquetChance, deb, fin);
}

bool carteChanceTenue(const Etat& e) { return tenue(e, &Joueur::liberationChance); }
bool carteCaisseTenue(const Etat& e) { return tenue(e, &Joueur::liberationCaisse); }

void remplirPaquetChance(Partie& p) {
    remplir(AccesRegles::etat(p).paquetChance, carteChanceTenue(p.etat()));
}
void remplirPaquetCaisse(Partie& p) {
    remplir(AccesRegles::etat(p).paquetCaisse, carteCaisseTenue(p.etat()));
}

// mvt and futurcase are written only by cards that move the pawn, so the caller must set them
// beforehand.
void CHANCE(Partie& p, bool& mvt, Integer& futurcase) {
    if (!siegeValide(p.etat().joueurCourant)) return;
    bool inutile = false;  // no Chance card asks for another draw
    jouerCarte(p, AccesRegles::etat(p).paquetChance, CARTES_CHANCE, TITRE_CHANCE,
               &Joueur::liberationChance, Pioche::Chance, DECVEC2, remplirPaquetChance, mvt,
               futurcase, inutile);
}

void CAISSE(Partie& p, bool& mvt, Integer& futurcase, bool& tirchance) {
    // Cleared before the seat check, so the caller can read it even when no card is drawn.
    tirchance = false;
    if (!siegeValide(p.etat().joueurCourant)) return;
    jouerCarte(p, AccesRegles::etat(p).paquetCaisse, CARTES_CAISSE, TITRE_CAISSE,
               &Joueur::liberationCaisse, Pioche::Caisse, DECVEC, remplirPaquetCaisse, mvt,
               futurcase, tirchance);
}

}  // namespace cadastra
