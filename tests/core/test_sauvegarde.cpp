// A saved game: written, read back, taken up again with the same dice, and
// every damaged or doctored file refused with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/automate.h"
#include "engine/journal.h"
#include "engine/maison.h"
#include "engine/prison.h"
#include "engine/sauvegarde.h"
#include "engine/terrain.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using json = nlohmann::ordered_json;
using namespace test;

// A game of automatic players after `tours` turns, with the generator's
// state, as the program would save it.
Sauvegarde partieEnCours(std::uint64_t graine, int nbJoueurs, int tours) {
    ServicesAutomate svc(graine);
    Partie p(svc);
    // The journal and the statistics as the program keeps them.
    struct Ecoute : Observateur {
        Journal journal;
        Statistiques statistiques;
        void evenement(const Partie& q, const Evenement& ev) override {
            journal.evenement(q, ev);
            statistiques.noter(q.etat(), ev);
        }
    } ecoute;
    p.observateurs = {&ecoute};
    preparerPartie(p, nbJoueurs);
    for (int i = 0; i < tours && !p.finie(); ++i) jouerTour(p);
    Sauvegarde s = photographier(p, nbJoueurs);
    s.journal = ecoute.journal.lignes();
    s.statistiques = ecoute.statistiques;
    s.graine = graine;
    s.generateur = svc.g.etat();
    return s;
}

// Plays on from a saved game for `tours` turns and returns it saved again.
std::string continuer(const Sauvegarde& depart, int tours) {
    ServicesAutomate svc(depart.graine);
    svc.g.reprendre(depart.generateur);
    Partie p(svc);
    restaurer(p, depart);
    for (int i = 0; i < tours && !p.finie(); ++i) jouerTour(p);
    Sauvegarde s = photographier(p, depart.nbJoueursDepart);
    s.graine = depart.graine;
    s.generateur = svc.g.etat();
    return ecrireSauvegarde(s);
}

TEST(Sauvegarde, AGameTakenUpFromItsFileGoesOnWithTheSameDice) {
    for (const std::uint64_t graine : {3u, 17u, 42u, 2024u}) {
        const int nbJoueurs = 2 + static_cast<int>(graine % 5);
        const Sauvegarde milieu = partieEnCours(graine, nbJoueurs, 60);
        const std::string texte = ecrireSauvegarde(milieu);

        const LectureSauvegarde lue = lireSauvegarde(texte);
        ASSERT_TRUE(lue.sauvegarde) << "seed " << graine << ": " << lue.raison;
        // Nothing is lost or changed on the way through the file.
        EXPECT_EQ(ecrireSauvegarde(*lue.sauvegarde), texte);
        EXPECT_EQ(lue.sauvegarde->journal, milieu.journal);
        EXPECT_FALSE(milieu.journal.empty());
        EXPECT_EQ(lue.sauvegarde->statistiques, milieu.statistiques);
        EXPECT_FALSE(milieu.statistiques.releves().empty());

        // The game read back plays exactly as the game that never stopped.
        EXPECT_EQ(continuer(*lue.sauvegarde, 80), continuer(milieu, 80)) << "seed " << graine;
    }
}

// The document is laid out as it always was, byte for byte: one space of
// indent a level, one entry a line, the keys in their order, as the JSON
// library writes the same tree. Names and journal lines are written as
// typed, quotes, backslashes and control characters escaped, a byte that is
// not UTF-8 replaced.
TEST(Sauvegarde, TheDocumentIsLaidOutAsEver) {
    struct Cas {
        std::string nom;
        std::string lu;  // the name read back
    };
    const Cas cas[] = {
        {"Zoé", "Zoé"},
        {"", "Joueur 1"},
        {"le \"roi\" \\ fou", "le \"roi\" \\ fou"},
        {"tab\tligne\nfin\r\b\f\x01\x1f\x7f", "tab\tligne\nfin\r\b\f\x01\x1f\x7f"},
        {"dé \xf0\x9f\x8e\xb2 « ok »", "dé \xf0\x9f\x8e\xb2 « ok »"},
        {"caf\xe9", "caf\xef\xbf\xbd"},                              // Latin-1
        {"coup\xc3", "coup\xef\xbf\xbd"},                            // cut short
        {"\xed\xa0\x80x", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdx"},  // a surrogate
        {"\xe0\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},    // overlong
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lu);
        Sauvegarde s = partieEnCours(7, 3, 90);
        s.etat.joueurs[1].nom = c.nom;
        s.journal.push_back(c.nom);
        s.ordinateurs = {2};
        s.etat.joueurs[1].pion = 12;
        s.etat.joueurs[2].pion = CASE_COIN_DEPART;
        const std::string texte = ecrireSauvegarde(s);
        const json doc = json::parse(texte);
        EXPECT_EQ(doc.dump(1, ' ', false) + "\n", texte);
        EXPECT_EQ(doc["journal"].back(), c.nom.empty() ? "" : c.lu);
        const LectureSauvegarde lue = lireSauvegarde(texte);
        ASSERT_TRUE(lue.sauvegarde) << lue.raison;
        EXPECT_EQ(lue.sauvegarde->etat.joueurs[1].nom, c.lu);
        EXPECT_EQ(lue.sauvegarde->statistiques, s.statistiques);
        EXPECT_EQ(json::parse(texte)["statistiques"], s.statistiques.versJson());
    }
    // Empty lists as the library writes them.
    Sauvegarde vide = partieEnCours(7, 2, 0);
    const std::string texte = ecrireSauvegarde(vide);
    EXPECT_NE(texte.find("\"ordinateurs\": [],"), std::string::npos);
    EXPECT_NE(texte.find("\"journal\": []\n}"), std::string::npos);
    EXPECT_EQ(json::parse(texte).dump(1, ' ', false) + "\n", texte);
}

json& terrainNomme(json& doc, const char* nom);

TEST(Sauvegarde, TheFileNamesTheGameInItsOwnWords) {
    PartieTest t(3);
    t.acheter(2, 6, 3);
    t.arranger([&](Etat& e) { e.joueurs[2].nom = "Zoé <b>&"; });
    json doc = json::parse(ecrireSauvegarde(photographier(t.p, 3)));
    EXPECT_EQ(doc["format"], FORMAT_SAUVEGARDE);
    EXPECT_EQ(doc["joueurs"][1]["nom"], "Zoé <b>&");
    EXPECT_EQ(doc["joueurs"][1]["argent"], t.j(2).argent);
    EXPECT_EQ(terrainNomme(doc, "Marne")["proprietaire"], 2);
    EXPECT_EQ(terrainNomme(doc, "Marne")["categorie"], 6);
    EXPECT_EQ(doc["paquetChance"]["cartes"].size(), 16u);
}

TEST(Sauvegarde, TheSummaryNamesThePlayersStillInAndWhoseTurnItIs) {
    PartieTest t(4);
    t.arranger([&](Etat& e) {
        e.joueurs[1].nom = "Ann";
        e.joueurs[2].nom = "Bob";
        e.joueurs[3].nom = "Zoé";
        e.joueurs[4].nom = "Max";
    });
    t.arranger([&](Etat& e) { e.joueurs[4].elimine = VRAI; });
    t.aLaMain(2);
    EXPECT_EQ(resumePartie(t.e()), "Ann, Bob, Zoé — au tour de Bob");
}

// ---- Damaged and doctored files ----

// A sound game in full swing, as a document to spoil.
json documentSain() {
    static const std::string texte = ecrireSauvegarde(partieEnCours(11, 4, 120));
    return json::parse(texte);
}

json& joueur(json& doc, int siege) { return doc["joueurs"][static_cast<std::size_t>(siege - 1)]; }

json& terrainNomme(json& doc, const char* nom) {
    for (json& t : doc["terrains"])
        if (t["nom"] == nom) return t;
    throw std::logic_error(nom);
}

// The seat of a player still in the game, and one who is out.
int siegeEnJeu(const json& doc) {
    for (const json& j : doc["joueurs"])
        if (!j["elimine"].get<bool>()) return j["siege"].get<int>();
    return 1;
}

struct CasIllisible {
    const char* nom;
    std::function<std::string()> fichier;
    const char* raison;  // part of the reason given to the player
};

std::string spoil(const std::function<void(json&)>& gacher) {
    json doc = documentSain();
    gacher(doc);
    return doc.dump(1);
}

// A game saved by an earlier version, as it wrote it.
std::string ancienne(const char* nom) {
    std::ifstream f(std::filesystem::path(CADASTRA_ANCIENNES) / nom, std::ios::binary);
    if (!f) throw std::runtime_error(std::string("missing ") + nom);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Format 1, in full swing: Joueur 1 holds Violet whole with a hotel on each
// lot, Tarn and Dordogne are mortgaged, Joueur 2 is in prison.
const char* const FORMAT1_EN_COURS = "partie_format1.json";
// The same game two turns later: Joueur 1 threw in debt and went out (his
// list of lots still in the file, as that version left it), and Joueur 2,
// whose turn it is, has yet to choose how he leaves prison.
const char* const FORMAT1_ELIMINE = "partie_format1_elimine.json";

// The format 1 game in full swing, doctored.
std::string spoil1(const std::function<void(json&)>& gacher) {
    json doc = json::parse(ancienne(FORMAT1_EN_COURS));
    gacher(doc);
    return doc.dump(1);
}

// Category c (1..10), lot t (1..5) of a seat's list in a format 1 document.
json& liste1(json& doc, int siege, int c, int t) {
    return joueur(
        doc,
        siege)["possessions"][static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(t - 1)];
}

const std::vector<CasIllisible>& casIllisibles() {
    static const std::vector<CasIllisible> cas = {
        {"vide", [] { return std::string(); }, "fichier vide"},
        {"blancs", [] { return std::string("  \n\t"); }, "fichier vide"},
        {"pas_du_json", [] { return std::string("Ann 150000 €, Bob 80000 €"); }, "JSON"},
        {"tronque",
         [] {
             const std::string t = documentSain().dump(1);
             return t.substr(0, t.size() / 2);
         },
         "JSON"},
        {"tableau", [] { return std::string("[1, 2, 3]"); }, "pas une partie"},
        {"format_futur", [] { return spoil([](json& d) { d["format"] = 3; }); }, "format 3"},
        {"format_0", [] { return spoil([](json& d) { d["format"] = 0; }); }, "format 0"},
        {"format_texte", [] { return spoil([](json& d) { d["format"] = "1"; }); }, "format"},
        {"sans_joueurs", [] { return spoil([](json& d) { d.erase("joueurs"); }); }, "joueurs"},
        {"sans_argent", [] { return spoil([](json& d) { joueur(d, 1).erase("argent"); }); },
         "argent"},
        {"argent_texte", [] { return spoil([](json& d) { joueur(d, 1)["argent"] = "150000"; }); },
         "argent"},
        {"argent_decimal", [] { return spoil([](json& d) { joueur(d, 1)["argent"] = 1.5; }); },
         "argent"},
        {"argent_enorme", [] { return spoil([](json& d) { joueur(d, 1)["argent"] = 1e30; }); },
         "argent"},
        {"elimine_nombre", [] { return spoil([](json& d) { joueur(d, 1)["elimine"] = 0; }); },
         "elimine"},
        {"position_0",
         [] { return spoil([](json& d) { joueur(d, siegeEnJeu(d))["position"] = 0; }); },
         "position"},
        {"position_41",
         [] { return spoil([](json& d) { joueur(d, siegeEnJeu(d))["position"] = 41; }); },
         "position"},
        {"sept_maisons",
         [] { return spoil([](json& d) { terrainNomme(d, "Gard")["maisons"] = 7; }); }, "maisons"},
        {"maison_sur_edf",
         [] {
             return spoil([](json& d) {
                 json& edf = terrainNomme(d, "EDF");
                 edf["proprietaire"] = siegeEnJeu(d);
                 edf["maisons"] = 1;
             });
         },
         "incohérente"},
        {"maison_sans_le_groupe",
         [] {
             return spoil([](json& d) {
                 for (json& t : d["terrains"])
                     if (t["categorie"] == 1) t["proprietaire"] = 0;
                 terrainNomme(d, "Gard")["maisons"] = 2;
             });
         },
         "incohérente"},
        {"titre_a_un_elimine",
         [] {
             return spoil([](json& d) {
                 json& marne = terrainNomme(d, "Marne");
                 marne["proprietaire"] = 6;  // four players: seat 6 never played
                 marne["maisons"] = 0;
             });
         },
         "incohérente"},
        {"carte_en_double",
         [] {
             return spoil([](json& d) {
                 json& cartes = d["paquetChance"]["cartes"];
                 cartes[1] = cartes[0];
             });
         },
         "incohérente"},
        {"paquet_negatif", [] { return spoil([](json& d) { d["paquetCaisse"]["nombre"] = -3; }); },
         "nombre"},
        {"paquet_trop_court",
         [] { return spoil([](json& d) { d["paquetCaisse"]["cartes"].erase(0); }); }, "cartes"},
        {"carte_17", [] { return spoil([](json& d) { d["paquetCaisse"]["cartes"][0] = 17; }); },
         "cartes"},
        {"nom_de_10_mo",
         [] { return spoil([](json& d) { joueur(d, 1)["nom"] = std::string(10 << 20, 'A'); }); },
         "trop long"},
        {"nom_pas_utf8",
         [] {
             std::string t = documentSain().dump(1);
             const auto at = t.find("\"nom\": \"") + 8;
             t.insert(at, "\xff\xfe");
             return t;
         },
         "JSON"},
        {"joueur_courant_7", [] { return spoil([](json& d) { d["joueurCourant"] = 7; }); },
         "joueurCourant"},
        {"joueur_courant_elimine", [] { return spoil([](json& d) { d["joueurCourant"] = 6; }); },
         "incohérente"},
        {"argent_cree",
         [] {
             return spoil([](json& d) {
                 json& j = joueur(d, siegeEnJeu(d));
                 j["argent"] = j["argent"].get<int>() + 1000;
             });
         },
         "incohérente"},
        {"terrain_inconnu",
         [] { return spoil([](json& d) { d["terrains"][0]["nom"] = "Paris"; }); },
         "terrain inconnu"},
        {"generateur_nul", [] { return spoil([](json& d) {
                                    d["generateur"] = {0, 0, 0, 0};
                                }); },
         "generateur"},
        {"graine_negative", [] { return spoil([](json& d) { d["graine"] = -1; }); }, "graine"},
        {"pions_hors_plateau",
         [] {
             return spoil([](json& d) {
                 d["pions"] = json::array();
                 for (int s = 1; s <= 6; ++s) d["pions"].push_back({{"case", 41}});
             });
         },
         "case"},
        {"journal_de_nombres", [] { return spoil([](json& d) {
                                        d["journal"] = {1, 2};
                                    }); },
         "journal"},
        {"ordinateur_siege_9", [] { return spoil([](json& d) { d["ordinateurs"] = {9}; }); },
         "ordinateurs"},
        {"statistiques_en_texte",
         [] { return spoil([](json& d) { d["statistiques"] = "beaucoup"; }); }, "statistiques"},
        // Format 1 wrote who held what twice; the two must agree.
        {"format1_lot_en_trop",
         [] { return spoil1([](json& d) { liste1(d, 3, 1, 1) = true; }); },  // Gard is seat 1's
         "incohérente"},
        {"format1_lot_oublie", [] { return spoil1([](json& d) { liste1(d, 1, 2, 2) = false; }); },
         "incohérente"},
        {"format1_groupe_oublie",
         [] { return spoil1([](json& d) { liste1(d, 1, 1, 5) = false; }); }, "incohérente"},
        {"format1_groupe_en_trop",
         [] { return spoil1([](json& d) { liste1(d, 4, 9, 5) = true; }); }, "incohérente"},
        {"format1_groupe_sans_detenteur",
         [] { return spoil1([](json& d) { d["groupes"][0]["proprietaire"] = 0; }); },
         "incohérente"},
        {"format1_groupe_partage",
         [] { return spoil1([](json& d) { d["groupes"][1]["proprietaire"] = 1; }); },
         "incohérente"},
        {"format1_liste_en_texte",
         [] { return spoil1([](json& d) { joueur(d, 2)["possessions"] = "Tarn"; }); },
         "possessions"},
        {"format1_sans_groupes", [] { return spoil1([](json& d) { d.erase("groupes"); }); },
         "groupes"},
        {"format1_groupe_siege_7",
         [] { return spoil1([](json& d) { d["groupes"][3]["proprietaire"] = 7; }); },
         "proprietaire"},
    };
    return cas;
}

TEST(Sauvegarde, TheSoundDocumentOfTheTableIsRead) {
    const LectureSauvegarde lue = lireSauvegarde(documentSain().dump(1));
    ASSERT_TRUE(lue.sauvegarde) << lue.raison;
    EXPECT_FALSE(lue.sauvegarde->finie);
}

// The computers' level is kept with the game, by its name.
TEST(Sauvegarde, TheComputersLevelIsKept) {
    for (const auto& [niveau, nom] :
         {std::pair{Niveau::Facile, "facile"}, std::pair{Niveau::Fort, "fort"},
          std::pair{Niveau::Expert, "expert"}}) {
        Sauvegarde s = partieEnCours(5, 3, 20);
        s.ordinateurs = {2, 3};
        s.niveau = niveau;
        const std::string texte = ecrireSauvegarde(s);
        EXPECT_EQ(json::parse(texte)["niveau"], nom);
        const LectureSauvegarde lue = lireSauvegarde(texte);
        ASSERT_TRUE(lue.sauvegarde) << lue.raison;
        EXPECT_EQ(lue.sauvegarde->niveau, niveau) << nom;
    }
}

// Each pawn is kept by the square it stands on, the start corner for one
// that never moved; a game saved when the pawns were kept by their place on
// the picture still loads, each pawn going back onto its player's square.
TEST(Sauvegarde, PawnsAreKeptByTheirSquare) {
    Sauvegarde s = partieEnCours(11, 4, 120);
    const int places[NB_SIEGES + 1] = {0, 12, CASE_COIN_DEPART, 40, 1, 0, 0};
    for (int siege = 1; siege <= NB_SIEGES; ++siege) s.etat.joueurs[siege].pion = places[siege];
    const LectureSauvegarde lue = lireSauvegarde(ecrireSauvegarde(s));
    ASSERT_TRUE(lue.sauvegarde) << lue.raison;
    for (int siege = 1; siege <= NB_SIEGES; ++siege)
        EXPECT_EQ(lue.sauvegarde->etat.joueurs[siege].pion, places[siege]) << siege;

    // A game that does not say where its pawns stand puts each on its
    // player's square.
    json sans = json::parse(ecrireSauvegarde(s));
    sans.erase("pions");
    const LectureSauvegarde muette = lireSauvegarde(sans.dump(1));
    ASSERT_TRUE(muette.sauvegarde) << muette.raison;
    for (int siege = 1; siege <= NB_SIEGES; ++siege)
        EXPECT_EQ(muette.sauvegarde->etat.joueurs[siege].pion,
                  muette.sauvegarde->etat.joueurs[siege].position)
            << siege;

    // The older form kept each pawn by its place on the window: the start
    // corner (8000, 8000) stays the corner, any other place is the player's
    // square.
    json ancien = json::parse(ecrireSauvegarde(s));
    ancien["pions"] = json::array();
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        if (siege == 2)
            ancien["pions"].push_back({{"top", 8000}, {"left", 8000}});
        else
            ancien["pions"].push_back({{"top", 7800}, {"left", 8000 - 90 * (siege - 1)}});
    }
    const LectureSauvegarde relue = lireSauvegarde(ancien.dump(1));
    ASSERT_TRUE(relue.sauvegarde) << relue.raison;
    const Etat& e = relue.sauvegarde->etat;
    EXPECT_EQ(e.joueurs[2].pion, CASE_COIN_DEPART);
    for (int siege : {1, 3, 4}) EXPECT_EQ(e.joueurs[siege].pion, e.joueurs[siege].position) << siege;
}

TEST(Sauvegarde, EveryDamagedOrDoctoredFileIsRefusedWithItsReason) {
    // CADASTRA_CORPUS names a folder where the cases are written as files:
    // the loader's fuzzer starts from them.
    const char* corpus = std::getenv("CADASTRA_CORPUS");
    for (const CasIllisible& c : casIllisibles()) {
        const std::string fichier = c.fichier();
        const LectureSauvegarde lue = lireSauvegarde(fichier);
        EXPECT_FALSE(lue.sauvegarde) << c.nom;
        EXPECT_NE(lue.raison.find(c.raison), std::string::npos)
            << c.nom << ": the reason given is \"" << lue.raison << "\"";
        if (corpus && fichier.size() < (64 << 10))
            std::ofstream(std::filesystem::path(corpus) / (std::string(c.nom) + ".json"),
                          std::ios::binary)
                << fichier;
    }
    if (corpus) {
        std::ofstream(std::filesystem::path(corpus) / "sain.json", std::ios::binary)
            << documentSain().dump(1);
        for (const char* nom : {FORMAT1_EN_COURS, FORMAT1_ELIMINE})
            std::ofstream(std::filesystem::path(corpus) / nom, std::ios::binary) << ancienne(nom);
    }
}

// ---- Earlier formats ----

// The document a format 1 file becomes: the same, less the lists of what each
// player held and the groups' holders, which the lots' owners tell.
json sansLaDoubleTenue(json doc) {
    doc["format"] = FORMAT_SAUVEGARDE;
    for (json& j : doc["joueurs"]) j.erase("possessions");
    doc.erase("groupes");
    return doc;
}

// The game read, played on by the automatic players for 80 turns, folded
// into one number.
std::uint64_t empreinteDeLaSuite(const Sauvegarde& s) {
    ServicesAutomate svc(s.graine);
    svc.g.reprendre(s.generateur);
    Partie p(svc);
    restaurer(p, s);
    for (int i = 0; i < 80 && !p.finie(); ++i) jouerTour(p);
    std::uint64_t h = 0xCBF29CE484222325ULL;
    auto ajouter = [&h](std::int64_t x) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(x >> (8 * i)) & 0xFF;
            h *= 0x100000001B3ULL;
        }
    };
    const Etat& e = p.etat();
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        const Joueur& j = e.joueurs[siege];
        for (const std::int64_t x :
             {std::int64_t{j.argent}, std::int64_t{j.position}, std::int64_t{j.prison},
              std::int64_t{j.elimine}, std::int64_t{j.liberationChance},
              std::int64_t{j.liberationCaisse}})
            ajouter(x);
    }
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& d = e.terrains[f.categorie][f.terrain];
        ajouter(d.proprietaire);
        ajouter(d.maisons);
        ajouter(d.hypotheque);
    }
    for (int c = 1; c <= NB_CATEGORIES; ++c) ajouter(detenteurGroupe(e, c));
    ajouter(e.cagnotte);
    ajouter(e.joueurCourant);
    ajouter(p.banqueNette());
    ajouter(p.finie());
    ajouter(p.phase() == Phase::ChoixPrison);
    return h;
}

TEST(Sauvegarde, Format1GamesAreTakenUpAsTheyWereLeft) {
    const struct {
        const char* nom;
        // Taken with the version that wrote the files, which read them too.
        std::uint64_t suite;
        std::function<void(const Sauvegarde&)> verifier;
    } cas[] = {
        {FORMAT1_EN_COURS, 17115559772919126769ULL,
         [](const Sauvegarde& s) {
             const Etat& e = s.etat;
             EXPECT_EQ(detenteurGroupe(e, 1), 1);
             EXPECT_EQ(e.terrains[1][1].maisons, 5);
             EXPECT_EQ(e.terrains[1][2].maisons, 5);
             for (int c = 2; c <= NB_CATEGORIES; ++c) EXPECT_EQ(detenteurGroupe(e, c), 0) << c;
             EXPECT_EQ(e.terrains[2][1].hypotheque, VRAI);
             EXPECT_EQ(e.joueurs[2].prison, 0);
             EXPECT_FALSE(s.prisonEnAttente);
         }},
        {FORMAT1_ELIMINE, 1744046494212567837ULL,
         [](const Sauvegarde& s) {
             const Etat& e = s.etat;
             EXPECT_EQ(e.joueurs[1].elimine, VRAI);
             for (int c = 1; c <= NB_CATEGORIES; ++c) {
                 EXPECT_EQ(detenteurGroupe(e, c), 0) << c;
                 for (int t = 1; t <= 5; ++t) EXPECT_FALSE(possede(e, 1, c, t)) << c << "," << t;
             }
             EXPECT_TRUE(s.prisonEnAttente);
             EXPECT_EQ(e.joueurCourant, 2);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string texte = ancienne(c.nom);
        ASSERT_EQ(json::parse(texte)["format"], 1);
        const LectureSauvegarde lue = lireSauvegarde(texte);
        ASSERT_TRUE(lue.sauvegarde) << lue.raison;
        for (int categorie = 1; categorie <= NB_CATEGORIES; ++categorie)
            EXPECT_EQ(lue.sauvegarde->etat.terrains[categorie][5].proprietaire, 0);
        c.verifier(*lue.sauvegarde);
        // Written again, it says everything it said, in format 2.
        EXPECT_EQ(json::parse(ecrireSauvegarde(*lue.sauvegarde)),
                  sansLaDoubleTenue(json::parse(texte)));
        // And the game goes on as it went on with the version that wrote it.
        EXPECT_EQ(empreinteDeLaSuite(*lue.sauvegarde), c.suite);
    }
}

// Format 2 keeps each lot's owner and nothing else about who holds what.
TEST(Sauvegarde, Format2WritesOwnershipOnceAndReadsItBack) {
    const LectureSauvegarde ancienneLue = lireSauvegarde(ancienne(FORMAT1_EN_COURS));
    ASSERT_TRUE(ancienneLue.sauvegarde) << ancienneLue.raison;
    for (const Sauvegarde& s : {partieEnCours(11, 4, 120), *ancienneLue.sauvegarde}) {
        const std::string texte = ecrireSauvegarde(s);
        const json doc = json::parse(texte);
        EXPECT_EQ(doc["format"], 2);
        EXPECT_FALSE(doc.contains("groupes"));
        for (const json& j : doc["joueurs"]) EXPECT_FALSE(j.contains("possessions"));
        const LectureSauvegarde lue = lireSauvegarde(texte);
        ASSERT_TRUE(lue.sauvegarde) << lue.raison;
        EXPECT_EQ(ecrireSauvegarde(*lue.sauvegarde), texte);
        for (const FicheTitre& f : CATALOGUE)
            EXPECT_EQ(lue.sauvegarde->etat.terrains[f.categorie][f.terrain].proprietaire,
                      s.etat.terrains[f.categorie][f.terrain].proprietaire);
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            EXPECT_EQ(detenteurGroupe(lue.sauvegarde->etat, c), detenteurGroupe(s.etat, c));
    }
    // A format 2 document is not taken for format 1 with its lists missing,
    // nor the other way round.
    json doc = json::parse(ecrireSauvegarde(partieEnCours(11, 4, 120)));
    doc["format"] = 1;
    const LectureSauvegarde commeFormat1 = lireSauvegarde(doc.dump(1));
    EXPECT_FALSE(commeFormat1.sauvegarde);
    EXPECT_NE(commeFormat1.raison.find("possessions"), std::string::npos) << commeFormat1.raison;
}

// A player who went out leaves nothing in his name, in the game nor in its
// file.
TEST(Sauvegarde, APlayerOutLeavesNothingInTheFile) {
    PartieTest t(3);
    t.aLaMain(2);
    t.acheterGroupe(2, 6);
    t.acheter(2, 9, 2);
    t.argent(2, -1);
    clicDE(t.p);  // in debt at "DE": he is out
    ASSERT_EQ(t.j(2).elimine, VRAI);
    const json doc = json::parse(ecrireSauvegarde(photographier(t.p, 3)));
    for (const json& lot : doc["terrains"]) EXPECT_NE(lot["proprietaire"], 2) << lot["nom"];
    const json& lui = doc["joueurs"][1];
    EXPECT_FALSE(lui.contains("possessions")) << lui.dump();
    EXPECT_FALSE(doc.contains("groupes"));
}

// ---- The board written again ----

// Clicks a player could make on the board and in the prison window, at random.
void jouerAuHasard(Partie& p, AffichageEnregistre& aff, Generateur& g, int pas) {
    for (int i = 0; i < pas && !p.finie(); ++i) {
        const double r = g.suivant();
        if (aff.prisonOuverte) {
            p.sortirDePrison(courant(p), r < 0.4
                                             ? ChoixPrison::Double
                                             : (r < 0.7 ? ChoixPrison::Payer : ChoixPrison::Carte));
        } else if (r < 0.1 && estTitre(p.etat().categorieCase, p.etat().terrainCase)) {
            p.acheter(courant(p), Lot{p.etat().categorieCase, p.etat().terrainCase});
        } else if (r < 0.15) {
            for (int c = 1; c <= 8; ++c)
                if (detenteurGroupe(p.etat(), c) == p.etat().joueurCourant &&
                    p.choisirMaisons(courant(p), Lot{c, 1}))
                    p.acheterMaisons(courant(p), ModeMaison::Groupe,
                                     std::min(p.etat().terrains[c][1].maisons + 1, 5));
        } else if (p.etat().aJoue == FAUX) {
            p.lancer(courant(p));
        } else {
            p.passer(courant(p));
        }
    }
}

TEST(Sauvegarde, TheBoardWrittenAgainFromTheStateIsTheBoardThePlayersLeft) {
    for (const std::uint64_t graine : {5u, 8u, 13u}) {
        ServicesScriptes svc;
        Generateur g(graine);
        for (int i = 0; i < 20000; ++i) svc.aleas.push_back(g.suivant());
        for (int i = 0; i < 2000; ++i) svc.reponses.push_back(g.suivant() < 0.7 ? 6 : 7);
        svc.saisies = {std::string("4"), std::string("Ann"), std::string("Bob"), std::string("Zoé"),
                       std::string("Max")};
        AffichageEnregistre joue;
        Partie p(svc);
        joue.suivre(p);
        ASSERT_TRUE(CHARGEMENT(p));
        jouerAuHasard(p, joue, g, 400);
        int possedes = 0;
        for (const FicheTitre& f : CATALOGUE)
            possedes += p.etat().terrains[f.categorie][f.terrain].proprietaire != 0;
        ASSERT_GT(possedes, 3) << "the game went far enough to own lots";

        AffichageEnregistre repris;
        ServicesScriptes aucun;
        Partie q(aucun);
        repris.suivre(q);
        restaurer(q, photographier(p, 4));
        q.montrer();

        for (int s = 1; s <= NB_SIEGES; ++s) {
            const bool enJeu = p.etat().joueurs[s].elimine == FAUX;
            EXPECT_EQ(repris.argent[s], joue.argent[s]) << "seat " << s;
            if (enJeu) {
                EXPECT_EQ(repris.pions[s], joue.pions[s]);
            }
            EXPECT_EQ(repris.pionVisible[s], joue.pionVisible[s]) << "seat " << s;
            EXPECT_EQ(repris.liste(s), joue.liste(s)) << "seed " << graine << " seat " << s;
        }
        for (int c = 1; c <= 8; ++c)
            for (int t = 1; t <= 3; ++t) EXPECT_EQ(repris.maisons[c][t], joue.maisons[c][t]);
        EXPECT_EQ(repris.tour, joue.tour);
        EXPECT_EQ(repris.de1, joue.de1);
        EXPECT_EQ(repris.de2, joue.de2);
    }
}

// A board that showed a throw and is drawn again for a game where nobody
// has thrown yet (a new game on the same board) shows no dice.
TEST(Sauvegarde, TheBoardOfAGameNotThrownYetShowsNoDice) {
    ServicesScriptes svc;
    svc.saisies = {std::string("2"), std::string("Ann"), std::string("Bob")};
    AffichageEnregistre plateau;
    plateau.de1 = 1;
    plateau.de2 = 3;
    Partie p(svc);
    plateau.suivre(p);
    ASSERT_TRUE(CHARGEMENT(p));
    EXPECT_EQ(plateau.de1, 0);
    EXPECT_EQ(plateau.de2, 0);
}

}  // namespace
// A game saved with a nameless player in it: he gets his seat's name; an
// empty seat stays nameless.
TEST(Sauvegarde, ANamelessPlayerIsNamedAfterHisSeat) {
    json doc = documentSain();
    doc["joueurs"][1]["nom"] = "";
    const LectureSauvegarde lue = lireSauvegarde(doc.dump(1));
    ASSERT_TRUE(lue.sauvegarde) << lue.raison;
    const Etat& e = lue.sauvegarde->etat;
    ASSERT_EQ(e.joueurs[2].elimine, FAUX);
    EXPECT_EQ(e.joueurs[2].nom, "Joueur 2");
    for (int s = e.nbJoueurs + 1; s <= NB_SIEGES; ++s) {
        EXPECT_EQ(e.joueurs[s].nom, "");
    }
}

}  // namespace cadastra
