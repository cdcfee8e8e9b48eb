#include "engine/tour.h"

namespace cadastra {

void clicDE(Partie&) {}
void clicSuivant(Partie&) {}

}  // namespace cadastra
