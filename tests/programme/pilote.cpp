// A hand on the real program: loaded into the built `cadastra` with
// LD_PRELOAD, it plays the script named by CADASTRA_PILOTE as a person would,
// with clicks on the controls and answers in the boxes, and reports each step
// on the standard error. Nothing happens when the variable is not set.
//
// Script lines:
//   saisir TEXTE        types TEXTE in the input box and presses OK
//   annuler             presses Cancel in the input box
//   ok [TEXTE]          presses OK in the message box (whose text holds TEXTE)
//   oui [TEXTE], non [TEXTE]
//   repondre            presses OK, or No, in whatever message box is open
//   cliquer NOM         clicks the visible control named NOM (or FENETRE/NOM)
//   activer NOM         presses the button named NOM as an assistive tool does
//                       (a screen reader's "activate", voice control, switch
//                       access): through its accessibility action, no mouse
//   appuyer NOM         presses the button named NOM by the program's own call
//                       (QAbstractButton::click), no mouse nor key
//   fermer NOM          closes the window named NOM, as by its title bar
//   vivant              lets the program run a moment, then reports it lives
//   photo FICHIER       writes what the board shows into FICHIER
//   texte NOM TEXTE     waits until the control named NOM shows TEXTE
//   action TEXTE        triggers the menu entry whose text starts with TEXTE
//   hasard N GRAINE     N steps of a player clicking at random (below)
//   marques             reports the owners' marks and the pot as the board
//                       tells screen readers ("PILOTE MARQUES …")
//   charge BIBLIOTHEQUE reports whether a library whose file name holds
//                       BIBLIOTHEQUE is loaded ("PILOTE charge X : oui|non")
//   fils                reports the names of the program's threads
//                       ("PILOTE fils : NOM, NOM…")
//   place NOM           reports where the window named NOM stands, frame
//                       included, and the free area of its screen
//                       ("PILOTE place NOM : visible|cachee X Y L H ecran X Y L H")
//   deplacer NOM X Y    puts the window named NOM with its frame's top-left
//                       corner at X Y, as a window manager or a player
//                       dragging its title bar does
//   attendre MS         lets the program run MS milliseconds
//   journal FICHIER     writes the journal's lines (txtJournal) into FICHIER
//   grapher FICHIER     writes each tab of the statistics window, drawn, into
//                       FICHIER-0.png, FICHIER-1.png… (the window must be shown)
//   etat NOM            reports the control named NOM (or FENETRE/NOM), of a
//                       shown window: whether it can be used, and its text
//                       ("PILOTE etat NOM : actif|inactif|cache TEXTE"; a
//                       table's rows "a;b | c;d")
//
// A random step is one of: "DE", "Joueur Suivant", a choice in the prison
// window, or "Action" followed by "Acheter terrain" and closing the title-deed
// window; every box it opens is answered at random. Each step depends only on
// its number and the seed, so a program killed and taken up again can go on
// with the same steps. CADASTRA_PILOTE_DEBUT=K starts the numbering after
// step K; CADASTRA_PILOTE_ARRET=K stops after step K ("PILOTE ARRET");
// CADASTRA_PILOTE_BOITE=K stops at the first box of step K ("PILOTE BOITE").
// After each random step, the board is also written to CADASTRA_PILOTE_PHOTO.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

void dire(const QString& texte) {
    std::fprintf(stderr, "PILOTE %s\n", texte.toUtf8().constData());
    std::fflush(stderr);
}

[[noreturn]] void echouer(const QString& texte) {
    dire(QStringLiteral("ECHEC ") + texte);
    std::_Exit(3);
}

// The visible, enabled control of that name; "Fenetre/nom" looks only in the
// window of that name.
QWidget* visible(const QString& chemin) {
    const QString dans =
        chemin.contains(QLatin1Char('/')) ? chemin.section(QLatin1Char('/'), 0, 0) : QString();
    const QString nom = chemin.section(QLatin1Char('/'), -1);
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (!fenetre->isVisible()) continue;
        if (!dans.isEmpty() && fenetre->objectName() != dans) continue;
        if (fenetre->objectName() == nom) return fenetre;
        for (QWidget* w : fenetre->findChildren<QWidget*>(nom))
            if (w->isVisible() && w->isEnabled()) return w;
    }
    return nullptr;
}

// What the board shows: labels, grids, pawns and dice, one line each.
QString photo() {
    QString texte;
    QTextStream flot(&texte);
    QWidget* plateau = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form1")) plateau = w;
    if (!plateau) return texte;
    flot << "plateau visible " << plateau->isVisible() << '\n';
    for (QLabel* l : plateau->findChildren<QLabel*>())
        if (!l->objectName().isEmpty()) flot << l->objectName() << ": " << l->text() << '\n';
    // The grids as screen readers read them: the header, then the rows.
    for (int s = 1; s <= 6; ++s) {
        QWidget* grille = plateau->findChild<QWidget*>(QStringLiteral("Grid%1").arg(s));
        QAccessibleInterface* acces =
            grille ? QAccessible::queryAccessibleInterface(grille) : nullptr;
        if (!acces || acces->childCount() < 1) continue;
        flot << grille->objectName() << " en-tête: " << acces->child(0)->text(QAccessible::Name)
             << '\n';
        for (int r = 1; r < acces->childCount(); ++r)
            flot << grille->objectName() << '[' << r - 1
                 << "]: " << acces->child(r)->text(QAccessible::Name) << '\n';
    }
    for (int s = 1; s <= 6; ++s) {
        QWidget* j = plateau->findChild<QWidget*>(QStringLiteral("J%1").arg(s));
        if (j)
            flot << "J" << s << ' ' << j->x() << ',' << j->y() << ' ' << j->isVisibleTo(plateau)
                 << '\n';
    }
    for (const char* de : {"ImDe1", "ImDe2"}) {
        QWidget* w = plateau->findChild<QWidget*>(QLatin1String(de));
        if (w) flot << de << ": " << w->accessibleName() << '\n';
    }
    flot.flush();
    return texte;
}

void ecrirePhoto(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        echouer(QStringLiteral("photo ") + chemin);
    f.write(photo().toUtf8());
}

// A small generator of our own, so that a step is a pure function of its number.
quint64 melanger(quint64 x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

class Pilote : public QObject {
public:
    explicit Pilote(const QString& chemin) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) echouer(QStringLiteral("script ") + chemin);
        for (const QByteArray& ligne : f.readAll().split('\n'))
            if (!ligne.trimmed().isEmpty()) script_ << QString::fromUtf8(ligne.trimmed());
        debut_ = qEnvironmentVariableIntValue("CADASTRA_PILOTE_DEBUT");
        arret_ = qEnvironmentVariableIsSet("CADASTRA_PILOTE_ARRET")
                     ? qEnvironmentVariableIntValue("CADASTRA_PILOTE_ARRET")
                     : -1;
        arretBoite_ = qEnvironmentVariableIsSet("CADASTRA_PILOTE_BOITE")
                          ? qEnvironmentVariableIntValue("CADASTRA_PILOTE_BOITE")
                          : -1;
        photoPas_ = qEnvironmentVariable("CADASTRA_PILOTE_PHOTO");
        // Ticks of 5 ms a line may wait for (a game played by computers
        // waits long for its last box).
        if (qEnvironmentVariableIsSet("CADASTRA_PILOTE_PATIENCE"))
            patience_ = qEnvironmentVariableIntValue("CADASTRA_PILOTE_PATIENCE");
        connect(&minuteur_, &QTimer::timeout, this, [this] { avancer(); });
        minuteur_.start(5);
    }

private:
    // One tick: answers a box that waits, else goes on with the script.
    void avancer() {
        if (arrete_) return;
        if (++attente_ > patience_) echouer(QStringLiteral("bloqué sur : ") + ligneCourante());
        QWidget* modale = QApplication::activeModalWidget();
        if (pasHasard_ > 0 && modale) {
            repondreAuHasard(modale);
            return;
        }
        if (pasHasard_ > 0) {
            avancerHasard();
            return;
        }
        // A box answered is done with once it is gone: the program has then
        // gone on with what follows the answer.
        if (repondue_) return;
        if (ligne_ >= script_.size()) {
            dire(QStringLiteral("FIN"));
            arrete_ = true;
            return;
        }
        const QString commande = script_[ligne_].section(QLatin1Char(' '), 0, 0);
        QString reste = script_[ligne_].section(QLatin1Char(' '), 1);
        reste.replace(QLatin1String("\\n"), QLatin1String("\n"));
        if (executer(commande, reste, modale)) {
            dire(script_[ligne_]);
            ++ligne_;
            attente_ = 0;
        }
    }

    QString ligneCourante() const {
        return ligne_ < script_.size() ? script_[ligne_] : QStringLiteral("(fin)");
    }

    // True when the line is done; false to try again at the next tick.
    bool executer(const QString& commande, const QString& reste, QWidget* modale) {
        if (commande == QLatin1String("saisir") || commande == QLatin1String("annuler")) {
            auto* box = qobject_cast<QInputDialog*>(modale);
            if (!box) return false;
            repondue_ = box;
            if (commande == QLatin1String("saisir")) {
                box->setTextValue(reste);
                QTimer::singleShot(0, box, &QDialog::accept);
            } else {
                QTimer::singleShot(0, box, &QDialog::reject);
            }
            return true;
        }
        if (commande == QLatin1String("ok") || commande == QLatin1String("oui") ||
            commande == QLatin1String("non")) {
            auto* box = qobject_cast<QMessageBox*>(modale);
            if (!box) return false;
            if (!box->text().contains(reste))
                echouer(QStringLiteral("la boîte dit « %1 », pas « %2 »").arg(box->text(), reste));
            const auto bouton = commande == QLatin1String("ok")    ? QMessageBox::Ok
                                : commande == QLatin1String("oui") ? QMessageBox::Yes
                                                                   : QMessageBox::No;
            repondue_ = box;
            QAbstractButton* b = box->button(bouton);
            if (!b)
                echouer(QStringLiteral("pas de bouton ") + commande + QStringLiteral(" : ") +
                        box->text());
            QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
            return true;
        }
        if (commande == QLatin1String("repondre")) {
            auto* box = qobject_cast<QMessageBox*>(modale);
            if (!box) return false;
            QAbstractButton* b = box->button(QMessageBox::Ok);
            if (!b) b = box->button(QMessageBox::No);
            dire(QStringLiteral("BOITE ") + box->text());
            repondue_ = box;
            QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
            return true;
        }
        if (modale) return false;
        if (commande == QLatin1String("cliquer")) {
            QWidget* w = visible(reste);
            if (!w) return false;
            QTimer::singleShot(0, w,
                               [w] { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); });
            return true;
        }
        if (commande == QLatin1String("activer") || commande == QLatin1String("appuyer")) {
            auto* b = qobject_cast<QAbstractButton*>(visible(reste));
            if (!b) return false;
            const bool accessible = commande == QLatin1String("activer");
            QTimer::singleShot(0, b, [b, accessible] {
                if (!accessible) {
                    b->click();
                    return;
                }
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
                if (i && i->actionInterface())
                    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                else
                    std::fprintf(stderr, "PILOTE ECHEC pas d'action accessible\n");
            });
            return true;
        }
        if (commande == QLatin1String("fermer")) {
            QWidget* w = visible(reste);
            if (!w) return false;
            QTimer::singleShot(0, w, [w] { w->window()->close(); });
            return true;
        }
        if (commande == QLatin1String("texte")) {
            QWidget* w = nullptr;
            const QString nom = reste.section(QLatin1Char(' '), 0, 0);
            for (QWidget* candidat : QApplication::allWidgets())
                if (candidat->objectName() == nom) w = candidat;
            if (!w) return false;
            const QString attendu = reste.section(QLatin1Char(' '), 1);
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text().contains(attendu);
            if (auto* t = qobject_cast<QPlainTextEdit*>(w))
                return t->toPlainText().contains(attendu);
            return false;
        }
        if (commande == QLatin1String("action")) {
            if (modale) return false;
            for (QWidget* w : QApplication::allWidgets()) {
                auto* menu = qobject_cast<QMenu*>(w);
                if (!menu) continue;
                // Menus fill some entries only as they open.
                emit menu->aboutToShow();
                for (QAction* a : menu->actions()) {
                    if (!a->isEnabled() || !a->text().remove(QLatin1Char('&')).startsWith(reste))
                        continue;
                    QTimer::singleShot(0, a, [a] { a->trigger(); });
                    return true;
                }
            }
            return false;
        }
        if (commande == QLatin1String("marques")) {
            QWidget* marques = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String("marques")) marques = w;
            if (!marques) return false;
            dire(QStringLiteral("MARQUES ") + marques->accessibleDescription());
            return true;
        }
        if (commande == QLatin1String("charge")) {
            QFile cartes(QStringLiteral("/proc/self/maps"));
            const bool chargee =
                cartes.open(QIODevice::ReadOnly) && cartes.readAll().contains(reste.toUtf8());
            dire(QStringLiteral("charge ") + reste +
                 (chargee ? QStringLiteral(" : oui") : QStringLiteral(" : non")));
            return true;
        }
        if (commande == QLatin1String("fils")) {
            QStringList noms;
            const QDir taches(QStringLiteral("/proc/self/task"));
            for (const QString& tache : taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile nom(taches.filePath(tache + QStringLiteral("/comm")));
                if (nom.open(QIODevice::ReadOnly))
                    noms << QString::fromUtf8(nom.readAll()).trimmed();
            }
            dire(QStringLiteral("fils : ") + noms.join(QStringLiteral(", ")));
            return true;
        }
        if (commande == QLatin1String("place")) {
            for (QWidget* fenetre : QApplication::topLevelWidgets()) {
                if (fenetre->objectName() != reste) continue;
                const QRect cadre = fenetre->frameGeometry();
                const QRect libre =
                    fenetre->screen() ? fenetre->screen()->availableGeometry() : QRect();
                const auto rect = [](const QRect& r) {
                    return QStringLiteral("%1 %2 %3 %4")
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height());
                };
                dire(QStringLiteral("place ") + reste +
                     (fenetre->isVisible() ? QStringLiteral(" : visible ")
                                           : QStringLiteral(" : cachee ")) +
                     rect(cadre) + QStringLiteral(" ecran ") + rect(libre));
                return true;
            }
            return false;
        }
        if (commande == QLatin1String("deplacer")) {
            for (QWidget* fenetre : QApplication::topLevelWidgets()) {
                if (!fenetre->isVisible() ||
                    fenetre->objectName() != reste.section(QLatin1Char(' '), 0, 0))
                    continue;
                // Through the window system, as a window manager moves it.
                fenetre->windowHandle()->setFramePosition(
                    QPoint(reste.section(QLatin1Char(' '), 1, 1).toInt(),
                           reste.section(QLatin1Char(' '), 2, 2).toInt()));
                return true;
            }
            return false;
        }
        if (commande == QLatin1String("attendre")) {
            if (!montre_.isValid()) montre_.start();
            if (montre_.elapsed() < reste.toInt()) return false;
            montre_.invalidate();
            return true;
        }
        if (commande == QLatin1String("etat")) {
            const QString dans = reste.contains(QLatin1Char('/'))
                                     ? reste.section(QLatin1Char('/'), 0, 0)
                                     : QString();
            const QString nom = reste.section(QLatin1Char('/'), -1);
            for (QWidget* fenetre : QApplication::topLevelWidgets()) {
                if (!fenetre->isVisible()) continue;
                if (!dans.isEmpty() && fenetre->objectName() != dans) continue;
                auto* w =
                    fenetre->objectName() == nom ? fenetre : fenetre->findChild<QWidget*>(nom);
                if (!w) continue;
                QString texte;
                if (auto* l = qobject_cast<QLabel*>(w)) texte = l->text();
                if (auto* b = qobject_cast<QAbstractButton*>(w)) texte = b->text();
                // A table: its rows one after the other, the cells of a row
                // parted by ";", the rows by " | ".
                if (auto* t = qobject_cast<QTableWidget*>(w)) {
                    QStringList rangees;
                    for (int r = 0; r < t->rowCount(); ++r) {
                        QStringList cellules;
                        for (int c = 0; c < t->columnCount(); ++c)
                            cellules << (t->item(r, c) ? t->item(r, c)->text() : QString());
                        rangees << cellules.join(QLatin1Char(';'));
                    }
                    texte = rangees.join(QStringLiteral(" | "));
                }
                if (w->isWindow()) texte = w->windowTitle();
                const QString etat = !w->isVisible()  ? QStringLiteral("cache")
                                     : w->isEnabled() ? QStringLiteral("actif")
                                                      : QStringLiteral("inactif");
                dire(QStringLiteral("etat ") + reste + QStringLiteral(" : ") + etat +
                     QLatin1Char(' ') + texte.replace(QLatin1Char('\n'), QLatin1Char(' ')));
                return true;
            }
            return false;
        }
        if (commande == QLatin1String("vivant")) {
            if (++vivant_ < 60) return false;  // about a third of a second
            vivant_ = 0;
            return true;
        }
        if (commande == QLatin1String("journal")) {
            QPlainTextEdit* texte = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String("txtJournal"))
                    texte = qobject_cast<QPlainTextEdit*>(w);
            if (!texte) return false;
            QFile f(reste);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                echouer(QStringLiteral("journal ") + reste);
            f.write(texte->toPlainText().toUtf8());
            return true;
        }
        if (commande == QLatin1String("grapher")) {
            QWidget* fenetre = visible(QStringLiteral("FenetreStatistiques"));
            auto* onglets = fenetre ? fenetre->findChild<QTabWidget*>() : nullptr;
            if (!onglets) return false;
            for (int i = 0; i < onglets->count(); ++i) {
                onglets->setCurrentIndex(i);
                if (!onglets->currentWidget()->grab().save(reste +
                                                           QStringLiteral("-%1.png").arg(i)))
                    echouer(QStringLiteral("grapher ") + reste);
            }
            onglets->setCurrentIndex(0);
            return true;
        }
        if (commande == QLatin1String("photo")) {
            ecrirePhoto(reste);
            return true;
        }
        if (commande == QLatin1String("hasard")) {
            pasHasard_ = reste.section(QLatin1Char(' '), 0, 0).toInt();
            graine_ = reste.section(QLatin1Char(' '), 1, 1).toULongLong();
            pas_ = debut_;
            phase_ = 0;
            if (pas_ >= pasHasard_) pasHasard_ = 0;
            return pasHasard_ == 0;
        }
        echouer(QStringLiteral("commande inconnue : ") + commande);
    }

    // ---- Random steps ----

    quint64 hasard(quint64 sel) const {
        return melanger(graine_ ^ melanger(pas_ * 1000003ULL + sel));
    }

    void repondreAuHasard(QWidget* modale) {
        if (pas_ + 1 == arretBoite_) {
            dire(QStringLiteral("BOITE"));
            arrete_ = true;
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modale)) {
            QAbstractButton* b = box->button(QMessageBox::Ok);
            if (!b)
                b = box->button(hasard(100 + boites_) % 3 == 0 ? QMessageBox::No
                                                               : QMessageBox::Yes);
            ++boites_;
            if (b && !reponseEnVol_) {
                reponseEnVol_ = true;
                QTimer::singleShot(0, b, [this, b] {
                    reponseEnVol_ = false;
                    QTest::mouseClick(b, Qt::LeftButton);
                });
            }
        } else if (auto* saisie = qobject_cast<QInputDialog*>(modale)) {
            QTimer::singleShot(0, saisie, &QDialog::reject);
        }
    }

    // Clicks posted, then waited for: phase 0 chooses, 1.. carry out the
    // clicks of the step one by one, the last phase checks it is over.
    void avancerHasard() {
        if (clicEnVol_) return;
        if (phase_ == 0) {
            boites_ = 0;
            clics_.clear();
            const quint64 r = hasard(1) % 100;
            if (visible(QStringLiteral("frmprison"))) {
                const char* option = r < 50 ? "but1" : (r < 75 ? "but2" : "but3");
                clics_ << QLatin1String(option) << QStringLiteral("cmdOK");
            } else if (r < 15) {
                clics_ << QStringLiteral("cmdachat") << QStringLiteral("cmdAchatT")
                       << QStringLiteral("=fermer frmtitre");
            } else if (r < 60) {
                clics_ << QStringLiteral("cmdDE");
            } else {
                clics_ << QStringLiteral("cmdSuivant");
            }
            phase_ = 1;
            return;
        }
        if (phase_ <= clics_.size()) {
            const QString& nom = clics_[phase_ - 1];
            ++phase_;
            if (nom.startsWith(QLatin1Char('='))) {
                QWidget* w = visible(nom.section(QLatin1Char(' '), 1));
                if (w) {
                    clicEnVol_ = true;
                    QTimer::singleShot(0, w, [this, w] {
                        w->window()->close();
                        clicEnVol_ = false;
                    });
                }
                return;
            }
            QWidget* w = visible(nom);
            if (!w) return;  // not there now: the click is not made
            clicEnVol_ = true;
            QTimer::singleShot(0, w, [this, w] {
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
                clicEnVol_ = false;
            });
            return;
        }
        // The step is over and its clicks handled: one more tick lets the
        // program write it down before the step is reported.
        if (phase_ == clics_.size() + 1) {
            ++phase_;
            return;
        }
        ++pas_;
        phase_ = 0;
        attente_ = 0;
        if (!photoPas_.isEmpty()) ecrirePhoto(photoPas_);
        dire(QStringLiteral("PAS %1").arg(pas_));
        if (pas_ == arret_) {
            dire(QStringLiteral("ARRET"));
            arrete_ = true;
            return;
        }
        if (pas_ >= pasHasard_) {
            pasHasard_ = 0;
            dire(script_[ligne_]);
            ++ligne_;
        }
    }

    QStringList script_;
    QPointer<QWidget> repondue_;
    int ligne_ = 0;
    int attente_ = 0;
    int patience_ = 2000;
    int vivant_ = 0;
    QElapsedTimer montre_;
    bool arrete_ = false;
    QTimer minuteur_;

    int pasHasard_ = 0;  // the last step of the random run in progress, 0 when none
    int pas_ = 0;        // steps done
    int debut_ = 0;
    int arret_ = -1;
    int arretBoite_ = -1;
    quint64 graine_ = 0;
    int phase_ = 0;
    int boites_ = 0;
    QStringList clics_;
    bool clicEnVol_ = false;
    bool reponseEnVol_ = false;
    QString photoPas_;
};

void demarrer() {
    const QString chemin = qEnvironmentVariable("CADASTRA_PILOTE");
    if (chemin.isEmpty()) return;
    new Pilote(chemin);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(demarrer)
