// The network library's entry points: the table opened to other computers,
// seen by the desktop through TableOuverte, and the screen of a seat at
// another's table.
#include <QHostAddress>
#include <QNetworkInterface>

#include "app/chargeur_reseau.h"
#include "app/distante.h"
#include "reseau/hote.h"

namespace cadastra {
namespace {

// Adapts a Hote to the TableOuverte interface, nearly every call being forwarded as it stands.
// Session::heberger sets the delays first, then any code and seats taken up again, then the
// certificate, and listens last.
class TableOuverteHote : public TableOuverte {
public:
    explicit TableOuverteHote(Table& table) : hote_(table) {}

    // Both delays are in milliseconds; Session passes 120000, two minutes, unless its environment
    // variables give others.
    void regler(int delaiQuestion, int delaiAbsence) override {
        hote_.delaiQuestion = delaiQuestion;
        hote_.delaiAbsence = delaiAbsence;
    }
    bool securiser(const QString& certificat, const QString& cle, QString* erreur) override {
        return hote_.securiser(certificat, cle, erreur);
    }
    QString empreinteCertificat() const override { return hote_.empreinteCertificat(); }
    bool ecouter(const QString& adresse, quint16 port, QString* erreur) override {
        // An empty address listens on every interface. Other text must be a numeric address, since
        // QHostAddress resolves no host names.
        return hote_.ecouter(
            adresse.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(adresse), port,
            erreur);
    }
    quint16 port() const override { return hote_.port(); }
    QString code() const override { return hote_.code(); }
    void definirCode(const QString& code) override { hote_.definirCode(code); }
    std::string nom(int siege) const override { return hote_.nom(siege); }
    bool connecte(int siege) const override { return hote_.connecte(siege); }
    void siegesModifies() override { hote_.siegesModifies(); }
    void liberer(int siege) override { hote_.liberer(siege); }
    void reprendreEmpreinte(int siege, const std::string& empreinte,
                            const std::string& nom) override {
        hote_.reprendreEmpreinte(siege, empreinte, nom);
    }
    int questionA() const override { return hote_.questionA(); }
    void discuter(int siege, const std::string& texte) override { hote_.discuter(siege, texte); }
    // There is one callback: a second call replaces the first.
    void surChangement(std::function<void()> f) override { hote_.siegesChanges = std::move(f); }
    QStringList adresses() const override {
        QStringList liste;
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (!a.isLoopback() && !a.isLinkLocal() &&
                a.protocol() == QAbstractSocket::IPv4Protocol)
                liste << a.toString();
        return liste;
    }

private:
    Hote hote_;
};

}  // namespace
}  // namespace cadastra

extern "C" {
// C linkage keeps the symbol's name plain, but also leaves the parameter types out of it, so a
// caller declaring others would still link. The caller owns the returned object.
__attribute__((visibility("default"))) cadastra::TableOuverte* cadastra_ouvrir_table(
    cadastra::Table& table) {
    return new cadastra::TableOuverteHote(table);
}

__attribute__((visibility("default"))) int cadastra_rejoindre_table(
    const cadastra::Invitation& invitation) {
    // A local object: the session is destroyed before its result reaches the caller.
    cadastra::SessionDistante distante(invitation);
    return distante.executer();
}
}
