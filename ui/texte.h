// Text helpers shared by every window.
#pragma once

#include <QString>
#include <string>

namespace cadastra {

// The rules' texts (UTF-8) as Qt strings.
QString qs(const std::string& texte);

// Texts typed by players are shown as they are: "&" stays a "&" on buttons,
// option buttons and frames.
QString sansMnemonique(const QString& texte);

// A tool tip showing the text as it is: tool tips take markup, the text goes
// in escaped (a player's name is never markup).
QString infobulleBrute(const QString& texte);

}  // namespace cadastra
