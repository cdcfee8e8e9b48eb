#include "platform/disque.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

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
    QSaveFile fichier(chemin());
    const auto taille = static_cast<qint64>(document.size());
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(document.data(), taille) != taille ||
        !fichier.commit()) {
        if (erreur) *erreur = fichier.errorString();
        return false;
    }
    return true;
}

void Disque::mettreDeCote(const QString& nom) const {
    if (!QFile::exists(chemin())) return;
    QFile::remove(chemin(nom));
    QFile::rename(chemin(), chemin(nom));
}

void Disque::supprimer() const { QFile::remove(chemin()); }

}  // namespace cadastra
