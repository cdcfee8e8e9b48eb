// The game's start-up, from process start to the board painted, with the
// set-up questions answered by a script: six players.
#include "board/form1.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "mesure.h"
#include "platform/qtapp.h"
#include "platform/rng.h"

#include <QApplication>
#include <deque>

namespace {

class ReponsesDemarrage : public cadastra::Services {
public:
    int MsgBox(const std::string&, int, const std::string&) override { return cadastra::REPONSE_OUI; }
    std::optional<std::string> InputBox(const std::string& prompt) override {
        if (prompt == "Nombre de joueurs") return std::string("6");
        return "Joueur " + prompt.substr(prompt.size() - 1);
    }
    double Rnd() override { return generateur_.suivant(); }

private:
    cadastra::Generateur generateur_{42};
};

}  // namespace

int main(int argc, char* argv[]) {
    cadastra::preparerPolices();
    QApplication app(argc, argv);
    cadastra::preparerApplication(app);
    ReponsesDemarrage services;
    cadastra::Form1 plateau;
    cadastra::Partie partie(services, plateau);
    plateau.attacher(partie);
    cadastra::CHARGEMENT(partie);
    cadastra::bench::PremierePeinture mesure(&plateau);
    plateau.show();
    return QApplication::exec();
}
