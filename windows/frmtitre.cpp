#include "windows/frmtitre.h"

#include "engine/partie.h"

namespace cadastra {

frmtitre::frmtitre(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    setObjectName(QStringLiteral("frmtitre"));
    setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace cadastra
