#include "app/session.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "app/lignecommande.h"
#include "engine/plateau.h"
#include "engine/sauvegarde.h"
#include "platform/qtapp.h"
#include "windows/frmprison.h"

namespace cadastra {

namespace {
// The room kept for the journal beside the board, when the screen has it.
constexpr int LARGEUR_JOURNAL = 300;
// The least of it: "Plus grand" leaves that much at the board's right.
constexpr int LARGEUR_JOURNAL_MIN = 250;

// A new game is asked for, or one to replay from its seed: the saved game
// is not offered.
bool partieNeuve(const OptionsLancement& options) {
    return options.nouvelle || options.graine.has_value();
}

std::uint64_t graineDeLHorloge() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

Session::Session(const OptionsLancement& options, const Disque& disque, QtServices* services)
    : options_(options),
      servicesPropres_(
          services ? nullptr
                   : std::make_unique<QtServices>(options.graine.value_or(graineDeLHorloge()))),
      services_(services ? *services : *servicesPropres_),
      chargementAvance_(partieNeuve(options) ? std::nullopt
                                             : std::optional<Disque::Chargement>(disque.charger())),
      table_(services_, disque),
      fenetreJournal_(&plateau_) {
    plateau_.attacher(table_.partie());
    table_.regler(options.delai);
    table_.partie().observateurs.push_back(&sorties_);
    // The game is over once the final message is read: the board, the
    // journal and the statistics stay to be looked at and saved, the results
    // come beside them; there is nothing left to take up again.
    sorties_.fin = [this] {
        table_.disque().supprimer();
        QTimer::singleShot(0, this, &Session::montrerResultats);
    };
    table_.apresTour = [this] {
        if (fenetreStatistiques_ && fenetreStatistiques_->isVisible())
            fenetreStatistiques_->actualiser(table_.statistiques());
        direQuiJoue();
    };
    table_.journal().nouvelleLigne = [this](const std::string& ligne) {
        fenetreJournal_.ajouter(ligne);
    };
    // A person busy in a dialog of his own: the computers wait.
    table_.occupe = [] { return QApplication::activeModalWidget() != nullptr; };
    table_.echecEcriture = [this](const std::string& raison) {
        services_.MsgBox("La partie ne peut pas être enregistrée dans " +
                             table_.disque().dossier().toStdString() + " : " + raison +
                             ".\nLe jeu continue sans enregistrement.",
                         BOUTONS_OK, "Cadastra");
    };
    fenetreJournal_.finControles = [this] { return plateau_.finDesControles(); };
    connect(&fenetreJournal_, &FenetreJournal::fermee, this, [this] {
        reglages().setValue(QStringLiteral("affichage/journal"), false);
        plateau_.reserveADroite = 0;
    });
    // A box shown before the board (taking up a game, the set-up) carries
    // the game's icon as the board will; it is otherwise set once the board
    // has painted.
    services_.avantBoite = [this] { plateau_.poserIcones(); };
    // A box answered may end the command that opened it: the game is
    // written then.
    services_.apresBoite = [this] {
        if (enCours_) table_.enregistrer();
    };
    // A box addressed to a computer's seat is not for the people to
    // dismiss: what only informs is not shown, its words being meant for a
    // person at the screen (the journal tells the same in the third person,
    // and the status line says who plays); the computer answers its own
    // questions. A box for everyone is shown.
    services_.pourAutrui = [this](int siege) { return enCours_ && estOrdinateur(siege); };
    // The board gives commands for the seats played by people here.
    plateau_.definirSiegesIci([this](int siege) {
        return !estOrdinateur(siege) && !table_.occupant(siege).distant;
    });
    plateau_.quiJoue = [this](int siege) {
        const Occupant& o = table_.occupant(siege);
        if (!o.distant || o.ordinateur) return QString();
        const QString nom = QString::fromStdString(table_.partie().etat().joueurs[siege].nom);
        if (hote_ && hote_->connecte(siege)) return QStringLiteral("%1 joue depuis un autre ordinateur.").arg(nom);
        return QStringLiteral("On attend %1, qui joue depuis un autre ordinateur.").arg(nom);
    };
    plateau_.enAttente = [this] {
        if (!hote_ || hote_->questionA() == 0) return QString();
        return QStringLiteral("On attend la réponse de %1.")
            .arg(QString::fromStdString(table_.partie().etat().joueurs[hote_->questionA()].nom));
    };
    fenetreJournal_.discuter = [this](const std::string& texte) {
        if (hote_) hote_->discuter(siegeDeDiscussion(), texte);
    };
}

int Session::siegeDeDiscussion() const {
    const Etat& e = table_.partie().etat();
    auto ici = [&](int s) {
        const Occupant& o = table_.occupant(s);
        return s <= table_.nbJoueursDepart() && !o.ordinateur && !o.distant;
    };
    if (ici(e.joueurCourant)) return e.joueurCourant;
    for (int s = 1; s <= NB_SIEGES; ++s)
        if (ici(s) && e.joueurs[s].elimine == FAUX) return s;
    return e.joueurCourant;
}

bool Session::heberger(quint16 port, QString* erreur, const Sauvegarde::Reseau* reprise) {
    if (hote_) return true;
    QString raison;
    hote_.reset(ouvrirTable(table_, &raison));
    if (!hote_) {
        if (erreur)
            *erreur = QStringLiteral("le jeu en réseau ne peut pas être chargé (%1)").arg(raison);
        return false;
    }
    // Tests wait less for an answer, or for a remote player gone (ms).
    const int question = qEnvironmentVariableIntValue("CADASTRA_DELAI_QUESTION");
    const int absence = qEnvironmentVariableIntValue("CADASTRA_DELAI_ABSENCE");
    hote_->regler(question > 0 ? question : 120'000, absence > 0 ? absence : 120'000);
    if (reprise) {
        hote_->definirCode(QString::fromStdString(reprise->code));
        for (const Sauvegarde::PlaceDistante& p : reprise->places)
            hote_->reprendreEmpreinte(p.siege, p.empreinte, p.nom);
    }
    // Tests keep the table on this computer's loopback.
    const QString adresse = QString::fromLatin1(qgetenv("CADASTRA_ECOUTE"));
    if ((!options_.certificat.isEmpty() &&
         !hote_->securiser(options_.certificat, options_.cle, erreur)) ||
        !hote_->ecouter(adresse, port, erreur)) {
        hote_.reset();
        return false;
    }
    hote_->surChangement([this] {
        plateau_.actualiserCommandes();
        direQuiJoue();
    });
    fenetreJournal_.permettreDiscussion(true);
    const QString empreinte = hote_->empreinteCertificat();
    std::printf("table %s port %u%s\n", hote_->code().toLatin1().constData(),
                static_cast<unsigned>(hote_->port()),
                empreinte.isEmpty() ? "" : (" empreinte " + empreinte.toStdString()).c_str());
    std::fflush(stdout);
    plateau_.actualiserCommandes();
    return true;
}

void Session::dialogueHeberger() {
    QString erreur;
    if (!hote_ && !heberger(PORT_DEFAUT, &erreur) && !heberger(0, &erreur)) {
        services_.MsgBox("La table ne peut pas être ouverte : " + erreur.toStdString(), BOUTONS_OK,
                         "Héberger en réseau");
        return;
    }
    QStringList adresses = hote_->adresses();
    if (adresses.isEmpty()) adresses << QStringLiteral("127.0.0.1");
    QString invitations;
    const QString empreinte = hote_->empreinteCertificat();
    for (const QString& a : adresses)
        invitations += QStringLiteral("\n    %1:%2/%3").arg(a).arg(hote_->port()).arg(hote_->code()) +
                       (empreinte.isEmpty() ? QString() : QLatin1Char('/') + empreinte);
    services_.MsgBox(
        QStringLiteral("La table est ouverte aux autres ordinateurs.\n\nAdresse : %1\nPort : %2\n"
                       "Code de la table : %3\n\nÀ donner aux joueurs invités (Partie > "
                       "Rejoindre une partie…) :%4\n\nChoisissez dans le menu Joueurs les "
                       "places ouvertes aux joueurs distants.")
            .arg(adresses.join(QStringLiteral(", ")))
            .arg(hote_->port())
            .arg(hote_->code())
            .arg(invitations)
            .toStdString(),
        BOUTONS_OK, "Héberger en réseau");
}

void Session::dialogueRejoindre() {
    const auto texte = services_.InputBox(
        "Adresse de la table, son port et son code, par exemple 192.168.1.20:47311/AB3K7Q\n"
        "(ou l'adresse et le port d'un serveur de tables seuls, pour y créer une nouvelle table)");
    if (!texte) return;
    const auto invitation = lireInvitation(QString::fromStdString(*texte));
    const auto serveur = invitation ? std::nullopt : lireServeur(QString::fromStdString(*texte));
    if (!invitation && !serveur) {
        services_.MsgBox("Écrivez l'adresse, le port et le code ainsi : 192.168.1.20:47311/AB3K7Q",
                         BOUTONS_OK, "Rejoindre une partie");
        return;
    }
    QStringList arguments;
    if (invitation) {
        QStringList adresses;
        for (const QUrl& u : invitation->adresses) adresses << u.host() + QLatin1Char(':') + QString::number(u.port());
        arguments << QStringLiteral("--rejoindre")
                  << adresses.join(QLatin1Char(',')) + QLatin1Char('/') + invitation->code +
                         (invitation->empreinte.isEmpty() ? QString() : QLatin1Char('/') + invitation->empreinte);
    } else {
        const QUrl& u = serveur->url;
        const QString cible = u.host() + QLatin1Char(':') + QString::number(u.port()) +
                              (serveur->empreinte.isEmpty() ? QString() : QLatin1Char('/') + serveur->empreinte);
        if (services_.MsgBox("Créer une nouvelle table sur le serveur " + cible.toStdString() + " ?",
                             BOUTONS_OUI_NON, "Nouvelle table sur ce serveur") != REPONSE_OUI)
            return;
        int joueurs = 0;
        for (auto lu = services_.InputBox("Combien de joueurs à cette table (2 à 6) ?");;
             lu = services_.InputBoxAvecRaison("Combien de joueurs à cette table (2 à 6) ?",
                                               "Un nombre de 2 à 6.")) {
            if (!lu) return;
            bool ok = false;
            joueurs = QString::fromStdString(*lu).trimmed().toInt(&ok);
            if (ok && joueurs >= 2 && joueurs <= NB_SIEGES) break;
        }
        QStringList ordinateurs;
        const std::string question = "Places jouées par l'ordinateur, de 2 à " + decimal(joueurs) +
                                     ", séparées par des virgules (rien : aucune ; la place 1 est la vôtre)";
        for (auto lu = services_.InputBox(question);;
             lu = services_.InputBoxAvecRaison(question, "Des places de 2 à " + decimal(joueurs) + ".")) {
            if (!lu) return;
            ordinateurs.clear();
            bool bon = true;
            for (const QString& m : QString::fromStdString(*lu).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int siege = m.trimmed().toInt(&ok);
                if (!ok || siege < 2 || siege > joueurs || ordinateurs.contains(QString::number(siege))) bon = false;
                ordinateurs << QString::number(siege);
            }
            if (bon) break;
        }
        arguments << QStringLiteral("--nouvelle-table") << cible << QStringLiteral("--joueurs")
                  << QString::number(joueurs);
        if (!ordinateurs.isEmpty())
            arguments << QStringLiteral("--ordinateur") << ordinateurs.join(QLatin1Char(',')) << QStringLiteral("--niveau")
                      << QStringLiteral("fort");
    }
    // This game is kept; the program starts again at the other table.
    table_.enregistrer();
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) plateau_.close();
}

void Session::brancherMenus() {
    plateau_.actJournal->setChecked(fenetreJournal_.isVisible());
    connect(plateau_.actJournal, &QAction::toggled, this, &Session::montrerJournal);
    connect(&fenetreJournal_, &FenetreJournal::fermee, this,
            [this] { plateau_.actJournal->setChecked(false); });
    connect(plateau_.actEnregistrerJournal, &QAction::triggered, this,
            &Session::demanderFichierJournal);
    connect(plateau_.actNouvellePartie, &QAction::triggered, this, &Session::nouvellePartie);
    connect(plateau_.actStatistiques, &QAction::triggered, this, &Session::montrerStatistiques);
    connect(plateau_.menuJoueurs, &QMenu::aboutToShow, this, &Session::remplirMenuJoueurs);
    connect(plateau_.actHeberger, &QAction::triggered, this, &Session::dialogueHeberger);
    connect(plateau_.actRejoindre, &QAction::triggered, this, &Session::dialogueRejoindre);
    remplirMenuJoueurs();
}

void Session::remplirMenuJoueurs() {
    QMenu* menu = plateau_.menuJoueurs;
    menu->clear();
    const Partie& partie = table_.partie();
    // Each seat still in the game: a person here, or the computer at one of
    // its levels.
    for (int siege = 1; siege <= table_.nbJoueursDepart(); ++siege) {
        const Joueur& j = partie.etat().joueurs[siege];
        if (j.elimine != FAUX) continue;
        // A name is plain text: an "&" in it is not a shortcut.
        QString nom = QString::fromStdString(nomJournal(partie.etat(), siege));
        nom.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const Occupant actuel = table_.occupant(siege);
        auto* groupe = new QActionGroup(menu);
        const std::pair<const char*, std::optional<Niveau>> choix[] = {
            {" : humain", std::nullopt},
            {" : ordinateur facile", Niveau::Facile},
            {" : ordinateur fort", Niveau::Fort},
            {" : ordinateur expert", Niveau::Expert},
        };
        for (const auto& [texte, niveau] : choix) {
            const Occupant occupant{niveau.has_value(), niveau.value_or(actuel.niveau), false};
            QAction* a = menu->addAction(nom + QString::fromUtf8(texte));
            a->setObjectName(QStringLiteral("actSiege%1%2")
                                 .arg(siege)
                                 .arg(niveau ? static_cast<int>(*niveau) + 1 : 0));
            a->setCheckable(true);
            a->setChecked(!actuel.distant && actuel.ordinateur == occupant.ordinateur &&
                          (!actuel.ordinateur || actuel.niveau == occupant.niveau));
            groupe->addAction(a);
            connect(a, &QAction::triggered, this,
                    [this, siege, occupant] { confier(siege, occupant); });
        }
        // Open to a player at another computer, once the table is.
        if (hote_) {
            const std::string tenu = hote_->nom(siege);
            QString etat = tenu.empty() ? QStringLiteral(" (libre)")
                           : hote_->connecte(siege)
                               ? QStringLiteral(" (%1)").arg(QString::fromStdString(tenu))
                               : QStringLiteral(" (%1, absent)").arg(QString::fromStdString(tenu));
            etat.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction* a = menu->addAction(nom + QStringLiteral(" : joueur distant") + etat);
            a->setObjectName(QStringLiteral("actSiege%1Distant").arg(siege));
            a->setCheckable(true);
            a->setChecked(actuel.distant);
            groupe->addAction(a);
            connect(a, &QAction::triggered, this, [this, siege, actuel] {
                confier(siege, Occupant{false, actuel.niveau, true});
            });
            if (!tenu.empty()) {
                QAction* l = menu->addAction(nom + QStringLiteral(" : libérer la place"));
                l->setObjectName(QStringLiteral("actSiege%1Liberer").arg(siege));
                connect(l, &QAction::triggered, this, [this, siege] { hote_->liberer(siege); });
            }
        }
        menu->addSeparator();
    }
    QMenu* vitesse = menu->addMenu(QStringLiteral("&Vitesse de l'ordinateur"));
    auto* groupeVitesse = new QActionGroup(vitesse);
    for (const auto& [texte, cle] : {std::pair{QStringLiteral("&Lente"), "lente"},
                                     std::pair{QStringLiteral("&Normale"), "normale"},
                                     std::pair{QStringLiteral("&Rapide"), "rapide"},
                                     std::pair{QStringLiteral("&Immédiate"), "immediate"}}) {
        const int ms = *delaiDeVitesse(QString::fromLatin1(cle));
        QAction* a = vitesse->addAction(texte);
        a->setCheckable(true);
        a->setChecked(delai() == ms);
        groupeVitesse->addAction(a);
        connect(a, &QAction::triggered, this, [this, ms] { regler(ms); });
    }
}

void Session::montrerStatistiques() {
    if (!fenetreStatistiques_) {
        QString raison;
        fenetreStatistiques_.reset(creerVueStatistiques(&plateau_, &raison));
        if (!fenetreStatistiques_) {
            services_.MsgBox(
                "Les statistiques ne peuvent pas être affichées : " + raison.toStdString(),
                BOUTONS_OK, "Cadastra");
            return;
        }
    }
    fenetreStatistiques_->montrer(table_.statistiques());
}

void Session::montrerResultats() {
    const Partie& partie = table_.partie();
    if (!partie.finie()) return;
    if (!fenetreResultats_) fenetreResultats_ = std::make_unique<FenetreResultats>(&plateau_);
    fenetreResultats_->montrer(classement(partie.etat(), table_.nbJoueursDepart(),
                                          sorties_.sortants, table_.journal().lignes()));
    // Over the middle of the board.
    const QRect cadre = plateau_.frameGeometry();
    fenetreResultats_->move(cadre.center() - fenetreResultats_->rect().center());
}

void Session::direQuiJoue() {
    const Partie& partie = table_.partie();
    const Etat& e = partie.etat();
    if (partie.finie())
        fenetreJournal_.annoncer(phrase(e, Evenement(Evenement::Genre::Fin, e.joueurCourant)));
    else if (estOrdinateur(e.joueurCourant))
        fenetreJournal_.annoncer("L'ordinateur joue pour " + nomJournal(e, e.joueurCourant) + ".");
    else
        fenetreJournal_.annoncer(std::string());
}

void Session::demanderFichierJournal() {
    const QString chemin = QFileDialog::getSaveFileName(
        &plateau_, QStringLiteral("Enregistrer le journal"),
        dossierDesDocuments() + QStringLiteral("/journal-cadastra.txt"),
        QStringLiteral("Texte (*.txt)"));
    if (chemin.isEmpty()) return;
    QString erreur;
    if (!enregistrerJournal(chemin, &erreur))
        services_.MsgBox("Le journal ne peut pas être enregistré dans " + chemin.toStdString() +
                             " : " + erreur.toStdString(),
                         BOUTONS_OK, "Cadastra");
}

void Session::nouvellePartie() {
    // A game over is not abandoned: nothing is asked.
    if (!table_.partie().finie() &&
        services_.MsgBox("Abandonner la partie en cours et en commencer une nouvelle ?",
                         BOUTONS_OUI_NON, "Nouvelle partie") != REPONSE_OUI)
        return;
    // The new game is set up aside: Cancel at its prompts leaves the current
    // one as it was.
    Partie neuve(services_);
    if (!CHARGEMENT(neuve)) return;
    sorties_.sortants.clear();
    if (fenetreResultats_) fenetreResultats_->close();
    plateau_.fermerTitre();
    plateau_.fermerMaison();
    plateau_.fermerPrison();
    plateau_.montrerPlateau(true);
    table_.disque().mettreDeCote(QStringLiteral("partie-precedente.json"));
    fenetreJournal_.remplacer({});
    table_.remplacer(neuve.etat());
    table_.partie().montrer();
    plateau_.actualiser();
}

Session::~Session() {
    hote_.reset();
    services_.avantBoite = nullptr;
    services_.apresBoite = nullptr;
    sorties_.fin = nullptr;
    services_.pourAutrui = nullptr;
    if (qApp) qApp->removeEventFilter(this);
}

int Session::executer() {
    // The program ends when the board is closed (a game over included),
    // never because a box closed while the board was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!commencer()) return 0;

    // A prisoner taken up before he chose has his window, the board hidden.
    const bool plateauVisible = !plateau_.prison() || !plateau_.prison()->isVisible();
    if (plateauVisible) plateau_.show();
    brancherMenus();
    enCours_ = true;
    if (options_.heberger || repriseReseau_) {
        QString erreur;
        const quint16 port = options_.heberger ? *options_.heberger
                                               : static_cast<quint16>(repriseReseau_->port);
        if (!heberger(port, &erreur, repriseReseau_ ? &*repriseReseau_ : nullptr)) {
            std::fprintf(stderr, "cadastra : la table ne peut pas être ouverte : %s\n",
                         erreur.toUtf8().constData());
            table_.fermer();
            return 1;
        }
    }
    plateau_.actualiserCommandes();
    qApp->installEventFilter(this);
    // The board first: the journal, the first write and the computer's first
    // move wait until it has painted.
    if (plateauVisible) {
        attendrePeinture_ = true;
        // A board that is never painted (no screen to paint on) waits no more.
        QTimer::singleShot(500, this, [this] {
            if (!attendrePeinture_) return;
            attendrePeinture_ = false;
            apresPremierePeinture();
        });
    } else {
        apresPremierePeinture();
    }

    const int code = QApplication::exec();
    qApp->removeEventFilter(this);
    table_.fermer();
    return code;
}

bool Session::commencer() {
    if (partieNeuve(options_)) {
        table_.disque().mettreDeCote(QStringLiteral("partie-precedente.json"));
    } else {
        const Disque::Chargement chargement = chargementAvance_
                                                  ? *std::exchange(chargementAvance_, std::nullopt)
                                                  : table_.disque().charger();
        if (chargement.trouvee == Disque::Trouvee::Illisible) {
            services_.MsgBox(
                "La partie enregistrée est illisible : " + chargement.raison.toStdString() +
                    ". Une nouvelle partie commence.",
                BOUTONS_OK, "Cadastra");
            table_.disque().mettreDeCote(QStringLiteral("partie-illisible.json"));
        } else if (chargement.trouvee == Disque::Trouvee::Lue) {
            const Sauvegarde& s = *chargement.sauvegarde;
            if (s.finie) {
                table_.disque().supprimer();
            } else if (services_.MsgBox("Reprendre la partie en cours ?\n" + resumePartie(s.etat),
                                        BOUTONS_OUI_NON, "Cadastra") == REPONSE_OUI) {
                reprendre(s);
                return true;
            } else {
                table_.disque().mettreDeCote(QStringLiteral("partie-precedente.json"));
            }
        }
    }
    if (!CHARGEMENT(table_.partie())) return false;
    std::array<Occupant, NB_SIEGES + 1> occupants{};
    for (const int siege : options_.ordinateurs) {
        const auto i = static_cast<std::size_t>(siege);
        occupants[i] = Occupant{true, options_.niveauxSieges[i].value_or(options_.niveau), false};
    }
    for (const int siege : options_.distants) occupants[static_cast<std::size_t>(siege)].distant = true;
    table_.debuter(occupants);
    return true;
}

void Session::apresPremierePeinture() {
    plateau_.poserIcones();
    fenetreJournal_.remplacer(table_.journal().lignes());
    direQuiJoue();
    if (reglages().value(QStringLiteral("affichage/journal"), true).toBool()) {
        // A prisoner taken up chooses first, the board hidden: the journal
        // comes with the board, beside it once it has taken its place.
        if (plateau_.isVisible())
            placerJournal();
        else
            journalAuRetour_ = true;
    }
    // The keyboard goes to the board (its D, A and S keys), also where no
    // window manager hands it over.
    if (plateau_.isVisible()) plateau_.activateWindow();
    table_.ouvrir();
}

void Session::placerJournal() {
    // Room for the journal at the board's right: the board moves left as far
    // as its frame stays on the screen.
    if (const QScreen* ecran = plateau_.screen(); ecran && !plateau_.isMaximized()) {
        const QRect libre = ecran->availableGeometry();
        const QRect cadre = plateau_.frameGeometry();
        const int manque = cadre.right() + LARGEUR_JOURNAL - libre.right();
        const int recul = std::min(manque, cadre.left() - libre.left());
        if (recul > 0) plateau_.move(plateau_.pos() - QPoint(recul, 0));
    }
    fenetreJournal_.placerPresDe(plateau_);
    fenetreJournal_.show();
    // Larger, the board still leaves the journal its room.
    plateau_.reserveADroite = LARGEUR_JOURNAL_MIN;
    plateau_.actJournal->setChecked(true);
}

void Session::reprendre(const Sauvegarde& s) {
    table_.reprendre(s);
    Partie& partie = table_.partie();
    partie.montrer();
    plateau_.actualiserMarques();
    // A table that was open to other computers opens again, on its port and
    // with its code: its players' screens come back to it by themselves.
    if (s.reseau) repriseReseau_ = s.reseau;
    if (partie.phase() == Phase::ChoixPrison) plateau_.attendreChoixPrison();
}

std::optional<int> delaiDeVitesse(const QString& vitesse) {
    return cadastra::delaiDeVitesse(vitesse.toStdString());
}

void Session::confier(int siege, const Occupant& occupant) {
    table_.confier(siege, occupant);
    if (hote_) hote_->siegesModifies();
    // The board's commands follow who plays the seat now.
    plateau_.actualiserCommandes();
    plateau_.suivreChoixPrison();
    direQuiJoue();
}

void Session::montrerJournal(bool visible) {
    reglages().setValue(QStringLiteral("affichage/journal"), visible);
    if (visible && !fenetreJournal_.isVisible()) {
        placerJournal();
    } else if (!visible) {
        fenetreJournal_.hide();
        plateau_.reserveADroite = 0;
    }
}

bool Session::enregistrerJournal(const QString& chemin, QString* erreur) {
    QSaveFile fichier(chemin);
    const QByteArray texte = QByteArray::fromStdString(table_.journal().texte());
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(texte) != texte.size() ||
        !fichier.commit()) {
        if (erreur) *erreur = fichier.errorString();
        return false;
    }
    return true;
}

bool Session::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::Paint && attendrePeinture_ && objet == &plateau_) {
        attendrePeinture_ = false;
        QTimer::singleShot(0, this, &Session::apresPremierePeinture);
    }
    if ((evenement->type() == QEvent::Resize || evenement->type() == QEvent::Move) &&
        objet == &plateau_ && fenetreJournal_.isVisible() &&
        !fenetreJournal_.deplaceParLeJoueur()) {
        // The journal where the game put it (beside the board's right edge,
        // or at the screen's where there was no room) is put there again when
        // the board moves or changes size: a scale, a maximised board and
        // back, the room made again for it. One the player put elsewhere
        // stays where he put it.
        const bool taille = evenement->type() == QEvent::Resize &&
                            static_cast<QResizeEvent*>(evenement)->oldSize().isValid();
        QTimer::singleShot(0, this, [this, taille] {
            if (!fenetreJournal_.isVisible() || fenetreJournal_.deplaceParLeJoueur()) return;
            if (taille)
                placerJournal();
            else
                fenetreJournal_.placerPresDe(plateau_);
        });
    }
    if (evenement->type() == QEvent::Show && journalAuRetour_ && objet == &plateau_) {
        journalAuRetour_ = false;
        // After the board's own first placing (centred on its screen).
        QTimer::singleShot(0, this, &Session::placerJournal);
    }
    if (evenement->type() == QEvent::Close && objet == &plateau_)
        // Closing the board ends the program once the close is done; the
        // game is written as the program ends.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    return QObject::eventFilter(objet, evenement);
}

}  // namespace cadastra
