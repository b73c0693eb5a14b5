/*
 * Builds the fixed-column text lines of a SIA 451 file, where a field's meaning comes from its
 * column alone, so every absent value is replaced by as many blanks. The functions keep no state:
 * the caller passes chapter, position and numbers each time, and sets the order of the records.
 * The G records share their first 42 columns through GHead, and each function then appends its own
 * fields.
 */
#include "drivers/sia451/sia451_records.h"

#include <cmath>

#include "base/number_text.h"
#include "base/strings.h"

namespace Sia451 {

namespace {

constexpr std::string_view kFormat = "451-92";

chain Blanks(int count) {
    return chain(' ', count);
}

// Right-aligned and filled with zeros; a longer value is not cut.
chain ZeroFilled(std::string_view value, int width) {
    return std::ssize(value) >= width ? chain(value) : chain('0', width - static_cast<int>(value.size())) + value;
}

// Columns 1 to 42 of a G record.
chain GHead(GKind kind, std::string_view chapter, std::string_view position, int lineNumber) {
    chain record = "G";
    if (kind == GKind::ChapterTitle) {
        // The title has no position of its own: "189" and six blanks stand in its columns, and the
        // position argument is ignored.
        record << chapter << "189" << Blanks(6);
    } else {
        record << (kind == GKind::TextLine ? chain(chapter) : ZeroFilled(chapter, kChapterWidth)) << Blanks(3)
               << ZeroFilled(position, kPositionWidth);
    }
    if (kind == GKind::TextLine) {
        // Four digits and 24 blanks fill the same 28 columns that the other kinds leave blank, so
        // the kind stays in column 42.
        record << ZeroFilled(chain(lineNumber), 4) << Blanks(24);
    } else {
        record << Blanks(28);
    }
    return record << static_cast<char>(kind);
}

// The type alone, without the other bits, tells the quantity kind.
char QuantityKind(ScanPositionKind type) {
    switch (type) {
        case ScanPositionKind::BedarfOhneGB: return 'Q';
        case ScanPositionKind::BedarfMitGB: return 'J';
        default: return 'A';
    }
}

}  // namespace

chain HeadRecord() {
    return "A" + Blanks(6) + kFormat + Blanks(28) + "1 BC";
}

chain ChapterRecord(std::string_view chapter, std::string_view title) {
    return "B001" + Blanks(37) + "1" + Blanks(39) + ZeroFilled(chapter, kChapterWidth) + Blanks(8) + title;
}

chain TextRecord(GKind kind, std::string_view chapter, std::string_view position, int lineNumber,
                 std::string_view text) {
    return GHead(kind, chapter, position, lineNumber) + Blanks(50) + text;
}

chain UnitRecord(std::string_view chapter, std::string_view position, std::string_view unit) {
    // A longer unit is cut here without notice.
    return GHead(GKind::Unit, chapter, position, 0) + Blanks(16) + unit.substr(0, kUnitWidth);
}

chain QuantityRecord(std::string_view chapter, std::string_view position, ScanPositionKind type,
                     std::optional<double> quantity, std::optional<double> unitPrice) {
    chain record = GHead(GKind::Quantity, chapter, position, 0) + ' ';
    if (quantity) {
        record << QuantityKind(type) << SignedAmount(*quantity, 1000, 13);
    } else {
        // 15 blanks replace the kind letter, the sign and the 13 digits, so the price keeps its
        // columns.
        record << Blanks(15);
    }
    record << Blanks(3);
    record << (unitPrice ? SignedAmount(*unitPrice, 100, 12) : Blanks(13));
    return record << Blanks(7) << ZeroFilled(chapter, kChapterWidth);
}

chain EndRecord(int lineCount) {
    return "Z" + Blanks(44) + ZeroFilled(chain(lineCount), 13) + Blanks(3) + "-000000000001";
}

// The decimal point is implied by the scale: 12.5 with scale 1000 and 13 digits gives
// "+0000000012500".
chain SignedAmount(double value, int scale, int digits) {
    const double whole = VunRound(value * scale, 0);
    chain text = FixedPointText(std::abs(whole), 0);
    if (text.Len() > digits) {
        // Too large a number loses its leading digits, which keeps the field's width but changes
        // the value.
        text = text.Right(digits);
    }
    // The sign follows the rounded number, so a tiny negative that rounds to zero gets '+'.
    return chain(whole < 0 ? '-' : '+') + ZeroFilled(text, digits);
}

}  // namespace Sia451
