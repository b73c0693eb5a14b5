// The records that cross the interface of the ÖNORM B 2062/B 2063 library. The caller owns them; the library copies
// what it is given and fills what it hands out during the call only.
//
// A text field holds at most the number of characters its comment names; the reader removes trailing blanks. A flag is
// one character, and NUL is written as a blank.
#pragma once

#include <array>
#include <cstdint>

#include "base/chain.h"

namespace onorm {

enum class Norm : std::int16_t { Auto = 0, B2062 = 1, B2063 = 2 };

// Bits of SetOption; kept once set.
enum OptionBits : std::uint32_t {
    // Export: the header's OZ mask is checked and decides the kind of an element of kind 0, the blank prefix of the
    // OZ columns and the OZ structure digits of record "B". Import: the rebuilt mask ends in "PPPPPI".
    kOptionOzMask = 1,
};

enum class ElementKind : std::uint16_t {
    None = 0,
    LvTotal = 256,
    MainGroup = 513,     // HG
    UpperGroup = 514,    // OG
    ServiceGroup = 515,  // LG
    SubGroup1 = 516,     // ULG1
    SubGroup2 = 517,     // ULG2
    BaseText = 1025,     // an OZ without index, quantity or unit
    Position = 2049,
    PositionToo = 2050,  // export only: written as a position
};

enum class TextKind : std::uint16_t {
    Header0 = 257,  // client
    Header1 = 258,  // the bidder's clerk
    Header2 = 259,  // bidder
    Header3 = 260,  // project
    Preamble = 261,
    First = 513,   // of the current element
    Second = 514,  // of a base text or a position
    Whole = 515,   // export: as First; import: First, then Second, as one text
};

// The record kinds that the reader found, one bit each. The bit kHeaderRecord marks those without OZ.
namespace LineCode {
enum : std::uint32_t {
    D = 0x1,
    E = 0x2,
    F = 0x4,
    G = 0x8,
    H = 0x10,
    I = 0x20,
    J = 0x40,
    K = 0x80,
    L = 0x100,
    M = 0x200,
    N = 0x400,
    O = 0x800,
    P = 0x1000,
    Q = 0x2000,
    R = 0x4000,
    S = 0x8000,
    T1 = 0x10000,
    T2 = 0x20000,
    U1 = 0x40000,
    U2 = 0x80000,
    V1 = 0x100000,
    V2 = 0x200000,
    W1 = 0x400000,
    W2 = 0x800000,
    HeaderRecord = 0x10000000,
    Text0 = 0x10000001,
    Text1 = 0x10000002,
    Text2 = 0x10000004,
    Text3 = 0x10000008,
    A = 0x10000010,
    B = 0x10000020,
    C = 0x10000040,
    X = 0x10000080,
    Z = 0x10000100,
};
}  // namespace LineCode

// The LV header. The writer reads the fields marked W, the reader fills those marked R.
struct Header {
    std::uint32_t lineKinds = 0;  // R: of the header records found
    chain text0;                  // W R: first line of text 257, 43 characters
    int lines0 = 0;               // R
    chain date0A;                 // W R: record "0" columns 63-70
    chain date0B;                 // W R: columns 71-78
    char priceShares = 0;         // W R: column 79: '1' none, '2' or 'A' two, '3' or 'B' three
    char lvForm = 0;              // W R: column 80: 'S', 'F' or 'U'
    chain date0C;                 // W R: columns 81-88
    chain text1;                  // W R: first line of text 258
    int lines1 = 0;
    chain date1;  // W R: record "1" columns 63-70
    chain text2;  // W R: first line of text 259
    int lines2 = 0;
    chain date2;     // W R: record "2" columns 63-70
    chain id2;       // W R: columns 71-80, 10 characters (the bidder number)
    char flag2 = 0;  // R: column 81
    chain text3;     // W R: first line of text 260
    int lines3 = 0;
    chain designation3;  // W R: record "3" columns 63-82, 20 characters
    chain textA;         // W R: record "A"
    chain idA;           // W R: columns 63-64
    int numberA = 0;     // W R: columns 65-66
    chain dateA;         // W R: 6 characters in the file
    chain textB;         // W R: record "B"
    int numberB = 0;     // W R
    chain dateB;         // W R
    chain idB;           // W R: columns 63-64
    int digitsUlg1 = 0;  // W R: the OZ structure, record "B" columns 73-76
    int digitsUlg2 = 0;
    int digitsPosition = 0;
    int digitsIndex = 0;
    chain textC;  // R: first line of text 261
    int linesC = 0;
    int offerPrices = 0;  // R: "X" records read
    int totalLines = 0;   // R: record "Z" columns 20-31
    double sumZ = 0;      // W R: record "Z" columns 56-67
    chain ozMask;         // W R: up to 12 characters
    int ozPrefix = 0;     // R: blank columns in front of the OZ (0, 2, 4 or 6)
    bool priced = false;  // R: a position's prices ("S") or the LV's total ("W1") is not zero
};

// One element: a group, a base text, a position or the LV total.
struct Position {
    std::uint32_t lineKinds = 0;           // R
    ElementKind kind = ElementKind::None;  // W R: on export None lets the library decide, and it stores its choice
    chain oz;                              // W R: 12 characters, without the blank prefix
    chain text;                            // W R: 43 characters
    int textLines = 0;                     // R: lines of 513 and 514
    int textLines513 = 0;                  // R
    int textLines514 = 0;                  // R
    int progress = 0;                      // R: percent of the file read
    int groupNumber = 0;                   // R: "D", "E" column 14
    char mark = ' ';                       // W R: column 19 of "F", "H", "J", "N": ' ', '+', '!' or 'Z'
    int numberLg = 0;                      // R: "F" columns 65-66
    chain dateLg;                          // R: "F" columns 67-72
    char lgFlag = ' ';                     // W R: "F" column 73: ' ' or '*'
    chain supplement;                      // R: columns 78-84 of "F", "H", "J", "N"
    char positionKind = ' ';               // W R: "N" column 14: ' ', 'W' alternative, 'E' contingency
    char alternative = ' ';                // W R: "N" column 15
    chain choiceGroup;                     // W R: "N" columns 16-17
    char choiceFlag = ' ';                 // W R: "N" column 18: ' ' or 'W'
    double quantity = 0;                   // W R: "N" columns 63-73
    chain unit;                            // W R: "N" columns 74-75
    char flagR = ' ';                      // W R: "N" column 76
    char flagG = ' ';                      // W R: "N" column 77
    chain supplementN;                     // R: "N" columns 86-88
    int supplementsQ = 0;                  // R
    int supplementsR = 0;                  // R
    char priceFlag = ' ';                  // W R: "S" column 14: ' ', 'N' or 'J'
    std::array<double, 5> amounts{};       // W R: price shares 1-3, unit price, total
    std::array<double, 3> shares{};        // W R: "T2", "U2", "V2", "W2"
    double shareSum = 0;                   // W R
    char flagW = ' ';                      // W R: "W2" column 68: ' ', 'B' or 'P'
    double amountW = 0;                    // W R: "W2" columns 69-79
};

// One offer price, record "X".
struct OfferPrice {
    double amount1 = 0;  // columns 20-31
    double amount2 = 0;  // columns 32-43: net
    double value3 = 0;   // columns 51-55: the VAT rate
    double amount4 = 0;  // columns 56-67
    double amount5 = 0;  // columns 68-79: gross
    char kind = ' ';     // column 15; the one with a blank comes first
};

enum class SupplementKind : std::uint16_t { None = 0, Q = 1, R = 2 };

// One line of a text supplement (Textergänzung).
struct TextSupplement {
    SupplementKind kind = SupplementKind::None;
    int number = 0;  // columns 14-15
    chain text;      // 43 characters
};

}  // namespace onorm
