// Scripted services for tests: dice and card draws from a list, answers to
// boxes from a queue, and every box shown kept in order.
#pragma once

#include "engine/affichage.h"
#include "platform/services.h"

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cadastra::test {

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

    int MsgBox(const std::string& prompt, int b, const std::string& titre) override {
        boites.push_back({prompt, b, titre});
        if (b != BOUTONS_OUI_NON) return REPONSE_OK;
        if (reponses.empty()) return REPONSE_OUI;
        const int r = reponses.front();
        reponses.pop_front();
        return r;
    }

    std::optional<std::string> InputBox(const std::string& prompt) override {
        invites.push_back(prompt);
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

// Keeps what the rules wrote to the board, so tests can read it back.
class AffichageEnregistre : public Affichage {
public:
    struct Position {
        int top = -1, left = -1;
    };
    Position pions[7];
    bool pionVisible[7] = {true, true, true, true, true, true, true};
    std::string argent[7];
    std::string maisons[9][4];
    std::string grilles[7][35];
    std::string tour;
    int de1 = 0, de2 = 0;
    bool plateauVisible = true;
    bool prisonOuverte = false;
    bool titreOuvert = true;  // as if the title-deed window were open
    bool maisonOuverte = false;
    int chargementsMaison = 0;
    bool fini = false;

    void placerPion(int s, int top, int left) override { pions[s] = {top, left}; }
    void montrerPion(int s, bool v) override { pionVisible[s] = v; }
    void ecrireArgent(int s, const std::string& t) override { argent[s] = t; }
    void ecrireMaisons(int c, int t, const std::string& x) override { maisons[c][t] = x; }
    void ecrireGrille(int s, int l, const std::string& t) override { grilles[s][l] = t; }
    void ecrireTour(const std::string& t) override { tour = t; }
    void montrerDes(int a, int b) override { de1 = a; de2 = b; }
    void montrerPlateau(bool v) override { plateauVisible = v; }
    void chargerPrison() override { prisonOuverte = true; }
    void fermerPrison() override { prisonOuverte = false; }
    void fermerTitre() override { titreOuvert = false; }
    void chargerMaison() override { maisonOuverte = true; ++chargementsMaison; }
    void fermerMaison() override { maisonOuverte = false; }
    void finPartie() override { fini = true; }
};

}  // namespace cadastra::test
