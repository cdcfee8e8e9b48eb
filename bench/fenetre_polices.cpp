// A third yardstick: the bare window with one line in each of the faces the
// board shows at its first paint (the desktop's, the design's serif at two
// sizes and in bold, its small sans in regular and bold), the families asked
// for as the board asks for them. What the fonts alone cost, with nothing of
// the game; with --fil, the font library read on the other core as the game
// does.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "mesure.h"
#include "platform/polices.h"
#include "platform/qtapp.h"

int main(int argc, char* argv[]) {
    const bool fil = argc > 1 && std::strcmp(argv[1], "--fil") == 0;
    if (fil) cadastra::preparerPolicesEnAvance(cadastra::MomentPolices::AvantApplication);
    QApplication app(argc, argv);
    if (fil) cadastra::preparerPolicesEnAvance(cadastra::MomentPolices::ApresApplication);
    QWidget fenetre;
    fenetre.setFixedSize(1000, 667);
    if (fil) cadastra::attendrePolices();
    // The stand-ins the game declares for the design's families.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    const QString serif = cadastra::familleDessin(QStringLiteral("Times New Roman"));
    const QString sans = cadastra::familleDessin(QStringLiteral("Tahoma"));
    struct Ligne {
        QString famille;
        qreal points;
        bool gras;
        const char* texte;
    };
    const Ligne lignes[] = {
        {QString(), 0, false, "Partie  Affichage  Aide"},
        {serif, 9.75, false, "Au tour de Joueur 1"},
        {serif, 9.75, true, "150000 \xe2\x82\xac"},
        {serif, 9, false, "Joueur Suivant"},
        {sans, 6.75, false, "Terrain  Maisons  Hyp."},
        {sans, 6.75, true, "Joueur 1"},
    };
    int y = 0;
    for (const Ligne& l : lignes) {
        auto* texte = new QLabel(QString::fromUtf8(l.texte), &fenetre);
        if (!l.famille.isEmpty()) {
            QFont police(l.famille);
            police.setPointSizeF(l.points);
            police.setBold(l.gras);
            texte->setFont(police);
        }
        texte->move(567, y);
        y += 30;
    }
    cadastra::bench::PremierePeinture mesure(&fenetre);
    fenetre.show();
    return QApplication::exec();
}
