// What every Qt program of the game sets up before its first widget: French
// standard buttons, the design's fonts and the desktop identity.
#pragma once

class QApplication;

namespace cadastra {

void preparerApplication(QApplication& app);

}  // namespace cadastra
