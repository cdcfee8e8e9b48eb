// The font library reads its configuration and its caches of the system's
// fonts the first time a text is measured: several milliseconds that every
// program showing text waits through. The game has that done on the other
// core while the application and the board's controls are being built.
#pragma once

namespace cadastra {

// Starts reading, on a thread of its own, unless it is started already.
// Called before the application object is built, and again right after it:
// a program launched by the desktop with a start-up token has the token
// taken out of its environment while the application object is built, and
// the reading, which looks up the environment, then starts only once that
// is done.
enum class MomentPolices { AvantApplication, ApresApplication };
void preparerPolicesEnAvance(MomentPolices moment);

// Waits until the reading is done, if it was started. Called before the
// first text is measured: the toolkit must find the library ready, or it
// would read it all a second time.
void attendrePolices();

}  // namespace cadastra
