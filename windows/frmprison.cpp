#include "windows/frmprison.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "engine/partie.h"
#include "engine/prison.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"
#include "ui/clavier.h"
#include "ui/texte.h"
#include "ui/twips.h"

namespace cadastra {

namespace {

struct PlaceControle {
    const char* nom;
    int left, top, width, height;
};

// The window's design, in twips.
constexpr PlaceControle FENETRE{"frmprison", 2145, 1515, 6645, 5940};
constexpr PlaceControle LABEL1{"Label1", 1320, 720, 3615, 855};
constexpr PlaceControle BUT1{"but1", 1320, 2040, 3015, 255};
constexpr PlaceControle BUT2{"but2", 1320, 2520, 4215, 255};
constexpr PlaceControle BUT3{"but3", 1320, 3000, 2055, 255};
constexpr PlaceControle CMDOK{"cmdOK", 2280, 3960, 1335, 375};

void placer(QWidget* w, const PlaceControle& c) { PLACER(w, c.height, c.left, c.top, c.width); }

template <class W>
W* controle(QWidget* parent, const PlaceControle& place, const QString& texte) {
    auto* w = new W(texte, parent);
    w->setObjectName(QString::fromLatin1(place.nom));
    placer(w, place);
    return w;
}

}  // namespace

frmprison::frmprison(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    // Above the board, which owns it, and off the task bar.
    setWindowFlags(Qt::Tool);
    setObjectName(QString::fromLatin1(FENETRE.nom));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing it never ends the program: the board comes back instead.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Prison"));
    QFont police(familleDessin(QStringLiteral("MS Sans Serif")));
    police.setPointSizeF(8.25);
    setFont(police);
    placer(this, FENETRE);

    Label1 = controle<QLabel>(
        this, LABEL1, QStringLiteral("Vous êtes en prison depuis 0 tour, que voulais vous faire?"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // One group, none chosen at the start.
    but1 = controle<QRadioButton>(this, BUT1, QStringLiteral("Tenter le double"));
    but2 = controle<QRadioButton>(
        this, BUT2, QStringLiteral("Utiliser votre carte : \"Vous êtes libéré de prison\""));
    but3 = controle<QRadioButton>(this, BUT3, QStringLiteral("Payer 5000 €"));
    cmdOK = controle<QPushButton>(this, CMDOK, QStringLiteral("OK"));
    connect(cmdOK, &QPushButton::clicked, this, &frmprison::cmdOK_Click);

    setTabOrder(but1, but2);
    setTabOrder(but2, but3);
    setTabOrder(but3, cmdOK);
    // Enter is OK; Escape closes it as its title bar does ("Tenter le double").
    new ClavierFenetre(this, cmdOK);
    mettreAEchelle(this);

    // Load: show the window, then ask the question.
    show();
    Label1->setText(qs(questionPrison(partie_.etat())));
}

void frmprison::permettre(bool oui) {
    for (QWidget* w : std::initializer_list<QWidget*>{but1, but2, but3, cmdOK}) w->setEnabled(oui);
}

void frmprison::cmdOK_Click() {
    ChoixPrison choix = ChoixPrison::Aucun;
    if (but2->isChecked())
        choix = ChoixPrison::Carte;
    else if (but1->isChecked())
        choix = ChoixPrison::Double;
    else if (but3->isChecked())
        choix = ChoixPrison::Payer;
    // The rule closes the window itself when the choice goes through.
    fermeeParOK_ = true;
    const QPointer<frmprison> fenetre(this);
    const bool fait = partie_.sortirDePrison(siegeIci(partie_, ici), choix).fait;
    if (!fenetre) return;
    if (!fait) fermeeParOK_ = false;
    emit commandeJouee();
}

void frmprison::closeEvent(QCloseEvent* event) {
    event->accept();
    if (fermeeParOK_) return;
    // Gone from the screen first, so that the board may come back.
    hide();
    partie_.remettreSortie(siegeIci(partie_, ici));
    emit commandeJouee();
}

}  // namespace cadastra
