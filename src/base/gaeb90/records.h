// The records in which the GAEB 90 reader and writer exchange a file's contents with their callers.
// "21: 35-38" means record type 21, columns 35 to 38. The reader removes trailing blanks from every text, the writer
// cuts it at the last column. A number that is 0 stands for a blank field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/chain.h"

// The types of record that were read for the head or for an element.
enum class VunLvGaebRead : std::uint32_t {
    RegulationStart = 0x1,        // T0
    RegulationText = 0x2,         // T1
    RegulationEnd = 0x4,          // T9
    Opening = 0x8,                // 00
    LvInfo = 0x10,                // 01
    Project = 0x20,               // 02
    Client = 0x40,                // 03
    Bidder = 0x80,                // 04
    LongOz = 0x80,                // 77, in an element
    ShareNames = 0x100,           // 06
    Currency = 0x200,             // 08
    Los = 0x400,                  // 10
    Group = 0x800,                // 11
    GroupTitle = 0x1000,          // 12
    Hint = 0x2000,                // 20, or 21 of kind H
    Position = 0x4000,            // 21
    Estimate = 0x8000,            // 22
    Price = 0x10000,              // 23
    SubDescription = 0x20000,     // 24
    ShortText = 0x40000,          // 25
    LongText = 0x80000,           // 26
    Reference = 0x100000,         // 28
    Shares = 0x200000,            // 30
    GroupEnd = 0x400000,          // 31
    GroupSums = 0x800000,         // 32
    LosEnd = 0x1000000,           // 33
    ForeignOz = 0x2000000,        // our own 70
    End = 0x4000000,              // 99
    PartialQuantity = 0x8000000,  // 27
    Execution = 0x10000000,       // 41
    ExecutionText = 0x20000000,   // 42
};

// What the reader met for the head or for an element; the writer ignores it.
struct VunLvGaebRecordSet {
    std::uint32_t records = 0;
    std::uint32_t privateRecords = 0;  // bit (type - 70) for each private line that was kept

    bool Has(VunLvGaebRead record) const { return (records & static_cast<std::uint32_t>(record)) != 0; }
    void Add(VunLvGaebRead record) { records |= static_cast<std::uint32_t>(record); }
    void Remove(VunLvGaebRead record) { records &= ~static_cast<std::uint32_t>(record); }
};

// The sums of a group (record 32), a Los (33) or the LV (99).
struct VunLvGaebSums {
    double total = 0;
    double discountFactor = 0;  // 0.95 for 5 %
    double discountAmount = 0;  // not in 33
    double lumpSum = 0;         // not in 33
    double vatPercent = 0;      // not in 32
    double grossTotal = 0;      // not in 32
};

constexpr int kVunLvGaebShares = 4;
constexpr int kVunLvGaebMaskParts = 9;

// The head of a file, with the values of its end record.
struct VunLvGaebHeader {
    VunLvGaebRecordSet read;

    chain mask;                   // 00: 63-71, or 77 MASKE
    std::vector<int> maskPlaces;  // the levels, the position, the index; written when `mask` is empty
    bool maskHasIndex = false;

    int dataKind = 0;         // 00: 11-12; 81 to 86
    char textKind = ' ';      // 00: 13; K short text only, L with long text
    chain clientAwardNumber;  // 00: 14-28
    chain clientDpNumber;     // 00: 29-36
    chain bidderNumber;       // 00: 37-39
    chain bidderAwardNumber;  // 00: 40-54
    chain bidderDpNumber;     // 00: 55-62
    int versionYear = 0;      // 00: 72-73; always written as 90
    bool hasLose = false;     // 00: 74; on reading, whether the file holds a record 10

    std::vector<chain> lvLines;  // 01: 3-42; up to 3 are read, the first is written
    chain lvDate;                // 01: 43-50; dates are DD.MM.YY
    chain openingDate;           // 01: 51-58
    chain openingTime;           // 01: 59-63; hh:mm
    chain awardDeadline;         // 01: 64-71
    bool withPrices = false;     // 01: 72

    std::vector<chain> projectLines;  // 02: 3-62; up to 9
    chain client;                     // 03: 3-62
    chain bidder;                     // 04: 3-62

    int shareCount = 0;                              // 06: 3
    chain timeUnit;                                  // 06: 4-17
    std::array<chain, kVunLvGaebShares> shareNames;  // 06: 18-73

    chain currency;      // 08: 3-8
    chain currencyName;  // 08: 9-58

    VunLvGaebSums sums;              // 99: 3-63
    double cashDiscountPercent = 0;  // 99: 64-67
    int cashDiscountDays = 0;        // 99: 68-69
    int positionCount = 0;           // 99: 70-74; the writer counts for itself

    // Only filled by the reader.
    std::array<int, 2> regulationLines{};  // before and after the LV
    bool ozHasLeadingZeros = false;
    bool ozHasLeadingBlanks = false;
    std::array<chain, kVunLvGaebMaskParts> levelLabels;  // [0] is the first level
};

enum class VunLvGaebKind : std::uint16_t {
    None = 0,
    Los = 1,             // 10
    Group = 2,           // 11, or inferred from an OZ and closed by a 32
    Position = 4,        // 21, or 22 or 23 alone
    SubDescription = 8,  // 24
    Hint = 16,           // 20, or 21 of kind H
    InferredGroup = 32,  // no records of its own
    Execution = 65,      // 41
    ExecutionText = 66,  // 42
};

// One element of the LV. A new record is a normal position.
struct VunLvGaebPos {
    VunLvGaebKind kind = VunLvGaebKind::Position;
    VunLvGaebRecordSet read;

    chain oz;          // 3-11 or 77 OZ, up to 14 characters; a skipped level is filled with '_'
    chain dottedOz;    // the parts joined by '.'; written when `oz` is blank
    chain foreignOz;   // our own 70: 15-39
    int depth = 0;     // 1 for a group of the first level, 2 for its positions
    int progress = 0;  // of the reader, in percent
    chain losNumber;   // 10: 3-4; the reader repeats it in every element of the Los
    chain levelLabel;  // 11: 17-30

    char alternativeKind = 'N';  // 11, 21: 12; Normal, Grund, Alternativ, Stundenlohn
    char demandKind = 'N';       // 21: 13; E Bedarf without total, M with total
    char positionKind = 'N';     // 21: 14; Leitbeschreibung, Hinweis
    char omittedMark = ' ';      // 21: 62; R
    chain assignmentNumber;      // 11: 13-16, 21: 15-18; Zuordnungszahl
    bool hasBreakdown = false;   // 21: 19
    char surchargeMark = ' ';    // 21: 20; E is surcharged, Z is the surcharge
    char referenceMark = ' ';    // 21: 21; Bezug, Wiederholung, Ausführungsbeschreibung
    bool asksQuantity = false;   // 21: 22, 24: 41; the bidder gives the quantity
    double quantity = 0;         // 21: 23-34, 24: 5-16
    bool quantityGiven = false;  // not blank; a lump-sum unit's 0 is written and read, as blank counts once
    chain unit;                  // 21: 35-38, 24: 17-20
    chain supplementNumber;      // 21: 39-41
    chain subNumber;             // 24: 3-4

    bool hasClientCompletions = false;  // 21: 42, 20 and 42: 3, 24: 21
    bool hasBidderCompletions = false;  // the column after it
    int shortTextCompletions = 0;       // the next; 0 to 2
    chain standardTextNumber;           // the next 17

    double unitPrice = 0;     // 22, 23: 12-23
    double total = 0;         // 24-36
    bool totalGiven = false;  // a lump sum's total of 0 is then its total, not a price to be taken once
    // Where the source says. A position that is none keeps its unit price under a lump-sum unit; without a word from
    // the source the unit decides.
    std::optional<bool> lumpSum;
    double freeQuantity = 0;      // 37-48
    double discountFactor = 0;    // 23: 49-55
    double surchargePercent = 0;  // 56-61
    double surchargedSum = 0;     // 62-74

    chain referenceOz;      // 28: 58-66 or 77 BEZUGOZ
    chain executionNumber;  // 28: 67-70, 41: 3-6
    chain executionTitle;   // 28: 3-57, 41: 7-61

    double timeShare = 0;                           // 30: 3-12
    std::array<double, kVunLvGaebShares> shares{};  // 30: 13-52

    VunLvGaebSums sums;  // of a group or Los

    // Only filled by the reader.
    int shortTextLines = 0;
    int longTextLines = 0;
    int quantityRows = 0;
};

enum class VunLvGaebTextList { Short = 1, Long = 2, Both = 3 };

// A line of a short text (records 10, 12, 25) or long text (26).
struct VunLvGaebTextLine {
    chain completion;  // 25: 73-74, 26: 3-4; the number of the text completion that the line belongs to
    char mark = ' ';   // 26: 5; A the client's completion, B the bidder's. Those of a short text are read as A.
    chain text;        // 10: 5-44, 12: 3-42, 25: 3-72, 26: 6-60
};

// A partial quantity (record 27).
struct VunLvGaebMengen {
    chain location;          // 3-11
    chain catalogId;         // 12-31
    double quantity = 0;     // 32-43
    chain catalogCode;       // 44-55
    chain date;              // 56-63
    chain supplementNumber;  // 64-66
};

// Contract regulations (T0, T1, T9) stand before the head or after the end record; a line has up to 72 characters.
enum class VunLvGaebBlock { BeforeLv = 1, AfterLv = 2 };
using VunLvGaebParagraph = std::vector<chain>;

// The variants that our partners' programs exchange with ours. They announce themselves in the first line.
enum class VunLvGaebDialect { None, Wyx, Ostrel };

enum class VunLvGaebResult { Ok = 0, FileError = 1, Stopped = 2, End = 3 };
