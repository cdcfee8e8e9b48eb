// A table's services for tests: dice from a seed (the generator the table
// saves), every question answered Yes, no text typed.
#pragma once

#include "table/table.h"

namespace cadastra::test {

class ServicesTableSemes : public ServicesTable {
public:
    explicit ServicesTableSemes(std::uint64_t graine) : graine_(graine), g_(graine) {}
    int MsgBox(const std::string&, int boutons, const std::string&) override {
        return boutons == BOUTONS_OUI_NON ? REPONSE_OUI : REPONSE_OK;
    }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return g_.suivant(); }
    std::uint64_t graine() const override { return graine_; }
    void semer(std::uint64_t graine) override {
        graine_ = graine;
        g_.semer(graine);
    }
    Generateur& generateur() override { return g_; }
    const Generateur& generateur() const override { return g_; }

private:
    std::uint64_t graine_;
    Generateur g_;
};

}  // namespace cadastra::test
