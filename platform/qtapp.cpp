#include "platform/qtapp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cadastra {

namespace {

bool dossierExiste(const char* chemin) {
    struct stat s {};
    return stat(chemin, &s) == 0 && S_ISDIR(s.st_mode);
}

bool creerDossiers(const std::string& chemin) {
    for (std::size_t i = 1; i <= chemin.size(); ++i) {
        if (i < chemin.size() && chemin[i] != '/') continue;
        const std::string partie = chemin.substr(0, i);
        if (!dossierExiste(partie.c_str()) && mkdir(partie.c_str(), 0700) != 0) return false;
    }
    return true;
}

constexpr const char* POLICES_LIBERATION = "/usr/share/fonts/truetype/liberation";
constexpr const char* POLICES_DEJAVU = "/usr/share/fonts/truetype/dejavu";

}  // namespace

void preparerPolices() {
    if (std::getenv("FONTCONFIG_FILE") != nullptr) return;
    if (!dossierExiste(POLICES_LIBERATION) || !dossierExiste(POLICES_DEJAVU)) return;
    std::string dossier;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        dossier = cache;
    else if (const char* maison = std::getenv("HOME"); maison && *maison == '/')
        dossier = std::string(maison) + "/.cache";
    else
        return;
    dossier += "/cadastra";
    // Of the system's rules, those that shape these two families: hinting,
    // antialiasing, DejaVu's own settings, the generic names and synthetic
    // bold and italic. The other rules concern fonts this file leaves out.
    std::string texte =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n";
    for (const char* d : {POLICES_LIBERATION, POLICES_DEJAVU})
        texte += std::string("  <dir>") + d + "</dir>\n";
    texte +=
        "  <cachedir>/var/cache/fontconfig</cachedir>\n"
        "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
    for (const char* regle :
         {"10-hinting-slight", "10-yes-antialias", "11-lcdfilter-default",
          "20-unhint-small-dejavu-sans", "20-unhint-small-dejavu-serif", "49-sansserif",
          "57-dejavu-sans", "57-dejavu-serif", "57-dejavu-sans-mono", "60-latin", "90-synthetic"})
        texte += std::string("  <include ignore_missing=\"yes\">/etc/fonts/conf.d/") + regle +
                 ".conf</include>\n";
    texte += "</fontconfig>\n";
    const std::string fichier = dossier + "/polices.conf";
    std::string lu;
    if (std::FILE* f = std::fopen(fichier.c_str(), "rb")) {
        char tampon[4096];
        const std::size_t n = std::fread(tampon, 1, sizeof tampon, f);
        lu.assign(tampon, n);
        std::fclose(f);
    }
    if (lu != texte) {
        if (!creerDossiers(dossier)) return;
        // Written aside and renamed: a game starting at the same time reads
        // the old file or the new one, never half of one.
        const std::string provisoire = fichier + "." + std::to_string(getpid());
        std::FILE* f = std::fopen(provisoire.c_str(), "wb");
        if (!f) return;
        const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
        if (std::fclose(f) != 0 || !ecrit ||
            std::rename(provisoire.c_str(), fichier.c_str()) != 0) {
            std::remove(provisoire.c_str());
            return;
        }
    }
    setenv("FONTCONFIG_FILE", fichier.c_str(), 0);
}

void preparerApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("cadastra"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cadastra"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cadastra"));

    // "Oui", "Non", "Annuler" even when the system speaks C or English.
    const QLocale francais(QLocale::French, QLocale::France);
    QLocale::setDefault(francais);
    auto* traduction = new QTranslator(&app);
    if (traduction->load(francais, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduction);

    // Metric-compatible stand-ins keep the fixed layout's text within its boxes.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}

}  // namespace cadastra
