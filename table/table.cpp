#include "table/table.h"

#include <algorithm>

namespace cadastra {

// Nothing is returned for an unknown word, which a caller can tell apart from the valid delay 0.
std::optional<int> delaiDeVitesse(const std::string& vitesse) {
    if (vitesse == "lente") return 1200;
    if (vitesse == "normale") return DELAI_NORMAL;
    if (vitesse == "rapide") return 150;
    if (vitesse == "immediate" || vitesse == "immédiate") return 0;
    return std::nullopt;
}

int Table::Aiguillage::boite(int siege, const std::string& prompt, int boutons,
                             const std::string& titre) {
    if (t_.boiteAilleurs)
        if (const auto reponse = t_.boiteAilleurs(siege, prompt, boutons, titre)) return *reponse;
    return t_.services_.boite(siege, prompt, boutons, titre);
}

bool Table::enAttente() const {
    return services_.boiteOuverte() || (attenteAilleurs && attenteAilleurs());
}

Table::Table(ServicesTable& services, const Disque& disque)
    : services_(services), disque_(disque), partie_(aiguillage_) {
    partie_.observateurs.push_back(&journal_);
    partie_.observateurs.push_back(&releveur_);
    releveur_.apres = [this] {
        if (apresTour) apresTour();
    };
    // With a zero interval and a single shot, the save runs once control is back in the event
    // loop. Several commands run in a row restart the same timer and end in one save.
    minuteur_.setSingleShot(true);
    minuteur_.setInterval(0);
    connect(&minuteur_, &QTimer::timeout, this, &Table::enregistrer);
    minuteurOrdinateur_.setSingleShot(true);
    minuteurOrdinateur_.setInterval(DELAI_NORMAL);
    connect(&minuteurOrdinateur_, &QTimer::timeout, this, &Table::agirOrdinateur);
    // The game is written after every command that ran, whatever gave it
    // (mouse, keyboard, menu, an assistive tool, a computer, a timer): once
    // the command is over, never half-way through it.
    partie_.apresCommande = [this] {
        aEnregistrer_ = true;
        minuteur_.start();
    };
}

// The journal, the statistics and the deciders are declared after the game, so they are destroyed
// before it. Unhooking them first leaves the game no pointer to a dead object.
Table::~Table() {
    partie_.apresCommande = nullptr;
    partie_.observateurs.clear();
    partie_.decideurs.fill(nullptr);
    journal_.nouvelleLigne = nullptr;
    releveur_.apres = nullptr;
}

const Occupant& Table::occupant(int siege) const {
    static const Occupant personne;
    return siege >= 1 && siege <= NB_SIEGES ? occupants_[static_cast<std::size_t>(siege)]
                                            : personne;
}

void Table::debuter(const std::array<Occupant, NB_SIEGES + 1>& occupants) {
    nbJoueursDepart_ = partie_.etat().nbJoueurs;
    occupants_ = occupants;
    // With 3 players, seats 4 and up lose their computer flag, so none is scheduled for a seat not
    // in play.
    for (int siege = nbJoueursDepart_ + 1; siege <= NB_SIEGES; ++siege)
        occupants_[static_cast<std::size_t>(siege)].ordinateur = false;
    occupants_[0] = Occupant{};
    releveur_.statistiques = Statistiques();
    releveur_.statistiques.noterTour(partie_.etat());
    journal_.vider();
    // The journal opens on the first player's turn.
    journal_.evenement(partie_, Evenement(Evenement::Genre::Tour, partie_.etat().joueurCourant));
    installerDecideurs();
}

void Table::remplacer(const Etat& depart) {
    minuteurOrdinateur_.stop();
    joueur_.reset();
    offresRefusees_.clear();
    // Forgetting the last text written forces the new game to disk even if it reads the same.
    dernierEcrit_.clear();
    // Must come before debuter, which takes the number of players from the game's new state.
    partie_.commencer(depart);
    debuter(occupants_);
    if (apresTour) apresTour();
    enregistrer();
}

void Table::reprendre(const Sauvegarde& s) {
    services_.semer(s.graine);
    services_.generateur().reprendre(s.generateur);
    restaurer(partie_, s);
    nbJoueursDepart_ = s.nbJoueursDepart;
    occupants_.fill(Occupant{});
    // A save without a level for each seat gives its single level to all of them. A seat in both
    // lists below gets both flags: a computer standing in for a remote player.
    for (int siege = 1; siege <= NB_SIEGES; ++siege)
        occupants_[static_cast<std::size_t>(siege)].niveau =
            s.niveaux ? (*s.niveaux)[static_cast<std::size_t>(siege)] : s.niveau;
    for (const int siege : s.ordinateurs)
        occupants_[static_cast<std::size_t>(siege)].ordinateur = true;
    for (const int siege : s.distants) occupants_[static_cast<std::size_t>(siege)].distant = true;
    if (s.delai) regler(*s.delai);
    journal_.reprendre(s.journal);
    releveur_.statistiques = s.statistiques;
    installerDecideurs();
}

void Table::ouvrir() {
    ouverte_ = true;
    installerDecideurs();
    enregistrer();
}

void Table::fermer() {
    // A game written elsewhere (a server's base) is not the disk's to remove.
    if (partie_.finie()) {
        if (!ecrireAilleurs) disque_.supprimer();
    } else {
        enregistrer();
    }
    ouverte_ = false;
    minuteurOrdinateur_.stop();
}

Sauvegarde Table::photographie() const {
    Sauvegarde s = photographier(partie_, nbJoueursDepart_);
    s.graine = services_.graine();
    s.generateur = services_.generateur().etat();
    NiveauxSieges niveaux{};
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        const Occupant& o = occupants_[static_cast<std::size_t>(siege)];
        niveaux[static_cast<std::size_t>(siege)] = o.niveau;
        if (o.ordinateur) s.ordinateurs.push_back(siege);
        if (o.distant) s.distants.push_back(siege);
    }
    s.niveaux = niveaux;
    // The level the first computer plays at, for a reader of one level.
    s.niveau = s.ordinateurs.empty() ? Niveau::Facile
                                     : niveaux[static_cast<std::size_t>(s.ordinateurs.front())];
    s.delai = delai();
    s.journal = journal_.lignes();
    s.statistiques = releveur_.statistiques;
    if (completerSauvegarde) completerSauvegarde(s);
    return s;
}

void Table::enregistrer() {
    if (!ouverte_ || partie_.finie()) return;
    // In the middle of a command (a box waits): the state is half-way. It is
    // written once the command is over.
    if (enAttente()) {
        aEnregistrer_ = true;
        return;
    }
    aEnregistrer_ = false;
    ecrire();
    planifierOrdinateur();
}

void Table::ecrire() {
    std::string texte = ecrireSauvegarde(photographie());
    if (texte == dernierEcrit_) return;
    QString erreur;
    if (ecrireAilleurs ? ecrireAilleurs(texte, &erreur) : disque_.ecrire(texte, &erreur)) {
        dernierEcrit_ = std::move(texte);
        return;
    }
    if (averti_) return;
    averti_ = true;
    if (echecEcriture) echecEcriture(erreur.toStdString());
}

void Table::confier(int siege, const Occupant& occupant) {
    if (siege < 1 || siege > NB_SIEGES) return;
    occupants_[static_cast<std::size_t>(siege)] = occupant;
    if (siege == siegeJoueur_) {
        if (agit_)
            lacher_ = true;
        else
            joueur_.reset();
    }
    installerDecideurs();
    enregistrer();
    planifierOrdinateur();
}

void Table::regler(int delai) { minuteurOrdinateur_.setInterval(std::max(0, delai)); }

// The game holds plain pointers to deciders owned here, so each is set again after a level change
// replaces its object. A null pointer marks a seat with no computer.
void Table::installerDecideurs() {
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        const auto i = static_cast<std::size_t>(siege);
        if (occupants_[i].ordinateur) {
            if (!decideurs_[i] || decideurs_[i]->niveau() != occupants_[i].niveau)
                decideurs_[i] = std::make_unique<DecideurOrdinateur>(occupants_[i].niveau);
            partie_.decideurs[i] = decideurs_[i].get();
        } else {
            partie_.decideurs[i] = nullptr;
        }
    }
}

void Table::planifierOrdinateur() {
    if (!ouverte_ || partie_.finie() || !estOrdinateur(partie_.etat().joueurCourant)) return;
    // Starting an active timer would begin its countdown again. With a 500 ms delay, saves every
    // 300 ms would put the move off for as long as they went on.
    if (!minuteurOrdinateur_.isActive()) minuteurOrdinateur_.start();
}

void Table::agirOrdinateur() {
    if (executer)
        executer([this] { jouerOrdinateur(); });
    else
        jouerOrdinateur();
}

void Table::jouerOrdinateur() {
    if (!ouverte_ || partie_.finie()) return;
    const int siege = partie_.etat().joueurCourant;
    if (!estOrdinateur(siege)) return;
    // Someone is answering a box, or a person's command is under way: later.
    if (enAttente() || (occupe && occupe())) {
        minuteurOrdinateur_.start();
        return;
    }
    const Niveau niveau = occupant(siege).niveau;
    if (!joueur_ || siegeJoueur_ != siege || joueur_->niveau() != niveau) {
        joueur_ = std::make_unique<JoueurOrdinateur>(niveau);
        joueur_->refusees = &offresRefusees_;
        siegeJoueur_ = siege;
    }
    NiveauxSieges niveaux{};
    for (int s = 1; s <= NB_SIEGES; ++s)
        niveaux[static_cast<std::size_t>(s)] = occupants_[static_cast<std::size_t>(s)].niveau;
    agit_ = true;
    const bool agi = joueur_->agir(partie_, partie_.phase() == Phase::ChoixPrison, &niveaux);
    agit_ = false;
    if (lacher_) {
        lacher_ = false;
        joueur_.reset();
        enregistrer();
        planifierOrdinateur();
        return;
    }
    if (!agi) {
        // The turn is over; a turn that ends where it began twice running
        // cannot be played by the computer: the seat waits for a person.
        joueur_.reset();
        toursSansEffet_ = partie_.etat().joueurCourant == siege ? toursSansEffet_ + 1 : 0;
        if (toursSansEffet_ >= 2) {
            toursSansEffet_ = 0;
            return;
        }
    } else {
        toursSansEffet_ = 0;
    }
    enregistrer();
    planifierOrdinateur();
}

}  // namespace cadastra
