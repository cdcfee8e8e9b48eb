// The journal beside the board: what happened, a line each, newest at the
// bottom and kept in view, and a status line for what a computer's turn
// would have shown in a box.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace cadastra {

class FenetreJournal : public QWidget {
    Q_OBJECT
public:
    explicit FenetreJournal(QWidget* plateau = nullptr);

    void ajouter(const std::string& ligne);
    void remplacer(const std::vector<std::string>& lignes);
    void annoncer(const std::string& texte);

    QString texte() const;
    QString annonce() const;

    // Beside the board window's frame, at its right when there is room;
    // where there is none, at the screen's right edge, over as little of the
    // board as may be: never left of `finControles` (the screen's x past
    // which the board shows no control) when it can be helped.
    void placerPresDe(const QWidget& plateau);
    // Where placerPresDe puts it: its frame's top-left corner, and its size
    // without the frame.
    QRect placeAupresDe(const QWidget& plateau) const;
    std::function<int()> finControles;

    // The chat line under the journal, shown when players at other
    // computers share the table: a line typed and sent with Enter goes to
    // `discuter` (plain text, at most 200 characters).
    void permettreDiscussion(bool oui);
    std::function<void(const std::string& texte)> discuter;

    // The player moved it himself: the game leaves it where he put it until
    // it is placed again (placerPresDe).
    bool deplaceParLeJoueur() const { return deplaceParLeJoueur_; }

signals:
    // Closed by the player through its title bar.
    void fermee();

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void moveEvent(QMoveEvent* evenement) override;

private:
    QElapsedTimer depuisPlacement_;
    bool deplaceParLeJoueur_ = false;
    int corrections_ = 0;
    QPlainTextEdit* lignes_ = nullptr;
    QLabel* statut_ = nullptr;
    QLineEdit* discussion_ = nullptr;
};

}  // namespace cadastra
