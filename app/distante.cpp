#include "app/distante.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <utility>

#include "engine/protocole.h"
#include "platform/qtapp.h"

namespace cadastra {

namespace {
// Where the player's screen keeps the token of his seat at that table, so
// that the program started again (after a crash, or closed by mistake)
// takes the seat back.
QString cleDuJeton(const Invitation& invitation) {
    return QStringLiteral("places/%1@%2:%3")
        .arg(invitation.code.toUpper(), invitation.url.host())
        .arg(invitation.url.port());
}
}  // namespace

SessionDistante::SessionDistante(const Invitation& invitation, QtServices* services)
    : invitation_(invitation),
      servicesPropres_(services ? nullptr : std::make_unique<QtServices>(0)),
      services_(services ? *services : *servicesPropres_),
      miroir_(services_),
      journal_(&plateau_),
      client_(miroir_) {
    // A trade offered to another player waits for his answer on his screen.
    client_.delaiReponse = 150'000;
    plateau_.attacher(miroir_);
    plateau_.definirSiegesIci([this](int siege) { return siege == client_.siege(); });
    plateau_.quiJoue = [this](int siege) {
        return QStringLiteral("C'est à %1 de jouer.")
            .arg(QString::fromStdString(miroir_.etat().joueurs[siege].nom));
    };
    plateau_.enAttente = [this] {
        const int demande = client_.questionA();
        if (demande == 0 || demande == client_.siege()) return QString();
        return QStringLiteral("On attend la réponse de %1.")
            .arg(QString::fromStdString(miroir_.etat().joueurs[demande].nom));
    };
    journal_.finControles = [this] { return plateau_.finDesControles(); };
    journal_.permettreDiscussion(true);
    journal_.discuter = [this](const std::string& texte) { client_.discuter(texte); };
    client_.boite = [this](const std::string& texte, const std::string& titre) {
        services_.MsgBox(texte, BOUTONS_OK, titre);
    };
    client_.question = [this](const std::string& texte, const std::string& titre) {
        return services_.MsgBox(texte, BOUTONS_OUI_NON, titre) == REPONSE_OUI;
    };
    client_.erreur = [this](const std::string& raison) {
        if (!accueilli_) {
            // The table refused the seat kept: the next start asks his name.
            // (A table that does not answer may come back: the seat is kept.)
            if (!jetonGarde_.empty() && raison.rfind(MESSAGE_SANS_TABLE, 0) != 0)
                reglages().remove(cleDuJeton(invitation_));
            // Nothing to play: the program says why and ends.
            services_.MsgBox(raison, BOUTONS_OK, "Rejoindre une partie");
            code_ = 1;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
            return;
        }
        journal_.annoncer(raison);
    };
    client_.vueRecue = [this] { apresVue(); };
    connect(&client_, &Client::deconnecte, this, [this] {
        if (accueilli_) journal_.annoncer("Connexion perdue : nouvel essai…");
    });
    connect(&client_, &Client::accueilli, this, [this] {
        reglages().setValue(cleDuJeton(invitation_), QString::fromStdString(client_.jeton()));
        if (accueilli_) {
            journal_.annoncer("De retour à la table.");
            return;
        }
        accueilli_ = true;
        plateau_.show();
        journal_.show();
        QTimer::singleShot(0, this, [this] { journal_.placerPresDe(plateau_); });
    });
}

SessionDistante::~SessionDistante() {
    if (qApp) qApp->removeEventFilter(this);
}

void SessionDistante::direCode() {
    const QString code = std::exchange(codeCree_, QString());
    if (code.isEmpty()) return;
    const QUrl& u = invitation_.url;
    const QString invitation =
        QStringLiteral("%1:%2/%3").arg(u.host()).arg(u.port()).arg(code) +
        (invitation_.empreinte.isEmpty() ? QString() : QLatin1Char('/') + invitation_.empreinte);
    services_.MsgBox(
        QStringLiteral("Votre table est prête. Donnez son code aux autres joueurs : %1\n\n"
                       "Ils la rejoignent par Partie > Rejoindre une partie… avec :\n    %2")
            .arg(code, invitation)
            .toStdString(),
        BOUTONS_OK, "Nouvelle table sur ce serveur");
}

void SessionDistante::apresVue() {
    // A table just made: its code is told over the board, once.
    if (!codeCree_.isEmpty() && accueilli_) QTimer::singleShot(0, this, &SessionDistante::direCode);
    const auto& lignes = client_.journal();
    if (lignes.size() < lignesMontrees_) {
        journal_.remplacer(lignes);
    } else {
        for (std::size_t i = lignesMontrees_; i < lignes.size(); ++i) journal_.ajouter(lignes[i]);
    }
    lignesMontrees_ = lignes.size();
    if (statistiques_ && statistiques_->isVisible())
        statistiques_->actualiser(client_.statistiques());
    plateau_.actualiserCommandes();
    plateau_.actualiser();
    if (miroir_.finie() && !resultatsMontres_) {
        resultatsMontres_ = true;
        QTimer::singleShot(0, this, &SessionDistante::montrerResultats);
    }
}

void SessionDistante::montrerResultats() {
    const Etat& e = miroir_.etat();
    if (!resultats_) resultats_ = std::make_unique<FenetreResultats>(&plateau_);
    resultats_->montrer(classement(e, siegesEnJeu(e), client_.sortants(), client_.journal()));
    // Over the middle of the board.
    const QRect cadre = plateau_.frameGeometry();
    resultats_->move(cadre.center() - resultats_->rect().center());
}

int SessionDistante::executer() {
    QApplication::setQuitOnLastWindowClosed(false);
    // Back at a table where he holds a seat: no name to ask.
    // (A table to be made has no seat yet.)
    if (!invitation_.code.isEmpty())
        jetonGarde_ = reglages().value(cleDuJeton(invitation_)).toString().toStdString();
    std::string nom;
    for (bool redemande = false; jetonGarde_.empty(); redemande = true) {
        const auto lu = redemande ? services_.InputBoxAvecRaison("Entrez votre nom", raisonNom(nom))
                                  : services_.InputBox("Entrez votre nom");
        if (!lu) return 0;
        nom = *lu;
        if (raisonNom(nom).empty()) break;
    }
    // The game's own menus that make no sense at another's table.
    for (QAction* a : {plateau_.actNouvellePartie, plateau_.actHeberger, plateau_.actRejoindre})
        a->setEnabled(false);
    connect(plateau_.actStatistiques, &QAction::triggered, this,
            &SessionDistante::montrerStatistiques);
    plateau_.menuJoueurs->menuAction()->setVisible(false);
    connect(plateau_.actJournal, &QAction::toggled, &journal_, &QWidget::setVisible);
    plateau_.actJournal->setChecked(true);
    qApp->installEventFilter(this);
    if (invitation_.code.isEmpty()) {
        // A new table on a server: its code comes back, to pass on.
        client_.tableCreee = [this](const QString& code) {
            codeCree_ = code;
            // The seat taken there is kept under the table's code.
            invitation_.code = code;
        };
        std::vector<int> ordinateurs = invitation_.ordinateurs;
        const char* niveau = invitation_.niveau == Niveau::Expert ? "expert"
                             : invitation_.niveau == Niveau::Fort ? "fort"
                                                                  : "facile";
        client_.creer(invitation_.url, nom, invitation_.joueurs, ordinateurs, niveau,
                      invitation_.empreinte);
    } else {
        client_.rejoindre(invitation_.adresses.empty() ? std::vector<QUrl>{invitation_.url}
                                                       : invitation_.adresses,
                          invitation_.code, nom, jetonGarde_, invitation_.empreinte);
    }
    const int code = QApplication::exec();
    client_.quitter();
    return code_ ? code_ : code;
}

void SessionDistante::montrerStatistiques() {
    if (!statistiques_) {
        QString raison;
        statistiques_.reset(creerVueStatistiques(&plateau_, &raison));
        if (!statistiques_) {
            services_.MsgBox(
                "Les statistiques ne peuvent pas être affichées : " + raison.toStdString(),
                BOUTONS_OK, "Cadastra");
            return;
        }
    }
    statistiques_->montrer(client_.statistiques());
}

bool SessionDistante::eventFilter(QObject* objet, QEvent* evenement) {
    // Deferred so that the board's close is done before the loop ends.
    if (evenement->type() == QEvent::Close && objet == &plateau_)
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    return QObject::eventFilter(objet, evenement);
}

}  // namespace cadastra
