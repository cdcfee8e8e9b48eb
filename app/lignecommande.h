// The program's command line, in French.
#pragma once

#include <QString>
#include <QStringList>

#include "app/session.h"

namespace cadastra {

struct LigneCommande {
    enum class Suite { Jouer, Aide, Version, Erreur };
    Suite suite = Suite::Jouer;
    OptionsLancement options;
    QString erreur;  // what was wrong, for Suite::Erreur
};

// "HOTE:PORT/CODE": where a table is, and its code; nothing when it is not
// written so.
std::optional<Invitation> lireInvitation(const QString& texte);
// HOTE:PORT of a server of tables (with /EMPREINTE when encrypted): a new
// table is made there.
std::optional<Invitation> lireServeur(const QString& texte);

// Reads the arguments (the program's name first).
LigneCommande lireLigneCommande(const QStringList& arguments);

// The text of --help.
QString texteAide();

}  // namespace cadastra
