#include "windows/frmechange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "engine/echange.h"
#include "engine/partie.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"
#include "ui/bouton.h"
#include "ui/clavier.h"
#include "ui/texte.h"
#include "ui/twips.h"

namespace cadastra {

namespace {

struct CaseLot {
    int categorie, terrain;
    const char* legende;
};
// One check box per lot, in board order, one row apart; the boxes spell
// "Côtes d'Armor" with its circumflex.
constexpr CaseLot LOTS[28] = {
    {1, 1, "Gard"},
    {1, 2, "Lozère"},
    {2, 1, "Tarn"},
    {2, 2, "Ariège"},
    {2, 3, "Gers"},
    {3, 1, "Landes"},
    {3, 2, "Gironde"},
    {3, 3, "Dordogne"},
    {4, 1, "Morbihan"},
    {4, 2, "Côtes d'Armor"},
    {4, 3, "Finistère"},
    {5, 1, "Somme"},
    {5, 2, "Aisne"},
    {5, 3, "Oise"},
    {6, 1, "Ardennes"},
    {6, 2, "Aube"},
    {6, 3, "Marne"},
    {7, 1, "Moselle"},
    {7, 2, "Meuse"},
    {7, 3, "Vosges"},
    {8, 1, "Savoie"},
    {8, 2, "Isère"},
    {9, 1, "Olympique de Marseille"},
    {9, 2, "FC Nantes"},
    {9, 3, "AJ Auxerre"},
    {9, 4, "AS Saint Etienne"},
    {10, 1, "EDF"},
    {10, 2, "Général des Eaux"},
};

// Left of the current player's column and of the partner's, top of row 0 and
// the distance between rows, in twips.
constexpr int LEFT_A = 0;
constexpr int LEFT_B = 5640;
constexpr int TOP_LOTS = 600;
constexpr int PAS_LOTS = 240;

struct PlaceOption {
    int left, top;
};
// J1 .. J6 inside Frame1: two columns of three.
constexpr PlaceOption OPTIONS[7] = {
    {0, 0}, {120, 480}, {120, 840}, {120, 1200}, {1560, 480}, {1560, 840}, {1560, 1200},
};

const char* const CONSIGNES =
    "Si le joueur demandant veut rajouter des sous, il doit marquer la somme qu'il veut "
    "rajouter dans la zone de texte de gauche (sans espaces, ni virgules, ni symbole €). S'il "
    "veut que l'autre rajoute des sous, il doit faire de même dans la zone de texte de droite. "
    "La somme sera évidemment en €. Sinon, laissez la zone vide.";

bool siegeValable(int siege) { return siege >= 1 && siege <= NB_SIEGES; }

}  // namespace

FrmEchange::FrmEchange(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    setObjectName(QStringLiteral("FrmEchange"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Its own window above the board, which owns it, and off the task bar.
    setWindowFlags(Qt::Tool);
    setAttribute(Qt::WA_QuitOnClose, false);
    construire();
    // Enter proposes, Escape closes.
    new ClavierFenetre(this, cmdechange);

    show();
    PLACER(this, 7800, 0, 300, 8445);
    mettreAEchelle(this);
    INITFRMECHANGE();
}

void FrmEchange::construire() {
    setWindowTitle(QStringLiteral("Echange"));
    // The classic dialog font, small enough for the 13-pixel rows of lots.
    QFont police(familleDessin(QStringLiteral("MS Sans Serif")));
    police.setPointSizeF(8.25);
    setFont(police);

    auto entete = [this](const QString& nom, const QString& texte, int left, int width) {
        auto* label = new QLabel(texte, this);
        label->setObjectName(nom);
        label->setTextFormat(Qt::PlainText);
        QFont f(familleDessin(QStringLiteral("MS Sans Serif")));
        f.setPointSizeF(9.75);
        label->setFont(f);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
        PLACER(label, 255, left, 120, width);
        return label;
    };
    prop1 = entete(QStringLiteral("prop1"), QStringLiteral("Vos propriétés"), 360, 1815);
    prop2 = entete(QStringLiteral("prop2"), QStringLiteral("Les propriétés de"), 6000, 2175);

    for (int rang = 0; rang < 28; ++rang) {
        const CaseLot& lot = LOTS[rang];
        const int top = TOP_LOTS + PAS_LOTS * rang;
        auto boite = [&](QChar colonne, int left) {
            auto* box = new QCheckBox(this);
            box->setObjectName(
                QStringLiteral("%1%2%3").arg(colonne).arg(lot.categorie).arg(lot.terrain));
            PLACER(box, 195, left, top, 2535);
            legender(box, QString::fromUtf8(lot.legende));
            return box;
        };
        a[lot.categorie][lot.terrain] = boite(QLatin1Char('a'), LEFT_A);
        b[lot.categorie][lot.terrain] = boite(QLatin1Char('b'), LEFT_B);
    }

    Frame1 = new QGroupBox(QStringLiteral("Avec qui voulez-vous échanger?"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PLACER(Frame1, 1695, 2640, 240, 2895);
    for (int k = 1; k <= NB_SIEGES; ++k) {
        J[k] = new QRadioButton(QStringLiteral("Joueur %1").arg(k), Frame1);
        J[k]->setObjectName(QStringLiteral("J%1").arg(k));
        PLACER(J[k], 255, OPTIONS[k].left, OPTIONS[k].top, 1215);
        connect(J[k], &QRadioButton::clicked, this, [this, k] { PROPRIETE2(k); });
    }

    Label1 = new QLabel(QString::fromUtf8(CONSIGNES), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    // A size smaller than the window's, so that the whole text fits its box.
    QFont petite = font();
    petite.setPointSizeF(7.5);
    Label1->setFont(petite);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PLACER(Label1, 1575, 2640, 2040, 2895);

    asous = new QLineEdit(this);
    asous->setObjectName(QStringLiteral("asous"));
    PLACER(asous, 285, 2640, 3720, 1335);
    bsous = new QLineEdit(this);
    bsous->setObjectName(QStringLiteral("bsous"));
    PLACER(bsous, 285, 4200, 3720, 1335);

    cmdechange = new BoutonMultiligne(QStringLiteral("Proposer l'échange à Joueur 1"), this);
    cmdechange->setObjectName(QStringLiteral("cmdechange"));
    PLACER(cmdechange, 495, 3360, 4200, 1575);
    connect(cmdechange, &QPushButton::clicked, this, &FrmEchange::cmdechange_Click);

    cmdfermer = new QPushButton(QStringLiteral("Fermer"), this);
    cmdfermer->setObjectName(QStringLiteral("cmdfermer"));
    PLACER(cmdfermer, 375, 3360, 6840, 1455);
    connect(cmdfermer, &QPushButton::clicked, this, &FrmEchange::cmdfermer_Click);
}

void FrmEchange::INITFRMECHANGE() {
    const Etat& e = partie_.etat();
    for (int k = 1; k <= NB_SIEGES; ++k) {
        // A player out of the game keeps his name, his option disabled; a
        // seat nobody sat on keeps its caption.
        J[k]->setEnabled(e.joueurs[k].elimine == 0);
        if (e.joueurs[k].elimine == 0 || !e.joueurs[k].nom.empty())
            legender(J[k], qs(e.joueurs[k].nom));
    }
    if (siegeValable(e.joueurCourant)) J[e.joueurCourant]->setEnabled(false);
    PROPRIETE();
    for (int k = 1; k <= NB_SIEGES; ++k) {
        if (J[k]->isEnabled()) {
            J[k]->setChecked(true);
            PROPRIETE2(k);
            return;
        }
    }
}

void FrmEchange::actualiser(bool tourPasse) {
    const Etat& e = partie_.etat();
    if (tourPasse) {
        for (const CaseLot& lot : LOTS) {
            a[lot.categorie][lot.terrain]->setChecked(false);
            b[lot.categorie][lot.terrain]->setChecked(false);
        }
        asous->clear();
        bsous->clear();
    }
    const int choisi = partenaire();
    // The chosen partner stays chosen while he can still trade.
    if (!tourPasse && siegeValable(choisi) && choisi != e.joueurCourant &&
        e.joueurs[choisi].elimine == 0) {
        for (int k = 1; k <= NB_SIEGES; ++k)
            J[k]->setEnabled(e.joueurs[k].elimine == 0 && k != e.joueurCourant);
        PROPRIETE();
        PROPRIETE2(choisi);
        return;
    }
    // No option chosen, so that the first one left can be.
    for (int k = 1; k <= NB_SIEGES; ++k) {
        J[k]->setAutoExclusive(false);
        J[k]->setChecked(false);
        J[k]->setAutoExclusive(true);
    }
    INITFRMECHANGE();
}

void FrmEchange::permettre(bool oui) { cmdechange->setEnabled(oui); }

void FrmEchange::PROPRIETE() {
    const Etat& e = partie_.etat();
    for (const CaseLot& lot : LOTS)
        a[lot.categorie][lot.terrain]->setVisible(
            e.terrains[lot.categorie][lot.terrain].proprietaire == e.joueurCourant);
}

void FrmEchange::PROPRIETE2(int A) {
    if (!siegeValable(A)) return;
    const Etat& e = partie_.etat();
    // Another partner: the lots ticked in the previous one's column are not
    // asked of this one.
    if (A != partenaireMontre_)
        for (const CaseLot& lot : LOTS) b[lot.categorie][lot.terrain]->setChecked(false);
    partenaireMontre_ = A;
    for (const CaseLot& lot : LOTS)
        b[lot.categorie][lot.terrain]->setVisible(
            e.terrains[lot.categorie][lot.terrain].proprietaire == A);
    const QString nom = qs(e.joueurs[A].nom);
    cmdechange->setText(sansMnemonique(QStringLiteral("Proposer l'échange à ") + nom));
    cmdechange->setToolTip(infobulleBrute(QStringLiteral("Proposer l'échange à ") + nom));
    legender(prop2, QStringLiteral("Les propriétés de ") + nom);
}

int FrmEchange::partenaire() const {
    for (int k = 1; k <= NB_SIEGES; ++k)
        if (J[k]->isChecked()) return k;
    return 0;
}

void FrmEchange::cmdechange_Click() {
    Proposition proposition;
    proposition.partenaire = partenaire();
    // Only the boxes in view count: a box ticked for an earlier partner is
    // hidden, not part of the deal.
    for (const CaseLot& lot : LOTS) {
        const QCheckBox* gauche = a[lot.categorie][lot.terrain];
        const QCheckBox* droite = b[lot.categorie][lot.terrain];
        if (gauche->isChecked() && !gauche->isHidden())
            proposition.donnes.push_back({lot.categorie, lot.terrain});
        if (droite->isChecked() && !droite->isHidden())
            proposition.recus.push_back({lot.categorie, lot.terrain});
    }
    proposition.sommeGauche = asous->text().toStdString();
    proposition.sommeDroite = bsous->text().toStdString();

    // The partner's answer runs its own event loop: the window may be gone
    // when it returns.
    const QPointer<FrmEchange> fenetre(this);
    const bool fait = partie_.proposer(siegeIci(partie_, ici), proposition).fait;
    if (!fenetre) return;
    emit commandeJouee();
    if (!fenetre || !fait) return;

    // The deal is done: both columns show the new owners, ready for another.
    for (const CaseLot& lot : LOTS) {
        a[lot.categorie][lot.terrain]->setChecked(false);
        b[lot.categorie][lot.terrain]->setChecked(false);
    }
    asous->clear();
    bsous->clear();
    PROPRIETE();
    PROPRIETE2(proposition.partenaire);
}

void FrmEchange::cmdfermer_Click() { close(); }

}  // namespace cadastra
