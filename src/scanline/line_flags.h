// What recognition found in a line as a whole.
#pragma once

#include <array>
#include <cstdint>

#include "scanline/mark_code.h"

enum class ScanLineFlags : std::uint32_t {
    None = 0,

    Oz = 0x1,
    SubDescription = 0x2,
    RecordStart = 0xF,  // any of these starts a new export record

    Quantity = 0xF0,  // quantity and unit

    Grundposition = 0x100,
    Alternativposition = 0x200,
    BedarfOhneGB = 0x400,
    BedarfMitGB = 0x800,
    Textposition = 0x1000,
    AnyKind = 0x1F00,
    KindOfPrevious = 0x8000,  // in the last line of a position the kind belongs to the previous one

    LongText = 0x10000,
    ShortText = 0x20000,
    HintText = 0x80000,
    Text = 0xF0000,  // all of them are set for text in the format's text columns

    UnitPrice = 0x100000,
    TotalPrice = 0x200000,

    LvElement = 0x0F000000,
};

constexpr ScanLineFlags operator|(ScanLineFlags left, ScanLineFlags right) {
    return static_cast<ScanLineFlags>(static_cast<std::uint32_t>(left) | static_cast<std::uint32_t>(right));
}

constexpr ScanLineFlags operator&(ScanLineFlags left, ScanLineFlags right) {
    return static_cast<ScanLineFlags>(static_cast<std::uint32_t>(left) & static_cast<std::uint32_t>(right));
}

constexpr ScanLineFlags operator~(ScanLineFlags flags) {
    return static_cast<ScanLineFlags>(~static_cast<std::uint32_t>(flags));
}

constexpr ScanLineFlags& operator|=(ScanLineFlags& left, ScanLineFlags right) {
    return left = left | right;
}

constexpr ScanLineFlags& operator&=(ScanLineFlags& left, ScanLineFlags right) {
    return left = left & right;
}

// The kind of a position, as scan formats and export records hold it.
enum class ScanPositionKind : std::uint16_t {
    None = 0,
    Grundposition = 1,
    Alternativposition = 2,
    BedarfOhneGB = 4,
    BedarfMitGB = 8,
    Textposition = 16,
};

struct ScanPositionKindRow {
    ScanPositionKind kind;
    ScanLineFlags flag;
    ScanMarkCode mark;
};

inline constexpr std::array<ScanPositionKindRow, 5> kScanPositionKinds{{
    {ScanPositionKind::Grundposition, ScanLineFlags::Grundposition, ScanMarkCode::Grundposition},
    {ScanPositionKind::Alternativposition, ScanLineFlags::Alternativposition, ScanMarkCode::Alternativposition},
    {ScanPositionKind::BedarfOhneGB, ScanLineFlags::BedarfOhneGB, ScanMarkCode::BedarfOhneGB},
    {ScanPositionKind::BedarfMitGB, ScanLineFlags::BedarfMitGB, ScanMarkCode::BedarfMitGB},
    {ScanPositionKind::Textposition, ScanLineFlags::Textposition, ScanMarkCode::Textposition},
}};
