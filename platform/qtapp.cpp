#include "platform/qtapp.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <vector>

#include "cadastra_version.h"
#include "ui/bandes.h"

namespace cadastra {

namespace {

// An icon of the style read from its files the first time it is drawn. The
// menu bar builds, hidden, the button it shows when its menus do not fit; its
// icon, read at once, would have the image library look through every image
// format it knows (three libraries loaded) before the board's first paint.
class IconeDifferee : public QIconEngine {
public:
    IconeDifferee(QStyle* style, QStyle::StandardPixmap quoi) : style_(style), quoi_(quoi) {}

    void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override {
        icone().paint(peintre, rect, Qt::AlignCenter, mode, etat);
    }
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        return icone().pixmap(taille, mode, etat);
    }
    QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        return icone().actualSize(taille, mode, etat);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override {
        return icone().availableSizes(mode, etat);
    }
    QIconEngine* clone() const override { return new IconeDifferee(*this); }
    QString key() const override { return QStringLiteral("cadastra-differee"); }
    void virtual_hook(int id, void* data) override {
        switch (id) {
            case IsNullHook:
                // Not read for that: it is there as long as its style is.
                *static_cast<bool*>(data) = style_.isNull();
                return;
            case ScaledPixmapHook: {
                // A window's own density, not the application's.
                auto& demande = *static_cast<ScaledPixmapArgument*>(data);
                const qreal ratio = demande.scale > 0 ? demande.scale : 1.0;
                demande.pixmap =
                    icone().pixmap(demande.size / ratio, ratio, demande.mode, demande.state);
                return;
            }
            default:
                QIconEngine::virtual_hook(id, data);
        }
    }

private:
    const QIcon& icone() {
        // (No icon if the style it came from was replaced meanwhile.)
        if (!lue_ && style_) {
            icone_ = style_->standardIcon(quoi_);
            lue_ = true;
        }
        return icone_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap quoi_;
    QIcon icone_;
    bool lue_ = false;
};

// The desktop's own style, but for that icon.
class StyleJeu : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap quoi, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (quoi == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new IconeDifferee(baseStyle(), quoi));
        return QProxyStyle::standardIcon(quoi, option, widget);
    }

    // A tall scroll bar (a grid's, the journal's), by bands (see
    // ui/bandes.h), as Fusion draws it: opaque, from its option alone,
    // clipping its groove itself. Bars alike (the six grids') are drawn once,
    // then copied. At a density of a fraction of pixels per point, the style
    // draws it as usual.
    void drawComplexControl(ComplexControl quoi, const QStyleOptionComplex* option,
                            QPainter* peintre, const QWidget* widget) const override {
        const auto* barre = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const QTransform t = peintre ? peintre->deviceTransform() : QTransform();
        const bool entier = t.type() <= QTransform::TxScale && t.m11() >= 1 && t.m11() <= 8 &&
                            t.m11() == std::floor(t.m11()) && t.m22() == t.m11() &&
                            t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
        const int ratio = entier ? static_cast<int>(t.m11()) : 0;
        if (quoi != CC_ScrollBar || !barre || !peintre || !fusion_ || !entier ||
            proxy()->styleHint(SH_ScrollBar_Transient, option, widget) ||
            option->rect.width() <= 0 || option->rect.height() * ratio <= LIGNES_PAR_BANDE)
            return QProxyStyle::drawComplexControl(quoi, option, peintre, widget);
        // The palette by its colours (each grid has a palette of its own).
        QByteArray cle;
        QDataStream flux(&cle, QIODevice::WriteOnly);
        for (int groupe = 0; groupe < QPalette::NColorGroups; ++groupe)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QBrush& b =
                    barre->palette.brush(QPalette::ColorGroup(groupe), QPalette::ColorRole(role));
                flux << int(b.style()) << b.color().rgba();
            }
        // The arrows follow the text's density.
        flux << int(barre->palette.currentColorGroup()) << barre->fontMetrics.fontDpi()
             << barre->rect.size() << ratio << int(barre->state) << int(barre->direction)
             << int(barre->subControls) << int(barre->activeSubControls) << int(barre->orientation)
             << barre->minimum << barre->maximum << barre->sliderPosition << barre->pageStep
             << barre->upsideDown;
        // The last drawn kept at the end: the oldest make room.
        auto trouvee = std::find_if(barres_.begin(), barres_.end(),
                                    [&](const auto& b) { return b.first == cle; });
        if (trouvee != barres_.end()) {
            std::rotate(trouvee, trouvee + 1, barres_.end());
            trouvee = barres_.end() - 1;
        } else {
            QStyleOptionSlider ici = *barre;
            ici.rect.moveTopLeft(QPoint(0, 0));
            QImage image = imageParBandes(barre->rect.size(), ratio, [&](QPainter& p) {
                QProxyStyle::drawComplexControl(quoi, &ici, &p, widget);
            });
            if (barres_.size() >= 8) barres_.erase(barres_.begin());
            barres_.emplace_back(cle, std::move(image));
            trouvee = barres_.end() - 1;
        }
        copierParBandes(*peintre, barre->rect.topLeft(), trouvee->second);
    }

    void polish(QApplication* app) override {
        QProxyStyle::polish(app);
        fusion_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
        barres_.clear();
    }

private:
    // Fusion's bars only, and not those that fade in and out: another style
    // may draw from more than its option, or leave parts see-through.
    bool fusion_ = false;
    mutable std::vector<std::pair<QByteArray, QImage>> barres_;
};

}  // namespace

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

    // The style the desktop chose (or -style), wrapped.
    QApplication::setStyle(new StyleJeu(QApplication::style()));

    // Metric-compatible stand-ins keep the fixed layout's text within its boxes
    // (see familleDessin).
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}

QString dossierDesDocuments() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString familleDessin(const QString& famille) {
    static QHash<QString, QString> connues;
    auto trouvee = connues.constFind(famille);
    if (trouvee != connues.constEnd()) return *trouvee;
    // As the system spells it; a family several foundries make is listed
    // with the foundry ("Times New Roman [Monotype]").
    const QStringList installees = QFontDatabase::families();
    auto installee = [&installees](const QString& nom) {
        for (const QString& f : installees) {
            const QString seule = f.section(QStringLiteral(" ["), 0, 0);
            if (seule.compare(nom, Qt::CaseInsensitive) == 0) return seule;
        }
        return QString();
    };
    QString retenue = installee(famille);
    if (retenue.isEmpty()) retenue = installee(QFont::substitute(famille));
    if (retenue.isEmpty()) retenue = famille;
    connues.insert(famille, retenue);
    return retenue;
}

}  // namespace cadastra
