/*
 * Checks a trade proposed by the current player, puts it to the partner and carries it out on a
 * yes. proposerEchange reads the two sums, then tests partner, lots, owners, houses and money in
 * turn, and stops at the first failure with its reason given through refuser. It moves no lot or
 * money until the partner has agreed; then the owners are rewritten and the sums transferred. The
 * left side is what the proposer gives, the right side what he receives.
 */
#include "engine/echange.h"

#include <algorithm>
#include <limits>

#include "engine/acces_regles.h"
#include "engine/plateau.h"
#include "model/catalogue.h"

namespace cadastra {

namespace {

constexpr const char* TITRE_ECHANGE = "Echange";

bool siegeValable(int siege) { return siege >= 1 && siege <= NB_SIEGES; }

// The group is tested before nbTitres is called with it, and a proposed lot has to pass here
// before it may index terrains.
bool existe(const Lot& lot) {
    return lot.categorie >= 1 && lot.categorie <= NB_CATEGORIES && lot.terrain >= 1 &&
           lot.terrain <= nbTitres(lot.categorie);
}

// Board order, each lot once: a box ticked twice is still one lot.
std::vector<Lot> ranger(std::vector<Lot> lots) {
    std::sort(lots.begin(), lots.end(), [](const Lot& a, const Lot& b) {
        return a.categorie != b.categorie ? a.categorie < b.categorie : a.terrain < b.terrain;
    });
    // unique drops only equal neighbours, hence the sort: (3,2), (1,1), (3,2) becomes (1,1),
    // (3,2).
    lots.erase(std::unique(lots.begin(), lots.end()), lots.end());
    return lots;
}

// Looks at the whole group, so a house on one lot also blocks the trade of its bare neighbours.
bool maisonsSurCouleur(const Etat& e, int categorie) {
    for (int t = 1; t <= nbTitres(categorie); ++t)
        if (e.terrains[categorie][t].maisons != 0) return true;
    return false;
}

// "Gard, Lozère (hypothéqué), 5000 €", or "rien".
std::string inventaire(const Etat& e, const std::vector<Lot>& lots, Long somme) {
    std::string texte;
    auto ajouter = [&texte](const std::string& morceau) {
        if (!texte.empty()) texte += ", ";
        texte += morceau;
    };
    for (const Lot& lot : lots) {
        const Titre& titre = e.terrains[lot.categorie][lot.terrain];
        ajouter(titre.hypotheque != 0 ? titre.nom + " (hypothéqué)" : titre.nom);
    }
    if (somme != 0) ajouter(decimal(somme) + " €");
    return texte.empty() ? std::string("rien") : texte;
}

// The lot goes to the other seat.
void passer(Partie& p, const Lot& lot, int vers) {
    // Only the owner changes: a mortgage goes along with the lot.
    AccesRegles::etat(p).terrains[lot.categorie][lot.terrain].proprietaire =
        static_cast<Integer>(vers);
}

}  // namespace

// Accepts digits only, so the sum is never negative and "5 000" fails at the space; an empty text
// reads as 0.
std::optional<Long> lireSomme(const std::string& texte) {
    std::int64_t somme = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9') return std::nullopt;
        // Digits beyond what any purse holds read as the most there is:
        // more than the payer has.
        somme = std::min<std::int64_t>(somme * 10 + (c - '0'), std::numeric_limits<Long>::max());
    }
    return static_cast<Long>(somme);
}

bool proposerEchange(Partie& p, const Proposition& proposition) {
    Etat& e = AccesRegles::etat(p);
    const int a = e.joueurCourant;
    // No text is left here, so the command fails with an empty reason.
    if (p.finie() || !siegeValable(a) || e.joueurs[a].elimine != 0) return false;

    const std::optional<Long> gauche = lireSomme(proposition.sommeGauche);
    if (!gauche) {
        refuser(p,
                "La somme de gauche doit être écrite en chiffres, sans espaces, ni virgules, ni "
                "symbole €");
        return false;
    }
    const std::optional<Long> droite = lireSomme(proposition.sommeDroite);
    if (!droite) {
        refuser(p,
                "La somme de droite doit être écrite en chiffres, sans espaces, ni virgules, ni "
                "symbole €");
        return false;
    }

    const int b = proposition.partenaire;
    if (b == a) {
        refuser(p, "Vous ne pouvez pas échanger avec vous-même");
        return false;
    }
    if (!siegeValable(b) || e.joueurs[b].elimine != 0) {
        refuser(p, "Choisissez un joueur encore en jeu");
        return false;
    }
    // Bound only after the seat check, since b comes from the proposal and may lie outside the
    // table.
    const Joueur& partenaire = e.joueurs[b];

    if (proposition.donnes.empty() && proposition.recus.empty() && *gauche == 0 && *droite == 0) {
        refuser(p, "Il n'y a rien à échanger");
        return false;
    }

    for (const auto* lots : {&proposition.donnes, &proposition.recus}) {
        for (const Lot& lot : *lots) {
            if (!existe(lot)) {
                refuser(p, "Ce terrain n'existe pas");
                return false;
            }
        }
    }
    // These sorted lists serve the checks, the message and the exchange; the question to the
    // partner still points to the proposal as it was made.
    const std::vector<Lot> donnes = ranger(proposition.donnes);
    const std::vector<Lot> recus = ranger(proposition.recus);

    // The proposal may have been made a while ago, the game going on since.
    for (const Lot& lot : donnes) {
        const Titre& titre = e.terrains[lot.categorie][lot.terrain];
        if (titre.proprietaire != a) {
            refuser(p, titre.nom + " n'est pas à vous");
            return false;
        }
    }
    for (const Lot& lot : recus) {
        const Titre& titre = e.terrains[lot.categorie][lot.terrain];
        if (titre.proprietaire != b) {
            refuser(p, titre.nom + " n'est pas à " + partenaire.nom);
            return false;
        }
    }

    for (const auto* lots : {&donnes, &recus}) {
        for (const Lot& lot : *lots) {
            if (maisonsSurCouleur(e, lot.categorie)) {
                refuser(p,
                        "Il faut vendre les maisons sur cette couleur avant de pouvoir échanger " +
                            e.terrains[lot.categorie][lot.terrain].nom);
                return false;
            }
        }
    }

    // Nobody pays more than he has.
    if (*gauche > 0 && e.joueurs[a].argent < *gauche) {
        refuser(p, "Vous n'avez pas assez de sous");
        return false;
    }
    // Each side needs its full sum in hand, not the difference: giving 5000 against 3000 still
    // takes 5000. A sum of 0 passes whatever the purse holds.
    if (*droite > 0 && partenaire.argent < *droite) {
        refuser(p, partenaire.nom + " n'a pas assez de sous");
        return false;
    }

    // Written from the partner's side, so what the proposer gives is listed as received.
    const std::string demande = partenaire.nom + ", acceptez-vous l'échange proposé par " +
                                e.joueurs[a].nom +
                                "?\nVous recevez : " + inventaire(e, donnes, *gauche) +
                                "\nVous donnez : " + inventaire(e, recus, *droite);
    // Holds a pointer to the caller's proposal, which has to live until question returns.
    const Question q{b, Sujet::Echange, Lot{}, &proposition};
    const bool decide = p.decideurs[static_cast<std::size_t>(b)] != nullptr;
    // Any answer but REPONSE_OUI counts as a refusal.
    const bool oui = question(p, q, demande, TITRE_ECHANGE) == REPONSE_OUI;
    // The answer goes to the journal, a person's as a computer's.
    if (ecoute(p)) {
        Evenement ev{Evenement::Genre::Reponse};
        ev.siege = a;
        ev.autre = b;
        ev.drapeau = oui;
        signaler(p, ev);
    }
    // A computer answers at once; the proposer is told (a person's answer
    // was seen in his box).
    if (decide)
        informer(
            p, [&] { return partenaire.nom + (oui ? " accepte" : " refuse"); }, TITRE_ECHANGE);
    if (!oui) return false;

    // Who now holds a whole group follows from the lots' owners.
    for (const Lot& lot : donnes) passer(p, lot, b);
    // The two lists cannot share a lot, since each was checked against a different owner, so no
    // lot is passed over and straight back.
    for (const Lot& lot : recus) passer(p, lot, a);

    transfert(p, a, b, *gauche, Motif::Echange);
    transfert(p, b, a, *droite, Motif::Echange);
    if (ecoute(p)) {
        Evenement ev{Evenement::Genre::Echange};
        ev.siege = a;
        ev.autre = b;
        ev.a = *gauche;
        ev.b = *droite;
        // This and the next pointer lead to local vectors, so a listener that wants the lots after
        // proposerEchange returns has to copy them.
        ev.donnes = &donnes;
        ev.recus = &recus;
        signaler(p, ev);
    }
    return true;
}

}  // namespace cadastra
