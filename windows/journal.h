// The journal beside the board: what happened, a line each, newest at the
// bottom and kept in view, and a status line for what a computer's turn
// would have shown in a box.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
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

    // Beside the board window's frame, at its right when there is room.
    void placerPresDe(const QWidget& plateau);

signals:
    // Closed by the player through its title bar.
    void fermee();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    QPlainTextEdit* lignes_ = nullptr;
    QLabel* statut_ = nullptr;
};

}  // namespace cadastra
