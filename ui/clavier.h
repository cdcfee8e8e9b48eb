// The keys of a small window: Enter presses its main button (or the button
// that has the focus), Escape closes it as its title bar's close would.
#pragma once

#include <QObject>

class QPushButton;
class QWidget;

namespace cadastra {

class ClavierFenetre : public QObject {
    Q_OBJECT
public:
    // Watches the keys the window's controls leave unused.
    ClavierFenetre(QWidget* fenetre, QPushButton* principal);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* fenetre_;
    QPushButton* principal_;
};

}  // namespace cadastra
