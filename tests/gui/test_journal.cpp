// The journal beside a real board window: a seeded game played move by move
// by the computer, and every change of a money label explained by the lines
// the journal wrote for that move.
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "board/form1.h"
#include "engine/journal.h"
#include "engine/ordinateur.h"
#include "engine/plateau.h"
#include "platform/rng.h"
#include "windows/frmprison.h"
#include "windows/journal.h"

using namespace cadastra;

namespace {

// Names typed at the set-up, every question answered Yes, dice from a seed.
class ServicesGraine : public Services {
public:
    explicit ServicesGraine(std::uint64_t graine) : g(graine) {}
    int MsgBox(const std::string&, int boutons, const std::string&) override {
        return boutons == BOUTONS_OUI_NON ? REPONSE_OUI : REPONSE_OK;
    }
    std::optional<std::string> InputBox(const std::string&) override {
        if (saisies.empty()) return std::nullopt;
        std::string s = saisies.front();
        saisies.erase(saisies.begin());
        return s;
    }
    double Rnd() override { return g.suivant(); }
    std::vector<std::string> saisies;
    Generateur g;
};

}  // namespace

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void chaqueArgentChangeEstExplique() {
        for (std::uint64_t graine : {5u, 9u}) {
            ServicesGraine svc(graine);
            Form1 form;
            Partie p(svc);
            form.attacher(p);
            Journal journal;
            FenetreJournal fenetre;
            journal.nouvelleLigne = [&](const std::string& l) { fenetre.ajouter(l); };
            p.observateurs = {&form, &journal};
            svc.saisies = {"4", "Anne", "Bruno", "Chloé", "Denis"};
            QVERIFY(CHARGEMENT(p));
            form.show();

            QString avant[7];
            for (int s = 1; s <= 4; ++s) avant[s] = form.lblS[s]->text();
            std::size_t lu = 0;
            int expliques = 0;
            int coups = 0;
            while (!p.finie() && coups < 2500) {
                JoueurOrdinateur joueur(Niveau::Fort);
                bool encore = true;
                while (encore && !p.finie() && coups < 2500) {
                    const bool prison = form.prison() && form.prison()->isVisible();
                    encore = joueur.agir(p, prison, nullptr);
                    ++coups;
                    const auto& lignes = journal.lignes();
                    for (int s = 1; s <= 4; ++s) {
                        const QString texte = form.lblS[s]->text();
                        if (texte == avant[s]) continue;
                        // A player out keeps no money: his label is not followed.
                        if (p.etat().joueurs[s].elimine != FAUX) {
                            avant[s] = texte;
                            continue;
                        }
                        // One of the move's lines names the player whose money
                        // changed, with an amount.
                        const std::string nom = p.etat().joueurs[s].nom;
                        bool nomme = false;
                        for (std::size_t i = lu; i < lignes.size(); ++i)
                            nomme = nomme || (lignes[i].find(nom) != std::string::npos &&
                                              lignes[i].find(" €") != std::string::npos);
                        std::string vus;
                        for (std::size_t i = lu; i < lignes.size(); ++i) vus += lignes[i] + " | ";
                        QVERIFY2(nomme, qPrintable(QStringLiteral("%1: %2 -> %3 after: %4")
                                                       .arg(QString::fromStdString(nom), avant[s],
                                                            texte, QString::fromStdString(vus))));
                        // And the label says what the state holds.
                        QCOMPARE(texte, QString::number(p.etat().joueurs[s].argent) +
                                            QStringLiteral(" €"));
                        avant[s] = texte;
                        ++expliques;
                    }
                    lu = lignes.size();
                }
            }
            QVERIFY(expliques > 50);
            // The panel shows the same lines as plain text, the newest last.
            QCOMPARE(fenetre.texte().split(QLatin1Char('\n')).last(),
                     QString::fromStdString(journal.lignes().back()));
        }
    }

    void lesNomsRestentDuTexte() {
        FenetreJournal fenetre;
        fenetre.ajouter("<b>Zoé</b> lance 3 et 4");
        fenetre.annoncer("Vous donnez 400 € à <i>Tom&Jerry</i>");
        QCOMPARE(fenetre.texte(), QStringLiteral("<b>Zoé</b> lance 3 et 4"));
        QCOMPARE(fenetre.annonce(), QStringLiteral("Vous donnez 400 € à <i>Tom&Jerry</i>"));
        auto* statut = fenetre.findChild<QLabel*>(QStringLiteral("lblStatut"));
        QVERIFY(statut);
        QCOMPARE(statut->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestJournal)
#include "test_journal.moc"
