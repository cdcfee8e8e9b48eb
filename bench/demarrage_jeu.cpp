// The game's start-up, from process start to the board painted, through the
// program's own start (saved game looked for, journal beside the board,
// menus, computers wired): a new game of six with the set-up answered by a
// script, or, with --reprise, the game in full swing saved in
// $XDG_DATA_HOME/cadastra taken up again ("Oui") and the board painted in its
// resumed state.
#include <QApplication>
#include <cstring>

#include "app/session.h"
#include "mesure.h"
#include "platform/polices.h"
#include "platform/qtapp.h"

namespace {

class ServicesScript : public cadastra::QtServices {
public:
    ServicesScript() : QtServices(42) {}
    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override {
        if (boutons == cadastra::BOUTONS_OUI_NON) return cadastra::REPONSE_OUI;
        return QtServices::MsgBox(prompt, boutons, titre);
    }
    std::optional<std::string> InputBox(const std::string& prompt) override {
        if (prompt == "Nombre de joueurs") return std::string("6");
        return "Joueur " + prompt.substr(prompt.size() - 1);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    cadastra::preparerPolicesEnAvance(cadastra::MomentPolices::AvantApplication);
    QApplication app(argc, argv);
    cadastra::preparerPolicesEnAvance(cadastra::MomentPolices::ApresApplication);
    cadastra::preparerApplication(app);
    ServicesScript services;
    cadastra::OptionsLancement options;
    options.nouvelle = !(argc > 1 && std::strcmp(argv[1], "--reprise") == 0);
    cadastra::Session session(options, cadastra::Disque(), &services);
    cadastra::bench::PremierePeinture mesure(&session.plateau());
    return session.executer();
}
