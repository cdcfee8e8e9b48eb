// The server's tables written on an SQLite file: two worker threads, each
// through its own connection, write games of about 10 kB over 200 tables
// each, as fast as they can, for a bounded count. Prints the writes per
// second (the server needs 1500).
//   bench_entrepot [ECRITURES_PAR_FIL [BASE]]      (default 6000, a new SQLite file)
// BASE as the server takes it: postgresql://... measures a PostgreSQL (an
// empty base: the tables are made there).
#include "serveur/entrepot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

using namespace cadastra;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ecritures = argc > 1 ? std::atoi(argv[1]) : 6000;
    constexpr int TABLES = 200;
    QTemporaryDir dossier;
    QString erreur;
    const QString base =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dossier.filePath(QStringLiteral("tables.db"));
    auto entrepot = Entrepot::ouvrir(base, QStringLiteral("banc"), &erreur);
    if (!entrepot) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    std::string document = "{\"journal\":\"";
    while (document.size() < 10000) document += "Élise achète l'avenue Foch pour 4 000 €. ";
    document += "\"}";
    for (int fil = 0; fil < 2; ++fil)
        for (int t = 0; t < TABLES; ++t)
            entrepot->creer(QStringLiteral("F%1-%2").arg(fil).arg(t), document);

    std::atomic<int> echecs{0};
    auto travail = [&](int fil) {
        QString e;
        auto connexion = entrepot->pourCeFil(&e);
        if (!connexion) {
            echecs += ecritures;
            return;
        }
        std::string d = document;
        for (int i = 0; i < ecritures; ++i) {
            d[d.size() - 3] = static_cast<char>('a' + i % 26);
            const QString code = QStringLiteral("F%1-%2").arg(fil).arg(i % TABLES);
            if (!connexion->ecrire(code, d)) ++echecs;
        }
    };
    QElapsedTimer chrono;
    chrono.start();
    std::thread f0(travail, 0), f1(travail, 1);
    f0.join();
    f1.join();
    const double secondes = static_cast<double>(chrono.nsecsElapsed()) / 1e9;
    if (echecs > 0) {
        std::fprintf(stderr, "%d writes failed\n", echecs.load());
        return 1;
    }
    std::printf("%.0f\n", 2.0 * ecritures / secondes);
    return 0;
}
