/*
 * Appends JSON text straight to the caller's string, in the order of the calls. Each key, value
 * and opening bracket goes through entree(), which writes the comma, line break and indent due at
 * that point. The shared state is the depth, one bit a level for "has an entry already", and a
 * flag that keeps a value on its key's line. Containers must be closed in reverse order.
 */
#include "engine/ecriture_json.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace cadastra {

namespace {

// Whether the text goes between quotes as it is: no quote, backslash or
// control character to escape, and well-formed UTF-8 throughout.
bool telQuel(std::string_view t) {
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    const auto* fin = p + t.size();
    while (p < fin) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') return false;
            ++p;
            continue;
        }
        // The length of the sequence and the range of its second byte.
        int suite = 0;
        unsigned char bas = 0x80;
        unsigned char haut = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            // E0 below A0 and F0 below 90 would be overlong forms, ED above 9F a surrogate, F4
            // above 8F a code point past U+10FFFF.
            if (c == 0xE0) bas = 0xA0;
            if (c == 0xED) haut = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            if (c == 0xF0) bas = 0x90;
            if (c == 0xF4) haut = 0x8F;
        } else {
            return false;
        }
        // A sequence cut short by the end of the text: a last byte E2 leaves 1 byte where 3 are
        // needed.
        if (fin - p <= suite) return false;
        if (p[1] < bas || p[1] > haut) return false;
        for (int i = 2; i <= suite; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += suite + 1;
    }
    return true;
}

}  // namespace

void EcritureJson::entree() {
    if (niveau_ == 0) return;
    if (apresCle_) {
        apresCle_ = false;
        return;
    }
    const std::uint64_t bit = std::uint64_t{1} << (niveau_ % 64);
    s_ += (pleins_ & bit) ? ",\n" : "\n";
    pleins_ |= bit;
    retrait(niveau_);
}

void EcritureJson::ouvrir(char c) {
    entree();
    s_ += c;
    ++niveau_;
    // An earlier container at this depth may have left the bit set, which would put a comma before
    // the first entry.
    pleins_ &= ~(std::uint64_t{1} << (niveau_ % 64));
}

void EcritureJson::fermer(char c) {
    // Read before the level drops; an unset bit closes on the same line, giving [] or {}.
    const std::uint64_t bit = std::uint64_t{1} << (niveau_ % 64);
    --niveau_;
    if (pleins_ & bit) {
        s_ += '\n';
        retrait(niveau_);
    }
    s_ += c;
}

void EcritureJson::cle(std::string_view nom) {
    entree();
    s_ += '"';
    s_ += nom;
    s_ += "\": ";
    apresCle_ = true;
}

void EcritureJson::entier(std::int64_t x) {
    entree();
    // The longest 64-bit number takes 20 characters, so the conversion cannot run out of room.
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, x);
    s_.append(tampon, r.ptr);
}

void EcritureJson::naturel(std::uint64_t x) {
    entree();
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, x);
    s_.append(tampon, r.ptr);
}

void EcritureJson::booleen(bool b) {
    entree();
    s_ += b ? "true" : "false";
}

void EcritureJson::texte(std::string_view t) {
    entree();
    if (telQuel(t)) {
        s_ += '"';
        s_ += t;
        s_ += '"';
        return;
    }
    // Escapes and bytes to replace: rare (names only), done as ever.
    s_ += nlohmann::ordered_json(std::string(t))
              .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace cadastra
