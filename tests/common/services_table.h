// A table's services for tests: dice from a seed (the generator the table
// saves), every question answered Yes, no text typed.
#pragma once

#include "table/services_graine.h"

namespace cadastra::test {

class ServicesTableSemes : public ServicesGraine {
public:
    explicit ServicesTableSemes(std::uint64_t graine) : ServicesGraine(graine, REPONSE_OUI) {}
};

}  // namespace cadastra::test
