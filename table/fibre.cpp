#include "table/fibre.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CADASTRA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CADASTRA_ASAN 1
#endif
#endif
#ifdef CADASTRA_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace cadastra {

namespace {
// The rules go a few calls deep; the sanitizers' builds want more room.
#ifdef CADASTRA_ASAN
constexpr std::size_t TAILLE_PILE = 1024 * 1024;
#else
constexpr std::size_t TAILLE_PILE = 256 * 1024;
#endif

thread_local Fibre* courante_ = nullptr;
thread_local std::size_t enAttente_ = 0;
}  // namespace

struct Fibre::Contexte {
    ucontext_t fibre{};
    ucontext_t retour{};
    void* pile = nullptr;
    Fibre* precedente = nullptr;
    // Where the thread's own stack lies, and the sanitizer's notes of it.
    const void* basRetour = nullptr;
    std::size_t tailleRetour = 0;
    void* fauxRetour = nullptr;
    void* fauxFibre = nullptr;
    ~Contexte() {
        if (pile) munmap(pile, TAILLE_PILE);
    }
};

Fibre::~Fibre() = default;

Fibre* Fibre::courante() { return courante_; }
std::size_t Fibre::enAttente() { return enAttente_; }

void Fibre::entree(unsigned haut, unsigned bas) {
    auto* f = reinterpret_cast<Fibre*>((static_cast<std::uintptr_t>(haut) << 32) | bas);
#ifdef CADASTRA_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &f->c_->basRetour, &f->c_->tailleRetour);
#endif
    f->corps_();
    f->corps_ = nullptr;
    f->finie_ = true;
    // Back for good: the stack is freed by whoever is taken back to.
#ifdef CADASTRA_ASAN
    __sanitizer_start_switch_fiber(nullptr, f->c_->basRetour, f->c_->tailleRetour);
#endif
    setcontext(&f->c_->retour);
}

void Fibre::basculer() {
    // Into the fibre, from whoever runs now; back here when it waits or ends.
    c_->precedente = courante_;
    courante_ = this;
#ifdef CADASTRA_ASAN
    __sanitizer_start_switch_fiber(&c_->fauxRetour, c_->pile, TAILLE_PILE);
#endif
    swapcontext(&c_->retour, &c_->fibre);
#ifdef CADASTRA_ASAN
    __sanitizer_finish_switch_fiber(c_->fauxRetour, nullptr, nullptr);
#endif
    courante_ = c_->precedente;
}

void Fibre::lancer(std::function<void()> corps) {
    std::unique_ptr<Fibre> f(new Fibre);
    f->c_ = std::make_unique<Contexte>();
    f->corps_ = std::move(corps);
    void* pile = mmap(nullptr, TAILLE_PILE, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (pile == MAP_FAILED) {
        // No room for a stack: the work is done here, waiting as a table on
        // its own would.
        f->corps_();
        return;
    }
    f->c_->pile = pile;
    getcontext(&f->c_->fibre);
    f->c_->fibre.uc_stack.ss_sp = pile;
    f->c_->fibre.uc_stack.ss_size = TAILLE_PILE;
    f->c_->fibre.uc_link = nullptr;
    const auto adresse = reinterpret_cast<std::uintptr_t>(f.get());
    makecontext(&f->c_->fibre, reinterpret_cast<void (*)()>(&Fibre::entree), 2,
                static_cast<unsigned>(adresse >> 32), static_cast<unsigned>(adresse & 0xffffffffu));
    f->basculer();
    // It waits: it frees itself once taken up and over.
    if (!f->finie_) f.release();
}

void Fibre::attendre() {
    attend_ = true;
    ++enAttente_;
#ifdef CADASTRA_ASAN
    __sanitizer_start_switch_fiber(&c_->fauxFibre, c_->basRetour, c_->tailleRetour);
#endif
    swapcontext(&c_->fibre, &c_->retour);
#ifdef CADASTRA_ASAN
    __sanitizer_finish_switch_fiber(c_->fauxFibre, &c_->basRetour, &c_->tailleRetour);
#endif
}

void Fibre::reprendre() {
    if (!attend_) return;
    attend_ = false;
    --enAttente_;
    basculer();
    if (finie_) delete this;
}

}  // namespace cadastra
