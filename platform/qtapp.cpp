#include "platform/qtapp.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include "cadastra_version.h"

namespace cadastra {

void preparerApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("cadastra"));
    // No display name: Qt would add " — Cadastra" to every window's and box's
    // title, and "Hyphotéquer" or "Achat Maison" must read as they are.
    // The desktop entry's name, which also names the icon in the theme.
    QGuiApplication::setDesktopFileName(QStringLiteral(CADASTRA_ID));
    // The icon comes from the icon theme, searched as the desktop does (the
    // XDG data folders) and where the game is installed, which the desktop
    // may not search (/usr/local, ~/.local, any prefix). Every window carries
    // it (set by the board once it has painted); the board window falls back
    // on its own drawing of it when the game is not installed.
    QStringList icones = QIcon::themeSearchPaths();
    icones << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                        QStringLiteral("icons"), QStandardPaths::LocateDirectory)
           << QDir::cleanPath(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/../share/icons"));
    icones.removeDuplicates();
    QIcon::setThemeSearchPaths(icones);
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));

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
