// A probe loaded into the real, installed game (QT_QPA_GENERIC_PLUGINS=sonde):
// it answers the start-up prompts for two players, throws the dice once and
// prints which picture files the dice show and which icon the board window
// carries, opens the statistics, loads the network library, then ends the
// process. 0: both dice show a picture file and the statistics window
// opened; 1: a die is drawn or the statistics did not open; 2: the board was
// never reached.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QIcon>
#include <QInputDialog>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class Pilote : public QObject {
public:
    Pilote() {
        horloge_.start();
        auto* minuterie = new QTimer(this);
        connect(minuterie, &QTimer::timeout, this, &Pilote::pas);
        minuterie->start(50);
    }

private:
    static QWidget* plateau() {
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (fenetre->objectName() == QLatin1String("Form1") && fenetre->isVisible())
                return fenetre;
        return nullptr;
    }

    [[noreturn]] static void finir(int code, const QString& texte) {
        std::fputs(texte.toUtf8().constData(), stdout);
        std::fflush(stdout);
        std::_Exit(code);
    }

    // The network library, where the game is installed, loads with every
    // symbol it needs found in the game's program.
    static QString reseau() {
        QLibrary bibliotheque(
            QCoreApplication::applicationDirPath() +
            QStringLiteral("/" CADASTRA_DOSSIER_BIBLIOTHEQUES "/libcadastra_reseau.so"));
        bibliotheque.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (bibliotheque.load() && bibliotheque.resolve("cadastra_ouvrir_table"))
            return QStringLiteral("reseau charge\n");
        return QStringLiteral("reseau : %1\n").arg(bibliotheque.errorString());
    }

    void pas() {
        QWidget* fenetre = plateau();
        if (lance_ && fenetre) {
            QString compte;
            bool images = true;
            for (const char* nom : {"ImDe1", "ImDe2"}) {
                auto* de = fenetre->findChild<QWidget*>(QLatin1String(nom));
                const QString fichier = de ? de->property("fichier").toString() : QString();
                images = images && !fichier.isEmpty();
                compte += QStringLiteral("%1 %2\n").arg(QLatin1String(nom), fichier);
            }
            // The icon's theme name and the sizes it has pictures for.
            const QIcon icone = fenetre->windowIcon();
            QStringList tailles;
            for (const QSize& taille : icone.availableSizes())
                tailles << QString::number(taille.width());
            compte +=
                QStringLiteral("icone %1 %2\n").arg(icone.name(), tailles.join(QLatin1Char(',')));
            compte +=
                QStringLiteral("themes %1\n").arg(QIcon::themeSearchPaths().join(QLatin1Char(':')));
            // Then the statistics, whose window comes from the game's own
            // library, found where the game is installed.
            if (images && !statistiques_) {
                statistiques_ = true;
                for (QAction* action : fenetre->findChildren<QAction*>())
                    if (action->text().remove(QLatin1Char('&')).startsWith(
                            QLatin1String("Statistiques")))
                        QTimer::singleShot(0, action, &QAction::trigger);
                return;
            }
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("FenetreStatistiques") && w->isVisible())
                    finir(0, compte + QStringLiteral("statistiques ouvertes\n") + reseau());
            if (horloge_.elapsed() > lancement_ + 5000) finir(1, compte);
        }
        if (horloge_.elapsed() > 30000) finir(2, QStringLiteral("plateau jamais atteint\n"));

        QWidget* modale = QApplication::activeModalWidget();
        if (auto* saisie = qobject_cast<QInputDialog*>(modale)) {
            static const QStringList REPONSES = {QStringLiteral("2"), QStringLiteral("Alice"),
                                                 QStringLiteral("Bruno")};
            saisie->setTextValue(REPONSES.value(reponses_++, QStringLiteral("Chloé")));
            QTimer::singleShot(0, saisie, &QDialog::accept);
            return;
        }
        if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            QAbstractButton* bouton = boite->defaultButton();
            if (!bouton && !boite->buttons().isEmpty()) bouton = boite->buttons().first();
            if (bouton) QTimer::singleShot(0, bouton, &QAbstractButton::click);
            return;
        }
        if (!modale && fenetre && !lance_) {
            auto* de = fenetre->findChild<QPushButton*>(QStringLiteral("cmdDE"));
            if (de && de->isEnabled()) {
                lance_ = true;
                lancement_ = horloge_.elapsed();
                // From the event loop: the boxes of the throw open over it.
                QTimer::singleShot(0, de, &QPushButton::click);
            }
        }
    }

    QElapsedTimer horloge_;
    int reponses_ = 0;
    bool lance_ = false;
    bool statistiques_ = false;
    qint64 lancement_ = 0;
};

}  // namespace

class Sonde : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "sonde.json")
public:
    QObject* create(const QString&, const QString&) override { return new Pilote; }
};

#include "sonde.moc"
