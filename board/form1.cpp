#include "board/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "board/artwork.h"
#include "board/geometrie.h"
#include "board/grille.h"
#include "board/imagede.h"
#include "board/marques.h"
#include "board/pion.h"
#include "board/reactions.h"
#include "board/regles.h"
#include "cadastra_version.h"
#include "engine/partie.h"
#include "engine/tour.h"
#include "model/catalogue.h"
#include "platform/polices.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"
#include "ui/bouton.h"
#include "ui/couleurs.h"
#include "ui/texte.h"
#include "ui/twips.h"
#include "windows/frmechange.h"
#include "windows/frmmaison.h"
#include "windows/frmprison.h"
#include "windows/frmtitre.h"

namespace cadastra {

namespace {

struct PlaceSiege {
    int argentLeft, argentTop, grilleLeft, grilleTop;
};
// Money label and property grid of each seat, in twips.
constexpr PlaceSiege SIEGES[7] = {
    {0, 0, 0, 0},
    {8230, 200, 8230, 400},
    {9490, 200, 9490, 400},
    {10740, 200, 10740, 400},
    {8230, 4100, 8230, 4300},
    {9490, 4100, 9490, 4300},
    {10740, 4100, 10740, 4300},
};

struct PlaceMaison {
    int categorie, terrain;
    int left, top, width, height;
};
// House-count labels, in the order they are laid out: the squares of a side
// are 750 twips apart.
constexpr PlaceMaison MAISONS[22] = {
    {1, 1, 6780, 7560, 730, 250}, {1, 2, 5280, 7560, 730, 250}, {2, 1, 3030, 7560, 730, 250},
    {2, 2, 1530, 7560, 730, 250}, {2, 3, 780, 7560, 730, 250},  {3, 1, 510, 6810, 250, 730},
    {3, 2, 510, 5310, 250, 730},  {3, 3, 510, 4560, 250, 730},  {4, 1, 570, 3060, 200, 730},
    {4, 2, 570, 1560, 200, 730},  {4, 3, 570, 810, 200, 730},   {5, 1, 780, 540, 730, 250},
    {5, 2, 2280, 540, 730, 250},  {5, 3, 3030, 540, 730, 250},  {6, 1, 4530, 540, 730, 250},
    {6, 2, 5280, 540, 730, 250},  {6, 3, 6780, 540, 730, 250},  {7, 1, 7530, 810, 250, 730},
    {7, 2, 7530, 1560, 250, 730}, {7, 3, 7530, 3060, 250, 730}, {8, 1, 7530, 5310, 250, 730},
    {8, 2, 7530, 6810, 250, 730},
};

QLabel* etiquette(QWidget* parent, const QString& nom) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void colorer(QWidget* w, const QColor& fond, const QColor& texte) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, fond);
    if (texte.isValid()) palette.setColor(QPalette::WindowText, texte);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

QFont tahoma() { return QFont(familleDessin(QStringLiteral("Tahoma")), 7); }

// The sizes the Affichage menu steps through, from the design's.
constexpr double ECHELLE_MIN = 0.6;
constexpr double ECHELLE_MAX = 3.0;
constexpr double PAS_ECHELLE = 1.2;
// The drawing area of the design, in pixels at scale 1 (not rounded).
constexpr double LARGEUR_DESIGN = 15000 / 15.0;
constexpr double HAUTEUR_DESIGN = 10000 / 15.0;

// Where the board's size is kept between runs.
constexpr const char* CLE_ECHELLE = "plateau/echelle";
constexpr const char* CLE_MAXIMISE = "plateau/maximise";

// A help window: plain or simple rich text of our own, no user text (the
// rules: board/regles.cpp).
const char* const AIDE_RACCOURCIS = R"(<h3>Plateau</h3>
<table cellspacing="4">
<tr><td><b>D</b></td><td>DE : lancer les dés</td></tr>
<tr><td><b>A</b></td><td>Action : les titres de propriétés</td></tr>
<tr><td><b>S</b></td><td>Joueur Suivant</td></tr>
<tr><td><b>Ctrl++</b></td><td>Plus grand</td></tr>
<tr><td><b>Ctrl+-</b></td><td>Plus petit</td></tr>
<tr><td><b>Ctrl+0</b></td><td>Taille normale</td></tr>
<tr><td><b>Ctrl+J</b></td><td>Journal</td></tr>
<tr><td><b>Ctrl+Q</b></td><td>Quitter</td></tr>
</table>
<h3>Petites fenêtres</h3>
<table cellspacing="4">
<tr><td><b>Entrée</b></td><td>le bouton principal : OK en prison, « Acheter » pour les maisons,
« Proposer l'échange » pour un échange</td></tr>
<tr><td><b>Échap</b></td><td>ferme la fenêtre (en prison : « Tenter le double »)</td></tr>
<tr><td><b>Tab</b></td><td>passe d'un contrôle au suivant</td></tr>
</table>)";

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) { construire(); }

Form1::~Form1() {
    // The small windows belong to the board; the ones being closed go first.
    delete titre_.data();
    delete maison_.data();
    delete prison_.data();
}

void Form1::closeEvent(QCloseEvent* evenement) {
    fermeture_ = true;
    if (place_) retenirTaille();
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre != this && fenetre->isVisible()) fenetre->close();
    QWidget::closeEvent(evenement);
}

// Looking the icon up in the desktop's icon theme reads the theme's folders:
// the program does it once the board has painted.
void Form1::poserIcones() {
    if (icones_) return;
    icones_ = true;
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(CADASTRA_ID)));
    setWindowIcon(QIcon::fromTheme(QStringLiteral(CADASTRA_ID), PlateauDessine::icone()));
}

void Form1::construire() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Cadastra"));
    colorer(this, QColor(192, 192, 192), QColor());

    // The design's window is the drawing area below the menu bar: its
    // controls keep their places in it. The menu keeps the desktop's font.
    construireMenus();
    surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("surface"));
    // The controls first: building them measures no text, and the font
    // library, started on the other core, is still being read.
    construireControles();

    // Text is measured from here on: the font library must be ready. (The
    // board picture, when the program carries none for this screen, is
    // painted on another thread from now on: it writes the squares' names.)
    attendrePolices();
    Cadastra->preparer();
    QFont police(familleDessin(QStringLiteral("Times New Roman")));
    police.setPointSizeF(9.75);
    surface->setFont(police);
    QFont petite = tahoma();
    petite.setPointSizeF(6.75);
    // The grids' names above the titles are in the cells' own type, bold.
    for (int s = 1; s <= 6; ++s) Grid[s]->setFont(petite);
    cmdDE->setFont(petite);
    cmdachat->setFont(petite);

    // INTRO's places: the window, the menu bar and the drawing area.
    resize(tailleA(1.0));
    setMinimumSize(tailleA(ECHELLE_MIN));
    placerSurface();
    marquerSieges();
}

void Form1::construireControles() {
    QWidget* const plateau = surface;
    Cadastra = new PlateauDessine(plateau);
    PLACER(Cadastra, 8300, 0, 0, 8200);
    marques = new MarquesPlateau(Cadastra);

    lbltour = etiquette(plateau, QStringLiteral("lbltour"));
    lbltour->setText(QStringLiteral("Au tour de "));
    colorer(lbltour, QColor(192, 255, 192), QColor());
    PLACER(lbltour, 200, 8500, 0, 3000);

    for (int s = 1; s <= 6; ++s) {
        lblS[s] = etiquette(plateau, QStringLiteral("lblS%1").arg(s));
        lblS[s]->setText(QStringLiteral("150000 €"));
        PLACER(lblS[s], 200, SIEGES[s].argentLeft, SIEGES[s].argentTop, 1200);
        Grid[s] = new GrilleJoueur(s, plateau);
        PLACER(Grid[s], 3700, SIEGES[s].grilleLeft, SIEGES[s].grilleTop, 1200);
    }

    ImDe1 = new ImageDe(QStringLiteral("ImDe1"), plateau);
    PLACER(ImDe1, 585, 1800, 2160, 540);
    ImDe2 = new ImageDe(QStringLiteral("ImDe2"), plateau);
    PLACER(ImDe2, 615, 3120, 3480, 615);

    auto bouton = [plateau](const QString& nom, const QString& texte, int left) {
        auto* b = new BoutonMultiligne(texte, plateau);
        b->setObjectName(nom);
        PLACER(b, 450, left, 8100, 1000);
        return b;
    };
    cmdDE = bouton(QStringLiteral("cmdDE"), QStringLiteral("DE"), 8400);
    cmdachat = bouton(QStringLiteral("cmdachat"), QStringLiteral("Action"), 9600);
    cmdSuivant = bouton(QStringLiteral("cmdSuivant"), QStringLiteral("Joueur Suivant"), 10800);
    lblattente = etiquette(plateau, QStringLiteral("lblattente"));
    lblattente->setWordWrap(true);
    PLACER(lblattente, 450, 8230, 8700, 3710);
    lblattente->hide();
    // Keys for the three buttons of a turn; the captions stay the design's.
    const struct {
        QPushButton* bouton;
        Qt::Key touche;
        const char* aide;
    } raccourcis[] = {{cmdDE, Qt::Key_D, "Lancer les dés"},
                      {cmdachat, Qt::Key_A, "Les titres de propriétés"},
                      {cmdSuivant, Qt::Key_S, "Passer au joueur suivant"}};
    for (const auto& r : raccourcis) {
        r.bouton->setShortcut(QKeySequence(r.touche));
        r.bouton->setToolTip(QStringLiteral("%1 (%2)").arg(
            QString::fromUtf8(r.aide), QKeySequence(r.touche).toString(QKeySequence::NativeText)));
    }
    connect(cmdDE, &QPushButton::clicked, this, &Form1::cmdDE_Click);
    connect(cmdachat, &QPushButton::clicked, this, &Form1::cmdachat_Click);
    connect(cmdSuivant, &QPushButton::clicked, this, &Form1::cmdSuivant_Click);

    for (const PlaceMaison& m : MAISONS) {
        QLabel* label =
            etiquette(plateau, QStringLiteral("Label%1%2").arg(m.categorie).arg(m.terrain));
        // Aisne's label keeps the default text colour.
        const bool defaut = m.categorie == 5 && m.terrain == 2;
        colorer(label, COULEURS_GROUPES[m.categorie].fond,
                defaut ? QColor() : COULEURS_GROUPES[m.categorie].texte);
        PLACER(label, m.height, m.left, m.top, m.width);
        maisons[m.categorie][m.terrain] = label;
    }

    // Pawns above every label, all on the start corner until they move.
    for (int s = 1; s <= 6; ++s) {
        J[s] = new Pion(s, plateau);
        PLACER(J[s], 250, 8000, 8000, 250);
        vue_.pions[s] = CASE_COIN_DEPART;
    }
    for (int s = 6; s >= 1; --s) J[s]->raise();
}

void Form1::construireMenus() {
    barreMenus = new QMenuBar(this);
    barreMenus->setObjectName(QStringLiteral("barreMenus"));
    auto action = [this](QMenu* menu, const QString& texte, const QString& nom,
                         const QKeySequence& touche = QKeySequence()) {
        QAction* a = menu->addAction(texte);
        a->setObjectName(nom);
        if (!touche.isEmpty()) a->setShortcut(touche);
        // Also while a small window has the focus.
        a->setShortcutContext(Qt::ApplicationShortcut);
        addAction(a);
        return a;
    };

    QMenu* partie = barreMenus->addMenu(QStringLiteral("&Partie"));
    partie->setObjectName(QStringLiteral("menuPartie"));
    actNouvellePartie =
        action(partie, QStringLiteral("&Nouvelle partie…"), QStringLiteral("actNouvellePartie"));
    actEnregistrerJournal = action(partie, QStringLiteral("&Enregistrer le journal…"),
                                   QStringLiteral("actEnregistrerJournal"));
    partie->addSeparator();
    actHeberger =
        action(partie, QStringLiteral("&Héberger en réseau…"), QStringLiteral("actHeberger"));
    actRejoindre =
        action(partie, QStringLiteral("&Rejoindre une partie…"), QStringLiteral("actRejoindre"));
    partie->addSeparator();
    actQuitter = action(partie, QStringLiteral("&Quitter"), QStringLiteral("actQuitter"),
                        QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(actQuitter, &QAction::triggered, this, &QWidget::close);

    menuJoueurs = barreMenus->addMenu(QStringLiteral("&Joueurs"));
    menuJoueurs->setObjectName(QStringLiteral("menuJoueurs"));

    QMenu* affichage = barreMenus->addMenu(QStringLiteral("&Affichage"));
    affichage->setObjectName(QStringLiteral("menuAffichage"));
    actJournal = action(affichage, QStringLiteral("&Journal"), QStringLiteral("actJournal"),
                        QKeySequence(Qt::CTRL | Qt::Key_J));
    actJournal->setCheckable(true);
    actStatistiques =
        action(affichage, QStringLiteral("&Statistiques"), QStringLiteral("actStatistiques"));
    affichage->addSeparator();
    actTailleNormale =
        action(affichage, QStringLiteral("&Taille normale"), QStringLiteral("actTailleNormale"),
               QKeySequence(Qt::CTRL | Qt::Key_0));
    actPlusGrand = action(affichage, QStringLiteral("Plus &grand"), QStringLiteral("actPlusGrand"),
                          QKeySequence(QKeySequence::ZoomIn));
    actPlusPetit = action(affichage, QStringLiteral("Plus &petit"), QStringLiteral("actPlusPetit"),
                          QKeySequence(QKeySequence::ZoomOut));
    // Ctrl+= as well, where "+" needs the shift key.
    actPlusGrand->setShortcuts(
        {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(actTailleNormale, &QAction::triggered, this, [this] { changerEchelle(1.0); });
    // Larger as far as the window, its frame included, fits on its screen.
    connect(actPlusGrand, &QAction::triggered, this, [this] {
        // Already as large as the screen holds (a maximised board too).
        const double tient = echelleQuiTient();
        if (echelle_ >= tient) return;
        changerEchelle(std::min(echelle_ * PAS_ECHELLE, tient));
        // Grown from its top-left corner: back inside the screen where it
        // went past its right or bottom edge.
        if (const QScreen* ecran = screen()) {
            const QRect libre = ecran->availableGeometry();
            const QRect cadre = frameGeometry();
            const QPoint place(
                std::clamp(cadre.left(), libre.left(),
                           std::max(libre.left(), libre.right() + 1 - cadre.width())),
                std::clamp(cadre.top(), libre.top(),
                           std::max(libre.top(), libre.bottom() + 1 - cadre.height())));
            if (place != cadre.topLeft()) move(place);
        }
    });
    connect(actPlusPetit, &QAction::triggered, this,
            [this] { changerEchelle(echelle_ / PAS_ECHELLE); });

    QMenu* aide = barreMenus->addMenu(QStringLiteral("Ai&de"));
    aide->setObjectName(QStringLiteral("menuAide"));
    QAction* regles = action(aide, QStringLiteral("&Règles du jeu"), QStringLiteral("actRegles"),
                             QKeySequence(Qt::Key_F1));
    connect(regles, &QAction::triggered, this, [this] {
        ouvrirAide(QStringLiteral("Règles du jeu"), QString::fromUtf8(AIDE_REGLES));
    });
    QAction* raccourcis =
        action(aide, QStringLiteral("Raccourcis &clavier"), QStringLiteral("actRaccourcis"));
    connect(raccourcis, &QAction::triggered, this, [this] {
        ouvrirAide(QStringLiteral("Raccourcis clavier"), QString::fromUtf8(AIDE_RACCOURCIS));
    });
    aide->addSeparator();
    QAction* apropos =
        action(aide, QStringLiteral("À &propos de Cadastra"), QStringLiteral("actAPropos"));
    connect(apropos, &QAction::triggered, this, [this] {
        QMessageBox boite(QMessageBox::Information, QStringLiteral("À propos de Cadastra"),
                          QStringLiteral("Cadastra %1\n\nUn jeu de commerce de terrains, "
                                         "de deux à six joueurs.")
                              .arg(QStringLiteral(CADASTRA_VERSION)),
                          QMessageBox::Ok, this);
        boite.setObjectName(QStringLiteral("aPropos"));
        boite.setTextFormat(Qt::PlainText);
        boite.setIconPixmap(windowIcon().pixmap(64, 64));
        boite.exec();
    });
}

void Form1::ouvrirAide(const QString& titre, const QString& texte) {
    // One window per subject, brought back to the front when asked again.
    const QString nom = QStringLiteral("aide ") + titre;
    if (auto* ouverte = findChild<QDialog*>(nom, Qt::FindDirectChildrenOnly)) {
        ouverte->show();
        ouverte->raise();
        ouverte->activateWindow();
        return;
    }
    auto* fenetre = new QDialog(this);
    fenetre->setObjectName(nom);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setAttribute(Qt::WA_QuitOnClose, false);
    fenetre->setWindowTitle(titre);
    auto* texteAide = new QTextBrowser(fenetre);
    texteAide->setObjectName(QStringLiteral("texte"));
    texteAide->setOpenLinks(false);
    texteAide->setHtml(texte);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), fenetre);
    connect(fermer, &QPushButton::clicked, fenetre, &QDialog::close);
    auto* disposition = new QVBoxLayout(fenetre);
    disposition->addWidget(texteAide);
    disposition->addWidget(fermer, 0, Qt::AlignRight);
    fenetre->resize(px(8000, echelle_), px(7000, echelle_));
    fenetre->show();
}

QSize Form1::tailleA(double e) const {
    const int menu = barreMenus ? barreMenus->sizeHint().height() : 0;
    return QSize(px(15000, e), px(10000, e) + menu);
}

QSize Form1::bordures() const {
    // Before the window manager has framed the window (or where there is
    // none), a title bar and thin borders are allowed for.
    return frameGeometry().size() == size() ? QSize(2 * 4, 30 + 4)
                                            : frameGeometry().size() - size();
}

double Form1::echelleQuiTient() const {
    const QScreen* ecran = screen();
    if (!ecran) return ECHELLE_MAX;
    const QRect libre = ecran->availableGeometry();
    const QSize cadre = bordures();
    const int menu = barreMenus->sizeHint().height();
    return std::min((libre.width() - cadre.width() - reserveADroite) / LARGEUR_DESIGN,
                    (libre.height() - cadre.height() - menu) / HAUTEUR_DESIGN);
}

int Form1::finDesControles() const {
    int fin = mapToGlobal(QPoint(0, 0)).x();
    const QWidget* controles[] = {lbltour, cmdDE, cmdachat, cmdSuivant};
    for (const QWidget* w : controles)
        fin = std::max(fin, w->mapToGlobal(QPoint(w->width(), 0)).x());
    for (int s = 1; s <= 6; ++s)
        for (const QWidget* w :
             {static_cast<const QWidget*>(lblS[s]), static_cast<const QWidget*>(Grid[s])})
            fin = std::max(fin, w->mapToGlobal(QPoint(w->width(), 0)).x());
    return fin;
}

void Form1::changerEchelle(double e) {
    e = std::clamp(e, ECHELLE_MIN, ECHELLE_MAX);
    if (isMaximized() || isFullScreen()) showNormal();
    echelle_ = e;
    fixerEchelle(this, e);
    resize(tailleA(e));
    disposer();
    retenirTaille();
}

void Form1::placerSurface() {
    const int menu = barreMenus->sizeHint().height();
    barreMenus->setGeometry(0, 0, width(), menu);
    const QSize taille(px(15000, echelle_), px(10000, echelle_));
    // What is left around the drawing area when the window is not of its
    // proportions is shared on both sides.
    surface->setGeometry(std::max(0, (width() - taille.width()) / 2),
                         menu + std::max(0, (height() - menu - taille.height()) / 2),
                         taille.width(), taille.height());
}

void Form1::disposer() {
    placerSurface();
    mettreAEchelle(this);
    for (int s = 1; s <= 6; ++s) {
        Grid[s]->echelonner(echelle_);
        const Place place = placePion(vue_.pions[s], s);
        J[s]->move(px(place.left, echelle_), px(place.top, echelle_));
    }
    for (QObject* enfant : children()) {
        auto* fenetre = qobject_cast<QWidget*>(enfant);
        if (fenetre && fenetre->isWindow() && !qobject_cast<QDialog*>(fenetre))
            mettreAEchelle(fenetre);
    }
}

bool Form1::event(QEvent* evenement) {
    // The trade window is opened from the title-deed window but belongs to
    // the board: its proposals refresh the board as the other windows' commands.
    if (evenement->type() == QEvent::ChildPolished) {
        if (auto* f = qobject_cast<FrmEchange*>(static_cast<QChildEvent*>(evenement)->child())) {
            connect(f, &FrmEchange::commandeJouee, this, &Form1::actualiser, Qt::UniqueConnection);
            if (partie_) f->permettre(commandesIci(*partie_, ici_));
        }
    }
    return QWidget::event(evenement);
}

void Form1::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    const int menu = barreMenus->sizeHint().height();
    const double e =
        std::clamp(std::min(width() / LARGEUR_DESIGN, (height() - menu) / HAUTEUR_DESIGN),
                   ECHELLE_MIN, ECHELLE_MAX);
    // A size of a whole number of pixels stands for the scale that made it.
    if (tailleA(echelle_) != size()) {
        echelle_ = e;
        fixerEchelle(this, e);
    }
    disposer();
}

void Form1::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    if (place_ || evenement->spontaneous()) return;
    place_ = true;
    QSettings r = reglages();
    const double e = r.value(QString::fromLatin1(CLE_ECHELLE), 1.0).toDouble();
    if (e != echelle_ && e >= ECHELLE_MIN && e <= ECHELLE_MAX) {
        echelle_ = e;
        fixerEchelle(this, e);
        resize(tailleA(e));
        disposer();
    }
    // Centred on its screen, its frame (a title bar and thin borders where a
    // window manager adds them) inside the screen's free area.
    if (QScreen* ecran = screen()) {
        const QRect libre = ecran->availableGeometry();
        const QSize cadre = size() + bordures();
        move(std::max(libre.left(), libre.left() + (libre.width() - cadre.width()) / 2),
             std::max(libre.top(), libre.top() + (libre.height() - cadre.height()) / 2));
    }
    if (r.value(QString::fromLatin1(CLE_MAXIMISE), false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void Form1::moveEvent(QMoveEvent* evenement) {
    QWidget::moveEvent(evenement);
    const QPoint ecart = evenement->pos() - evenement->oldPos();
    if (ecart.isNull() || !place_) return;
    for (QObject* enfant : children()) {
        auto* fenetre = qobject_cast<QWidget*>(enfant);
        if (fenetre && fenetre->isWindow() && !qobject_cast<QDialog*>(fenetre))
            fenetre->move(fenetre->pos() + ecart);
    }
}

void Form1::retenirTaille() const {
    QSettings r = reglages();
    r.setValue(QString::fromLatin1(CLE_ECHELLE), echelle_);
    r.setValue(QString::fromLatin1(CLE_MAXIMISE), isMaximized());
}

void Form1::marquerSieges() {
    const Etat* e = partie_ ? &partie_->etat() : nullptr;
    for (int s = 1; s <= 6; ++s) {
        const bool courant = e && e->joueurCourant == s && e->joueurs[s].elimine == FAUX;
        // Out of the game, or nobody on the seat.
        const bool absent = e && e->joueurs[s].elimine != FAUX;
        Grid[s]->marquer(courant, absent);
        QFont f = lblS[s]->font();
        f.setBold(courant);
        lblS[s]->setFont(f);
        QPalette palette = lblS[s]->palette();
        palette.setColor(QPalette::Window, courant ? QColor(255, 255, 160) : QColor(192, 192, 192));
        palette.setColor(QPalette::WindowText, absent ? QColor(128, 128, 128) : QColor(0, 0, 0));
        lblS[s]->setPalette(palette);
        lblS[s]->setAutoFillBackground(courant);
    }
}

void Form1::actualiser() {
    if (!partie_) return;
    const Etat& e = partie_->etat();
    dessiner();
    marquerSieges();
    actualiserMarques();
    const bool tourPasse = dernierCourant_ != 0 && dernierCourant_ != e.joueurCourant;
    dernierCourant_ = e.joueurCourant;
    if (titre_ && titre_->isVisible()) titre_->actualiser();
    if (FrmEchange* f = echange(); f && f->isVisible()) f->actualiser(tourPasse);
    if (maison_ && maison_->isVisible()) {
        if (tourPasse)
            maison_->close();
        else
            maison_->actualiser();
    }
    actualiserCommandes();
}

void Form1::actualiserCommandes() {
    if (!partie_) return;
    const bool ici = commandesIci(*partie_, ici_);
    cmdDE->setEnabled(ici);
    cmdSuivant->setEnabled(ici);
    const Etat& e = partie_->etat();
    QString attente;
    if (partie_->finie())
        attente = QStringLiteral("La partie est finie : %1 a gagné.")
                      .arg(qs(e.joueurs[e.joueurCourant].nom));
    else if (enAttente && !enAttente().isEmpty())
        attente = enAttente();
    else if (!ici && quiJoue && !quiJoue(e.joueurCourant).isEmpty())
        attente = quiJoue(e.joueurCourant);
    else if (!ici)
        attente =
            QStringLiteral("L'ordinateur joue pour %1.").arg(qs(e.joueurs[e.joueurCourant].nom));
    lblattente->setText(attente);
    lblattente->setVisible(!attente.isEmpty());
    if (titre_) titre_->permettre(ici);
    if (maison_) maison_->permettre(ici);
    if (prison_) prison_->permettre(ici);
    if (FrmEchange* f = echange()) f->permettre(ici);
}

FrmEchange* Form1::echange() const {
    for (QObject* enfant : children())
        if (auto* f = qobject_cast<FrmEchange*>(enfant)) return f;
    return nullptr;
}

void Form1::evenement(const Partie&, const Evenement& ev) {
    // Whatever happened, the board shows the game as it now stands.
    dessiner();
    if (ev.genre == Evenement::Genre::Tour) actualiser();
    const ReactionFenetres r = reactionFenetres(ev.genre);
    if (r.fermerTitre) fermerTitre();
    if (r.montrerPlateau) montrerPlateau(true);
    if (r.fermerMaison) fermerMaison();
    // The windows follow where the turn stands.
    if (r.ouvrirPrison) attendreChoixPrison();
    if (r.fermerPrison) finChoixPrison();
    if (r.ouvrirMaison) proposerMaisons();
    // The game is over: the board stays to be looked at, nothing more is
    // played from it.
    if (r.fin) actualiserCommandes();
    // The marks change with an owner, a mortgage or the pot; a new turn has
    // drawn them already (actualiser).
    switch (ev.genre) {
        case Evenement::Genre::Argent:
        case Evenement::Genre::Achat:
        case Evenement::Genre::Hypotheque:
        case Evenement::Genre::Levee:
        case Evenement::Genre::Vente:
        case Evenement::Genre::Echange:
        case Evenement::Genre::Elimine:
        case Evenement::Genre::Fin:
            actualiserMarques();
            break;
        default:
            break;
    }
}

void Form1::attacher(Partie& partie) {
    partie_ = &partie;
    dernierCourant_ = partie.etat().joueurCourant;
    auto& o = partie.observateurs;
    if (std::find(o.begin(), o.end(), static_cast<Observateur*>(this)) == o.end())
        o.push_back(this);
    dessine_ = false;
    dessiner();
    actualiserMarques();
}

frmtitre* Form1::titre() const { return titre_.data(); }
frmmaison* Form1::maison() const { return maison_.data(); }
frmprison* Form1::prison() const { return prison_.data(); }

void Form1::actualiserMarques() {
    if (!partie_) return;
    const Etat& e = partie_->etat();
    marques->actualiser(e);
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& d = e.terrains[f.categorie][f.terrain];
        const int ligne = ligneGrille(f.categorie, f.terrain);
        for (int s = 1; s <= NB_SIEGES; ++s)
            Grid[s]->marquerHypotheque(ligne, d.proprietaire == s && d.hypotheque != FAUX);
    }
}

void Form1::dessiner() {
    if (!partie_) return;
    const Etat& e = partie_->etat();
    Vue v = vueDe(e);
    const bool tout = !dessine_;
    bool sieges = tout;
    auto changer = [&](const std::string& avant, const std::string& apres) {
        return tout || avant != apres;
    };
    if (changer(vue_.tour, v.tour)) {
        // A name too long for the label ends in "…", whole in the tool tip.
        legender(lbltour, qs(v.tour));
        sieges = true;
    }
    for (int s = 1; s <= NB_SIEGES; ++s) {
        if (changer(vue_.argent[s], v.argent[s])) {
            lblS[s]->setText(qs(v.argent[s]));
            // Emptied: the player has left the game.
            if (v.argent[s].empty()) sieges = true;
        }
        if (changer(vue_.noms[s], v.noms[s])) Grid[s]->ecrire(LIGNE_NOM, qs(v.noms[s]));
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            for (int t = 1; t <= nbTitres(c); ++t)
                if (changer(vue_.lots[s][c][t], v.lots[s][c][t]))
                    Grid[s]->ecrire(ligneGrille(c, t), qs(v.lots[s][c][t]));
        for (const Pioche pioche : {Pioche::Chance, Pioche::Caisse})
            if (changer(vue_.carte(s, pioche), v.carte(s, pioche)))
                Grid[s]->ecrire(ligneLiberation(pioche), qs(v.carte(s, pioche)));
        if (tout || vue_.pions[s] != v.pions[s]) {
            const Place place = placePion(v.pions[s], s);
            J[s]->move(px(place.left, echelle_), px(place.top, echelle_));
        }
        if (tout || vue_.pionVisible[s] != v.pionVisible[s]) J[s]->setVisible(v.pionVisible[s]);
    }
    for (int c = 1; c <= 8; ++c)
        for (int t = 1; t <= nbTitres(c); ++t)
            if (changer(vue_.maisons[c][t], v.maisons[c][t]))
                maisons[c][t]->setText(qs(v.maisons[c][t]));
    if (tout || vue_.de1 != v.de1 || vue_.de2 != v.de2) {
        ImDe1->montrer(v.de1);
        ImDe2->montrer(v.de2);
    }
    const int courant = e.joueurCourant;
    if (courant != courantDessine_) sieges = true;
    courantDessine_ = courant;
    vue_ = std::move(v);
    dessine_ = true;
    if (sieges) {
        // The turn has passed, or a player has left: the new player's column
        // stands out, and who may play from this screen is said again.
        marquerSieges();
        actualiserCommandes();
    }
}

void Form1::montrer(const Partie&) {
    dessiner();
    // The deed window open over the board says the money as it now stands.
    if (titre_ && titre_->isVisible()) titre_->actualiserArgent();
}

void Form1::montrerPlateau(bool visible) {
    if (fermeture_) return;
    // While a prisoner chooses, the board stays hidden whatever else asks for
    // it (a mortgage taken from the title-deed window shows the board), so
    // that he cannot throw before he has chosen.
    if (visible && partie_ && partie_->phase() == Phase::ChoixPrison &&
        commandesIci(*partie_, ici_))
        return;
    const bool reparait = visible && !isVisible();
    setVisible(visible);
    if (reparait) {
        // Shown again, the board comes up over everything: its own windows
        // (the journal, the title deeds) come back above it.
        for (QObject* enfant : children()) {
            auto* fenetre = qobject_cast<QWidget*>(enfant);
            if (fenetre && fenetre->isWindow() && fenetre->isVisible()) fenetre->raise();
        }
    }
    if (visible) return;
    // Hiding the board drops the repaints its small windows were waiting
    // for (the title-deed and trade windows just turned to the prisoner's
    // side, the journal's new line): they would go on showing the previous
    // player's. They are asked for again, of every control (a repaint of the
    // window alone leaves the journal's lines as they were).
    for (QObject* enfant : children()) {
        auto* fenetre = qobject_cast<QWidget*>(enfant);
        if (!fenetre || !fenetre->isWindow() || !fenetre->isVisible()) continue;
        fenetre->update();
        for (QWidget* controle : fenetre->findChildren<QWidget*>()) controle->update();
    }
}

void Form1::attendreChoixPrison() {
    // A prisoner played elsewhere (a computer, a remote player) chooses
    // there: this screen keeps its board, with nothing to choose for him.
    if (partie_ && !commandesIci(*partie_, ici_)) return;
    montrerPlateau(false);
    chargerPrison();
}

void Form1::suivreChoixPrison() {
    if (!partie_ || partie_->phase() != Phase::ChoixPrison) return;
    const bool ici = commandesIci(*partie_, ici_);
    const bool ouverte = prison_ && prison_->isVisible();
    // The prisoner's seat taken back from the computer: he chooses here now.
    if (ici && !ouverte) attendreChoixPrison();
    // Handed to the computer: it chooses, and the board comes back meanwhile.
    if (!ici && ouverte) {
        fermerPrison();
        montrerPlateau(true);
    }
}

void Form1::finChoixPrison() {
    // Put off by closing the window: it is already gone from the screen.
    if (prison_ && prison_->isVisible()) prison_->close();
    montrerPlateau(true);
}

void Form1::chargerPrison() {
    if (!partie_) return;
    // A window closed but not yet deleted is replaced; its load shows the new one.
    if (prison_) delete prison_.data();
    prison_ = new frmprison(*partie_, this);
    prison_->ici = ici_;
    prison_->permettre(commandesIci(*partie_, ici_));
    connect(prison_, &frmprison::commandeJouee, this, &Form1::actualiser);
}

void Form1::fermerPrison() {
    if (prison_) prison_->close();
}

void Form1::fermerTitre() {
    if (titre_) titre_->close();
}

void Form1::proposerMaisons() {
    if (!partie_) return;
    // A second opening rebuilds the window for the newly chosen lot.
    if (maison_) delete maison_.data();
    maison_ = new frmmaison(*partie_, this);
    maison_->ici = ici_;
    maison_->permettre(commandesIci(*partie_, ici_));
    connect(maison_, &frmmaison::commandeJouee, this, &Form1::actualiser);
    maison_->show();
}

void Form1::fermerMaison() {
    if (maison_) maison_->close();
}

void Form1::definirSiegesIci(SiegesIci ici) { ici_ = std::move(ici); }

void Form1::cmdDE_Click() {
    if (!partie_ || partie_->finie()) return;
    partie_->lancer(siegeIci(*partie_, ici_));
    actualiser();
}

void Form1::cmdachat_Click() {
    // Also while this screen only looks on, or once the game is over: the
    // title deeds are shown, without their commands.
    if (!partie_) return;
    if (titre_) {
        titre_->raise();
        titre_->activateWindow();
        return;
    }
    titre_ = new frmtitre(*partie_, this);
    titre_->ici = ici_;
    titre_->permettre(commandesIci(*partie_, ici_));
    connect(titre_, &frmtitre::commandeJouee, this, &Form1::actualiser);
    titre_->show();
}

void Form1::cmdSuivant_Click() {
    if (!partie_ || partie_->finie()) return;
    partie_->passer(siegeIci(*partie_, ici_));
    actualiser();
}

}  // namespace cadastra
