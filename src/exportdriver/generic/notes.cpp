// The texts of all LV objects, and the objects that are only text: preamble, notes and execution descriptions.
#include <algorithm>

#include "base/strings.h"
#include "exportdriver/driver/record_text.h"
#include "exportdriver/driver/wrap_text.h"
#include "exportdriver/generic/filtered_export.h"
#include "exportdriver/generic/generic_export_driver.h"
#include "exportdriver/generic/record_values.h"
#include "exportdriver/generic/text_merge.h"
#include "platform/os/code_page.h"
#include "scanline/oz.h"

namespace {

constexpr std::string_view kAusfCaption = "Ausführungsbeschreibung Nr. "_ansi;

void ShiftField(LvTextToken& field, int offset) {
    if (field.HasQuotes()) {
        field.openQuote += offset;
        field.closeQuote += offset;
    }
    field.start += offset;
    field.end += offset;
}

// Removes the line that opens an execution description, and returns its number and title.
std::optional<chain> TakeAusfCaption(LvText& text) {
    const LvTextPart part = text.shortAscii.IsEmpty() ? LvTextPart::Long : LvTextPart::Short;
    std::string& lines = text.Ascii(part).Str();
    const std::string_view line = std::string_view(lines).substr(0, lines.find('\n'));
    if (!Trimmed(line).starts_with(kAusfCaption)) {
        return std::nullopt;
    }
    chain caption = Trimmed(Trimmed(line).substr(kAusfCaption.size()));
    const int removed = static_cast<int>(line.size()) + 1;
    lines.erase(0, removed);
    if (text.Fields(part).empty()) {
        return caption;
    }
    LvTextTokens& fields = text.EditFields(part);
    std::erase_if(fields, [removed](const LvTextToken& field) { return field.start < removed; });
    for (LvTextToken& field : fields) {
        ShiftField(field, -removed);
    }
    return caption;
}

void SetNumberAndTitle(CVunLvAusfBeschreibung& description, const chain& caption) {
    // Splitting an unchanged caption again would take the number of an untitled description for its title.
    if (caption == Trimmed(description.number + ' ' + description.title)) {
        return;
    }
    const int numberLength = std::max(caption.Find(' '), 0);
    description.number = caption.Left(numberLength);
    description.title = caption.Mid(numberLength);
}

// The long text of a bid: the bidder's completions, each on a line of its own.
LvText BidderCompletionsOf(const LvText& text) {
    LvText completions;
    for (LvTextSegmentIter segment = text.Segments(LvTextPart::Long); segment.Next();) {
        if (segment.IsField() && segment.GetToken().IsBidder()) {
            LvTextToken& field = completions.EditFields(LvTextPart::Long).emplace_back(segment.GetToken());
            ShiftField(field, completions.longAscii.Len() - field.start);
            completions.longAscii << segment.GetText() << '\n';
            completions.forms = LvTextForm::Ascii;
        }
    }
    return completions;
}

bool HasWords(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; });
}

// Whether a bid, which keeps only the bidder's completions, leaves out any of the text.
bool HoldsMoreThanCompletions(const LvText& text) {
    if (!text.Has(LvTextForm::Ascii)) {
        return !text.IsEmpty();
    }
    if (HasWords(text.shortAscii)) {
        return true;
    }
    for (LvTextSegmentIter segment = text.Segments(LvTextPart::Long); segment.Next();) {
        if (segment.IsField() ? !segment.GetToken().IsBidder() : HasWords(segment.GetText())) {
            return true;
        }
    }
    return false;
}

int LevelsInUse(const LvOzValue& oz) {
    int count = 0;
    for (int level = 1; level <= oz.LevelsWithoutIndex(); ++level) {
        count += IsOmittedOzPart(oz.GetLevelText(level)) ? 0 : 1;
    }
    return count;
}

}  // namespace

// ---- Texts ----

void CGenericExportDriver::FillTexts(const ScanExpPosRec& record, LvText& text) const {
    const LvTextVersion version = GetHeaderTextVersion();
    if (version != LvTextVersion::LongOnly) {
        const int lines = FillText(record, ScanExpTextKind::Short, LvTextPart::Short, text);
        if (m_options.maxLinesPerPosition > 0 && lines >= m_options.maxLinesPerPosition) {
            return;
        }
    }
    if (version != LvTextVersion::ShortOnly) {
        const bool withShortText = version == LvTextVersion::ShortAndLong && m_options.shortTextInLongText;
        FillText(record, withShortText ? ScanExpTextKind::All : ScanExpTextKind::Long, LvTextPart::Long, text);
    }
}

// Returns the number of lines.
int CGenericExportDriver::FillText(const ScanExpPosRec& record, ScanExpTextKind kind, LvTextPart part,
                                   LvText& text) const {
    chain lines = CollectText(record, {.kind = kind, .reduceBlanks = m_options.reduceBlanks});
    if (lines.View().find("[T") == std::string_view::npos) {
        text.SetPlainAscii(std::move(lines), part);
    } else {
        text.SetAscii(lines, part);
    }
    const bool isShort = part == LvTextPart::Short;
    // Wrapping moves fields and makes none.
    LvTextTokens noFields;
    LvTextTokens& fields = text.Fields(part).empty() ? noFields : text.EditFields(part);
    return WrapText(text.Ascii(part), fields,
                    {.width = isShort ? m_options.shortTextWidth : m_options.longTextWidth,
                     .wrap = m_options.wrap,
                     .joinLines = isShort ? m_options.joinShortTextLines : m_options.joinLongTextLines,
                     .sourceWidth = m_textWidth});
}

bool CGenericExportDriver::IsBidOfCompletions() const {
    return m_options.dataKind == GaebPhase::kBid && !m_registry.bidWithTexts;
}

LvDescription CGenericExportDriver::BuildWholeDescription(const ScanExpPosRec& record) const {
    LvDescription description;
    description.SetDetail(&LvDescriptionDetails::stlnr, FindElement(ScanLvCode::StLNr).GetValue());
    FillTexts(record, description.text);
    return description;
}

LvDescription CGenericExportDriver::BuildDescription(const ScanExpPosRec& record) const {
    if (!IsBidOfCompletions()) {
        return BuildWholeDescription(record);
    }
    LvDescription description;
    LvText& text = description.text;
    LvTextTokens fields;
    CVunLvTextASCIIBuilder builder(text.longAscii, fields);
    for (const CScanLvElement& element : GetElements()) {
        if (element.GetCode() == ScanLvCode::TB) {
            builder.AddText(element.GetPart(2), 'B', element.GetPart(1));
        }
    }
    builder.Finish();
    text.ReplaceFields(LvTextPart::Long, std::move(fields));
    if (!text.longAscii.IsEmpty()) {
        text.forms = LvTextForm::Ascii;
        description.complTSB = true;
    }
    return description;
}

bool CGenericExportDriver::SetDescription(const ScanExpPosRec& record, LvDescription& description, bool imported,
                                          LvTextPart parts) const {
    LvDescription scanned = BuildDescription(record);
    if (!imported) {
        const bool leftOut = IsBidOfCompletions() && HoldsMoreThanCompletions(BuildWholeDescription(record).text);
        description = std::move(scanned);
        return leftOut;
    }
    // What a bidder has filled in is part of the bid, also when the scanned text does not list it.
    if (IsBidOfCompletions() && !HasElement(ScanLvCode::TB)) {
        if (description.complTSB && !description.text.Has(LvTextForm::Ascii)) {
            return false;
        }
        scanned.text = BidderCompletionsOf(description.text);
    }
    const bool leftOut = IsBidOfCompletions() && HoldsMoreThanCompletions(description.text);
    MergeDescription(std::move(scanned), description, parts);
    return leftOut;
}

void CGenericExportDriver::NoteBidTextLeftOut(const TextHolder& holder) {
    if (holder.number != m_bidTextsNamedAt) {
        m_bidTextsNamedAt = holder.number;
        m_bidTextsLeftOut.Add(holder.number, holder.oz);
    }
}

// ---- Objects ----

bool CGenericExportDriver::OutVorbemerkung(const ScanExpPosRec& record) {
    LvText text;
    FillTexts(record, text);
    if (m_mainHeader) {
        m_header.preliminaryRemarks = m_mainHeader->preliminaryRemarks;
        MergeVorbemerkung(std::move(text), m_header);
    } else {
        m_header.preliminaryRemarks.push_back(std::move(text));
    }
    return true;
}

bool CGenericExportDriver::OutHinweistext(const ScanExpPosRec& record) {
    return record.kind == ScanExpRecKind::AusfBeschreibung ? OutAusfBeschreibung(record) : OutNote(record);
}

bool CGenericExportDriver::OutNote(const ScanExpPosRec& record) {
    if (!FlushPending()) {
        return false;
    }
    const auto* imported = ImportedObject<CVunLvHinweistext>(record);
    CVunLvHinweistext note = imported ? *imported : CVunLvHinweistext();
    if (SetDescription(record, note.description, imported != nullptr, LvTextPart::Long)) {
        NoteBidTextLeftOut(m_groupHolder);
    }
    note.level = NoteLevel(record, note.level);
    return ExportFiltered(FilterHinweistext(note), [&] { return m_registry.ExportHinweistext(std::move(note)); });
}

// A bid keeps its execution descriptions too, since its positions refer to them by number. What of their texts a bid
// may carry is for each format to leave out.
bool CGenericExportDriver::OutAusfBeschreibung(const ScanExpPosRec& record) {
    LvDescription description = BuildWholeDescription(record);
    if (const std::optional<chain> caption = TakeAusfCaption(description.text)) {
        if (!FlushPending()) {
            return false;
        }
        CVunLvAusfBeschreibung& object = m_pendingAusf.emplace(PendingAusfBeschreibung{}).object;
        if (const auto* imported = ImportedObject<CVunLvAusfBeschreibung>(record)) {
            object = *imported;
        }
        SetNumberAndTitle(object, *caption);
        object.level = NoteLevel(record, object.level);
    } else if (!m_pendingAusf) {
        // There is no execution description for the text to belong to, but it must not get lost.
        return description.text.IsEmpty() || OutNote(record);
    }
    if (!description.text.longAscii.IsEmpty()) {
        m_pendingAusf->scanned.push_back(std::move(description));
    }
    return true;
}

// A note stands on the level of what follows it, but at most one level below what precedes it.
int CGenericExportDriver::NoteLevel(const ScanExpPosRec& record, int importedLevel) const {
    const auto exportOz = [this](const OzParts& parts) {
        return LvOzValue::FromTextAndMask(FormatOz(parts, kAllLevels, '\0', m_options.ozFiller), m_exportMask);
    };
    const int belowPrevious = exportOz(record.previousParts).LevelsWithoutIndex() + 1;
    const LvOzValue next = exportOz(record.nextParts);
    const int level = LevelsInUse(next) > belowPrevious ? belowPrevious : next.LevelsWithoutIndex();
    // At the end of a group only the import can tell that the note stood among the positions.
    return importedLevel == m_exportMask.GetPositionLevel() ? std::max(level, importedLevel) : level;
}
