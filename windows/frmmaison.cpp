/*
 * Shows the window where the player buys or sells houses, and leaves prices and rules to the
 * engine. Two independent radio groups hold the choice; mode() and nombre() read it back whenever
 * a text, a cost or a command needs it, so no copy of it is kept. The buttons pass the choice to
 * Partie and then emit commandeJouee, while actualiser rewrites the texts from the game without
 * touching the choice.
 */
#include "windows/frmmaison.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "engine/partie.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"
#include "ui/clavier.h"
#include "ui/texte.h"
#include "ui/twips.h"

namespace cadastra {

namespace {

// The index is the count handed to the engine, so the hotel goes as 5.
constexpr const char* TEXTES_M[6] = {"0 maison",  "1 maison",  "2 maisons",
                                     "3 maisons", "4 maisons", "1 Hotel"};

QLabel* etiquette(QWidget* parent, const QString& nom) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

frmmaison::frmmaison(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    // Above the board, which owns it, and off the task bar.
    setWindowFlags(Qt::Tool);
    setObjectName(QStringLiteral("frmmaison"));
    // The window deletes itself when closed, so it must be created with new and not used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    construire();
    // Enter buys, Escape closes.
    new ClavierFenetre(this, cmdachat);

    // The load routine.
    PLACER(this, 7065, 1515, 1290, 6645);
    // Needs the controls and their rectangles from construire, and PLACER for the window itself;
    // the texts are filled in before show() so that the window never appears blank.
    mettreAEchelle(this);
    actualiser();
    show();
}

void frmmaison::actualiser() {
    const TextesMaison textes = textesMaison(partie_.etat());
    couleur = textes.couleur;
    C1->setText(sansMnemonique(qs(textes.groupeEntier)));
    C2->setText(sansMnemonique(qs(textes.unLot)));
    lblpropriete->setText(qs(textes.propriete));
    lblinfo->setText(qs(textes.maisons));
    lblintro->setText(qs(introMaison(partie_.etat(), mode())));
    montrerCout();
}

// The options stay usable, so costs can still be looked at while the commands are disabled.
void frmmaison::permettre(bool oui) {
    cmdachat->setEnabled(oui);
    cmdvendre->setEnabled(oui);
}

void frmmaison::montrerCout() {
    lblcout->setText(qs(coutMaisons(partie_.etat(), mode(), nombre())));
}

void frmmaison::construire() {
    setWindowTitle(QStringLiteral("Achat Maison"));
    setFont(QFont(familleDessin(QStringLiteral("MS Sans Serif")), 8));

    lblpropriete = etiquette(this, QStringLiteral("lblpropriete"));
    PLACER(lblpropriete, 255, 1200, 120, 4695);

    // The mode and the count are two separate choices.
    Frame1 = new QGroupBox(QStringLiteral("Groupé ou à l'unité?"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PLACER(Frame1, 1215, 1200, 600, 4815);
    // Created without text: actualiser writes both captions from the game.
    C1 = new QRadioButton(Frame1);
    C1->setObjectName(QStringLiteral("C1"));
    PLACER(C1, 255, 240, 360, 4335);
    C2 = new QRadioButton(Frame1);
    C2->setObjectName(QStringLiteral("C2"));
    PLACER(C2, 255, 240, 840, 4335);
    // Qt gathers auto-exclusive options through the whole window, frames
    // included; explicit groups keep the mode and the count apart.
    auto* modes = new QButtonGroup(this);
    modes->addButton(C1);
    modes->addButton(C2);
    // Switching from one mode to the other fires both handlers, one with false and one with true;
    // only the newly chosen option writes the introduction.
    connect(C1, &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi) lblintro->setText(qs(introMaison(partie_.etat(), ModeMaison::Groupe)));
        montrerCout();
    });
    connect(C2, &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi) lblintro->setText(qs(introMaison(partie_.etat(), ModeMaison::Lot)));
        montrerCout();
    });

    lblinfo = etiquette(this, QStringLiteral("lblinfo"));
    PLACER(lblinfo, 495, 1440, 2040, 4455);
    lblintro = etiquette(this, QStringLiteral("lblintro"));
    PLACER(lblintro, 495, 1440, 2760, 4575);

    for (int n = 0; n <= 5; ++n) {
        M[n] = new QRadioButton(qs(TEXTES_M[n]), this);
        M[n]->setObjectName(QStringLiteral("M%1").arg(n));
        PLACER(M[n], 255, 1560, 3480 + 480 * n, 2175);
    }
    auto* nombres = new QButtonGroup(this);
    for (QRadioButton* option : M) nombres->addButton(option);
    // Checked before the toggled signals are connected: montrerCout writes to lblcout, which does
    // not exist yet.
    M[1]->setChecked(true);
    // What the choice costs, beside the counts, as it changes.
    lblcout = etiquette(this, QStringLiteral("lblcout"));
    PLACER(lblcout, 735, 3960, 3480, 2520);
    for (QRadioButton* option : M)
        connect(option, &QRadioButton::toggled, this, [this](bool choisi) {
            // A change of count toggles two options; only the one switched on needs to refresh the
            // cost.
            if (choisi) montrerCout();
        });

    auto bouton = [this](const char* nom, const QString& texte, int left, int width) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        PLACER(b, 375, left, 6480, width);
        return b;
    };
    cmdachat = bouton("cmdachat", QStringLiteral("Acheter"), 1320, 1455);
    cmdvendre = bouton("cmdvendre", QStringLiteral("Vendre"), 3120, 1335);
    cmdquit = bouton("cmdquit", QStringLiteral("Femer"), 4680, 1095);
    connect(cmdachat, &QPushButton::clicked, this, &frmmaison::cmdachat_Click);
    connect(cmdvendre, &QPushButton::clicked, this, &frmmaison::cmdvendre_Click);
    connect(cmdquit, &QPushButton::clicked, this, &QWidget::close);

    // Zero houses comes last in the tab order, although it is the first row on screen.
    QWidget* ordre[] = {C1, C2, M[1], M[2], M[3], M[4], M[5], cmdachat, cmdvendre, cmdquit, M[0]};
    // Links each control to the next, so the loop stops one before the end: 11 controls make 10
    // links.
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i) setTabOrder(ordre[i], ordre[i + 1]);
    C1->setFocus();
}

// Neither option is checked when the window opens, so Aucun is a normal result that the engine's
// functions receive as it is.
ModeMaison frmmaison::mode() const {
    if (C1->isChecked()) return ModeMaison::Groupe;
    if (C2->isChecked()) return ModeMaison::Lot;
    return ModeMaison::Aucun;
}

int frmmaison::nombre() const {
    for (int n = 0; n <= 5; ++n)
        if (M[n]->isChecked()) return n;
    // Reached only if no count is checked; construire checks M[1] and the exclusive group then
    // keeps one chosen.
    return -1;
}

void frmmaison::cmdachat_Click() {
    // Becomes null if the window is destroyed while the command runs; emitting through this would
    // then use a dead object.
    const QPointer<frmmaison> fenetre(this);
    partie_.acheterMaisons(siegeIci(partie_, ici), mode(), nombre());
    // Emitted whatever the outcome, since the result of the purchase is not looked at here.
    if (fenetre) emit commandeJouee();
}

void frmmaison::cmdvendre_Click() {
    const QPointer<frmmaison> fenetre(this);
    // The same mode and count serve for buying and selling; only the button pressed tells them
    // apart.
    partie_.vendreMaisons(siegeIci(partie_, ici), mode(), nombre());
    if (fenetre) emit commandeJouee();
}

}  // namespace cadastra
