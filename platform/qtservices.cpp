#include "platform/qtservices.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "ui/texte.h"

namespace cadastra {

QtServices::QtServices(std::uint64_t graine) : graine_(graine), generateur_(graine) {}

namespace {

// A window manager puts its title bar over a box: an icon and three buttons
// beside the title, which it cuts short ("T…" for "Taxe de luxe") when the
// box is narrow. The box is made wide enough for the whole title.
constexpr int BOUTONS_BARRE_TITRE = 160;

void elargirPourLeTitre(QMessageBox& box) {
    auto* grille = qobject_cast<QGridLayout*>(box.layout());
    if (!grille) return;
    const QFontMetrics mesure(QApplication::font("QMdiSubWindowTitleBar"));
    const int largeur = mesure.horizontalAdvance(box.windowTitle()) + BOUTONS_BARRE_TITRE;
    grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                    grille->rowCount(), 0, 1, grille->columnCount());
}

}  // namespace

int QtServices::attendre(QDialog& box) {
    if (avantBoite) avantBoite();
    ++boitesOuvertes_;
    const int resultat = box.exec();
    --boitesOuvertes_;
    if (apresBoite) apresBoite();
    return resultat;
}

QString QtServices::titreProgramme() { return QStringLiteral("Cadastra"); }

int QtServices::boite(int siege, const std::string& prompt, int boutons, const std::string& titre) {
    if (boutons != BOUTONS_OUI_NON && pourAutrui && pourAutrui(siege)) return REPONSE_OK;
    return MsgBox(prompt, boutons, titre);
}

int QtServices::MsgBox(const std::string& prompt, int boutons, const std::string& titre) {
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // names typed by players are never markup
    box.setText(qs(prompt));
    box.setWindowTitle(titre.empty() ? titreProgramme() : qs(titre));
    if (boutons == BOUTONS_OUI_NON) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        elargirPourLeTitre(box);
        return attendre(box) == QMessageBox::Yes ? REPONSE_OUI : REPONSE_NON;
    }
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    elargirPourLeTitre(box);
    attendre(box);
    return REPONSE_OK;
}

std::optional<std::string> QtServices::InputBox(const std::string& prompt) {
    return InputBoxAvecRaison(prompt, std::string());
}

std::optional<std::string> QtServices::InputBoxAvecRaison(const std::string& prompt,
                                                          const std::string& raison) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(titreProgramme());
    // The reason on a line of its own under the prompt.
    box.setLabelText(raison.empty() ? qs(prompt) : qs(prompt) + QLatin1Char('\n') + qs(raison));
    box.setInputMode(QInputDialog::TextInput);
    if (attendre(box) != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

}  // namespace cadastra
