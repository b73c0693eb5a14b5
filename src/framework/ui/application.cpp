#include "framework/ui/application.h"

#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>
#include <clocale>

#include "framework/ui/icons.h"
#include "framework/ui/qt_text.h"

namespace {

// The desktop's style, with the habits of the suite's dialogs.
class SuiteStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_ComboBox_Popup: return 0;
            default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        // Without an icon theme Qt has these only as small bitmaps.
        static constexpr std::pair<StandardPixmap, std::string_view> kOwnIcons[] = {
            {SP_MessageBoxInformation, "info"},
            {SP_MessageBoxWarning, "warning"},
            {SP_MessageBoxCritical, "error"},
            {SP_MessageBoxQuestion, "help"},
        };
        const auto* own = std::ranges::find(kOwnIcons, icon, &std::pair<StandardPixmap, std::string_view>::first);
        return own != std::end(kOwnIcons) ? VunIcon(own->second) : QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

std::unique_ptr<QApplication> CreateQtApplication(std::string_view name, std::string_view icon) {
    // Qt keeps these for its lifetime.
    static int argumentCount = 1;
    static char* arguments[] = {program_invocation_name, nullptr};

    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto application = std::make_unique<QApplication>(argumentCount, arguments);
    // Qt has just adopted the user's locale, and with it a decimal comma for every C library in the process.
    std::setlocale(LC_NUMERIC, "C");

    QApplication::setApplicationName(ToQString(name));
    QApplication::setOrganizationName("VUN");
    QApplication::setStyle(new SuiteStyle);
    QApplication::setWindowIcon(VunIcon(icon));

    auto* german = new QTranslator(application.get());
    if (german->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(german);
    }
    return application;
}
