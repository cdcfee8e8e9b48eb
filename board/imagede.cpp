#include "board/imagede.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <algorithm>

namespace cadastra {

namespace {

// A die picture is a few kilobytes; anything that does not read whole is
// drawn instead.
constexpr qint64 TAILLE_MAX = 4 * 1024 * 1024;

QImage lireImage(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > TAILLE_MAX) return QImage();
    QByteArray octets = fichier.readAll();
    // A cut-off BMP reads without an error, its missing rows left black:
    // its header says how long it should be.
    if (octets.startsWith("BM") && octets.size() >= 6) {
        const auto* o = reinterpret_cast<const unsigned char*>(octets.constData());
        const quint32 annonce = o[2] | (o[3] << 8) | (o[4] << 16) | (quint32(o[5]) << 24);
        if (annonce > static_cast<quint32>(octets.size())) return QImage();
    }
    QBuffer tampon(&octets);
    QImageReader lecteur(&tampon);
    lecteur.setAllocationLimit(16);  // megabytes
    return lecteur.read();
}

}  // namespace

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
    QString chemin;
    if (face >= 1 && face <= 6) {
        chemin = cheminImage(face);
        if (!chemin.isEmpty()) image_ = lireImage(chemin);
    }
    // The picture shown, empty when the face is drawn: where an installed
    // game found its pictures can be read back.
    setProperty("fichier", image_.isNull() ? QString() : chemin);
    setAccessibleName(face >= 1 && face <= 6 ? QStringLiteral("Dé %1").arg(face)
                                             : QStringLiteral("Dé"));
    update();
}

void ImageDe::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    // A die is square: the picture keeps its proportions in the middle of the control.
    const qreal cote = std::min(width(), height());
    const QRectF carre((width() - cote) / 2, (height() - cote) / 2, cote, cote);
    if (!image_.isNull()) {
        peintre.drawImage(carre, image_);
        return;
    }
    // Drawn face, like the pictures: ivory, rounded, dark pips and a red ace.
    const QRectF zone = carre.adjusted(1, 1, -1, -1);
    QLinearGradient ivoire(zone.topLeft(), zone.bottomRight());
    ivoire.setColorAt(0, QColor(255, 253, 246));
    ivoire.setColorAt(1, QColor(232, 226, 208));
    peintre.setPen(QPen(QColor(70, 62, 50), 1.2));
    peintre.setBrush(ivoire);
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
    peintre.setBrush(face_ == 1 ? QColor(196, 28, 36) : QColor(28, 26, 24));
    const qreal r = carre.width() * (face_ == 1 ? 0.14 : 0.098);
    for (int i = 0; i < 9; ++i) {
        if (!POINTS[face_][i]) continue;
        const qreal x = carre.left() + carre.width() * (0.25 + 0.25 * (i % 3));
        const qreal y = carre.top() + carre.height() * (0.25 + 0.25 * (i / 3));
        peintre.drawEllipse(QPointF(x, y), r, r);
    }
}

}  // namespace cadastra
