/*
 * Turns the text values of GAEB 2000 elements into LvText objects with a short and a long part, as
 * RTF, as plain text or as both. AnsiText fetches a value, SetTexts or ReadLvText store it in the
 * forms that are needed, and the driver's ConvertText follows once the parts are set. For the
 * plain form of RTF, JoinLines puts the document's lines together and notes where the completions
 * lie. Those places are offsets into the text with its tabs already expanded, so expansion and
 * counting happen in the same pass.
 */
#include "import/lv/gaeb2000/text_readers.h"

#include "base/strings.h"
#include "import/lv/gaeb2000/block_values.h"
#include "import/lv/gaeb2000/value_readers.h"
#include "platform/os/code_page.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"

namespace gaeb2000 {
namespace {

constexpr std::size_t kTabWidth = 8;

// ReadDescription uses this list twice: BlockValues collects the children named here, and
// `kDescription[...]` finds the place of each. A key that is read there must therefore be listed
// here.
constexpr BlockKeys kDescription{std::to_array<std::string_view>(
    {"STLBBau", "StLNr", "TLKNr", "LangtextTA", "LangtextTB", "KurztextTA", "Kurztext", "Langtext"})};
// `STLBBauIdent` is not listed because it may repeat; ReadStlb takes all of its occurrences.
constexpr BlockKeys kStlb{std::to_array<std::string_view>({"STLBBauKat"})};
constexpr BlockKeys kStlbCatalog{
    std::to_array<std::string_view>({"KatName", "VersMonat", "VersJahr", "LB", "Gruppe", "Kgr"})};
constexpr BlockKeys kStlbIdentifier{std::to_array<std::string_view>({"SmeId", "SmtSmi", "AprId"})};
constexpr BlockKeys kAddedText{std::to_array<std::string_view>({"Text", "TextRTF"})};

// Returns the new length.
int AppendExpanded(std::string& text, std::string_view addition) {
    // Without tabs and carriage returns the addition goes in whole. Its line feeds need no care,
    // as the next call looks for the start of the line anew.
    if (addition.find('\t') == addition.npos && addition.find('\r') == addition.npos) {
        return static_cast<int>(text.append(addition).size());
    }
    // Columns count from the last line feed already in `text`, so a piece that continues a line
    // keeps that line's tab stops. Without a line feed, `npos + 1` wraps to 0, the start of the
    // text.
    std::size_t lineStart = text.rfind('\n') + 1;
    for (const char c : addition) {
        if (c == '\t') {
            // A tab always gives at least one blank: after 3 characters it adds 5, and at column 8
            // it adds a full 8.
            text.append(kTabWidth - (text.size() - lineStart) % kTabWidth, ' ');
        } else if (c != '\r') {
            text.push_back(c);
            lineStart = c == '\n' ? text.size() : lineStart;
        }
    }
    return static_cast<int>(text.size());
}

// `start` lies before the line feed that sets the completion off, which so belongs to its head.
LvTextToken AppendCompletion(std::string& text, const richtext::PlainLine& line, int start) {
    const int number = VunStrToInt(line.completion.label);
    const bool isBidder = line.completion.party == richtext::Party::Bidder;
    // The name has at least two digits: label 7 becomes "07", and 12 stays "12".
    LvTextToken field{.kind = isBidder ? LvTextToken::Kind::Bidder : LvTextToken::Kind::Client,
                      .name = (number < 10 ? "0" : "") + chain(number),
                      .start = start};
    // The three pieces must be appended in this order, since each length marks a place.
    // `openQuote` is the first character of the body, while `closeQuote` and `end` are the last
    // characters of body and tail. With 4 characters present, a caption of 5, a body of 6 and a
    // tail of 1 give 9, 14 and 15.
    field.openQuote = AppendExpanded(text, line.caption);
    field.closeQuote = AppendExpanded(text, line.body) - 1;
    field.end = AppendExpanded(text, line.tail) - 1;
    return field;
}

std::string JoinLines(const std::vector<richtext::PlainLine>& lines, LvTextTokens& fields) {
    std::string text;
    for (const richtext::PlainLine& line : lines) {
        const auto start = static_cast<int>(text.size());
        // Lines are separated here, not ended, so the last one gets no line feed. None is added
        // where the text already ends with one or the caption brings its own.
        if (!text.empty() && text.back() != '\n' && !line.caption.starts_with('\n')) {
            text.push_back('\n');
        }
        if (line.isCompletion) {
            fields.push_back(AppendCompletion(text, line, start));
        } else {
            // An empty line must leave a line feed of its own or it would vanish: "A", "" and "B"
            // become "A\n\nB", where appending nothing would give "A\nB".
            AppendExpanded(text, line.text.empty() ? "\n" : std::string_view(line.text));
        }
    }
    return text;
}

// RTF names its own code page, so it is taken as ANSI whatever the receiver wants.
chain AnsiText(const ReadContext& context, GaebNode value) {
    return context.oemTexts ? chain(Utf8ToAnsi(value.Utf8Text())) : value.Text();
}

chain WithTabsExpanded(chain text) {
    const std::string_view view = text.View();
    return view.find('\t') == view.npos && view.find('\r') == view.npos ? std::move(text) : ExpandTabs(view);
}

// `value` has to be ANSI, as AnsiText delivers it, because the RTF reader gets it as it is and the
// plain result is converted to OEM only at the end.
void ReadLvText(const ReadContext& context, chain value, LvTextPart part, LvText& text) {
    LvTextTokens fields;
    chain plain;
    if (IsRtfText(value.View())) {
        const richtext::Document document = richtext::ReadRtf(value.View());
        plain = JoinLines(ToPlainLines(document), fields);
        // What the plain form has no place for, as the conversions of the driver base note it.
        text.formatting |= document.formatting;
        // ReadLvText runs once for each part on the same `text`, so this stays set as soon as one
        // of them was RTF.
        text.formattingFromRtf = true;
    } else {
        plain = WithTabsExpanded(std::move(value));
    }
    text.SetPlainAscii(context.oemTexts ? VunAnsiToOem(std::move(plain)) : std::move(plain), part);
    // Replaces the fields of this part, with none for a plain value. The offsets were counted
    // before the OEM conversion, so they hold only while that conversion keeps one byte for each
    // character.
    text.ReplaceFields(part, std::move(fields));
}

void SetTexts(const ReadContext& context, chain shortValue, chain longValue, LvText& text) {
    // One RTF part is enough to store both as RTF, so the two parts never differ in form.
    const bool isRtf = IsRtfText(shortValue.View()) || IsRtfText(longValue.View());
    if (isRtf) {
        text.SetShortRtf(shortValue.View());
        text.SetLongRtf(longValue.View());
    }
    // Plain parts are made when there is no RTF, or beside the RTF when the receiver takes ASCII
    // as well. This must follow the RTF calls, because the values are moved away here.
    if (!isRtf || Includes(context.driver.GetLink().textForms, LvTextForm::Ascii)) {
        ReadLvText(context, std::move(shortValue), LvTextPart::Short, text);
        ReadLvText(context, std::move(longValue), LvTextPart::Long, text);
    }
}

void ReadStlb(GaebNode element, LvDescription& description) {
    ReportRepeated(element, kStlb);
    // Without a catalogue no stamp is created, and the identifiers are passed over too.
    const GaebNode catalog = element.Child("STLBBauKat");
    if (!catalog) {
        return;
    }
    ReportRepeated(catalog, kStlbCatalog);
    LvDescriptionStamp& stamp = description.EditDetails().stlb.Emplace();
    stamp.catalogName = catalog.Text("KatName");
    stamp.versionDate = ReadVersionDate(catalog, "VersMonat");
    stamp.workCategory = catalog.Text("LB");
    stamp.group = catalog.Child("Gruppe").Int();
    stamp.costGroup = catalog.Text("Kgr");
    for (const GaebNode ident : element.Children("STLBBauIdent")) {
        ReportRepeated(ident, kStlbIdentifier);
        stamp.identifiers.push_back({.characteristicIdent = ident.Child("SmeId").Int(),
                                     .characteristicIndex = ident.Child("SmtSmi").Int(),
                                     .valueIdent = ident.Child("AprId").Int()});
    }
}

// Beside `TextRTF`, some programs use `Text` for its plain twin and others for a heading.
bool IsHeadingOf(std::string_view candidate, std::string_view body) {
    // A heading is a single line. An empty `Text` is none, and one with line feeds is taken for
    // the plain twin without comparing.
    if (candidate.empty() || candidate.find('\n') != candidate.npos) {
        return false;
    }
    const std::string plain = IsRtfText(body) ? ToPlainText(richtext::ReadRtf(body)) : std::string(body);
    // Blanks and line feeds at the ends do not count: "Hinweis" beside an RTF body that reads
    // "Hinweis\n" is its twin, but beside "Bitte beachten" it is a heading.
    return Trimmed(plain, " \n") != Trimmed(candidate);
}

}  // namespace

chain ExpandTabs(std::string_view text) {
    std::string expanded;
    AppendExpanded(expanded, text);
    return expanded;
}

void SetPlainText(const ReadContext& context, chain plain, LvTextPart part, LvTextContext use, LvText& text) {
    // An empty value leaves `text` as it was and does not reach the driver.
    if (!plain.IsEmpty()) {
        text.SetPlainAscii(std::move(plain), part);
        context.driver.ConvertText(text, use);
    }
}

void ReadTitle(const ReadContext& context, GaebNode group, LvText& title) {
    // Some programs write the title as the text value `BezTx` only.
    const GaebNode value = group.Child("Bez").HasText() ? group.Child("Bez") : group.Child("BezTx");
    // A title has just the short part and is kept as plain text; when it comes as RTF, no RTF form
    // is stored.
    ReadLvText(context, AnsiText(context, value), LvTextPart::Short, title);
    context.driver.ConvertText(title, LvTextContext::GroupLabel);
}

void ReadDescription(const ReadContext& context, GaebNode element, LvDescription& description) {
    const BlockValues values(element, kDescription);
    ReadStlb(values[kDescription["STLBBau"]], description);
    description.SetDetail(&LvDescriptionDetails::stlnr, values[kDescription["StLNr"]].Text());
    description.SetDetail(&LvDescriptionDetails::wicNo, values[kDescription["TLKNr"]].Text());
    description.complTSA = IsYes(values[kDescription["LangtextTA"]]);
    description.complTSB = IsYes(values[kDescription["LangtextTB"]]);
    description.outlCompl = IsYes(values[kDescription["KurztextTA"]]);
    SetTexts(context, AnsiText(context, values[kDescription["Kurztext"]]),
             AnsiText(context, values[kDescription["Langtext"]]), description.text);
    context.driver.ConvertText(description.text, LvTextContext::Description);
}

void ReadZusTexts(const ReadContext& context, GaebNode block, LvTextOrigin origin, std::vector<LvText>& texts) {
    for (const GaebNode element : block.Children("ZusText")) {
        ReportRepeated(element, kAddedText);
        LvText& text = texts.emplace_back();
        text.origin = origin;
        const chain plain = AnsiText(context, element.Child("Text"));
        const chain formatted = AnsiText(context, element.Child("TextRTF"));
        if (formatted.IsEmpty()) {
            // A `Text` on its own becomes the long part and leaves the short one empty.
            SetTexts(context, {}, plain, text);
        } else {
            // A heading goes into the short part. A plain twin is dropped, since SetTexts makes
            // the plain form from the RTF when it is wanted.
            SetTexts(context, IsHeadingOf(plain, formatted) ? plain : chain(), formatted, text);
        }
        context.driver.ConvertText(text, LvTextContext::AddText);
    }
}

}  // namespace gaeb2000
