// A table and three remote players on this computer's loopback: the time from
// a command sent by one player's screen to the view it causes arriving on the
// two other screens (median and 95th percentile over the commands of a
// seeded game), and the size of the whole view a player joining gets, at the
// start and after the game has gone on.
//   bench_reseau [COMMANDES]      (default 400)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/automate.h"
#include "engine/protocole.h"
#include "reseau/client.h"
#include "reseau/hote.h"
#include "table/services_graine.h"

using namespace cadastra;

namespace {

// Dice from a seed; every question answered Yes.
struct ServicesTableBanc : ServicesGraine {
    // The seed fixes the throws, so two runs with the same argument play from the same dice.
    explicit ServicesTableBanc(std::uint64_t graine) : ServicesGraine(graine, REPONSE_OUI) {}
};

// Answers at once and opens no window, so a mirror can't stall the single event loop; its Rnd is a
// constant, and the seeded draws belong to the table's own services.
class ServicesMiroir : public Services {
public:
    int MsgBox(const std::string&, int, const std::string&) override { return REPONSE_OK; }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return 0; }
};

// Member order matters: miroir is built on services and client on miroir, so each must be declared
// after what it refers to. The vueRecue callback captures this, so an Ecran must stay at one
// address, which the unique_ptr in main ensures.
struct Ecran {
    ServicesMiroir services;
    Partie miroir{services};
    Client client{miroir};
    std::int64_t derniereVue = 0;  // ns, steady clock
    Ecran() {
        client.question = [](const std::string&, const std::string&) { return true; };
        client.vueRecue = [this] {
            derniereVue = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
        };
    }
};

// Host and clients share this thread, so waiting has to pump the event loop; a plain sleep would
// stop the very messages awaited. A condition already true returns without handling an event.
bool attendre(const std::function<bool()>& condition, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Same clock as derniereVue, which makes the two subtractable.
std::int64_t maintenant() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int commandes = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;
    QTemporaryDir dossier;
    ServicesTableBanc services(2026);
    Table table(services, Disque(dossier.path()));
    preparerPartie(table.partie(), 3);
    std::array<Occupant, NB_SIEGES + 1> occupants{};
    for (int s = 1; s <= 3; ++s) occupants[static_cast<std::size_t>(s)].distant = true;
    table.debuter(occupants);
    table.ouvrir();
    Hote hote(table);
    // Port 0 lets the system choose a free one, so the URL can be built only after this call.
    if (!hote.ecouter(QHostAddress::LocalHost, 0)) return 1;
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(hote.port()));
    // Indexed by seat from 1; slot 0 stays null, hence the test in the reset loop below.
    std::array<std::unique_ptr<Ecran>, 4> joueurs;
    for (int s = 1; s <= 3; ++s) {
        joueurs[static_cast<std::size_t>(s)] = std::make_unique<Ecran>();
        joueurs[static_cast<std::size_t>(s)]->client.rejoindre(url, hote.code(),
                                                               "Joueur " + std::to_string(s));
        // One player at a time, each holding a first view before the next joins or any command is
        // sent.
        if (!attendre([&] { return joueurs[static_cast<std::size_t>(s)]->client.vues() > 0; }))
            return 1;
    }
    const std::size_t vueDebut = messageVue(table.partie().etat(), false, false, 0,
                                            table.journal().lignes(), true)
                                     .size();
    std::vector<double> delais;
    for (int i = 0; i < commandes && !table.partie().finie(); ++i) {
        const int siege = table.partie().etat().joueurCourant;
        Ecran& j = *joueurs[static_cast<std::size_t>(siege)];
        const std::int64_t t0 = maintenant();
        // Zero means "nothing received yet", so the stamps must be cleared before the command goes
        // out.
        for (auto& autre : joueurs)
            if (autre) autre->derniereVue = 0;
        Resultat r;
        if (table.partie().phase() == Phase::ChoixPrison)
            r = j.miroir.sortirDePrison(siege, ChoixPrison::Double);
        else if (table.partie().etat().aJoue == 0 || table.partie().etat().nbDoubles > 0)
            r = j.miroir.lancer(siege);
        // Also reached when neither branch above applied, as after a plain throw.
        if (!r.fait) r = j.miroir.passer(siege);
        // The view the command caused, on the two other screens.
        for (int s = 1; s <= 3; ++s) {
            if (s == siege) continue;
            Ecran& autre = *joueurs[static_cast<std::size_t>(s)];
            // Stamps are taken on arrival, so waiting for the screens in turn doesn't lengthen the
            // second delay. A view later than 2 s gives no sample.
            if (!attendre([&] { return autre.derniereVue != 0; }, 2000)) continue;
            delais.push_back(static_cast<double>(autre.derniereVue - t0) / 1000.0);
        }
    }
    const std::size_t vueFin = messageVue(table.partie().etat(), table.partie().finie(), false, 0,
                                          table.journal().lignes(), true)
                                   .size();
    std::sort(delais.begin(), delais.end());
    // Must precede the percentiles: with no samples, size() - 1 would wrap around.
    if (delais.empty()) return 1;
    const double p50 = delais[delais.size() / 2];
    // With 800 samples, 800 * 95 / 100 picks index 760.
    const double p95 = delais[std::min(delais.size() - 1, delais.size() * 95 / 100)];
    // Delays in microseconds, then the sample count, the two view sizes and the journal's line
    // count.
    std::printf("%.1f %.1f %zu %zu %zu %zu\n", p50, p95, delais.size(), vueDebut, vueFin,
                table.journal().lignes().size());
    return 0;
}
