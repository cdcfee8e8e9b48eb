/*
 * Turns the requests a remote player sends and the news a table sends back into JSON text, and
 * reads them back into Demande and Nouvelle. Reading goes one way: the text is parsed, the "type"
 * field picks a branch, and small field readers check presence, type and range, throwing Refus at
 * the first thing wrong. lireDemande turns that into a reason in words, lireNouvelle into an empty
 * result. Nothing is kept between calls. Each writer has its reader here, so a key, a name table
 * or the order of a bare array has to change on both sides at once.
 */
#include "engine/protocole.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/partie.h"
#include "engine/sauvegarde.h"
#include "model/catalogue.h"

namespace cadastra {

using json = nlohmann::json;

namespace {

// 2^53, up to which a double holds every integer exactly, so an id survives a JSON reader that
// keeps its numbers as doubles.
constexpr std::int64_t ID_MAX = (std::int64_t{1} << 53);
// Bounds each of the two lists of a proposal separately, not their total.
constexpr std::size_t LOTS_MAX = 28;
// Counted in bytes, not characters, as the limit given to texte() always is.
constexpr std::size_t SOMME_MAX = 64;
constexpr std::size_t JETON_MAX = 64;

// These words are what travels: renaming one breaks the exchange with a program that still uses
// the old word. Each stands at the same index as its value in COMMANDES, and only the lengths are
// checked by the compiler, not the order.
const char* const NOMS_COMMANDES[] = {
    "lancer",         "passer",         "acheter",        "hypothequer",
    "vendre",         "choisirMaisons", "acheterMaisons", "vendreMaisons",
    "sortirDePrison", "remettreSortie", "proposer",
};
constexpr Commande COMMANDES[] = {
    Commande::Lancer,         Commande::Passer,        Commande::Acheter,
    Commande::Hypothequer,    Commande::Vendre,        Commande::ChoisirMaisons,
    Commande::AcheterMaisons, Commande::VendreMaisons, Commande::SortirDePrison,
    Commande::RemettreSortie, Commande::Proposer,
};

// Goes from value to word through the paired tables. A command absent from them gives an empty
// word, which matches no entry in parmi(), so the reader would refuse the message.
const char* nomCommande(Commande c) {
    for (std::size_t i = 0; i < std::size(COMMANDES); ++i)
        if (COMMANDES[i] == c) return NOMS_COMMANDES[i];
    return "";
}

// Thrown by the field readers to abandon a message from any depth. The words reach the caller only
// through lireDemande; lireNouvelle drops them, which is why lireVue is content with a bare key.
struct Refus {
    std::string raison;
};

// The reference points into the object given, which must outlive its use. A missing key throws
// here, so the typed readers below need not test for absence.
const json& champ(const json& o, const char* cle) {
    const auto it = o.find(cle);
    if (it == o.end()) throw Refus{std::string("champ « ") + cle + " » manquant"};
    return *it;
}

// Bounds are inclusive. A number written with a decimal part, even 3.0, is a floating value in
// JSON for Modern C++ and is refused. max must be zero or more, because it is compared as
// unsigned, and below the 64-bit limit, because max + 1 is computed.
std::int64_t entier(const json& o, const char* cle, std::int64_t min, std::int64_t max) {
    const json& v = champ(o, cle);
    if (!v.is_number_integer())
        throw Refus{std::string("champ « ") + cle + " » : un entier attendu"};
    // An unsigned value too big for 64 signed bits would wrap in the conversion:
    // 18446744073709551615 would become -1 and pass a range of -1 to 3. It is compared while still
    // unsigned and replaced by max + 1, here 4, which the next test refuses.
    const std::int64_t x =
        v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
            ? max + 1
            : v.get<std::int64_t>();
    if (x < min || x > max) throw Refus{std::string("champ « ") + cle + " » hors limites"};
    return x;
}

// octetsMax is in bytes. A character takes at most 4 in UTF-8, so callers with a limit in
// characters pass four times that limit and count the characters afterwards.
std::string texte(const json& o, const char* cle, std::size_t octetsMax) {
    const json& v = champ(o, cle);
    if (!v.is_string()) throw Refus{std::string("champ « ") + cle + " » : un texte attendu"};
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > octetsMax) throw Refus{std::string("champ « ") + cle + " » trop long"};
    // This tests whether a length came back, not whether it is zero: an empty text has length 0
    // and passes. Callers that need some content check it themselves.
    if (!longueurUtf8(s)) throw Refus{std::string("champ « ") + cle + " » : texte UTF-8 invalide"};
    return s;
}

// Strict: 0, 1 or "true" are refused, so a writer has to turn its integer flags into real booleans
// first.
bool booleen(const json& o, const char* cle) {
    const json& v = champ(o, cle);
    if (!v.is_boolean()) throw Refus{std::string("champ « ") + cle + " » : vrai ou faux attendu"};
    return v.get<bool>();
}

// A lot is the bare pair [category, title], both counted from 1.
Lot lot(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        throw Refus{"lot mal formé"};
    const std::int64_t c = v[0].get<std::int64_t>();
    // The category is settled before nbTitres is asked, so that function only ever receives one
    // from 1 to NB_CATEGORIES, and the title is then held to that category's own count.
    if (c < 1 || c > NB_CATEGORIES) throw Refus{"lot inconnu"};
    const std::int64_t t = v[1].get<std::int64_t>();
    if (t < 1 || t > nbTitres(static_cast<int>(c))) throw Refus{"lot inconnu"};
    return Lot{static_cast<int>(c), static_cast<int>(t)};
}

// The size is tested before any element is read, which bounds the work. An empty list is accepted,
// so one side of a trade may give no lot; one bad lot refuses the whole list.
std::vector<Lot> lots(const json& o, const char* cle) {
    const json& v = champ(o, cle);
    if (!v.is_array() || v.size() > LOTS_MAX)
        throw Refus{std::string("champ « ") + cle + " » mal formé"};
    std::vector<Lot> r;
    for (const json& l : v) r.push_back(lot(l));
    return r;
}

template <typename E, std::size_t N>
E parmi(const json& o, const char* cle, const char* const (&noms)[N], const E (&valeurs)[N]) {
    // The match is exact, case included, and a value that is not a string ends in the same refusal
    // as an unknown word. N is deduced from both tables, so a word added without its value does
    // not compile.
    const json& v = champ(o, cle);
    if (v.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (v.get_ref<const std::string&>() == noms[i]) return valeurs[i];
    throw Refus{std::string("champ « ") + cle + " » inconnu"};
}

// As for the commands, words and values pair by index. "aucun" has to stay first in both lists of
// words, since nomDe falls back on entry 0.
const char* const NOMS_MODES[] = {"aucun", "groupe", "lot"};
constexpr ModeMaison MODES[] = {ModeMaison::Aucun, ModeMaison::Groupe, ModeMaison::Lot};
const char* const NOMS_CHOIX[] = {"aucun", "double", "carte", "payer"};
constexpr ChoixPrison CHOIX[] = {ChoixPrison::Aucun, ChoixPrison::Double, ChoixPrison::Carte,
                                 ChoixPrison::Payer};

// The reverse of parmi. A value absent from the table is written as the first word instead of
// failing.
template <typename E, std::size_t N>
const char* nomDe(E e, const char* const (&noms)[N], const E (&valeurs)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (valeurs[i] == e) return noms[i];
    return noms[0];
}

// Reads only the fields the command uses: the others keep the defaults of Ordre, and extra keys in
// the message are ignored. Only form and range are judged here, not whether the game allows the
// command.
Ordre lireOrdre(const json& o) {
    Ordre r;
    r.commande = parmi(o, "commande", NOMS_COMMANDES, COMMANDES);
    switch (r.commande) {
        case Commande::Acheter:
        case Commande::Hypothequer:
        case Commande::Vendre:
        case Commande::ChoisirMaisons:
            r.lot = lot(champ(o, "lot"));
            break;
        case Commande::AcheterMaisons:
        case Commande::VendreMaisons:
            r.mode = parmi(o, "mode", NOMS_MODES, MODES);
            r.nombre = static_cast<int>(entier(o, "nombre", 0, 5));
            break;
        case Commande::SortirDePrison:
            r.choix = parmi(o, "choix", NOMS_CHOIX, CHOIX);
            break;
        case Commande::Proposer: {
            const json& p = champ(o, "proposition");
            if (!p.is_object()) throw Refus{"proposition mal formée"};
            // Wide on purpose of form only: the range makes the cast to int exact but does not say
            // that such a seat exists. A partner of 50 passes this point.
            r.proposition.partenaire = static_cast<int>(entier(p, "partenaire", -1000, 1000));
            r.proposition.donnes = lots(p, "donnes");
            r.proposition.recus = lots(p, "recus");
            // The two sums stay as the text received; nothing here checks that they are numbers.
            r.proposition.sommeGauche = texte(p, "sommeGauche", SOMME_MAX);
            r.proposition.sommeDroite = texte(p, "sommeDroite", SOMME_MAX);
            break;
        }
        case Commande::Lancer:
        case Commande::Passer:
        case Commande::RemettreSortie:
            break;
    }
    return r;
}

json versJson(const Lot& l) { return json::array({l.categorie, l.terrain}); }

}  // namespace

// Counts characters (code points), not bytes, and gives no value when the bytes are not
// well-formed UTF-8. "é" is C3 A9: the lead byte leaves 3 and announces one more byte, (3 << 6) |
// 0x29 gives 0xE9, and the count is 1 for 2 bytes.
std::optional<std::size_t> longueurUtf8(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto c = static_cast<unsigned char>(s[i]);
        // How many continuation bytes must follow the lead byte; point gathers the code point, six
        // bits from each of them.
        std::size_t suite = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            point = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            point = c & 0x07;
        } else {
            // 80 to BF can only continue a character, C0 and C1 could only begin an overlong form,
            // and F5 to FF would go past U+10FFFF. With C0 and C1 out, two-byte forms need no
            // overlong test below.
            return std::nullopt;
        }
        // The last byte needed is at i + suite, so this test keeps the reads of the next loop
        // inside the text. A lone C3 at the end gives 0 + 1 >= 1 and is refused.
        if (i + suite >= s.size() && suite > 0) return std::nullopt;  // cut short
        for (std::size_t k = 1; k <= suite; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            // A continuation byte has 10 as its two top bits; the other six are its share of the
            // code point.
            if ((d & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and points past U+10FFFF are not text.
        if ((suite == 2 && point < 0x800) ||
            (suite == 3 && (point < 0x10000 || point > 0x10FFFF)) ||
            (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        i += suite + 1;
    }
    return n;
}

namespace {
// Whether the text holds a control character (C0, DEL, C1) or a line or
// paragraph separator.
bool controle(std::string_view s) {
    // Works on raw bytes, so the text must already be known as valid UTF-8; both callers check
    // that first. C2 and E2 only occur as lead bytes there, so going byte by byte cannot mistake
    // the middle of a character for a match.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080 to U+009F are written C2 80 to C2 9F. The bound leaves out C2 A0, the no-break
        // space, which is allowed.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0)
            return true;
        // U+2028 and U+2029 are written E2 80 A8 and E2 80 A9.
        if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(s[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(s[i + 2]) == 0xA9))
            return true;
    }
    return false;
}
}  // namespace

// An empty result means the name is accepted; otherwise it is the sentence to show. Validity comes
// first because the later tests rely on the count and on well-formed bytes.
std::string raisonNom(const std::string& nom) {
    const auto n = longueurUtf8(nom);
    if (!n) return "Le nom n'est pas un texte valide.";
    // A name made only of spaces counts as none. Spaces around other characters are kept: nothing
    // is trimmed.
    if (*n == 0 || nom.find_first_not_of(' ') == std::string::npos) return "Donnez un nom.";
    // The limit is in characters: 32 times "é" is 64 bytes and passes. The sentence spells the
    // number out, so it has to follow the constant.
    if (*n > NOM_DISTANT_MAX) return "Le nom compte au plus 32 caractères.";
    if (controle(nom)) return "Le nom ne peut pas contenir de caractère de contrôle.";
    return {};
}

// Same convention as raisonNom: empty means accepted. Unlike a name, a message made only of spaces
// passes. A line break is a control character, so a message is a single line.
std::string raisonDiscussion(const std::string& t) {
    const auto n = longueurUtf8(t);
    if (!n) return "Le message n'est pas un texte valide.";
    if (*n == 0) return "Le message est vide.";
    if (*n > DISCUSSION_MAX) return "Un message compte au plus 200 caractères.";
    if (controle(t)) return "Le message ne peut pas contenir de caractère de contrôle.";
    return {};
}

// Fills either demande or erreur. The size is tested before parsing, so the cost of an oversized
// message stays small.
LectureDemande lireDemande(std::string_view t) {
    LectureDemande r;
    if (t.size() > TAILLE_MESSAGE_MAX) {
        r.erreur = "message trop long";
        return r;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // just below. A valid document that is not an object, such as [1], gets the same answer.
    const json doc = json::parse(t.begin(), t.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        r.erreur = "message illisible";
        return r;
    }
    try {
        // Built aside and moved into the result only once every field has passed, so a refusal
        // halfway leaves no partial request behind.
        Demande d;
        const json& type = champ(doc, "type");
        // A type that is not a string becomes an empty word and falls through to the unknown type,
        // instead of making get throw.
        const std::string genre = type.is_string() ? type.get<std::string>() : std::string();
        if (genre == "bonjour") {
            d.genre = Demande::Genre::Bonjour;
            d.code = texte(doc, "code", CODE_TABLE * 4);
            // With a token the name is not looked at, even if present; without one the name is
            // required. ecrireDemande sends one or the other by the same rule.
            if (doc.contains("jeton")) {
                d.jeton = texte(doc, "jeton", JETON_MAX);
            } else {
                d.nom = texte(doc, "nom", NOM_DISTANT_MAX * 4);
                if (const std::string raison = raisonNom(d.nom); !raison.empty())
                    throw Refus{raison};
            }
        } else if (genre == "commande") {
            d.genre = Demande::Genre::Commande;
            d.id = entier(doc, "id", 0, ID_MAX);
            // The order's fields lie beside "type" and "id" in the same object, so lireOrdre gets
            // the whole document. "commande" is thus both a type and the key that holds the
            // command's word.
            d.ordre = lireOrdre(doc);
        } else if (genre == "reponse") {
            d.genre = Demande::Genre::Reponse;
            d.id = entier(doc, "id", 0, ID_MAX);
            d.oui = booleen(doc, "oui");
        } else if (genre == "discussion") {
            d.genre = Demande::Genre::Discussion;
            d.texte = texte(doc, "texte", DISCUSSION_MAX * 4);
            if (const std::string raison = raisonDiscussion(d.texte); !raison.empty())
                throw Refus{raison};
        } else if (genre == "creer") {
            d.genre = Demande::Genre::Creer;
            d.nom = texte(doc, "nom", NOM_DISTANT_MAX * 4);
            if (const std::string raison = raisonNom(d.nom); !raison.empty()) throw Refus{raison};
            // Read before the list of computers, whose seats are checked against it: with 4
            // players, seats 2 to 4 may be listed and 5 is refused.
            d.joueurs = static_cast<int>(entier(doc, "joueurs", 2, NB_SIEGES));
            const json& o = champ(doc, "ordinateurs");
            if (!o.is_array() || o.size() > NB_SIEGES)
                throw Refus{"champ « ordinateurs » mal formé"};
            for (const json& s : o) {
                if (!s.is_number_integer()) throw Refus{"champ « ordinateurs » mal formé"};
                const std::int64_t siege = s.get<std::int64_t>();
                // Seat 1 is the one who asks.
                if (siege < 2 || siege > d.joueurs)
                    throw Refus{"champ « ordinateurs » hors limites"};
                // Each seat is looked up among those already accepted, so [2, 3, 2] is refused at
                // its third entry.
                if (std::find(d.ordinateurs.begin(), d.ordinateurs.end(), siege) !=
                    d.ordinateurs.end())
                    throw Refus{"champ « ordinateurs » : une place en double"};
                d.ordinateurs.push_back(static_cast<int>(siege));
            }
            d.niveau = texte(doc, "niveau", 16);
            if (d.niveau != "facile" && d.niveau != "fort" && d.niveau != "expert")
                throw Refus{"champ « niveau » inconnu"};
        } else {
            throw Refus{"type de message inconnu"};
        }
        r.demande = std::move(d);
    } catch (const Refus& refus) {
        r.erreur = refus.raison;
    } catch (const json::exception&) {
        r.erreur = "message illisible";
    }
    return r;
}

// Writes the fields lireDemande expects for the same kind and checks none of them: lengths, ranges
// and names are judged only on reading.
std::string ecrireDemande(const Demande& d) {
    json doc;
    switch (d.genre) {
        case Demande::Genre::Bonjour:
            // The library makes an object of a braced list when each item is a pair that starts
            // with a string, and an array otherwise. Bare lists elsewhere use json::array to leave
            // no doubt.
            doc = {{"type", "bonjour"}, {"code", d.code}};
            if (!d.jeton.empty())
                doc["jeton"] = d.jeton;
            else
                doc["nom"] = d.nom;
            break;
        case Demande::Genre::Commande: {
            const Ordre& o = d.ordre;
            doc = {{"type", "commande"}, {"id", d.id}, {"commande", nomCommande(o.commande)}};
            switch (o.commande) {
                case Commande::Acheter:
                case Commande::Hypothequer:
                case Commande::Vendre:
                case Commande::ChoisirMaisons:
                    doc["lot"] = versJson(o.lot);
                    break;
                case Commande::AcheterMaisons:
                case Commande::VendreMaisons:
                    doc["mode"] = nomDe(o.mode, NOMS_MODES, MODES);
                    doc["nombre"] = o.nombre;
                    break;
                case Commande::SortirDePrison:
                    doc["choix"] = nomDe(o.choix, NOMS_CHOIX, CHOIX);
                    break;
                case Commande::Proposer: {
                    // A default json is null, which lots() would refuse. Starting from
                    // json::array() makes a trade with nothing on one side travel as [].
                    json donnes = json::array(), recus = json::array();
                    for (const Lot& l : o.proposition.donnes) donnes.push_back(versJson(l));
                    for (const Lot& l : o.proposition.recus) recus.push_back(versJson(l));
                    doc["proposition"] = {{"partenaire", o.proposition.partenaire},
                                          {"donnes", donnes},
                                          {"recus", recus},
                                          {"sommeGauche", o.proposition.sommeGauche},
                                          {"sommeDroite", o.proposition.sommeDroite}};
                    break;
                }
                case Commande::Lancer:
                case Commande::Passer:
                case Commande::RemettreSortie:
                    break;
            }
            break;
        }
        case Demande::Genre::Reponse:
            doc = {{"type", "reponse"}, {"id", d.id}, {"oui", d.oui}};
            break;
        case Demande::Genre::Discussion:
            doc = {{"type", "discussion"}, {"texte", d.texte}};
            break;
        case Demande::Genre::Creer:
            doc = {{"type", "creer"},
                   {"nom", d.nom},
                   {"joueurs", d.joueurs},
                   {"ordinateurs", d.ordinateurs},
                   {"niveau", d.niveau}};
            break;
    }
    // Compact, on one line, with accents left as UTF-8. The replace handler puts U+FFFD in place
    // of invalid bytes, where the default handler would throw.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {
// The common exit of the table's messages, with the same settings as ecrireDemande: a badly
// encoded text is altered rather than stopping the send.
std::string ecrire(const json& doc) {
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

std::string messageAccueil(int siege, const std::string& jeton) {
    return ecrire({{"type", "accueil"}, {"siege", siege}, {"jeton", jeton}});
}
// The reader stores "raison" in the texte member of Nouvelle, not in a member of its own.
std::string messageResultat(std::int64_t id, bool fait, const std::string& raison) {
    return ecrire({{"type", "resultat"}, {"id", id}, {"fait", fait}, {"raison", raison}});
}
std::string messageBoite(const std::string& t, const std::string& titre) {
    return ecrire({{"type", "boite"}, {"texte", t}, {"titre", titre}});
}
// A box with an id added. A "reponse" carries an id too, so that an answer can name its question.
std::string messageQuestion(std::int64_t id, const std::string& t, const std::string& titre) {
    return ecrire({{"type", "question"}, {"id", id}, {"texte", t}, {"titre", titre}});
}
std::string messageDiscussion(int siege, const std::string& t) {
    return ecrire({{"type", "discussion"}, {"siege", siege}, {"texte", t}});
}
std::string messageErreur(const std::string& t) {
    return ecrire({{"type", "erreur"}, {"texte", t}});
}
std::string messageTable(const std::string& code) {
    return ecrire({{"type", "table"}, {"code", code}});
}

// The whole position is sent each time, not what changed. statistiques and sortants may be null,
// and their keys are then left out; an empty list of sortants is left out as well.
std::string messageVue(const Etat& e, bool finie, bool choixPrison, int questionA,
                       const std::vector<std::string>& lignes, bool journalEntier,
                       const Statistiques* statistiques, const std::vector<Sortant>* sortants) {
    json joueurs = json::array();
    // Seats count from 1 and the JSON array from 0, so seat 1 is entry 0. All the seats are
    // written, even in a game with fewer players, because the reader demands exactly NB_SIEGES
    // entries.
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& j = e.joueurs[s];
        joueurs.push_back({{"nom", j.nom},
                           {"position", j.position},
                           {"pion", j.pion},
                           {"argent", j.argent},
                           {"prison", j.prison},
                           {"elimine", j.elimine != FAUX},
                           {"chance", j.liberationChance != FAUX},
                           {"caisse", j.liberationCaisse != FAUX}});
    }
    json terrains = json::array();
    // The entries carry no lot: only their place in CATALOGUE tells which title they describe.
    // Both ends must therefore have the same catalogue in the same order.
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& t = e.terrains[f.categorie][f.terrain];
        terrains.push_back(json::array({t.proprietaire, t.maisons, t.hypotheque != FAUX}));
    }
    // "chance" and "caisse" are numbers of cards here, while the same keys inside a player are
    // booleans for the cards he holds.
    json doc = {{"type", "vue"},
                {"joueurs", joueurs},
                {"terrains", terrains},
                {"nbJoueurs", e.nbJoueurs},
                {"joueurCourant", e.joueurCourant},
                {"aJoue", e.aJoue != FAUX},
                {"nbDoubles", e.nbDoubles},
                {"indicateur", e.indicateur},
                {"cagnotte", e.cagnotte},
                {"des", json::array({e.valeurDe1, e.valeurDe2})},
                {"case", json::array({e.categorieCase, e.terrainCase})},
                {"maison", json::array({e.categorieMaison, e.terrainMaison})},
                {"caisse", e.paquetCaisse.nombre},
                {"chance", e.paquetChance.nombre},
                {"finie", finie},
                {"choixPrison", choixPrison},
                {"questionA", questionA},
                {"journalEntier", journalEntier},
                {"journal", lignes}};
    // Going through text converts whatever JSON type versJson returns into the one used for this
    // document.
    if (statistiques) doc["statistiques"] = json::parse(statistiques->versJson().dump());
    if (sortants && !sortants->empty()) {
        json liste = json::array();
        for (const Sortant& o : *sortants)
            liste.push_back(json::array({o.siege, o.argent, o.valeur}));
        doc["sortants"] = liste;
    }
    return ecrire(doc);
}

namespace {

// The cast loses nothing as long as the bounds fit the type; those passed below stay within -1 and
// 40.
Integer entier16(const json& o, const char* cle, int min, int max) {
    return static_cast<Integer>(entier(o, cle, min, max));
}
Integer vf(bool b) { return b ? VRAI : FAUX; }

// Writes straight into n and may throw halfway. That is harmless only because lireNouvelle owns n
// and drops it on any refusal.
void lireVue(const json& doc, Nouvelle& n) {
    Etat& e = n.etat;
    // Comes before any field is read, so that what the view carries, the two deck counts among
    // them, replaces what this call sets.
    INITCARTES(e);
    const json& joueurs = champ(doc, "joueurs");
    if (!joueurs.is_array() || joueurs.size() != NB_SIEGES) throw Refus{"joueurs"};
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const json& o = joueurs[static_cast<std::size_t>(s - 1)];
        if (!o.is_object()) throw Refus{"joueur"};
        Joueur& j = e.joueurs[s];
        j.nom = texte(o, "nom", 4 * 1024);
        j.position = entier16(o, "position", 0, 40);
        j.pion = entier16(o, "pion", 0, 40);
        // Money is held on 32 bits and may be negative; the bounds are those of the type, so the
        // cast is exact.
        j.argent = static_cast<Long>(entier(o, "argent", INT32_MIN, INT32_MAX));
        j.prison = entier16(o, "prison", -1, 3);
        j.elimine = vf(booleen(o, "elimine"));
        j.liberationChance = vf(booleen(o, "chance"));
        j.liberationCaisse = vf(booleen(o, "caisse"));
    }
    const json& terrains = champ(doc, "terrains");
    if (!terrains.is_array() || terrains.size() != std::size(CATALOGUE)) throw Refus{"terrains"};
    std::size_t i = 0;
    for (const FicheTitre& f : CATALOGUE) {
        // Advances in step with the catalogue, as messageVue wrote it. The size test above keeps
        // the index inside the array.
        const json& t = terrains[i++];
        if (!t.is_array() || t.size() != 3 || !t[0].is_number_integer() ||
            !t[1].is_number_integer() || !t[2].is_boolean())
            throw Refus{"terrain"};
        Titre& d = e.terrains[f.categorie][f.terrain];
        const auto proprietaire = t[0].get<std::int64_t>();
        const auto maisons = t[1].get<std::int64_t>();
        if (proprietaire < 0 || proprietaire > NB_SIEGES || maisons < 0 || maisons > 5)
            throw Refus{"terrain"};
        d.proprietaire = static_cast<Integer>(proprietaire);
        d.maisons = static_cast<Integer>(maisons);
        d.hypotheque = vf(t[2].get<bool>());
    }
    e.nbJoueurs = entier16(doc, "nbJoueurs", 0, NB_SIEGES);
    e.joueurCourant = entier16(doc, "joueurCourant", 0, NB_SIEGES);
    e.aJoue = vf(booleen(doc, "aJoue"));
    e.nbDoubles = entier16(doc, "nbDoubles", 0, 3);
    e.indicateur = entier16(doc, "indicateur", -1, 1);
    e.cagnotte = static_cast<Long>(entier(doc, "cagnotte", 0, INT32_MAX));
    // Reads a two-number array, each from 0 to its own maximum, and writes a and b only when both
    // are right. For "des", [0, 0] passes and [7, 1] is refused, with the key as the reason.
    auto paire = [&doc](const char* cle, int max1, int max2, Integer& a, Integer& b) {
        const json& v = champ(doc, cle);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() ||
            !v[1].is_number_integer())
            throw Refus{cle};
        const auto x = v[0].get<std::int64_t>(), y = v[1].get<std::int64_t>();
        if (x < 0 || x > max1 || y < 0 || y > max2) throw Refus{cle};
        a = static_cast<Integer>(x);
        b = static_cast<Integer>(y);
    };
    paire("des", 6, 6, e.valeurDe1, e.valeurDe2);
    paire("case", NB_CATEGORIES, 5, e.categorieCase, e.terrainCase);
    paire("maison", NB_CATEGORIES, 5, e.categorieMaison, e.terrainMaison);
    // Of the decks, only how many cards are left: never their order.
    e.paquetCaisse.nombre = entier16(doc, "caisse", 0, 16);
    e.paquetChance.nombre = entier16(doc, "chance", 0, 16);
    n.finie = booleen(doc, "finie");
    n.choixPrison = booleen(doc, "choixPrison");
    n.questionA = static_cast<int>(entier(doc, "questionA", 0, NB_SIEGES));
    n.journalEntier = booleen(doc, "journalEntier");
    const json& lignes = champ(doc, "journal");
    if (!lignes.is_array()) throw Refus{"journal"};
    for (const json& l : lignes) {
        if (!l.is_string()) throw Refus{"journal"};
        n.lignes.push_back(l.get<std::string>());
    }
    // Optional: without the key the member stays as it was built. A key that is there but cannot
    // be read refuses the whole view, not just the statistics.
    if (const auto it = doc.find("statistiques"); it != doc.end()) {
        // The reverse trip through text, to ordered_json. The plain json type keeps its keys
        // sorted, so depuisJson sees them in alphabetical order, whatever order they were written
        // in.
        n.statistiques = Statistiques::depuisJson(nlohmann::ordered_json::parse(it->dump()));
        if (!n.statistiques) throw Refus{"statistiques"};
    }
    // Also optional, matching the writer, which omits an empty list. Each entry is a bare triple:
    // seat, money, value, in that order.
    if (const auto it = doc.find("sortants"); it != doc.end()) {
        if (!it->is_array() || it->size() > NB_SIEGES) throw Refus{"sortants"};
        for (const json& o : *it) {
            if (!o.is_array() || o.size() != 3) throw Refus{"sortants"};
            for (const json& v : o)
                if (!v.is_number_integer()) throw Refus{"sortants"};
            const auto siege = o[0].get<std::int64_t>(), argent = o[1].get<std::int64_t>(),
                       valeur = o[2].get<std::int64_t>();
            if (siege < 1 || siege > NB_SIEGES || argent < INT32_MIN || argent > INT32_MAX ||
                valeur < INT32_MIN || valeur > INT32_MAX)
                throw Refus{"sortants"};
            n.sortants.push_back(
                {static_cast<int>(siege), static_cast<Long>(argent), static_cast<Long>(valeur)});
        }
    }
}

}  // namespace

// Every failure, from bad JSON to an unknown type, gives the same empty result without a reason,
// unlike lireDemande, which has someone to tell.
std::optional<Nouvelle> lireNouvelle(std::string_view t) {
    const json doc = json::parse(t.begin(), t.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    try {
        Nouvelle n;
        const std::string type = texte(doc, "type", 32);
        if (type == "accueil") {
            n.genre = Nouvelle::Genre::Accueil;
            n.siege = static_cast<int>(entier(doc, "siege", 1, NB_SIEGES));
            n.jeton = texte(doc, "jeton", JETON_MAX);
        } else if (type == "vue") {
            n.genre = Nouvelle::Genre::Vue;
            lireVue(doc, n);
        } else if (type == "resultat") {
            n.genre = Nouvelle::Genre::Resultat;
            n.id = entier(doc, "id", 0, ID_MAX);
            n.fait = booleen(doc, "fait");
            n.texte = texte(doc, "raison", 64 * 1024);
        } else if (type == "boite" || type == "question") {
            // The two kinds differ only by the id: a box carries none, and n.id then keeps its
            // default.
            n.genre = type == "boite" ? Nouvelle::Genre::Boite : Nouvelle::Genre::Question;
            if (n.genre == Nouvelle::Genre::Question) n.id = entier(doc, "id", 0, ID_MAX);
            n.texte = texte(doc, "texte", 64 * 1024);
            n.titre = texte(doc, "titre", 1024);
        } else if (type == "discussion") {
            n.genre = Nouvelle::Genre::Discussion;
            // Seat 0 is accepted here, whereas the welcome message requires a seat from 1.
            n.siege = static_cast<int>(entier(doc, "siege", 0, NB_SIEGES));
            n.texte = texte(doc, "texte", DISCUSSION_MAX * 4);
        } else if (type == "erreur") {
            n.genre = Nouvelle::Genre::Erreur;
            n.texte = texte(doc, "texte", 64 * 1024);
        } else if (type == "table") {
            n.genre = Nouvelle::Genre::Table;
            n.texte = texte(doc, "code", CODE_TABLE * 4);
        } else {
            return std::nullopt;
        }
        return n;
    } catch (const Refus&) {
        return std::nullopt;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// Meant for a Nouvelle of kind Vue; the kind is not checked. Only the position, the end of the
// game and the pending prison choice go into the mirror. The journal, the questioned seat, the
// statistics and the sortants stay in vue for the caller to use.
void appliquerVue(Partie& miroir, const Nouvelle& vue) {
    Sauvegarde s;
    s.etat = vue.etat;
    s.finie = vue.finie;
    s.prisonEnAttente = vue.choixPrison;
    restaurer(miroir, s);
}

}  // namespace cadastra
