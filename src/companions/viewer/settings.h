// The viewer's font and window placement in its profile.
#pragma once

#include <QFont>
#include <QRect>
#include <filesystem>

struct MvSettingKey;

enum class WindowStyle { Normal = 0, Minimized = 1, Maximized = 2 };

class CMvSettings {
public:
    explicit CMvSettings(std::filesystem::path ini) : m_ini(std::move(ini)) {}

    // Always of fixed pitch.
    QFont ReadFont() const;
    void SetFont(const QFont& font) const;
    // Completes the profile with the defaults of the font keys that it lacks.
    void WriteFont() const;

    // Where none is stored, or a tiny one, or one outside the work area: one that shows all columns of a protocol.
    QRect GetWindowRect(const QRect& workArea) const;
    void WriteWindowRect(const QRect& rect) const;
    WindowStyle GetWindowStyle() const;
    void WriteWindowStyle(WindowStyle style) const;

private:
    QSize FirstWindowSize(const QSize& workArea) const;
    int GetInt(const MvSettingKey& key) const;
    void WriteInt(const MvSettingKey& key, int value) const;

    std::filesystem::path m_ini;
};
