#include "board/form1.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "board/artwork.h"
#include "board/bouton.h"
#include "board/couleurs.h"
#include "board/grille.h"
#include "board/imagede.h"
#include "board/marques.h"
#include "board/pion.h"
#include "board/twips.h"
#include "cadastra_version.h"
#include "engine/partie.h"
#include "engine/tour.h"
#include "model/catalogue.h"
#include "platform/qtservices.h"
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

QFont tahoma() { return QFont(QStringLiteral("Tahoma"), 7); }

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) { construire(); }

Form1::~Form1() {
    // The small windows have no parent of their own; they go with the board.
    delete titre_.data();
    delete maison_.data();
    delete prison_.data();
}

void Form1::closeEvent(QCloseEvent* evenement) {
    fermeture_ = true;
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre != this && fenetre->isVisible()) fenetre->close();
    QWidget::closeEvent(evenement);
}

void Form1::construire() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Cadastra"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral(CADASTRA_ID), PlateauDessine::icone()));
    QFont police(QStringLiteral("Times New Roman"));
    police.setPointSizeF(9.75);
    setFont(police);
    colorer(this, QColor(192, 192, 192), QColor());

    // INTRO's places: the window, then the board picture beneath everything.
    PLACER(this, 10000, 0, 0, 15000);
    setFixedSize(px(15000), px(10000));
    Cadastra = new PlateauDessine(this);
    PLACER(Cadastra, 8300, 0, 0, 8200);
    Cadastra->preparer();
    marques = new MarquesPlateau(Cadastra);

    lbltour = etiquette(this, QStringLiteral("lbltour"));
    lbltour->setText(QStringLiteral("Au tour de "));
    colorer(lbltour, QColor(192, 255, 192), QColor());
    PLACER(lbltour, 200, 8500, 0, 3000);

    for (int s = 1; s <= 6; ++s) {
        lblS[s] = etiquette(this, QStringLiteral("lblS%1").arg(s));
        lblS[s]->setText(QStringLiteral("150000 €"));
        PLACER(lblS[s], 200, SIEGES[s].argentLeft, SIEGES[s].argentTop, 1200);
        Grid[s] = new GrilleJoueur(s, this);
        QFont cellules = tahoma();
        cellules.setPointSizeF(6.75);
        Grid[s]->setFont(cellules);
        // The name above the titles, in the cells' own type, bold.
        cellules.setBold(true);
        Grid[s]->horizontalHeader()->setFont(cellules);
        PLACER(Grid[s], 3700, SIEGES[s].grilleLeft, SIEGES[s].grilleTop, 1200);
    }

    ImDe1 = new ImageDe(QStringLiteral("ImDe1"), this);
    PLACER(ImDe1, 585, 1800, 2160, 540);
    ImDe2 = new ImageDe(QStringLiteral("ImDe2"), this);
    PLACER(ImDe2, 615, 3120, 3480, 615);

    auto bouton = [this](const QString& nom, const QString& texte, int left, bool petite) {
        auto* b = new BoutonMultiligne(texte, this);
        b->setObjectName(nom);
        if (petite) {
            QFont f = tahoma();
            f.setPointSizeF(6.75);
            b->setFont(f);
        }
        PLACER(b, 450, left, 8100, 1000);
        return b;
    };
    cmdDE = bouton(QStringLiteral("cmdDE"), QStringLiteral("DE"), 8400, true);
    cmdachat = bouton(QStringLiteral("cmdachat"), QStringLiteral("Action"), 9600, true);
    cmdSuivant =
        bouton(QStringLiteral("cmdSuivant"), QStringLiteral("Joueur Suivant"), 10800, false);
    connect(cmdDE, &QPushButton::clicked, this, &Form1::cmdDE_Click);
    connect(cmdachat, &QPushButton::clicked, this, &Form1::cmdachat_Click);
    connect(cmdSuivant, &QPushButton::clicked, this, &Form1::cmdSuivant_Click);

    for (const PlaceMaison& m : MAISONS) {
        QLabel* label =
            etiquette(this, QStringLiteral("Label%1%2").arg(m.categorie).arg(m.terrain));
        // Aisne's label keeps the default text colour.
        const bool defaut = m.categorie == 5 && m.terrain == 2;
        colorer(label, COULEURS_GROUPES[m.categorie].fond,
                defaut ? QColor() : COULEURS_GROUPES[m.categorie].texte);
        PLACER(label, m.height, m.left, m.top, m.width);
        maisons[m.categorie][m.terrain] = label;
    }

    // Pawns above every label, all on the start corner until they move.
    for (int s = 1; s <= 6; ++s) {
        J[s] = new Pion(s, this);
        PLACER(J[s], 250, 8000, 8000, 250);
        pionsTwips_[s][0] = pionsTwips_[s][1] = 8000;
    }
    for (int s = 6; s >= 1; --s) J[s]->raise();
}

void Form1::attacher(Partie& partie) { partie_ = &partie; }

frmtitre* Form1::titre() const { return titre_.data(); }
frmmaison* Form1::maison() const { return maison_.data(); }
frmprison* Form1::prison() const { return prison_.data(); }

void Form1::placerPion(int siege, int top, int left) {
    pionsTwips_[siege][0] = top;
    pionsTwips_[siege][1] = left;
    J[siege]->move(px(left), px(top));
}

void Form1::montrerPion(int siege, bool visible) { J[siege]->setVisible(visible); }

void Form1::actualiserMarques() {
    if (!partie_) return;
    const Etat& e = partie_->e;
    marques->actualiser(e);
    for (const FicheTitre& f : CATALOGUE) {
        const Titre& d = e.terrains[f.categorie][f.terrain];
        const int ligne = ligneGrille(f.categorie, f.terrain);
        for (int s = 1; s <= NB_SIEGES; ++s)
            Grid[s]->marquerHypotheque(ligne, d.proprietaire == s && d.hypotheque != FAUX);
    }
}

void Form1::ecrireArgent(int siege, const std::string& texte) {
    lblS[siege]->setText(qs(texte));
    actualiserMarques();
}

void Form1::ecrireMaisons(int categorie, int terrain, const std::string& texte) {
    maisons[categorie][terrain]->setText(qs(texte));
}

void Form1::ecrireGrille(int siege, int ligne, const std::string& texte) {
    Grid[siege]->ecrire(ligne, qs(texte));
    actualiserMarques();
}

void Form1::ecrireTour(const std::string& texte) { lbltour->setText(qs(texte)); }

void Form1::montrerDes(int de1, int de2) {
    ImDe1->montrer(de1);
    ImDe2->montrer(de2);
}

void Form1::montrerPlateau(bool visible) {
    if (fermeture_) return;
    // While a prisoner chooses, the board stays hidden whatever else asks for
    // it (a mortgage taken from the title-deed window shows the board), so
    // that he cannot throw before he has chosen.
    if (visible && prison_ && prison_->isVisible()) return;
    setVisible(visible);
}

void Form1::chargerPrison() {
    if (!partie_) return;
    // A window closed but not yet deleted is replaced; its load shows the new one.
    if (prison_) delete prison_.data();
    prison_ = new frmprison(*partie_);
}

void Form1::fermerPrison() {
    if (prison_) prison_->close();
}

void Form1::fermerTitre() {
    if (titre_) titre_->close();
}

void Form1::chargerMaison() {
    if (!partie_) return;
    // A second opening rebuilds the window for the newly chosen lot.
    if (maison_) delete maison_.data();
    maison_ = new frmmaison(*partie_);
    maison_->show();
}

void Form1::fermerMaison() {
    if (maison_) maison_->close();
}

void Form1::finPartie() {
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

void Form1::cmdDE_Click() {
    if (partie_ && !partie_->finie) clicDE(*partie_);
}

void Form1::cmdachat_Click() {
    if (!partie_ || partie_->finie) return;
    if (titre_) {
        titre_->raise();
        titre_->activateWindow();
        return;
    }
    titre_ = new frmtitre(*partie_);
    titre_->show();
}

void Form1::cmdSuivant_Click() {
    if (partie_ && !partie_->finie) clicSuivant(*partie_);
}

}  // namespace cadastra
