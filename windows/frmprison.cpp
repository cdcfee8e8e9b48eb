#include "windows/frmprison.h"

#include "engine/partie.h"

namespace cadastra {

frmprison::frmprison(Partie& partie, QWidget* parent) : QWidget(parent), partie_(partie) {
    setObjectName(QStringLiteral("frmprison"));
    setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace cadastra
