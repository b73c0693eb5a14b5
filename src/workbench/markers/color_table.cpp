#include "workbench/markers/color_table.h"

#include <fmt/core.h>

#include <optional>

#include "base/tokens.h"
#include "platform/os/code_page.h"

namespace {

constexpr std::string_view kSection = "Farben";
constexpr std::string_view kUseUserColors = "Benutzerfarben verwenden";

constexpr ScanColor kBlack{0, 0, 0};
constexpr ScanColor kWhite{255, 255, 255};
constexpr ScanColor kYellow{255, 255, 0};
constexpr ScanColor kMaroon{128, 0, 0};
constexpr ScanColor kSilver{192, 192, 192};
constexpr ScanColorEntry kLeftOut{kSilver, {128, 128, 128}};

constexpr ScanColorGroup kGroups[] = {
    {ScanMarkCode::None, "Normal", "Normal", {kBlack, kWhite}},
    {ScanMarkCode::LvElement, "LV-Elemente", "LV-Elemente", {{0, 0, 255}, {125, 255, 125}}},
    {ScanMarkCode::PosText, "PositionsTexte", "Positionstexte", {kBlack, kYellow}},
    {ScanMarkCode::Kurztext, "Kurztext", "Kurztext", {kYellow, kMaroon}},
    {ScanMarkCode::Hinweistext, "Hinweistext", "Hinweistext", {kWhite, kMaroon}},
    {ScanMarkCode::HinweisKurztext, "Hinweistext Kurztext", "Hinweistext Kurztext", {kSilver, kMaroon}},
    {ScanMarkCode::Preise, "Preise", "Preise", {kBlack, {166, 202, 240}}},
    {ScanMarkCode::PosArt, "PositionsArten", "Positionsarten", {kBlack, {255, 0, 0}}},
    {ScanMarkCode::Einheit, "Einheiten", "Einheiten", {kBlack, {0, 255, 0}}},
    {ScanMarkCode::Menge, "Mengen", "Mengen", {kBlack, {0, 128, 0}}},
    {ScanMarkCode::OZ, "Positionen", "Positionen", {kBlack, {0, 255, 255}}},
    {ScanMarkCode::TextIgnore, "IgnorierteTexte", "Ignorierte Texte", kLeftOut},
    {ScanMarkCode::TextIgnoreBuiltIn, "IgnorierteTexte", "Ignorierte Texte", kLeftOut},
    {ScanMarkCode::Fuss, "FussZeilen", "Fußzeilen"_ansi, kLeftOut},
    {ScanMarkCode::Kopf, "KopfZeilen", "Kopfzeilen", kLeftOut},
    {ScanMarkCode::Beispiel, "Beispielmarkierungen", "Beispielmarkierungen", {kWhite, kBlack}},
};

// Red, green and blue of the text, then of the background.
std::optional<ScanColorEntry> ParseEntry(std::string_view text) {
    ScanColorEntry entry;
    for (ScanColor* color : {&entry.text, &entry.back}) {
        for (std::uint8_t* part : {&color->red, &color->green, &color->blue}) {
            const std::optional<chain> token = VunStrTokenGet(text, false);
            const std::int32_t value = token ? token->ToLong() : -1;
            if (value < 0 || value > 255) {
                return std::nullopt;
            }
            *part = static_cast<std::uint8_t>(value);
        }
    }
    return entry;
}

std::string EntryText(const ScanColorEntry& entry) {
    const auto& [text, back] = entry;
    return fmt::format("{} {} {} {} {} {}", text.red, text.green, text.blue, back.red, back.green, back.blue);
}

}  // namespace

ScanColorTable::ScanColorTable(os::IniFile userProfile) : m_profile(std::move(userProfile)) {
    for (const ScanColorGroup& group : kGroups) {
        const std::string stored = m_profile.Get(kSection, group.profileKey).value_or("");
        m_userColors[ColourGroupOf(group.code)] = ParseEntry(stored).value_or(group.defaults);
    }
    const int use = m_profile.GetInt(kSection, kUseUserColors, -1);
    if (use == -1) {
        m_profile.Set(kSection, kUseUserColors, "0");
    }
    m_useUserColors = use == 1;
}

std::span<const ScanColorGroup> ScanColorTable::Groups() {
    return kGroups;
}

ScanPalette ScanColorTable::DefaultColors() {
    ScanPalette colors{};
    for (const ScanColorGroup& group : kGroups) {
        colors[ColourGroupOf(group.code)] = group.defaults;
    }
    return colors;
}

void ScanColorTable::SetUserColors(const ScanPalette& colors, bool use) {
    m_userColors = colors;
    m_useUserColors = use;

    const os::IniBatch batch;
    m_profile.Set(kSection, kUseUserColors, use ? "1" : "0");
    if (use) {
        for (const ScanColorGroup& group : kGroups) {
            m_profile.Set(kSection, group.profileKey, EntryText(colors[ColourGroupOf(group.code)]));
        }
    }
}
