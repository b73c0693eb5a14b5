/*
 * Keeps the viewer's font and window placement in one section of a profile. Numbers pass through
 * GetInt and WriteInt, with a default that travels beside the name of its key. Whatever is read
 * gets bounded before use, and the methods that write several keys do so within one batch.
 */
#include "companions/viewer/settings.h"

#include <QFontMetricsF>
#include <algorithm>

#include "base/files/profile.h"
#include "framework/ui/font.h"
#include "framework/ui/qt_text.h"

struct MvSettingKey {
    std::string_view name;
    int defaultValue;
};

namespace {

constexpr std::string_view kSection = "VUNView";
constexpr std::string_view kFace = "StartFont";
constexpr std::string_view kDefaultFace = "Courier New";
constexpr MvSettingKey kFontSize{"Fontsize", -12};  // pixels; negative for the height of the characters
constexpr MvSettingKey kCharSet{"CharSet", 1};
constexpr MvSettingKey kWeight{"Schriftstaerke", 400};
constexpr MvSettingKey kItalic{"Italic", 0};
constexpr MvSettingKey kLeft{"WinPosLeft", 0};
constexpr MvSettingKey kTop{"WinPosTop", 0};
constexpr MvSettingKey kWidth{"WinSizeWidth", 600};
constexpr MvSettingKey kHeight{"WinSizeHeight", 480};
constexpr MvSettingKey kStyle{"WinStyle", 0};

// At 96 pixels to the inch, the default of 12 pixels makes 9 points.
constexpr double kPointsPerPixel = 72.0 / 96;
constexpr int kMaxFontPixels = 500;
constexpr int kMinWindowSize = 50;
constexpr int kMaxCoordinate = 32767;
// A protocol is 94 characters wide, with the totals last. The rest is for the scroll bar and the window's other bars.
constexpr int kFirstColumns = 104;
constexpr int kFirstLines = 56;
constexpr double kMaxShareOfScreen = 0.9;

// WriteFont stores the face as returned here, so a "Courier" in the profile is replaced there too.
chain ReadFace(const std::filesystem::path& ini) {
    const chain face = VunProfileGetString(kSection, kFace, kDefaultFace, ini);
    return face == "Courier" ? chain(kDefaultFace) : face;
}

}  // namespace

int CMvSettings::GetInt(const MvSettingKey& key) const {
    // The bound also keeps later sums in range, such as std::abs of the smallest int or the right
    // edge of a window.
    return std::clamp(VunProfileGetInt(kSection, key.name, key.defaultValue, m_ini), -kMaxCoordinate, kMaxCoordinate);
}

void CMvSettings::WriteInt(const MvSettingKey& key, int value) const {
    VunProfilePutInt(kSection, key.name, value, m_ini);
}

QFont CMvSettings::ReadFont() const {
    QFont font(FixedPitchFamily(ToQString(ReadFace(m_ini))));
    // The sign is dropped, so -12 and 12 both give 9 points. Zero leaves the size that the font
    // came with.
    if (const int pixels = std::abs(GetInt(kFontSize)); pixels > 0) {
        font.setPointSize(qRound(std::min(pixels, kMaxFontPixels) * kPointsPerPixel));
    }
    if (const int weight = GetInt(kWeight); weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::min<int>(weight, QFont::Black)));
    }
    font.setItalic(GetInt(kItalic) != 0);
    return font;
}

void CMvSettings::SetFont(const QFont& font) const {
    const os::IniBatch batch;
    VunProfilePutString(kSection, kFace, ToChain(font.family()), m_ini);
    // The reverse of ReadFont, in whole pixels: 10 points become -13, which reads back as 9.75 and
    // is rounded to 10.
    WriteInt(kFontSize, -qRound(font.pointSizeF() / kPointsPerPixel));
    WriteInt(kCharSet, kCharSet.defaultValue);
    WriteInt(kWeight, font.weight());
    WriteInt(kItalic, font.italic());
}

void CMvSettings::WriteFont() const {
    const os::IniBatch batch;
    VunProfilePutString(kSection, kFace, ReadFace(m_ini), m_ini);
    // Reading supplies the default for a missing key, and writing it back makes it explicit. A
    // stored number beyond the bound of GetInt is replaced by the bound.
    for (const MvSettingKey& key : {kFontSize, kCharSet, kWeight, kItalic}) {
        WriteInt(key, GetInt(key));
    }
}

QSize CMvSettings::FirstWindowSize(const QSize& workArea) const {
    const QFontMetricsF metrics(ReadFont());
    const QSizeF wanted(metrics.horizontalAdvance('0') * kFirstColumns, metrics.lineSpacing() * kFirstLines);
    // The minimum is applied last and wins on a small screen. With characters of 7 by 15 pixels,
    // 728 by 840 are wanted; a work area of 1024 by 768 cuts that to 728 by 691.
    return wanted.toSize()
        .boundedTo(workArea * kMaxShareOfScreen)
        .expandedTo({kWidth.defaultValue, kHeight.defaultValue});
}

QRect CMvSettings::GetWindowRect(const QRect& workArea) const {
    const QSize first = FirstWindowSize(workArea.size());
    // The computed size takes the place of the fixed defaults, so a profile without a size opens
    // at FirstWindowSize.
    const QRect stored(GetInt(kLeft), GetInt(kTop), GetInt({kWidth.name, first.width()}),
                       GetInt({kHeight.name, first.height()}));
    // A window stored at left 3000 misses a work area that is 1920 wide. Position and size are
    // then both dropped.
    if (stored.width() >= kMinWindowSize && stored.height() >= kMinWindowSize && stored.intersects(workArea)) {
        return stored;
    }
    return {QPoint(), first};
}

void CMvSettings::WriteWindowRect(const QRect& rect) const {
    const os::IniBatch batch;
    // Width and height are judged separately: a rectangle without width stores left 0 and width
    // 600 but keeps a valid top and height.
    WriteInt(kLeft, rect.width() > 0 ? rect.left() : 0);
    WriteInt(kTop, rect.height() > 0 ? rect.top() : 0);
    WriteInt(kWidth, rect.width() > 0 ? rect.width() : kWidth.defaultValue);
    WriteInt(kHeight, rect.height() > 0 ? rect.height() : kHeight.defaultValue);
}

WindowStyle CMvSettings::GetWindowStyle() const {
    return static_cast<WindowStyle>(GetInt(kStyle));
}

void CMvSettings::WriteWindowStyle(WindowStyle style) const {
    WriteInt(kStyle, static_cast<int>(style));
}
