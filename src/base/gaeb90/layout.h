// The record types of GAEB 90 and the columns of their fields, shared by the reader and the writer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/gaeb90/records.h"
#include "platform/os/code_page.h"

namespace gaeb90 {

// Zeilenart. The private types 70 to 89 keep their numbers, as do those that the standard leaves unused.
enum class RecordType : int {
    Invalid = -3,
    Opening = 0,
    LvInfo = 1,
    Project = 2,
    Client = 3,
    Bidder = 4,
    ShareNames = 6,
    Reserved = 7,
    Currency = 8,
    Los = 10,
    Group = 11,
    GroupTitle = 12,
    Hint = 20,
    Position = 21,
    Estimate = 22,
    Price = 23,
    SubDescription = 24,
    ShortText = 25,
    LongText = 26,
    PartialQuantity = 27,
    Reference = 28,
    Shares = 30,
    GroupEnd = 31,
    GroupSums = 32,
    LosEnd = 33,
    Execution = 41,
    ExecutionText = 42,
    ForeignOz = 70,
    LongOz = 77,
    DialectMark = 80,
    LastPrivate = 89,
    End = 99,
    RegulationStart = 100,  // T0
    RegulationText = 101,   // T1
    RegulationEnd = 109,    // T9
};

constexpr RecordType kFirstPrivate = RecordType::ForeignOz;

constexpr bool IsPrivate(RecordType type) {
    return type >= kFirstPrivate && type <= RecordType::LastPrivate;
}

constexpr bool IsRegulation(RecordType type) {
    return type >= RecordType::RegulationStart;
}

constexpr RecordType TypeOf(std::string_view line) {
    if (line.size() < 2 || line[1] < '0' || line[1] > '9') {
        return RecordType::Invalid;
    }
    if (line[0] == 'T' && (line[1] == '0' || line[1] == '1' || line[1] == '9')) {
        return static_cast<RecordType>(static_cast<int>(RecordType::RegulationStart) + line[1] - '0');
    }
    const bool isNumber = IsDigit(line[0]);
    return isNumber ? static_cast<RecordType>((line[0] - '0') * 10 + line[1] - '0') : RecordType::Invalid;
}

// Columns are 1-based, as in the standard.
struct Columns {
    int first;
    int last;

    constexpr int Width() const { return last - first + 1; }
};

enum class Sign { None, Leading };

// The decimal point is implied.
struct NumberColumns : Columns {
    int decimals;
    Sign sign = Sign::None;
};

// A column that holds one of a few characters; the first is the normal case.
struct MarkColumn {
    int column;
    std::string_view allowed;
};

template <class Owner>
struct TextField {
    Columns at;
    chain Owner::*member;
};

template <class Owner>
struct NumberField {
    NumberColumns at;
    double Owner::*member;
};

constexpr Columns kType{1, 2};
constexpr Columns kContent{3, 74};
constexpr Columns kLineNumber{75, 80};
constexpr Columns kOz{3, 11};

constexpr int kFirstDataKind = 81;
constexpr int kLastDataKind = 86;

// ---- The head ----

constexpr Columns kDataKind{11, 12};
constexpr MarkColumn kTextKind{13, "KL "};
constexpr Columns kMask{63, 71};
constexpr Columns kVersionYear{72, 73};
constexpr int kHasLose = 74;
constexpr TextField<VunLvGaebHeader> kOpeningTexts[] = {
    {{14, 28}, &VunLvGaebHeader::clientAwardNumber}, {{29, 36}, &VunLvGaebHeader::clientDpNumber},
    {{37, 39}, &VunLvGaebHeader::bidderNumber},      {{40, 54}, &VunLvGaebHeader::bidderAwardNumber},
    {{55, 62}, &VunLvGaebHeader::bidderDpNumber},
};

constexpr Columns kLvName{3, 42};
constexpr int kWithPrices = 72;
constexpr TextField<VunLvGaebHeader> kLvDates[] = {
    {{43, 50}, &VunLvGaebHeader::lvDate},
    {{51, 58}, &VunLvGaebHeader::openingDate},
    {{59, 63}, &VunLvGaebHeader::openingTime},
    {{64, 71}, &VunLvGaebHeader::awardDeadline},
};

constexpr Columns kName{3, 62};  // of the project, the client, the bidder

constexpr Columns kShareCount{3, 3};
constexpr Columns kTimeUnit{4, 17};
constexpr std::array<Columns, kVunLvGaebShares> kShareNames{{{18, 31}, {32, 45}, {46, 59}, {60, 73}}};

constexpr TextField<VunLvGaebHeader> kCurrencyTexts[] = {
    {{3, 8}, &VunLvGaebHeader::currency},
    {{9, 58}, &VunLvGaebHeader::currencyName},
};

constexpr NumberField<VunLvGaebSums> kLvSums[] = {
    {{{3, 14}, 2}, &VunLvGaebSums::total},
    {{{15, 21}, 6}, &VunLvGaebSums::discountFactor},
    {{{22, 25}, 2}, &VunLvGaebSums::vatPercent},
    {{{26, 37}, 2}, &VunLvGaebSums::grossTotal},
    {{{38, 50}, 2, Sign::Leading}, &VunLvGaebSums::discountAmount},
    {{{51, 63}, 2, Sign::Leading}, &VunLvGaebSums::lumpSum},
};
constexpr NumberColumns kCashDiscountPercent{{64, 67}, 2};
constexpr Columns kCashDiscountDays{68, 69};
constexpr Columns kPositionCount{70, 74};

// ---- Lose and groups ----

constexpr Columns kLosNumber{3, 4};
constexpr Columns kLosTitle{5, 44};
constexpr NumberField<VunLvGaebSums> kLosSums[] = {
    {{{5, 16}, 2}, &VunLvGaebSums::total},
    {{{17, 23}, 6}, &VunLvGaebSums::discountFactor},
    {{{24, 27}, 2}, &VunLvGaebSums::vatPercent},
    {{{28, 39}, 2}, &VunLvGaebSums::grossTotal},
};

constexpr MarkColumn kGroupAlternative{12, "NGA"};
constexpr Columns kGroupAssignment{13, 16};
constexpr Columns kLevelLabel{17, 30};
constexpr Columns kGroupTitle{3, 42};
constexpr NumberField<VunLvGaebSums> kGroupSums[] = {
    {{{12, 24}, 2, Sign::Leading}, &VunLvGaebSums::total},
    {{{25, 31}, 6}, &VunLvGaebSums::discountFactor},
    {{{32, 44}, 2, Sign::Leading}, &VunLvGaebSums::discountAmount},
    {{{45, 57}, 2, Sign::Leading}, &VunLvGaebSums::lumpSum},
};

// ---- Positions ----

struct PositionMark {
    MarkColumn at;
    char VunLvGaebPos::*member;
};

constexpr PositionMark kPositionMarks[] = {
    {{12, "NGAS"}, &VunLvGaebPos::alternativeKind}, {{13, "NEM"}, &VunLvGaebPos::demandKind},
    {{14, "NLRH"}, &VunLvGaebPos::positionKind},    {{20, " EZ"}, &VunLvGaebPos::surchargeMark},
    {{21, " BWA"}, &VunLvGaebPos::referenceMark},   {{62, " R"}, &VunLvGaebPos::omittedMark},
};
constexpr TextField<VunLvGaebPos> kPositionTexts[] = {
    {{15, 18}, &VunLvGaebPos::assignmentNumber},
    {{39, 41}, &VunLvGaebPos::supplementNumber},
};
constexpr int kHasBreakdown = 19;
constexpr int kAsksQuantity = 22;

struct QuantityColumns {
    NumberColumns quantity;
    Columns unit;
};

constexpr QuantityColumns kPositionQuantity{{{23, 34}, 3, Sign::Leading}, {35, 38}};
constexpr std::string_view kLumpSumUnit = "psch";

// Records 20, 21, 24 and 42 describe their texts by the same four fields.
struct DescriptionColumns {
    int clientCompletions;
    int bidderCompletions = clientCompletions + 1;
    int shortTextCompletions = clientCompletions + 2;
    Columns standardTextNumber{clientCompletions + 3, clientCompletions + 19};
};

constexpr DescriptionColumns kHintDescription{3};
constexpr DescriptionColumns kPositionDescription{42};
constexpr DescriptionColumns kSubDescription{21};

constexpr Columns kSubNumber{3, 4};
constexpr QuantityColumns kSubQuantity{{{5, 16}, 3, Sign::Leading}, {17, 20}};
constexpr int kSubAsksQuantity = 41;

constexpr NumberColumns kUnitPrice{{12, 23}, 3, Sign::Leading};
constexpr NumberColumns kTotal{{24, 36}, 2, Sign::Leading};
constexpr NumberColumns kDiscountFactor{{49, 55}, 6};
constexpr NumberField<VunLvGaebPos> kFurtherPriceNumbers[] = {
    {{{37, 48}, 3, Sign::Leading}, &VunLvGaebPos::freeQuantity},
    {{{56, 61}, 2, Sign::Leading}, &VunLvGaebPos::surchargePercent},
    {{{62, 74}, 2, Sign::Leading}, &VunLvGaebPos::surchargedSum},
};

// An alternative or a Bedarfsposition without total does not count towards the sum.
inline bool HasNoTotal(const VunLvGaebPos& position) {
    return position.alternativeKind == 'A' || position.demandKind == 'E';
}

constexpr NumberColumns kTimeShare{{3, 12}, 4};
constexpr std::array<NumberColumns, kVunLvGaebShares> kShares{
    {{{13, 22}, 2}, {{23, 32}, 2}, {{33, 42}, 2}, {{43, 52}, 2}}};

constexpr Columns kShortText{3, 72};
constexpr Columns kShortTextCompletion{73, 74};
constexpr Columns kLongTextCompletion{3, 4};
constexpr MarkColumn kLongTextMark{5, " AB"};
constexpr Columns kLongText{6, 60};

constexpr NumberColumns kPartialQuantity{{32, 43}, 3, Sign::Leading};
constexpr TextField<VunLvGaebMengen> kPartialQuantityTexts[] = {
    {{3, 11}, &VunLvGaebMengen::location},          {{12, 31}, &VunLvGaebMengen::catalogId},
    {{44, 55}, &VunLvGaebMengen::catalogCode},      {{56, 63}, &VunLvGaebMengen::date},
    {{64, 66}, &VunLvGaebMengen::supplementNumber},
};

constexpr Columns kReferenceOz{58, 66};
constexpr TextField<VunLvGaebPos> kReferenceTexts[] = {
    {{3, 57}, &VunLvGaebPos::executionTitle},
    {{67, 70}, &VunLvGaebPos::executionNumber},
};
constexpr TextField<VunLvGaebPos> kExecutionTexts[] = {
    {{3, 6}, &VunLvGaebPos::executionNumber},
    {{7, 61}, &VunLvGaebPos::executionTitle},
};

// ---- Our own extensions ----

constexpr Columns kForeignOzMark{12, 14};
constexpr Columns kForeignOz{15, 39};
constexpr std::string_view kOwnMark = "VUN";
constexpr std::string_view kOtherOwnMark = "JUV";

// Record 77 follows the record whose value it carries.
constexpr Columns kLongName{3, 19};
constexpr Columns kLongValue{20, 33};
constexpr std::string_view kLongMaskName = "MASKE";
constexpr std::string_view kLongOzName = "OZ";
constexpr std::string_view kLongReferenceName = "BEZUGOZ";

constexpr std::string_view kWyxMark = "VUN-WYX";
constexpr std::string_view kOstrelMark = "VUN-OSTREL";

}  // namespace gaeb90
