// The player's commands of the game object: the seat and the turn's phase
// checked, then each through its rule.
#include "engine/acces_regles.h"
#include "engine/echange.h"
#include "engine/maison.h"
#include "engine/partie.h"
#include "engine/ordre.h"
#include "engine/prison.h"
#include "engine/terrain.h"
#include "engine/tour.h"

namespace cadastra {

// Above 0, this count puts a game that is not over in Phase::Question, where permis refuses the
// current player's commands.
int& questionsOuvertes(Partie& p) { return AccesRegles::questionsOuvertes(p); }
const Question*& questionPosee(Partie& p) { return AccesRegles::questionPosee(p); }

// The text left in refus_ is what executer reads once the rule has run: it turns the command into
// a failure with this reason, even if the rule itself returns true.
void refuser(Partie& p, const std::string& texte) {
    AccesRegles::refus(p) = texte;
    informer(p, texte);
}

// The order of the tests sets the priority: a finished game hides an open question, and an open
// question hides a pending prison choice.
Phase Partie::phase() const {
    if (finie_) return Phase::Finie;
    if (questionsOuvertes_ > 0) return Phase::Question;
    if (choixPrison_) return Phase::ChoixPrison;
    return e_.aJoue == 0 ? Phase::Lancer : Phase::Jouer;
}

// Changes nothing in the game. The end of the game is tested before the seat, so every seat gets
// that answer; the other phases come after it, so another seat learns only that it is not its
// turn.
Resultat Partie::permis(int siege, Commande commande) const {
    const Phase ph = phase();
    if (ph == Phase::Finie) return Resultat::refus(REFUS_FINIE);
    // The range is tested first because the last test indexes joueurs with siege.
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
    // A first or second double leaves aJoue at 0, so the phase is still Lancer and handing on gets
    // this answer.
    if (commande == Commande::Passer && ph == Phase::Lancer)
        return Resultat::refus(REFUS_LANCER_D_ABORD);
    return Resultat::reussi();
}

// Common frame of the commands: permission, the rule, then revision, display and callback. A rule
// fails by returning false or by leaving a text through refuser; with false alone the reason stays
// empty.
template <typename Regle>
Resultat Partie::executer(int siege, Commande commande, Regle&& regle) {
    Resultat admis = permis(siege, commande);
    // The throw and the hand-over refused for the phase are the rules' own
    // refusals: their boxes show as ever.
    const bool duJeu = admis.raison == REFUS_DEJA_JOUE || admis.raison == REFUS_LANCER_D_ABORD;
    // A second throw or too early a hand-over goes on to the rule despite the refusal, so that
    // clicDE or clicSuivant answers it.
    if (!admis && !duJeu) {
        // The player whose turn it is is told why, as by the rules' own
        // refusals; another seat only gets the answer.
        if (admis.raison != REFUS_PAS_VOTRE_TOUR && admis.raison != REFUS_FINIE)
            informerSiege(*this, siege, admis.raison);
        return admis;
    }
    // A text left over from before this command would make the rule's success look like a refusal.
    refus_.clear();
    const bool fait = regle() && refus_.empty();
    // Raised when the rule refuses as well, but not when permis stopped the command above.
    ++revision_;
    // Built before refus_ is cleared, since it takes the reason from there.
    Resultat r{fait, fait ? std::string() : refus_};
    refus_.clear();
    montrer();
    if (apresCommande) apresCommande();
    return r;
}

// This and the commands below only pack their arguments into an Ordre; nothing is checked here, so
// a lot or a number goes on as given.
Resultat Partie::lancer(int siege) {
    Ordre o;
    o.commande = Commande::Lancer;
    return donner(*this, siege, o);
}
Resultat Partie::passer(int siege) {
    Ordre o;
    o.commande = Commande::Passer;
    return donner(*this, siege, o);
}
Resultat Partie::acheter(int siege, Lot lot) {
    Ordre o;
    o.commande = Commande::Acheter;
    o.lot = lot;
    return donner(*this, siege, o);
}
Resultat Partie::hypothequer(int siege, Lot lot) {
    Ordre o;
    o.commande = Commande::Hypothequer;
    o.lot = lot;
    return donner(*this, siege, o);
}
Resultat Partie::vendre(int siege, Lot lot) {
    Ordre o;
    o.commande = Commande::Vendre;
    o.lot = lot;
    return donner(*this, siege, o);
}
Resultat Partie::choisirMaisons(int siege, Lot lot) {
    Ordre o;
    o.commande = Commande::ChoisirMaisons;
    o.lot = lot;
    return donner(*this, siege, o);
}
Resultat Partie::acheterMaisons(int siege, ModeMaison mode, int n) {
    Ordre o;
    o.commande = Commande::AcheterMaisons;
    o.mode = mode;
    o.nombre = n;
    return donner(*this, siege, o);
}
Resultat Partie::vendreMaisons(int siege, ModeMaison mode, int n) {
    Ordre o;
    o.commande = Commande::VendreMaisons;
    o.mode = mode;
    o.nombre = n;
    return donner(*this, siege, o);
}
Resultat Partie::sortirDePrison(int siege, ChoixPrison choix) {
    Ordre o;
    o.commande = Commande::SortirDePrison;
    o.choix = choix;
    return donner(*this, siege, o);
}
Resultat Partie::remettreSortie(int siege) {
    Ordre o;
    o.commande = Commande::RemettreSortie;
    return donner(*this, siege, o);
}
Resultat Partie::proposer(int siege, const Proposition& proposition) {
    Ordre o;
    o.commande = Commande::Proposer;
    o.proposition = proposition;
    return donner(*this, siege, o);
}

// Runs the order on this game directly, without looking at poste. Each case hands executer its
// rule as a lambda that is called before executer returns, so the order it captures by reference
// is still alive.
Resultat Partie::jouer(int siege, const Ordre& o) {
    switch (o.commande) {
        case Commande::Lancer:
            // The lambda returns true whatever clicDE does, so only a text left in refus_ can mark
            // the throw as failed.
            return executer(siege, o.commande, [&] {
                clicDE(*this);
                return true;
            });
        case Commande::Passer:
            return executer(siege, o.commande, [&] {
                clicSuivant(*this);
                return true;
            });
        case Commande::Acheter:
            return executer(siege, o.commande,
                            [&] { return acheterTerrain(*this, o.lot.categorie, o.lot.terrain); });
        case Commande::Hypothequer:
            return executer(siege, o.commande, [&] {
                return hypothequerTerrain(*this, o.lot.categorie, o.lot.terrain);
            });
        case Commande::Vendre:
            return executer(siege, o.commande,
                            [&] { return vendreTerrain(*this, o.lot.categorie, o.lot.terrain); });
        case Commande::ChoisirMaisons:
            return executer(siege, o.commande,
                            [&] { return choisirMaison(*this, o.lot.categorie, o.lot.terrain); });
        case Commande::AcheterMaisons:
            // The namespace is spelled out because the plain name would find the member function
            // Partie::acheterMaisons first.
            return executer(siege, o.commande,
                            [&] { return cadastra::acheterMaisons(*this, o.mode, o.nombre); });
        case Commande::VendreMaisons:
            return executer(siege, o.commande,
                            [&] { return cadastra::vendreMaisons(*this, o.mode, o.nombre); });
        case Commande::SortirDePrison:
            return executer(siege, o.commande, [&] { return clicOKPrison(*this, o.choix); });
        case Commande::RemettreSortie:
            return executer(siege, o.commande, [&] {
                remettreChoixPrison(*this);
                return true;
            });
        case Commande::Proposer:
            return executer(siege, o.commande,
                            [&] { return proposerEchange(*this, o.proposition); });
    }
    // Reached only with a commande value that none of the cases names.
    return Resultat::refus(REFUS_PAS_VOTRE_TOUR);
}

// When poste is set, the order goes there and its answer is returned. Code that has to carry out
// an order on a game with a poste must call jouer, because lancer and its siblings would lead back
// to this function.
Resultat donner(Partie& p, int siege, const Ordre& ordre) {
    if (p.poste) return p.poste->transmettre(siege, ordre);
    return p.jouer(siege, ordre);
}

}  // namespace cadastra
