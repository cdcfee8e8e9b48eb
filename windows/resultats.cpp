/*
 * Ranks the players of a finished game and shows the ranking in a small tool window. classement
 * gathers rows already in rank order from three sources in turn, the final state, the players seen
 * going out and the journal, and numbers them at the end. montrer fills the table in the order it
 * is given, without sorting, and names the first row as the winner, so the order of the rows
 * carries the result.
 */
#include "windows/resultats.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/journal.h"
#include "engine/ordinateur.h"
#include "engine/partie.h"
#include "ui/texte.h"

namespace cadastra {

std::vector<LigneResultat> classement(const Etat& e, int nbJoueurs,
                                      const std::vector<Sortant>& sortants,
                                      const std::vector<std::string>& journal) {
    std::vector<LigneResultat> lignes;
    const int gagnant = e.joueurCourant;
    // The range is tested before the seat serves as an index. If the current player is himself
    // out, no row is added here and rank 1 falls to the next row found.
    if (gagnant >= 1 && gagnant <= NB_SIEGES && e.joueurs[gagnant].elimine == FAUX)
        lignes.push_back({0, gagnant, nomJournal(e, gagnant), e.joueurs[gagnant].argent,
                          valeurTotale(e, gagnant)});
    // The sources can name the same seat; the first to add it keeps it. Since `sortants` is read
    // backwards, a seat listed twice keeps its latest entry.
    const auto dejaClasse = [&lignes](int siege) {
        return std::any_of(lignes.begin(), lignes.end(),
                           [siege](const LigneResultat& l) { return l.siege == siege; });
    };
    // A player out is worth what he leaves with, his money: the lots he
    // still held go back to the bank as he goes.
    for (auto it = sortants.rbegin(); it != sortants.rend(); ++it)
        if (!dejaClasse(it->siege))
            lignes.push_back({0, it->siege, nomJournal(e, it->siege), it->argent, it->argent});
    // Out before the game was taken up again: the later his line in the
    // journal, the better his rank; without one, last.
    struct Avant {
        int siege;
        long ligne;
    };
    std::vector<Avant> avant;
    for (int s = 1; s <= std::min(nbJoueurs, NB_SIEGES); ++s) {
        if (dejaClasse(s) || e.joueurs[s].elimine == FAUX) continue;
        // The line is built again with the same wording and compared whole, so it is found only if
        // the journal holds exactly that text. The last match counts; -1 means none.
        const std::string dit = phrase(e, Evenement(Evenement::Genre::Elimine, s));
        long ligne = -1;
        for (std::size_t i = 0; i < journal.size(); ++i)
            if (journal[i] == dit) ligne = static_cast<long>(i);
        avant.push_back({s, ligne});
    }
    std::stable_sort(avant.begin(), avant.end(),
                     [](const Avant& a, const Avant& b) { return a.ligne > b.ligne; });
    for (const Avant& a : avant)
        lignes.push_back({0, a.siege, nomJournal(e, a.siege), std::nullopt, std::nullopt});
    for (std::size_t i = 0; i < lignes.size(); ++i) lignes[i].rang = static_cast<int>(i) + 1;
    return lignes;
}

namespace {
QString euros(const std::optional<Long>& montant) {
    // An unknown amount shows as a dash, so that it is not taken for zero.
    return montant ? qs(decimal(*montant) + " €") : QStringLiteral("—");
}
}  // namespace

FenetreResultats::FenetreResultats(QWidget* plateau) : QWidget(plateau, Qt::Tool) {
    setObjectName(QStringLiteral("frmresultats"));
    setWindowTitle(QStringLiteral("Résultats"));
    // Closing this window does not end the program, and leaving it open does not keep the program
    // running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* disposition = new QVBoxLayout(this);
    lblgagnant = new QLabel(this);
    lblgagnant->setObjectName(QStringLiteral("lblgagnant"));
    lblgagnant->setTextFormat(Qt::PlainText);  // names typed by players
    lblgagnant->setWordWrap(true);
    QFont gras = lblgagnant->font();
    gras.setBold(true);
    lblgagnant->setFont(gras);
    tableau = new QTableWidget(0, 4, this);
    tableau->setObjectName(QStringLiteral("tableau"));
    tableau->setHorizontalHeaderLabels({QStringLiteral("Rang"), QStringLiteral("Joueur"),
                                        QStringLiteral("Argent"), QStringLiteral("Valeur totale")});
    tableau->verticalHeader()->hide();
    tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau->setSelectionMode(QAbstractItemView::NoSelection);
    tableau->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    cmdfermer = new QPushButton(QStringLiteral("Fermer"), this);
    cmdfermer->setObjectName(QStringLiteral("cmdfermer"));
    connect(cmdfermer, &QPushButton::clicked, this, &QWidget::close);
    disposition->addWidget(lblgagnant);
    disposition->addWidget(tableau, 1);
    disposition->addWidget(cmdfermer, 0, Qt::AlignRight);
    resize(420, 260);
}

void FenetreResultats::montrer(const std::vector<LigneResultat>& lignes) {
    lblgagnant->setText(
        lignes.empty()
            ? QString()
            : QStringLiteral("La partie est finie : %1 a gagné.").arg(qs(lignes.front().nom)));
    // Rows left from an earlier, longer ranking are dropped here; setItem below replaces the cells
    // that remain, and the table owns them.
    tableau->setRowCount(static_cast<int>(lignes.size()));
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        const LigneResultat& l = lignes[static_cast<std::size_t>(r)];
        const QString cellules[4] = {QString::number(l.rang), qs(l.nom), euros(l.argent),
                                     euros(l.valeur)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cellules[c]);
            if (c != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tableau->setItem(r, c, item);
        }
    }
    tableau->resizeColumnsToContents();
    tableau->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    show();
    raise();
}

}  // namespace cadastra
