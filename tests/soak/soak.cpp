/*
 * Plays whole games with seeded random input and stops a game at the first step after which the
 * state or the display breaks a rule. In a random-click game, Joueurs owns the services, the
 * engine and a model of the windows; each step makes one click, the engine sends events back to
 * the window model, and jouerPartie then checks both. Clicks and dialog answers draw from one
 * generator, so a seed replays the same game. A second driver lets computer players make the moves
 * and checks after each one. jouerParties spreads consecutive seeds over threads and merges totals
 * and faults.
 */
#include "soak/soak.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "board/reactions.h"
#include "engine/automate.h"
#include "engine/echange.h"
#include "engine/invariants.h"
#include "engine/maison.h"
#include "engine/ordinateur.h"
#include "engine/plateau.h"
#include "engine/prison.h"
#include "engine/terrain.h"
#include "engine/tour.h"
#include "model/catalogue.h"
#include "model/possessions.h"
#include "platform/rng.h"

namespace cadastra::soak {

// A counter added to Compte has to be added here too, or it is lost when the totals of games and
// threads are merged.
void Compte::ajouter(const Compte& autre) {
    parties += autre.parties;
    pas += autre.pas;
    finies += autre.finies;
    achats += autre.achats;
    maisons += autre.maisons;
    echanges += autre.echanges;
    prisons += autre.prisons;
    refus += autre.refus;
}

const std::vector<std::string> SOMMES_TAPEES = {
    "",           "0",          "5000",  "1",
    "abc",        "-5",         "1 000", "99999999999",
    "2147483647", "2147483648", "+5",    " 5",
    "5 ",         "5000 €",     "12,5",  "12.5",
    "0x10",       "1e5",        "٣",     "00000000000000000007",
    "-0",         "\t",         "€"};

namespace {

// What the players type at the start: a few wrong counts, then a right one.
const char* const COMPTES_FAUX[] = {"",      "0",          "1",    "7", "abc", "-3",
                                    "99999", "2147483648", "deux", "٢", "1e1", "- 2"};
// demarrer queues just one of these and puts names right behind it, so each entry has to be one
// the setup takes as a player count; a refused one would make the setup read names as counts.
const char* const COMPTES_JUSTES[] = {"2", "3", " 4 ", "5", "6", "+2", "3.0", "4,4", "2.5"};
const char* const NOMS_TAPES[] = {"Zoé",  "",       "<b>Max</b>", "&Léa",           "Jean-Édouard",
                                  "🎲 Dé", "a\nb",   "%1 %2",      "\"guillemets\"", "O'Brien",
                                  "   ",  "Ünïcödé"};

// Stands in for the person at the dialogs: Yes/No questions and dice draw from the game's
// generator, while input boxes are served from a queue filled before the setup.
class ServicesSoak : public Services {
public:
    explicit ServicesSoak(std::uint64_t graine) : g(graine) {}

    int MsgBox(const std::string&, int boutons, const std::string& titre) override {
        // Anything that is not a Yes/No question is a notice: it is counted in refus and answered
        // OK without using a draw.
        if (boutons != BOUTONS_OUI_NON) {
            ++refus;
            return REPONSE_OK;
        }
        // A question always carries a title of its own.
        if (titre.empty()) questionSansTitre = true;
        return g.suivant() < 0.5 ? REPONSE_OUI : REPONSE_NON;
    }

    std::optional<std::string> InputBox(const std::string&) override {
        // An empty queue means a box nobody planned for. The flag stays set, so the next
        // verifierAffichage reports it; the prompt itself is answered as cancelled.
        if (saisies.empty()) {
            saisieHorsDemarrage = true;
            return std::nullopt;
        }
        // The text is moved out before pop_front destroys the element that held it.
        std::optional<std::string> s = std::move(saisies.front());
        saisies.pop_front();
        return s;
    }

    double Rnd() override { return g.suivant(); }

    // Joueurs refers to this same generator for its clicks. One draw more or less anywhere shifts
    // all later ones, so a seed then plays a different game.
    Generateur g;
    std::deque<std::optional<std::string>> saisies;
    std::uint64_t refus = 0;
    bool questionSansTitre = false;
    bool saisieHorsDemarrage = false;
};

// Which windows are open, as the board opens and closes them on what the
// rules tell it and on what happens in the game.
class AffichageSoak : public Observateur {
public:
    void evenement(const Partie& p, const Evenement& ev) override {
        const ReactionFenetres r = reactionFenetres(ev.genre);
        if (r.fermerTitre) fermerTitre();
        // While a prison choice is pending the board stays hidden, even when the event asks for it
        // to be shown.
        if (r.montrerPlateau && p.phase() != Phase::ChoixPrison) plateauVisible = true;
        if (r.fermerMaison) maisonOuverte = false;
        // The prison window replaces the board and starts with no option ticked, so a choice left
        // from an earlier stay cannot be sent by the next OK.
        if (r.ouvrirPrison) {
            plateauVisible = false;
            prisonOuverte = true;
            prisonChoix = ChoixPrison::Aucun;
            ++prisons;
        }
        if (r.fermerPrison) {
            prisonOuverte = false;
            plateauVisible = true;
        }
        if (r.ouvrirMaison) {
            // A new window: no mode chosen, one house.
            maisonOuverte = true;
            maisonMode = ModeMaison::Aucun;
            maisonNombre = 1;
        }
        if (r.fin) fini = true;
    }
    void fermerTitre() {
        // Trade window ids start at 1, so 0 matches none: the next title window opens a trade
        // window of its own even if an earlier one is still there.
        titreOuvert = false;
        titreEchange = 0;
    }

    bool plateauVisible = true;
    bool prisonOuverte = false;
    ChoixPrison prisonChoix = ChoixPrison::Aucun;
    bool titreOuvert = false;
    int titreCategorie = 1;
    int titreTerrain = 1;
    int titreEchange = 0;  // the trade window this title window opened, by id
    bool maisonOuverte = false;
    ModeMaison maisonMode = ModeMaison::Aucun;
    int maisonNombre = 1;
    bool fini = false;
    std::uint64_t prisons = 0;
};

// One trade window, as it was last built: its columns and partner options go
// stale while the game goes on, as in the real window.
struct FenetreEchange {
    int id = 0;
    // Seats count from 1, so slot 0 stays unused; the arrays below likewise hold titles 1 to 4 in
    // five slots.
    bool option[NB_SIEGES + 1] = {};  // enabled partner options
    int partenaire = 0;               // the chosen option, 0 for none
    bool gaucheVisible[NB_CATEGORIES + 1][5] = {};
    bool droiteVisible[NB_CATEGORIES + 1][5] = {};
    bool gaucheCoche[NB_CATEGORIES + 1][5] = {};
    bool droiteCoche[NB_CATEGORIES + 1][5] = {};
    std::string asous, bsous;
};

void colonneGauche(const Etat& e, FenetreEchange& f) {
    // Rewrites what is shown and leaves the ticks alone. A tick on a lot that is no longer shown
    // stays in memory, and the proposal skips it.
    for (int c = 1; c <= NB_CATEGORIES; ++c)
        for (int t = 1; t <= nbTitres(c); ++t)
            f.gaucheVisible[c][t] = e.terrains[c][t].proprietaire == e.joueurCourant;
}

void colonneDroite(const Etat& e, FenetreEchange& f, int siege) {
    for (int c = 1; c <= NB_CATEGORIES; ++c)
        for (int t = 1; t <= nbTitres(c); ++t)
            f.droiteVisible[c][t] = e.terrains[c][t].proprietaire == siege;
}

FenetreEchange ouvrirEchange(const Etat& e, int id) {
    // Options and columns are a snapshot of this moment. With seat 2 to play and seats 1 and 3
    // still in, options 1 and 3 are enabled, partner 1 is preselected and the right column lists
    // his lots. With nobody eligible, partenaire stays 0 and the right column empty.
    FenetreEchange f;
    f.id = id;
    for (int k = 1; k <= NB_SIEGES; ++k)
        f.option[k] = e.joueurs[k].elimine == FAUX && k != e.joueurCourant;
    colonneGauche(e, f);
    for (int k = 1; k <= NB_SIEGES; ++k) {
        if (f.option[k]) {
            f.partenaire = k;
            colonneDroite(e, f, k);
            break;
        }
    }
    return f;
}

class Joueurs {
public:
    // svc must be declared before p and g, which are built from it. The engine keeps the address
    // of aff, and g refers into svc, so a Joueurs object must stay where it was built and not be
    // copied.
    Joueurs(std::uint64_t graine) : svc(graine), p(svc), g(svc.g) {
        p.observateurs.push_back(&aff);
    }

    ServicesSoak svc;
    AffichageSoak aff;
    Partie p;
    Generateur& g;
    std::vector<FenetreEchange> echanges;
    int prochainId = 1;
    Compte compte;
    const char* action = "setup";

    // Gives 0 to n - 1 as long as suivant() stays below 1: a draw of 0.99 with n = 3 gives 2.97,
    // cut to 2. Callers index arrays with the result, so n must be at least 1.
    int hasard(int n) { return static_cast<int>(g.suivant() * n); }
    bool pile(double proba) { return g.suivant() < proba; }

    // Queues all the setup's answers in the order it asks for them: zero to two wrong counts, a
    // right one, then a name for each possible seat, since the number of players is not known yet.
    bool demarrer() {
        const int faux = hasard(3);
        for (int i = 0; i < faux; ++i)
            svc.saisies.emplace_back(COMPTES_FAUX[hasard(std::size(COMPTES_FAUX))]);
        svc.saisies.emplace_back(COMPTES_JUSTES[hasard(std::size(COMPTES_JUSTES))]);
        for (int s = 1; s <= NB_SIEGES; ++s) {
            // The second draw happens only when the first fails: 10% cancelled, 4.5% (0.9 x 0.05)
            // a 300-letter name, and the rest from the table.
            if (pile(0.1))
                svc.saisies.emplace_back(std::nullopt);  // the name prompt cancelled
            else if (pile(0.05))
                svc.saisies.emplace_back(std::string(300, 'W'));
            else
                svc.saisies.emplace_back(NOMS_TAPES[hasard(std::size(NOMS_TAPES))]);
        }
        if (!CHARGEMENT(p)) return false;
        // A game with fewer players leaves names unread. They must go, or an input box during play
        // would quietly take one instead of raising saisieHorsDemarrage.
        svc.saisies.clear();
        return true;
    }

    // One click somewhere on the screen: most often anywhere at all, now and
    // then the one a player who knows what he wants would make, so that the
    // games go on to houses, debts and their end.
    void cliquer() {
        // avecBut returns false only before it has clicked anything, so falling through to
        // auHasard still makes a single click for the step.
        if (pile(0.3) && avecBut()) return;
        auHasard();
    }

    // Tries goals in a fixed order: leave prison, buy houses in the open window, buy the lot
    // landed on, build on a whole group, and last throw or hand on. Each call makes one move
    // towards the goal; the following calls continue from the window state left in aff.
    bool avecBut() {
        const Etat& e = p.etat();
        if (aff.prisonOuverte) {
            // Picks an option and confirms it in the same step. An option already ticked is kept;
            // OK with none ticked is left to prison().
            if (aff.prisonChoix == ChoixPrison::Aucun)
                aff.prisonChoix = static_cast<ChoixPrison>(1 + hasard(3));
            action = "frmprison OK";
            p.sortirDePrison(courant(p), aff.prisonChoix);
            return true;
        }
        if (aff.maisonOuverte && pile(0.5)) {
            aff.maisonMode = pile(0.7) ? ModeMaison::Groupe : ModeMaison::Lot;
            aff.maisonNombre = 1 + hasard(5);
            action = "frmmaison Acheter";
            compte.maisons += p.acheterMaisons(courant(p), aff.maisonMode, aff.maisonNombre).fait;
            return true;
        }
        const int c = e.categorieCase, t = e.terrainCase;
        // The test on c comes first because 0 means there is no lot on the square. Owner 0 means
        // unsold, and the player must have thrown already or be on a double.
        const bool aVendre =
            c != 0 && e.terrains[c][t].proprietaire == 0 && (e.aJoue != 0 || e.nbDoubles != 0);
        // One click per call: a closed window and lot {3, 2} take at most four calls, to open the
        // window, choose category 3, choose title 2 and buy.
        if (aVendre) {
            if (!aff.titreOuvert) {
                if (!aff.plateauVisible) return false;
                plateauAction();
            } else if (aff.titreCategorie != c) {
                action = "frmtitre C";
                aff.titreCategorie = c;
                // Categories differ in their number of titles, so a change of category goes back
                // to title 1, which avoids keeping a number the new one lacks.
                aff.titreTerrain = 1;
            } else if (aff.titreTerrain != t) {
                action = "frmtitre T";
                aff.titreTerrain = t;
            } else {
                action = "Acheter Terrain";
                compte.achats += p.acheter(courant(p), Lot{c, t}).fait;
            }
            return true;
        }
        const int groupe = groupeDuJoueur(0);
        if (groupe != 0 && aff.titreOuvert && pile(0.3)) {
            if (aff.titreCategorie != groupe) {
                action = "frmtitre C";
                aff.titreCategorie = groupe;
                aff.titreTerrain = 1;
            } else {
                action = "Acheter Vendre Maison";
                p.choisirMaisons(courant(p),
                                 Lot{groupe, aff.titreTerrain <= 3 ? aff.titreTerrain : 0});
            }
            return true;
        }
        // The goals left are buttons of the board, which cannot be clicked while it is hidden; the
        // caller then falls back on a random click.
        if (!aff.plateauVisible) return false;
        if (e.aJoue == 0) {
            action = "DE";
            p.lancer(courant(p));
        } else {
            action = "Joueur Suivant";
            p.passer(courant(p));
        }
        return true;
    }

    void auHasard() {
        // The open windows, the board first when it is shown.
        enum Fenetre { Plateau, Titre, Maison, Prison, Echange };
        // One slot for each kind of window. All trade windows share a slot, and a second draw
        // picks among them.
        Fenetre ouvertes[5];
        int n = 0;
        if (aff.plateauVisible) ouvertes[n++] = Plateau;
        if (aff.titreOuvert) ouvertes[n++] = Titre;
        if (aff.maisonOuverte) ouvertes[n++] = Maison;
        if (aff.prisonOuverte) ouvertes[n++] = Prison;
        if (!echanges.empty()) ouvertes[n++] = Echange;
        // Keeps hasard(0) from reading an unset slot. In jouerPartie this state is already a
        // fault, since verifierAffichage refuses a hidden board with no prison window.
        if (n == 0) {
            action = "nothing to click";
            return;
        }
        // The board gets more clicks than the others: that is where the game
        // moves on.
        Fenetre f = ouvertes[hasard(n)];
        // With three kinds of window open the board gets 0.35 + 0.65 / 3, about 57% of the clicks,
        // instead of a third.
        if (aff.plateauVisible && pile(0.35)) f = Plateau;
        switch (f) {
            case Plateau:
                plateau();
                break;
            case Titre:
                titre();
                break;
            case Maison:
                maison();
                break;
            case Prison:
                prison();
                break;
            case Echange:
                echange(
                    echanges[static_cast<std::size_t>(hasard(static_cast<int>(echanges.size())))]);
                break;
        }
    }

    void plateau() {
        const int r = hasard(10);
        if (r < 4) {
            action = "DE";
            p.lancer(courant(p));
        } else if (r < 8) {
            action = "Joueur Suivant";
            p.passer(courant(p));
        } else {
            plateauAction();
        }
    }

    // "Action": loads the title-deed window, unless it is open already.
    void plateauAction() {
        action = "Action";
        // The action is named before this return, so a click that does nothing still shows up in a
        // fault report.
        if (aff.titreOuvert) return;
        const ChoixTitre c = titreOuverture(p.etat());
        aff.titreOuvert = true;
        aff.titreCategorie = c.categorie;
        aff.titreTerrain = c.terrain;
        aff.titreEchange = 0;
    }

    // A colour group the current player holds whole, else `sinon`.
    int groupeDuJoueur(int sinon) {
        const Etat& e = p.etat();
        // The size must follow the loop below, which looks at categories 1 to 8 only. The test on
        // joueurCourant there keeps a seat of 0 from matching a group without a holder.
        int groupes[8];
        int n = 0;
        for (int c = 1; c <= 8; ++c)
            if (detenteurGroupe(e, c) == e.joueurCourant && e.joueurCourant != 0) groupes[n++] = c;
        return n == 0 ? sinon : groupes[hasard(n)];
    }

    void titre() {
        // Copied first, so that each button acts on the lot the window showed when it was clicked.
        const int c = aff.titreCategorie, t = aff.titreTerrain;
        switch (hasard(9)) {
            case 0:
                // Often the category of the lot just landed on, or one of a
                // group the player holds whole, as a person would.
                action = "frmtitre C";
                // This draw stands unless replaced. On a lot, its category wins 40% of the time; a
                // whole group, if there is one, gets 24% (0.6 x 0.4); the remaining 36% keep the
                // random category.
                aff.titreCategorie = 1 + hasard(NB_CATEGORIES);
                if (pile(0.4) && p.etat().categorieCase != 0)
                    aff.titreCategorie = p.etat().categorieCase;
                else if (pile(0.4))
                    aff.titreCategorie = groupeDuJoueur(aff.titreCategorie);
                aff.titreTerrain = 1;
                break;
            case 1: {
                action = "frmtitre T";
                const VueTitre v = vueTitre(p.etat(), c, t);
                // Titles 1 and 2 are always offered; 3 and 4 only when the view says the category
                // has them.
                int visibles[4] = {1, 2};
                int nv = 2;
                if (v.troisiemeTitre) visibles[nv++] = 3;
                if (v.quatriemeTitre) visibles[nv++] = 4;
                aff.titreTerrain = visibles[hasard(nv)];
                // The title landed on is taken only when the window shows its category, since its
                // number may not exist in another.
                if (pile(0.5) && c == p.etat().categorieCase && p.etat().terrainCase != 0)
                    aff.titreTerrain = p.etat().terrainCase;
                break;
            }
            case 2:
            case 3:
                action = "Acheter Terrain";
                compte.achats += p.acheter(courant(p), Lot{c, t}).fait;
                break;
            case 4:
                action = "Hypothéquer Terrain";
                p.hypothequer(courant(p), Lot{c, t});
                break;
            case 5:
                action = "Vendre terrain à la banque";
                p.vendre(courant(p), Lot{c, t});
                break;
            case 6:
                // Reads the category and a title among the first three.
                action = "Acheter Vendre Maison";
                p.choisirMaisons(courant(p), Lot{c, t <= 3 ? t : 0});
                break;
            case 7: {
                action = "Echanger terrain";
                // A title window has at most one trade window of its own at a time. Once that one
                // is closed its id matches nothing, and the next click opens a new one.
                const bool dejaOuverte = std::any_of(
                    echanges.begin(), echanges.end(),
                    [this](const FenetreEchange& x) { return x.id == aff.titreEchange; });
                if (!dejaOuverte) {
                    echanges.push_back(ouvrirEchange(p.etat(), prochainId));
                    // Ids are never reused, so an old id left in titreEchange cannot match a later
                    // window.
                    aff.titreEchange = prochainId++;
                }
                break;
            }
            default:
                action = "frmtitre Fermer";
                aff.fermerTitre();
                break;
        }
    }

    void maison() {
        switch (hasard(6)) {
            case 0:
                action = "frmmaison C1/C2";
                aff.maisonMode = pile(0.5) ? ModeMaison::Groupe : ModeMaison::Lot;
                break;
            case 1:
                action = "frmmaison M";
                // Runs from 0 to 5, so the rules also get to see an order for no house at all.
                aff.maisonNombre = hasard(6);
                break;
            case 2:
            case 3:
                action = "frmmaison Acheter";
                compte.maisons +=
                    p.acheterMaisons(courant(p), aff.maisonMode, aff.maisonNombre).fait;
                break;
            case 4:
                action = "frmmaison Vendre";
                p.vendreMaisons(courant(p), aff.maisonMode, aff.maisonNombre);
                break;
            default:
                action = "frmmaison Femer";
                aff.maisonOuverte = false;
                break;
        }
    }

    void prison() {
        const int r = hasard(8);
        if (r < 3) {
            action = "frmprison option";
            aff.prisonChoix = static_cast<ChoixPrison>(1 + hasard(3));
        } else if (r < 7) {
            action = "frmprison OK";
            // The choice may still be Aucun, which the rules have to cope with. The window is not
            // closed here; that waits for the event the rules send.
            p.sortirDePrison(courant(p), aff.prisonChoix);
        } else {
            // The title bar's close: the window goes whatever the rules say.
            action = "frmprison closed by its title bar";
            // Closed before the rules are told. They must then bring the board back through an
            // event, or the next check finds neither window.
            aff.prisonOuverte = false;
            p.remettreSortie(courant(p));
        }
    }

    void echange(FenetreEchange& f) {
        const Etat& e = p.etat();
        switch (hasard(7)) {
            case 0: {
                action = "FrmEchange J";
                // Taken from the options stored at opening, so a player who has gone out since can
                // still be chosen.
                int options[NB_SIEGES];
                int no = 0;
                for (int k = 1; k <= NB_SIEGES; ++k)
                    if (f.option[k]) options[no++] = k;
                if (no == 0) return;
                f.partenaire = options[hasard(no)];
                // Only the lots shown change with the partner; ticks made for the previous one are
                // kept but not proposed while hidden.
                colonneDroite(e, f, f.partenaire);
                break;
            }
            case 1:
            case 2: {
                action = "FrmEchange tick";
                const bool gauche = pile(0.5);
                // One player may own the whole board, so this must hold as many lots as nbTitres
                // adds up to over all categories.
                Lot visibles[28];
                int nv = 0;
                for (int c = 1; c <= NB_CATEGORIES; ++c)
                    for (int t = 1; t <= nbTitres(c); ++t)
                        if (gauche ? f.gaucheVisible[c][t] : f.droiteVisible[c][t])
                            visibles[nv++] = {c, t};
                if (nv == 0) return;
                const Lot l = visibles[hasard(nv)];
                bool& coche = gauche ? f.gaucheCoche[l.categorie][l.terrain]
                                     : f.droiteCoche[l.categorie][l.terrain];
                coche = !coche;
                break;
            }
            case 3: {
                action = "FrmEchange amount";
                std::string& boite = pile(0.5) ? f.asous : f.bsous;
                // Three values lie beyond the table. With its 23 entries, 0 to 22 pick a typed
                // text, 23 the exact money, and 24 or 25 one more than that.
                const int r = hasard(static_cast<int>(SOMMES_TAPEES.size()) + 3);
                if (r < static_cast<int>(SOMMES_TAPEES.size()))
                    boite = SOMMES_TAPEES[static_cast<std::size_t>(r)];
                else {
                    // Exactly what one of them has, or one euro more.
                    const int siege = pile(0.5) ? e.joueurCourant : f.partenaire;
                    // A window without a partner has partenaire 0, which is no seat; the amount is
                    // then based on 0.
                    const Long argent =
                        siege >= 1 && siege <= NB_SIEGES ? e.joueurs[siege].argent : 0;
                    // Widened before the addition, so that one euro more is not computed in the
                    // type of the money field.
                    boite = std::to_string(static_cast<long long>(argent) +
                                           (r == static_cast<int>(SOMMES_TAPEES.size()) ? 0 : 1));
                }
                break;
            }
            case 4:
            case 5: {
                action = "FrmEchange propose";
                // Built from lots both ticked and shown. What is shown may be out of date, so the
                // proposal can name lots that have changed hands, and the amounts go as typed;
                // judging them is left to proposer. A refusal leaves the window as it was, ready
                // to be sent again.
                Proposition pr;
                pr.partenaire = f.partenaire;
                for (int c = 1; c <= NB_CATEGORIES; ++c)
                    for (int t = 1; t <= nbTitres(c); ++t) {
                        if (f.gaucheCoche[c][t] && f.gaucheVisible[c][t])
                            pr.donnes.push_back({c, t});
                        if (f.droiteCoche[c][t] && f.droiteVisible[c][t])
                            pr.recus.push_back({c, t});
                    }
                pr.sommeGauche = f.asous;
                pr.sommeDroite = f.bsous;
                if (p.proposer(courant(p), pr)) {
                    ++compte.echanges;
                    // Both columns rebuilt, boxes emptied.
                    for (int c = 1; c <= NB_CATEGORIES; ++c)
                        for (int t = 1; t <= 4; ++t)
                            f.gaucheCoche[c][t] = f.droiteCoche[c][t] = false;
                    f.asous.clear();
                    f.bsous.clear();
                    // Read again after the trade so that the lots exchanged change columns; this
                    // relies on e referring to the live state.
                    colonneGauche(e, f);
                    colonneDroite(e, f, f.partenaire);
                }
                break;
            }
            default: {
                action = "FrmEchange Fermer";
                // f is an element of the vector, and remove_if overwrites elements while it works,
                // so the id is copied first. f must not be used after the erase.
                const int id = f.id;
                echanges.erase(std::remove_if(echanges.begin(), echanges.end(),
                                              [id](const FenetreEchange& x) { return x.id == id; }),
                               echanges.end());
                break;
            }
        }
    }
};

// What the display must agree with, beyond the state's own invariants.
void verifierAffichage(const Joueurs& j, std::string& rompus) {
    const AffichageSoak& aff = j.aff;
    if (!aff.plateauVisible && !aff.prisonOuverte)
        rompus += "board hidden with no prison window open\n";
    // Works both ways: a game that ended without its final message, and a message sent while the
    // game goes on.
    if (aff.fini != j.p.finie()) rompus += "final message and the end of the game disagree\n";
    if (j.svc.questionSansTitre) rompus += "a Yes/No question without a title\n";
    if (j.svc.saisieHorsDemarrage) rompus += "an input box during play\n";
}

}  // namespace

ResultatPartie jouerPartie(std::uint64_t graine, int pasMax) {
    ResultatPartie r;
    Joueurs j(graine);
    r.compte.parties = 1;
    // Stores the seed, the step and the last click, which is what it takes to replay the fault.
    auto panne = [&](int pas, std::string rompus) {
        r.enPanne = true;
        r.panne = {graine, pas, j.action, std::move(rompus)};
    };
    if (!j.demarrer()) {
        panne(0, "the setup gave no game\n");
        return r;
    }
    const std::int64_t depart = argentInitial(j.p.etat().nbJoueurs);
    bool horsJeu[NB_SIEGES + 1];
    // Seats already out after the setup are recorded as out, so they too are reported if they come
    // into play later.
    for (int s = 1; s <= NB_SIEGES; ++s) horsJeu[s] = j.p.etat().joueurs[s].elimine != FAUX;

    int pas = 0;
    for (;;) {
        std::string rompus;
        // The yes/no test runs at every step; the detailed list is made only when it fails.
        if (!invariantsTenus(j.p, depart)) {
            for (const std::string& ligne : invariantsRompus(j.p, depart)) rompus += ligne + "\n";
        }
        verifierAffichage(j, rompus);
        // A player who is out never comes back.
        for (int s = 1; s <= NB_SIEGES; ++s) {
            const bool dehors = j.p.etat().joueurs[s].elimine != FAUX;
            if (horsJeu[s] && !dehors)
                rompus += "seat " + std::to_string(s) + " back in the game\n";
            // Updated after the comparison, so each step is held against the one before it.
            horsJeu[s] = dehors;
        }
        // Comes before the test for the end, so a fault on the last step is still reported. With
        // pasMax at 0 the state after the setup is checked all the same.
        if (!rompus.empty()) {
            panne(pas, std::move(rompus));
            break;
        }
        if (j.p.finie() || pas >= pasMax) break;
        ++pas;
        j.cliquer();
    }
    j.compte.pas = static_cast<std::uint64_t>(pas);
    j.compte.finies = j.p.finie() ? 1 : 0;
    j.compte.refus = j.svc.refus;
    j.compte.prisons = j.aff.prisons;
    // r.compte is overwritten as a whole just below, so the game has to be counted again here.
    j.compte.parties = 1;
    r.compte = j.compte;
    return r;
}

namespace {
// Counts what the computers did, from the rules' own events.
struct Compteur : Observateur {
    // Must point to a live Compte before the observer is registered, since each event writes
    // through it without a test.
    Compte* compte = nullptr;
    void evenement(const Partie&, const Evenement& ev) override {
        switch (ev.genre) {
            case Evenement::Genre::Achat:
                ++compte->achats;
                break;
            case Evenement::Genre::Maisons:
                // Only a positive amount counts as a purchase; other house events are left out.
                if (ev.montant > 0) ++compte->maisons;
                break;
            case Evenement::Genre::Echange:
                ++compte->echanges;
                break;
            default:
                break;
        }
    }
};
}  // namespace

ResultatPartie jouerPartieOrdinateurs(std::uint64_t graine, int pasMax) {
    ResultatPartie r;
    r.compte.parties = 1;
    ServicesAutomate svc(graine);
    Partie p(svc);
    // Seeds 10 to 14 give 2 to 6 players, so any five consecutive seeds cover every size of game.
    const int nb = 2 + static_cast<int>(graine % 5);
    preparerPartie(p, nb);
    // Levels drawn from the seed; each seat answers its own questions as in
    // the program.
    Generateur hasard(graine ^ 0x9e3779b97f4a7c15ULL);
    // Owns the deciders, while p holds plain pointers to them: they must stay alive for as long as
    // the game is played. Seats count from 1, so slot 0 is empty.
    std::array<std::unique_ptr<DecideurOrdinateur>, NB_SIEGES + 1> decideurs;
    NiveauxSieges niveaux{};
    for (int s = 1; s <= nb; ++s) {
        const double tirage = hasard.suivant();
        niveaux[static_cast<std::size_t>(s)] = tirage < 1.0 / 3   ? Niveau::Facile
                                               : tirage < 2.0 / 3 ? Niveau::Fort
                                                                  : Niveau::Expert;
        decideurs[static_cast<std::size_t>(s)] =
            std::make_unique<DecideurOrdinateur>(niveaux[static_cast<std::size_t>(s)]);
        p.decideurs[static_cast<std::size_t>(s)] = decideurs[static_cast<std::size_t>(s)].get();
    }
    Compteur compteur;
    compteur.compte = &r.compte;
    p.observateurs.push_back(&compteur);
    // A JoueurOrdinateur is built anew for each turn, so the refused offers are kept out here,
    // shared by all seats for the whole game.
    std::vector<OffreRefusee> refusees;

    const std::int64_t depart = argentInitial(nb);
    int pas = 0;
    int tours = 0;
    while (!p.finie() && pas < pasMax) {
        const int siege = p.etat().joueurCourant;
        JoueurOrdinateur joueur(niveaux[static_cast<std::size_t>(siege)]);
        joueur.refusees = &refusees;
        bool agi = false;
        // One turn of the seat: agir is called until it reports no further move. The phase is read
        // again each time, because a move can open or settle a prison choice.
        while (pas < pasMax && joueur.agir(p, p.phase() == Phase::ChoixPrison, &niveaux)) {
            agi = true;
            ++pas;
            if (!invariantsTenus(p, depart)) {
                std::string rompus;
                for (const std::string& ligne : invariantsRompus(p, depart)) rompus += ligne + "\n";
                r.enPanne = true;
                r.panne = {graine, pas, "computer of seat " + std::to_string(siege), rompus};
                return r;
            }
        }
        ++tours;
        // A turn that did not hand on: the computer is stuck.
        if (!p.finie() && p.etat().joueurCourant == siege && p.etat().aJoue != 0 && pas < pasMax) {
            // A turn cut short by pasMax is not a fault, and a seat that is current again with
            // aJoue at 0 just gets another round of the outer loop.
            r.enPanne = true;
            r.panne = {graine, pas, "computer of seat " + std::to_string(siege),
                       agi ? "the turn did not end\n" : "no move at all\n"};
            return r;
        }
    }
    r.compte.pas = static_cast<std::uint64_t>(pas);
    r.compte.finies = p.finie() ? 1 : 0;
    (void)tours;
    return r;
}

ResultatSerie jouerParties(std::uint64_t graine, std::uint64_t nombre, int pasMax, int fils,
                           bool ordinateurs) {
    // The workers write to these locals by reference, so every thread has to be joined before this
    // function returns.
    ResultatSerie serie;
    std::mutex verrou;
    std::atomic<std::uint64_t> prochain{0};
    std::atomic<bool> arret{false};
    auto travail = [&] {
        Compte local;
        std::vector<Panne> pannes;
        for (;;) {
            // Hands each index out once, so game i is always played with seed graine + i,
            // whichever thread takes it.
            const std::uint64_t i = prochain.fetch_add(1);
            if (i >= nombre || arret.load()) break;
            ResultatPartie r = ordinateurs ? jouerPartieOrdinateurs(graine + i, pasMax)
                                           : jouerPartie(graine + i, pasMax);
            local.ajouter(r.compte);
            if (r.enPanne) {
                pannes.push_back(std::move(r.panne));
                // Looked at only between games: those already under way on other threads finish,
                // and may add faults of their own.
                arret = true;
            }
        }
        // Totals are gathered per thread and merged once at its end, so the games themselves run
        // without waiting for the lock.
        const std::lock_guard<std::mutex> garde(verrou);
        serie.compte.ajouter(local);
        for (Panne& p : pannes) serie.pannes.push_back(std::move(p));
    };
    // Zero or a negative count becomes 1, and a single worker runs on the caller's own thread.
    fils = std::max(1, fils);
    if (fils == 1) {
        travail();
    } else {
        std::vector<std::thread> threads;
        for (int i = 0; i < fils; ++i) threads.emplace_back(travail);
        for (std::thread& t : threads) t.join();
    }
    // Threads add their faults in the order they finish; sorting puts the smallest seed first.
    std::sort(serie.pannes.begin(), serie.pannes.end(),
              [](const Panne& a, const Panne& b) { return a.graine < b.graine; });
    return serie;
}

}  // namespace cadastra::soak
