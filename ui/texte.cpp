/*
 * Conversions that leave their argument untouched and return a new string.
 */
#include "ui/texte.h"

namespace cadastra {

QString qs(const std::string& texte) { return QString::fromStdString(texte); }

QString sansMnemonique(const QString& texte) {
    QString resultat = texte;
    resultat.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return resultat;
}

QString infobulleBrute(const QString& texte) {
    // The qt tag forces rich text, so the escapes are decoded even in plain names.
    return QStringLiteral("<qt>%1</qt>").arg(texte.toHtmlEscaped());
}

}  // namespace cadastra
