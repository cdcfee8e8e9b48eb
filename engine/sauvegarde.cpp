/*
 * Converts a whole game between memory and a JSON text. Writing puts out the fields in turn
 * through EcritureJson; reading parses the text, has lireDocument rebuild a Sauvegarde while
 * checking each field's type and range, then loads the result into a scratch Partie so that the
 * invariants can judge it as a whole. A refusal during reading is thrown as Refus and caught in
 * lireSauvegarde, which hands over a game once both stages have passed and a reason otherwise.
 * photographier copies the rules' state out of a running Partie and restaurer puts it back without
 * checking it. Key names, array orders and level words are shared by writer and reader, so a
 * change on one side needs the same on the other.
 */
#include "engine/sauvegarde.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/acces_regles.h"
#include "engine/ecriture_json.h"
#include "engine/invariants.h"
#include "model/catalogue.h"
#include "model/possessions.h"

namespace cadastra {

using json = nlohmann::ordered_json;

namespace {

// A refusal while reading: its text is the short reason shown to the player.
struct Refus {
    std::string raison;
};

// Throwing lets a helper several calls deep stop the whole reading at the first fault. Refus does
// not derive from std::exception, so whatever calls this must run under the try of lireSauvegarde,
// which catches it by its own type.
[[noreturn]] void refuser(std::string raison) { throw Refus{std::move(raison)}; }

std::string guillemets(std::string_view cle) { return "« " + std::string(cle) + " »"; }

// The reference points into the parsed document and is good as long as that document lives. find
// also gives end() on a value that is not an object, so such a value is refused as lacking the
// field.
const json& champ(const json& objet, std::string_view cle) {
    const auto it = objet.find(cle);
    if (it == objet.end()) refuser("champ " + guillemets(cle) + " manquant");
    return *it;
}

const json& objet(const json& parent, std::string_view cle) {
    const json& v = champ(parent, cle);
    if (!v.is_object()) refuser("champ " + guillemets(cle) + " mal formé");
    return v;
}

// Both bounds are inclusive. Giving the same number twice demands an exact size, which is what
// lets callers index the elements afterwards without testing again.
const json& tableau(const json& parent, std::string_view cle, std::size_t tailleMin,
                    std::size_t tailleMax) {
    const json& v = champ(parent, cle);
    if (!v.is_array()) refuser("champ " + guillemets(cle) + " mal formé");
    if (v.size() < tailleMin || v.size() > tailleMax)
        refuser("champ " + guillemets(cle) + " de taille inattendue");
    return v;
}

// Takes the value itself rather than its parent, so it also serves for array elements; cle is
// there just to name the field in the refusal. A number written with a fraction, even 1.0, is not
// an integer for the library and is refused.
std::int64_t entierDe(const json& v, std::string_view cle, std::int64_t min, std::int64_t max) {
    if (!v.is_number_integer()) refuser("champ " + guillemets(cle) + " mal formé");
    // The library keeps non-negative integers as unsigned, and converting one above the signed
    // maximum would wrap round: 18446744073709551615 would turn into -1 and pass for a field such
    // as "prison", whose range starts at -1. This test has to come before the conversion below.
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        refuser("champ " + guillemets(cle) + " hors limites");
    const std::int64_t x = v.get<std::int64_t>();
    if (x < min || x > max) refuser("champ " + guillemets(cle) + " hors limites");
    return x;
}

std::int64_t entier(const json& o, std::string_view cle, std::int64_t min, std::int64_t max) {
    return entierDe(champ(o, cle), cle, min, max);
}

// The narrowing cast loses nothing provided min and max both fit in Integer, since entier has
// already refused what lies outside them. Keep to that when adding a field.
Integer entier16(const json& o, std::string_view cle, int min, int max) {
    return static_cast<Integer>(entier(o, cle, min, max));
}

// Strict on type: 0, 1 or "true" are refused, not converted.
bool booleen(const json& o, std::string_view cle) {
    const json& v = champ(o, cle);
    if (!v.is_boolean()) refuser("champ " + guillemets(cle) + " mal formé");
    return v.get<bool>();
}

// Truth values of the game: -1 true, 0 false.
Integer verite(const json& o, std::string_view cle) { return booleen(o, cle) ? VRAI : FAUX; }

// The limit counts bytes, not characters: in UTF-8 "é" takes two. The text is looked at by
// reference, so one that is too long is refused before being copied. An empty text is accepted.
std::string texte(const json& o, std::string_view cle, std::size_t longueurMax) {
    const json& v = champ(o, cle);
    if (!v.is_string()) refuser("champ " + guillemets(cle) + " mal formé");
    const auto& s = v.get_ref<const std::string&>();
    if (s.size() > longueurMax) refuser("champ " + guillemets(cle) + " trop long");
    return s;
}

// For values that use all 64 bits, which entierDe would refuse above the signed maximum. A
// negative or fractional number is not unsigned for the library, so it is refused here.
std::uint64_t mot64(const json& v, std::string_view cle) {
    if (!v.is_number_unsigned()) refuser("champ " + guillemets(cle) + " mal formé");
    return v.get<std::uint64_t>();
}

// ---- Writing ----

void ecrirePaquet(EcritureJson& doc, const Paquet& paquet) {
    doc.ouvrirObjet();
    doc.champ("nombre", paquet.nombre);
    doc.cle("cartes");
    doc.ouvrirTableau();
    // Cards are kept from slot 1, so slot 0 is not written: with nombre at 3, cartes[1] to
    // cartes[3] become the three elements of the JSON array, in the order of the deck. The bound
    // of 16 is the largest count lirePaquet accepts.
    for (int i = 1; i <= paquet.nombre && i <= 16; ++i) doc.entier(paquet.cartes[i]);
    doc.fermerTableau();
    doc.fermerObjet();
}

// The seat number is written although the array's order already implies it, because lireDocument
// compares the two. The pawn's square is not here: it goes into the separate "pions" array. Flags
// become JSON booleans by comparison with FAUX, and verite turns them back into VRAI or FAUX.
void ecrireJoueur(EcritureJson& doc, const Joueur& j, int siege) {
    doc.ouvrirObjet();
    doc.champ("siege", siege);
    doc.champ("nom", j.nom);
    doc.champ("position", j.position);
    doc.champ("liberationChance", j.liberationChance != FAUX);
    doc.champ("liberationCaisse", j.liberationCaisse != FAUX);
    doc.champ("prison", j.prison);
    doc.champ("argent", j.argent);
    doc.champ("reserve", j.reserve);
    doc.champ("elimine", j.elimine != FAUX);
    doc.fermerObjet();
}

// The statistics as Statistiques::versJson lays them out.
void ecrireStatistiques(EcritureJson& doc, const Statistiques& stats) {
    // Statistiques::depuisJson reads this layout back, so the keys and the order of the seats have
    // to follow it. Arrays by seat or by square start at index 1 in memory and at 0 in the
    // document.
    doc.ouvrirObjet();
    doc.cle("noms");
    doc.ouvrirTableau();
    for (int siege = 1; siege <= NB_SIEGES; ++siege) doc.texte(stats.nom(siege));
    doc.fermerTableau();
    doc.cle("arrivees");
    doc.ouvrirTableau();
    for (int n = 1; n <= 40; ++n) doc.entier(stats.arrivees(n));
    doc.fermerTableau();
    doc.cle("tours");
    doc.ouvrirTableau();
    // One object for each record, in the order they were taken, with two parallel arrays where
    // element siege - 1 belongs to that seat.
    for (const Statistiques::Releve& r : stats.releves()) {
        doc.ouvrirObjet();
        doc.cle("argent");
        doc.ouvrirTableau();
        for (int siege = 1; siege <= NB_SIEGES; ++siege) doc.entier(r.argent[siege]);
        doc.fermerTableau();
        doc.cle("fortune");
        doc.ouvrirTableau();
        for (int siege = 1; siege <= NB_SIEGES; ++siege) doc.entier(r.fortune[siege]);
        doc.fermerTableau();
        doc.fermerObjet();
    }
    doc.fermerTableau();
    doc.fermerObjet();
}

// ---- Reading ----

Paquet lirePaquet(const json& o, std::string_view cle) {
    const json& p = objet(o, cle);
    Paquet paquet;
    paquet.nombre = entier16(p, "nombre", 0, 16);
    // The count is read first, then the array must have exactly that many elements; a document
    // saying 5 with 4 cards is refused, and the loop below cannot index past the end.
    const json& cartes = tableau(p, "cartes", static_cast<std::size_t>(paquet.nombre),
                                 static_cast<std::size_t>(paquet.nombre));
    for (int i = 1; i <= paquet.nombre; ++i)
        paquet.cartes[i] = static_cast<Integer>(entierDe(cartes[i - 1], "cartes", 1, 16));
    return paquet;
}

// What a format 1 document wrote besides the lots' owners: each player's
// list of what he held, the whole groups included, and each group's holder.
// They are only checked against the lots: a game they contradict is refused.
struct Possessions1 {
    // Indexed by seat, category and lot, each from 1. Lot column 5 is not a lot: it says whether
    // the player held the whole group.
    bool lot[NB_SIEGES + 1][NB_CATEGORIES + 1][6] = {};
    // By category, the seat the document names as holder of the whole group, 0 being accepted for
    // none.
    Integer groupe[NB_CATEGORIES + 1] = {};
};

// Fills one player's table from rows of five booleans, one row for each category; possessions[c -
// 1][t - 1] goes to possede[c][t]. Taking the array by reference keeps its dimensions checked by
// the compiler.
void lirePossessions1(const json& o, bool (&possede)[NB_CATEGORIES + 1][6]) {
    const json& possessions = tableau(o, "possessions", NB_CATEGORIES, NB_CATEGORIES);
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        const json& ligne = possessions[c - 1];
        if (!ligne.is_array() || ligne.size() != 5) refuser("champ « possessions » mal formé");
        for (int t = 1; t <= 5; ++t) {
            if (!ligne[t - 1].is_boolean()) refuser("champ « possessions » mal formé");
            possede[c][t] = ligne[t - 1].get<bool>();
        }
    }
}

// A player still in the game held exactly the lots in his name, and the
// whole groups the lots give him; a group's holder is the seat holding all
// its lots. (A player who went out kept his list: it is not read.)
void verifierPossessions1(const Etat& e, const Possessions1& lues) {
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        // Worked out from the lots' owners in e, so the lots must have been read before this runs.
        const int detenteur = detenteurGroupe(e, c);
        if (lues.groupe[c] != detenteur) refuser("partie incohérente");
        for (int s = 1; s <= NB_SIEGES; ++s) {
            if (e.joueurs[s].elimine != FAUX) continue;
            // Comparing two booleans catches both contradictions: a lot on the player's list that
            // belongs to another, and a lot in his name missing from his list. Columns beyond
            // nbTitres(c) are not compared: a group of 2 lots leaves 3 and 4 aside.
            for (int t = 1; t <= nbTitres(c); ++t)
                if (lues.lot[s][c][t] != (e.terrains[c][t].proprietaire == s))
                    refuser("partie incohérente");
            if (lues.lot[s][c][5] != (detenteur == s)) refuser("partie incohérente");
        }
    }
}

// Fills the player except for his pawn, which lireDocument sets later from "pions" or from the
// position read here.
void lireJoueur(const json& o, Joueur& j) {
    j.nom = texte(o, "nom", NOM_MAXIMUM);
    j.position = entier16(o, "position", 0, 40);  // 0 for a seat nobody took
    j.liberationChance = verite(o, "liberationChance");
    j.liberationCaisse = verite(o, "liberationCaisse");
    j.prison = entier16(o, "prison", -1, 3);
    // The full range of Long is let through, negative amounts included; judging the sums is left
    // to the invariants.
    j.argent = static_cast<Long>(
        entier(o, "argent", std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max()));
    j.reserve = entier16(o, "reserve", std::numeric_limits<Integer>::min(),
                         std::numeric_limits<Integer>::max());
    j.elimine = verite(o, "elimine");
    // Square 0 passed the range test above because an empty seat may have it. For a player still
    // in the game it is refused, which can be decided only now that elimine is known.
    if (j.elimine == FAUX && j.position == 0) refuser("champ « position » hors limites");
}

// Reads into a fresh Sauvegarde and stops at the first refusal. Required keys go through champ;
// optional ones are looked up with find and, when absent, leave the default in place. Keys it does
// not look for are ignored. Agreement between fields is mostly left to verifierCoherence.
Sauvegarde lireDocument(const json& doc) {
    if (!doc.is_object()) refuser("ce n'est pas une partie de Cadastra");
    const json& format = champ(doc, "format");
    // Needed before the comparisons below: the library compares numbers across types, so 1.0 would
    // equal 1 and be taken for format 1.
    if (!format.is_number_integer()) refuser("champ « format » mal formé");
    // Format 1 also wrote who held what beside the lots' owners.
    const bool format1 = format == 1;
    if (!format1 && format != FORMAT_SAUVEGARDE) refuser("format " + format.dump() + " inconnu");
    Possessions1 possessions1;

    Sauvegarde s;
    Etat& e = s.etat;
    // Has to come first: the loop over the lots further down sets just the owner, houses and
    // mortgage, and relies on the rest of each Titre being there already.
    INITCARTES(e);  // prices, rents and names come from the catalogue

    s.graine = mot64(champ(doc, "graine"), "graine");
    const json& generateur = tableau(doc, "generateur", 4, 4);
    // Stays true only while each word read is 0; a single other word, as in 0, 0, 5, 0, is enough
    // for the generator to be accepted.
    bool nul = true;
    for (std::size_t i = 0; i < 4; ++i) {
        s.generateur[i] = mot64(generateur[i], "generateur");
        nul = nul && s.generateur[i] == 0;
    }
    // An all-zero state would throw the same face for ever.
    if (nul) refuser("champ « generateur » hors limites");

    s.finie = booleen(doc, "finie");
    s.nbJoueursDepart = static_cast<int>(entier(doc, "nbJoueursDepart", 2, NB_SIEGES));
    // Halving the limits leaves headroom: two amounts within them can be added without overflowing
    // 64 bits.
    s.banqueNette = entier(doc, "banqueNette", std::numeric_limits<std::int64_t>::min() / 2,
                           std::numeric_limits<std::int64_t>::max() / 2);

    e.cagnotte = static_cast<Long>(entier(doc, "cagnotte", 0, std::numeric_limits<Long>::max()));
    e.categorieCase = entier16(doc, "categorieCase", 0, NB_CATEGORIES);
    e.terrainCase = entier16(doc, "terrainCase", 0, 5);
    e.nbJoueurs = entier16(doc, "nbJoueurs", 1, NB_SIEGES);
    e.aJoue = verite(doc, "aJoue");
    e.joueurCourant = entier16(doc, "joueurCourant", 1, NB_SIEGES);
    e.indicateur = entier16(doc, "indicateur", std::numeric_limits<Integer>::min(),
                            std::numeric_limits<Integer>::max());
    e.nbDoubles = entier16(doc, "nbDoubles", 0, 2);
    e.categorieMaison = entier16(doc, "categorieMaison", 0, NB_CATEGORIES);
    e.terrainMaison = entier16(doc, "terrainMaison", 0, 5);
    e.valeurDe1 = entier16(doc, "valeurDe1", 0, 6);
    e.valeurDe2 = entier16(doc, "valeurDe2", 0, 6);

    // The array holds one element for each seat, including those nobody took or whose player is
    // out, so a seat's rank is its number minus one.
    const json& joueurs = tableau(doc, "joueurs", NB_SIEGES, NB_SIEGES);
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        const json& j = joueurs[static_cast<std::size_t>(siege - 1)];
        if (!j.is_object()) refuser("champ « joueurs » mal formé");
        // "pions" and "niveaux" are matched to seats by rank alone, so players out of order are
        // refused here, not sorted.
        if (entier(j, "siege", 1, NB_SIEGES) != siege) refuser("sièges dans le désordre");
        lireJoueur(j, e.joueurs[siege]);
        if (format1) lirePossessions1(j, possessions1.lot[siege]);
        // A game saved with a nameless player: he gets his seat's name.
        if (e.joueurs[siege].nom.empty() && e.joueurs[siege].elimine == FAUX)
            e.joueurs[siege].nom = "Joueur " + decimal(siege);
    }

    // The lots must come in the catalogue's order and in full. The indexes into e.terrains are
    // taken from the catalogue's entry, never from the document.
    const json& terrains = tableau(doc, "terrains", CATALOGUE.size(), CATALOGUE.size());
    for (std::size_t i = 0; i < CATALOGUE.size(); ++i) {
        const FicheTitre& fiche = CATALOGUE[i];
        const json& t = terrains[i];
        if (!t.is_object()) refuser("champ « terrains » mal formé");
        // The name is compared as well as the two numbers, so a document whose lot bears another
        // name than the catalogue's is refused instead of being applied to the wrong lot.
        if (entier(t, "categorie", 1, NB_CATEGORIES) != fiche.categorie ||
            entier(t, "terrain", 1, 4) != fiche.terrain || texte(t, "nom", 64) != fiche.nom)
            refuser("terrain inconnu");
        Titre& titre = e.terrains[fiche.categorie][fiche.terrain];
        // 0 matches no seat, seats being counted from 1: it is the lot without an owner.
        titre.proprietaire = entier16(t, "proprietaire", 0, NB_SIEGES);
        titre.maisons = entier16(t, "maisons", 0, 5);
        titre.hypotheque = verite(t, "hypotheque");
    }
    // The holders are put aside for the comparison at the end and do not enter the state, where
    // the lots' owners alone decide.
    if (format1) {
        const json& groupes = tableau(doc, "groupes", NB_CATEGORIES, NB_CATEGORIES);
        for (int c = 1; c <= NB_CATEGORIES; ++c) {
            const json& g = groupes[static_cast<std::size_t>(c - 1)];
            if (!g.is_object()) refuser("champ « groupes » mal formé");
            if (entier(g, "categorie", 1, NB_CATEGORIES) != c) refuser("groupes dans le désordre");
            possessions1.groupe[c] = entier16(g, "proprietaire", 0, NB_SIEGES);
        }
    }

    e.paquetCaisse = lirePaquet(doc, "paquetCaisse");
    e.paquetChance = lirePaquet(doc, "paquetChance");

    s.prisonEnAttente = booleen(doc, "prisonEnAttente");
    // The square each pawn is drawn on, CASE_COIN_DEPART for one that never
    // moved; a game that does not say puts each pawn on its player's square.
    for (int siege = 1; siege <= NB_SIEGES; ++siege) e.joueurs[siege].pion = e.joueurs[siege].position;
    if (const auto it = doc.find("pions"); it != doc.end()) {
        if (!it->is_array() || it->size() != NB_SIEGES) refuser("champ « pions » mal formé");
        for (int siege = 1; siege <= NB_SIEGES; ++siege) {
            const json& place = (*it)[static_cast<std::size_t>(siege - 1)];
            if (!place.is_object()) refuser("champ « pions » mal formé");
            // Decided pawn by pawn: an entry with "case" is read in the present form, and one
            // without it is tried as the older form.
            if (place.contains("case")) {
                e.joueurs[siege].pion = entier16(place, "case", 0, 40);
                continue;
            }
            // A game saved before the pawns were kept by their square, where
            // a pawn was kept by its place on the window: one still in the
            // start corner stays there, any other goes onto its player's square.
            auto vaut = [&place](const char* cle) {
                // A missing key or a value of another type gives false instead of a refusal, the
                // type being tested before the conversion that could throw.
                const auto v = place.find(cle);
                return v != place.end() && v->is_number_integer() && v->get<long long>() == 8000;
            };
            // Both coordinates must match. A pawn with only one of them right, whose player is on
            // square 12, keeps the 12 set by the loop above.
            if (vaut("top") && vaut("left")) e.joueurs[siege].pion = CASE_COIN_DEPART;
        }
    }
    // depuisJson checks the content itself and returns nothing when it does not fit. Without the
    // key, the statistics stay as a new Sauvegarde has them.
    if (const auto it = doc.find("statistiques"); it != doc.end()) {
        auto lues = Statistiques::depuisJson(*it);
        if (!lues) refuser("champ « statistiques » mal formé");
        s.statistiques = std::move(*lues);
    }
    if (const auto it = doc.find("journal"); it != doc.end()) {
        if (!it->is_array()) refuser("champ « journal » mal formé");
        s.journal.reserve(it->size());
        for (const json& ligne : *it) {
            if (!ligne.is_string()) refuser("champ « journal » mal formé");
            s.journal.push_back(ligne.get<std::string>());
        }
    }
    // No type test is needed: a number or a null compares unequal to the three words and so ends
    // in the refusal. Inside the lambda, champ is the key's name for the message and hides the
    // function champ.
    const auto lireNiveau = [&](const json& v, const char* champ) {
        if (v == "fort") return Niveau::Fort;
        if (v == "expert") return Niveau::Expert;
        if (v != "facile") refuser(std::string("champ « ") + champ + " » mal formé");
        return Niveau::Facile;
    };
    if (const auto it = doc.find("niveau"); it != doc.end()) s.niveau = lireNiveau(*it, "niveau");
    // Once present, it must give a level for each seat. Levels are stored at the seat's own
    // number, so element 0 of the JSON goes to slot 1 and slot 0 keeps its initial value.
    if (const auto it = doc.find("niveaux"); it != doc.end()) {
        if (!it->is_array() || it->size() != NB_SIEGES) refuser("champ « niveaux » mal formé");
        NiveauxSieges niveaux{};
        for (int siege = 1; siege <= NB_SIEGES; ++siege)
            niveaux[static_cast<std::size_t>(siege)] =
                lireNiveau((*it)[static_cast<std::size_t>(siege - 1)], "niveaux");
        s.niveaux = niveaux;
    }
    // Left unset when the key is absent, and ecrireSauvegarde then leaves the key out again.
    if (const auto it = doc.find("delai"); it != doc.end())
        s.delai = static_cast<int>(entierDe(*it, "delai", 0, 60000));
    // Here a seat need only exist on the board; verifierCoherence later refuses one beyond the
    // players who started.
    if (const auto it = doc.find("ordinateurs"); it != doc.end()) {
        if (!it->is_array() || it->size() > NB_SIEGES) refuser("champ « ordinateurs » mal formé");
        for (const json& siege : *it)
            s.ordinateurs.push_back(static_cast<int>(entierDe(siege, "ordinateurs", 1, NB_SIEGES)));
    }
    if (const auto it = doc.find("distants"); it != doc.end()) {
        if (!it->is_array() || it->size() > NB_SIEGES) refuser("champ « distants » mal formé");
        for (const json& siege : *it)
            s.distants.push_back(static_cast<int>(entierDe(siege, "distants", 1, NB_SIEGES)));
    }
    // Filled in a local and moved into place at the end. Once "reseau" is there, its code, port
    // and places are all required, though the list of places may be empty.
    if (const auto it = doc.find("reseau"); it != doc.end()) {
        if (!it->is_object()) refuser("champ « reseau » mal formé");
        Sauvegarde::Reseau r;
        r.code = texte(*it, "code", 6);
        r.port = static_cast<int>(entier(*it, "port", 0, 65535));
        const json& places = tableau(*it, "places", 0, NB_SIEGES);
        for (const json& p : places) {
            if (!p.is_object()) refuser("champ « places » mal formé");
            Sauvegarde::PlaceDistante place;
            place.siege = static_cast<int>(entier(p, "siege", 1, NB_SIEGES));
            place.nom = texte(p, "nom", NOM_MAXIMUM);
            place.empreinte = texte(p, "empreinte", 64);
            r.places.push_back(std::move(place));
        }
        s.reseau = std::move(r);
    }
    // Comes last because it needs the lots' owners and each player's elimine, all read above.
    if (format1) verifierPossessions1(e, possessions1);
    return s;
}

// Nobody to ask: the checks below run no rule.
class ServicesMuets : public Services {
public:
    bool silencieux() const override { return true; }
    int MsgBox(const std::string&, int, const std::string&) override { return REPONSE_NON; }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return 0.0; }
};

// What the rules could never have left behind. The soak's invariants do the
// bulk; the rest concerns what only a saved game carries.
void verifierCoherence(const Sauvegarde& s) {
    const Etat& e = s.etat;
    // Declared before partie, which is built on it: locals are destroyed in reverse order, so the
    // services outlive the game that uses them.
    ServicesMuets services;
    Partie partie(services);
    // The scratch game receives a copy, so the checks leave s as it was read.
    restaurer(partie, s);
    // The expected money is worked out from the number of players at the start, not from those
    // still in the game.
    if (!invariantsTenus(partie, argentInitial(s.nbJoueursDepart))) refuser("partie incohérente");
    // Seats beyond the starting count must be marked out: if 2 players started, seat 3 and those
    // after it cannot still be playing.
    for (int siege = s.nbJoueursDepart + 1; siege <= NB_SIEGES; ++siege)
        if (e.joueurs[siege].elimine == FAUX) refuser("partie incohérente");
    // A choice about prison can be pending only for the current player, with a prison value of 0,
    // 1 or 2, and before he has played; any other mix is refused.
    if (s.prisonEnAttente && (e.courant().prison < 0 || e.courant().prison > 2 || e.aJoue != FAUX))
        refuser("partie incohérente");
    for (const int siege : s.ordinateurs)
        if (siege > s.nbJoueursDepart) refuser("partie incohérente");
}

}  // namespace

// Takes what the rules hold. The starting count is passed in, and the seed, generator, journal,
// statistics, levels and seat lists are left for the caller to fill. The generator matters most:
// lireDocument refuses one whose four words are all 0.
Sauvegarde photographier(const Partie& p, int nbJoueursDepart) {
    Sauvegarde s;
    s.etat = p.etat();
    s.banqueNette = p.banqueNette();
    s.finie = p.finie();
    // Saved as a flag derived from the phase; restaurer sets the matching flag from it.
    s.prisonEnAttente = p.phase() == Phase::ChoixPrison;
    s.nbJoueursDepart = nbJoueursDepart;
    return s;
}

// Writes straight into the game through AccesRegles, running no rule and checking nothing.
// verifierCoherence depends on that to load a state it has yet to judge; other callers should pass
// one that was photographed or accepted by lireSauvegarde.
void restaurer(Partie& p, const Sauvegarde& s) {
    AccesRegles::etat(p) = s.etat;
    AccesRegles::banqueNette(p) = s.banqueNette;
    AccesRegles::finie(p) = s.finie;
    // A finished game waits for no choice, so the flag is dropped even if it was saved as true.
    AccesRegles::choixPrison(p) = s.prisonEnAttente && !s.finie;
}

// Writes the current format whatever the game was read from: one loaded from format 1 comes out
// without its lists of possessions and groups. The reader finds keys by name, so their order is
// free, but the order inside arrays is not.
std::string ecrireSauvegarde(const Sauvegarde& s) {
    const Etat& e = s.etat;
    std::string texte;
    // The journal and the statistics make most of it.
    std::size_t taille = 16384 + 220 * s.statistiques.releves().size();
    for (const std::string& ligne : s.journal) taille += ligne.size() + 6;
    // Just an estimate to spare reallocations; the string still grows if it falls short. With 100
    // records and an empty journal it reserves 16384 + 22000 = 38384 bytes.
    texte.reserve(taille);
    EcritureJson doc(texte);
    doc.ouvrirObjet();
    doc.champ("format", FORMAT_SAUVEGARDE);
    doc.champ("graine", s.graine);
    doc.cle("generateur");
    doc.ouvrirTableau();
    // Written as unsigned, since a word above the signed maximum must come back unchanged through
    // mot64.
    for (const std::uint64_t mot : s.generateur) doc.naturel(mot);
    doc.fermerTableau();
    doc.champ("finie", s.finie);
    doc.champ("nbJoueursDepart", s.nbJoueursDepart);
    doc.champ("banqueNette", s.banqueNette);
    doc.champ("cagnotte", e.cagnotte);
    doc.champ("categorieCase", e.categorieCase);
    doc.champ("terrainCase", e.terrainCase);
    doc.champ("nbJoueurs", e.nbJoueurs);
    doc.champ("aJoue", e.aJoue != FAUX);
    doc.champ("joueurCourant", e.joueurCourant);
    doc.champ("indicateur", e.indicateur);
    doc.champ("nbDoubles", e.nbDoubles);
    doc.champ("categorieMaison", e.categorieMaison);
    doc.champ("terrainMaison", e.terrainMaison);
    doc.champ("valeurDe1", e.valeurDe1);
    doc.champ("valeurDe2", e.valeurDe2);

    doc.cle("joueurs");
    doc.ouvrirTableau();
    for (int siege = 1; siege <= NB_SIEGES; ++siege) ecrireJoueur(doc, e.joueurs[siege], siege);
    doc.fermerTableau();

    doc.cle("terrains");
    doc.ouvrirTableau();
    // Going through the catalogue gives the very order the reader demands. The category, number
    // and name are repeated so that it can check them.
    for (const FicheTitre& fiche : CATALOGUE) {
        const Titre& t = e.terrains[fiche.categorie][fiche.terrain];
        doc.ouvrirObjet();
        doc.champ("categorie", fiche.categorie);
        doc.champ("terrain", fiche.terrain);
        doc.champ("nom", fiche.nom);
        doc.champ("proprietaire", t.proprietaire);
        doc.champ("maisons", t.maisons);
        doc.champ("hypotheque", t.hypotheque != FAUX);
        doc.fermerObjet();
    }
    doc.fermerTableau();

    doc.cle("paquetCaisse");
    ecrirePaquet(doc, e.paquetCaisse);
    doc.cle("paquetChance");
    ecrirePaquet(doc, e.paquetChance);
    doc.champ("prisonEnAttente", s.prisonEnAttente);
    doc.cle("pions");
    doc.ouvrirTableau();
    // The "case" key is what tells the reader that this is the present form of a pawn's place.
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        doc.ouvrirObjet();
        doc.champ("case", e.joueurs[siege].pion);
        doc.fermerObjet();
    }
    doc.fermerTableau();
    doc.cle("ordinateurs");
    doc.ouvrirTableau();
    for (const int siege : s.ordinateurs) doc.entier(siege);
    doc.fermerTableau();
    // These words must stay those lireNiveau accepts. A level that is neither Expert nor Fort is
    // written as "facile".
    const auto nomNiveau = [](Niveau n) {
        return n == Niveau::Expert ? "expert" : n == Niveau::Fort ? "fort" : "facile";
    };
    doc.champ("niveau", nomNiveau(s.niveau));
    // Written beside "niveau", not in its place: reading fills the two fields separately, and a
    // missing "niveaux" leaves the optional empty.
    if (s.niveaux) {
        doc.cle("niveaux");
        doc.ouvrirTableau();
        for (int siege = 1; siege <= NB_SIEGES; ++siege)
            doc.texte(nomNiveau((*s.niveaux)[static_cast<std::size_t>(siege)]));
        doc.fermerTableau();
    }
    if (s.delai) doc.champ("delai", *s.delai);
    // An empty list is left out, which reads back as the same empty list.
    if (!s.distants.empty()) {
        doc.cle("distants");
        doc.ouvrirTableau();
        for (const int siege : s.distants) doc.entier(siege);
        doc.fermerTableau();
    }
    if (s.reseau) {
        doc.cle("reseau");
        doc.ouvrirObjet();
        doc.champ("code", s.reseau->code);
        doc.champ("port", s.reseau->port);
        doc.cle("places");
        doc.ouvrirTableau();
        for (const Sauvegarde::PlaceDistante& p : s.reseau->places) {
            doc.ouvrirObjet();
            doc.champ("siege", p.siege);
            doc.champ("nom", p.nom);
            doc.champ("empreinte", p.empreinte);
            doc.fermerObjet();
        }
        doc.fermerTableau();
        doc.fermerObjet();
    }
    doc.cle("statistiques");
    ecrireStatistiques(doc, s.statistiques);
    doc.cle("journal");
    doc.ouvrirTableau();
    for (const std::string& ligne : s.journal) doc.texte(ligne);
    doc.fermerTableau();
    doc.fermerObjet();
    // Added once the outer object is closed; the parser skips it as white space.
    texte += '\n';
    return texte;
}

// Exactly one of the two results is filled: the game when it was read and found coherent,
// otherwise the reason. Bad content is reported through the reason and not as an exception.
LectureSauvegarde lireSauvegarde(std::string_view texteDocument) {
    LectureSauvegarde lecture;
    // Tested before parsing so that an empty or blank text gets its own reason; the parser would
    // report it as invalid JSON.
    if (texteDocument.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        lecture.raison = "fichier vide";
        return lecture;
    }
    // The false asks the library to return a discarded value on a syntax error instead of
    // throwing, hence the test that follows.
    json doc = json::parse(texteDocument, nullptr, false);
    if (doc.is_discarded()) {
        lecture.raison = "ce n'est pas du JSON valide";
        return lecture;
    }
    try {
        Sauvegarde s = lireDocument(doc);
        verifierCoherence(s);
        // Reached only if neither call above threw, so a game that was read but found incoherent
        // is never handed over.
        lecture.sauvegarde = std::move(s);
    } catch (const Refus& refus) {
        lecture.raison = refus.raison;
    } catch (const nlohmann::json::exception&) {
        // The library itself objected to an access, such as a conversion from the wrong type,
        // outside the helpers' own tests. The field is not known at this point, so the reason
        // stays general.
        lecture.raison = "champ mal formé";
    }
    return lecture;
}

// Joins the names of the players still in the game, then says whose turn it is, for example "Anne,
// Paul — au tour de Paul".
std::string resumePartie(const Etat& e) {
    std::string noms;
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        if (e.joueurs[siege].elimine != FAUX) continue;
        if (!noms.empty()) noms += ", ";
        noms += e.joueurs[siege].nom;
    }
    // Takes any Etat, not just a checked one, so a current player outside the seats falls back to
    // seat 1 instead of indexing out of the array.
    const int courant = e.joueurCourant >= 1 && e.joueurCourant <= NB_SIEGES ? e.joueurCourant : 1;
    return noms + " — au tour de " + e.joueurs[courant].nom;
}

}  // namespace cadastra
