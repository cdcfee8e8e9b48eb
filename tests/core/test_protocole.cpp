// What a remote player sends is read strictly; what a table sends gives the
// game's view without its secrets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/automate.h"
#include "engine/protocole.h"
#include "model/catalogue.h"

namespace cadastra {
namespace {

// CADASTRA_CORPUS names a folder where the messages are written as files:
// the reader's fuzzer starts from them.
void garder(const std::string& nom, const std::string& message) {
    // Unless the variable is set nothing is written, so an ordinary run leaves no files. The
    // folder is not created here, and a file that cannot be opened is passed over without failing
    // the test. The name becomes the file name, so two cases sharing one would overwrite each
    // other. Binary mode keeps the bytes as they are, the stray 0xFF of "nom_utf8_invalide"
    // included.
    if (const char* corpus = std::getenv("CADASTRA_CORPUS"))
        std::ofstream(std::filesystem::path(corpus) / (nom + ".json"), std::ios::binary) << message;
}

// Each message is read, written, read and written again, and the two written forms must be equal.
// The first is not compared with the literal, whose layout may differ from the writer's. A field
// lost at the first reading would be missing from both forms, which is why some fields are checked
// one by one after the loop.
TEST(Protocole, WellFormedMessagesAreReadAndWrittenBack) {
    // The checks after the loop pick messages by index (8, 10, 12 and 15), so a new one goes at
    // the end. A command with id n stands at index n + 1: the proposal, id 11, is messages[12].
    const std::string messages[] = {
        R"({"type":"bonjour","code":"AB3K7Q","nom":"Léa"})",
        R"({"type":"bonjour","code":"AB3K7Q","jeton":"00112233445566778899aabbccddeeff"})",
        R"({"type":"commande","id":1,"commande":"lancer"})",
        R"({"type":"commande","id":2,"commande":"passer"})",
        R"({"type":"commande","id":3,"commande":"acheter","lot":[1,2]})",
        R"({"type":"commande","id":4,"commande":"hypothequer","lot":[9,4]})",
        R"({"type":"commande","id":5,"commande":"vendre","lot":[10,2]})",
        R"({"type":"commande","id":6,"commande":"choisirMaisons","lot":[8,1]})",
        R"({"type":"commande","id":7,"commande":"acheterMaisons","mode":"groupe","nombre":3})",
        R"({"type":"commande","id":8,"commande":"vendreMaisons","mode":"lot","nombre":0})",
        R"({"type":"commande","id":9,"commande":"sortirDePrison","choix":"payer"})",
        R"({"type":"commande","id":10,"commande":"remettreSortie"})",
        R"({"type":"commande","id":11,"commande":"proposer","proposition":{"partenaire":2,"donnes":[[1,1]],"recus":[[2,3],[9,1]],"sommeGauche":"1000","sommeDroite":""}})",
        R"({"type":"reponse","id":12,"oui":true})",
        R"({"type":"discussion","texte":"Bien joué !"})",
        R"({"type":"creer","nom":"Léa","joueurs":4,"ordinateurs":[3,4],"niveau":"expert"})",
    };
    int k = 0;
    for (const std::string& m : messages) {
        SCOPED_TRACE(m);
        // The counter is raised before use, so the files run from bon1.json to bon16.json.
        garder("bon" + std::to_string(++k), m);
        const LectureDemande lue = lireDemande(m);
        // A failed ASSERT leaves the whole test, so the empty result is not dereferenced on the
        // next line; the messages after it are then not tried.
        ASSERT_TRUE(lue.demande) << lue.erreur;
        const std::string ecrit = ecrireDemande(*lue.demande);
        const LectureDemande relue = lireDemande(ecrit);
        ASSERT_TRUE(relue.demande) << relue.erreur;
        EXPECT_EQ(ecrireDemande(*relue.demande), ecrit);
    }
    // Copied, not bound by reference: the reading it comes from is a temporary, gone at the end of
    // this statement.
    const Demande d = *lireDemande(messages[12]).demande;
    EXPECT_EQ(d.ordre.commande, Commande::Proposer);
    EXPECT_EQ(d.ordre.proposition.partenaire, 2);
    // The size is settled before recus[1] is looked at. That second lot was sent as [9,1],
    // category first, hence the 9 expected.
    ASSERT_EQ(d.ordre.proposition.recus.size(), 2u);
    EXPECT_EQ(d.ordre.proposition.recus[1].categorie, 9);
    EXPECT_EQ(d.ordre.proposition.sommeGauche, "1000");
    EXPECT_EQ(lireDemande(messages[8]).demande->ordre.mode, ModeMaison::Groupe);
    EXPECT_EQ(lireDemande(messages[10]).demande->ordre.choix, ChoixPrison::Payer);
    const Demande creer = *lireDemande(messages[15]).demande;
    EXPECT_EQ(creer.genre, Demande::Genre::Creer);
    EXPECT_EQ(creer.joueurs, 4);
    EXPECT_EQ(creer.ordinateurs, (std::vector<int>{3, 4}));
    EXPECT_EQ(creer.niveau, "expert");
}

// A refusal has to come with the right reason: a message turned down for something other than what
// its case spoils fails too.
TEST(Protocole, MalformedMessagesAreRefusedWithTheirReason) {
    struct Cas {
        // Serves both as the trace shown on failure and as the corpus file's name, so it must be
        // unique and fit for a file name.
        const char* nom;
        std::string message;
        // A fragment looked for anywhere in the reason, so the wording around it may change
        // freely. It must not be empty, since an empty string is found in everything.
        const char* raison;
    };
    const Cas cas[] = {
        {"pas_du_json", "lancer", "illisible"},
        {"tableau", "[1,2]", "illisible"},
        {"sans_type", R"({"id":1})", "type"},
        {"type_inconnu", R"({"type":"tricher"})", "inconnu"},
        {"type_nombre", R"({"type":3})", "inconnu"},
        {"commande_inconnue", R"({"type":"commande","id":1,"commande":"gagner"})", "inconnu"},
        {"sans_id", R"({"type":"commande","commande":"lancer"})", "id"},
        {"id_negatif", R"({"type":"commande","id":-1,"commande":"lancer"})", "hors limites"},
        {"id_enorme", R"({"type":"commande","id":18446744073709551615,"commande":"lancer"})",
         "hors limites"},
        {"lot_absent", R"({"type":"commande","id":1,"commande":"acheter"})", "lot"},
        {"lot_inconnu", R"({"type":"commande","id":1,"commande":"acheter","lot":[1,3]})", "lot"},
        {"lot_texte", R"({"type":"commande","id":1,"commande":"acheter","lot":"Gard"})", "lot"},
        {"categorie_hors", R"({"type":"commande","id":1,"commande":"vendre","lot":[11,1]})", "lot"},
        {"maisons_trop",
         R"({"type":"commande","id":1,"commande":"acheterMaisons","mode":"lot","nombre":6})",
         "hors limites"},
        {"mode_inconnu",
         R"({"type":"commande","id":1,"commande":"acheterMaisons","mode":"tout","nombre":1})",
         "inconnu"},
        {"choix_inconnu", R"({"type":"commande","id":1,"commande":"sortirDePrison","choix":"fuir"})",
         "inconnu"},
        {"trop_de_lots",
         std::string(R"({"type":"commande","id":1,"commande":"proposer","proposition":{"partenaire":2,"donnes":[)") +
             [] {
                 std::string l;
                 // Builds "[1,1],[1,1],..." with 29 entries, the comma put before each one but the
                 // first. The proposal accepted in the test above also gives [1,1], so what is
                 // refused here is the list and not the lot.
                 for (int i = 0; i < 29; ++i) l += std::string(i ? "," : "") + "[1,1]";
                 return l;
             }() +
             R"(],"recus":[],"sommeGauche":"","sommeDroite":""}})",
         "mal formé"},
        {"reponse_sans_oui", R"({"type":"reponse","id":1})", "oui"},
        {"reponse_texte", R"({"type":"reponse","id":1,"oui":"oui"})", "vrai ou faux"},
        {"nom_vide", R"({"type":"bonjour","code":"AB3K7Q","nom":""})", "Donnez un nom"},
        {"nom_blanc", R"({"type":"bonjour","code":"AB3K7Q","nom":"   "})", "Donnez un nom"},
        {"nom_long", R"({"type":"bonjour","code":"AB3K7Q","nom":"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"})",
         "32 caractères"},
        {"nom_controle", "{\"type\":\"bonjour\",\"code\":\"AB3K7Q\",\"nom\":\"L\\u0007a\"}", "contrôle"},
        {"nom_retour", "{\"type\":\"bonjour\",\"code\":\"AB3K7Q\",\"nom\":\"L\\na\"}", "contrôle"},
        {"nom_c1", "{\"type\":\"bonjour\",\"code\":\"AB3K7Q\",\"nom\":\"L\\u0085a\"}", "contrôle"},
        {"nom_utf8_invalide", "{\"type\":\"bonjour\",\"code\":\"AB3K7Q\",\"nom\":\"L\xff\"}", "illisible"},
        {"discussion_longue", R"({"type":"discussion","texte":")" + std::string(201, 'a') + "\"}",
         "200"},
        {"discussion_vide", R"({"type":"discussion","texte":""})", "vide"},
        {"creer_un_joueur", R"({"type":"creer","nom":"Léa","joueurs":1,"ordinateurs":[],"niveau":"fort"})",
         "hors limites"},
        {"creer_sept", R"({"type":"creer","nom":"Léa","joueurs":7,"ordinateurs":[],"niveau":"fort"})",
         "hors limites"},
        {"creer_sa_place", R"({"type":"creer","nom":"Léa","joueurs":3,"ordinateurs":[1],"niveau":"fort"})",
         "hors limites"},
        {"creer_au_dela", R"({"type":"creer","nom":"Léa","joueurs":3,"ordinateurs":[4],"niveau":"fort"})",
         "hors limites"},
        {"creer_deux_fois", R"({"type":"creer","nom":"Léa","joueurs":3,"ordinateurs":[2,2],"niveau":"fort"})",
         "double"},
        {"creer_niveau", R"({"type":"creer","nom":"Léa","joueurs":3,"ordinateurs":[2],"niveau":"divin"})",
         "niveau"},
        {"creer_sans_nom", R"({"type":"creer","nom":"","joueurs":3,"ordinateurs":[],"niveau":"fort"})",
         "Donnez un nom"},
        {"trop_long", R"({"type":"discussion","texte":")" + std::string(17000, 'a') + "\"}",
         "trop long"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Kept before it is read, so the corpus receives the message even when the checks below
        // fail.
        garder(c.nom, c.message);
        const LectureDemande lue = lireDemande(c.message);
        // EXPECT and not ASSERT: the reason can be examined either way, and the remaining cases
        // still run.
        EXPECT_FALSE(lue.demande);
        EXPECT_NE(lue.erreur.find(c.raison), std::string::npos) << "reason: " << lue.erreur;
    }
}

// raisonNom gives an empty string for a name it accepts, and otherwise the reason for refusing it.
TEST(Protocole, NamesOfThirtyTwoCharactersWhateverTheirBytes) {
    EXPECT_EQ(raisonNom("Élodie-Anaïs 🎲"), "");
    EXPECT_EQ(raisonNom(std::string(32, 'a')), "");
    std::string accents;
    // "é" takes two bytes in UTF-8, so a limit counted in bytes would refuse this name; the 33rd
    // "é" below goes over the limit in characters.
    for (int i = 0; i < 32; ++i) accents += "é";
    EXPECT_EQ(raisonNom(accents), "") << "32 characters, 64 bytes";
    EXPECT_NE(raisonNom(accents + "é"), "");
    EXPECT_EQ(raisonNom("<b>Zoé</b>"), "") << "markup is plain text, shown as typed";
    // These two bytes would decode to U+002F, the slash, which has a one-byte form; the next
    // three, ED A0 80, would give U+D800; E2 announces three bytes where only two are there.
    EXPECT_FALSE(longueurUtf8("\xc0\xaf"));          // overlong
    EXPECT_FALSE(longueurUtf8("\xed\xa0\x80"));      // surrogate
    EXPECT_FALSE(longueurUtf8("\xe2\x82"));          // cut short
    EXPECT_EQ(longueurUtf8("\xf0\x9f\x8e\xb2"), 1u);  // one die
}

// The view carries what every screen shows and nothing that would let a
// player foresee a die or a card.
TEST(Protocole, TheViewShowsTheGameButNotItsSecrets) {
    // The fixed seed gives the same game at each run. The services are declared before the game
    // that uses them, and so outlive it.
    ServicesAutomate services(7);
    Partie p(services);
    preparerPartie(p, 4);
    // Sixty turns at most, fewer if the game ends first, so that money, lots and positions have
    // had time to move away from their starting values.
    for (int tour = 0; tour < 60 && !p.finie(); ++tour) jouerTour(p);
    const Etat& e = p.etat();
    const std::string vue = messageVue(e, p.finie(), false, 3, {"ligne 1", "ligne 2"}, true);
    const auto lue = lireNouvelle(vue);
    // Nothing below may look into the result unless the message was read.
    ASSERT_TRUE(lue);
    ASSERT_EQ(lue->genre, Nouvelle::Genre::Vue);
    // A reference into lue, which must therefore live as long as v is used.
    const Etat& v = lue->etat;
    // Four players are in the game, but the loop goes over all the seats: the empty ones must come
    // through unchanged too.
    for (int s = 1; s <= NB_SIEGES; ++s) {
        EXPECT_EQ(v.joueurs[s].nom, e.joueurs[s].nom);
        EXPECT_EQ(v.joueurs[s].argent, e.joueurs[s].argent);
        EXPECT_EQ(v.joueurs[s].position, e.joueurs[s].position);
        EXPECT_EQ(v.joueurs[s].pion, e.joueurs[s].pion);
        EXPECT_EQ(v.joueurs[s].prison, e.joueurs[s].prison);
        // Compared as true or false, so another nonzero value for a player who is out would still
        // agree.
        EXPECT_EQ(v.joueurs[s].elimine != FAUX, e.joueurs[s].elimine != FAUX);
    }
    // Going through the catalogue visits just the cells of terrains that hold a title.
    for (const FicheTitre& f : CATALOGUE) {
        EXPECT_EQ(v.terrains[f.categorie][f.terrain].proprietaire,
                  e.terrains[f.categorie][f.terrain].proprietaire);
        EXPECT_EQ(v.terrains[f.categorie][f.terrain].maisons, e.terrains[f.categorie][f.terrain].maisons);
        EXPECT_EQ(v.terrains[f.categorie][f.terrain].nom, e.terrains[f.categorie][f.terrain].nom);
    }
    EXPECT_EQ(v.cagnotte, e.cagnotte);
    EXPECT_EQ(v.joueurCourant, e.joueurCourant);
    // How many cards the deck holds does travel; which ones they are does not, as the end of the
    // test checks.
    EXPECT_EQ(v.paquetChance.nombre, e.paquetChance.nombre);
    // The 3 and the two lines given to messageVue come back beside the state, not inside it.
    EXPECT_EQ(lue->questionA, 3);
    EXPECT_EQ(lue->lignes, (std::vector<std::string>{"ligne 1", "ligne 2"}));
    // Drawn the same way on every screen.
    const Vue ici = vueDe(e), la = vueDe(v);
    // Both states go through vueDe, so a field the drawing needs but the message left out would
    // show up here even if it is not compared above.
    for (int s = 1; s <= NB_SIEGES; ++s) {
        EXPECT_EQ(la.argent[s], ici.argent[s]);
        EXPECT_EQ(la.pions[s], ici.pions[s]);
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            for (int t = 1; t <= nbTitres(c); ++t) EXPECT_EQ(la.lots[s][c][t], ici.lots[s][c][t]);
    }
    EXPECT_EQ(la.tour, ici.tour);
    // No deck order, no generator: the cards still to come are not named.
    EXPECT_EQ(vue.find("cartes"), std::string::npos);
    // The raw text is searched, not the state read from it: a key the reader ignores would still
    // reach the player. The lines passed in must not contain these words themselves.
    EXPECT_EQ(vue.find("generateur"), std::string::npos);
    EXPECT_EQ(vue.find("graine"), std::string::npos);
    // Cards are numbered from 1 to 16, so 0 in each place means that no card was named.
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(v.paquetChance.cartes[i], 0);
}

}  // namespace
}  // namespace cadastra
