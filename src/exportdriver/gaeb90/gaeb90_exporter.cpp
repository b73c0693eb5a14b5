/*
 * Hands the elements of an LV to a GAEB 90 writer and gathers on the way what the format cannot
 * hold. Open() clears the state and creates the writer, OutHeader() settles the OZ mask and
 * whether there are lots, the other Out methods pass on one element each, and Close() reports the
 * losses and finishes the file. Lines of text, private lines and partial quantities are handed
 * over first, and the record they belong to follows. m_elements numbers groups and positions from
 * 1; the lists of losses use that number, and the marks ending in "NamedAt" compare with it to
 * avoid repeated entries.
 */
#include "exportdriver/gaeb90/gaeb90_exporter.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "base/gaeb90/layout.h"
#include "base/gaeb90/oz_mask.h"
#include "base/texts/texts.h"
#include "exportdriver/gaeb90/gaeb90_texts.h"
#include "exportdriver/gaeb90/head_losses.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

// The export type decides two separate settings of the writer: the dialect here and `longOz` in
// Open(). OstrelSoftware, for instance, gives the dialect Ostrel and long OZs, while Gaeb90 gives
// None and no long OZs.
VunLvGaebDialect DialectOf(LvExportType type) {
    switch (type) {
        case LvExportType::Wyx: return VunLvGaebDialect::Wyx;
        case LvExportType::OstrelSoftware: return VunLvGaebDialect::Ostrel;
        default: return VunLvGaebDialect::None;
    }
}

// Fields other than kind and depth keep their defaults, so the caller fills in the rest before
// writing. Depth 0 is passed for the parts of an execution description, which give no level.
VunLvGaebPos MakeRecord(VunLvGaebKind kind, int level = 0) {
    VunLvGaebPos record;
    record.kind = kind;
    record.depth = level;
    return record;
}

// The texts of the head that are longer than their columns, which cut them, each with the places it has there.
chain CutHeaderTexts(const VunLvGaebHeader& record) {
    // The entries refer to the texts in `record` without copying them, so the table is good only
    // as long as the record. The names of the shares have one entry between them: the longest
    // stands for all, and the list mentions them at most once.
    const struct {
        std::string_view label;
        const chain& text;
        std::size_t places;
    } fields[] = {
        {"LV-Bezeichnung", record.lvLines.front(), 40},
        {"Projektbezeichnung", record.projectLines.front(), 60},
        {"Auftraggeber", record.client, 60},
        {"Vergabenummer des Auftraggebers", record.clientAwardNumber, 15},
        {"DV-Nummer des Auftraggebers", record.clientDpNumber, 8},
        {"Bieter", record.bidder, 60},
        {"Bieternummer", record.bidderNumber, 3},
        {"Vergabenummer des Bieters", record.bidderAwardNumber, 15},
        {"DV-Nummer des Bieters", record.bidderDpNumber, 8},
        {"Zeiteinheit", record.timeUnit, 14},
        {"Bezeichnung eines EP-Anteils", *std::ranges::max_element(record.shareNames, {}, &chain::Len), 14},
        {"Währung"_ansi, record.currency, 6},
        {"Währungsbezeichnung"_ansi, record.currencyName, 50},
    };
    chain list;
    for (const auto& [label, text, places] : fields) {
        // What Trimmed() takes off does not count against the places. A data processing number of
        // the client with 8 characters fits, one with 9 is listed as "DV-Nummer des Auftraggebers
        // (8 Zeichen)". If no text is too long the list stays empty, which OutHeader() takes as
        // nothing to report.
        if (Trimmed(text.View()).size() > places) {
            list << (list.IsEmpty() ? "" : ", ") << label << " (" << static_cast<int>(places) << " Zeichen)";
        }
    }
    return list;
}

}  // namespace

bool CVunLvGAEB90ExpDriver::Open(const std::filesystem::path& path, LvExportType type) {
    // One driver can be opened for several files, so the counts, names and marks of the previous
    // one have to go. A new member that gathers losses needs its reset here too, or its entries
    // would show up in the next file's notes. m_mask and m_withLose are missing because
    // OutHeader() sets them.
    m_firstPredicted = {};
    m_predictedCount = 0;
    m_firstLumpSumPriceDropped = {};
    m_lumpSumPricesDropped = 0;
    m_elements = 0;
    m_unheldAssignments = {};
    m_zeroQuantities = {};
    m_zeroNamedAt = 0;
    m_positionOz.Empty();
    m_unitLosses = {};
    m_markLosses = {};
    m_catalogAssigns = m_splitAssignsCut = m_textAssigns = {};
    m_assignsNamedAt = m_textAssignsNamedAt = 0;
    m_groupOz.Empty();
    m_headAssigns = false;
    m_bidderComments = m_subDescriptionPrices = m_notesDropped = m_sharesDropped = m_changeOrderStatus = m_titlesCut =
        m_noteChangeOrders = m_executionChangeOrders = {};
    m_noteChangeOrdersNamedAt = m_executionChangeOrdersNamedAt = 0;
    m_pricesNamedAt = m_notesNamedAt = 0;
    m_formatLosses.Clear();
    m_linesFormatting = {};
    // The answer is GoOn whatever the fault, so a message alone does not stop the export; failure
    // shows in the results that the writer's functions return. The lambda holds `this`, so the
    // driver must stay alive while the writer can send messages.
    const auto takeMessage = [this](const VunLvGaebMessage& message) {
        AddMessage({.line = message.lineNumber, .text = message.text, .code = static_cast<int>(message.fault)});
        return VunLvGaebAnswer::GoOn;
    };
    // Only keepUnderscores is taken from the record options, as it depends on the link alone.
    // Their withLose is not settled before OutHeader() and must not be used at this point.
    m_writer = VunLvGaebExpOpen(path, {.conversion = VunLvGaebExpConversion::AnsiToOem,
                                       .longOz = type != LvExportType::Gaeb90,
                                       .keepUnderscores = GetRecordOptions().keepUnderscores,
                                       .dialect = DialectOf(type),
                                       .replaceWhenComplete = true,
                                       .onMessage = takeMessage});
    // The Out methods dereference m_writer without a check, so they may run only after Open() has
    // returned true.
    if (!m_writer) {
        AddError(VunFileErrMsg(FileMsg::CannotOpen, path, false));
    }
    return m_writer != nullptr;
}

// The notes are added before `ok` is looked at, so a failed export reports the losses found up to
// then as well.
bool CVunLvGAEB90ExpDriver::Close(bool ok) {
    // Only the first OZ is kept, with a count. Three positions with a predicted quantity give one
    // note that names the first of them and the number 3.
    if (m_predictedCount > 0) {
        AddNote(VunResChainArgGet(Gaeb90ExportMsg::PredictedQuantityDropped, m_firstPredicted, m_predictedCount));
    }
    if (m_lumpSumPricesDropped > 0) {
        AddNote(VunResChainArgGet(Gaeb90ExportMsg::LumpSumPriceDropped, m_firstLumpSumPriceDropped,
                                  m_lumpSumPricesDropped));
    }
    if (!m_unheldAssignments.IsEmpty()) {
        AddNote(VunResChainArgGet(Gaeb90ExportMsg::AssignmentsDropped, m_unheldAssignments.Text()));
    }
    if (!m_zeroQuantities.IsEmpty()) {
        AddNote(VunResChainArgGet(Gaeb90ExportMsg::ZeroQuantitiesDropped, m_zeroQuantities.Text()));
    }
    for (const chain& text : m_formatLosses.Texts(Gaeb90ExportMsg::FormattingDropped)) {
        AddNote(text);
    }
    m_unitLosses.Report(*this, "GAEB90");
    m_markLosses.Report(*this, chain(GetDataKind()));
    // The pairs hold pointers, so no list is copied. The loop suits texts whose only placeholder
    // is the list itself; NotesDropped stands apart below because it takes the data kind as its
    // first argument.
    for (const auto& [list, text] :
         {std::pair{&m_catalogAssigns, Gaeb90ExportMsg::CatalogAssignsDropped},
          std::pair{&m_splitAssignsCut, Gaeb90ExportMsg::SplitAssignsCut},
          std::pair{&m_textAssigns, Gaeb90ExportMsg::TextAssignsDropped},
          std::pair{&m_titlesCut, Gaeb90ExportMsg::TitlesCut},
          std::pair{&m_changeOrderStatus, Gaeb90ExportMsg::ChangeOrderStatusDropped},
          std::pair{&m_noteChangeOrders, Gaeb90ExportMsg::NoteChangeOrdersDropped},
          std::pair{&m_executionChangeOrders, Gaeb90ExportMsg::ExecutionChangeOrdersDropped},
          std::pair{&m_bidderComments, Gaeb90ExportMsg::BidderCommentsDropped},
          std::pair{&m_sharesDropped, Gaeb90ExportMsg::SharesDropped},
          std::pair{&m_subDescriptionPrices, Gaeb90ExportMsg::SubDescriptionPricesDropped}}) {
        if (!list->IsEmpty()) {
            AddNote(VunResChainArgGet(text, list->Text()));
        }
    }
    if (!m_notesDropped.IsEmpty()) {
        AddNote(VunResChainArgGet(Gaeb90ExportMsg::NotesDropped, chain(GetDataKind()), m_notesDropped.Text()));
    }
    if (m_headAssigns) {
        AddNote(VunResText(Gaeb90ExportMsg::HeadAssignsDropped));
    }
    // The writer is dropped without VunLvGaebExpClose(), so a failed export is not finished like a
    // complete one.
    if (!ok) {
        m_writer.reset();
        return false;
    }
    return VunLvGaebExpClose(m_writer) == VunLvGaebResult::Ok;
}

bool CVunLvGAEB90ExpDriver::OutHeader(const CVunLvHeader& header) {
    m_mask = header.ozMask;
    m_withLose = m_mask.HasLotLevel();
    // Two masks are in play: m_mask keeps the lot level, which MakeGaeb90Group() is given later,
    // while the check sees only the levels within a lot. Without lots they are the same.
    const LvOzMask written =
        m_withLose ? LvOzMask::FromMaskText(VunGaebOzMaskWithinLos(m_mask.ToSimpleMaskText())) : m_mask;
    if (!CheckOzMaskForExport(written, GetExportType(), true)) {
        return false;
    }
    for (const LvText& remark : header.preliminaryRemarks) {
        // The flag is true for the first line of each remark and false for its other lines, so the
        // writer can tell where a new remark begins.
        bool first = true;
        for (const VunLvGaebTextLine& line : BuildGaeb90TextLines(
                 *this, remark, LvTextContext::AddText, LvTextPart::Long, kGaeb90RemarkWidth, &m_linesFormatting)) {
            VunLvGaebExpPutVertragRegEx(*m_writer, line.text, VunLvGaebBlock::BeforeLv, std::exchange(first, false));
        }
    }
    // The remarks stand in no group, hence the empty name. Taking their formatting now keeps it
    // from being counted for the title of the first group.
    m_formatLosses.AddInGroup({}, TakeLinesFormatting());
    // Private lines belong to the record that is written next, so the attributes of the head have
    // to come before VunLvGaebExpHeader().
    PutUserAttributes(header.userAttributes);
    const VunLvGaebHeader record = MakeGaeb90Header(header, GetRecordOptions());
    if (const chain cut = CutHeaderTexts(record); !cut.IsEmpty()) {
        AddNote(VunResChainArgGet(Gaeb90ExportMsg::HeaderTextsCut, cut));
    }
    Gaeb90HeadLosses(header, record, HasRemarkShortTexts(*this, header)).Report(*this, "GAEB90");
    if (VunLvGaebExpHeader(*m_writer, record) != VunLvGaebResult::Ok) {
        return false;
    }
    m_headAssigns = !header.catalogAssigns.empty() || !header.projectCatalogAssigns.empty() ||
                    !header.awardCatalogAssigns.empty() || !header.catalogs.empty();
    return true;
}

bool CVunLvGAEB90ExpDriver::OutGruppe(const CVunLvGruppe& group) {
    Gaeb90TextLines title = BuildGaeb90TextLines(*this, group.title, LvTextContext::GroupLabel, LvTextPart::Short,
                                                 kGaeb90TitleWidth, &m_linesFormatting);
    // This has to be found out before the resize, which loses the true number of lines. The min
    // keeps a short title from being filled up with empty lines: one of 3 lines stays at 3, one of
    // 11 is cut to 9.
    const bool titleCut = title.size() > kGaeb90TitleLines;
    title.resize(std::min<std::size_t>(title.size(), kGaeb90TitleLines));
    const VunLvGaebPos record = MakeGaeb90Group(group, m_mask, GetRecordOptions());
    // This check comes before CountElement(), so a group that is refused gets no number and
    // appears in no list.
    if (record.losNumber.Len() > kLosNumberWidth) {
        AddError(VunResChainArgGet(Gaeb90ExportMsg::LosNumberTooLong, group.oz.GetShownText()));
        return false;
    }
    // A bid has no group records; a group record has no place for "not applicable" or a change order.
    const bool isBid = GetDataKind() == GaebPhase::kBid;
    m_markLosses.AddGroup(group,
                          LostMarks(LostMark::Alternative).If(isBid) | LostMark::NotApplicable | LostMark::ChangeOrder);
    // The count must go up before the lists below are filled, as they use m_elements as the number
    // of this group.
    CountElement(group.oz, group.ausfArt, !isBid);
    m_groupOz = group.oz.GetShownText();
    // With no position current, OutUB() leaves out the notes on prices and assignments that it
    // would otherwise give under the last position of the previous group.
    m_positionOz.Empty();
    if (titleCut && !isBid) {
        m_titlesCut.Add(m_elements, m_groupOz);
    }
    // The formatting is taken in a bid as well, though it is not reported there. Otherwise it
    // would remain in m_linesFormatting and be charged to the next text.
    if (const richtext::Formatting formatting = TakeLinesFormatting(); !isBid) {
        m_formatLosses.AddTitle(m_elements, m_groupOz, formatting);
    }
    if (group.changeOrderStatus != LvChangeOrderStatus::None) {
        m_changeOrderStatus.Add(m_elements, m_groupOz);
    }
    if (!group.catalogAssigns.empty()) {
        m_catalogAssigns.Add(m_elements, m_groupOz);
        m_assignsNamedAt = m_elements;
    }
    PutLines(std::move(title), VunLvGaebTextList::Short);
    return Write(record, group.userAttributes);
}

bool CVunLvGAEB90ExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    // Both losses are noted before the phase is checked, so they are reported even where the note
    // itself is left out below.
    if (!note.changeOrderNo.IsEmpty()) {
        NameByGroup(m_noteChangeOrders, m_noteChangeOrdersNamedAt);
    }
    if (!note.catalogAssigns.empty()) {
        NameByGroup(m_textAssigns, m_textAssignsNamedAt);
    }
    if (GetDataKind() == GaebPhase::kCostEstimate || GetDataKind() == GaebPhase::kBid) {
        if (m_notesNamedAt != m_elements || m_notesDropped.IsEmpty()) {
            m_notesDropped.Add(m_elements, m_groupOz.IsEmpty() ? chain("LV") : m_groupOz);
            m_notesNamedAt = m_elements;
        }
        // Leaving out a note is a reported loss and no failure, so the result is true and the
        // export goes on.
        return true;
    }
    VunLvGaebPos record = MakeRecord(VunLvGaebKind::Hint, Depth(note.level));
    record.standardTextNumber = note.description.Details().stlnr;
    record.hasClientCompletions = note.description.complTSA;
    PutLines(GetNoteLines(note.description), VunLvGaebTextList::Long);
    m_formatLosses.AddInGroup(m_groupOz, TakeLinesFormatting());
    return Write(record, note.userAttributes);
}

// The mark keeps the element count of the last entry, so texts with no group or position between
// them share one. If a group is element 4 and two notes follow it, the first adds the group and
// sets the mark to 4, and the second finds 4 again and adds nothing.
void CVunLvGAEB90ExpDriver::NameByGroup(PositionList& list, std::size_t& namedAt) const {
    // Before the first group or position the count is 0, as the mark of one named nowhere yet.
    if (namedAt != m_elements || list.IsEmpty()) {
        list.Add(m_elements, m_groupOz.IsEmpty() ? chain("LV") : m_groupOz);
        namedAt = m_elements;
    }
}

// A note has a long text only.
Gaeb90TextLines CVunLvGAEB90ExpDriver::GetNoteLines(const LvDescription& description) {
    // The short text is broken at the width of the long text because it may take the long text's
    // place. Both calls also add to m_linesFormatting, whichever text is used in the end.
    Gaeb90TextLines shortText = GetLines(description, LvTextPart::Short, kGaeb90LongTextWidth);
    Gaeb90TextLines longText = GetLines(description, LvTextPart::Long, kGaeb90LongTextWidth);
    // Without a short text there is nothing to report, and addNote below relies on a first line to
    // quote.
    if (shortText.empty()) {
        return longText;
    }
    const auto addNote = [&](TextId text) { AddNote(VunResChainArgGet(text, shortText.front().text)); };
    // From here on there is a short text. If long texts are not wanted, both are dropped; if there
    // is no long text, the short one is written in its place; if there are both, the long one
    // wins. Each case has its own message.
    if (!WantLongText()) {
        addNote(Gaeb90ExportMsg::NoteDropped);
        return {};
    }
    if (longText.empty()) {
        addNote(Gaeb90ExportMsg::NoteShortTextMoved);
        return shortText;
    }
    addNote(Gaeb90ExportMsg::NoteShortTextDropped);
    return longText;
}

bool CVunLvGAEB90ExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& execution) {
    // The assignments of the execution and those of its parts count alike, since all of them are
    // named by the group.
    const bool assigned = !execution.catalogAssigns.empty() ||
                          std::ranges::any_of(execution.descriptions,
                                              [](const LvDescription& part) { return !part.catalogAssigns.empty(); });
    if (assigned) {
        NameByGroup(m_textAssigns, m_textAssignsNamedAt);
    }
    // Record 21 alone has a field for a change order.
    if (!execution.changeOrderNo.IsEmpty()) {
        NameByGroup(m_executionChangeOrders, m_executionChangeOrdersNamedAt);
    }
    VunLvGaebPos record = MakeRecord(VunLvGaebKind::Execution, Depth(execution.level));
    record.executionNumber = execution.number;
    record.executionTitle = execution.title;
    // The record with number and title comes first, then one record for each part. The first
    // failure ends the sequence, and an execution without parts succeeds with its first record
    // alone. The user attributes go with that first record only.
    return Write(record, execution.userAttributes) &&
           std::ranges::all_of(execution.descriptions, [this](const LvDescription& description) {
               VunLvGaebPos part = MakeRecord(VunLvGaebKind::ExecutionText);
               PutDescription(description, part);
               m_formatLosses.AddInGroup(m_groupOz, TakeLinesFormatting());
               return Write(part, {});
           });
}

bool CVunLvGAEB90ExpDriver::OutPosition(const CVunLvPosition& position) {
    // The count goes up only where a predicted quantity is set, and the OZ is stored only while
    // the count was still 0.
    if (position.Details().predictedQuantity.IsSet() && m_predictedCount++ == 0) {
        m_firstPredicted = position.oz.GetShownText();
    }
    VunLvGaebPos record = MakeGaeb90Position(position, GetRecordOptions());
    m_unitLosses.AddPosition(position, record.unitPrice != 0 && !VunLvGaebExpDropsUnitPrice(record));
    // The conditions are tested from left to right, so the count goes up only if the others hold.
    // A unit price of 50 with a total of 0 is counted when the writer drops unit prices for this
    // record; with a total of 500 it is not.
    if (record.unitPrice != 0 && record.total == 0 && VunLvGaebExpDropsUnitPrice(record) &&
        m_lumpSumPricesDropped++ == 0) {
        m_firstLumpSumPriceDropped = position.oz.GetShownText();
    }
    return WritePosition(position, std::move(record));
}

bool CVunLvGAEB90ExpDriver::OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
    // An unsuitable kind of surcharge gives a note only; the position is still written.
    if (position.surchargeKind != CVunLvZuschlagsPosition::Kind::Kennzeichen) {
        AddNote(VunResChainArgGet(Gaeb90ExportMsg::UnknownSurchargeKind, position.oz.GetShownText()));
    }
    return WritePosition(position, MakeGaeb90Surcharge(position, GetRecordOptions()));
}

bool CVunLvGAEB90ExpDriver::OutUB(const CVunLvUB& subDescription) {
    m_unitLosses.AddSubDescription(subDescription);
    const bool priced = subDescription.unitPrice.IsSet() || subDescription.total.IsSet();
    // Several priced sub-descriptions give one entry. If the position is element 7, the first sets
    // m_pricesNamedAt to 7 and the next ones find their position named already.
    if (GetLink().withPrices && priced && !m_positionOz.IsEmpty() && m_pricesNamedAt != m_elements) {
        m_subDescriptionPrices.Add(m_elements, m_positionOz);
        m_pricesNamedAt = m_elements;
    }
    // NoteCatalogAssigns() sets the same mark, so a position that was listed for its own
    // assignments is not listed again for those of its sub-descriptions.
    if (!subDescription.catalogAssigns.empty() && !m_positionOz.IsEmpty() && m_assignsNamedAt != m_elements) {
        m_catalogAssigns.Add(m_elements, m_positionOz);
        m_assignsNamedAt = m_elements;
    }
    VunLvGaebPos record = MakeGaeb90SubDescription(subDescription);
    NoteZeroQuantity(record, gaeb90::kSubQuantity);
    PutDescription(subDescription.description, record);
    m_formatLosses.Add(m_elements, m_positionOz, TakeLinesFormatting());
    return Write(record, subDescription.userAttributes);
}

Gaeb90RecordOptions CVunLvGAEB90ExpDriver::GetRecordOptions() const {
    return {.withPrices = GetLink().withPrices,
            .isCostEstimate = GetDataKind() == GaebPhase::kCostEstimate,
            .keepUnderscores = !GetLink().omittedLevelsAllowed,
            .withLose = m_withLose};
}

// The writer counts the levels of groups, and a Los is none.
int CVunLvGAEB90ExpDriver::Depth(int level) const {
    // With lots, levels 2 and 3 become 1 and 2. Level 1 would become 0 and is held at 1.
    return m_withLose ? std::max(level - 1, 1) : level;
}

Gaeb90TextLines CVunLvGAEB90ExpDriver::GetLines(const LvDescription& description, LvTextPart part, std::size_t width) {
    // What the text loses in formatting is added to m_linesFormatting, so the caller has to fetch
    // it with TakeLinesFormatting() before lines are made for another element.
    return BuildGaeb90TextLines(*this, description.text, LvTextContext::Description, part, width, &m_linesFormatting);
}

void CVunLvGAEB90ExpDriver::PutLines(Gaeb90TextLines lines, VunLvGaebTextList list) {
    VunLvGaebExpPutText(*m_writer, std::move(lines), list);
}

void CVunLvGAEB90ExpDriver::PutPrivateLines(const std::vector<chain>& lines) {
    for (const chain& line : lines) {
        VunLvGaebExpPutPrivateZA(*m_writer, line);
    }
}

void CVunLvGAEB90ExpDriver::PutUserAttributes(const LvUserAttributes& attributes) {
    for (const LvUserAttribute& attribute : attributes) {
        PutPrivateLines(BuildGaeb90PrivateLines(attribute));
    }
}

// Fills in the fields of the record that come from the description and hands over its lines, but
// does not write the record. The caller must call Write() next, before lines of another element
// are handed over.
void CVunLvGAEB90ExpDriver::PutDescription(const LvDescription& description, VunLvGaebPos& record) {
    // The reference to a standard text goes one way or the other: with a catalogue name as private
    // lines, otherwise as the number in the record.
    if (description.Details().stlb && !description.Details().stlb->catalogName.IsEmpty()) {
        PutPrivateLines(BuildGaeb90StlbLines(*description.Details().stlb));
    } else {
        record.standardTextNumber = description.Details().stlnr;
    }
    record.hasClientCompletions = description.complTSA;
    record.hasBidderCompletions = description.complTSB;
    if (WantShortText()) {
        PutLines(GetLines(description, LvTextPart::Short, kGaeb90ShortTextWidth), VunLvGaebTextList::Short);
    }
    // Even a file without long texts takes the bidder's completions from them.
    PutLines(GetLines(description, LvTextPart::Long, kGaeb90LongTextWidth), VunLvGaebTextList::Long);
}

void CVunLvGAEB90ExpDriver::CountElement(const LvOzValue& oz, const LvAusfArt& art, bool writesAssignment) {
    // The element is counted even where its assignment is not written, because the other lists and
    // marks depend on the number.
    ++m_elements;
    if (writesAssignment && art.kind != LvAusfArt::Kind::Normal && !Gaeb90HoldsAssignment(art)) {
        m_unheldAssignments.Add(m_elements, oz.GetShownText());
    }
}

bool CVunLvGAEB90ExpDriver::WritePosition(const CVunLvPosition& position, VunLvGaebPos record) {
    // A bid writes the record of the quantity, which holds the marks, only where the bidder gives the quantity; a
    // surcharge has no quantity there.
    const bool writesMarks = GetDataKind() != GaebPhase::kBid || record.asksQuantity;
    const bool writesQuantity = record.surchargeMark != 'Z' && writesMarks;
    constexpr LostMarks kMarksOfTheRecord = LostMarks(LostMark::Alternative) | LostMark::Provisional |
                                            LostMark::LeadDescription | LostMark::NotApplicable |
                                            LostMark::ToBeSurcharged | LostMark::Surcharge | LostMark::ChangeOrder;
    m_markLosses.AddPosition(position, kMarksOfTheRecord.If(!writesMarks), record.surchargeMark == 'Z');
    // The count and m_positionOz have to be set before the notes that follow, which use both, and
    // before the sub-descriptions that come after this position.
    CountElement(position.oz, position.ausfArt, writesMarks);
    m_positionOz = position.oz.GetShownText();
    NoteCatalogAssigns(position);
    if (position.Details().changeOrderStatus != LvChangeOrderStatus::None) {
        m_changeOrderStatus.Add(m_elements, m_positionOz);
    }
    if (!position.Details().bidderComments.empty()) {
        m_bidderComments.Add(m_elements, m_positionOz);
    }
    // The file has four shares of a unit price.
    if (GetLink().withPrices &&
        std::any_of(position.Details().upShares.begin() + kVunLvGaebShares, position.Details().upShares.end(),
                    [](const LvNumber& share) { return share.IsSet() && share.GetValue() != 0; })) {
        // Only shares after the first kVunLvGaebShares count, and only with a value other than 0:
        // a fifth share that is set to 0 loses nothing.
        m_sharesDropped.Add(m_elements, m_positionOz);
    }
    if (writesQuantity) {
        NoteZeroQuantity(record, gaeb90::kPositionQuantity);
    }
    PutDescription(position.description, record);
    m_formatLosses.Add(m_elements, m_positionOz, TakeLinesFormatting());
    // The partial quantities are handed to the writer before the record of their position, like
    // its lines of text.
    for (const LvTeilMenge& part : position.Details().partialQuantities) {
        VunLvGaebExpPutMengen(*m_writer, MakeGaeb90Quantity(part, position));
    }
    return Write(record, position.userAttributes);
}

void CVunLvGAEB90ExpDriver::NoteCatalogAssigns(const CVunLvPosition& position) {
    const gaeb90::Columns idColumns = gaeb90::kPartialQuantityTexts[1].at;
    const gaeb90::Columns codeColumns = gaeb90::kPartialQuantityTexts[2].at;
    // The two findings are independent, so a position can be in both lists. Its own assignments
    // are always a loss; one assignment without a share on a partial quantity is none, while a
    // second one is.
    bool dropped = !position.catalogAssigns.empty();
    bool cut = false;
    for (const LvTeilMenge& part : position.Details().partialQuantities) {
        // The first assignment is the one in the partial quantity's id and code; a share has no place.
        dropped = dropped || part.catalogAssigns.size() > 1 ||
                  std::ranges::any_of(part.catalogAssigns, [](const LvCatalogAssign& assign) {
                      return assign.shareKind != LvCatalogAssign::ShareKind::None;
                  });
        // An id of 20 characters fits and one of 21 is cut; for the code the limit is 12.
        // std::cmp_greater compares correctly even if the width is a signed number.
        cut = cut || std::cmp_greater(Trimmed(part.catalogId.View()).size(), idColumns.Width()) ||
              std::cmp_greater(Trimmed(part.catalogCode.View()).size(), codeColumns.Width());
    }
    if (dropped) {
        m_catalogAssigns.Add(m_elements, m_positionOz);
        m_assignsNamedAt = m_elements;
    }
    if (cut) {
        m_splitAssignsCut.Add(m_elements, m_positionOz);
    }
}

// A sub-description's 0 is named by its position, and a position once for all of them.
void CVunLvGAEB90ExpDriver::NoteZeroQuantity(const VunLvGaebPos& record, const gaeb90::QuantityColumns& at) {
    // The unit is compared as its column will show it, cut to the width and trimmed, because that
    // is all a reader can go by.
    const std::string_view writtenUnit = Trimmed(record.unit.View().substr(0, at.unit.Width()));
    // A quantity that was not given is no loss, so quantityGiven is needed to tell it from a given
    // 0. The mark keeps a position and its sub-descriptions to one entry.
    if (record.quantityGiven && record.quantity == 0 && !EqualsNoCase(writtenUnit, gaeb90::kLumpSumUnit) &&
        m_zeroNamedAt != m_elements) {
        m_zeroQuantities.Add(m_elements, m_positionOz);
        m_zeroNamedAt = m_elements;
    }
}

bool CVunLvGAEB90ExpDriver::Write(const VunLvGaebPos& record, const LvUserAttributes& attributes) {
    // The attributes become private lines of the next record, so they have to be handed over
    // before the record is written.
    PutUserAttributes(attributes);
    return VunLvGaebExpPos(*m_writer, record) == VunLvGaebResult::Ok;
}
