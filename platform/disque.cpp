#include "platform/disque.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cadastra {

namespace {
// Far more than any game needs; a larger file is not read into memory.
constexpr qint64 TAILLE_MAXIMUM = 64 << 20;
}  // namespace

Disque::Disque() : dossier_(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) {}

QString Disque::chemin(const QString& nom) const { return QDir(dossier_).filePath(nom); }

Disque::Chargement Disque::charger() const {
    Chargement c;
    QFile fichier(chemin());
    if (!fichier.exists()) return c;
    c.trouvee = Trouvee::Illisible;
    if (!fichier.open(QIODevice::ReadOnly)) {
        c.raison = QStringLiteral("fichier impossible à ouvrir");
        return c;
    }
    if (fichier.size() > TAILLE_MAXIMUM) {
        c.raison = QStringLiteral("fichier trop grand");
        return c;
    }
    const QByteArray texte = fichier.readAll();
    const LectureSauvegarde lecture =
        lireSauvegarde(std::string_view(texte.constData(), static_cast<std::size_t>(texte.size())));
    if (!lecture.sauvegarde) {
        c.raison = QString::fromStdString(lecture.raison);
        return c;
    }
    c.trouvee = Trouvee::Lue;
    c.sauvegarde = lecture.sauvegarde;
    return c;
}

bool Disque::ecrire(const std::string& document, QString* erreur) const {
    if (!QDir().mkpath(dossier_)) {
        if (erreur) *erreur = QStringLiteral("le dossier %1 ne peut pas être créé").arg(dossier_);
        return false;
    }
    // A temporary file beside the game, then renamed over it: a stop at any
    // moment leaves the previous save or this one, whole. It is not forced
    // onto the disk at each move (that waits for the disk, often longer than
    // the move itself): the system writes it within seconds, and ext4 (as
    // Debian sets it up) writes a file renamed over another before the
    // rename, so a power cut too leaves one whole game, at worst the one of
    // a few seconds before.
    QTemporaryFile fichier(chemin() + QStringLiteral(".XXXXXX"));
    const auto taille = static_cast<qint64>(document.size());
    if (!fichier.open() || fichier.write(document.data(), taille) != taille || !fichier.flush()) {
        if (erreur) *erreur = fichier.errorString();
        return false;
    }
    fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                           QFile::ReadOther);
    fichier.close();
    if (std::rename(QFile::encodeName(fichier.fileName()).constData(),
                    QFile::encodeName(chemin()).constData()) != 0) {
        if (erreur) *erreur = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    fichier.setAutoRemove(false);
    return true;
}

void Disque::mettreDeCote(const QString& nom) const {
    if (!QFile::exists(chemin())) return;
    QFile::remove(chemin(nom));
    QFile::rename(chemin(), chemin(nom));
}

void Disque::supprimer() const { QFile::remove(chemin()); }

}  // namespace cadastra
