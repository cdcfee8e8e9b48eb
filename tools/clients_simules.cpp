/*
 * Plays tables of remote players over WebSocket against a game server on the local machine and
 * measures how long each command takes to be answered. A table's first client asks for the game to
 * be created, and the code that comes back lets the others join. Each client keeps a mirror of the
 * game from the views it receives, runs the computer policy on that mirror, and sends the captured
 * commands one at a time, each waiting for the answer to the one before. Clients of one table
 * share its measures, its pacing and the trades they have proposed, and everything runs on Qt
 * timers and signals, so an event loop must be running.
 */
#include "tools/clients_simules.h"

#include <QUrl>
#include <QWebSocketHandshakeOptions>
#include <algorithm>
#include <chrono>

#include "engine/sauvegarde.h"

namespace cadastra {

namespace {
// The texts by which a question tells its subject (the rules' own words).
constexpr const char* TITRE_ECHANGE = "Echange";
constexpr const char* QUESTION_AMENDE = "Vous voulez payer 1000 €?";
// Commands captured from one move of the policy, at most.
constexpr std::size_t ORDRES_MAX = 4;

// Nanoseconds of a clock that never goes back, so the difference of two readings is a valid
// duration.
std::int64_t horlogeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// Counts add up and response times are appended, while the last error text is replaced only when
// the other side has one.
void MesuresSimulees::ajouter(const MesuresSimulees& m) {
    reponses.insert(reponses.end(), m.reponses.begin(), m.reponses.end());
    faites += m.faites;
    refusees += m.refusees;
    questions += m.questions;
    erreurs += m.erreurs;
    if (!m.derniereErreur.empty()) derniereErreur = m.derniereErreur;
    for (const auto& [raison, n] : m.raisons) raisons[raison] += n;
}

// Takes the value at the rank rounded down, from a copy, so the caller's order is kept. With 10
// values and 0.95, 0.95 * 9 = 8.55 gives rank 8, the ninth smallest. The fraction must lie between
// 0 and 1; an empty list gives 0.
std::int32_t centile(std::vector<std::int32_t> valeurs, double fraction) {
    if (valeurs.empty()) return 0;
    const auto rang = static_cast<std::size_t>(fraction * static_cast<double>(valeurs.size() - 1));
    std::nth_element(valeurs.begin(), valeurs.begin() + static_cast<std::ptrdiff_t>(rang),
                     valeurs.end());
    return valeurs[rang];
}

// Records the command instead of playing it, and answers success so that the policy carries on.
// Beyond ORDRES_MAX the refusal tells it that the turn is no longer its own, which bounds what one
// move can queue.
Resultat Capteur::transmettre(int, const Ordre& ordre) {
    if (ordres.size() >= ORDRES_MAX) return Resultat::refus(REFUS_PAS_VOTRE_TOUR);
    ordres.push_back(ordre);
    return Resultat::reussi();
}

ClientSimule::ClientSimule(TableSimulee& table, int place, QObject* parent)
    : QObject(parent), table_(table), place_(place), decideur_(table.reglages().niveau) {
    niveaux_.fill(table.reglages().niveau);
    nom_ = "T" + std::to_string(table.numero()) + "-" + std::to_string(place + 1);
    // What the policy orders on the mirror lands in the capturer, where decider() collects it.
    miroir_.poste = &capteur_;
    reconnexion_.setSingleShot(true);
    prochain_.setSingleShot(true);
    connect(&reconnexion_, &QTimer::timeout, this, &ClientSimule::connecter);
    connect(&prochain_, &QTimer::timeout, this, &ClientSimule::agir);
    connect(&ws_, &QWebSocket::connected, this, [this] {
        Demande d;
        // Only the first place creates, and only while neither a code nor a token is known. After
        // a lost connection it greets with both, like the others, instead of opening a second
        // table.
        if (place_ == 0 && jeton_.empty() && table_.code_.empty()) {
            d.genre = Demande::Genre::Creer;
            d.nom = nom_;
            d.joueurs = table_.reglages().joueurs;
            d.ordinateurs = table_.reglages().ordinateurs;
            d.niveau = table_.reglages().niveauTable;
        } else {
            d.genre = Demande::Genre::Bonjour;
            d.code = table_.code_;
            d.nom = nom_;
            d.jeton = jeton_;
        }
        envoyer(ecrireDemande(d));
    });
    connect(&ws_, &QWebSocket::textMessageReceived, this, &ClientSimule::recevoir);
    connect(&ws_, &QWebSocket::disconnected, this, [this] {
        // A command in flight is lost with its connection; the turn is
        // decided afresh from the next view.
        enVol_ = 0;
        file_.clear();
        joueur_.reset();
        prochain_.stop();
        // Sent away on purpose (no table of that code any more, the seat
        // taken by another connection): knocking again would hear the same.
        if (ws_.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated) quitte_ = true;
        if (!quitte_) reconnexion_.start(table_.reglages().delaiReconnexion);
    });
}

ClientSimule::~ClientSimule() {
    // Set before the abort, which may signal the disconnection at once; the handler would
    // otherwise start the reconnection timer of a client being destroyed.
    quitte_ = true;
    ws_.abort();
}

void ClientSimule::connecter() {
    if (quitte_) return;
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({QString::fromLatin1(PROTOCOLE)});
    ws_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(table_.reglages().port)), options);
}

void ClientSimule::quitter() {
    // The flag comes before the close so that the disconnection it causes does not lead to a new
    // attempt; a retry already waiting is stopped too.
    quitte_ = true;
    reconnexion_.stop();
    prochain_.stop();
    ws_.close();
}

// One line on where the client stands, for finding out why a table no longer moves. The seat is
// tested before it indexes the players, as 0 means not seated yet.
std::string ClientSimule::resume() const {
    const Etat& e = miroir_.etat();
    return "siège " + std::to_string(siege_) + (assis() ? " assis" : " absent") + ", au tour de " +
           std::to_string(e.joueurCourant) + (finie_ ? ", finie" : "") +
           (choixPrison_ ? ", choix de prison" : "") + ", question à " +
           std::to_string(questionA_) + ", commande en cours " + std::to_string(enVol_) +
           ", en file " + std::to_string(file_.size()) +
           (prochain_.isActive() ? ", prochaine prévue" : "") +
           (siege_ != 0 && e.joueurs[siege_].elimine != FAUX ? ", éliminé" : "");
}

std::int64_t ClientSimule::maintenant() const { return table_.horloge_.elapsed(); }

void ClientSimule::envoyer(const std::string& message) {
    ws_.sendTextMessage(QString::fromStdString(message));
    dernierEnvoi_ = maintenant();
}

void ClientSimule::recevoir(const QString& message) {
    const QByteArray u = message.toUtf8();
    auto n = lireNouvelle(std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
    if (!n) return;
    switch (n->genre) {
        case Nouvelle::Genre::Table:
            table_.tableFaite(n->texte);
            break;
        case Nouvelle::Genre::Accueil:
            siege_ = n->siege;
            // A welcome without a token leaves the known one in place for the next reconnection.
            if (!n->jeton.empty()) jeton_ = n->jeton;
            ++accueils_;
            premiereVue_ = true;
            break;
        case Nouvelle::Genre::Vue:
            vue(*n);
            break;
        case Nouvelle::Genre::Resultat:
            resultat(*n);
            break;
        case Nouvelle::Genre::Question:
            repondre(*n);
            break;
        case Nouvelle::Genre::Erreur:
            ++table_.mesures_.erreurs;
            table_.mesures_.derniereErreur = n->texte;
            break;
        case Nouvelle::Genre::Boite:
        case Nouvelle::Genre::Discussion:
            break;
    }
}

void ClientSimule::vue(const Nouvelle& n) {
    appliquerVue(miroir_, n);
    finie_ = n.finie;
    choixPrison_ = n.choixPrison;
    questionA_ = n.questionA;
    // A view without statistics keeps the last count of turns.
    if (n.statistiques) tours_ = n.statistiques->releves().size();
    // Another seat's turn: ours will start afresh.
    if (n.etat.joueurCourant != siege_) joueur_.reset();
    if (premiereVue_) {
        premiereVue_ = false;
        if (table_.vueAccueil) table_.vueAccueil(*this, n);
    }
    planifier();
}

void ClientSimule::resultat(const Nouvelle& n) {
    // Answers to anything but the command in flight are ignored, including one that arrives after
    // a disconnection has reset enVol_ to 0.
    if (enVol_ == 0 || n.id != enVol_) return;
    enVol_ = 0;
    // Nanoseconds to microseconds: 2,500,000 ns is recorded as 2500. The value is capped to fit 32
    // bits.
    const auto us = (horlogeNs() - envoiNs_) / 1000;
    table_.mesures_.reponses.push_back(
        static_cast<std::int32_t>(std::min<std::int64_t>(us, INT32_MAX)));
    ++table_.repondues;
    if (ordreEnVol_.commande == Commande::Proposer)
        table_.propositions_[static_cast<std::size_t>(siege_)].reset();
    if (n.fait) {
        ++table_.mesures_.faites;
        // The turn is over, as the table answered: it is in its base.
        if (ordreEnVol_.commande == Commande::Passer) {
            // Each client knows the count from its own latest view, so the maximum keeps a late
            // one from moving the table's count backwards.
            table_.toursFinis = std::max(table_.toursFinis, tours_);
            joueur_.reset();
        }
    } else {
        ++table_.mesures_.refusees;
        ++table_.mesures_.raisons[n.texte];
        // The commands still queued were decided as if this one had succeeded, so they are
        // dropped.
        file_.clear();
        // The prisoner's way out refused: he tries for a double, as the
        // policy does.
        if (ordreEnVol_.commande == Commande::SortirDePrison &&
            ordreEnVol_.choix != ChoixPrison::Double) {
            Ordre o;
            o.commande = Commande::SortirDePrison;
            o.choix = ChoixPrison::Double;
            file_.push_back(o);
        }
    }
    planifier();
}

// Finds the subject from the title or the start of the text, then lets the policy answer on the
// mirror. The reply leaves at once, without waiting for the pacing, but it counts as a sending and
// so delays the next command.
void ClientSimule::repondre(const Nouvelle& n) {
    ++table_.mesures_.questions;
    Question q;
    q.siege = siege_;
    const std::optional<Proposition>* proposition = nullptr;
    if (n.titre == TITRE_ECHANGE) {
        q.sujet = Sujet::Echange;
        // The trade comes from the player whose turn it is.
        const int proposant = miroir_.etat().joueurCourant;
        // The trade is read from what the proposing client left in the table's shared memory; with
        // none recorded there, the policy receives a null proposal.
        if (proposant >= 1 && proposant <= NB_SIEGES)
            proposition = &table_.propositions_[static_cast<std::size_t>(proposant)];
        q.proposition = proposition && *proposition ? &**proposition : nullptr;
    } else if (n.texte.rfind(QUESTION_AMENDE, 0) == 0) {
        q.sujet = Sujet::PayerOuChance;
    } else {
        // A mortgage, a lift or a sale it asked for itself.
        q.sujet = Sujet::Hypotheque;
    }
    Demande d;
    d.genre = Demande::Genre::Reponse;
    d.id = n.id;
    d.oui = decideur_.repondre(miroir_, q);
    envoyer(ecrireDemande(d));
}

bool ClientSimule::peutAgir() const {
    const Etat& e = miroir_.etat();
    return siege_ != 0 && !quitte_ && !finie_ && questionA_ == 0 && e.joueurCourant == siege_ &&
           e.joueurs[siege_].elimine == FAUX && ws_.state() == QAbstractSocket::ConnectedState;
}

// Sets the timer for the next command, unless one is in flight or already planned. Both the
// client's own delay and the table's shared slot are respected: at t = 1000 with a last sending at
// 900, a client delay of 200, a table slot at 1130 and a table delay of 50, the command leaves at
// 1130 and the slot moves to 1180.
void ClientSimule::planifier() {
    if (enVol_ != 0 || prochain_.isActive() || !peutAgir()) return;
    const std::int64_t t = maintenant();
    std::int64_t quand = std::max(t, dernierEnvoi_ + table_.reglages().delaiConnexion);
    if (table_.reglages().delaiTable > 0) {
        quand = std::max(quand, table_.prochaine_);
        table_.prochaine_ = quand + table_.reglages().delaiTable;
    }
    prochain_.start(static_cast<int>(quand - t));
}

void ClientSimule::decider() {
    // Two tries, because a player kept from earlier commands may have finished its work: it is
    // then discarded and a fresh one looks at the same state.
    for (int essai = 0; essai < 2 && file_.empty(); ++essai) {
        // The prisoner's choice came after the turn was begun: it begins again
        // with it.
        if (joueur_ && choixPrison_ && !joueurEnPrison_) joueur_.reset();
        if (!joueur_) {
            joueurEnPrison_ = choixPrison_;
            joueur_.emplace(table_.reglages().niveau);
            // The refusals belong to the client, so they outlive each player and are known to the
            // next one.
            joueur_->refusees = &refusees_;
        }
        capteur_.ordres.clear();
        const bool agit = joueur_->agir(miroir_, choixPrison_, &niveaux_);
        file_.insert(file_.end(), capteur_.ordres.begin(), capteur_.ordres.end());
        capteur_.ordres.clear();
        if (!agit && file_.empty()) joueur_.reset();
    }
    if (!file_.empty()) return;
    // The policy sees nothing more to do, yet the turn is still ours: it is
    // handed on (or thrown, or the prisoner tries for a double).
    Ordre o;
    if (choixPrison_) {
        o.commande = Commande::SortirDePrison;
        o.choix = ChoixPrison::Double;
    } else {
        // Nothing thrown yet means throw, otherwise pass; the queue is therefore never empty when
        // decider() returns.
        o.commande = miroir_.etat().aJoue == 0 ? Commande::Lancer : Commande::Passer;
    }
    file_.push_back(o);
}

void ClientSimule::agir() {
    // Checked again because a view or a question may have come while the timer ran. Nothing is
    // sent then, and a later view plans anew.
    if (enVol_ != 0 || !peutAgir()) return;
    if (file_.empty()) decider();
    const Ordre o = file_.front();
    file_.pop_front();
    Demande d;
    d.genre = Demande::Genre::Commande;
    // Incremented before use, as 0 in enVol_ stands for no command in flight.
    d.id = ++numero_;
    d.ordre = o;
    enVol_ = d.id;
    ordreEnVol_ = o;
    // Stored before sending, so that the client asked about the trade finds it; the result of the
    // command clears it.
    if (o.commande == Commande::Proposer)
        table_.propositions_[static_cast<std::size_t>(siege_)] = o.proposition;
    const std::string texte = ecrireDemande(d);
    // Read after the message is written out, so that encoding it is not counted in the response
    // time.
    envoiNs_ = horlogeNs();
    envoyer(texte);
}

TableSimulee::TableSimulee(const ReglagesSimules& reglages, int numero, MesuresSimulees& mesures,
                           QObject* parent)
    : QObject(parent), reglages_(reglages), numero_(numero), mesures_(mesures) {
    horloge_.start();
    // Seats held by the server's computers need no connection: 6 players with 2 computers make 4
    // clients, at places 0 to 3.
    const int distants = reglages_.joueurs - static_cast<int>(reglages_.ordinateurs.size());
    for (int i = 0; i < distants; ++i)
        clients_.push_back(std::make_unique<ClientSimule>(*this, i, this));
}

// The clients also have the table as Qt parent. Their owning pointers are destroyed first, and
// each client then leaves its parent's list, so none is deleted twice.
TableSimulee::~TableSimulee() = default;

void TableSimulee::commencer() {
    if (!clients_.empty()) clients_.front()->connecter();
}

void TableSimulee::quitter() {
    for (auto& c : clients_) c->quitter();
}

bool TableSimulee::assise() const {
    // Without this test a table with no clients would count as seated, since all_of is true on an
    // empty range.
    return !clients_.empty() &&
           std::all_of(clients_.begin(), clients_.end(), [](const auto& c) { return c->assis(); });
}

bool TableSimulee::finie() const {
    return std::any_of(clients_.begin(), clients_.end(), [](const auto& c) { return c->finie(); });
}

void TableSimulee::tableFaite(const std::string& code) {
    // Only the first code counts; a repeated announcement must not connect the other clients
    // again.
    if (!code_.empty()) return;
    code_ = code;
    for (std::size_t i = 1; i < clients_.size(); ++i) clients_[i]->connecter();
}

}  // namespace cadastra
