/*
 * Takes a product version apart into four numbers and writes it in several notations, and gives
 * the build date and a line of text made from it. The constructor sets the numbers and m_valid
 * once; the Get functions only format them.
 */
#include "base/system/version.h"

#include "base/strings.h"
#include "base/texts/format.h"

CVunProductVersion::CVunProductVersion(std::string_view text) {
    const auto parts = Split(text, ',');
    // A part that is missing or not made of digits counts as 0. Validity depends on the number of
    // parts alone, so "9,x,2,3" is valid with a minor of 0.
    const auto number = [&](std::size_t index) -> unsigned {
        const chain part = index < parts.size() ? Trimmed(parts[index]) : "";
        return part.AllAreDigits() ? part.ToInt() : 0;
    };
    m_valid = parts.size() == 4;
    m_major = number(0);
    m_minor = number(1);
    m_patch = number(2);
    m_build = number(3);
}

chain CVunProductVersion::GetExtern() const {
    if (!m_valid) {
        return {};
    }
    chain text = VunFormat("%u.%u.%u", m_major, m_minor, m_patch);
    if (IsAlpha()) {
        text << " Alpha " << GetAlphaNumber();
    } else if (IsBeta()) {
        text << " Beta " << GetBetaNumber();
    }
    return text;
}

chain CVunProductVersion::GetGrouped() const {
    return VunFormat("%u,%u,%u,%u", m_major, m_minor, m_patch, m_build);
}

chain CVunProductVersion::GetIntern() const {
    // 9,1,2,34 gives "091200034".
    return VunFormat("%02u%u%u%05u", m_major, m_minor, m_patch, m_build);
}

chain CVunProductVersion::GetOldIntern() const {
    const chain state = IsAlpha() ? 'a' + chain(GetAlphaNumber()) : IsBeta() ? 'b' + chain(GetBetaNumber()) : "z ";
    // Seven characters: 9.1.2 gives "0912a3 " as Alpha 3 and "0912z  " when neither Alpha nor
    // Beta. A two-digit Alpha number uses up the blank: "0912a12".
    return VunFormat("%02u%u%u%s ", m_major, m_minor, m_patch, state).Left(7);
}

BuildDate GetBuildDate() {
    constexpr std::string_view kDate = __DATE__;  // "Mmm dd yyyy"
    // "Mar" is found at 6, and 6 / 3 + 1 is 3.
    constexpr int kMonth = std::string_view("JanFebMarAprMayJunJulAugSepOctNovDec").find(kDate.substr(0, 3)) / 3 + 1;
    return {.year = VunStrToInt(kDate.substr(7)), .month = kMonth, .day = VunStrToInt(kDate.substr(4))};
}

chain VunBuildText(std::string_view library, std::string_view variant, unsigned build) {
    const BuildDate date = GetBuildDate();
    // %5.5s cuts the seconds from "hh:mm:ss". Date and time are those at which this source was
    // compiled.
    return VunFormat("%s%s: %04d %02d.%02d.%04d %5.5s", library, variant, build, date.day, date.month, date.year,
                     __TIME__);
}

chain GetVunResReleaseInfo() {
    return VunBuildText("VunRes", "u32", CVunProductVersion().Build());
}
