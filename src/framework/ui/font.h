// A font that a profile keeps as one line of text.
#pragma once

#include <QFont>
#include <QWidget>
#include <optional>
#include <string_view>

#include "base/chain.h"

// The text is: "face" points weight pitch-and-family italic underline strike-out. Missing numbers are 0.
class CVunFont {
public:
    CVunFont() = default;
    // What the user chose in a font dialog.
    explicit CVunFont(const QFont& font);

    void CreateFromText(std::string_view text, bool fixedPitch);
    chain GetText() const;

    // Where a face of fixed pitch is asked for and not installed, this is the desktop's monospace font.
    QFont Font() const;

private:
    chain m_face;
    int m_points = 0;
    int m_weight = 0;
    int m_pitchAndFamily = 0;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
};

// The wanted face if it is installed and of fixed pitch, else the desktop's monospace font.
QString FixedPitchFamily(const QString& wanted);

// The font dialog, with scalable faces of fixed pitch only and no effects. Nothing when it is cancelled.
std::optional<QFont> ChooseFixedPitchFont(const QFont& current, QWidget* parent);
