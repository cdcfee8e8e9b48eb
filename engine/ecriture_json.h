// A JSON document written straight into a string, laid out as saved games
// have always been: one space of indent a level, one entry a line, `"key":
// value`, empty arrays and objects as [] and {}, UTF-8 left as it is, and a
// byte that is not UTF-8 replaced rather than refused (so that writing never
// fails on a name). Much faster than building a tree and dumping it, for a
// document written after every move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cadastra {

class EcritureJson {
public:
    explicit EcritureJson(std::string& sortie) : s_(sortie) {}

    // Containers: opened where a value goes, closed in the reverse order.
    void ouvrirObjet() { ouvrir('{'); }
    void fermerObjet() { fermer('}'); }
    void ouvrirTableau() { ouvrir('['); }
    void fermerTableau() { fermer(']'); }

    // The key of an object's next entry (plain ASCII, written as it is); its
    // value follows.
    void cle(std::string_view nom);

    // Values.
    void entier(std::int64_t x);
    void naturel(std::uint64_t x);
    void booleen(bool b);
    void texte(std::string_view t);

    // The same, as an object's entry.
    template <typename T>
    void champ(std::string_view nom, const T& valeur) {
        cle(nom);
        ecrire(valeur);
    }

private:
    void ecrire(bool b) { booleen(b); }
    void ecrire(std::string_view t) { texte(t); }
    void ecrire(const std::string& t) { texte(t); }
    void ecrire(const char* t) { texte(t); }
    void ecrire(std::uint64_t x) { naturel(x); }
    template <typename T>
    void ecrire(T x) {
        entier(static_cast<std::int64_t>(x));
    }

    // Where a value (or an entry's key) starts: after the previous entry's
    // comma, on its own line, indented.
    void entree();
    void ouvrir(char c);
    void fermer(char c);
    void retrait(int niveau) { s_.append(static_cast<std::size_t>(niveau), ' '); }

    std::string& s_;
    int niveau_ = 0;
    // Whether the container being written has an entry yet, by level (as
    // bits: saved games nest a few levels deep only).
    std::uint64_t pleins_ = 0;
    bool apresCle_ = false;
};

}  // namespace cadastra
