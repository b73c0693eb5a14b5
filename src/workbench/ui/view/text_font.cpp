#include "workbench/ui/view/text_font.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>

#include "framework/ui/font.h"
#include "workbench/application/scan_app.h"

namespace {

constexpr std::string_view kWindow = "Fenster";
constexpr std::string_view kFont = "Schriftart";
constexpr std::string_view kDefaultFont = "\"Courier New\" 8 400 49";

CVunFont FixedPitchFont(std::string_view text) {
    CVunFont font;
    font.CreateFromText(text.empty() ? kDefaultFont : text, true);
    return font;
}

// Qt has no option for it. The only check boxes are those of the effects.
void HideEffects(QFontDialog& dialog) {
    if (const auto* effect = dialog.findChild<QCheckBox*>(); effect && effect->parentWidget() != &dialog) {
        QWidget* group = effect->parentWidget();
        QSizePolicy policy = group->sizePolicy();
        policy.setRetainSizeWhenHidden(true);  // the sample beside it has no height of its own
        group->setSizePolicy(policy);
        group->hide();
    }
}

}  // namespace

QFont ReadTextFont(const CScanApp& app) {
    return FixedPitchFont(app.GetProfileString(kWindow, kFont)).Font();
}

std::optional<QFont> ChooseTextFont(const CScanApp& app, const QFont& current, QWidget* parent) {
    QFontDialog dialog(parent);
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    // Without the name of its style, the dialog would select the first in the list.
    QFont initial = current;
    initial.setStyleName(QFontInfo(current).styleName());
    dialog.setCurrentFont(initial);
    HideEffects(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    QFont chosen = dialog.selectedFont();
    chosen.setItalic(false);
    const CVunFont font = FixedPitchFont(CVunFont(chosen).GetText());
    app.WriteProfileString(kWindow, kFont, font.GetText());
    return font.Font();
}
