/*
 * Gathers a game's figures from the rules' events and turns them into JSON and back. noter is the
 * way in for events: a pawn's move raises the counter of the square it stops on, while a turn
 * handed on or the game's end adds one sample of money and worth for each seat. Seats and squares
 * count from 1 in memory but from 0 in the JSON arrays, so writing skips index 0 and reading
 * shifts by one. Reading fills a fresh object and returns it once the whole document has passed,
 * so a refusal leaves nothing half loaded.
 */
#include "engine/statistiques.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/evenements.h"
#include "model/catalogue.h"

namespace cadastra {

using json = nlohmann::ordered_json;

void Statistiques::noterTour(const Etat& e) {
    Releve r;
    for (int s = 1; s <= NB_SIEGES; ++s) {
        r.argent[s] = e.joueurs[s].argent;
        r.fortune[s] = fortune(e, s);
        // An empty name does not wipe one noted earlier; joue relies on this to keep counting a
        // seat that once had a name.
        if (!e.joueurs[s].nom.empty()) noms_[s] = e.joueurs[s].nom;
    }
    releves_.push_back(r);
}

void Statistiques::noterArrivee(int numeroCase) {
    if (numeroCase >= 1 && numeroCase <= 40) ++arrivees_[numeroCase];
}

void Statistiques::noter(const Etat& e, const Evenement& ev) {
    switch (ev.genre) {
        case Evenement::Genre::Deplacement:
            noterArrivee(ev.b);
            break;
        case Evenement::Genre::Tour:
        case Evenement::Genre::Fin:
            noterTour(e);
            break;
        default:
            break;
    }
}

int Statistiques::arrivees(int numeroCase) const {
    return numeroCase >= 1 && numeroCase <= 40 ? static_cast<int>(arrivees_[numeroCase]) : 0;
}

bool Statistiques::joue(int siege) const {
    return siege >= 1 && siege <= NB_SIEGES && !noms_[siege].empty();
}

const std::string& Statistiques::nom(int siege) const {
    // The function returns a reference, so the answer for a bad seat must outlive the call.
    static const std::string aucun;
    return siege >= 1 && siege <= NB_SIEGES ? noms_[siege] : aucun;
}

// A free lot priced 6000 with two houses at 5000 adds 6000 + 2 * 5000 = 16000. The seat is used as
// an index unchecked, so callers must pass a real one.
std::int64_t Statistiques::fortune(const Etat& e, int siege) {
    std::int64_t total = e.joueurs[siege].argent;
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        // Every house of a group costs the price of its first lot's.
        const std::int64_t prixMaison = e.terrains[c][1].prixMaison;
        for (int t = 1; t <= nbTitres(c); ++t) {
            const Titre& d = e.terrains[c][t];
            if (d.proprietaire != siege) continue;
            total += d.hypotheque != FAUX ? d.prix / 2 : d.prix;
            total += d.maisons * prixMaison;
        }
    }
    return total;
}

json Statistiques::versJson() const {
    json noms = json::array();
    for (int s = 1; s <= NB_SIEGES; ++s) noms.push_back(noms_[s]);
    json arrivees = json::array();
    for (int n = 1; n <= 40; ++n) arrivees.push_back(arrivees_[n]);
    json tours = json::array();
    for (const Releve& r : releves_) {
        json argent = json::array();
        json fortune = json::array();
        for (int s = 1; s <= NB_SIEGES; ++s) {
            argent.push_back(r.argent[s]);
            fortune.push_back(r.fortune[s]);
        }
        tours.push_back(json{{"argent", std::move(argent)}, {"fortune", std::move(fortune)}});
    }
    return json{
        {"noms", std::move(noms)}, {"arrivees", std::move(arrivees)}, {"tours", std::move(tours)}};
}

namespace {

// The array of `taille` entries under `cle`, or nothing.
const json* tableau(const json& objet, const char* cle, std::size_t taille) {
    // The size must match exactly, which lets the callers index without further checks. The
    // pointer looks into `objet` and lasts no longer than it does.
    const auto it = objet.find(cle);
    if (it == objet.end() || !it->is_array() || it->size() != taille) return nullptr;
    return &*it;
}

// A whole number within [min, max], or nothing.
std::optional<std::int64_t> entier(const json& v, std::int64_t min, std::int64_t max) {
    if (!v.is_number_integer()) return std::nullopt;
    // The parser stores non-negative numbers as unsigned. Comparing before the cast keeps a value
    // above the signed 64-bit range from turning negative and slipping through. `min` is not
    // tested on this path, so it must be zero or less, and `max` must not be negative.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                   ? std::optional<std::int64_t>(static_cast<std::int64_t>(v.get<std::uint64_t>()))
                   : std::nullopt;
    const std::int64_t x = v.get<std::int64_t>();
    return x >= min && x <= max ? std::optional<std::int64_t>(x) : std::nullopt;
}

// Far beyond any sum of the game, which counts money in 32 bits.
constexpr std::int64_t MONTANT_MAXIMUM = std::int64_t{1} << 40;

}  // namespace

std::optional<Statistiques> Statistiques::depuisJson(const json& document) {
    if (!document.is_object()) return std::nullopt;
    Statistiques s;
    const json* noms = tableau(document, "noms", NB_SIEGES);
    const json* arrivees = tableau(document, "arrivees", 40);
    const auto tours = document.find("tours");
    if (!noms || !arrivees || tours == document.end() || !tours->is_array()) return std::nullopt;
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        const json& nom = (*noms)[static_cast<std::size_t>(siege - 1)];
        if (!nom.is_string()) return std::nullopt;
        s.noms_[siege] = nom.get<std::string>();
    }
    for (int n = 1; n <= 40; ++n) {
        // This ceiling lets arrivees() hand a loaded counter back as an int without loss.
        const auto compte = entier((*arrivees)[static_cast<std::size_t>(n - 1)], 0, INT32_MAX);
        if (!compte) return std::nullopt;
        s.arrivees_[n] = *compte;
    }
    for (const json& tour : *tours) {
        if (!tour.is_object()) return std::nullopt;
        const json* argent = tableau(tour, "argent", NB_SIEGES);
        const json* fortune = tableau(tour, "fortune", NB_SIEGES);
        if (!argent || !fortune) return std::nullopt;
        Releve r;
        for (int siege = 1; siege <= NB_SIEGES; ++siege) {
            const std::size_t i = static_cast<std::size_t>(siege - 1);
            // Negative amounts are accepted because a player can be in debt when a turn is
            // sampled.
            const auto a = entier((*argent)[i], -MONTANT_MAXIMUM, MONTANT_MAXIMUM);
            const auto f = entier((*fortune)[i], -MONTANT_MAXIMUM, MONTANT_MAXIMUM);
            if (!a || !f) return std::nullopt;
            r.argent[siege] = *a;
            r.fortune[siege] = *f;
        }
        s.releves_.push_back(r);
    }
    return s;
}

}  // namespace cadastra
