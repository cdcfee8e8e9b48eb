// A piece of work on a stack of its own, which can wait half-way and be
// taken up later while the thread goes on with other work: a server of many
// tables runs each command in one, so that a question waiting for one
// table's remote player holds up no other table (a nested event loop would:
// loops unwind last in, first out).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace cadastra {

class Fibre {
public:
    // Runs `corps` on a stack of its own until it ends or waits; the fibre is
    // freed once its body has ended (here, or when taken up).
    static void lancer(std::function<void()> corps);
    // The fibre running now on this thread (none outside any).
    static Fibre* courante();
    // How many fibres wait on this thread.
    static std::size_t enAttente();

    // Inside the fibre: back to whoever launched or took it up, until
    // `reprendre`.
    void attendre();
    // From outside: the waiting fibre goes on until it ends or waits again.
    void reprendre();

    ~Fibre();
    Fibre(const Fibre&) = delete;
    Fibre& operator=(const Fibre&) = delete;

private:
    Fibre() = default;
    struct Contexte;
    static void entree(unsigned haut, unsigned bas);
    void basculer();
    std::unique_ptr<Contexte> c_;
    std::function<void()> corps_;
    bool finie_ = false;
    bool attend_ = false;
};

}  // namespace cadastra
