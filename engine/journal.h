// The journal of the game: one French line for each thing that happened,
// as the rules report it, with a heading line when a turn starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/evenements.h"

namespace cadastra {

struct Etat;

// A seat's name as the journal writes it: "Joueur n" for an empty one.
std::string nomJournal(const Etat& e, int siege);

// The line an event gives; empty for an event the journal leaves out.
std::string phrase(const Etat& e, const Evenement& ev);

class Journal : public Observateur {
public:
    void evenement(const Partie& p, const Evenement& ev) override;

    // The lines so far, oldest first.
    const std::vector<std::string>& lignes() const { return lignes_; }
    // Lines of a game taken up again; nothing is announced.
    void reprendre(std::vector<std::string> lignes) { lignes_ = std::move(lignes); }
    void ajouter(const std::string& ligne);
    void vider() { lignes_.clear(); }

    // Told of each new line.
    std::function<void(const std::string&)> nouvelleLigne;

    // The whole journal as text, a line each.
    std::string texte() const;

private:
    std::vector<std::string> lignes_;
};

}  // namespace cadastra
