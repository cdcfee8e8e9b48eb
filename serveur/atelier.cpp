#include "serveur/atelier.h"

#include <malloc.h>

#include <QEventLoop>
#include <QRandomGenerator>
#include <QThread>

#include "engine/automate.h"
#include "engine/sauvegarde.h"
#include "reseau/hote.h"
#include "serveur/entrepot.h"
#include "serveur/serveur.h"
#include "table/fibre.h"
#include "table/services_graine.h"
#include "table/table.h"

namespace cadastra {

namespace {

// A server's table has no screen of its own: its boxes all go to remote
// players (or to the computers, who answer without a box); a question that
// would be left here is answered No, as a player gone would leave it.
using ServicesServeur = ServicesGraine;

// What runs a command or a computer's move: on a stack of its own, so that a
// question to a remote player waits there while the thread goes on.
void dansUneFibre(const std::function<void()>& travail) { Fibre::lancer(travail); }

}  // namespace

struct TableServeur {
    QString code;
    ServicesServeur services;
    Table table;
    Hote hote;
    // Written at most once a second, but at once when a turn ends.
    QTimer ecriture;
    QElapsedTimer depuisEcriture;
    std::optional<std::string> enAttente;
    bool urgent = false;
    bool perdue = false;  // another server holds it now
    QElapsedTimer seule;  // since nobody is connected
    TableServeur(const QString& c, std::uint64_t graine)
        : code(c), services(graine), table(services, Disque(QString())), hote(table) {}
};

// A connection as the atelier knows it: the link its table's remote side
// speaks through, back to the server's thread.
struct Atelier::Branchement : Lien {
    Serveur& serveur;
    std::uint64_t id;
    QString code;
    Hote::Connexion* connexion = nullptr;
    Branchement(Serveur& s, std::uint64_t i, const QString& c) : serveur(s), id(i), code(c) {}
    void envoyer(const std::string& message) override { serveur.envoyer(id, message); }
    void fermer(const std::string& raison) override { serveur.fermer(id, raison, true); }
};

Atelier::Atelier(Serveur& serveur, int numero, const ReglagesTables& reglages)
    : serveur_(serveur), numero_(numero), reglages_(reglages) {}

Atelier::~Atelier() { arreter(); }

bool Atelier::demarrer(const Entrepot& base, QString* erreur) {
    entrepot_ = base.pourCeFil(erreur);
    if (!entrepot_) return false;
    connect(&menage_, &QTimer::timeout, this, &Atelier::menage);
    menage_.start(std::max(1000, reglages_.delaiInactif / 4));
    // The leases of the server's tables are kept up, and each atelier hears
    // which of its own it lost.
    connect(&bail_, &QTimer::timeout, this, &Atelier::renouveler);
    bail_.start(std::max(200, entrepot_->dureeBail / 3));
    return true;
}

void Atelier::arreter() {
    menage_.stop();
    bail_.stop();
    for (auto& [code, t] : tables_) {
        laisserPartir(*t);
        --serveur_.tablesEnMemoire;
    }
    // A table whose command waits on a question is dropped as it stands: its
    // last writing is what a restart takes up.
    for (auto& [code, t] : tables_)
        if (t->hote.questionA() != 0) (void)t.release();
    tables_.clear();
    branchements_.clear();
}

TableServeur* Atelier::nouvelle(const QString& code, const Demande& d) {
    auto t = std::make_unique<TableServeur>(code, QRandomGenerator::system()->generate64());
    TableServeur& ts = *t;
    Partie& p = ts.table.partie();
    preparerPartie(p, d.joueurs);
    Etat e = p.etat();
    std::array<Occupant, NB_SIEGES + 1> occupants{};
    const Niveau niveau = d.niveau == "expert" ? Niveau::Expert
                          : d.niveau == "fort" ? Niveau::Fort
                                               : Niveau::Facile;
    for (int siege = 1; siege <= d.joueurs; ++siege) {
        Occupant& o = occupants[static_cast<std::size_t>(siege)];
        o.niveau = niveau;
        if (std::find(d.ordinateurs.begin(), d.ordinateurs.end(), siege) != d.ordinateurs.end()) {
            o.ordinateur = true;
            e.joueurs[siege].nom = "Ordinateur " + decimal(siege);
        } else {
            o.distant = true;
        }
    }
    // The one who asks takes seat 1 under his name: the journal opens on his turn.
    e.joueurs[1].nom = d.nom;
    p.reprendre(e);
    ts.table.debuter(occupants);
    ts.table.regler(reglages_.delaiOrdinateur);
    ts.hote.definirCode(code);
    if (!entrepot_->creer(code, ecrireSauvegarde(ts.table.photographie()))) return nullptr;
    TableServeur* brut = t.get();
    tables_.emplace(code, std::move(t));
    ++serveur_.tablesEnMemoire;
    return brut;
}

TableServeur* Atelier::table(const QString& code, QString* raison) {
    if (const auto it = tables_.find(code); it != tables_.end()) {
        if (!it->second->perdue) return it->second.get();
        *raison = QStringLiteral("Un autre serveur tient cette table.");
        return nullptr;
    }
    const std::optional<std::string> document = entrepot_->lire(code);
    if (!document) {
        *raison = QStringLiteral("Aucune table n'a ce code.");
        return nullptr;
    }
    if (!entrepot_->prendre(code)) {
        *raison = QStringLiteral("Un autre serveur tient cette table.");
        return nullptr;
    }
    // Read again once held: the holder before may have written it since.
    const std::optional<std::string> tenu = entrepot_->lire(code);
    const LectureSauvegarde lue = lireSauvegarde(tenu ? *tenu : *document);
    if (!lue.sauvegarde) {
        *raison = QStringLiteral("Cette table ne peut plus être reprise.");
        entrepot_->relacher(code);
        return nullptr;
    }
    auto t = std::make_unique<TableServeur>(code, lue.sauvegarde->graine);
    t->table.reprendre(*lue.sauvegarde);
    t->hote.definirCode(code);
    if (lue.sauvegarde->reseau)
        for (const auto& place : lue.sauvegarde->reseau->places)
            t->hote.reprendreEmpreinte(place.siege, place.empreinte, place.nom);
    TableServeur* brut = t.get();
    tables_.emplace(code, std::move(t));
    ++serveur_.tablesEnMemoire;
    return brut;
}

void Atelier::saluer(std::uint64_t id, const Demande& d, const QString& code) {
    TableServeur* t = nullptr;
    QString raison;
    if (d.genre == Demande::Genre::Creer) {
        t = nouvelle(code, d);
        if (!t) {
            serveur_.fermer(id, "La table n'a pas pu être créée : réessayez.", true);
            return;
        }
    } else {
        t = table(code, &raison);
        if (!t) {
            // No such table anywhere: said for good. Held elsewhere: the
            // screen tries its other addresses.
            const bool ailleurs = raison != QLatin1String("Aucune table n'a ce code.") &&
                                  raison != QLatin1String("Cette table ne peut plus être reprise.");
            serveur_.fermer(id, raison.toStdString(), !ailleurs);
            return;
        }
    }
    TableServeur& ts = *t;
    // First time on this thread: the table plays, writes and waits as a
    // server's tables do.
    if (!ts.depuisEcriture.isValid()) {
        ts.depuisEcriture.start();
        ts.seule.start();
        ts.ecriture.setSingleShot(true);
        connect(&ts.ecriture, &QTimer::timeout, this, [this, &ts] { ecrire(ts); });
        ts.hote.delaiQuestion = reglages_.delaiQuestion;
        ts.hote.delaiAbsence = reglages_.delaiAbsence;
        ts.hote.delaiAccueil = reglages_.delaiAccueil;
        ts.hote.executer = dansUneFibre;
        ts.table.executer = dansUneFibre;
        Hote* hote = &ts.hote;
        ts.hote.attendre = [hote] {
            Fibre* f = Fibre::courante();
            if (!f) {
                QEventLoop boucle;
                QObject::connect(hote, &Hote::finAttente, &boucle, &QEventLoop::quit);
                boucle.exec();
                return;
            }
            auto lien = std::make_shared<QMetaObject::Connection>();
            *lien = QObject::connect(hote, &Hote::finAttente, hote, [f, lien] {
                QObject::disconnect(*lien);
                f->reprendre();
            });
            f->attendre();
        };
        // A game over is not written again (the table writes no finished
        // game): it goes from the base at once, or a restart after a crash
        // would bring back its last turns.
        ts.table.apresTour = [this, &ts] {
            ts.urgent = true;
            if (ts.table.partie().finie() && !ts.perdue) entrepot_->supprimer(ts.code);
        };
        ts.hote.tourAvance = [&ts] {
            ts.urgent = true;
            ts.table.enregistrer();
        };
        ts.hote.placePrise = ts.hote.tourAvance;
        ts.table.ecrireAilleurs = [this, &ts](const std::string& document, QString* erreur) {
            ts.enAttente = document;
            if (ts.urgent || ts.depuisEcriture.elapsed() >= reglages_.intervalleEcriture) {
                ts.ecriture.stop();
                ecrire(ts);
                if (ts.perdue && erreur)
                    *erreur = QStringLiteral("la table est passée à un autre serveur");
                return !ts.perdue;
            }
            if (!ts.ecriture.isActive())
                ts.ecriture.start(std::max<int>(
                    0,
                    reglages_.intervalleEcriture - static_cast<int>(ts.depuisEcriture.elapsed())));
            return true;
        };
        ts.table.ouvrir();
        ts.hote.siegesModifies();
    }
    auto b = std::make_unique<Branchement>(serveur_, id, code);
    Branchement& br = *b;
    branchements_[id] = std::move(b);
    br.connexion = ts.hote.brancher(br);
    if (d.genre == Demande::Genre::Creer) {
        br.envoyer(messageTable(code.toStdString()));
        Demande bonjour;
        bonjour.genre = Demande::Genre::Bonjour;
        bonjour.code = code.toStdString();
        bonjour.nom = d.nom;
        ts.hote.recevoir(*br.connexion, bonjour);
    } else {
        ts.hote.recevoir(*br.connexion, d);
    }
}

void Atelier::recevoir(std::uint64_t id, const Demande& d, std::int64_t recu) {
    const auto it = branchements_.find(id);
    if (it == branchements_.end() || !it->second->connexion) return;
    const auto t = tables_.find(it->second->code);
    if (t == tables_.end() || t->second->perdue) return;
    t->second->hote.recevoir(*it->second->connexion, d);
    if (d.genre == Demande::Genre::Commande) serveur_.noterReponse(recu);
}

void Atelier::perdre(std::uint64_t id) {
    const auto it = branchements_.find(id);
    if (it == branchements_.end()) return;
    const auto t = tables_.find(it->second->code);
    if (t != tables_.end() && it->second->connexion) {
        t->second->hote.perdre(it->second->connexion);
        if (t->second->hote.connexions() == 0) t->second->seule.restart();
    }
    branchements_.erase(it);
}

void Atelier::ecrire(TableServeur& t) {
    if (!t.enAttente || t.perdue) return;
    // A game over has left the base: what was still to be written of it
    // before its end is not written back.
    if (t.table.partie().finie()) {
        t.enAttente.reset();
        return;
    }
    const std::string document = std::move(*t.enAttente);
    t.enAttente.reset();
    t.urgent = false;
    t.depuisEcriture.restart();
    if (!entrepot_->ecrire(t.code, document)) {
        // Another server took the table up (this one was thought gone): its
        // screens go there.
        t.perdue = true;
        QTimer::singleShot(0, this, [this, code = t.code] {
            lacher(code, "Cette table est passée sur un autre serveur.");
        });
    }
}

void Atelier::lacher(const QString& code, const std::string& raison) {
    const auto it = tables_.find(code);
    if (it == tables_.end()) return;
    for (auto& [id, b] : branchements_)
        if (b->code == code) {
            serveur_.fermer(id, raison, false);
            b->connexion = nullptr;
        }
    if (it->second->hote.questionA() != 0) return;  // gone once its command is over
    tables_.erase(it);
    --serveur_.tablesEnMemoire;
}

void Atelier::laisserPartir(TableServeur& t) {
    // Another server's now: nothing of it is written here any more.
    if (t.perdue) return;
    if (t.table.partie().finie()) {
        entrepot_->supprimer(t.code);
        return;
    }
    // Written at once, then free for whichever server a player comes to.
    t.urgent = true;
    t.table.fermer();
    entrepot_->relacher(t.code);
}

void Atelier::menage() {
    std::vector<QString> parties;
    for (auto& [code, t] : tables_) {
        if (t->hote.questionA() != 0) continue;
        if (t->perdue) {
            parties.push_back(code);
            continue;
        }
        if (t->hote.connexions() == 0 && t->seule.isValid() &&
            t->seule.elapsed() >= reglages_.delaiInactif)
            parties.push_back(code);
    }
    for (const QString& code : parties) {
        laisserPartir(*tables_[code]);
        for (auto it = branchements_.begin(); it != branchements_.end();)
            it = it->second->code == code ? branchements_.erase(it) : std::next(it);
        tables_.erase(code);
        --serveur_.tablesEnMemoire;
    }
    // What the tables let go held goes back to the system (the allocator
    // keeps freed memory otherwise, and a server's tables come and go).
    if (!parties.empty()) malloc_trim(0);
}

void Atelier::renouveler() {
    const std::vector<QString> tenues = entrepot_->renouveler();
    for (auto& [code, t] : tables_) {
        if (t->perdue || std::binary_search(tenues.begin(), tenues.end(), code)) continue;
        // A game over has left the base on purpose; and a table missing from
        // the list may only mean the base did not answer: it is lost only
        // when another server holds it now.
        if (t->table.partie().finie() || !entrepot_->lire(code) || entrepot_->prendre(code))
            continue;
        t->perdue = true;
        QTimer::singleShot(0, this, [this, c = code] {
            lacher(c, "Cette table est passée sur un autre serveur.");
        });
    }
}

}  // namespace cadastra
