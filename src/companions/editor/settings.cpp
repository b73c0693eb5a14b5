/*
 * Carries settings between an INI profile and Qt. Reading starts from a default-built object and
 * hands its values along as the fallback for each key. Reading and writing walk the same table of
 * number keys, so an entry added there takes part in both. The font height stays in pixels here
 * and turns into points only when a QFont is built or taken over.
 */
#include "companions/editor/settings.h"

#include <algorithm>
#include <cstdlib>

#include "base/files/profile.h"
#include "framework/ui/font.h"
#include "framework/ui/qt_text.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"

namespace {

constexpr std::string_view kSection = "VUNEDIT";
constexpr int kMaxFaceLength = 127;
// 72 points and 96 pixels to the inch, so a stored height of -13 gives 13 * 0.75 = 9.75 points.
constexpr double kPointsPerPixel = 72.0 / 96;
constexpr int kMaxFontPixels = 500;

struct IntKey {
    std::string_view name;
    int EditorSettings::*member;
};

// "Fontsize" is written as the program always wrote it; key names compare without regard to case.
constexpr IntKey kIntKeys[] = {
    {"Fontsize", &EditorSettings::fontSize},  {"CharSet", &EditorSettings::charSet},
    {"WinPosLeft", &EditorSettings::left},    {"WinPosTop", &EditorSettings::top},
    {"WinSizeWidth", &EditorSettings::width}, {"WinSizeHeight", &EditorSettings::height},
};

}  // namespace

std::filesystem::path EditorSettings::IniPath(const std::filesystem::path& given) {
    return given.empty() ? os::ConfigHome() / "VUN" / "VUNEDIT.INI" : given;
}

EditorSettings EditorSettings::Read(const std::filesystem::path& ini) {
    EditorSettings settings;
    settings.startFont = std::string(
        std::string_view(VunProfileGetString(kSection, "StartFont", settings.startFont, ini).Left(kMaxFaceLength)));
    for (const IntKey& key : kIntKeys) {
        settings.*key.member = VunProfileGetInt(kSection, key.name, settings.*key.member, ini);
    }
    const int style = VunProfileGetInt(kSection, "WinStyle", 0, ini);
    // Checked before the cast, so that a number such as 7 in the profile becomes Normal and not an
    // unnamed enum value.
    settings.style = style == 1 || style == 2 ? static_cast<Style>(style) : Style::Normal;
    return settings;
}

bool EditorSettings::Write(const std::filesystem::path& ini) const {
    std::error_code error;
    std::filesystem::create_directories(ini.parent_path(), error);
    const os::IniBatch batch;
    bool written = VunProfilePutString(kSection, "StartFont", startFont, ini);
    for (const IntKey& key : kIntKeys) {
        written &= VunProfilePutInt(kSection, key.name, this->*key.member, ini);
    }
    // The call stands before the &&, so the style is written even when an earlier key failed.
    return VunProfilePutInt(kSection, "WinStyle", static_cast<int>(style), ini) && written;
}

QFont EditorSettings::Font() const {
    QFont font(FixedPitchFamily(ToQString(startFont)));
    // The sign is dropped, and a height of 0 leaves the font at its default size.
    if (const int pixels = std::abs(fontSize); pixels > 0) {
        font.setPointSizeF(std::min(pixels, kMaxFontPixels) * kPointsPerPixel);
    }
    return font;
}

void EditorSettings::SetFont(const QFont& font) {
    startFont = std::string(std::string_view(ToChain(font.family()).Left(kMaxFaceLength)));
    // Rounding to whole pixels can shift the size: 10 points give 13.33, stored as -13 and read
    // back as 9.75 points.
    fontSize = -qRound(font.pointSizeF() / kPointsPerPixel);
}
