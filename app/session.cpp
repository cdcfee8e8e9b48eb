#include "app/session.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <chrono>
#include <utility>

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
      disque_(disque),
      servicesPropres_(
          services ? nullptr
                   : std::make_unique<QtServices>(options.graine.value_or(graineDeLHorloge()))),
      services_(services ? *services : *servicesPropres_),
      chargementAvance_(partieNeuve(options)
                            ? std::nullopt
                            : std::optional<Disque::Chargement>(disque_.charger())),
      partie_(services_, plateau_),
      fenetreJournal_(&plateau_) {
    plateau_.attacher(partie_);
    partie_.observateurs.push_back(&journal_);
    partie_.observateurs.push_back(&releveur_);
    partie_.observateurs.push_back(&sorties_);
    // The game is over once the final message is read: the board, the
    // journal and the statistics stay to be looked at and saved, the results
    // come beside them; there is nothing left to take up again.
    sorties_.fin = [this] {
        disque_.supprimer();
        QTimer::singleShot(0, this, &Session::montrerResultats);
    };
    releveur_.apres = [this] {
        if (fenetreStatistiques_ && fenetreStatistiques_->isVisible())
            fenetreStatistiques_->actualiser(releveur_.statistiques);
        direQuiJoue();
    };
    journal_.nouvelleLigne = [this](const std::string& ligne) { fenetreJournal_.ajouter(ligne); };
    fenetreJournal_.finControles = [this] { return plateau_.finDesControles(); };
    // A box for a computer's seat speaks to a person at the screen ("Vous
    // avez perdu…", "Vous gagnez…"): its words are not his. The journal
    // tells the same in the third person, with his name; the status line
    // says who plays (direQuiJoue).
    services_.annonce = [](const std::string&) {};
    connect(&fenetreJournal_, &FenetreJournal::fermee, this, [this] {
        reglages().setValue(QStringLiteral("affichage/journal"), false);
        plateau_.reserveADroite = 0;
    });
    minuteur_.setSingleShot(true);
    minuteur_.setInterval(0);
    connect(&minuteur_, &QTimer::timeout, this, &Session::enregistrer);
    niveaux_.fill(options.niveau);
    minuteurOrdinateur_.setSingleShot(true);
    minuteurOrdinateur_.setInterval(options.delai);
    connect(&minuteurOrdinateur_, &QTimer::timeout, this, &Session::agirOrdinateur);
    // A box shown before the board (taking up a game, the set-up) carries
    // the game's icon as the board will; it is otherwise set once the board
    // has painted.
    services_.avantBoite = [this] { plateau_.poserIcones(); };
    // A box answered may end the click that opened it.
    services_.apresBoite = [this] {
        if (aEnregistrer_) minuteur_.start();
    };
    // A box addressed to a computer's seat is not for the people to
    // dismiss: what only informs goes to the status line, and the computer
    // answers its own questions. A box for everyone is shown.
    services_.pourAutrui = [this](int siege) { return enCours_ && estOrdinateur(siege); };
    // The game is written after every command that ran, whatever gave it
    // (mouse, keyboard, menu, an assistive tool, a computer): once the
    // command is over, never half-way through it.
    partie_.apresCommande = [this] {
        aEnregistrer_ = true;
        minuteur_.start();
    };
    // The board gives commands for the seats played by people here.
    plateau_.definirSiegesIci([this](int siege) { return !estOrdinateur(siege); });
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
    remplirMenuJoueurs();
}

void Session::remplirMenuJoueurs() {
    QMenu* menu = plateau_.menuJoueurs;
    menu->clear();
    for (int siege = 1; siege <= nbJoueursDepart_; ++siege) {
        const Joueur& j = partie_.etat().joueurs[siege];
        if (j.elimine != FAUX) continue;
        const QString nom = QString::fromStdString(nomJournal(partie_.etat(), siege));
        const bool ordi = estOrdinateur(siege);
        // A name is plain text: an "&" in it is not a shortcut.
        QString texte = nom;
        texte.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = menu->addAction(
            texte + (ordi ? QStringLiteral(" : ordinateur") : QStringLiteral(" : humain")));
        a->setObjectName(QStringLiteral("actSiege%1").arg(siege));
        a->setCheckable(true);
        a->setChecked(ordi);
        a->setToolTip(ordi ? QStringLiteral("Rendre ce siège à un joueur")
                           : QStringLiteral("Confier ce siège à l'ordinateur"));
        connect(a, &QAction::triggered, this,
                [this, siege, ordi] { confierAuxOrdinateurs(siege, !ordi); });
    }
    menu->addSeparator();
    QMenu* niveau = menu->addMenu(QStringLiteral("&Niveau de l'ordinateur"));
    auto* groupeNiveau = new QActionGroup(niveau);
    for (const auto& [texte, n] : {std::pair{QStringLiteral("&Facile"), Niveau::Facile},
                                   std::pair{QStringLiteral("F&ort"), Niveau::Fort},
                                   std::pair{QStringLiteral("&Expert"), Niveau::Expert}}) {
        QAction* a = niveau->addAction(texte);
        a->setCheckable(true);
        a->setChecked(niveaux_[1] == n);
        groupeNiveau->addAction(a);
        connect(a, &QAction::triggered, this, [this, n = n] { choisirNiveau(n); });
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
    fenetreStatistiques_->montrer(releveur_.statistiques);
}

void Session::montrerResultats() {
    if (!partie_.finie()) return;
    if (!fenetreResultats_) fenetreResultats_ = std::make_unique<FenetreResultats>(&plateau_);
    fenetreResultats_->montrer(
        classement(partie_.etat(), nbJoueursDepart_, sorties_.sortants, journal_.lignes()));
    // Over the middle of the board.
    const QRect cadre = plateau_.frameGeometry();
    fenetreResultats_->move(cadre.center() - fenetreResultats_->rect().center());
}

void Session::direQuiJoue() {
    const Etat& e = partie_.etat();
    if (partie_.finie())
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
    if (!partie_.finie() &&
        services_.MsgBox("Abandonner la partie en cours et en commencer une nouvelle ?",
                         BOUTONS_OUI_NON, "Nouvelle partie") != REPONSE_OUI)
        return;
    // The new game is set up aside: Cancel at its prompts leaves the current
    // one as it was.
    AffichageMuet muet;
    Partie neuve(services_, muet);
    if (!CHARGEMENT(neuve)) return;
    minuteurOrdinateur_.stop();
    joueur_.reset();
    offresRefusees_.clear();
    sorties_.sortants.clear();
    if (fenetreResultats_) fenetreResultats_->close();
    plateau_.fermerTitre();
    plateau_.fermerMaison();
    plateau_.fermerPrison();
    plateau_.montrerPlateau(true);
    disque_.mettreDeCote(QStringLiteral("partie-precedente.json"));
    dernierEcrit_.clear();

    partie_.commencer(neuve.etat());
    nbJoueursDepart_ = partie_.etat().nbJoueurs;
    for (int siege = nbJoueursDepart_ + 1; siege <= NB_SIEGES; ++siege)
        ordinateur_[static_cast<std::size_t>(siege)] = false;
    installerDecideurs();
    int depart[NB_SIEGES + 1];
    for (int& place : depart) place = CASE_COIN_DEPART;
    REAFFICHER(partie_, depart);
    INTRO(partie_);
    plateau_.actualiser();
    journal_.vider();
    fenetreJournal_.remplacer({});
    releveur_.statistiques = Statistiques();
    releveur_.statistiques.noterTour(partie_.etat());
    if (fenetreStatistiques_) fenetreStatistiques_->actualiser(releveur_.statistiques);
    journal_.evenement(partie_, Evenement(Evenement::Genre::Tour, partie_.etat().joueurCourant));
    enregistrer();
}

Session::~Session() {
    services_.avantBoite = nullptr;
    services_.apresBoite = nullptr;
    services_.annonce = nullptr;
    journal_.nouvelleLigne = nullptr;
    partie_.observateurs.clear();
    releveur_.apres = nullptr;
    sorties_.fin = nullptr;
    partie_.decideurs.fill(nullptr);
    partie_.apresCommande = nullptr;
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
    installerDecideurs();
    brancherMenus();
    enCours_ = true;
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
    if (partie_.finie())
        disque_.supprimer();
    else
        enregistrer();
    return code;
}

bool Session::commencer() {
    if (partieNeuve(options_)) {
        disque_.mettreDeCote(QStringLiteral("partie-precedente.json"));
    } else {
        const Disque::Chargement chargement =
            chargementAvance_ ? *std::exchange(chargementAvance_, std::nullopt) : disque_.charger();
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
    nbJoueursDepart_ = partie_.etat().nbJoueurs;
    releveur_.statistiques.noterTour(partie_.etat());
    // The journal opens on the first player's turn.
    journal_.evenement(partie_, Evenement(Evenement::Genre::Tour, partie_.etat().joueurCourant));
    for (const int siege : options_.ordinateurs)
        if (siege <= nbJoueursDepart_) ordinateur_[static_cast<std::size_t>(siege)] = true;
    return true;
}

void Session::apresPremierePeinture() {
    plateau_.poserIcones();
    fenetreJournal_.remplacer(journal_.lignes());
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
    enregistrer();
    planifierOrdinateur();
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
    services_.semer(s.graine);
    services_.generateur().reprendre(s.generateur);
    restaurer(partie_, s);
    nbJoueursDepart_ = s.nbJoueursDepart;
    ordinateur_.fill(false);
    for (const int siege : s.ordinateurs) ordinateur_[static_cast<std::size_t>(siege)] = true;
    niveaux_.fill(s.niveau);
    REAFFICHER(partie_, s.pions ? s.pions->data() : nullptr);
    plateau_.actualiserMarques();
    journal_.reprendre(s.journal);
    releveur_.statistiques = s.statistiques;
    if (partie_.phase() == Phase::ChoixPrison) plateau_.attendreChoixPrison();
}

std::string Session::document() const {
    Sauvegarde s = photographier(partie_, nbJoueursDepart_);
    s.graine = services_.graine();
    s.generateur = services_.generateur().etat();
    s.prisonEnAttente = partie_.phase() == Phase::ChoixPrison;
    std::array<int, NB_SIEGES + 1> pions{};
    for (int siege = 1; siege <= NB_SIEGES; ++siege) pions[siege] = plateau_.pionCase(siege);
    s.pions = pions;
    for (int siege = 1; siege <= NB_SIEGES; ++siege)
        if (ordinateur_[static_cast<std::size_t>(siege)]) s.ordinateurs.push_back(siege);
    s.niveau = niveaux_[1];
    s.journal = journal_.lignes();
    s.statistiques = releveur_.statistiques;
    return ecrireSauvegarde(s);
}

void Session::enregistrer() {
    if (!enCours_ || partie_.finie()) return;
    // In the middle of a click (a box waits): the state is half-way. The
    // click is written once it is over.
    if (services_.boiteOuverte()) {
        aEnregistrer_ = true;
        return;
    }
    aEnregistrer_ = false;
    ecrire();
    planifierOrdinateur();
}

void Session::ecrire() {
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

std::optional<int> delaiDeVitesse(const QString& vitesse) {
    if (vitesse == QLatin1String("lente")) return 1200;
    if (vitesse == QLatin1String("normale")) return 500;
    if (vitesse == QLatin1String("rapide")) return 150;
    if (vitesse == QLatin1String("immediate") || vitesse == QString::fromUtf8("immédiate"))
        return 0;
    return std::nullopt;
}

bool Session::estOrdinateur(int siege) const {
    return siege >= 1 && siege <= NB_SIEGES && ordinateur_[static_cast<std::size_t>(siege)];
}

void Session::confierAuxOrdinateurs(int siege, bool ordinateur) {
    if (siege < 1 || siege > NB_SIEGES) return;
    ordinateur_[static_cast<std::size_t>(siege)] = ordinateur;
    if (siege == siegeJoueur_) joueur_.reset();
    installerDecideurs();
    // The board's commands follow who plays the seat now.
    plateau_.actualiserCommandes();
    direQuiJoue();
    enregistrer();
    planifierOrdinateur();
}

void Session::regler(int delai) { minuteurOrdinateur_.setInterval(std::max(0, delai)); }

void Session::choisirNiveau(Niveau niveau) {
    niveaux_.fill(niveau);
    joueur_.reset();
    installerDecideurs();
    enregistrer();
}

void Session::installerDecideurs() {
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        const auto i = static_cast<std::size_t>(siege);
        if (ordinateur_[i]) {
            if (!decideurs_[i] || decideurs_[i]->niveau() != niveaux_[i])
                decideurs_[i] = std::make_unique<DecideurOrdinateur>(niveaux_[i]);
            partie_.decideurs[i] = decideurs_[i].get();
        } else {
            partie_.decideurs[i] = nullptr;
        }
    }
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
    const QByteArray texte = QByteArray::fromStdString(journal_.texte());
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(texte) != texte.size() ||
        !fichier.commit()) {
        if (erreur) *erreur = fichier.errorString();
        return false;
    }
    return true;
}

void Session::planifierOrdinateur() {
    if (!enCours_ || partie_.finie() || !estOrdinateur(partie_.etat().joueurCourant)) return;
    if (!minuteurOrdinateur_.isActive()) minuteurOrdinateur_.start();
}

void Session::agirOrdinateur() {
    if (!enCours_ || partie_.finie()) return;
    const int siege = partie_.etat().joueurCourant;
    if (!estOrdinateur(siege)) return;
    // Someone is answering a box, or a person's click is under way: later.
    if (services_.boiteOuverte() || QApplication::activeModalWidget()) {
        minuteurOrdinateur_.start();
        return;
    }
    if (!joueur_ || siegeJoueur_ != siege) {
        joueur_ = std::make_unique<JoueurOrdinateur>(niveaux_[static_cast<std::size_t>(siege)]);
        joueur_->refusees = &offresRefusees_;
        siegeJoueur_ = siege;
    }
    if (!joueur_->agir(partie_, partie_.phase() == Phase::ChoixPrison, &niveaux_)) {
        // The turn is over; a turn that ends where it began twice running
        // cannot be played by the computer: the seat waits for a person.
        joueur_.reset();
        toursSansEffet_ = partie_.etat().joueurCourant == siege ? toursSansEffet_ + 1 : 0;
        if (toursSansEffet_ >= 2) {
            toursSansEffet_ = 0;
            return;
        }
    } else {
        toursSansEffet_ = 0;
    }
    enregistrer();
    planifierOrdinateur();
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
