// Dates and times as the LV formats exchange them.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/chain.h"

// The parts of a local date and time.
struct LvDateValue {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Whether this is a moment of the Gregorian calendar in the years 100 to 9999.
    bool IsValid() const;
    bool operator==(const LvDateValue&) const = default;
};

// A date and time held as the text YYYYMMDDhhmmss. Unknown and invalid dates are the empty date, "00000101000000".
// It is 15 plain bytes, so stored records may contain it.
class LvDateTime {
public:
    constexpr LvDateTime() = default;
    // Takes the first 14 characters unchecked.
    explicit LvDateTime(std::string_view text);

    // The empty date for a value that is not valid.
    [[nodiscard]] static LvDateTime FromOleDate(const LvDateValue& value);
    // Nothing for the empty date and for a text that is no date.
    std::optional<LvDateValue> ToOleDate() const;
    // The local time of the file's last change; the empty date when there is no such file.
    [[nodiscard]] static LvDateTime FromFileTime(const std::filesystem::path& path);
    [[nodiscard]] static LvDateTime Now();
    void SetNow() { *this = Now(); }

    // Reads D.M.YYYY, D.M.YY (1950 to 2049) or YYYY-MM-DD, each with an optional time hh:mm[:ss].
    // Any other text gives the empty date and false.
    bool Parse(std::string_view text);

    // YYYYMMDDhhmmss
    std::string_view GetText() const;
    // DD.MM.YYYY hh:mm
    chain FormatDisplay() const;
    // DD.MM.YYYY
    chain GetDisplayDate() const;
    // YYYY
    chain GetDisplayYear() const;
    // YYYY-MM-DDThh:mm:ss
    chain FormatIso() const;
    // YYYY-MM-DD
    chain GetIsoDate() const;

    bool IsEmpty() const { return *this == LvDateTime(); }
    auto operator<=>(const LvDateTime&) const = default;

private:
    static constexpr std::size_t kLength = 14;

    chain Arrange(std::string_view pattern) const;

    std::array<char, kLength + 1> m_text{"00000101000000"};
};

static_assert(sizeof(LvDateTime) == 15);
