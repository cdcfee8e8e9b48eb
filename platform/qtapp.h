// What every Qt program of the game sets up before its first widget: French
// standard buttons, the design's fonts and the desktop identity.
#pragma once

#include <QSettings>

class QApplication;

namespace cadastra {

void preparerApplication(QApplication& app);

// The player's settings (board size, journal shown), in
// $XDG_CONFIG_HOME/cadastra/cadastra.conf. No organisation name is set for
// it: that would also move the saved game's folder.
inline QSettings reglages() {
    return QSettings(QStringLiteral("cadastra"), QStringLiteral("cadastra"));
}

}  // namespace cadastra
