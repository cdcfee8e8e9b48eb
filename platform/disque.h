// Where the game is kept between two runs: partie.json in the game's data
// folder (XDG_DATA_HOME moves it), written whole or not at all.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "engine/sauvegarde.h"

namespace cadastra {

class Disque {
public:
    // The game's data folder, from the desktop's standard places.
    Disque();
    explicit Disque(const QString& dossier) : dossier_(dossier) {}

    QString dossier() const { return dossier_; }
    QString chemin(const QString& nom = QStringLiteral("partie.json")) const;

    enum class Trouvee { Aucune, Lue, Illisible };
    struct Chargement {
        Trouvee trouvee = Trouvee::Aucune;
        std::optional<Sauvegarde> sauvegarde;
        QString raison;  // why it could not be read
    };
    // The saved game, if there is one.
    Chargement charger() const;

    // Writes the document in place of the saved game: a temporary file in the
    // same folder, then renamed, so a stop halfway leaves the previous save
    // whole. On failure, says why.
    bool ecrire(const std::string& document, QString* erreur = nullptr) const;

    // The saved game is kept aside under another name (replacing an older
    // one of that name).
    void mettreDeCote(const QString& nom) const;
    void supprimer() const;

private:
    QString dossier_;
};

}  // namespace cadastra
