// The prison window: a prisoner chooses how to get out at the start
// of his turn, while the board is hidden. The rules are engine/prison.h's.
#pragma once

#include <QWidget>

#include "windows/siege.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace cadastra {

struct Partie;

class frmprison : public QWidget {
    Q_OBJECT
public:
    // The seats played at this screen: commands go for the current player
    // only when he sits here.
    SiegesIci ici;

    // The load of the window: it shows itself and asks the question.
    frmprison(Partie& partie, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QRadioButton* but1 = nullptr;  // "Tenter le double"
    QRadioButton* but2 = nullptr;  // use a "libéré de prison" card
    QRadioButton* but3 = nullptr;  // "Payer 5000 €"
    QPushButton* cmdOK = nullptr;

    // The commands usable or not (the current player does not sit here, or
    // the game is over): the window then only shows.
    void permettre(bool oui);

signals:
    // A choice went through the rules: the board shows what it changed.
    void commandeJouee();

public slots:
    void cmdOK_Click();

protected:
    // Through the title bar: as "Tenter le double", the board comes back.
    void closeEvent(QCloseEvent* event) override;

private:
    Partie& partie_;
    bool fermeeParOK_ = false;
};

}  // namespace cadastra
