#include "windows/journal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace cadastra {

FenetreJournal::FenetreJournal(QWidget* plateau) : QWidget(plateau, Qt::Tool) {
    setObjectName(QStringLiteral("frmjournal"));
    setWindowTitle(QStringLiteral("Journal"));
    // Shown beside the board, it leaves the keyboard to the board.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(4, 4, 4, 4);
    lignes_ = new QPlainTextEdit(this);
    lignes_->setObjectName(QStringLiteral("txtJournal"));
    lignes_->setReadOnly(true);
    lignes_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A game may last thousands of lines; the view keeps the latest ones.
    lignes_->setMaximumBlockCount(20000);
    statut_ = new QLabel(this);
    statut_->setObjectName(QStringLiteral("lblStatut"));
    statut_->setTextFormat(Qt::PlainText);  // names typed by players
    statut_->setWordWrap(true);
    disposition->addWidget(lignes_, 1);
    disposition->addWidget(statut_);
    resize(360, 600);
}

void FenetreJournal::ajouter(const std::string& ligne) {
    // appendPlainText never reads markup; the view follows the newest line.
    lignes_->appendPlainText(QString::fromStdString(ligne));
    lignes_->verticalScrollBar()->setValue(lignes_->verticalScrollBar()->maximum());
}

void FenetreJournal::remplacer(const std::vector<std::string>& lignes) {
    QString tout;
    for (const std::string& ligne : lignes) {
        if (!tout.isEmpty()) tout += QLatin1Char('\n');
        tout += QString::fromStdString(ligne);
    }
    lignes_->setPlainText(tout);
    lignes_->verticalScrollBar()->setValue(lignes_->verticalScrollBar()->maximum());
}

void FenetreJournal::annoncer(const std::string& texte) {
    QString t = QString::fromStdString(texte);
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    statut_->setText(t);
}

QString FenetreJournal::texte() const { return lignes_->toPlainText(); }
QString FenetreJournal::annonce() const { return statut_->text(); }

void FenetreJournal::placerPresDe(const QWidget& plateau) {
    const QRect cadre = plateau.frameGeometry();
    const QScreen* ecran = plateau.screen() ? plateau.screen() : QGuiApplication::primaryScreen();
    const QRect libre = ecran ? ecran->availableGeometry() : QRect(0, 0, 1366, 768);
    // What the window manager puts around the journal, known once it has
    // been shown; before, what it puts around the board.
    const QSize bord = isVisible() ? frameGeometry().size() - size()
                                   : plateau.frameGeometry().size() - plateau.size();
    // The frame as tall as the board's, the room at its right used up to a
    // point; where there is none, at the screen's right edge, over the board.
    const int largeur = std::min(360, std::max(240, libre.right() - cadre.right() - bord.width()));
    int x = cadre.right() + 1;
    if (x + largeur + bord.width() > libre.right() + 1)
        x = std::max(libre.left(), libre.right() + 1 - largeur - bord.width());
    resize(largeur, std::min(cadre.height(), libre.height()) - bord.height());
    move(x, std::max(libre.top(), cadre.top()));
}

void FenetreJournal::closeEvent(QCloseEvent* evenement) {
    evenement->accept();
    // Only the player's own close counts, not the board taking its
    // windows with it at the end.
    if (evenement->spontaneous()) emit fermee();
}

}  // namespace cadastra
