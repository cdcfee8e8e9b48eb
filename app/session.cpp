#include "app/session.h"

#include <QApplication>
#include <QEvent>
#include <chrono>

#include "engine/plateau.h"
#include "engine/sauvegarde.h"
#include "windows/frmprison.h"

namespace cadastra {

namespace {
std::uint64_t graineDeLHorloge() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

Session::Session(const OptionsLancement& options, const Disque& disque)
    : options_(options),
      disque_(disque),
      services_(options.graine.value_or(graineDeLHorloge())),
      partie_(services_, plateau_) {
    plateau_.attacher(partie_);
    minuteur_.setSingleShot(true);
    minuteur_.setInterval(0);
    connect(&minuteur_, &QTimer::timeout, this, &Session::enregistrer);
    // A box answered may end the click that opened it.
    services_.apresBoite = [this] {
        if (aEnregistrer_) minuteur_.start();
    };
}

Session::~Session() {
    services_.apresBoite = nullptr;
    if (qApp) qApp->removeEventFilter(this);
}

int Session::executer() {
    // The program ends when the board is closed or the game is over, never
    // because a box closed while the board was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!commencer()) return 0;

    // A prisoner taken up before he chose has his window, the board hidden.
    if (!plateau_.prison() || !plateau_.prison()->isVisible()) plateau_.show();
    enCours_ = true;
    qApp->installEventFilter(this);
    enregistrer();

    const int code = QApplication::exec();
    qApp->removeEventFilter(this);
    if (partie_.finie)
        disque_.supprimer();
    else
        enregistrer();
    return code;
}

bool Session::commencer() {
    if (options_.nouvelle || options_.graine) {
        disque_.mettreDeCote(QStringLiteral("partie-precedente.json"));
    } else {
        const Disque::Chargement chargement = disque_.charger();
        if (chargement.trouvee == Disque::Trouvee::Illisible) {
            services_.MsgBox(
                "La partie enregistrée est illisible : " + chargement.raison.toStdString() +
                    ". Une nouvelle partie commence.",
                BOUTONS_OK, "Cadastra");
            disque_.mettreDeCote(QStringLiteral("partie-illisible.json"));
        } else if (chargement.trouvee == Disque::Trouvee::Lue) {
            const Sauvegarde& s = *chargement.sauvegarde;
            if (s.finie) {
                disque_.supprimer();
            } else if (services_.MsgBox("Reprendre la partie en cours ?\n" + resumePartie(s.etat),
                                        BOUTONS_OUI_NON, "Cadastra") == REPONSE_OUI) {
                reprendre(s);
                return true;
            } else {
                disque_.mettreDeCote(QStringLiteral("partie-precedente.json"));
            }
        }
    }
    if (!CHARGEMENT(partie_)) return false;
    nbJoueursDepart_ = partie_.e.nbJoueurs;
    return true;
}

void Session::reprendre(const Sauvegarde& s) {
    services_.semer(s.graine);
    services_.generateur().reprendre(s.generateur);
    restaurer(partie_, s);
    nbJoueursDepart_ = s.nbJoueursDepart;
    Place pions[NB_SIEGES + 1] = {};
    if (s.pions)
        for (int siege = 1; siege <= NB_SIEGES; ++siege) pions[siege] = (*s.pions)[siege];
    REAFFICHER(partie_, s.pions ? pions : nullptr);
    if (s.prisonEnAttente) {
        plateau_.montrerPlateau(false);
        plateau_.chargerPrison();
    }
}

std::string Session::document() const {
    Sauvegarde s = photographier(partie_, nbJoueursDepart_);
    s.graine = services_.graine();
    s.generateur = services_.generateur().etat();
    s.prisonEnAttente = plateau_.prison() && plateau_.prison()->isVisible();
    std::array<Place, NB_SIEGES + 1> pions{};
    for (int siege = 1; siege <= NB_SIEGES; ++siege)
        pions[siege] = {plateau_.pionTop(siege), plateau_.pionLeft(siege)};
    s.pions = pions;
    return ecrireSauvegarde(s);
}

void Session::enregistrer() {
    if (!enCours_ || partie_.finie) return;
    // In the middle of a click (a box waits): the state is half-way. The
    // click is written once it is over.
    if (services_.boiteOuverte()) {
        aEnregistrer_ = true;
        return;
    }
    aEnregistrer_ = false;
    std::string texte = document();
    if (texte == dernierEcrit_) return;
    QString erreur;
    if (disque_.ecrire(texte, &erreur)) {
        dernierEcrit_ = std::move(texte);
        return;
    }
    if (averti_) return;
    averti_ = true;
    services_.MsgBox("La partie ne peut pas être enregistrée dans " +
                         disque_.dossier().toStdString() + " : " + erreur.toStdString() +
                         ".\nLe jeu continue sans enregistrement.",
                     BOUTONS_OK, "Cadastra");
}

bool Session::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Close:
            aEnregistrer_ = true;
            minuteur_.start();
            if (objet == &plateau_ && evenement->type() == QEvent::Close)
                // Closing the board ends the program once the close is done;
                // the game stays saved.
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            break;
        default:
            break;
    }
    return QObject::eventFilter(objet, evenement);
}

}  // namespace cadastra
