/*
 * Keeps the text view's font in the profile as text and rebuilds a QFont from it. Reading and
 * choosing both pass through the same conversion, with fixed pitch asked for each time.
 */
#include "workbench/ui/view/text_font.h"

#include "framework/ui/font.h"
#include "workbench/application/scan_app.h"

namespace {

constexpr std::string_view kWindow = "Fenster";
constexpr std::string_view kFont = "Schriftart";
constexpr std::string_view kDefaultFont = "\"Courier New\" 8 400 49";

CVunFont FixedPitchFont(std::string_view text) {
    CVunFont font;
    // An empty profile entry selects the default font.
    font.CreateFromText(text.empty() ? kDefaultFont : text, true);
    return font;
}

}  // namespace

QFont ReadTextFont(const CScanApp& app) {
    return FixedPitchFont(app.GetProfileString(kWindow, kFont)).Font();
}

std::optional<QFont> ChooseTextFont(const CScanApp& app, const QFont& current, QWidget* parent) {
    std::optional<QFont> chosen = ChooseFixedPitchFont(current, parent);
    if (!chosen) {
        return std::nullopt;
    }
    chosen->setItalic(false);
    // Converted to text and back, so the caller gets the font made from text, as a later read
    // does.
    const CVunFont font = FixedPitchFont(CVunFont(*chosen).GetText());
    app.WriteProfileString(kWindow, kFont, font.GetText());
    return font.Font();
}
