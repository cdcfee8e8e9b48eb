// What every Qt program of the game sets up before its first widget: French
// standard buttons, the design's fonts and the desktop identity.
#pragma once

#include <QSettings>
#include <QString>

class QApplication;

namespace cadastra {

void preparerApplication(QApplication& app);

// The family to ask for a font of the design: itself when the system has it,
// else its metric-compatible stand-in when the system has that. Asking for a
// family the system lacks has the toolkit sort every font of the system to
// find a replacement.
QString familleDessin(const QString& famille);

// Where the player keeps his documents, offered when he saves the journal:
// his home folder when the desktop's documents folder does not exist.
QString dossierDesDocuments();

// The player's settings (board size, journal shown), in
// $XDG_CONFIG_HOME/cadastra/cadastra.conf. No organisation name is set for
// it: that would also move the saved game's folder.
inline QSettings reglages() {
    return QSettings(QStringLiteral("cadastra"), QStringLiteral("cadastra"));
}

}  // namespace cadastra
