#include "windows/frmechange.h"

#include "engine/partie.h"

namespace cadastra {

FrmEchange::FrmEchange(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    setObjectName(QStringLiteral("FrmEchange"));
    setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace cadastra
