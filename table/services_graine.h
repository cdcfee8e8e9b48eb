// The boxes and the dice of a table with no screen of its own (a server's
// table, a test's, a benchmark's): dice from a seed, the generator the table
// saves; a box left to it gets `reponse` to a question (OK to the others);
// nothing is typed.
#pragma once

#include "table/table.h"

namespace cadastra {

class ServicesGraine : public ServicesTable {
public:
    explicit ServicesGraine(std::uint64_t graine, int reponse = REPONSE_NON)
        : graine_(graine), g_(graine), reponse_(reponse) {}
    int MsgBox(const std::string&, int boutons, const std::string&) override {
        return boutons == BOUTONS_OUI_NON ? reponse_ : REPONSE_OK;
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
    int reponse_;
};

}  // namespace cadastra
