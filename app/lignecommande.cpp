/*
 * Turns the argument list into a LigneCommande, and an address typed by the player into an
 * Invitation, without opening a file or a connection. One table of options feeds both the parser
 * and the help text. Reading stops at the first mistake, which becomes Suite::Erreur with a French
 * message; help and version also return early, before the options' values are looked at. The
 * blocks that read the options depend on their order, since later ones test or reuse what earlier
 * ones stored: --heberger comes first, and --nouvelle-table comes after --ordinateur, --niveau and
 * --rejoindre.
 */
#include "app/lignecommande.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QUrl>

namespace cadastra {

namespace {

// The description holds accented letters and is read back with fromUtf8; valeur goes through
// QLatin1String, so it must stay plain ASCII.
struct Option {
    QStringList noms;
    const char* valeur;  // nullptr when the option takes none
    const char* description;
};

// A row added here is at once accepted by the parser and shown by --help, but has no effect until
// lireLigneCommande reads it. --heberger is declared without a value because QCommandLineParser
// has no optional values: its port arrives as a positional argument.
const Option OPTIONS[] = {
    {{QStringLiteral("h"), QStringLiteral("help")}, nullptr, "Affiche cette aide et quitte."},
    {{QStringLiteral("v"), QStringLiteral("version")}, nullptr, "Affiche la version et quitte."},
    {{QStringLiteral("nouvelle")},
     nullptr,
     "Commence une nouvelle partie sans demander ; la partie en cours est gardée de côté "
     "dans partie-precedente.json."},
    {{QStringLiteral("graine")},
     "N",
     "Commence une nouvelle partie dont les dés viennent de la graine N (un entier de 0 à "
     "18446744073709551615) : la même graine et les mêmes clics donnent la même partie. "
     "La partie en cours est gardée de côté comme avec --nouvelle."},
    {{QStringLiteral("ordinateur")},
     "SIEGES",
     "Confie ces sièges à l'ordinateur dès le début de la partie, par exemple --ordinateur 2,4 "
     "(numéros de 1 à 6, séparés par des virgules), chacun à son niveau s'il est donné : "
     "--ordinateur 2:fort,3:facile."},
    {{QStringLiteral("niveau")},
     "NIVEAU",
     "Le jeu de l'ordinateur : facile (par défaut), fort ou expert."},
    {{QStringLiteral("vitesse")},
     "VITESSE",
     "Le rythme de l'ordinateur : lente, normale (par défaut, une demi-seconde entre deux "
     "actions), rapide ou immediate."},
    {{QStringLiteral("heberger")},
     nullptr,
     "Ouvre la table aux autres ordinateurs, sur le port donné après l'option (47311 par "
     "défaut, 0 pour un port libre quelconque) : --heberger 47311. Le jeu écrit alors sur "
     "la sortie standard une ligne « table CODE port PORT »."},
    {{QStringLiteral("distants")},
     "SIEGES",
     "Ouvre ces sièges aux joueurs d'autres ordinateurs dès le début de la partie, par exemple "
     "--distants 2,3 (avec --heberger)."},
    {{QStringLiteral("certificat")},
     "FICHIER",
     "Chiffre les connexions de la table avec ce certificat (PEM), avec --cle : l'invitation "
     "porte alors l'empreinte du certificat, que l'ordinateur invité vérifie."},
    {{QStringLiteral("cle")}, "FICHIER", "La clé privée du certificat (PEM)."},
    {{QStringLiteral("rejoindre")},
     "ADRESSE",
     "Rejoint la table d'un autre ordinateur, par exemple --rejoindre 192.168.1.20:47311/AB3K7Q "
     "(l'adresse, le port et le code de la table, suivis de /EMPREINTE pour une table "
     "chiffrée) : le jeu demande votre nom, puis montre le plateau. Une table tenue par "
     "plusieurs serveurs se rejoint avec leurs adresses séparées par des virgules : "
     "--rejoindre a.exemple.fr:47312,b.exemple.fr:47312/AB3K7Q."},
    {{QStringLiteral("nouvelle-table")},
     "SERVEUR",
     "Crée une nouvelle table sur un serveur de tables (cadastra-serveur), par exemple "
     "--nouvelle-table 192.168.1.20:47312, et y prend la première place ; le jeu montre "
     "alors le code de la table à donner aux autres joueurs. Avec --joueurs N (2 par "
     "défaut), et --ordinateur et --niveau pour les places jouées par l'ordinateur."},
    {{QStringLiteral("joueurs")}, "N", "Le nombre de joueurs d'une nouvelle table (2 à 6)."},
};

// The match is exact and in lower case: "Fort" gives nothing, which the callers report as an
// error.
std::optional<Niveau> niveauDe(const QString& texte) {
    if (texte == QLatin1String("facile")) return Niveau::Facile;
    if (texte == QLatin1String("fort")) return Niveau::Fort;
    if (texte == QLatin1String("expert")) return Niveau::Expert;
    return std::nullopt;
}

// One-letter names take one dash and longer ones two: {"h", "help"} gives "-h, --help", and
// "graine" with the value "N" gives "--graine <N>".
QString nomsAffiches(const Option& o) {
    QStringList noms;
    for (const QString& n : o.noms)
        noms << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString texte = noms.join(QStringLiteral(", "));
    if (o.valeur) texte += QStringLiteral(" <%1>").arg(QLatin1String(o.valeur));
    return texte;
}

// The text in lines of at most 78 columns, indented by six.
QString alinea(const QString& texte) {
    QString resultat;
    QString ligne;
    for (const QString& mot : texte.split(QLatin1Char(' '))) {
        // Counts the indent, the line so far, a space and the new word: after 60 characters a word
        // of 11 still fits (6 + 60 + 1 + 11 = 78), one of 12 starts a new line. The empty-line
        // test keeps an overlong word from leaving a blank line before it; such a word stands
        // alone and passes the limit.
        if (!ligne.isEmpty() && 6 + ligne.size() + 1 + mot.size() > 78) {
            resultat += QStringLiteral("      ") + ligne + QLatin1Char('\n');
            ligne.clear();
        }
        ligne += (ligne.isEmpty() ? QString() : QStringLiteral(" ")) + mot;
    }
    // The last line is never written by the loop, so it is added here.
    return resultat + QStringLiteral("      ") + ligne + QLatin1Char('\n');
}

// HOTE:PORT, or several separated by commas.
std::optional<std::vector<QUrl>> lireAdresses(const QString& texte) {
    std::vector<QUrl> adresses;
    for (const QString& morceau : texte.split(QLatin1Char(','))) {
        // The scheme is put in front so that QUrl splits host and port itself.
        const QUrl url(QStringLiteral("ws://") + morceau.trimmed());
        // QUrl::port() is -1 when none is written, so a missing port and port 0 are both refused.
        // A path, even a lone "/", is refused too. One bad piece rejects the whole list:
        // "a:1,,b:2" fails on its empty middle piece.
        if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.path().isEmpty())
            return std::nullopt;
        adresses.push_back(url);
    }
    if (adresses.empty()) return std::nullopt;
    return adresses;
}

// An encrypted table's invitation ends with its certificate's fingerprint,
// after the text's `barres`-th slash: taken off the text; false when what
// stands there is no fingerprint.
bool detacherEmpreinte(QString& texte, int barres, QString* empreinte) {
    // Another number of slashes is no error here: the text stays whole and the fingerprint empty,
    // and the caller judges the rest. With barres = 2, "h:47311/AB3K7Q" has one slash and passes
    // through untouched.
    if (texte.count(QLatin1Char('/')) != barres) return true;
    *empreinte = texte.section(QLatin1Char('/'), barres).toLower();
    // Keeps the fields before the fingerprint: with barres = 2 the address and the code, with
    // barres = 1 the address alone.
    texte = texte.section(QLatin1Char('/'), 0, barres - 1);
    // Exactly 64 hexadecimal digits; upper case was accepted by the toLower() above.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(*empreinte).hasMatch();
}
}  // namespace

std::optional<Invitation> lireInvitation(const QString& invitation) {
    QString texte = invitation.trimmed();
    QString empreinte;
    if (!detacherEmpreinte(texte, 2, &empreinte)) return std::nullopt;
    const qsizetype barre = texte.lastIndexOf(QLatin1Char('/'));
    // Refuses both a text without a slash (-1) and one with nothing before it (0).
    if (barre <= 0) return std::nullopt;
    const QString code = texte.mid(barre + 1).trimmed().toUpper();
    const auto adresses = lireAdresses(texte.left(barre));
    if (!adresses || code.size() != 6) return std::nullopt;
    // isLetterOrNumber() accepts letters of every alphabet, so the second test holds the code to
    // ASCII.
    for (const QChar c : code)
        if (!c.isLetterOrNumber() || c.unicode() > 127) return std::nullopt;
    Invitation i;
    // The first address also names the seat's saved token in SessionDistante, with the code: the
    // same servers listed with another one first look up another token.
    i.url = adresses->front();
    i.code = code;
    i.empreinte = empreinte;
    i.adresses = *adresses;
    return i;
}

// The code stays empty on purpose: SessionDistante::executer takes an empty code as a request to
// make a table instead of joining one. Unlike an invitation, a single address is accepted.
std::optional<Invitation> lireServeur(const QString& serveur) {
    QString texte = serveur.trimmed();
    QString empreinte;
    if (!detacherEmpreinte(texte, 1, &empreinte)) return std::nullopt;
    const auto adresses = lireAdresses(texte);
    if (!adresses || adresses->size() != 1) return std::nullopt;
    Invitation i;
    i.url = adresses->front();
    i.empreinte = empreinte;
    i.adresses = *adresses;
    // Stands unless --joueurs replaces it.
    i.joueurs = 2;
    return i;
}

QString texteAide() {
    QString texte = QStringLiteral(
        "Utilisation : cadastra [options]\n"
        "Cadastra, jeu de propriétés pour deux à six joueurs sur un même ordinateur.\n"
        "\n"
        "Options :\n");
    for (const Option& o : OPTIONS)
        texte += QStringLiteral("  %1\n%2")
                     .arg(nomsAffiches(o), alinea(QString::fromUtf8(o.description)));
    texte += QStringLiteral(
        "\n"
        "Fichiers :\n"
        "  $XDG_DATA_HOME/cadastra/partie.json (par défaut ~/.local/share/cadastra/partie.json)\n"
        "      La partie en cours, enregistrée après chaque action et reprise au démarrage.\n"
        "  partie-precedente.json, partie-illisible.json (même dossier)\n"
        "      Une partie mise de côté, ou un fichier qui n'a pas pu être lu.\n");
    return texte;
}

LigneCommande lireLigneCommande(const QStringList& arguments) {
    QCommandLineParser lecteur;
    // A word after a single dash is read as one long option, so "-nouvelle" means --nouvelle and
    // not a run of one-letter options.
    lecteur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& o : OPTIONS) {
        QCommandLineOption option(o.noms, QString::fromUtf8(o.description));
        if (o.valeur) option.setValueName(QLatin1String(o.valeur));
        lecteur.addOption(option);
    }
    LigneCommande ligne;
    // parse() only reports failure, where process() would print and end the program itself; here
    // main chooses the output and the exit code. It skips the first argument, the program's name.
    if (!lecteur.parse(arguments)) {
        ligne.suite = LigneCommande::Suite::Erreur;
        const QStringList inconnues = lecteur.unknownOptionNames();
        // With no unknown name to show, the parser's own text is quoted, as when --graine ends the
        // line without its number.
        ligne.erreur = inconnues.isEmpty()
                           ? QStringLiteral("option incomplète (%1)").arg(lecteur.errorText())
                           : QStringLiteral("option inconnue : %1").arg(inconnues.first());
        return ligne;
    }
    QStringList positions = lecteur.positionalArguments();
    // --heberger takes its port as the next argument, when one is given.
    if (lecteur.isSet(QStringLiteral("heberger"))) {
        ligne.options.heberger = PORT_DEFAUT;
        if (!positions.isEmpty()) {
            bool ok = false;
            const uint port = positions.first().toUInt(&ok);
            // toUInt() accepts a leading "+", hence the extra test. What does not read as a port
            // is left in the list and refused below: "--heberger 70000" ends as an unexpected
            // argument, not as the default port.
            if (ok && port <= 65535 && !positions.first().startsWith(QLatin1Char('+'))) {
                ligne.options.heberger = static_cast<quint16>(port);
                positions.removeFirst();
            }
        }
    }
    // Comes before help and version, so a stray word is an error even beside --help.
    if (!positions.isEmpty()) {
        ligne.suite = LigneCommande::Suite::Erreur;
        ligne.erreur = QStringLiteral("argument inattendu : %1").arg(positions.first());
        return ligne;
    }
    // Help wins over version, and over a bad value elsewhere: "--help --graine x" shows the help.
    if (lecteur.isSet(QStringLiteral("help"))) {
        ligne.suite = LigneCommande::Suite::Aide;
        return ligne;
    }
    if (lecteur.isSet(QStringLiteral("version"))) {
        ligne.suite = LigneCommande::Suite::Version;
        return ligne;
    }
    ligne.options.nouvelle = lecteur.isSet(QStringLiteral("nouvelle"));
    if (lecteur.isSet(QStringLiteral("graine"))) {
        bool ok = false;
        const QString valeur = lecteur.value(QStringLiteral("graine"));
        const qulonglong graine = valeur.toULongLong(&ok);
        // A number above 18446744073709551615 clears ok. Signs are refused by their own tests, so
        // the result does not hang on how the conversion treats them.
        if (!ok || valeur.startsWith(QLatin1Char('+')) || valeur.startsWith(QLatin1Char('-'))) {
            ligne.suite = LigneCommande::Suite::Erreur;
            ligne.erreur =
                QStringLiteral("--graine attend un entier positif, pas « %1 »").arg(valeur);
            return ligne;
        }
        ligne.options.graine = graine;
    }
    // Returns a copy of ligne, so that a block can fail in one statement. Options already read
    // stay in it; main looks at suite first and does not use them after an error.
    auto erreur = [&ligne](const QString& texte) {
        ligne.suite = LigneCommande::Suite::Erreur;
        ligne.erreur = texte;
        return ligne;
    };
    if (lecteur.isSet(QStringLiteral("ordinateur"))) {
        for (const QString& morceau :
             lecteur.value(QStringLiteral("ordinateur")).split(QLatin1Char(','))) {
            bool ok = false;
            const QString numero = morceau.section(QLatin1Char(':'), 0, 0).trimmed();
            const int siege = numero.toInt(&ok);
            // An empty piece, as after the comma in "2,", fails the conversion and is refused;
            // "2:fort:x" is refused for its second colon.
            if (!ok || siege < 1 || siege > NB_SIEGES || morceau.count(QLatin1Char(':')) > 1)
                return erreur(QStringLiteral("--ordinateur attend des sièges de 1 à 6, pas « %1 »")
                                  .arg(morceau));
            if (morceau.contains(QLatin1Char(':'))) {
                // "2:" reaches this point with an empty level and is refused, so a colon must be
                // followed by a level.
                const auto niveau = niveauDe(morceau.section(QLatin1Char(':'), 1).trimmed());
                if (!niveau)
                    return erreur(QStringLiteral("--ordinateur attend un niveau facile, fort ou "
                                                 "expert après le siège, pas « %1 »")
                                      .arg(morceau));
                // Indexed by the seat number itself, from 1: "2:fort,3:facile" sets entries 2 and
                // 3 and makes the list of computer seats 2, 3.
                ligne.options.niveauxSieges[static_cast<std::size_t>(siege)] = *niveau;
            }
            ligne.options.ordinateurs.push_back(siege);
        }
    }
    if (lecteur.isSet(QStringLiteral("niveau"))) {
        const QString niveau = lecteur.value(QStringLiteral("niveau"));
        const auto lu = niveauDe(niveau);
        if (!lu)
            return erreur(
                QStringLiteral("--niveau attend facile, fort ou expert, pas « %1 »").arg(niveau));
        ligne.options.niveau = *lu;
    }
    if (lecteur.isSet(QStringLiteral("distants"))) {
        for (const QString& morceau :
             lecteur.value(QStringLiteral("distants")).split(QLatin1Char(','))) {
            bool ok = false;
            const int siege = morceau.trimmed().toInt(&ok);
            if (!ok || siege < 1 || siege > NB_SIEGES)
                return erreur(QStringLiteral("--distants attend des sièges de 1 à 6, pas « %1 »")
                                  .arg(morceau));
            ligne.options.distants.push_back(siege);
        }
        // Tested after the loop, so a wrong seat number is reported before a missing --heberger.
        if (!ligne.options.heberger)
            return erreur(QStringLiteral("--distants ne sert qu'avec --heberger"));
    }
    // Unequal when just one of the two is given; both or neither pass.
    if (lecteur.isSet(QStringLiteral("certificat")) != lecteur.isSet(QStringLiteral("cle")))
        return erreur(QStringLiteral("--certificat et --cle vont ensemble"));
    if (lecteur.isSet(QStringLiteral("certificat"))) {
        if (!ligne.options.heberger)
            return erreur(QStringLiteral("--certificat ne sert qu'avec --heberger"));
        // Only the paths are kept here; the files are not opened.
        ligne.options.certificat = lecteur.value(QStringLiteral("certificat"));
        ligne.options.cle = lecteur.value(QStringLiteral("cle"));
    }
    if (lecteur.isSet(QStringLiteral("rejoindre"))) {
        const QString adresse = lecteur.value(QStringLiteral("rejoindre"));
        const auto lue = lireInvitation(adresse);
        if (!lue)
            return erreur(QStringLiteral("--rejoindre attend HOTE:PORT/CODE, par exemple "
                                         "192.168.1.20:47311/AB3K7Q, pas « %1 »")
                              .arg(adresse));
        ligne.options.rejoindre = *lue;
        if (ligne.options.heberger)
            return erreur(QStringLiteral("--rejoindre et --heberger ne vont pas ensemble"));
    }
    if (lecteur.isSet(QStringLiteral("nouvelle-table"))) {
        const QString serveur = lecteur.value(QStringLiteral("nouvelle-table"));
        auto lue = lireServeur(serveur);
        if (!lue)
            return erreur(QStringLiteral("--nouvelle-table attend HOTE:PORT, par exemple "
                                         "192.168.1.20:47312, pas « %1 »")
                              .arg(serveur));
        // Must come before rejoindre is written below, as --nouvelle-table stores its own
        // invitation in that same field.
        if (ligne.options.heberger || ligne.options.rejoindre)
            return erreur(
                QStringLiteral("--nouvelle-table ne va ni avec --heberger ni avec --rejoindre"));
        if (lecteur.isSet(QStringLiteral("joueurs"))) {
            bool ok = false;
            // Has to be settled before the seats are checked, since the number of players is their
            // upper limit.
            lue->joueurs = lecteur.value(QStringLiteral("joueurs")).toInt(&ok);
            if (!ok || lue->joueurs < 2 || lue->joueurs > NB_SIEGES)
                return erreur(QStringLiteral("--joueurs attend un nombre de 2 à 6, pas « %1 »")
                                  .arg(lecteur.value(QStringLiteral("joueurs"))));
        }
        for (const int siege : ligne.options.ordinateurs) {
            // The player who makes the table takes seat 1. With --joueurs 3, seats 2 and 3 may go
            // to the computer; without --joueurs, only seat 2.
            if (siege == 1 || siege > lue->joueurs)
                return erreur(QStringLiteral(
                                  "--ordinateur : à une nouvelle table, la place 1 est la vôtre et "
                                  "les autres vont de 2 à %1")
                                  .arg(lue->joueurs));
            lue->ordinateurs.push_back(siege);
        }
        // Without --niveau the computer plays at Fort at a new table, whatever options.niveau
        // holds.
        lue->niveau = lecteur.isSet(QStringLiteral("niveau")) ? ligne.options.niveau : Niveau::Fort;
        // Making and joining a table share this field, so main sends both to rejoindreTable; the
        // empty code tells them apart later.
        ligne.options.rejoindre = *lue;
    } else if (lecteur.isSet(QStringLiteral("joueurs"))) {
        return erreur(QStringLiteral("--joueurs ne sert qu'avec --nouvelle-table"));
    }
    if (lecteur.isSet(QStringLiteral("vitesse"))) {
        const QString vitesse = lecteur.value(QStringLiteral("vitesse"));
        const auto delai = delaiDeVitesse(vitesse);
        if (!delai)
            return erreur(
                QStringLiteral("--vitesse attend lente, normale, rapide ou immediate, pas « %1 »")
                    .arg(vitesse));
        ligne.options.delai = *delai;
    }
    // Suite is still Jouer here, its initial value: every other outcome has returned above.
    return ligne;
}

}  // namespace cadastra
