#include "board/imagede.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>

namespace cadastra {

ImageDe::ImageDe(const QString& nom, QWidget* parent) : QWidget(parent) {
    setObjectName(nom);
    setAccessibleName(QStringLiteral("Dé"));
}

QString ImageDe::cheminImage(int face) {
    const QString fichier = QStringLiteral("Dé%1.BMP").arg(face);
    const QString appli = QCoreApplication::applicationDirPath();
    const QStringList dossiers = {QDir::currentPath(), appli + QStringLiteral("/../share/cadastra"),
                                  appli};
    for (const QString& dossier : dossiers) {
        const QFileInfo info(QDir(dossier), fichier);
        if (info.isFile()) return info.absoluteFilePath();
    }
    return QStandardPaths::locate(QStandardPaths::AppDataLocation, fichier);
}

void ImageDe::montrer(int face) {
    face_ = face;
    image_ = QImage();
    if (face >= 1 && face <= 6) {
        const QString chemin = cheminImage(face);
        if (!chemin.isEmpty()) {
            QImageReader lecteur(chemin);
            lecteur.setAllocationLimit(16);  // megabytes: a die is a few kilobytes
            image_ = lecteur.read();
        }
    }
    setAccessibleName(face >= 1 && face <= 6 ? QStringLiteral("Dé %1").arg(face)
                                             : QStringLiteral("Dé"));
    update();
}

void ImageDe::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image_.isNull()) {
        peintre.drawImage(rect(), image_);
        return;
    }
    // Drawn face: white rounded square with its pips.
    const QRectF zone = QRectF(rect()).adjusted(1, 1, -1, -1);
    peintre.setPen(QPen(QColor(40, 40, 40), 1.2));
    peintre.setBrush(QColor(250, 250, 245));
    const qreal arrondi = zone.width() * 0.18;
    peintre.drawRoundedRect(zone, arrondi, arrondi);
    if (face_ < 1 || face_ > 6) return;
    static constexpr bool POINTS[7][9] = {
        {},
        {0, 0, 0, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {1, 0, 1, 0, 0, 0, 1, 0, 1},
        {1, 0, 1, 0, 1, 0, 1, 0, 1},
        {1, 0, 1, 1, 0, 1, 1, 0, 1},
    };
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(20, 20, 20));
    const qreal r = zone.width() * 0.09;
    for (int i = 0; i < 9; ++i) {
        if (!POINTS[face_][i]) continue;
        const qreal x = zone.left() + zone.width() * (0.25 + 0.25 * (i % 3));
        const qreal y = zone.top() + zone.height() * (0.25 + 0.25 * (i / 3));
        peintre.drawEllipse(QPointF(x, y), r, r);
    }
}

}  // namespace cadastra
