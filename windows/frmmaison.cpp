#include "windows/frmmaison.h"

#include "engine/partie.h"

namespace cadastra {

frmmaison::frmmaison(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    setObjectName(QStringLiteral("frmmaison"));
    setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace cadastra
