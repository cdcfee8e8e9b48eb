// The player's commands of the game object: the seat and the turn's phase
// checked, then each through its rule.
#include "engine/acces_regles.h"
#include "engine/echange.h"
#include "engine/maison.h"
#include "engine/partie.h"
#include "engine/prison.h"
#include "engine/terrain.h"
#include "engine/tour.h"

namespace cadastra {

int& questionsOuvertes(Partie& p) { return AccesRegles::questionsOuvertes(p); }

void refuser(Partie& p, const std::string& texte) {
    AccesRegles::refus(p) = texte;
    informer(p, texte);
}

Phase Partie::phase() const {
    if (finie_) return Phase::Finie;
    if (questionsOuvertes_ > 0) return Phase::Question;
    if (choixPrison_) return Phase::ChoixPrison;
    return e_.aJoue == 0 ? Phase::Lancer : Phase::Jouer;
}

Resultat Partie::permis(int siege, Commande commande) const {
    const Phase ph = phase();
    if (ph == Phase::Finie) return Resultat::refus(REFUS_FINIE);
    if (siege < 1 || siege > NB_SIEGES || siege != e_.joueurCourant ||
        e_.joueurs[siege].elimine != FAUX)
        return Resultat::refus(REFUS_PAS_VOTRE_TOUR);
    if (ph == Phase::Question) return Resultat::refus(REFUS_QUESTION);
    const bool prison =
        commande == Commande::SortirDePrison || commande == Commande::RemettreSortie;
    // A prisoner may raise money before he chooses (mortgage, sell, trade),
    // not throw, buy or hand on.
    const bool horsPrison = commande == Commande::Lancer || commande == Commande::Passer ||
                            commande == Commande::Acheter;
    if (ph == Phase::ChoixPrison && horsPrison) return Resultat::refus(REFUS_CHOIX_PRISON);
    if (ph != Phase::ChoixPrison && prison) return Resultat::refus(REFUS_PAS_EN_PRISON);
    // What "DE" and "Joueur Suivant" would say (a player in debt is put out
    // by either: that is allowed).
    if (commande == Commande::Lancer && ph == Phase::Jouer) return Resultat::refus(REFUS_DEJA_JOUE);
    if (commande == Commande::Passer && ph == Phase::Lancer)
        return Resultat::refus(REFUS_LANCER_D_ABORD);
    return Resultat::reussi();
}

template <typename Regle>
Resultat Partie::executer(int siege, Commande commande, Regle&& regle) {
    Resultat admis = permis(siege, commande);
    // The throw and the hand-over refused for the phase are the rules' own
    // refusals: their boxes show as ever.
    const bool duJeu = admis.raison == REFUS_DEJA_JOUE || admis.raison == REFUS_LANCER_D_ABORD;
    if (!admis && !duJeu) {
        // The player whose turn it is is told why, as by the rules' own
        // refusals; another seat only gets the answer.
        if (admis.raison != REFUS_PAS_VOTRE_TOUR && admis.raison != REFUS_FINIE)
            informerSiege(*this, siege, admis.raison);
        return admis;
    }
    refus_.clear();
    const bool fait = regle() && refus_.empty();
    ++revision_;
    Resultat r{fait, fait ? std::string() : refus_};
    refus_.clear();
    montrer();
    if (apresCommande) apresCommande();
    return r;
}

Resultat Partie::lancer(int siege) {
    return executer(siege, Commande::Lancer, [&] {
        clicDE(*this);
        return true;
    });
}
Resultat Partie::passer(int siege) {
    return executer(siege, Commande::Passer, [&] {
        clicSuivant(*this);
        return true;
    });
}
Resultat Partie::acheter(int siege, Lot lot) {
    return executer(siege, Commande::Acheter,
                    [&] { return acheterTerrain(*this, lot.categorie, lot.terrain); });
}
Resultat Partie::hypothequer(int siege, Lot lot) {
    return executer(siege, Commande::Hypothequer,
                    [&] { return hypothequerTerrain(*this, lot.categorie, lot.terrain); });
}
Resultat Partie::vendre(int siege, Lot lot) {
    return executer(siege, Commande::Vendre,
                    [&] { return vendreTerrain(*this, lot.categorie, lot.terrain); });
}
Resultat Partie::choisirMaisons(int siege, Lot lot) {
    return executer(siege, Commande::ChoisirMaisons,
                    [&] { return choisirMaison(*this, lot.categorie, lot.terrain); });
}
Resultat Partie::acheterMaisons(int siege, ModeMaison mode, int n) {
    return executer(siege, Commande::AcheterMaisons,
                    [&] { return cadastra::acheterMaisons(*this, mode, n); });
}
Resultat Partie::vendreMaisons(int siege, ModeMaison mode, int n) {
    return executer(siege, Commande::VendreMaisons,
                    [&] { return cadastra::vendreMaisons(*this, mode, n); });
}
Resultat Partie::sortirDePrison(int siege, ChoixPrison choix) {
    return executer(siege, Commande::SortirDePrison, [&] { return clicOKPrison(*this, choix); });
}
Resultat Partie::remettreSortie(int siege) {
    return executer(siege, Commande::RemettreSortie, [&] {
        remettreChoixPrison(*this);
        return true;
    });
}
Resultat Partie::proposer(int siege, const Proposition& proposition) {
    return executer(siege, Commande::Proposer, [&] { return proposerEchange(*this, proposition); });
}

}  // namespace cadastra
