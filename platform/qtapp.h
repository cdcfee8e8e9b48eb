// What every Qt program of the game sets up before its first widget: French
// standard buttons, the design's fonts and the desktop identity.
#pragma once

class QApplication;

namespace cadastra {

void preparerApplication(QApplication& app);

// Before the QApplication: lets the font library see only the two families the
// game draws with (Liberation and DejaVu), through a configuration of its own
// kept in the user's cache folder, unless FONTCONFIG_FILE is already set or
// those fonts are not installed. Reading every font of the system would cost
// more time and memory at start-up than the whole empty window.
void preparerPolices();

}  // namespace cadastra
