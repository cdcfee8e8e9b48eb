#include "platform/qtapp.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cadastra {

void preparerApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("cadastra"));
    // No display name: Qt would add " — Cadastra" to every window's and box's
    // title, and "Hyphotéquer" or "Achat Maison" must read as they are.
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
