// The font library reads its configuration and its caches of the system's
// fonts the first time a text is measured: several milliseconds that every
// program showing text waits through. The game has that done on the other
// core while the application and the board's controls are being built.
#pragma once

namespace cadastra {

// Starts reading, on a thread of its own; called once, before the
// application object.
void preparerPolicesEnAvance();

// Waits until the reading is done, if it was started. Called before the
// first text is measured: the toolkit must find the library ready, or it
// would read it all a second time.
void attendrePolices();

}  // namespace cadastra
