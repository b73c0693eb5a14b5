// A scan format: where the parts of a position stand in the lines of a text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "scanline/line_flags.h"
#include "scanline/stored_fields.h"

// Bits of ScanFormRecord::formatOptions.
struct ScanFormatOption {
    enum : std::uint16_t {
        OzBeforeLimit = 0x0001,       // an OZ begins before ozColumnLimit
        VariableUnitMargin = 0x0002,  // further text may follow a unit
        TakeLastPrice = 0x0004,
        KeepLeaders = 0x0008,  // rows of dots and dashes are not ignored
        KeepLeadingBlanks = 0x0010,
    };
};

// Bits of kindOptions, ignoreOptions and priceTextFlags.
struct ScanEntryOption {
    enum : std::uint16_t {
        InColumn = 0x0001,
        BlanksBefore = 0x0002,
        BlanksBehind = 0x0004,
        CaseSensitive = 0x0008,
        Mask = 0x0010,      // a search mask, not a literal
        Required = 0x0020,  // price texts only

        OfPreviousPosition = 0x0100,  // position kinds only

        // Ignore entries only: what is ignored.
        IgnoreMode = 0x0F00,
        IgnoreLine = 0x0000,
        IgnoreText = 0x0100,
        IgnoreFromStart = 0x0200,
        IgnoreToEnd = 0x0300,
    };
};

using ScanEntryText = FixedText<36>;

// Kept byte for byte in the format database and in companion files: always through Bytes and FromBytes, since the
// struct has two bytes of padding at its end. Columns count from 1; a first column of 0 switches that part off.
// A separator is a character code, 0 for none.
struct ScanFormRecord {
    static constexpr std::size_t kStoredSize = 1938;
    static constexpr int kKindEntries = 10;
    static constexpr int kIgnoreEntries = 30;
    enum PriceText { kBeforeEp, kAfterEp, kAfterGp };  // indices of priceTextFlags

    std::int32_t headerLines = 0;
    std::int32_t footerLines = 0;
    std::int32_t ozFirst = 0;
    std::int32_t ozLast = 0;
    std::int32_t quantityFirst = 0;
    std::int32_t quantityLast = 0;
    std::int32_t unitFirst = 0;
    std::int32_t unitLast = 0;
    std::int32_t textFirst = 0;
    std::int32_t textLast = 0;
    std::int32_t priceFirst = 0;
    std::int32_t priceLast = 0;
    std::array<std::int32_t, 2> reserved1{};
    std::int32_t quantityDecimal = 0;
    std::int32_t quantityThousands = 0;
    std::int32_t ozSeparator = 0;
    std::array<std::int32_t, 4> reserved2{};
    std::array<std::int32_t, kKindEntries> kindColumn{};
    std::array<std::int32_t, kIgnoreEntries> ignoreColumn{};
    std::array<std::uint16_t, kKindEntries> kindOptions{};
    std::array<std::uint16_t, kIgnoreEntries> ignoreOptions{};
    std::uint16_t formatOptions = 0;
    Unaligned<std::int32_t> ozColumnLimit;
    FixedText<26> name;
    std::array<ScanEntryText, kKindEntries> kindText{};      // an empty text is skipped
    std::array<ScanEntryText, kIgnoreEntries> ignoreText{};  // an empty text ends the list
    std::int32_t priceDecimal = 0;
    std::int32_t priceThousands = 0;
    ScanEntryText priceTextBeforeEp;
    ScanEntryText priceTextAfterEp;
    ScanEntryText priceTextAfterGp;
    std::array<std::uint16_t, 3> priceTextFlags{};
    std::array<ScanPositionKind, kKindEntries> kindCode{};

    std::string_view Bytes() const { return {reinterpret_cast<const char*>(this), kStoredSize}; }
    // Missing bytes count as zero. Texts are terminated, and columns and line counts brought into their range.
    static ScanFormRecord FromBytes(std::string_view bytes);

    // For old records, which had one fixed entry for each of the first three kinds of position.
    void ConvertFixedKinds();

    bool HasOption(std::uint16_t option) const { return (formatOptions & option) != 0; }
    void SetOption(std::uint16_t option, bool on) {
        formatOptions = on ? formatOptions | option : formatOptions & ~option;
    }
    char OzSeparator() const { return static_cast<char>(ozSeparator); }
    bool QuantityAndUnitTogether() const { return unitFirst == quantityFirst && unitLast == quantityLast; }

    bool operator==(const ScanFormRecord& other) const { return Bytes() == other.Bytes(); }
};

static_assert(std::is_trivially_copyable_v<ScanFormRecord>);
static_assert(offsetof(ScanFormRecord, kindColumn) == 84 && offsetof(ScanFormRecord, name) == 330 &&
              offsetof(ScanFormRecord, priceDecimal) == 1796 &&
              offsetof(ScanFormRecord, kindCode) + sizeof(ScanFormRecord::kindCode) == ScanFormRecord::kStoredSize);
