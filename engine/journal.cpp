/*
 * Turns the events reported by the rules into the French lines of the journal. Journal::evenement
 * hands each event to phrase, which picks a sentence by genre and leaves payments to argent, where
 * the motive decides the wording. An empty sentence means that nothing is written. Names, lots and
 * the pot are read from the game's state when the event arrives, so a line shows them as they
 * stand at that moment. Lines that are kept go through ajouter, which stores them and then tells
 * the listener, if there is one.
 */
#include "engine/journal.h"

#include "engine/partie.h"
#include "model/catalogue.h"

namespace cadastra {

namespace {

std::string euros(std::int64_t montant) { return decimal(montant) + " €"; }

// A Lot left at its default 0, 0 gives an empty name; the bounds are tested before the table is
// indexed.
std::string nomLot(const Etat& e, Lot lot) {
    if (lot.categorie < 1 || lot.categorie > NB_CATEGORIES || lot.terrain < 1 || lot.terrain > 4)
        return std::string();
    return e.terrains[lot.categorie][lot.terrain].nom;
}

// PLATEAU is indexed by the square number itself, so anything outside 1..40, the waiting corner 0
// included, must stop here. The three corners with their own wording read well after "de" and "à".
std::string nomCase(int position) {
    if (position < 1 || position > 40) return std::string();
    switch (position) {
        case 1:
            return "Départ";
        case 11:
            return "la prison";
        case 31:
            return "Allez en prison";
        default:
            return PLATEAU[static_cast<std::size_t>(position)].nom;
    }
}

// Who, for a counterpart of a payment.
std::string compte(const Etat& e, int siege) {
    // The two accounts that are not seats are caught first, because nomJournal gives an empty name
    // for anything outside 1..NB_SIEGES.
    if (siege == BANQUE) return "la banque";
    if (siege == CAGNOTTE) return "le parc gratuit";
    return nomJournal(e, siege);
}

// "à Bob", "à la banque", "au parc gratuit".
std::string aCompte(const Etat& e, int siege) {
    // French contracts "à le" into "au", so the pot cannot simply take the "à " prefix.
    if (siege == CAGNOTTE) return "au parc gratuit";
    return "à " + compte(e, siege);
}

// One side of a trade: lots A and B with 500 read "A, B, 500 €". A null list counts as no lots, a
// sum of 0 is left out, and a side with neither reads "rien".
std::string liste(const Etat& e, const std::vector<Lot>* lots, int somme) {
    std::string texte;
    if (lots)
        for (const Lot& lot : *lots) texte += (texte.empty() ? "" : ", ") + nomLot(e, lot);
    if (somme > 0) texte += (texte.empty() ? "" : ", ") + euros(somme);
    return texte.empty() ? std::string("rien") : texte;
}

// One line of text: the card messages carry line breaks.
std::string uneLigne(std::string texte) {
    for (char& c : texte)
        if (c == '\n' || c == '\r') c = ' ';
    return texte;
}

// The payer is ev.siege and the receiver ev.autre. Salary and pot winnings name only the receiver.
std::string argent(const Etat& e, const Evenement& ev) {
    const std::string de = compte(e, ev.siege);
    const std::string vers = compte(e, ev.autre);
    const std::string somme = euros(ev.montant);
    switch (ev.motif) {
        case Motif::Loyer:
            return de + " paie " + somme + " de loyer à " + vers + " (" + nomLot(e, ev.lot) + ")";
        case Motif::Impot:
            return de + " paie " + somme + " d'impôt au parc gratuit";
        case Motif::Salaire:
            return vers + " reçoit " + somme + " de salaire";
        case Motif::Cagnotte:
            return vers + " gagne " + somme + " du parc gratuit";
        case Motif::Caution:
            return de + " paie " + somme + " pour sortir de prison";
        case Motif::Anniversaire:
            return de + " donne " + somme + " à " + vers + " pour son anniversaire";
        case Motif::Carte:
            // A card's gain has the bank as payer, so the sentence is turned round to start from
            // the player.
            if (ev.siege == BANQUE) return vers + " reçoit " + somme + " de la banque (carte)";
            return de + " paie " + somme + " " + aCompte(e, ev.autre) + " (carte)";
        // Told by the event of the lot, the houses, the trade or the player out.
        case Motif::Achat:
        case Motif::Hypotheque:
        case Motif::Levee:
        case Motif::Vente:
        case Motif::Maisons:
        case Motif::VenteMaisons:
        case Motif::Echange:
        case Motif::Elimination:
            return std::string();
        // Leaves the switch for the general sentence below it, unlike the motives above, which
        // return an empty line.
        case Motif::Autre:
            break;
    }
    return de + " paie " + somme + " " + aCompte(e, ev.autre);
}

}  // namespace

std::string nomJournal(const Etat& e, int siege) {
    if (siege < 1 || siege > NB_SIEGES) return std::string();
    const std::string& nom = e.joueurs[siege].nom;
    return nom.empty() ? "Joueur " + decimal(siege) : nom;
}

// For a payment, ev.siege may be the bank, so `qui` is not used there and argent names both sides
// itself.
std::string phrase(const Etat& e, const Evenement& ev) {
    const std::string qui = nomJournal(e, ev.siege);
    using G = Evenement::Genre;
    switch (ev.genre) {
        case G::Des:
            return qui + " lance " + decimal(ev.a) + " et " + decimal(ev.b) +
                   (ev.drapeau ? " (double)" : "");
        case G::Deplacement:
            return qui + (ev.drapeau ? " va de " : " avance de ") + nomCase(ev.a) + " à " +
                   nomCase(ev.b);
        case G::Argent:
            return argent(e, ev);
        case G::Achat:
            return qui + " achète " + nomLot(e, ev.lot) + " pour " + euros(ev.montant);
        case G::Hypotheque:
            return qui + " hypothèque " + nomLot(e, ev.lot) + " (+" + euros(ev.montant) + ")";
        case G::Levee:
            return qui + " lève l'hypothèque de " + nomLot(e, ev.lot) + " (-" + euros(ev.montant) +
                   ")";
        case G::Vente:
            return qui + " vend " + nomLot(e, ev.lot) + " à la banque (+" + euros(ev.montant) + ")";
        case G::Maisons: {
            // Lot terrain 0 stands for the whole colour group. With terrain 0, b = 2 and montant =
            // 500, the line says "construit : 2 maison(s) sur chaque terrain", then the group's
            // name and "(-500 €)".
            const std::string ou = ev.lot.terrain == 0 ? std::string("chaque terrain ") +
                                                             nomCategorie(ev.lot.categorie)
                                                       : nomLot(e, ev.lot);
            // ev.b is the level reached, not the number of houses added or removed; level 5 is the
            // hotel.
            const std::string combien =
                ev.b == 5 ? std::string("un hôtel") : decimal(ev.b) + " maison(s)";
            // The sign of montant chooses between building and selling. A sale of -500 is negated
            // before printing, so it shows as "+500 €".
            return qui + (ev.montant >= 0 ? " construit : " : " vend des maisons : ") + combien +
                   " sur " + ou + " (" + (ev.montant >= 0 ? "-" : "+") +
                   euros(ev.montant >= 0 ? ev.montant : -ev.montant) + ")";
        }
        case G::Carte:
            // A null text must become "" first, since a std::string cannot be built from a null
            // pointer.
            return qui + " tire « " + uneLigne(ev.texte ? ev.texte : "") + " »";
        case G::EntreePrison:
            return qui + " va en prison";
        case G::EchecDouble:
            return qui + " ne fait pas de double (essai " + decimal(ev.a) + ")";
        case G::SortiePrison:
            switch (static_cast<Sortie>(ev.a)) {
                case Sortie::Double:
                    return qui + " sort de prison par un double";
                case Sortie::Carte:
                    return qui + " sort de prison avec sa carte";
                case Sortie::Caution:
                case Sortie::TroisTours:
                    return qui + " sort de prison";
            }
            // Reached only when ev.a matches no Sortie value, as the cast from int does not check
            // it.
            return qui + " sort de prison";
        case G::Tour:
            return "— Au tour de " + qui + " —";
        case G::Elimine:
            return qui + " est éliminé du jeu";
        case G::Fin:
            return qui + " gagne la partie";
        case G::Echange:
            return "Échange : " + qui + " donne " + liste(e, ev.donnes, ev.a) + " à " +
                   nomJournal(e, ev.autre) + " contre " + liste(e, ev.recus, ev.b);
        case G::Reponse:
            // The one who answers is ev.autre; ev.siege made the offer, so the names come in the
            // opposite order to the other sentences.
            return nomJournal(e, ev.autre) + (ev.drapeau ? " accepte" : " refuse") +
                   " l'échange proposé par " + qui;
        case G::AttentePrison:
        case G::FinAttentePrison:
        case G::ChoixMaisons:
            // Where the turn stands, not something that happened.
            break;
    }
    return std::string();
}

// One event can give two lines. The pot's total depends on the receiving account and not on the
// motive, so it follows even a payment whose own sentence is empty.
void Journal::evenement(const Partie& p, const Evenement& ev) {
    // A player in debt who throws the dice is out: why, before he goes.
    if (ev.genre == Evenement::Genre::Elimine && ev.drapeau)
        ajouter(nomJournal(p.etat(), ev.siege) + " lance les dés avec une dette de " +
                euros(ev.montant) + " et perd la partie");
    std::string ligne = phrase(p.etat(), ev);
    if (!ligne.empty()) ajouter(ligne);
    // What the pot holds, each time it grows.
    if (ev.genre == Evenement::Genre::Argent && ev.autre == CAGNOTTE)
        ajouter("Le parc gratuit contient " + euros(p.etat().cagnotte));
}

void Journal::ajouter(const std::string& ligne) {
    // Stored before the listener is told, so the journal already holds the line during the call.
    // The listener gets a reference into the vector, which stops being valid if it adds lines or
    // clears the journal.
    lignes_.push_back(ligne);
    if (nouvelleLigne) nouvelleLigne(lignes_.back());
}

std::string Journal::texte() const {
    std::string t;
    // Every line ends with a line break, the last one too; an empty journal gives an empty string.
    for (const std::string& ligne : lignes_) t += ligne + '\n';
    return t;
}

}  // namespace cadastra
