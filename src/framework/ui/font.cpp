#include "framework/ui/font.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>
#include <array>

#include "base/tokens.h"
#include "framework/ui/qt_text.h"

namespace {

constexpr int kMaxFaceLength = 31;
constexpr int kMaxPoints = 500;
constexpr int kFixedPitch = 1;
constexpr int kVariablePitch = 2;
constexpr int kModernFamily = 48;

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

CVunFont::CVunFont(const QFont& font)
    : m_face(ToChain(font.family()).Left(kMaxFaceLength)),
      m_points(font.pointSizeF() > 0 ? qRound(font.pointSizeF()) : QFontInfo(font).pointSize()),
      m_weight(font.weight()),
      m_pitchAndFamily(QFontInfo(font).fixedPitch() ? kFixedPitch | kModernFamily : kVariablePitch),
      m_italic(font.italic()),
      m_underline(font.underline()),
      m_strikeOut(font.strikeOut()) {}

void CVunFont::CreateFromText(std::string_view text, bool fixedPitch) {
    std::array<chain, 7> tokens;
    CVunIterTokensOfString source(text, ' ');
    for (std::size_t i = 0; i < tokens.size() && source; ++i, ++source) {
        tokens[i] = *source;
    }
    m_face = tokens[0].Left(kMaxFaceLength);
    m_points = tokens[1].ToInt();
    m_weight = tokens[2].ToInt();
    m_pitchAndFamily = tokens[3].ToInt() & 0xFF;
    m_italic = tokens[4].ToInt() != 0;
    m_underline = tokens[5].ToInt() != 0;
    m_strikeOut = tokens[6].ToInt() != 0;
    if (fixedPitch) {
        m_pitchAndFamily = (m_pitchAndFamily & ~kVariablePitch) | kFixedPitch;
    }
}

chain CVunFont::GetText() const {
    return VunFormat("\"%s\" %d %d %d %d %d %d", m_face, m_points, m_weight, m_pitchAndFamily, m_italic, m_underline,
                     m_strikeOut);
}

QFont CVunFont::Font() const {
    QFont font;
    if (!m_face.IsEmpty()) {
        font.setFamily(ToQString(m_face));
    }
    if (m_pitchAndFamily & kFixedPitch) {
        font.setFamily(FixedPitchFamily(font.family()));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    if (m_points > 0) {
        font.setPointSize(std::min(m_points, kMaxPoints));
    }
    if (m_weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::min<int>(m_weight, QFont::Black)));
    }
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikeOut);
    return font;
}

QString FixedPitchFamily(const QString& wanted) {
    if (QFontDatabase::hasFamily(wanted) && QFontInfo(QFont(wanted)).fixedPitch()) {
        return wanted;
    }
    // The desktop's "monospace" may name a face that Qt does not take as fixed pitch (some monospaced faces do
    // not say so); then the font dialog would not list it and a font made from it would not read back as fixed.
    const QString monospace = QFontInfo(QFont("monospace")).family();
    if (QFontDatabase::isFixedPitch(monospace)) {
        return monospace;
    }
    const QStringList families = QFontDatabase::families();
    const auto fixed = std::ranges::find_if(families, [](const QString& family) {
        return QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family);
    });
    return fixed != families.end() ? *fixed : monospace;
}

std::optional<QFont> ChooseFixedPitchFont(const QFont& current, QWidget* parent) {
    // Without the name of the style, the dialog starts on the first one listed, which may be the italic one.
    QFont start = current;
    start.setStyleName(QFontInfo(current).styleName());
    QFontDialog dialog(parent);
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
    HideEffects(dialog);
    dialog.setCurrentFont(start);
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.selectedFont()) : std::nullopt;
}
