// A seat at a table held on another computer: the board and the journal of
// this screen show the table's game, and its commands go there.
#pragma once

#include <QObject>

#include "app/session.h"
#include "board/form1.h"
#include "platform/qtservices.h"
#include "reseau/client.h"
#include "windows/journal.h"
#include "windows/resultats.h"
#include "windows/vuestatistiques.h"

namespace cadastra {

class SessionDistante : public QObject {
    Q_OBJECT
public:
    SessionDistante(const Invitation& invitation, QtServices* services = nullptr);
    ~SessionDistante() override;

    // Asks the player's name, joins the table and plays until the board is
    // closed; the program's exit code (1 when the table could not be joined).
    int executer();

    Form1& plateau() { return plateau_; }
    Client& client() { return client_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void apresVue();
    void direCode();
    void montrerStatistiques();
    // The game over: the results beside the board, as at the table.
    void montrerResultats();

    Invitation invitation_;
    std::unique_ptr<QtServices> servicesPropres_;
    QtServices& services_;
    Partie miroir_;
    Form1 plateau_;
    FenetreJournal journal_;
    Client client_;
    std::unique_ptr<VueStatistiques> statistiques_;
    std::unique_ptr<FenetreResultats> resultats_;
    bool resultatsMontres_ = false;
    std::size_t lignesMontrees_ = 0;
    // The token of the seat this screen held at that table, when it did.
    std::string jetonGarde_;
    bool accueilli_ = false;
    // The code of the table just made on a server, told once the board shows it.
    QString codeCree_;
    int code_ = 0;
};

}  // namespace cadastra
