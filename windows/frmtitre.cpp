/*
 * Shows one title deed chosen by two sets of radio buttons and turns the window's buttons into
 * commands on the game. The constructor builds the controls, then places and fills them. After
 * that, option clicks and refreshes end in ACTUALISE, which reads a fresh view from the game state
 * and writes it into the labels. The choice is held in categorie and terrain, which the option
 * handlers must keep in step with the checked buttons. Buying, mortgaging and selling go through
 * jouer, the houses command calls the game directly, and both paths then emit commandeJouee. The
 * trade button only opens or raises another window.
 */
#include "windows/frmtitre.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "engine/maison.h"
#include "engine/partie.h"
#include "engine/terrain.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"
#include "ui/bouton.h"
#include "ui/cadre.h"
#include "ui/clavier.h"
#include "ui/texte.h"
#include "ui/twips.h"
#include "windows/frmechange.h"

namespace cadastra {

namespace {

// Places in twips: left, top of every category and title option.
constexpr int HAUTS_C[11] = {0, 360, 720, 1080, 1440, 1800, 2160, 2520, 2880, 3240, 3600};
// Index 0 is a filler here and in the other arrays of five or eleven, so a title or category
// number serves directly as the index.
constexpr int HAUTS_T[5] = {0, 240, 720, 1080, 1440};
// Rows of the rent table.
constexpr int HAUTS_LOYERS[6] = {480, 840, 1200, 1560, 1920, 2280};
// These tables and HAUTS_LOYERS are read with the same index: row 0 is bare land, rows 1 to 4 the
// houses, row 5 the hotel. A row moved in one must move in the others.
constexpr const char* NOMS_LIGNES[6] = {"Label4", "label5", "Label6", "Label7", "Label8", "Label9"};
constexpr const char* TEXTES_LIGNES[6] = {"Terrain nue", "1 maison",  "2 maisons",
                                          "3 maisons",   "4 maisons", "1 hôtel"};
constexpr const char* NOMS_LOYERS[6] = {"lbltn", "lbl1m", "lbl2m", "lbl3m", "lbl4m", "lbl1h"};
constexpr int HAUTS_CLUBS[5] = {0, 500, 1200, 1900, 2600};

// Plain text is forced because a QLabel otherwise guesses the format, and a text that looks like
// markup would be rendered instead of shown as written.
QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte = QString()) {
    auto* label = new QLabel(texte, parent);
    label->setObjectName(QString::fromLatin1(nom));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QGroupBox* cadre(QWidget* parent, const char* nom, const QString& titre) {
    // The border through the caption's middle passes above "Terrain"'s first
    // option, 240 twips down.
    auto* frame = new CadreClassique(titre, parent);
    frame->setObjectName(QString::fromLatin1(nom));
    return frame;
}

// Works on a copy of the widget's palette, so colours other than the text's stay as they were.
void couleurTexte(QWidget* w, const QColor& couleur) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, couleur);
    w->setPalette(palette);
}

}  // namespace

frmtitre::frmtitre(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    setObjectName(QStringLiteral("frmtitre"));
    // Closing destroys the object, so code that may run across a close has to hold a QPointer, as
    // jouer does.
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window stays above the board, which owns it, and off the task bar.
    setWindowFlags(windowFlags() | Qt::Tool);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Must come before the placing below: until it has run, Framegare, FrameEau and the other
    // controls are null pointers.
    construire();
    // Escape closes; Enter presses the button in focus.
    new ClavierFenetre(this, nullptr);

    // The load routine.
    PLACER(this, 8000, 675, 610, 7050);
    // The club and water frames take exactly Frame4's rectangle. They start hidden, and ACTUALISE
    // decides which frame is seen there.
    PLACER(Framegare, 3015, 2280, 2520, 3615);
    Framegare->hide();
    PLACER(FrameEau, 3015, 2280, 2520, 3615);
    FrameEau->hide();
    mettreAEchelle(this);
    const Etat& e = partie_.etat();
    legender(Frame3, qs(libelleInfo(e)));
    lblsous->setText(qs(libelleArgent(e)));
    const ChoixTitre choix = titreOuverture(e);
    categorie = static_cast<Integer>(choix.categorie);
    terrain = static_cast<Integer>(choix.terrain);
    {
        // Unblocked, checking the category would run C_Click, which puts terrain back to 1. An
        // opening choice of (3, 2) would then end on (3, 1). Since index 0 holds no button, both
        // numbers must start at 1.
        const QSignalBlocker c(C[categorie]);
        const QSignalBlocker t(T[terrain]);
        C[categorie]->setChecked(true);
        T[terrain]->setChecked(true);
    }
    // With the signals blocked no handler has drawn the title, so it is drawn here, before the
    // window appears.
    ACTUALISE(categorie, terrain);
    show();
}

// Null before the first trade window and again once that window has been destroyed, since the
// QPointer clears itself.
FrmEchange* frmtitre::echange() const { return echange_.data(); }

void frmtitre::actualiser() {
    actualiserArgent();
    ACTUALISE(categorie, terrain);
}

void frmtitre::actualiserArgent() {
    const Etat& e = partie_.etat();
    legender(Frame3, qs(libelleInfo(e)));
    lblsous->setText(qs(libelleArgent(e)));
}

void frmtitre::permettre(bool oui) {
    // The option buttons and cmdfermer are left out, so deeds can still be browsed and the window
    // closed while commands are off.
    for (QPushButton* b : {cmdAchatT, cmdvend, cmdAchatM, cmdH, cmdechange}) b->setEnabled(oui);
}

// Takes any command of Partie with this signature and applies it to categorie and terrain, for the
// seat siegeIci gives. The returned Resultat is not read, so the signal follows a refused command
// as well as an accepted one.
void frmtitre::jouer(Resultat (Partie::*commande)(int, Lot)) {
    const QPointer<frmtitre> fenetre(this);
    (partie_.*commande)(siegeIci(partie_, ici), Lot{categorie, terrain});
    // If the window was destroyed while the command ran, the pointer is null and this must not be
    // touched any more, not even to emit.
    if (fenetre) emit commandeJouee();
}

void frmtitre::construire() {
    setWindowTitle(QStringLiteral("Les titres de propriétés"));
    setFont(QFont(familleDessin(QStringLiteral("MS Sans Serif")), 8));

    Frame1 = cadre(this, "Frame1", QStringLiteral("Catégorie"));
    // PLACER takes height, left, top, width, in that order. This frame ends at 360 + 4095 = 4455,
    // just above Frame2, which starts at 4680.
    PLACER(Frame1, 4095, 120, 360, 1815);
    for (int k = 1; k <= NB_CATEGORIES; ++k) {
        C[k] = new QRadioButton(Frame1);
        C[k]->setObjectName(QStringLiteral("C%1").arg(k));
        PLACER(C[k], 255, 120, HAUTS_C[k], 1575);
        legender(C[k], qs(nomCategorie(k)));
    }

    Frame2 = cadre(this, "Frame2", QStringLiteral("Terrain"));
    PLACER(Frame2, 1815, 120, 4680, 1815);
    for (int n = 1; n <= 4; ++n) {
        T[n] = new QRadioButton(Frame2);
        T[n]->setObjectName(QStringLiteral("T%1").arg(n));
        PLACER(T[n], 255, 120, HAUTS_T[n], 1575);
    }
    // One choice of category and one of title.
    auto* categories = new QButtonGroup(this);
    for (int k = 1; k <= NB_CATEGORIES; ++k) categories->addButton(C[k]);
    auto* titres = new QButtonGroup(this);
    for (int n = 1; n <= 4; ++n) titres->addButton(T[n]);
    // Violet and its first title are chosen before any click is wired.
    C[1]->setChecked(true);
    // Wired earlier, these two calls would reach ACTUALISE while lblH and other labels are still
    // null.
    T[1]->setChecked(true);
    // An option's click runs when it becomes chosen, by a click or by the
    // arrow keys.
    for (int k = 1; k <= NB_CATEGORIES; ++k) {
        // A change of option emits toggled twice, false from the one left and true from the one
        // chosen; the test lets only the second through. k is captured by value because the loop
        // variable is gone when the click comes.
        connect(C[k], &QRadioButton::toggled, this, [this, k](bool choisi) {
            if (choisi) C_Click(k);
        });
    }
    for (int n = 1; n <= 4; ++n) {
        connect(T[n], &QRadioButton::toggled, this, [this, n](bool choisi) {
            if (choisi) T_Click(n);
        });
    }

    lblNom = etiquette(this, "lblNom");
    PLACER(lblNom, 375, 2400, 120, 3015);
    lblNom->setAlignment(Qt::AlignCenter);
    QFont grande = font();
    grande.setPointSizeF(13.5);
    lblNom->setFont(grande);
    couleurTexte(lblNom, QColor(0, 0, 255));

    Label1 = etiquette(this, "Label1", QStringLiteral("Cout d'achat terrain"));
    PLACER(Label1, 495, 2280, 720, 1095);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPAT = etiquette(this, "lblPAT");
    PLACER(lblPAT, 255, 3480, 720, 1335);
    Label2 = etiquette(this, "Label2", QStringLiteral("Cout d'achat maison"));
    PLACER(Label2, 495, 2280, 1320, 1095);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPAM = etiquette(this, "lblPAM");
    PLACER(lblPAM, 255, 3480, 1320, 1335);
    Label3 = etiquette(this, "Label3", QStringLiteral("Appartient à"));
    PLACER(Label3, 255, 2280, 2040, 1695);
    lblJ = etiquette(this, "lblJ");
    PLACER(lblJ, 255, 4080, 2040, 1815);
    // A label does not paint its own background by default; without this the palette colour set
    // below would not show.
    lblJ->setAutoFillBackground(true);
    QPalette fond = lblJ->palette();
    fond.setColor(QPalette::Window, QColor(192, 255, 255));
    lblJ->setPalette(fond);

    Frame3 = cadre(this, "Frame3", QStringLiteral("Info "));
    PLACER(Frame3, 1335, 4920, 600, 1935);
    lblsous = etiquette(Frame3, "lblsous");
    PLACER(lblsous, 255, 120, 360, 1575);

    Frame4 = cadre(this, "Frame4", QStringLiteral("Prix selon la construction"));
    PLACER(Frame4, 3015, 2280, 2520, 3615);
    // Captions run from 240 to 240 + 1215 = 1455 and amounts start at 1560, so the two columns do
    // not overlap.
    for (int i = 0; i <= 5; ++i) {
        lignesLoyer[i] = etiquette(Frame4, NOMS_LIGNES[i], qs(TEXTES_LIGNES[i]));
        PLACER(lignesLoyer[i], 255, 240, HAUTS_LOYERS[i], 1215);
        loyers[i] = etiquette(Frame4, NOMS_LOYERS[i]);
        PLACER(loyers[i], 255, 1560, HAUTS_LOYERS[i], 1215);
    }
    label11 = etiquette(Frame4, "label11",
                        QStringLiteral("Si vous possédez tous les titres de cette couleur, le prix "
                                       "du terrain nue est doublé"));
    PLACER(label11, 375, 240, 2520, 3255);
    label11->setWordWrap(true);
    QFont petite = font();
    petite.setPointSizeF(6.75);
    label11->setFont(petite);
    couleurTexte(label11, QColor(255, 0, 255));

    Framegare = cadre(this, "Framegare", QStringLiteral("Info Club"));
    // The club labels, like lbleau, get no place here; ACTUALISE places them when a title needs
    // them.
    for (int n = 1; n <= 4; ++n) {
        lblclub[n] = etiquette(Framegare, "", qs(CLUBS[n]));
        lblclub[n]->setObjectName(QStringLiteral("lblclub%1").arg(n));
        lblclubp[n] = etiquette(Framegare, "", qs(LOYERS_CLUBS[n]));
        lblclubp[n]->setObjectName(QStringLiteral("lblclubp%1").arg(n));
    }
    FrameEau = cadre(this, "FrameEau", QStringLiteral("Info Eau et Electricité"));
    lbleau = etiquette(FrameEau, "lbleau");
    lbleau->setWordWrap(true);
    lbleau->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont eau = font();
    eau.setPointSizeF(9.75);
    lbleau->setFont(eau);

    lblH = etiquette(this, "lblH");
    PLACER(lblH, 255, 2280, 5640, 3735);

    auto bouton = [this](const char* nom, const QString& texte, int height, int left, int top,
                         int width) {
        QPushButton* b = new BoutonMultiligne(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        PLACER(b, height, left, top, width);
        return b;
    };
    cmdAchatT = bouton("cmdAchatT", QStringLiteral("Acheter Terrain"), 375, 3120, 6120, 1215);
    cmdvend = bouton("cmdvend", QStringLiteral("Vendre terrain à la banque"), 495, 240, 6600, 1215);
    cmdAchatM = bouton("cmdAchatM", QStringLiteral("Acheter Vendre Maison"), 615, 1680, 6600, 975);
    cmdH = bouton("cmdH", QStringLiteral("Hypothéquer Terrain"), 375, 2760, 6600, 1695);
    cmdechange = bouton("cmdechange", QStringLiteral("Echanger terrain"), 375, 4680, 6600, 1455);
    cmdfermer = bouton("cmdfermer", QStringLiteral("Fermer"), 375, 3240, 7080, 975);
    QFont fermer = font();
    fermer.setPointSizeF(9.75);
    cmdfermer->setFont(fermer);

    connect(cmdAchatT, &QPushButton::clicked, this, &frmtitre::cmdAchatT_Click);
    connect(cmdvend, &QPushButton::clicked, this, &frmtitre::cmdvend_Click);
    connect(cmdAchatM, &QPushButton::clicked, this, &frmtitre::cmdAchatM_Click);
    connect(cmdH, &QPushButton::clicked, this, &frmtitre::cmdH_Click);
    connect(cmdechange, &QPushButton::clicked, this, &frmtitre::cmdechange_Click);
    connect(cmdfermer, &QPushButton::clicked, this, &QWidget::close);
}

// Draws (A, B) without storing it or moving the option buttons. Callers pass categorie and
// terrain, because the commands act on those fields and not on what was last drawn.
void frmtitre::ACTUALISE(int A, int B) {
    const VueTitre v = vueTitre(partie_.etat(), A, B);
    lblH->setText(qs(v.mentionHypotheque));
    for (int n = 1; n <= 4; ++n) legender(T[n], qs(v.titres[n]));
    lblPAM->setText(qs(v.prixMaison));
    legender(lblJ, qs(v.proprietaire));
    lblNom->setText(qs(v.nom));
    lblPAT->setText(qs(v.prixTerrain));
    T[3]->setVisible(v.troisiemeTitre);
    T[4]->setVisible(v.quatriemeTitre);
    // Writing the rents and showing their frame hang on separate flags; when loyersEcrits is false
    // the labels keep their previous texts.
    if (v.loyersEcrits)
        for (int i = 0; i <= 5; ++i) loyers[i]->setText(qs(v.loyers[i]));
    if (v.loyersClubs) {
        for (int n = 1; n <= 4; ++n) {
            // Rows are 700 twips apart: the first starts at 500, and the fourth ends at 2600 + 300
            // = 2900, inside the frame's height of 3015.
            PLACER(lblclub[n], 300, 200, HAUTS_CLUBS[n], 1000);
            PLACER(lblclubp[n], 300, 1500, HAUTS_CLUBS[n], 1000);
        }
    }
    if (v.loyersEau) {
        PLACER(lbleau, 2000, 200, 500, 3000);
        lbleau->setText(qs(TEXTE_EAU));
    }
    Framegare->setVisible(v.loyersClubs);
    FrameEau->setVisible(v.loyersEau);
    Frame4->setVisible(v.loyersMaisons);
}

// A new category always starts at its first title, since the title chosen before may be hidden in
// the new one.
void frmtitre::C_Click(int k) {
    categorie = static_cast<Integer>(k);
    terrain = 1;
    {
        // Keeps T_Click from drawing the title a second time. Going from (2, 3) to category 5,
        // T[1] is checked silently and ACTUALISE(5, 1) runs once, below.
        const QSignalBlocker bloque(T[1]);
        T[1]->setChecked(true);
    }
    ACTUALISE(categorie, terrain);
}

void frmtitre::T_Click(int n) {
    terrain = static_cast<Integer>(n);
    ACTUALISE(categorie, terrain);
}

// Copies the checked options into the fields jouer reads. If a set has nothing checked, its field
// keeps its value.
void frmtitre::relireChoix() {
    for (int k = 1; k <= NB_CATEGORIES; ++k) {
        if (C[k]->isChecked()) {
            categorie = static_cast<Integer>(k);
            break;
        }
    }
    for (int n = 1; n <= 4; ++n) {
        if (T[n]->isChecked()) {
            terrain = static_cast<Integer>(n);
            break;
        }
    }
}

void frmtitre::cmdAchatT_Click() { jouer(&Partie::acheter); }

void frmtitre::cmdH_Click() {
    relireChoix();
    jouer(&Partie::hypothequer);
}

void frmtitre::cmdvend_Click() {
    relireChoix();
    jouer(&Partie::vendre);
}

void frmtitre::cmdAchatM_Click() {
    int k = 0;
    // Scanning downwards leaves the lowest checked number in k, or 0 if none is checked. Locals
    // are used, so categorie and terrain stay untouched.
    for (int i = NB_CATEGORIES; i >= 1; --i)
        if (C[i]->isChecked()) k = i;
    // The fourth title is a club's; a coloured lot is one of the first three.
    int n = 0;
    // With T[4] checked no test succeeds and n stays 0, so choisirMaisons can receive a lot whose
    // title number is 0.
    for (int i = 3; i >= 1; --i)
        if (T[i]->isChecked()) n = i;
    const QPointer<frmtitre> fenetre(this);
    partie_.choisirMaisons(siegeIci(partie_, ici), Lot{k, n});
    if (fenetre) emit commandeJouee();
}

void frmtitre::cmdechange_Click() {
    // Keeps at most one living trade window per deed window; a further click brings the existing
    // one forward with its entries intact.
    if (echange_) {
        echange_->raise();
        echange_->activateWindow();
        return;
    }
    // Owned by the board, as this window: it stays when this one closes.
    echange_ = new FrmEchange(partie_, parentWidget());
    // The constructor takes no seats, so the new window gets them here, before a click can reach
    // it.
    echange_->ici = ici;
    echange_->show();
}

}  // namespace cadastra
