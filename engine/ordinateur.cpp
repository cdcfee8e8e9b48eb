#include "engine/ordinateur.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/cases.h"
#include "engine/maison.h"
#include "engine/terrain.h"
#include "engine/tour.h"
#include "model/catalogue.h"
#include "model/montants.h"
#include "model/possessions.h"

namespace cadastra {

namespace {

// Offers a computer makes in one turn, at most ("expert" weighs more).
constexpr int ECHANGES_MAX = 3;
constexpr int ECHANGES_MAX_EXPERT = 6;
// Enough throws for three doubles and a double out of prison.
constexpr int LANCERS_MAX = 8;
// Far more than a player can hold lots and houses: a bound, never reached.
constexpr int ACTIONS_MAX = 200;
// Houses on the opponents' lots from which prison is the safest square.
constexpr int MAISONS_PLATEAU_CONSTRUIT = 8;

bool enJeu(const Etat& e, int siege) {
    return siege >= 1 && siege <= NB_SIEGES && e.joueurs[siege].elimine == FAUX;
}

int detenus(const Etat& e, int c, int siege) {
    int n = 0;
    for (int t = 1; t <= nbTitres(c); ++t) n += e.terrains[c][t].proprietaire == siege;
    return n;
}

bool groupeEntier(const Etat& e, int c, int siege) {
    return c >= 1 && c <= 8 && detenteurGroupe(e, c) == siege;
}

// The rent a lot brings now, utilities counted at an average throw of 7.
Long loyerActuel(const Etat& e, int c, int t) { return loyerDu(e, c, t, 3, 4); }

// What it costs to bring every lot of the group to n houses.
std::int64_t coutConstruction(const Etat& e, int c, int n) {
    std::int64_t total = 0;
    for (int t = 1; t <= nbTitres(c); ++t)
        total += std::max(0, n - e.terrains[c][t].maisons) * e.terrains[c][t].prixMaison;
    return total;
}

std::int64_t loyersAuNiveau(const Etat& e, int c, int n) {
    std::int64_t total = 0;
    for (int t = 1; t <= nbTitres(c); ++t) total += e.terrains[c][t].loyers[n];
    return total;
}

int maisonsAdverses(const Etat& e, int siege) {
    int n = 0;
    for (int c = 1; c <= 8; ++c)
        for (int t = 1; t <= nbTitres(c); ++t) {
            const Titre& d = e.terrains[c][t];
            if (d.proprietaire != 0 && d.proprietaire != siege) n += d.maisons;
        }
    return n;
}

// Whether someone else holds every lot of the group but this one.
bool bloque(const Etat& e, int siege, Lot lot) {
    if (lot.categorie > 8) return false;
    for (int s = 1; s <= NB_SIEGES; ++s)
        if (s != siege && enJeu(e, s) &&
            detenus(e, lot.categorie, s) == nbTitres(lot.categorie) - 1)
            return true;
    return false;
}

bool complete(const Etat& e, int siege, Lot lot) {
    return lot.categorie <= 8 && detenus(e, lot.categorie, siege) == nbTitres(lot.categorie) - 1 &&
           e.terrains[lot.categorie][lot.terrain].proprietaire != siege;
}

Long arrondi(double x) { return static_cast<Long>(std::lround(x)); }

// Whether the offer, or one no better for the partner (the same lots, no
// more money for him), was turned down already.
bool dejaRefusee(const std::vector<OffreRefusee>* refusees, const OffreRefusee& o) {
    return refusees && std::any_of(refusees->begin(), refusees->end(), [&o](const OffreRefusee& r) {
               return r.proposeur == o.proposeur && r.partenaire == o.partenaire &&
                      r.lot == o.lot && r.donne == o.donne && r.tranche >= o.tranche;
           });
}

}  // namespace

namespace fort {

Long reserve(const Etat& e, int siege) {
    // The two highest rents on the opponents' lots: one bad landing, and a
    // little beside it.
    Long premier = 0;
    Long second = 0;
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& d = e.terrains[f.categorie][f.terrain];
        if (d.proprietaire == 0 || d.proprietaire == siege) continue;
        const Long l = loyerActuel(e, f.categorie, f.terrain);
        if (l > premier) {
            second = premier;
            premier = l;
        } else if (l > second) {
            second = l;
        }
    }
    return std::max<Long>(4000, (premier + second) / 2);
}

double valeur(const Etat& e, int siege, Lot lot) {
    const Titre& d = e.terrains[lot.categorie][lot.terrain];
    double v = d.prix;
    if (lot.categorie <= 8) {
        const int miens = detenus(e, lot.categorie, siege) - (d.proprietaire == siege ? 1 : 0);
        const int taille = nbTitres(lot.categorie);
        if (miens == taille - 1)
            v *= 2.5;  // the group is then whole: houses may go up
        else if (miens > 0)
            v *= 1.4;
        if (bloque(e, siege, lot)) v *= 1.8;
    } else if (lot.categorie == 9) {
        v *= 1.0 + 0.25 * (detenus(e, 9, siege) - (d.proprietaire == siege ? 1 : 0));
    }
    return v;
}

bool acheter(const Etat& e, int siege, Lot lot) {
    const Titre& d = e.terrains[lot.categorie][lot.terrain];
    const Long argent = e.joueurs[siege].argent;
    if (d.proprietaire != 0 || argent < d.prix) return false;
    const Long reste = argent - d.prix;
    // A lot that completes a group, or keeps an opponent from completing one,
    // is worth dipping into the reserve for; another is bought only with the
    // reserve kept, not to be mortgaged at the next rent.
    if (complete(e, siege, lot) || bloque(e, siege, lot)) return reste >= reserve(e, siege) / 4;
    return reste >= reserve(e, siege) / 2;
}

std::optional<Construction> construire(const Etat& e, int siege) {
    const Long argent = e.joueurs[siege].argent;
    // Houses sell back for half their price: half the reserve is enough.
    const Long garde = reserve(e, siege) / 2;
    // First three houses on the group that pays most for them, then more.
    for (const int plafond : {3, 5}) {
        std::optional<Construction> meilleur;
        double meilleurRapport = 0;
        for (int c = 1; c <= 8; ++c) {
            if (!groupeEntier(e, c, siege) || hypothequeDansGroupe(e, c)) continue;
            const int m = maisonsMin(e, c);
            if (m >= plafond) continue;
            // The most houses he can afford, evenly, keeping his reserve.
            int n = m;
            while (n < plafond && argent - coutConstruction(e, c, n + 1) >= garde) ++n;
            if (n <= m && maisonsMax(e, c) <= m) continue;
            n = std::max(n, maisonsMax(e, c));
            if (n <= m) continue;
            const double rapport =
                static_cast<double>(loyersAuNiveau(e, c, plafond)) /
                static_cast<double>(std::max<std::int64_t>(1, coutConstruction(e, c, plafond)));
            if (!meilleur || rapport > meilleurRapport) {
                meilleur = Construction{c, n};
                meilleurRapport = rapport;
            }
        }
        if (meilleur && argent - coutConstruction(e, meilleur->categorie, meilleur->maisons) >= 0)
            return meilleur;
    }
    return std::nullopt;
}

std::optional<Lot> lever(const Etat& e, int siege) {
    const Long argent = e.joueurs[siege].argent;
    std::optional<Lot> choix;
    double meilleur = -1;
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& d = e.terrains[f.categorie][f.terrain];
        if (d.proprietaire != siege || d.hypotheque == FAUX) continue;
        const Long cout = arrondi(coutLeveeHypotheque(d));
        // A lot outside a whole group brings only its bare rent: it is freed
        // with twice the reserve to spare, not to be mortgaged again at the
        // next rent (each round loses a tenth of the loan).
        const Long marge = groupeEntier(e, f.categorie, siege) ? reserve(e, siege)
                                                              : 2 * reserve(e, siege);
        if (argent - cout < marge + CAUTION) continue;
        // Houses on a whole group bring more than a lot freed outside it.
        if (!groupeEntier(e, f.categorie, siege) && construire(e, siege)) continue;
        // Lots of a whole group first: houses can go up once all are free.
        const double interet = (groupeEntier(e, f.categorie, siege) ? 1e6 : 0) + f.loyers[0];
        if (interet > meilleur) {
            meilleur = interet;
            choix = Lot{f.categorie, f.terrain};
        }
    }
    return choix;
}

std::optional<Vente> vendre(const Etat& e, int siege) {
    // 1. A mortgage on a lot outside a whole group: the least rent lost for
    //    each euro it brings.
    std::optional<Vente> choix;
    double moindre = 1e18;
    auto hypothequable = [&](int c, int t) {
        const Titre& d = e.terrains[c][t];
        return d.proprietaire == siege && d.hypotheque == FAUX && (c > 8 || maisonsMax(e, c) == 0);
    };
    for (const FicheTitre& f : CATALOGUE) {
        if (!hypothequable(f.categorie, f.terrain) || groupeEntier(e, f.categorie, siege)) continue;
        const double cout = static_cast<double>(loyerActuel(e, f.categorie, f.terrain)) /
                            std::max<Long>(1, creditHypotheque(e.terrains[f.categorie][f.terrain]));
        if (cout < moindre) {
            moindre = cout;
            choix = Vente{Vente::Genre::Hypotheque, {f.categorie, f.terrain}, 0};
        }
    }
    if (choix) return choix;
    // 2. One level of houses off the group whose rent drops least for what the
    //    bank pays back.
    for (int c = 1; c <= 8; ++c) {
        if (!groupeEntier(e, c, siege)) continue;
        const int haut = maisonsMax(e, c);
        if (haut == 0) continue;
        const int n = std::min(haut - 1, maisonsMin(e, c));
        const double perte =
            static_cast<double>(loyersAuNiveau(e, c, haut) - loyersAuNiveau(e, c, n)) /
            std::max<std::int64_t>(1, coutConstruction(e, c, haut) - coutConstruction(e, c, n));
        if (perte < moindre) {
            moindre = perte;
            choix = Vente{Vente::Genre::Maisons, {c, 1}, n};
        }
    }
    if (choix) return choix;
    // 3. A mortgage inside a whole group, its houses gone.
    for (const FicheTitre& f : CATALOGUE)
        if (hypothequable(f.categorie, f.terrain))
            return Vente{Vente::Genre::Hypotheque, {f.categorie, f.terrain}, 0};
    // 4. Last, mortgaged lots go back to the bank.
    for (const FicheTitre& f : CATALOGUE)
        if (e.terrains[f.categorie][f.terrain].proprietaire == siege)
            return Vente{Vente::Genre::Terrain, {f.categorie, f.terrain}, 0};
    return std::nullopt;
}

ChoixPrison prison(const Etat& e, int siege) {
    const Joueur& j = e.joueurs[siege];
    if (maisonsAdverses(e, siege) >= MAISONS_PLATEAU_CONSTRUIT) return ChoixPrison::Double;
    if (j.liberationCaisse != FAUX || j.liberationChance != FAUX) return ChoixPrison::Carte;
    if (j.argent >= CAUTION + reserve(e, siege) / 2) return ChoixPrison::Payer;
    return ChoixPrison::Double;
}

bool payerAmende(const Etat& e, int siege) {
    return e.joueurs[siege].argent - 1000 >= reserve(e, siege) / 2;
}

namespace {

// Turns of each opponent over which what a group earns is counted, and the
// chance that an opponent ends one of his turns on a given square.
constexpr double HORIZON = 25.0;
constexpr double PASSAGE = 1.0 / 40.0;
// A whole group is counted at three houses on each lot (or what stands on
// it, when more), less the time they take to go up (their price is counted
// apart).
constexpr double POTENTIEL = 0.8;
// A group one lot short may well be completed: part of that.
constexpr double PRESQUE = 0.15;
// The rents with hotels of the whole groups held from which the game moves
// on by itself: two groups, other than the two cheapest.
constexpr std::int64_t LOYERS_SANS_IMPASSE = 400000;
// The money each player holds on average in a game that no longer ends by
// itself, far more than building everything costs.
constexpr std::int64_t ARGENT_SANS_FIN = 300000;
// What a trade must bring at least to be worth making.
constexpr double MARGE = 1000.0;

// Who holds each lot and each seat's money, as a trade would leave them.
struct Avoirs {
    int proprietaire[NB_CATEGORIES + 1][5] = {};
    std::int64_t argent[NB_SIEGES + 1] = {};
};

Avoirs avoirs(const Etat& e) {
    Avoirs v;
    for (const FicheTitre& f : CATALOGUE)
        v.proprietaire[f.categorie][f.terrain] = e.terrains[f.categorie][f.terrain].proprietaire;
    for (int s = 1; s <= NB_SIEGES; ++s) v.argent[s] = e.joueurs[s].argent;
    return v;
}

// The trade done on the holdings; false when it cannot be (a lot not the
// giver's, an amount badly written).
bool appliquer(Avoirs& v, int a, const Proposition& p) {
    const auto gauche = lireSomme(p.sommeGauche);
    const auto droite = lireSomme(p.sommeDroite);
    const int b = p.partenaire;
    if (!gauche || !droite || b < 1 || b > NB_SIEGES || b == a) return false;
    for (const auto& [lots, de, vers] : {std::tuple{&p.donnes, a, b}, std::tuple{&p.recus, b, a}})
        for (const Lot& lot : *lots) {
            if (!estTitre(lot.categorie, lot.terrain) ||
                v.proprietaire[lot.categorie][lot.terrain] != de)
                return false;
            v.proprietaire[lot.categorie][lot.terrain] = vers;
        }
    v.argent[a] += *droite - *gauche;
    v.argent[b] += *gauche - *droite;
    return true;
}

int compte(const Avoirs& v, int c, int s) {
    int n = 0;
    for (int t = 1; t <= nbTitres(c); ++t) n += v.proprietaire[c][t] == s;
    return n;
}

// What the seat's lots of the category bring him in one opponent's turn.
double puissance(const Etat& e, const Avoirs& v, int s, int c) {
    const int n = compte(v, c, s);
    if (n == 0) return 0;
    double loyer = 0;
    if (c <= 8) {
        const int taille = nbTitres(c);
        double entier = 0;
        for (int t = 1; t <= taille; ++t) {
            const Titre& d = e.terrains[c][t];
            entier += static_cast<double>(d.loyers[std::max<int>(3, d.maisons)]);
        }
        entier *= POTENTIEL;
        if (n == taille) {
            loyer = entier;
        } else {
            for (int t = 1; t <= taille; ++t)
                if (v.proprietaire[c][t] == s)
                    loyer += static_cast<double>(e.terrains[c][t].loyers[0]);
            if (n == taille - 1) loyer += PRESQUE * entier;
        }
    } else if (c == 9) {
        loyer =
            n * static_cast<double>(e.terrains[9][1].loyers[n]);  // the rent grows with the clubs
    } else {
        loyer = n == 1 ? 400.0 * 7 : 2 * 1000.0 * 7;  // a throw of 7
    }
    return loyer * PASSAGE;
}

// Money, the lots at their price (less the lifting of a mortgage) and what
// the bank pays back for the houses.
double patrimoine(const Etat& e, const Avoirs& v, int s) {
    double total = static_cast<double>(v.argent[s]);
    for (const FicheTitre& f : CATALOGUE) {
        if (v.proprietaire[f.categorie][f.terrain] != s) continue;
        const Titre& d = e.terrains[f.categorie][f.terrain];
        total += (d.hypotheque != FAUX ? 0.45 : 1.0) * d.prix + 0.5 * d.maisons * d.prixMaison;
    }
    return total;
}

// The seat's worth: his estate, and the rents his lots will earn from the
// others over the coming rounds less what theirs will earn from him.
double evaluation(const Etat& e, const Avoirs& v, int s) {
    int adversaires = 0;
    double pour = 0;
    double contre = 0;
    for (int c = 1; c <= NB_CATEGORIES; ++c) pour += puissance(e, v, s, c);
    for (int o = 1; o <= NB_SIEGES; ++o) {
        if (o == s || !enJeu(e, o)) continue;
        ++adversaires;
        for (int c = 1; c <= NB_CATEGORIES; ++c) contre += puissance(e, v, o, c);
    }
    // The houses a whole group still needs to earn as counted.
    double aBatir = 0;
    for (int c = 1; c <= 8; ++c)
        if (compte(v, c, s) == nbTitres(c))
            aBatir += static_cast<double>(coutConstruction(e, c, 3));
    return patrimoine(e, v, s) - aBatir + HORIZON * (adversaires * pour - contre);
}

// The seat's worth against the others' on average (his own alone at an
// impasse).
double position(const Etat& e, const Avoirs& v, int s, bool seul) {
    const double mien = evaluation(e, v, s);
    if (seul) return mien;
    double autres = 0;
    int n = 0;
    for (int o = 1; o <= NB_SIEGES; ++o)
        if (o != s && enJeu(e, o)) {
            autres += evaluation(e, v, o);
            ++n;
        }
    return n > 0 ? mien - autres / n : mien;
}

int nbEnJeu(const Etat& e) {
    int n = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) n += enJeu(e, s);
    return n;
}

// Whether the trade leaves the seat holding a colour group whole that he did
// not hold before.
bool completeSonGroupe(const Etat& e, int siege, int proposant, const Proposition& p) {
    Avoirs v = avoirs(e);
    if (!appliquer(v, proposant, p)) return false;
    for (int c = 1; c <= 8; ++c)
        if (!groupeEntier(e, c, siege) && compte(v, c, siege) == nbTitres(c)) return true;
    return false;
}

std::int64_t prixDesLots(const Etat& e, const std::vector<Lot>& lots) {
    std::int64_t total = 0;
    for (const Lot& lot : lots)
        if (estTitre(lot.categorie, lot.terrain))
            total += e.terrains[lot.categorie][lot.terrain].prix;
    return total;
}

// The money of a proposal, paid by the proposer (negative: by the partner).
void poserSomme(Proposition& p, std::int64_t m) {
    p.sommeGauche = m > 0 ? decimal(m) : std::string();
    p.sommeDroite = m < 0 ? decimal(-m) : std::string();
}

// What a lot is worth to the seat when it leaves none of his groups whole:
// its worth with its group (valeur()) and the bare rent it brings him over
// the coming rounds. A lot that only brings a group nearer is no group: the
// rest of it may never come.
double valeurSeule(const Etat& e, int siege, Lot lot) {
    const Titre& d = e.terrains[lot.categorie][lot.terrain];
    // A mortgaged lot brings nothing until it is freed, at its cost.
    if (d.hypotheque != FAUX) return valeur(e, siege, lot) - coutLeveeHypotheque(d);
    const double loyer = lot.categorie <= 8 ? static_cast<double>(d.loyers[0]) : 0.0;
    return valeur(e, siege, lot) + loyer * PASSAGE * HORIZON * std::max(1, nbEnJeu(e) - 1);
}

}  // namespace

double plafondPaiement(const Etat& e, int siege, int proposant, const Proposition& proposition) {
    // Never below his reserve.
    double plafond = static_cast<double>(e.joueurs[siege].argent - reserve(e, siege));
    // A group made whole is worth what it will earn (gainEchange weighs it);
    // other lots only their own worth to him.
    if (!completeSonGroupe(e, siege, proposant, proposition)) {
        const bool propose = siege == proposant;
        double net = 0;
        for (const Lot& lot : propose ? proposition.recus : proposition.donnes)
            if (estTitre(lot.categorie, lot.terrain)) net += valeurSeule(e, siege, lot);
        for (const Lot& lot : propose ? proposition.donnes : proposition.recus)
            if (estTitre(lot.categorie, lot.terrain)) net -= valeurSeule(e, siege, lot);
        plafond = std::min(plafond, net);
    }
    return plafond;
}

double gainEchange(const Etat& e, int siege, int proposant, const Proposition& proposition,
                   bool seul) {
    const Avoirs avant = avoirs(e);
    Avoirs apres = avant;
    if (!appliquer(apres, proposant, proposition)) return -1e18;
    return position(e, apres, siege, seul) - position(e, avant, siege, seul);
}

bool impasse(const Etat& e) {
    // What the whole groups would bring with hotels: below this, the rents
    // cannot outrun the money the start square hands out.
    std::int64_t loyers = 0;
    for (int c = 1; c <= 8; ++c) {
        for (int t = 1; t <= nbTitres(c); ++t)
            if (e.terrains[c][t].proprietaire == 0) return false;
        if (enJeu(e, detenteurGroupe(e, c))) loyers += loyersAuNiveau(e, c, 5);
    }
    if (loyers < LOYERS_SANS_IMPASSE) return true;
    // Money piling up in every hand: the rents do not drain it either.
    std::int64_t argent = 0;
    for (int s = 1; s <= NB_SIEGES; ++s)
        if (enJeu(e, s)) argent += e.joueurs[s].argent;
    return argent > ARGENT_SANS_FIN * nbEnJeu(e);
}

std::optional<Proposition> proposition(const Etat& e, int siege,
                                       const std::array<Partenaire, NB_SIEGES + 1>* partenaires,
                                       const std::vector<OffreRefusee>* refusees, bool large) {
    const bool seul = impasse(e);
    const Long argent = e.joueurs[siege].argent;
    const double k = seul ? 1.0 : 1.0 + 1.0 / std::max(1, nbEnJeu(e) - 1);
    std::optional<Proposition> choix;
    double meilleur = seul ? -1e18 : MARGE;
    for (int c = 1; c <= 8; ++c) {
        const int miens = detenus(e, c, siege);
        if (miens == 0 || miens == nbTitres(c) || maisonsMax(e, c) > 0) continue;
        // The lot that completes the group; from a simple computer, which
        // goes by the printed prices, also one that brings it nearer.
        const bool complet = miens == nbTitres(c) - 1;
        for (int t = 1; t <= nbTitres(c); ++t) {
            const int autre = e.terrains[c][t].proprietaire;
            if (autre == 0 || autre == siege || !enJeu(e, autre)) continue;
            const Partenaire genre =
                partenaires ? (*partenaires)[static_cast<std::size_t>(autre)] : Partenaire::Fort;
            // A person is not asked about every lot.
            if (!complet && genre != Partenaire::Facile && !(large && genre == Partenaire::Fort))
                continue;
            // For money alone, or for one of his lots outside his whole groups.
            std::vector<std::optional<Lot>> dons{std::nullopt};
            for (const FicheTitre& f : CATALOGUE)
                if (f.categorie != c && e.terrains[f.categorie][f.terrain].proprietaire == siege &&
                    !groupeEntier(e, f.categorie, siege) &&
                    (f.categorie > 8 || maisonsMax(e, f.categorie) == 0))
                    dons.push_back(Lot{f.categorie, f.terrain});
            for (const auto& don : dons) {
                Proposition p;
                p.partenaire = autre;
                p.recus = {Lot{c, t}};
                if (don) p.donnes = {*don};
                // The least money the partner takes, by the hundred.
                double m = 0;
                if (genre == Partenaire::Facile) {
                    m = static_cast<double>(prixDesLots(e, p.recus) - prixDesLots(e, p.donnes));
                } else {
                    // He must gain, and gain against the others.
                    m = std::max((MARGE - gainEchange(e, autre, siege, p, seul)) / k,
                                 MARGE - gainEchange(e, autre, siege, p, true));
                }
                const std::int64_t somme = static_cast<std::int64_t>(std::ceil(m / 100.0)) * 100;
                if (somme > 0 && argent - somme < (complet ? coutConstruction(e, c, 1) : 0) +
                                                      (seul ? 0 : reserve(e, siege) / 2))
                    continue;
                if (somme < 0 && e.joueurs[autre].argent < -somme) continue;
                // A strong partner, or a person, pays no more than what he
                // gets is worth to him.
                if (somme < 0 && genre != Partenaire::Facile &&
                    static_cast<double>(-somme) > plafondPaiement(e, autre, siege, p))
                    continue;
                if (somme > 0 && static_cast<double>(somme) > plafondPaiement(e, siege, siege, p))
                    continue;
                poserSomme(p, somme);
                if (dejaRefusee(refusees, offreRefusee(siege, p))) continue;
                const double gain = gainEchange(e, siege, siege, p, seul);
                if (gain > meilleur && (complet || gain >= MARGE)) {
                    meilleur = gain;
                    choix = p;
                }
            }
        }
    }
    return choix;
}

double bilan(const Etat& e, int siege) { return position(e, avoirs(e), siege, false); }

bool accepter(const Etat& e, int partenaire, const Proposition& proposition) {
    const auto droite = lireSomme(proposition.sommeDroite);
    if (!droite || *droite > e.joueurs[partenaire].argent) return false;
    // Never more than what he gets is worth to him, nor below his reserve.
    const std::int64_t paye =
        std::int64_t{*droite} - lireSomme(proposition.sommeGauche).value_or(0);
    if (paye > 0 &&
        static_cast<double>(paye) > plafondPaiement(e, partenaire, e.joueurCourant, proposition))
        return false;
    // Better off than before, and against the others (at an impasse, the
    // first alone).
    return gainEchange(e, partenaire, e.joueurCourant, proposition, true) >= MARGE &&
           gainEchange(e, partenaire, e.joueurCourant, proposition, impasse(e)) >= MARGE;
}

}  // namespace fort

namespace expert {

namespace {

// Where the continuations of one position start: the same seeds for every
// choice, so that they differ by the choice alone.
std::uint64_t empreinte(const Etat& e) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    const auto ajouter = [&h](std::int64_t x) {
        h ^= static_cast<std::uint64_t>(x);
        h *= 0x100000001B3ULL;
    };
    for (int s = 1; s <= NB_SIEGES; ++s) {
        ajouter(e.joueurs[s].argent);
        ajouter(e.joueurs[s].position);
    }
    ajouter(e.joueurCourant);
    ajouter(e.cagnotte);
    ajouter(e.paquetChance.nombre * 17 + e.paquetCaisse.nombre);
    return h;
}

// The better of two outcomes: more games won, then a better standing.
bool meilleure(const Issue& a, const Issue& b) {
    return a.victoires != b.victoires ? a.victoires > b.victoires : a.score > b.score;
}

// A trade's worth to the partner, below which no continuation is asked for.
constexpr double PERTE_TOLEREE = -10000.0;

}  // namespace

Issue essayer(const Etat& depart, int siege, const std::function<void(Partie&)>& action,
              bool choixPrison) {
    Issue issue;
    const std::uint64_t graine = empreinte(depart);
    int joueurs = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) joueurs += enJeu(depart, s);
    const int tours = TOURS_PAR_JOUEUR * joueurs;
    for (int k = 0; k < CONTINUATIONS; ++k) {
        ServicesAutomate svc(graine + static_cast<std::uint64_t>(k) * 0x9E3779B97F4A7C15ULL);
        Partie p(svc);
        p.reprendre(depart, choixPrison);
        if (action) action(p);
        // The rest of the turn in hand: handed on as it stands once thrown.
        if (!p.finie()) {
            const Etat& e = p.etat();
            if (e.aJoue != 0 && e.courant().argent >= 0 && p.phase() != Phase::ChoixPrison)
                p.passer(courant(p));
            else
                jouerTour(p);
        }
        for (int t = 0; t < tours && !p.finie(); ++t)
            if (!jouerTour(p)) break;
        const Etat& e = p.etat();
        if (p.finie()) {
            issue.victoires += e.joueurCourant == siege;
            issue.score += e.joueurCourant == siege ? 1e7 : -1e7;
            continue;
        }
        if (!enJeu(e, siege)) {
            issue.score -= 1e7;
            continue;
        }
        const double mien = fort::bilan(e, siege);
        issue.score += mien;
        issue.victoires += mien >= 0 && [&] {
            for (int s = 1; s <= NB_SIEGES; ++s)
                if (s != siege && enJeu(e, s) && fort::bilan(e, s) > mien) return false;
            return true;
        }();
    }
    issue.score /= CONTINUATIONS;
    return issue;
}

bool acheter(const Etat& e, int siege, Lot lot) {
    // Whatever it can pay for: continuations played by the simple players,
    // who buy everything, misjudge a purchase against strong ones.
    const Titre& d = e.terrains[lot.categorie][lot.terrain];
    return d.proprietaire == 0 && e.joueurs[siege].argent >= d.prix;
}

std::optional<fort::Construction> construire(const Etat& e, int siege) {
    const auto plan = fort::construire(e, siege);
    if (!plan) return plan;
    const auto bati = [](fort::Construction c) {
        return [c](Partie& p) {
            if (p.choisirMaisons(courant(p), Lot{c.categorie, 1}))
                p.acheterMaisons(courant(p), ModeMaison::Groupe, c.maisons);
        };
    };
    std::optional<fort::Construction> choix = plan;
    Issue meilleur = essayer(e, siege, bati(*plan));
    // One level more than stands, or nothing this turn.
    const fort::Construction peu{plan->categorie, maisonsMax(e, plan->categorie) + 1};
    if (peu.maisons < plan->maisons) {
        const Issue i = essayer(e, siege, bati(peu));
        if (meilleure(i, meilleur)) {
            meilleur = i;
            choix = peu;
        }
    }
    // As many as it can pay for, evenly, up to hotels.
    int n = plan->maisons;
    while (n < 5 && e.joueurs[siege].argent - coutConstruction(e, plan->categorie, n + 1) >= 0) ++n;
    if (n > plan->maisons) {
        const fort::Construction tout{plan->categorie, n};
        const Issue i = essayer(e, siege, bati(tout));
        if (meilleure(i, meilleur)) {
            meilleur = i;
            choix = tout;
        }
    }
    if (meilleure(essayer(e, siege, nullptr), meilleur)) return std::nullopt;
    return choix;
}

ChoixPrison prison(const Etat& e, int siege) {
    const Joueur& j = e.joueurs[siege];
    std::vector<ChoixPrison> choix{fort::prison(e, siege)};
    for (const ChoixPrison c : {ChoixPrison::Carte, ChoixPrison::Payer, ChoixPrison::Double}) {
        if (c == choix.front()) continue;
        if (c == ChoixPrison::Carte && j.liberationCaisse == FAUX && j.liberationChance == FAUX)
            continue;
        if (c == ChoixPrison::Payer && j.argent < CAUTION) continue;
        choix.push_back(c);
    }
    ChoixPrison retenu = choix.front();
    Issue meilleur;
    for (std::size_t i = 0; i < choix.size(); ++i) {
        const ChoixPrison c = choix[i];
        const Issue issue = essayer(
            e, siege,
            [c](Partie& p) {
                if (!p.sortirDePrison(courant(p), c))
                    p.sortirDePrison(courant(p), ChoixPrison::Double);
            },
            true);
        if (i == 0 || meilleure(issue, meilleur)) {
            meilleur = issue;
            retenu = c;
        }
    }
    return retenu;
}

namespace {
// The trade done as proposed, every box answered Yes.
std::function<void(Partie&)> echange(const Proposition& proposition) {
    return [proposition](Partie& p) { p.proposer(courant(p), proposition); };
}
}  // namespace

bool proposer(const Etat& e, int siege, const Proposition& proposition) {
    // At an impasse, groups are formed whatever the continuations say.
    if (fort::impasse(e)) return true;
    return meilleure(essayer(e, siege, echange(proposition)), essayer(e, siege, nullptr));
}

std::optional<Proposition> vente(const Etat& e, int siege,
                                 const std::array<fort::Partenaire, NB_SIEGES + 1>& partenaires,
                                 const std::vector<OffreRefusee>* refusees) {
    if (fort::impasse(e)) return std::nullopt;
    int joueurs = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) joueurs += enJeu(e, s);
    const double k = 1.0 + 1.0 / std::max(1, joueurs - 1);
    std::optional<Proposition> choix;
    double meilleur = 0;
    for (const FicheTitre& f : CATALOGUE) {
        const int c = f.categorie;
        if (c > 8 || e.terrains[c][f.terrain].proprietaire != siege || maisonsMax(e, c) > 0)
            continue;
        for (int autre = 1; autre <= NB_SIEGES; ++autre) {
            // The buyer holds every other lot of the group: the lot makes it
            // whole. One that only brings a group nearer is worth little more
            // than its price to him, and sold on it went round and round.
            if (autre == siege || !enJeu(e, autre) ||
                partenaires[static_cast<std::size_t>(autre)] != fort::Partenaire::Fort ||
                detenus(e, c, autre) != nbTitres(c) - 1)
                continue;
            Proposition p;
            p.partenaire = autre;
            p.donnes = {Lot{c, f.terrain}};
            // The most the strong computer pays for it, and no more than the
            // lot is worth to it.
            const double m = std::min({(fort::gainEchange(e, autre, siege, p, false) - 1000.0) / k,
                                       fort::gainEchange(e, autre, siege, p, true) - 1000.0,
                                       fort::plafondPaiement(e, autre, siege, p)});
            const std::int64_t somme = std::min<std::int64_t>(
                static_cast<std::int64_t>(m / 100.0) * 100, e.joueurs[autre].argent);
            if (somme <= f.prix) continue;
            p.sommeDroite = decimal(somme);
            if (dejaRefusee(refusees, offreRefusee(siege, p))) continue;
            if (somme - f.prix > meilleur) {
                meilleur = static_cast<double>(somme - f.prix);
                choix = p;
            }
        }
    }
    return choix;
}

bool accepter(const Etat& e, int partenaire, const Proposition& proposition) {
    const auto droite = lireSomme(proposition.sommeDroite);
    if (!droite || *droite > e.joueurs[partenaire].argent) return false;
    const std::int64_t paye =
        std::int64_t{*droite} - lireSomme(proposition.sommeGauche).value_or(0);
    if (paye > 0 && static_cast<double>(paye) >
                        fort::plafondPaiement(e, partenaire, e.joueurCourant, proposition))
        return false;
    if (fort::gainEchange(e, partenaire, e.joueurCourant, proposition, fort::impasse(e)) <
        PERTE_TOLEREE)
        return false;
    return meilleure(essayer(e, partenaire, echange(proposition)), essayer(e, partenaire, nullptr));
}

}  // namespace expert

namespace facile {

bool accepter(const Etat& e, int partenaire, const Proposition& proposition, bool impasse) {
    const std::int64_t recoit =
        fort::prixDesLots(e, proposition.donnes) + lireSomme(proposition.sommeGauche).value_or(0);
    const std::int64_t donne =
        fort::prixDesLots(e, proposition.recus) + lireSomme(proposition.sommeDroite).value_or(0);
    if (recoit >= donne) return true;
    return impasse && lireSomme(proposition.sommeDroite).value_or(0) == 0 &&
           fort::completeSonGroupe(e, partenaire, e.joueurCourant, proposition);
}

}  // namespace facile

OffreRefusee offreRefusee(int proposeur, const Proposition& proposition) {
    const std::int64_t somme = std::int64_t{lireSomme(proposition.sommeGauche).value_or(0)} -
                               lireSomme(proposition.sommeDroite).value_or(0);
    return OffreRefusee{proposeur, proposition.partenaire,
                        proposition.recus.empty() ? Lot{} : proposition.recus.front(),
                        proposition.donnes.empty() ? Lot{} : proposition.donnes.front(),
                        static_cast<Long>(somme >= 0 ? somme / 10000 : -((-somme + 9999) / 10000))};
}

bool JoueurOrdinateur::vendre(Partie& p) {
    if (niveau_ == Niveau::Facile) return facile::vendreQuelqueChose(p);
    const auto v = fort::vendre(p.etat(), siege_);
    if (!v) return false;
    switch (v->genre) {
        case fort::Vente::Genre::Hypotheque:
            return p.hypothequer(siege_, Lot{v->lot.categorie, v->lot.terrain}).fait;
        case fort::Vente::Genre::Maisons:
            return p.choisirMaisons(siege_, Lot{v->lot.categorie, 1}).fait &&
                   p.vendreMaisons(siege_, ModeMaison::Groupe, v->maisons).fait;
        case fort::Vente::Genre::Terrain:
            return p.vendre(siege_, Lot{v->lot.categorie, v->lot.terrain}).fait;
    }
    return false;
}

const std::array<fort::Partenaire, NB_SIEGES + 1>& JoueurOrdinateur::genres(const Partie& p) {
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const auto* d =
            dynamic_cast<const DecideurOrdinateur*>(p.decideurs[static_cast<std::size_t>(s)]);
        genres_[static_cast<std::size_t>(s)] = !d ? fort::Partenaire::Personne
                                               : d->niveau() == Niveau::Facile
                                                   ? fort::Partenaire::Facile
                                                   : fort::Partenaire::Fort;
    }
    return genres_;
}

bool JoueurOrdinateur::agir(Partie& p, bool choixPrison, const NiveauxSieges* niveaux) {
    const Etat& e = p.etat();
    if (p.finie() || phase_ == Phase::Fini || ++actions_ > ACTIONS_MAX) return false;
    if (phase_ == Phase::Prison) {
        siege_ = e.joueurCourant;
        phase_ = Phase::Lancer;
        if (choixPrison) {
            if (niveau_ == Niveau::Facile)
                facile::sortirDePrison(p);
            else if (!p.sortirDePrison(siege_, niveau_ == Niveau::Expert ? expert::prison(e, siege_)
                                                                         : fort::prison(e, siege_)))
                p.sortirDePrison(siege_, ChoixPrison::Double);
            return true;
        }
    }
    if (e.joueurCourant != siege_) {
        phase_ = Phase::Fini;
        return false;
    }
    // "expert" plays as "fort" where it does not look further.
    const bool fort = niveau_ != Niveau::Facile;
    const bool estExpert = niveau_ == Niveau::Expert;
    switch (phase_) {
        case Phase::Lancer:
            if (e.aJoue == 0 && lancers_ < LANCERS_MAX) {
                // In debt before he throws: he sells first, as long as he can.
                if (e.courant().argent < 0 && !venteRefusee_) {
                    if (vendre(p)) return true;
                    venteRefusee_ = true;
                }
                venteRefusee_ = false;
                ++lancers_;
                p.lancer(siege_);
                phase_ = Phase::Achat;
                if (p.finie() || e.joueurCourant != siege_) phase_ = Phase::Fini;
                return true;
            }
            // The simple automatic player neither trades nor lifts a
            // mortgage; a computer at any level does.
            phase_ = fort || niveaux ? Phase::Echange : Phase::Construire;
            return agir(p, false, niveaux);
        case Phase::Achat: {
            phase_ = Phase::Lancer;
            const Lot lot{e.categorieCase, e.terrainCase};
            if (!estTitre(lot.categorie, lot.terrain)) return agir(p, false, niveaux);
            if (!fort) {
                facile::acheter(p);
                return true;
            }
            if (estExpert ? expert::acheter(e, siege_, lot) : fort::acheter(e, siege_, lot)) {
                p.acheter(siege_, lot);
                return true;
            }
            return agir(p, false, niveaux);
        }
        case Phase::Echange: {
            // A few offers a turn; the simple computer offers only at an
            // impasse.
            const int echangesMax = estExpert ? ECHANGES_MAX_EXPERT : ECHANGES_MAX;
            auto offre = echanges_ < echangesMax && (fort || fort::impasse(e))
                             ? fort::proposition(e, siege_, &genres(p), refusees, estExpert)
                             : std::nullopt;
            if (!offre && estExpert && echanges_ < echangesMax)
                offre = expert::vente(e, siege_, genres(p), refusees);
            if (!offre) {
                phase_ = Phase::Lever;
                return agir(p, false, niveaux);
            }
            ++echanges_;
            // "expert" offers only what its continuations favour; one it
            // does not is set aside for the turn (the game may favour it
            // later), one turned down for the game.
            if (estExpert && !expert::proposer(e, siege_, *offre)) {
                if (refusees) {
                    refusees->push_back(offreRefusee(siege_, *offre));
                    ecartees_.push_back(refusees->back());
                }
            } else if (!p.proposer(siege_, *offre)) {
                if (refusees) refusees->push_back(offreRefusee(siege_, *offre));
            }
            return true;
        }
        case Phase::Lever:
            if (const auto lot = fort::lever(e, siege_))
                if (p.hypothequer(siege_, Lot{lot->categorie, lot->terrain}).fait) return true;
            phase_ = Phase::Construire;
            return agir(p, false, niveaux);
        case Phase::Construire:
            if (fort) {
                const auto c =
                    estExpert ? expert::construire(e, siege_) : fort::construire(e, siege_);
                if (c && p.choisirMaisons(siege_, Lot{c->categorie, 1}) &&
                    p.acheterMaisons(siege_, ModeMaison::Groupe, c->maisons))
                    return true;
            } else if (const int c = facile::groupeAConstruire(e, groupe_); c != 0) {
                groupe_ = c + 1;
                facile::construireGroupe(p, c);
                return true;
            }
            phase_ = Phase::Liquider;
            return agir(p, false, niveaux);
        case Phase::Liquider:
            if (e.courant().argent < 0 && !venteRefusee_) {
                if (vendre(p)) return true;
                venteRefusee_ = true;
            }
            phase_ = Phase::Passer;
            return agir(p, false, niveaux);
        case Phase::Passer:
            // What "expert" set aside this turn may be offered again.
            if (refusees)
                for (const OffreRefusee& o : ecartees_) {
                    const auto it = std::find(refusees->begin(), refusees->end(), o);
                    if (it != refusees->end()) refusees->erase(it);
                }
            phase_ = Phase::Fini;
            p.passer(siege_);
            return true;
        case Phase::Prison:
        case Phase::Fini:
            break;
    }
    return false;
}

bool jouerTourOrdinateur(Partie& p, const NiveauxSieges& niveaux,
                         std::vector<OffreRefusee>* refusees) {
    if (p.finie()) return true;
    const int siege = p.etat().joueurCourant;
    JoueurOrdinateur joueur(niveaux[static_cast<std::size_t>(siege)]);
    joueur.refusees = refusees;
    while (joueur.agir(p, p.phase() == Phase::ChoixPrison, &niveaux)) {
    }
    return p.finie() || p.etat().joueurCourant != siege || p.etat().aJoue == 0;
}

Long valeurTotale(const Etat& e, int siege) {
    std::int64_t total = e.joueurs[siege].argent;
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& d = e.terrains[f.categorie][f.terrain];
        if (d.proprietaire != siege) continue;
        total += d.prix + static_cast<std::int64_t>(d.maisons) * d.prixMaison;
    }
    return static_cast<Long>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

namespace {

// A seeded game of computers at these levels, each seat answering offers at
// its own level; `observateur` hears the rules, `apresTour` follows each turn.
Affrontement jouerNiveaux(std::uint64_t graine, int nbJoueurs, const NiveauxSieges& niveaux,
                          int toursMax, Observateur* observateur,
                          const std::function<void(const Partie&)>& apresTour) {
    ServicesAutomate svc(graine);
    Partie p(svc);
    if (observateur) p.observateurs.push_back(observateur);
    preparerPartie(p, nbJoueurs);
    // Each seat answers offers at its own level.
    std::vector<DecideurOrdinateur> decideurs;
    decideurs.reserve(NB_SIEGES + 1);
    for (std::size_t s = 0; s <= NB_SIEGES; ++s) decideurs.emplace_back(niveaux[s]);
    for (std::size_t s = 1; s <= NB_SIEGES; ++s) p.decideurs[s] = &decideurs[s];
    std::vector<OffreRefusee> refusees;
    Affrontement r;
    while (!p.finie() && r.tours < toursMax) {
        ++r.tours;
        const bool fini = jouerTourOrdinateur(p, niveaux, &refusees);
        if (apresTour) apresTour(p);
        if (!fini) {
            r.bloquee = true;
            break;
        }
    }
    r.finie = p.finie();
    if (p.finie()) {
        r.gagnant = p.etat().joueurCourant;
        return r;
    }
    Long meilleur = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) {
        if (!enJeu(p.etat(), s)) continue;
        const Long v = valeurTotale(p.etat(), s);
        if (r.gagnant == 0 || v > meilleur) {
            r.gagnant = s;
            meilleur = v;
        }
    }
    return r;
}

// What the strong computers' signature hears as it happens: trades, answers
// and prisoners' choices, folded in order and counted.
class EcouteForts : public Observateur {
public:
    EcouteForts(Fnv1a& h, SignatureForts& compte) : h_(h), compte_(compte) {}

    void evenement(const Partie&, const Evenement& ev) override {
        using G = Evenement::Genre;
        switch (ev.genre) {
            case G::Echange:
                ++compte_.echanges;
                h_.ajouter(1);
                h_.ajouter(ev.siege);
                h_.ajouter(ev.autre);
                h_.ajouter(ev.a);
                h_.ajouter(ev.b);
                for (const std::vector<Lot>* lots : {ev.donnes, ev.recus}) {
                    h_.ajouter(lots ? static_cast<std::int64_t>(lots->size()) : -1);
                    if (lots)
                        for (const Lot& l : *lots) h_.ajouter(l.categorie * 8 + l.terrain);
                }
                break;
            case G::Reponse:
                ++compte_.reponses;
                h_.ajouter(2);
                h_.ajouter(ev.siege);
                h_.ajouter(ev.autre);
                h_.ajouter(ev.drapeau);
                break;
            case G::AttentePrison:
                attente_ = true;
                break;
            case G::SortiePrison:
                // Out by a card or by paying: that was his choice.
                if (attente_) {
                    attente_ = false;
                    if (ev.a == static_cast<int>(Sortie::Carte)) ++compte_.prisonCarte;
                    if (ev.a == static_cast<int>(Sortie::Caution)) ++compte_.prisonCaution;
                    h_.ajouter(3);
                    h_.ajouter(ev.siege);
                    h_.ajouter(ev.a);
                }
                break;
            case G::FinAttentePrison:
                // Over with nothing paid nor used: he tries for a double.
                if (attente_) {
                    attente_ = false;
                    ++compte_.prisonDouble;
                    h_.ajouter(4);
                    h_.ajouter(ev.siege);
                }
                break;
            default:
                break;
        }
    }

private:
    Fnv1a& h_;
    SignatureForts& compte_;
    bool attente_ = false;
};

void plierEtat(Fnv1a& h, const Etat& e) {
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& j = e.joueurs[s];
        h.ajouter(j.argent);
        h.ajouter(j.position);
        h.ajouter(j.prison);
        h.ajouter(j.liberationChance);
        h.ajouter(j.liberationCaisse);
        h.ajouter(j.elimine);
    }
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& d = e.terrains[f.categorie][f.terrain];
        h.ajouter(d.proprietaire);
        h.ajouter(d.maisons);
        h.ajouter(d.hypotheque);
    }
    h.ajouter(e.cagnotte);
    h.ajouter(e.joueurCourant);
}

}  // namespace

Affrontement jouerPartieNiveaux(std::uint64_t graine, int nbJoueurs, const NiveauxSieges& niveaux,
                                int toursMax) {
    return jouerNiveaux(graine, nbJoueurs, niveaux, toursMax, nullptr, nullptr);
}

SignatureForts signatureForts() {
    Fnv1a h;
    SignatureForts compte;
    NiveauxSieges forts;
    forts.fill(Niveau::Fort);
    for (int graine = 1; graine <= NB_PARTIES_FORTS; ++graine) {
        EcouteForts ecoute(h, compte);
        const Affrontement r = jouerNiveaux(static_cast<std::uint64_t>(graine), 2 + graine % 5,
                                            forts, TOURS_MAX_FORTS, &ecoute, [&h](const Partie& p) {
                                                plierEtat(h, p.etat());
                                                h.ajouter(p.banqueNette());
                                            });
        h.ajouter(r.tours);
        h.ajouter(r.finie);
        h.ajouter(r.bloquee);
        h.ajouter(r.gagnant);
        compte.tours += r.tours;
        compte.finies += r.finie;
    }
    compte.valeur = h.valeur();
    return compte;
}

bool DecideurOrdinateur::repondre(const Partie& p, const Question& q) {
    switch (q.sujet) {
        case Sujet::Hypotheque:
        case Sujet::Levee:
        case Sujet::Vente:
            return true;
        case Sujet::PayerOuChance:
            return niveau_ == Niveau::Facile || fort::payerAmende(p.etat(), q.siege);
        case Sujet::Echange:
            if (!q.proposition) return false;
            if (niveau_ == Niveau::Facile)
                return facile::accepter(p.etat(), q.siege, *q.proposition, fort::impasse(p.etat()));
            if (niveau_ == Niveau::Expert)
                return expert::accepter(p.etat(), q.siege, *q.proposition);
            return fort::accepter(p.etat(), q.siege, *q.proposition);
    }
    return false;
}

}  // namespace cadastra
