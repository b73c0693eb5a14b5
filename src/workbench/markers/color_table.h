// The colours in which the text view shows the mark codes: built in, or the user's own from the profile.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/os/ini_file.h"
#include "scanline/mark_code.h"

struct ScanColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const ScanColor&) const = default;
};

struct ScanColorEntry {
    ScanColor text;
    ScanColor back;

    bool operator==(const ScanColorEntry&) const = default;
};

// By ColourGroupOf. A group that no mark uses is black on black.
using ScanPalette = std::array<ScanColorEntry, 64>;

struct ScanColorGroup {
    ScanMarkCode code;
    std::string_view profileKey;
    std::string_view displayText;
    ScanColorEntry defaults;
};

class ScanColorTable {
public:
    explicit ScanColorTable(os::IniFile userProfile);

    // The groups in use, in ascending order.
    static std::span<const ScanColorGroup> Groups();
    static ScanPalette DefaultColors();

    ScanColor GetTextColor(ScanMarkCode code) const { return EntryOf(code).text; }
    ScanColor GetBackColor(ScanMarkCode code) const { return EntryOf(code).back; }

    bool UsesUserColors() const { return m_useUserColors; }
    const ScanPalette& UserColors() const { return m_userColors; }
    // The profile takes the colours only when they are to be used.
    void SetUserColors(const ScanPalette& colors, bool use);

private:
    const ScanColorEntry& EntryOf(ScanMarkCode code) const {
        return (m_useUserColors ? m_userColors : m_defaultColors)[ColourGroupOf(code)];
    }

    os::IniFile m_profile;
    ScanPalette m_defaultColors = DefaultColors();
    ScanPalette m_userColors = m_defaultColors;
    bool m_useUserColors = false;
};
