// What the rules ask of the board and of the windows. The board window
// implements it with widgets; tests record every call; benchmarks ignore them.
// Places and sizes are in twips (1/1440 inch).
#pragma once

#include <string>

namespace cadastra {

class Affichage {
public:
    virtual ~Affichage() = default;

    // True when nobody reads the texts: the rules then skip writing the money
    // and house labels, the grids and the turn label. Pawns, dice and windows
    // are still shown.
    virtual bool silencieux() const { return false; }

    // Pawn J<siege>.
    virtual void placerPion(int siege, int top, int left) = 0;
    virtual void montrerPion(int siege, bool visible) = 0;
    // Money label lblS<siege>.
    virtual void ecrireArgent(int siege, const std::string& texte) = 0;
    // House label Label<categorie><terrain>.
    virtual void ecrireMaisons(int categorie, int terrain, const std::string& texte) = 0;
    // Row 0..34 of Grid<siege>.
    virtual void ecrireGrille(int siege, int ligne, const std::string& texte) = 0;
    // Caption of lbltour.
    virtual void ecrireTour(const std::string& texte) = 0;
    // Faces of ImDe1 and ImDe2.
    virtual void montrerDes(int de1, int de2) = 0;

    // The board window itself, hidden while a prisoner chooses.
    virtual void montrerPlateau(bool visible) = 0;
    // Loads the prison window (it shows itself).
    virtual void chargerPrison() = 0;
    virtual void fermerPrison() = 0;
    // Unloads the title-deed window, if it is open.
    virtual void fermerTitre() = 0;
    // Loads the houses window for categorieMaison / terrainMaison
    // (rebuilding it when it is already open).
    virtual void chargerMaison() = 0;
    virtual void fermerMaison() = 0;
    // The game is over: every window closes and the program ends.
    virtual void finPartie() = 0;
};

// Does nothing: for benchmarks and automatic games.
class AffichageMuet : public Affichage {
public:
    void placerPion(int, int, int) override {}
    void montrerPion(int, bool) override {}
    void ecrireArgent(int, const std::string&) override {}
    void ecrireMaisons(int, int, const std::string&) override {}
    void ecrireGrille(int, int, const std::string&) override {}
    void ecrireTour(const std::string&) override {}
    void montrerDes(int, int) override {}
    void montrerPlateau(bool) override {}
    void chargerPrison() override {}
    void fermerPrison() override {}
    void fermerTitre() override {}
    void chargerMaison() override {}
    void fermerMaison() override {}
    void finPartie() override {}
};

}  // namespace cadastra
