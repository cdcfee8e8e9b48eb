#include "platform/qtservices.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/texte.h"

namespace cadastra {

QtServices::QtServices(std::uint64_t graine) : graine_(graine), generateur_(graine) {}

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
    if (boutons != BOUTONS_OUI_NON && pourAutrui && pourAutrui(siege)) {
        if (annonce) annonce(prompt);
        return REPONSE_OK;
    }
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
        return attendre(box) == QMessageBox::Yes ? REPONSE_OUI : REPONSE_NON;
    }
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    attendre(box);
    return REPONSE_OK;
}

std::optional<std::string> QtServices::InputBox(const std::string& prompt) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(titreProgramme());
    box.setLabelText(qs(prompt));
    box.setInputMode(QInputDialog::TextInput);
    if (attendre(box) != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

}  // namespace cadastra
