// A table without a display: the game, its seats, its saving and the
// computers' pace run on Qt Core alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "engine/automate.h"
#include "engine/invariants.h"
#include "model/setup.h"
#include "common/services_table.h"
#include "table/table.h"

namespace cadastra {
namespace {

// Nobody reads the boxes; every question is answered Yes; dice from a seed.
class ServicesSilencieux : public test::ServicesTableSemes {
public:
    using ServicesTableSemes::ServicesTableSemes;
    bool silencieux() const override { return true; }
};

LectureSauvegarde lireFichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, "absent"};
    return lireSauvegarde(f.readAll().toStdString());
}

// Four computers of mixed levels play a whole game through the table, with
// no widget anywhere: every move saved as it is played, the game over in the
// end and its file removed when the table closes.
TEST(Table, FourComputersPlayAWholeGameWithNoDisplay) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const Disque disque(dossier.path());
    ServicesSilencieux services(11);
    Table table(services, disque);
    preparerPartie(table.partie(), 4);
    std::array<Occupant, NB_SIEGES + 1> occupants{};
    const Niveau niveaux[] = {Niveau::Facile, Niveau::Fort, Niveau::Expert, Niveau::Fort};
    for (int siege = 1; siege <= 4; ++siege) occupants[siege] = Occupant{true, niveaux[siege - 1]};
    table.debuter(occupants);
    table.regler(0);

    int lectures = 0;
    bool saineSurDisque = true;
    QTimer releve;
    QObject::connect(&releve, &QTimer::timeout, [&] {
        // What is on disk is a whole game the loader accepts.
        const LectureSauvegarde lue = lireFichier(disque.chemin());
        if (lue.sauvegarde) {
            ++lectures;
        } else if (!table.partie().finie()) {
            saineSurDisque = false;
        }
    });
    releve.start(5);
    QElapsedTimer montre;
    montre.start();
    table.ouvrir();
    while (!table.partie().finie() && montre.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    releve.stop();
    ASSERT_TRUE(table.partie().finie()) << "the game did not end within a minute";
    EXPECT_TRUE(saineSurDisque);
    EXPECT_GT(lectures, 0);
    EXPECT_TRUE(invariantsTenus(table.partie(), argentInitial(4)));
    EXPECT_GT(table.statistiques().releves().size(), 4u);
    table.fermer();
    EXPECT_FALSE(QFile::exists(disque.chemin())) << "a game over leaves no save";
}

// A command given by code (no mouse, no key) is written at once; each
// seat's occupant and level and the pace come back with the game.
TEST(Table, EveryCommandIsSavedAndTheSeatsComeBack) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const Disque disque(dossier.path());
    ServicesSilencieux services(5);
    Table table(services, disque);
    preparerPartie(table.partie(), 3);
    std::array<Occupant, NB_SIEGES + 1> occupants{};
    occupants[2] = Occupant{true, Niveau::Expert};
    occupants[3] = Occupant{true, Niveau::Facile};
    table.debuter(occupants);
    table.regler(150);
    table.ouvrir();
    ASSERT_TRUE(table.partie().lancer(1));
    QCoreApplication::processEvents();
    const LectureSauvegarde lue = lireFichier(disque.chemin());
    ASSERT_TRUE(lue.sauvegarde) << lue.raison;
    EXPECT_NE(lue.sauvegarde->etat.aJoue, FAUX) << "the throw is on disk";
    EXPECT_EQ(lue.sauvegarde->etat.joueurs[1].position, table.partie().etat().joueurs[1].position);

    ServicesSilencieux autres(0);
    Table reprise(autres, disque);
    reprise.reprendre(*lue.sauvegarde);
    EXPECT_EQ(reprise.occupant(1), (Occupant{false, Niveau::Facile}));
    EXPECT_EQ(reprise.occupant(2), (Occupant{true, Niveau::Expert}));
    EXPECT_EQ(reprise.occupant(3), (Occupant{true, Niveau::Facile}));
    EXPECT_EQ(reprise.delai(), 150);
    EXPECT_EQ(autres.generateur().etat(), services.generateur().etat());
    EXPECT_EQ(reprise.partie().phase(), Phase::Jouer);
}

// A game saved before seats had levels of their own: every computer plays at
// the game's one level.
TEST(Table, AnOlderGameGivesEveryComputerItsOneLevel) {
    Sauvegarde s;
    ServicesSilencieux services(3);
    {
        Table t(services, Disque(QStringLiteral("/nonexistent")));
        preparerPartie(t.partie(), 3);
        t.debuter({});
        s = t.photographie();
    }
    s.niveaux.reset();
    s.delai.reset();
    s.ordinateurs = {2, 3};
    s.niveau = Niveau::Fort;
    const LectureSauvegarde lue = lireSauvegarde(ecrireSauvegarde(s));
    ASSERT_TRUE(lue.sauvegarde) << lue.raison;
    Table t(services, Disque(QStringLiteral("/nonexistent")));
    t.reprendre(*lue.sauvegarde);
    EXPECT_EQ(t.occupant(2), (Occupant{true, Niveau::Fort}));
    EXPECT_EQ(t.occupant(3), (Occupant{true, Niveau::Fort}));
    EXPECT_FALSE(t.estOrdinateur(1));
    EXPECT_EQ(t.delai(), DELAI_NORMAL);
}

}  // namespace
}  // namespace cadastra

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
