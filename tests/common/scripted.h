// Scripted services for tests: dice and card draws from a list, answers to
// boxes from a queue, and every box shown kept in order.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/reactions.h"
#include "engine/partie.h"
#include "engine/vue.h"
#include "model/catalogue.h"
#include "model/possessions.h"
#include "platform/services.h"

namespace cadastra::test {

// A test sets its scene as a saved game would: on a copy of the state, handed
// back to the game whole. Nothing outside the rules writes the game's state.
//   arranger(p, [](Etat& e) { e.joueurs[2].position = 11; });
template <typename Changer>
void arranger(Partie& p, Changer&& changer) {
    Etat e = p.etat();
    changer(e);
    p.reprendre(e);
}

struct Boite {
    std::string prompt;
    int boutons;
    std::string titre;
    bool operator==(const Boite& o) const {
        return prompt == o.prompt && boutons == o.boutons && titre == o.titre;
    }
};

class ServicesScriptes : public Services {
public:
    // Every box shown, in order.
    std::vector<Boite> boites;
    // Answers to Yes/No boxes, in order; 6 (Yes) when the queue is empty.
    std::deque<int> reponses;
    // Answers to input boxes; nothing = cancelled. Running out is a test error.
    std::deque<std::optional<std::string>> saisies;
    // Random numbers, in order. Running out is a test error.
    std::deque<double> aleas;
    std::vector<std::string> invites;  // prompts of the input boxes
    std::vector<std::string> raisons;  // the line under each of them, "" when none
    // The seat each box of `boites` was addressed to (TOUS: everyone), for
    // the boxes the rules address.
    std::vector<int> destinataires;

    int boite(int siege, const std::string& prompt, int b, const std::string& titre) override {
        destinataires.push_back(siege);
        return MsgBox(prompt, b, titre);
    }

    // Called as each box opens: what a test reads on screen at that moment.
    std::function<void(const std::string& prompt)> aLaBoite;

    int MsgBox(const std::string& prompt, int b, const std::string& titre) override {
        boites.push_back({prompt, b, titre});
        if (aLaBoite) aLaBoite(prompt);
        if (b != BOUTONS_OUI_NON) return REPONSE_OK;
        if (reponses.empty()) return REPONSE_OUI;
        const int r = reponses.front();
        reponses.pop_front();
        return r;
    }

    std::optional<std::string> InputBox(const std::string& prompt) override {
        return InputBoxAvecRaison(prompt, std::string());
    }

    std::optional<std::string> InputBoxAvecRaison(const std::string& prompt,
                                                  const std::string& raison) override {
        invites.push_back(prompt);
        raisons.push_back(raison);
        if (saisies.empty()) throw std::logic_error("no scripted answer for: " + prompt);
        auto r = saisies.front();
        saisies.pop_front();
        return r;
    }

    double Rnd() override {
        if (aleas.empty()) throw std::logic_error("no scripted random number left");
        const double r = aleas.front();
        aleas.pop_front();
        return r;
    }

    // The two numbers that make the dice show a and b.
    void des(int a, int b) {
        aleas.push_back(pourFace(a));
        aleas.push_back(pourFace(b));
    }
    // The number that draws position k of a deck holding n cards.
    void tirage(int k, int n) { aleas.push_back((k - 0.5) / n); }

    static double pourFace(int face) { return (face - 0.5) / 6.0; }

    // Prompts of the boxes shown, in order.
    std::vector<std::string> prompts() const {
        std::vector<std::string> r;
        for (const Boite& b : boites) r.push_back(b.prompt);
        return r;
    }
};

// What the board would show, drawn from the game as the board draws it (at
// every event, before every box and after every command, once it follows
// the game: see `suivre`), so tests can read it back; and which windows the
// board would show: it closes the title-deed and houses windows as the board
// does.
class AffichageEnregistre : public Vue, public Observateur {
public:
    bool plateauVisible = true;
    bool prisonOuverte = false;
    bool titreOuvert = true;  // as if the title-deed window were open
    bool maisonOuverte = false;
    int chargementsMaison = 0;
    bool fini = false;

    // Hears the game's events, as the board does.
    void suivre(Partie& p) { p.observateurs.push_back(this); }
    // Draws the game as it stands now.
    void voir(const Partie& p) { static_cast<Vue&>(*this) = vueDe(p.etat()); }
    void montrer(const Partie& p) override { voir(p); }

    // A seat's whole list, name first, then the lots in board order, then
    // the cards.
    std::vector<std::string> liste(int s) const {
        std::vector<std::string> r{noms[s]};
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            for (int t = 1; t <= nbTitres(c); ++t) r.push_back(lots[s][c][t]);
        r.push_back(cartes[s][1]);
        r.push_back(cartes[s][2]);
        return r;
    }
    // Writes the same text everywhere in a seat's list.
    void remplirListe(int s, const std::string& x) {
        noms[s] = x;
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            for (int t = 1; t <= nbTitres(c); ++t) lots[s][c][t] = x;
        cartes[s][1] = cartes[s][2] = x;
    }

    // The windows follow what happens as on the real board.
    void evenement(const Partie& p, const Evenement& ev) override {
        voir(p);
        const ReactionFenetres r = reactionFenetres(ev.genre);
        if (r.fermerTitre) titreOuvert = false;
        if (r.montrerPlateau && p.phase() != Phase::ChoixPrison) plateauVisible = true;
        if (r.fermerMaison) maisonOuverte = false;
        if (r.ouvrirPrison) {
            plateauVisible = false;
            prisonOuverte = true;
        }
        if (r.fermerPrison) {
            prisonOuverte = false;
            plateauVisible = true;
        }
        if (r.ouvrirMaison) {
            maisonOuverte = true;
            ++chargementsMaison;
        }
        if (r.fin) fini = true;
    }
};

}  // namespace cadastra::test
