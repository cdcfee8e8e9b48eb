#include "ui/clavier.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace cadastra {

ClavierFenetre::ClavierFenetre(QWidget* fenetre, QPushButton* principal)
    : QObject(fenetre), fenetre_(fenetre), principal_(principal) {
    fenetre->installEventFilter(this);
}

bool ClavierFenetre::eventFilter(QObject* objet, QEvent* evenement) {
    // A key a control has not used comes up to the window.
    if (objet != fenetre_ || evenement->type() != QEvent::KeyPress)
        return QObject::eventFilter(objet, evenement);
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    if (touche->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return QObject::eventFilter(objet, evenement);
    switch (touche->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The button in focus is the one meant; else the window's own.
            auto* bouton = qobject_cast<QPushButton*>(fenetre_->focusWidget());
            if (!bouton || !bouton->isVisible() || !bouton->isEnabled()) bouton = principal_;
            if (bouton && bouton->isVisible() && bouton->isEnabled()) bouton->click();
            return true;
        }
        case Qt::Key_Escape:
            fenetre_->close();
            return true;
        default:
            return QObject::eventFilter(objet, evenement);
    }
}

}  // namespace cadastra
