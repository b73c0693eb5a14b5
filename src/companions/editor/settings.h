// The editor's font and window placement, kept in section VUNEDIT of its profile.
#pragma once

#include <QFont>
#include <QRect>
#include <filesystem>
#include <string>

struct EditorSettings {
    // Stored as in the profile: a negative height is that of the characters, in pixels.
    std::string startFont = "Courier";
    int fontSize = -13;
    int charSet = 0;
    // kDefaultPlace in all four: where the window system puts a new window.
    int left = 20;
    int top = 40;
    int width = 648;
    int height = 427;
    enum class Style { Normal = 0, Minimized = 1, Maximized = 2 } style = Style::Normal;

    static constexpr int kDefaultPlace = -32768;

    // The profile named with -p, else the one in the user's settings folder.
    static std::filesystem::path IniPath(const std::filesystem::path& given);
    static EditorSettings Read(const std::filesystem::path& ini);
    bool Write(const std::filesystem::path& ini) const;

    // Of fixed pitch; a face that is not installed gives the desktop's monospace font.
    QFont Font() const;
    void SetFont(const QFont& font);
    bool HasPlace() const { return left != kDefaultPlace && top != kDefaultPlace; }
    bool HasSize() const { return width > 0 && height > 0 && width != kDefaultPlace && height != kDefaultPlace; }
};
