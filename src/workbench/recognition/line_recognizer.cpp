#include "workbench/recognition/line_recognizer.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "lvmodel/elements/element.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"
#include "scanline/oz.h"
#include "workbench/format/scan_format.h"
#include "workbench/recognition/numbers.h"
#include "workbench/recognition/prices.h"
#include "workbench/units/unit_list.h"

namespace {

// In "------ -120,00" the last dash belongs to the number; in "- - - -120,00" it is one of the row.
bool IsMinusBehindRow(std::string_view text, std::size_t index, int lastOfRow) {
    const bool isDetached = static_cast<int>(index) > lastOfRow;
    return isDetached && index + 1 < text.size() && IsDigit(text[index + 1]) &&
           text.substr(0, lastOfRow).ends_with("--");
}

// A leader is a row of at least three dots, dashes or equals signs, with any blanks among them.
ColumnRange FindLeader(std::string_view text, char sign, int start) {
    constexpr int kFewestSigns = 3;
    for (std::size_t index = text.find(sign, start - 1); index != text.npos; index = text.find(sign, index)) {
        ColumnRange row{static_cast<int>(index) + 1, 0};
        int signs = 0;
        for (; index < text.size() && (text[index] == sign || text[index] == ' '); ++index) {
            if (text[index] == sign && !IsMinusBehindRow(text, index, row.last)) {
                ++signs;
                row.last = static_cast<int>(index) + 1;
            }
        }
        if (signs >= kFewestSigns) {
            return row;
        }
    }
    return {};
}

ColumnRange IgnoredColumns(int mode, RegExpMatch match) {
    switch (mode) {
        case ScanEntryOption::IgnoreLine: return {1, kScanLineColumns};
        case ScanEntryOption::IgnoreFromStart: return {1, match.last};
        case ScanEntryOption::IgnoreToEnd: return {match.first, kScanLineColumns};
        default: return {match.first, match.last};
    }
}

constexpr std::uint16_t kAllBits = 0xFFFF;

// Blocks of columns of a constant size, each of which the compiler does at once.
constexpr std::size_t kBlock = 16;

// Not 0 when a column of the block has a character other than a blank and no mark.
std::uint16_t FreeTextIn(const ScanMarkCode* marks, const char* text) {
    std::uint16_t freeText = 0;
    for (std::size_t index = 0; index < kBlock; ++index) {
        freeText |= static_cast<std::uint16_t>((marks[index] == ScanMarkCode::None) & (text[index] != ' '));
    }
    return freeText;
}

// Up to the end of the block that holds the last of the columns.
std::size_t RoundedToBlocks(std::size_t columns) {
    return std::min<std::size_t>((columns + kBlock - 1) / kBlock * kBlock, kScanLineColumns);
}

// The fixed marks of a line: the bits that they have together, and those that they all share.
struct FixedBits {
    std::uint16_t any = 0;
    std::uint16_t common = kAllBits;

    // Clears the marks of the block that are not fixed. No early exit and no branch: the compiler then does the
    // block at once.
    void KeepFixed(ScanMarkCode* marks) {
        std::uint16_t anyBits = 0;
        std::uint16_t commonBits = kAllBits;
        for (std::size_t index = 0; index < kBlock; ++index) {
            const std::uint16_t mark = ValueOf(marks[index]);
            const std::uint16_t fixed = mark >= ValueOf(ScanMarkCode::Fixed) ? mark : 0;
            marks[index] = static_cast<ScanMarkCode>(fixed);
            anyBits |= fixed;
            commonBits &= fixed != 0 ? fixed : kAllBits;
        }
        any |= anyBits;
        common &= commonBits;
    }
};

void BlankMarked(const ScanMarkCode* marks, char* text) {
    for (std::size_t index = 0; index < kBlock; ++index) {
        text[index] = marks[index] != ScanMarkCode::None ? ' ' : text[index];
    }
}

enum class PagePart { Body, Header, Footer };

// A line that is both is taken for a header line.
template <typename Line>
PagePart PagePartOf(const Line& line, const ScanFormRecord& form) {
    if (form.headerLines > 0 && line.pageLine <= form.headerLines) {
        return PagePart::Header;
    }
    return form.footerLines > 0 && line.pageLine > line.pageLines - form.footerLines ? PagePart::Footer
                                                                                     : PagePart::Body;
}

// The recognition of one line. Each step blanks what it takes in a copy of the text, so that later steps do not see it.
class LineScan {
public:
    LineScan(ScanLineRecord& line, const CScanFormat& format, const UnitList& units, int markedColumns)
        : m_line(line),
          m_form(format.Record()),
          m_prepared(format.Prepared()),
          m_units(units),
          m_length(line.Text().size()),
          m_markedColumns(static_cast<std::size_t>(std::clamp(markedColumns, 0, kScanLineColumns))) {}

    void Run() {
        Forget();
        if (TakeHeaderOrFooter()) {
            return;
        }
        const bool hasFixedKind = ReadFixedKind();
        const bool hasFixedPrices = ReadFixedPrices();
        ReadFixedTexts();
        // An imported line of text is all fixed, and has nothing left to recognise.
        if (!m_hasFreeText || !Trim({1, kScanLineColumns})) {
            return;
        }
        TakeLeaders();
        TakeIgnoredTexts();
        TakeLvElement();
        TakeOz();
        if (!hasFixedKind) {
            TakeKind();
        }
        TakeQuantity();
        if (!hasFixedPrices) {
            TakePrices();
        }
        TakeText();
    }

private:
    std::string_view Rest() const { return {m_rest.data(), m_length}; }
    std::string_view Rest(ColumnRange columns) const { return TextOfColumns(Rest(), columns); }
    ColumnRange Trim(ColumnRange columns) const { return TrimColumnRange(Rest(), columns); }

    void Take(ColumnRange columns, ScanMarkCode code) {
        columns = Trim(columns);
        SetLineMarks(m_line.marks, columns.first, columns.last, code);
        BlankColumns(m_rest, columns);
    }

    // Drops the results of the last recognition and notes what the fixed marks have in common, so that the steps that
    // read them can tell when there is nothing for them. The text outside their columns is left for the other steps.
    void Forget() {
        m_line.lineFlags = ScanLineFlags::None;
        m_line.quantity = 0;
        m_line.oz.Clear();
        m_line.unit.Clear();

        // Behind the marked columns there is nothing to clear or to note.
        FixedBits bits;
        for (std::size_t block = 0; block < RoundedToBlocks(m_markedColumns); block += kBlock) {
            bits.KeepFixed(&m_line.marks[block]);
        }
        m_fixedAny = bits.any;
        m_fixedCommon = bits.common;

        // The steps read the text, and its copy, up to its length only. Free text behind the length changes nothing:
        // where it is the only free text, the text up to the length trims to nothing, and the scan ends as it does
        // without. So the blocks end behind the length, or behind the marks: the text behind them is all free, and
        // whether it holds more than blanks is for the scan to find.
        const std::size_t marked = RoundedToBlocks(std::min(m_markedColumns, m_length));
        std::uint16_t freeText = 0;
        for (std::size_t block = 0; block < marked; block += kBlock) {
            freeText |= FreeTextIn(&m_line.marks[block], &m_line.text[block]);
        }
        m_hasFreeText = freeText != 0 || marked < m_length;
        if (m_hasFreeText) {
            // A local copy of the text, which the marks cannot alias.
            auto rest = m_line.text;
            for (std::size_t block = 0; block < marked; block += kBlock) {
                BlankMarked(&m_line.marks[block], &rest[block]);
            }
            m_rest = rest;
        }
    }

    // False only where no fixed mark of the class stands in the line: some mark must have all bits of the class, and
    // none may have a bit that all marks share and the class lacks.
    bool MayHaveFixed(ScanMarkCode markClass) const {
        constexpr std::uint16_t kClassBits = static_cast<std::uint16_t>(ScanMarkMask::Class);
        const std::uint16_t bits = ValueOf(markClass & ScanMarkMask::Class);
        return (m_fixedAny & bits) == bits && (m_fixedCommon & kClassBits & ~bits) == 0;
    }

    // All fixed marks of the line are one code.
    bool HasOneFixedCode() const { return m_fixedAny != 0 && m_fixedAny == m_fixedCommon; }

    bool TakeHeaderOrFooter() {
        const PagePart part = PagePartOf(m_line, m_form);
        if (part != PagePart::Body) {
            SetLineMarks(m_line.marks, 1, kScanLineColumns,
                         part == PagePart::Header ? ScanMarkCode::Kopf : ScanMarkCode::Fuss);
        }
        return part != PagePart::Body;
    }

    // The fixed marks are read before any others are set.
    ColumnRange FixedRun(ScanMarkCode markClass, ColumnRange after = {}) const {
        return MayHaveFixed(markClass) ? m_line.FindMarkRun(markClass, ScanMarkMask::Class, after.last + 1)
                                       : ColumnRange{};
    }

    ScanMarkCode VariantAt(ColumnRange run) const { return m_line.GetMark(run.first) & ScanMarkMask::Variant; }

    void FlagKind(ScanLineFlags kind, int entry) {
        m_line.lineFlags |= kind;
        if (m_form.kindOptions[entry] & ScanEntryOption::OfPreviousPosition) {
            m_line.lineFlags |= ScanLineFlags::KindOfPrevious;
        }
    }

    bool ReadFixedKind() {
        const ColumnRange run = FixedRun(ScanMarkCode::PosArt);
        if (!run) {
            return false;
        }
        const auto* row = std::ranges::find(kScanPositionKinds, VariantAt(run), &ScanPositionKindRow::mark);
        if (row != kScanPositionKinds.end()) {
            FlagKind(row->flag, 0);  // a fixed mark has no entry of its own
        }
        return true;
    }

    void SetUnitPrice(std::string_view number) {
        m_line.unitPrice = ParsePrice(m_form, number);
        m_line.lineFlags |= ScanLineFlags::UnitPrice;
    }

    void SetTotalPrice(std::string_view number) {
        m_line.totalPrice = ParsePrice(m_form, number);
        m_line.lineFlags |= ScanLineFlags::TotalPrice;
    }

    bool ReadFixedPrices() {
        const ColumnRange firstRun = FixedRun(ScanMarkCode::Preise);
        for (ColumnRange run = firstRun; run; run = FixedRun(ScanMarkCode::Preise, run)) {
            const std::string_view text = TextOfColumns(m_line.Text(), run);
            const ColumnRange number = NumberNotation::OfPrices(m_form).Completed().FindNumber(text);
            if (number && VariantAt(run) == ScanMarkCode::Einheitspreis) {
                SetUnitPrice(TextOfColumns(text, number));
            } else if (number && VariantAt(run) == ScanMarkCode::Gesamtpreis) {
                SetTotalPrice(TextOfColumns(text, number));
            }
        }
        return static_cast<bool>(firstRun);
    }

    void ReadFixedTexts() {
        if (HasOneFixedCode()) {
            m_line.lineFlags |= FlagOfFixedText(static_cast<ScanMarkCode>(m_fixedAny));
            return;
        }
        for (ColumnRange run = FixedRun(ScanMarkCode::PosText); run; run = FixedRun(ScanMarkCode::PosText, run)) {
            m_line.lineFlags |= FlagOfFixedText(m_line.GetMark(run.first));
        }
    }

    void TakeLeaders() {
        if (m_form.HasOption(ScanFormatOption::KeepLeaders)) {
            return;
        }
        for (const char sign : {'.', '-', '='}) {
            for (ColumnRange row = FindLeader(Rest(), sign, 1); row; row = FindLeader(Rest(), sign, row.last + 1)) {
                Take(row, ScanMarkCode::TextIgnoreBuiltIn);
            }
        }
    }

    void TakeIgnoredTexts() {
        // Where none can begin, none takes a text that would let a later one begin.
        if (!m_prepared.ignoreStarts.MayMatch(Rest())) {
            return;
        }
        for (int entry = 0; entry < ScanFormRecord::kIgnoreEntries && m_prepared.ignorePatterns[entry]; ++entry) {
            VunRegExp& pattern = *m_prepared.ignorePatterns[entry];
            const int mode = m_form.ignoreOptions[entry] & ScanEntryOption::IgnoreMode;
            // The running search needs the text as it was when it began.
            const auto searched = m_rest;
            for (auto match = pattern.SearchFirst({searched.data(), m_length}); match; match = pattern.SearchNext()) {
                const ColumnRange columns = IgnoredColumns(mode, *match);
                Take(columns, WithVariant(ScanMarkCode::TextIgnore, entry + 1));
                if (columns.last == kScanLineColumns) {
                    break;
                }
            }
        }
    }

    void TakeLvElement() {
        if (const std::optional<ScanLvTag> tag = FindScanLvTag(Rest())) {
            tag->place.MarkInLine(m_line, m_rest);
            m_element = tag->place.Columns();
            if (tag->code == ScanLvCode::Unterbeschreibung) {
                m_line.lineFlags |= ScanLineFlags::SubDescription;
            }
        }
    }

    // Whatever stands in the OZ columns is an OZ; the export checks whether it is a valid one.
    void TakeOz() {
        const ColumnRange columns = m_form.ozFirst != 0 ? Trim({m_form.ozFirst, m_form.ozLast}) : ColumnRange{};
        if (!columns || (m_form.HasOption(ScanFormatOption::OzBeforeLimit) && columns.first >= m_form.ozColumnLimit)) {
            return;
        }
        std::array<char, kMaxOzLength> buffer;
        m_line.oz = NormalizeOz(Rest(columns), m_form.OzSeparator(), buffer);
        if (!m_line.oz.IsEmpty()) {
            Take(columns, ScanMarkCode::OZ);
            m_line.lineFlags |= ScanLineFlags::Oz;
        }
    }

    // Signs that set a kind's word off alone on its side of the line, as in "*** Bedarfsposition", belong to it.
    ColumnRange WithSigns(ColumnRange word) const {
        const std::string_view rest = Rest();
        const auto isSign = [](char c) { return c != ' ' && !IsAnsiAlnum(c); };
        int before = word.first - 1;
        while (before >= 1 && rest[before - 1] == ' ') {
            --before;
        }
        int signs = before;
        while (signs >= 1 && isSign(rest[signs - 1])) {
            --signs;
        }
        if (signs < before && IsBlank(rest.substr(0, signs))) {
            word.first = signs + 1;
        }
        int after = word.last + 1;
        while (after <= std::ssize(rest) && rest[after - 1] == ' ') {
            ++after;
        }
        int end = after;
        while (end <= std::ssize(rest) && isSign(rest[end - 1])) {
            ++end;
        }
        if (end > after && IsBlank(rest.substr(end - 1))) {
            word.last = end - 1;
        }
        return word;
    }

    void TakeKind() {
        // Most lines hold none of the kinds' texts, and one look tells.
        if (!m_prepared.kindStarts.MayMatch(Rest())) {
            return;
        }
        for (int entry = 0; entry < ScanFormRecord::kKindEntries; ++entry) {
            VunRegExp* pattern = m_prepared.kindPatterns[entry].get();
            const std::optional<RegExpMatch> match = pattern ? pattern->Search(Rest()) : std::nullopt;
            if (!match || !Trim({match->first, match->last})) {
                continue;
            }
            // Formats from older installations may hold an entry without a kind.
            const auto* row = std::ranges::find(kScanPositionKinds, m_form.kindCode[entry], &ScanPositionKindRow::kind);
            if (row != kScanPositionKinds.end()) {
                FlagKind(row->flag, entry);
                Take(WithSigns({match->first, match->last}), row->mark);
                return;
            }
        }
    }

    // A number without a known unit is no quantity, but a unit without a number has the quantity 0.
    void TakeQuantity() {
        if (m_form.quantityFirst == 0 || m_form.unitFirst == 0) {
            return;
        }
        const NumberNotation notation = NumberNotation::OfQuantities(m_form).Completed();
        const ColumnRange field = Trim({m_form.quantityFirst, m_form.quantityLast});
        const ColumnRange number = field ? notation.NumberAt(Rest({1, field.last}), field.first) : ColumnRange{};
        const bool together = m_form.QuantityAndUnitTogether();
        if (!together && field && !number) {
            return;
        }
        const ColumnRange unitField = Trim({together && number ? number.last + 1 : m_form.unitFirst, m_form.unitLast});
        const int length = m_units.FindUnit(Rest(unitField), m_form.HasOption(ScanFormatOption::VariableUnitMargin));
        if (length == 0) {
            return;
        }
        const ColumnRange unit{unitField.first, unitField.first + length - 1};
        m_line.quantity = number ? notation.Parse(Rest(field)) : 0;
        m_line.unit = Rest(unit);
        m_line.lineFlags |= ScanLineFlags::Quantity;
        Take(number, ScanMarkCode::Menge);
        Take(unit, ScanMarkCode::Einheit);
    }

    void TakePrices() {
        if (m_form.priceFirst == 0) {
            return;
        }
        const PriceColumns prices = FindPrices(Rest(), m_form, m_prepared);
        if (!prices.ep) {
            return;
        }
        SetUnitPrice(Rest(prices.ep));
        if (prices.gp) {
            SetTotalPrice(Rest(prices.gp));
        }
        for (const ColumnRange columns :
             {prices.ep, prices.gp, prices.textBeforeEp, prices.textAfterEp, prices.textAfterGp}) {
            Take(columns, ScanMarkCode::Preise);
        }
    }

    void TakeText() {
        const ColumnRange text = m_form.textFirst != 0 ? Trim({m_form.textFirst, m_form.textLast}) : ColumnRange{};
        if (!text) {
            return;
        }
        const int first = m_form.HasOption(ScanFormatOption::KeepLeadingBlanks) ? m_form.textFirst : text.first;
        // An element's code is the only one below that of text, so its columns have to be left out.
        SetLineMarks(m_line.marks, first, std::min(text.last, m_element.first - 1), ScanMarkCode::PosText);
        SetLineMarks(m_line.marks, std::max(first, m_element.last + 1), text.last, ScanMarkCode::PosText);
        m_line.lineFlags |= ScanLineFlags::Text;
    }

    ScanLineRecord& m_line;
    const ScanFormRecord& m_form;
    const PreparedFormat& m_prepared;
    const UnitList& m_units;
    std::array<char, kScanLineColumns> m_rest;
    std::size_t m_length;
    std::size_t m_markedColumns;
    std::uint16_t m_fixedAny = 0;            // the bits of the fixed marks, together
    std::uint16_t m_fixedCommon = kAllBits;  // and those that they all have
    bool m_hasFreeText = false;              // outside the fixed columns
    ColumnRange m_element;
};

}  // namespace

ScanLineFlags FlagOfFixedText(ScanMarkCode mark) {
    if (!IsFixed(mark) || !MarkMatches(mark, ScanMarkCode::PosText, ScanMarkMask::Class)) {
        return ScanLineFlags::None;
    }
    if (MarkMatches(mark, ScanMarkCode::PosText, ScanMarkMask::Group)) {
        return ScanLineFlags::LongText;
    }
    if (MarkMatches(mark, ScanMarkCode::Kurztext, ScanMarkMask::Group)) {
        return ScanLineFlags::ShortText;
    }
    return MarkMatches(mark, ScanMarkCode::Hinweistext, ScanMarkMask::GroupPair) ? ScanLineFlags::HintText
                                                                                 : ScanLineFlags::None;
}

bool LineRecognizer::IsRecognizedAsStored(const ScanLineRecord& line) const {
    return IsPlacedAsStored(line, line.GetMark(1));
}

bool LineRecognizer::IsRecognizedAsStored(const ScanLineHead& line) const {
    return IsPlacedAsStored(line, line.firstMark);
}

template <typename Line>
bool LineRecognizer::IsPlacedAsStored(const Line& line, ScanMarkCode firstMark) const {
    if ((line.cacheState & ScanLineRecord::kStoredRecognized) == 0) {
        return false;
    }
    // A header line is all header, and no other line has that mark.
    const PagePart storedAs = firstMark == ScanMarkCode::Kopf ? PagePart::Header : PagePart::Body;
    return PagePartOf(line, m_format.Record()) == storedAs;
}

bool LineRecognizer::RecognizeLine(ScanLineRecord& line, int markedColumns) const {
    if (line.lineNo == m_document.GetLineCount() + 1) {
        return false;
    }
    LineScan(line, m_format, m_units, markedColumns).Run();
    return true;
}
