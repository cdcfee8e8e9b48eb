#include "windows/journal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace cadastra {

namespace {
// The journal's width beside the board: as much of the room at its right as
// it needs, at least enough for a line of text.
constexpr int LARGEUR_MAX = 360;
constexpr int LARGEUR_MIN = 240;
// Narrower still, rather than over the board's controls.
constexpr int LARGEUR_ETROITE = 160;
// A place differing by less than a frame from the game's is the game's.
constexpr int ECART_TOLERE = 40;
// How long after a placing the window manager may still move the window by
// itself (its own placing of a newly shown window).
constexpr qint64 DELAI_GESTIONNAIRE = 1500;
}  // namespace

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
    discussion_ = new QLineEdit(this);
    discussion_->setObjectName(QStringLiteral("txtDiscussion"));
    discussion_->setMaxLength(200);
    discussion_->setPlaceholderText(QStringLiteral("Écrire aux autres joueurs…"));
    discussion_->setAccessibleName(QStringLiteral("Discussion"));
    discussion_->hide();
    connect(discussion_, &QLineEdit::returnPressed, this, [this] {
        const QString texte = discussion_->text().trimmed();
        if (texte.isEmpty()) return;
        if (discuter) discuter(texte.toStdString());
        discussion_->clear();
    });
    disposition->addWidget(lignes_, 1);
    disposition->addWidget(statut_);
    disposition->addWidget(discussion_);
    resize(360, 600);
}

void FenetreJournal::permettreDiscussion(bool oui) { discussion_->setVisible(oui); }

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

QRect FenetreJournal::placeAupresDe(const QWidget& plateau) const {
    const QRect cadre = plateau.frameGeometry();
    const QScreen* ecran = plateau.screen() ? plateau.screen() : QGuiApplication::primaryScreen();
    const QRect libre = ecran ? ecran->availableGeometry() : QRect(0, 0, 1366, 768);
    // What the window manager puts around the journal, known once it has
    // been shown; before, what it puts around the board.
    const QSize bord = isVisible() && frameGeometry().size() != size()
                           ? frameGeometry().size() - size()
                           : plateau.frameGeometry().size() - plateau.size();
    // The frame as tall as the board's, the room at its right used up to a
    // point.
    int largeur = std::min(LARGEUR_MAX, libre.right() - cadre.right() - bord.width());
    int x = cadre.right() + 1;
    if (largeur < LARGEUR_MIN) {
        // No room beside: at the screen's right edge, right of the board's
        // controls, narrower if need be; over them only when even that
        // leaves too little.
        const int fin = finControles ? std::min(finControles(), cadre.right()) : cadre.right();
        largeur = std::clamp(libre.right() - fin - bord.width(), LARGEUR_ETROITE, LARGEUR_MIN);
        x = std::max(libre.left(), libre.right() + 1 - largeur - bord.width());
    }
    const int hauteur = std::min(cadre.height(), libre.height()) - bord.height();
    return QRect(x, std::max(libre.top(), cadre.top()), largeur, hauteur);
}

void FenetreJournal::placerPresDe(const QWidget& plateau) {
    const QRect place = placeAupresDe(plateau);
    resize(place.size());
    move(place.topLeft());
    deplaceParLeJoueur_ = false;
    corrections_ = 0;
    depuisPlacement_.start();
}

void FenetreJournal::moveEvent(QMoveEvent* evenement) {
    QWidget::moveEvent(evenement);
    // Only the window system's word counts: where the window manager, or
    // the player dragging the title bar, put the window.
    if (!evenement->spontaneous() || !isVisible() || deplaceParLeJoueur_) return;
    const QWidget* plateau = parentWidget();
    if (!plateau || !depuisPlacement_.isValid()) return;
    const int ecart = (pos() - placeAupresDe(*plateau).topLeft()).manhattanLength();
    if (ecart == 0) return;
    if (depuisPlacement_.elapsed() < DELAI_GESTIONNAIRE) {
        // Just shown or placed, and put elsewhere by the window manager
        // (centred on the board, or its frame added below the place asked
        // for): back beside the board, its frame now known. A few times at
        // most, whatever the window manager does.
        if (corrections_ < 3) {
            ++corrections_;
            QTimer::singleShot(0, this, [this] {
                if (!parentWidget() || deplaceParLeJoueur_) return;
                const QRect place = placeAupresDe(*parentWidget());
                resize(place.size());
                move(place.topLeft());
            });
        }
        return;
    }
    // Where the game put it, give or take the frame's thickness.
    if (ecart <= ECART_TOLERE) return;
    deplaceParLeJoueur_ = true;
}

void FenetreJournal::closeEvent(QCloseEvent* evenement) {
    evenement->accept();
    // Only the player's own close counts, not the board taking its
    // windows with it at the end.
    if (evenement->spontaneous()) emit fermee();
}

}  // namespace cadastra
