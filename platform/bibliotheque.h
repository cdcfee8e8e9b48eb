// The game's own libraries loaded when first needed (the statistics window,
// the network part): beside the program in the build folder; once
// installed, in the game's own library folder, found from the program's.
#pragma once

#include <QLibrary>
#include <QString>

namespace cadastra {

// The entry point `nom` of the library `fichier` (libcadastra_….so), loaded
// once and never unloaded: its code stays while the program runs. Nothing,
// with the reason, when it cannot be had.
QFunctionPointer entreeBibliotheque(const QString& fichier, const char* nom, QString* raison);

}  // namespace cadastra
