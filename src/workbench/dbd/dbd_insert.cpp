/*
 * Fetches a position from the DBD component and writes it as new lines into the document.
 * InsertPosition marks the document busy around Insert, which checks component and format, lets
 * the component create the position, asks the user for OZ and quantity and then inserts the lines
 * from top to bottom. DbdHeadLine builds the first line, and WrapDbdText cuts the texts for the
 * column that DbdTextColumn gives. The line number is handed from step to step and does not
 * advance for a text line that was refused, so the insertions must keep their order.
 */
#include "workbench/dbd/dbd_insert.h"

#include "base/files/profile.h"
#include "base/messages.h"
#include "base/number_text.h"
#include "framework/message.h"
#include "platform/os/code_page.h"
#include "workbench/application/scan_app.h"
#include "workbench/dbd/dbd_catalog.h"
#include "workbench/dbd/dbd_texts.h"
#include "workbench/document/scan_doc.h"
#include "workbench/format/built_in_formats.h"
#include "workbench/format/format_entries.h"
#include "workbench/view/scan_view.h"

namespace {

// IsBreak compares single chars, so each character must be one byte here; in UTF-8 the § would
// take two.
constexpr std::string_view kBreakCharacters = " ;:,.-+/\\{[(&%$§!?=_#*|<>"_ansi;
constexpr std::string_view kSection = "DBD";
constexpr std::string_view kNoWarning = "OhneWarnung";
constexpr unsigned kGermanGrouped = kNumberGrouped | kNumberGerman;

bool IsBreak(char c) {
    return c != '\0' && kBreakCharacters.find(c) != std::string_view::npos;
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Number(double value, int decimals) {
    return FixedPointText(value, decimals, kGermanGrouped);
}

bool LacksARange(const ScanFormRecord& format) {
    return format.ozFirst == 0 || format.quantityFirst == 0 || format.textFirst == 0 || format.priceFirst == 0;
}

// A format that nobody has taught anything yet; the separators and the comment line of a new one do not count.
bool DefinesNoRange(const ScanFormRecord& format) {
    return format.ozFirst == 0 && format.quantityFirst == 0 && format.textFirst == 0 && format.priceFirst == 0;
}

// The first line from `line` on that starts a record or names a position kind of its own, else the empty line behind
// the text.
int InsertionLine(CScanDoc& document, int line) {
    // The caret's own line counts, so a caret on the first line of a record inserts before it. A
    // line without a record is passed over. Flags 0x0100 stop the search, 0x8100 do not, as bit
    // 0x8000 cancels the second test, and 0x8101 stop it through the low four bits. Without a hit
    // the loop ends at GetLineCount() + 1.
    for (; line <= document.GetLineCount(); ++line) {
        const ScanLineRecord* record = document.GetLine(line);
        const auto flags = static_cast<std::uint32_t>(record ? record->lineFlags : ScanLineFlags::None);
        if ((flags & 0xF) != 0 || ((flags & 0xFF00) != 0 && (flags & 0x8000) == 0)) {
            break;
        }
    }
    return line;
}

// The plain word that stands for a price text: a search mask, as "$|(Euro *(GP)?)| *GP", gives its last word.
std::string PriceWord(const ScanFormRecord& format, ScanFormRecord::PriceText which) {
    const ScanEntryText& text = which == ScanFormRecord::kBeforeEp  ? format.priceTextBeforeEp
                                : which == ScanFormRecord::kAfterEp ? format.priceTextAfterEp
                                                                    : format.priceTextAfterGp;
    const std::string_view pattern = text.View();
    if ((format.priceTextFlags[which] & ScanEntryOption::Mask) == 0) {
        return std::string(pattern);
    }
    // Works from the end: trailing characters that are not alphanumeric fall away, then the word
    // grows to the left. A mask "Ep:" gives "Ep", and one without letters or digits gives an empty
    // word.
    std::size_t end = pattern.size();
    while (end > 0 && !IsAnsiAlnum(pattern[end - 1])) {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && IsAnsiAlnum(pattern[begin - 1])) {
        --begin;
    }
    return std::string(pattern.substr(begin, end - begin));
}

}  // namespace

int DbdTextColumn(const ScanFormRecord& format) {
    const int column = std::max(format.textFirst, 1);
    // With OZ columns 1 to 19 and text from 10, the result is 20. If OzBeforeLimit is set with the
    // limit at 10, no OZ can begin there and 10 stays.
    const bool ozMayBeginThere = format.ozFirst != 0 && column <= format.ozLast &&
                                 !(format.HasOption(ScanFormatOption::OzBeforeLimit) && column >= format.ozColumnLimit);
    return ozMayBeginThere ? format.ozLast + 1 : column;
}

ScanFormRecord DbdFormat() {
    using Option = ScanEntryOption;
    ScanFormRecord form = DefaultFormat();
    form.name = kDbdFormatName;
    form.headerLines = 0;
    form.ozFirst = 1;
    form.ozLast = 19;
    form.ozSeparator = '.';
    // Quantity and unit share columns 20 to 49 and the price follows from 50, while the text range
    // overlaps both.
    form.quantityFirst = form.unitFirst = 20;
    form.quantityLast = form.unitLast = 49;
    form.quantityDecimal = form.priceDecimal = ',';
    form.quantityThousands = form.priceThousands = '.';
    form.textFirst = 20;
    form.textLast = 100;
    form.priceFirst = 50;
    form.priceLast = 98;
    form.formatOptions |= ScanFormatOption::KeepLeaders | ScanFormatOption::KeepLeadingBlanks;
    SetCatalogueKindEntries(form);
    SetIgnoreEntry(form, 0, {.text = "VUN LV-Info:", .options = Option::BlanksBefore | Option::IgnoreToEnd});
    SetPriceText(form, ScanFormRecord::kBeforeEp, {"Ep:", Option::Required});
    SetPriceText(form, ScanFormRecord::kAfterEp, {"Gp:"});
    return form;
}

std::vector<std::string> WrapDbdText(std::string_view text, int column, int width) {
    std::string plain;
    for (const char c : text) {
        if (c != '\r') {
            plain += c;
        }
    }
    // A line must end in the last column.
    const std::size_t limit = static_cast<std::size_t>(std::max(kScanLineColumns + 1 - std::max(column, 1), 1));
    const auto wide = static_cast<std::size_t>(std::max(width, 0));
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t lastBreak = std::string::npos;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == '\n') {
            lines.push_back(Trimmed(std::string_view(plain).substr(start, i - start)));
            start = i + 1;
            lastBreak = std::string::npos;
            continue;
        }
        const std::size_t length = i - start + 1;  // with c
        const bool overLimit = length > limit;
        const bool overWidth = length > wide && IsBreak(c);
        if (!overLimit && !overWidth) {
            if (IsBreak(c) && i > start) {
                lastBreak = i;
            }
            continue;
        }
        // Beyond the width the cut goes back to the last break seen within it, else it falls at i.
        // With width 5, "ab-cdefg h" is read up to the blank, cut back to the hyphen and gives
        // "ab-", then "cdefg" and "h". A word without a break runs past the width until a break
        // character or the column limit comes.
        const std::size_t cut = lastBreak != std::string::npos && length > wide ? lastBreak : i;
        std::size_t end = cut;
        std::size_t next = cut;
        if (plain[cut] == ' ') {
            next = cut + 1;
        } else if (IsBreak(plain[cut]) && cut - start < limit) {
            // A break character other than a blank stays at the end of its line if it still fits
            // the limit; otherwise it opens the next line.
            end = next = cut + 1;
        }
        lines.push_back(Trimmed(std::string_view(plain).substr(start, end - start)));
        start = next;
        lastBreak = std::string::npos;
        // The loop's ++i brings the scan back to start, so characters behind an earlier break are
        // measured again for the new line.
        i = start - 1;
    }
    // A text that ends with a line feed gets no extra line, while an empty text still gives one
    // empty line.
    if (start < plain.size() || lines.empty()) {
        lines.push_back(Trimmed(std::string_view(plain).substr(start)));
    }
    return lines;
}

std::string DbdHeadLine(const ScanFormRecord& format, std::string_view oz, std::optional<double> quantity,
                        std::string_view unit, std::optional<double> unitPrice) {
    const int ozColumn = std::max(format.ozFirst, 1);
    std::string line(static_cast<std::size_t>(ozColumn - 1), ' ');
    line += oz;
    int quantityColumn = format.quantityFirst;
    // An OZ that reaches the quantity column pushes the quantity along: 22 characters from column
    // 1 against quantity column 20 give column 25, two blanks behind the OZ. A format without a
    // quantity column, with 0 there, goes this way too.
    if (std::ssize(line) >= quantityColumn) {
        quantityColumn = static_cast<int>(oz.size()) + ozColumn + 2;
    }
    line.resize(static_cast<std::size_t>(std::max(quantityColumn - 1, static_cast<int>(line.size()))), ' ');
    line += quantity ? Number(*quantity, 3) : "  ";
    line += "  ";
    line += unit.empty() ? std::string_view("----") : unit;
    if (unitPrice) {
        // At least one blank is added before the price, even when the line already reaches past
        // the first price column.
        line.append(static_cast<std::size_t>(std::max(format.priceFirst - static_cast<int>(line.size()), 1)), ' ');
        line += PriceWord(format, ScanFormRecord::kBeforeEp) + "  " + Number(*unitPrice, 3) + "  " +
                PriceWord(format, ScanFormRecord::kAfterEp) + "  ";
        if (quantity) {
            line += Number(*quantity * *unitPrice, 2) + "  " + PriceWord(format, ScanFormRecord::kAfterGp);
        }
    }
    line.resize(std::min(line.size(), static_cast<std::size_t>(kScanLineColumns)));
    return line;
}

CDBD::CDBD(ScanView& view, DbdCatalogBinding& catalog) : m_view(view), m_catalog(catalog) {
    // Built apart from the current format, which stays as it is, marks included.
    CScanDoc& document = m_view.Document();
    if (!document.Format().Exists(kDbdFormatName)) {
        document.App().FormatDatabase().InsertFormat(DbdFormat());
        document.App().FormatDatabase().Commit();
    }
}

bool CDBD::InsertPosition(void* owner, const AskInput& ask) {
    CScanDoc& document = m_view.Document();
    document.SetCatalogueBusy(true);
    const bool inserted = Insert(owner, ask);
    document.SetCatalogueBusy(false);
    return inserted;
}

bool CDBD::Insert(void* owner, const AskInput& ask) {
    CScanDoc& document = m_view.Document();
    const std::filesystem::path& profile = document.App().GetUserIni();
    const bool noWarning = VunProfileGetInt(kSection, kNoWarning, 0, profile) != 0;
    if (!m_catalog.IsAvailable()) {
        return false;
    }
    // Only an empty document with an untaught format is switched to the DBD format; an existing
    // text keeps the format it has.
    if (!document.HasContent() && DefinesNoRange(document.Format().Record())) {
        document.LoadFormatByName(kDbdFormatName);
    }
    if (!noWarning && LacksARange(document.Format().Record())) {
        CVunMessageEx warning(VunResText(DbdMsg::FormatWarning), MessageIcon::Warning);
        const bool yes = warning.DoModal();
        // Stored whatever the answer: ticking the box together with No also silences later
        // warnings, and the insertion then goes on unasked.
        VunProfilePutString(kSection, kNoWarning, warning.DoNotShowAgain() ? "1" : "0", profile);
        if (!yes) {
            return false;
        }
    }
    if (!m_catalog.CreatePosition(owner)) {
        return false;
    }
    // The position must exist by now, because the proposed quantity comes from it; when it has
    // none, 0 is proposed.
    std::optional<DbdInput> input = ask({.oz = {}, .quantity = m_catalog.GetQuantity().value_or(0)});
    if (!input) {
        return false;
    }
    std::string oz = Trimmed(input->oz);
    if (oz.empty()) {
        oz = VunResText(DbdMsg::OzMissing);
    }

    // Text in the columns of the OZs would be read as one, and text behind the text columns not at all.
    if (const ScanFormRecord& format = document.Format().Record();
        format.textFirst != 0 && DbdTextColumn(format) > format.textLast) {
        // Only a warning, the insertion goes on. Text columns 5 to 18 with OZs in 1 to 19 can lead
        // here, as the texts would then start in 20.
        VunMsgBox(VunResText(DbdMsg::TextInOzColumns), VunResText(Msg::MessageCaption), {MessageIcon::Warning});
    }
    int line = InsertionLine(document, m_view.Caret().Line());
    m_view.SetCaret(1, line);
    const ScanFormRecord& format = document.Format().Record();
    if (!InsertLine(line++, DbdHeadLine(format, oz, input->quantity, m_catalog.GetUnit(), m_catalog.GetUnitPrice()), 1,
                    false)) {
        return false;
    }
    line = InsertWrappedText(line, m_catalog.GetShortText(), true);
    for (const std::string& text :
         {m_catalog.GetIdentification(), m_catalog.GetLongText(), m_catalog.GetTextCompletions()}) {
        line = InsertWrappedText(line, text, false);
    }
    InsertLine(line, {}, 1, false);
    m_view.MakeVisible(m_view.Caret());
    return true;
}

int CDBD::InsertWrappedText(int line, std::string_view text, bool isShortText) {
    if (text.empty()) {
        return line;
    }
    const ScanFormRecord& format = m_view.Document().Format().Record();
    const int column = DbdTextColumn(format);
    // For the DBD format the width is 100 - 20 = 80. The floor of 30 covers a format whose text
    // range is narrow or undefined.
    for (const std::string& piece : WrapDbdText(text, column, std::max(format.textLast - column, 30))) {
        if (InsertLine(line, piece, column, isShortText)) {
            ++line;
        }
    }
    return line;
}

bool CDBD::InsertLine(int line, std::string_view text, int column, bool isShortText) {
    ScanLineRecord added;
    added.lineNo = line;
    added.ReplaceText(text, column, 0);
    // The marks run up to textLength, so they are set after ReplaceText; an empty piece has no
    // columns to mark.
    if (isShortText && !text.empty()) {
        SetLineMarks(added.marks, column, added.textLength, ScanMarkCode::KurztextGenerated);
    }
    return m_view.Document().AppendLine(added);
}
