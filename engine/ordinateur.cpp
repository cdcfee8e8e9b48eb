#include "engine/ordinateur.h"

#include <algorithm>
#include <cmath>

#include "engine/cases.h"
#include "engine/maison.h"
#include "engine/terrain.h"
#include "engine/tour.h"
#include "model/catalogue.h"
#include "model/montants.h"
#include "model/possessions.h"

namespace cadastra {

namespace {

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
    // is worth dipping into the reserve for.
    if (complete(e, siege, lot) || bloque(e, siege, lot)) return reste >= reserve(e, siege) / 4;
    return reste >= reserve(e, siege) / 2;
}

std::optional<Construction> construire(const Etat& e, int siege) {
    const Long argent = e.joueurs[siege].argent;
    const Long garde = reserve(e, siege);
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
        if (argent - cout < reserve(e, siege) + CAUTION) continue;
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

// What a group completed for an opponent costs the others: about half the
// rent it brings with three houses on each lot.
double danger(const Etat& e, int c) { return 0.5 * static_cast<double>(loyersAuNiveau(e, c, 3)); }

}  // namespace

std::optional<Proposition> proposition(const Etat& e, int siege) {
    const Long argent = e.joueurs[siege].argent;
    std::optional<Proposition> choix;
    double meilleur = 0;
    for (int c = 1; c <= 8; ++c) {
        if (detenus(e, c, siege) != nbTitres(c) - 1 || maisonsMax(e, c) > 0) continue;
        for (int t = 1; t <= nbTitres(c); ++t) {
            const int autre = e.terrains[c][t].proprietaire;
            if (autre == 0 || autre == siege || !enJeu(e, autre)) continue;
            // A fair price: what the lot is worth to its holder, and what he
            // risks by letting the group go.
            const Lot lot{c, t};
            const double prix = valeur(e, autre, lot) + danger(e, c);
            const Long offre = arrondi(prix);
            // Enough left to build once the group is whole.
            if (argent - offre < coutConstruction(e, c, 1) + reserve(e, siege) / 2) continue;
            const double interet = static_cast<double>(loyersAuNiveau(e, c, 3));
            if (interet > meilleur) {
                meilleur = interet;
                Proposition p;
                p.partenaire = autre;
                p.recus = {lot};
                p.sommeGauche = decimal(offre);
                choix = p;
            }
        }
    }
    return choix;
}

bool accepter(const Etat& e, int partenaire, const Proposition& proposition) {
    const int proposant = e.joueurCourant;
    const auto gauche = lireSomme(proposition.sommeGauche);
    const auto droite = lireSomme(proposition.sommeDroite);
    if (!gauche || !droite) return false;
    double recu = *gauche;
    double donne = *droite;
    for (const Lot& lot : proposition.donnes) recu += valeur(e, partenaire, lot);
    for (const Lot& lot : proposition.recus) donne += valeur(e, partenaire, lot);
    // Groups the proposer would hold whole after the trade.
    for (int c = 1; c <= 8; ++c) {
        if (groupeEntier(e, c, proposant)) continue;
        int apres = detenus(e, c, proposant);
        for (const Lot& lot : proposition.recus) apres += lot.categorie == c;
        for (const Lot& lot : proposition.donnes) apres -= lot.categorie == c;
        if (apres == nbTitres(c)) donne += danger(e, c);
    }
    return recu >= donne;
}

}  // namespace fort

namespace {}  // namespace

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

bool JoueurOrdinateur::agir(Partie& p, bool choixPrison, const NiveauxSieges* niveaux) {
    const Etat& e = p.etat();
    if (p.finie() || phase_ == Phase::Fini || ++actions_ > ACTIONS_MAX) return false;
    if (phase_ == Phase::Prison) {
        siege_ = e.joueurCourant;
        phase_ = Phase::Lancer;
        if (choixPrison) {
            if (niveau_ == Niveau::Facile)
                facile::sortirDePrison(p);
            else if (!p.sortirDePrison(siege_, fort::prison(e, siege_)).fait)
                p.sortirDePrison(siege_, ChoixPrison::Double);
            return true;
        }
    }
    if (e.joueurCourant != siege_) {
        phase_ = Phase::Fini;
        return false;
    }
    const bool fort = niveau_ == Niveau::Fort;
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
            phase_ = fort ? Phase::Echange : Phase::Construire;
            return agir(p, false, niveaux);
        case Phase::Achat: {
            phase_ = Phase::Lancer;
            const Lot lot{e.categorieCase, e.terrainCase};
            if (!estTitre(lot.categorie, lot.terrain)) return agir(p, false, niveaux);
            if (!fort) {
                facile::acheter(p);
                return true;
            }
            if (fort::acheter(e, siege_, lot)) {
                p.acheter(siege_, Lot{lot.categorie, lot.terrain});
                return true;
            }
            return agir(p, false, niveaux);
        }
        case Phase::Echange: {
            phase_ = Phase::Lever;
            const auto offre = fort::proposition(e, siege_);
            const auto refus = [&] {
                return OffreRefusee{siege_, offre->partenaire,
                                    offre->recus.empty() ? Lot{} : offre->recus.front()};
            };
            // A computer partner answers for himself; a simple one agrees.
            if (offre &&
                (!refusees ||
                 std::find(refusees->begin(), refusees->end(), refus()) == refusees->end()) &&
                (!niveaux ||
                 (*niveaux)[static_cast<std::size_t>(offre->partenaire)] == Niveau::Facile ||
                 fort::accepter(e, offre->partenaire, *offre))) {
                if (!p.proposer(siege_, *offre).fait && refusees) refusees->push_back(refus());
                return true;
            }
            return agir(p, false, niveaux);
        }
        case Phase::Lever:
            if (const auto lot = fort::lever(e, siege_))
                if (p.hypothequer(siege_, Lot{lot->categorie, lot->terrain}).fait) return true;
            phase_ = Phase::Construire;
            return agir(p, false, niveaux);
        case Phase::Construire:
            if (fort) {
                const auto c = fort::construire(e, siege_);
                if (c && p.choisirMaisons(siege_, Lot{c->categorie, 1}).fait &&
                    p.acheterMaisons(siege_, ModeMaison::Groupe, c->maisons).fait)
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
            phase_ = Phase::Fini;
            p.passer(siege_);
            return true;
        case Phase::Prison:
        case Phase::Fini:
            break;
    }
    return false;
}

bool jouerTourOrdinateur(Partie& p, AffichageAutomate& /*aff*/, const NiveauxSieges& niveaux) {
    if (p.finie()) return true;
    const int siege = p.etat().joueurCourant;
    JoueurOrdinateur joueur(niveaux[static_cast<std::size_t>(siege)]);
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

Affrontement jouerPartieNiveaux(std::uint64_t graine, int nbJoueurs, const NiveauxSieges& niveaux,
                                int toursMax) {
    ServicesAutomate svc(graine);
    AffichageAutomate aff;
    Partie p(svc, aff);
    preparerPartie(p, nbJoueurs);
    Affrontement r;
    while (!p.finie() && r.tours < toursMax) {
        ++r.tours;
        if (!jouerTourOrdinateur(p, aff, niveaux)) {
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

namespace {
// A lot's printed price, and the money of an amount box, for the simple
// player's view of a trade.
std::int64_t prixDesLots(const Etat& e, const std::vector<Lot>& lots) {
    std::int64_t total = 0;
    for (const Lot& lot : lots)
        if (estTitre(lot.categorie, lot.terrain))
            total += e.terrains[lot.categorie][lot.terrain].prix;
    return total;
}
}  // namespace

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
            if (niveau_ == Niveau::Fort) return fort::accepter(p.etat(), q.siege, *q.proposition);
            {
                const std::int64_t recoit = prixDesLots(p.etat(), q.proposition->donnes) +
                                            lireSomme(q.proposition->sommeGauche).value_or(0);
                const std::int64_t donne = prixDesLots(p.etat(), q.proposition->recus) +
                                           lireSomme(q.proposition->sommeDroite).value_or(0);
                return recoit >= donne;
            }
    }
    return false;
}

}  // namespace cadastra
