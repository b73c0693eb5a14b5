/*
 * Writes the protocol of an export as plain text while the export runs. Open creates the file, the
 * Write methods add the head, the lines of groups and positions, sums, totals and messages in the
 * order of their calls, and Close finishes it. The data kind given at construction decides whether
 * prices and quantities appear. The Write methods send their lines through Put, which does nothing
 * without a file, so they may be called after a failed Open.
 */
#include "exportdriver/protocol/protocol.h"

#include <algorithm>
#include <string>

#include "base/files/file_system.h"
#include "base/messages.h"
#include "base/strings.h"
#include "exportdriver/protocol/protocol_texts.h"
#include "log/log.h"
#include "lvmodel/values/amounts.h"
#include "lvmodel/values/exchange_phase.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/safe_file.h"
#include "scanline/oz.h"

namespace {

constexpr int kUnitPriceDecimals = 3;
constexpr int kUnitPriceWidth = 11;
// A total fills the 13 places that WritePositionLine gives it, so the two widths change together.
constexpr int kTotalWidth = 13;
constexpr int kSumWidth = 12;

chain NumberText(double value, int decimals, int width) {
    return {value, decimals, kNumberGrouped | kNumberGerman, width};
}

char TypeLetter(ScanExpPosType type) {
    switch (type) {
        case ScanExpPosType::Grundposition: return 'G';
        case ScanExpPosType::Alternativposition: return 'A';
        case ScanExpPosType::BedarfOhneGB: return 'E';
        case ScanExpPosType::BedarfMitGB: return 'M';
        case ScanExpPosType::Textposition: return 'T';
        default: return ' ';
    }
}

// The two marks are explained by the legends that WriteTotals prints, so a new one needs a legend
// too.
char TotalMark(PriceState state) {
    switch (state) {
        case PriceState::Computed: return '*';
        case PriceState::FoundDiffers: return '?';
        default: return ' ';
    }
}

// Appends an OZ as a file shows it, without the levels that it skips, and gives the length of what it appended.
std::ptrdiff_t AppendShownOz(std::string& text, std::string_view oz) {
    // Where every level has a number, the OZ shows as it stands: the common case, taken whole.
    if (!oz.empty() && oz.front() != '.' && oz.back() != '.' && oz.find('_') == oz.npos && oz.find("..") == oz.npos) {
        text.append(oz);
        return std::ssize(oz);
    }
    const std::size_t start = text.size();
    for (std::string_view rest = oz; !rest.empty();) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        if (!IsOmittedOzPart(part)) {
            // Compared with `start` and not with 0, since the text already holds the beginning of
            // the line; a dot goes only between two parts that are shown. With the middle part of
            // 01..0010 left out, 01.0010 is appended.
            text.append(text.size() > start ? "." : "").append(part);
        }
        rest.remove_prefix(dot == std::string_view::npos ? rest.size() : dot + 1);
    }
    // May be less than the length of `oz`, which is why LeftOz fills up by this value.
    return static_cast<std::ptrdiff_t>(text.size() - start);
}

// A line of the list of groups and positions, laid out column by column in the room of the lines before. A text longer
// than its column pushes the rest of the line to the right.
class ListLine {
public:
    // The OZ that was found and the one that goes out, each left aligned.
    ListLine(std::string& room, std::string_view oz, std::string_view exportOz) : m_text(room) {
        // The lines share this string, so a View holds only until the next ListLine is made in the
        // same room. The two OZs take 5 + 15 + 1 + 14 = 35 places.
        m_text.clear();
        Put("     ").LeftOz(oz, 15).Put(' ').LeftOz(exportOz, 14);
    }

    ListLine& Put(std::string_view text) {
        m_text.append(text);
        return *this;
    }
    ListLine& Put(char c) {
        m_text.push_back(c);
        return *this;
    }
    ListLine& Left(std::string_view text, int width) { return Put(text).Blanks(width - std::ssize(text)); }
    // The OZ is appended while the argument is worked out, hence before the blanks.
    ListLine& LeftOz(std::string_view oz, int width) { return Blanks(width - AppendShownOz(m_text, oz)); }
    ListLine& Right(std::string_view text, int width) { return Blanks(width - std::ssize(text)).Put(text); }
    ListLine& Blanks(std::ptrdiff_t count) {
        // A text wider than its column gives a negative count, which as a size would become huge
        // and make append throw.
        m_text.append(std::max<std::ptrdiff_t>(count, 0), ' ');
        return *this;
    }

    std::string_view View() const { return m_text; }

private:
    std::string& m_text;
};

}  // namespace

bool CKavroExportProtokol::Open(const std::filesystem::path& path) {
    m_path = path;
    m_file = VunFileOpen(path, FileOpen::Write | FileOpen::Replace | FileOpen::Silent);
    return m_file || Warn(FileMsg::CannotOpen);
}

bool CKavroExportProtokol::Close() {
    if (!m_file) {
        return false;
    }
    if (!VunFileClose(m_file)) {
        return Warn(FileMsg::CannotWrite);
    }
    // PutFirstLine reads the file back by its path and so has to wait until it is closed.
    return !m_notWritten || PutFirstLine(VunResText(ProtocolText::NotWritten)) || Warn(FileMsg::CannotWrite);
}

// The protocol is written as the export goes; only at its end is it known that no file came of it.
bool CKavroExportProtokol::PutFirstLine(std::string_view text) const {
    // Nothing can be inserted at the front of a file, so it is read whole and written anew behind
    // the new line.
    const std::optional<std::string> written = os::ReadFile(m_path);
    if (!written) {
        return false;
    }
    std::string marked(chain(text).BlanksTrimm().CharToOemA().View());
    marked.append("\r\n").append(*written);
    return os::WriteFileSafely(m_path, marked);
}

void CKavroExportProtokol::WriteHeader(const std::filesystem::path& lvPath, const std::filesystem::path& exportPath,
                                       std::string_view foundMask, std::string_view exportMask) {
    Put();
    Put(VunResChainArgGet(ProtocolText::Title, LvDateTime::Now().FormatDisplay()));
    Put(VunResText(ProtocolText::TitleRule));
    Put(VunResChainArgGet(ProtocolText::Files, lvPath, exportPath));
    Put(VunResChainArgGet(ProtocolText::DataKind, m_dataKind));
    Put(VunResChainArgGet(ProtocolText::Masks, foundMask, exportMask));
    Put(VunResText(ProtocolText::ColumnHeads));
}

void CKavroExportProtokol::WriteGroupLine(const ScanExpPosRec& record, std::string_view exportOz) {
    const bool hasLetter =
        record.type == ScanExpPosType::Grundposition || record.type == ScanExpPosType::Alternativposition;
    Put(ListLine(m_listLine, record.oz, exportOz).Put(' ').Put(hasLetter ? TypeLetter(record.type) : ' ').View());
}

void CKavroExportProtokol::WritePositionLine(const ScanExpPosRec& record, const PositionPrices& prices,
                                             std::string_view exportOz) {
    chain unitPrice;
    chain total;
    char mark = ' ';
    if (ShowsPrices()) {
        if (prices.hasUnitPrice) {
            unitPrice = NumberText(record.unitPrice, kUnitPriceDecimals, kUnitPriceWidth);
        }
        if (prices.hasTotal) {
            total = NumberText(prices.total, TBetrag::kDecimals, kTotalWidth);
        } else if (prices.totalState == PriceState::NotCounted) {
            // Only reached without a total, so the words never replace a number.
            total = ProtocolText::UnitPriceOnly;
        }
        mark = TotalMark(prices.totalState);
    }

    ListLine line(m_listLine, record.oz, exportOz);
    // A text position passes this branch by, so that its T appears in a protocol without
    // quantities as well.
    if (!ShowsQuantities() && record.type != ScanExpPosType::Textposition) {
        // 42 is the room from the type letter to the end of the unit price in the full layout
        // below: 1 + 1 + 12 + 1 + 9 + 18. The unit price thus ends in the same column with and
        // without quantities.
        Put(line.Put(' ').Right(unitPrice, 42).Right(total, 13).Put(' ').Put(mark).View());
        return;
    }
    line.Put(' ').Put(TypeLetter(record.type));
    if (record.type == ScanExpPosType::Textposition) {
        Put(line.View());
        return;
    }
    if (record.hasQuantity) {
        line.Put(' ').Right(QuantityText(record.quantity), 12).Put(' ').Left(record.unit, 9).Right(unitPrice, 18);
    } else {
        // With the letter before it this makes 1 + 21 + 5 + 15, again 42.
        line.Blanks(21).Put("?????").Right(unitPrice, 15);
    }
    Put(line.Right(total, 13).Put(' ').Put(mark).View());
}

void CKavroExportProtokol::WriteSectionSum(std::string_view exportOz, std::optional<double> quantity, double total,
                                           bool counted) {
    if (!ShowsPrices()) {
        return;
    }
    // The parenthesis stands in the second column, unless the number itself begins in the first.
    chain sum = NumberText(total, TBetrag::kDecimals, kSumWidth);
    // A counted sum gets a blank where the other gets its parenthesis, so that the last digits
    // stand under each other. 1.234,50 has four blanks before it in 12 places: the parenthesis
    // goes in after the first of them, and the closing one makes 14 places.
    sum.Str().insert(sum.Left() == ' ' ? 1 : 0, 1, counted ? ' ' : '(');
    if (!counted) {
        sum += ')';
    }
    Put();
    Put(VunResChainArgGet(ProtocolText::SectionSum, exportOz, quantity ? QuantityText(*quantity) : chain(), sum));
    Put();
}

void CKavroExportProtokol::WriteTotals(std::optional<double> quantity, double total, int positionCount) {
    // Without prices the sum is left empty but its line still comes, unlike a section sum, which
    // is dropped altogether.
    const chain sum = ShowsPrices() ? NumberText(total, TBetrag::kDecimals, kSumWidth) : chain();
    Put(VunResText(ProtocolText::Rule));
    Put(VunResChainArgGet(ProtocolText::GrandTotal, quantity ? QuantityText(*quantity) : chain(), sum));
    Put();
    Put(VunResChainArgGet(ProtocolText::PositionCount, positionCount));
    Put(VunResText(ProtocolText::ComputedLegend));
    Put(VunResText(ProtocolText::DifferingLegend));
}

void CKavroExportProtokol::WriteMessages(const LvMessages& messages) {
    for (const LvMessage& message : messages) {
        Put();
        // The line break at the end goes first, or splitting would give an indented empty line
        // after the message.
        for (const std::string_view line : Split(WithoutTrailing(message.text, "\n"), '\n')) {
            Put(chain("     ") + line);
        }
    }
}

void CKavroExportProtokol::WriteNotWritten() {
    m_notWritten = true;
    Put();
    Put(VunResText(ProtocolText::NotWritten));
}

// A failed write shows when the file is closed. The protocol is for people: in UTF-8 where their locale reads it so,
// else in the code page of the console.
void CKavroExportProtokol::Put(std::string_view text) {
    if (m_file) {
        if (LocaleIsUtf8()) {
            VunFileStrPut(*m_file, AnsiToUtf8(text));
        } else {
            VunFileStrPut(*m_file, text, LineFlags::AnsiToOem);
        }
    }
}

bool CKavroExportProtokol::ShowsPrices() const {
    return m_dataKind != GaebPhase::kWorkDescription;
}

bool CKavroExportProtokol::ShowsQuantities() const {
    return m_dataKind != GaebPhase::kBid;
}

chain CKavroExportProtokol::QuantityText(double quantity) const {
    // Empty where quantities are not shown; the fixed width of the field in the sum lines then
    // keeps what follows in place.
    return ShowsQuantities() ? NumberText(quantity, TMenge::kDecimals, kSumWidth) : chain();
}

// An error line would end a logged run.
bool CKavroExportProtokol::Warn(TextId message) const {
    const chain text = VunFileErrMsg(message, m_path, false);
    if (VunLogFileMsgOut({}, text)) {
        VunMsgOk(Msg::Verbatim, text);
    }
    // Always false, so that callers can join it to a test with || and return the result.
    return false;
}
