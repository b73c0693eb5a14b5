/*
 * Turns the stream of calls for one LV into a GAEB 2000 tree in m_document, which Close saves.
 * OutHeader comes first and picks the kind: an award, whose elements find their place through
 * m_groups, or an order, whose positions go to m_order. An award position stays open in m_composed
 * so that sub-descriptions can still join it; the next position or Close finishes it. Alongside,
 * m_total gathers the amounts for sums the LV does not give, and the loss collectors gather what
 * has to be reported after a successful save.
 */
#include "exportdriver/gaeb2000/gaeb2000_exporter.h"

#include <algorithm>
#include <utility>

#include "base/texts/texts.h"
#include "exportdriver/gaeb/export_texts.h"
#include "exportdriver/gaeb2000/element_writers.h"
#include "exportdriver/gaeb2000/header_writer.h"
#include "exportdriver/gaeb2000/text_writers.h"
#include "exportdriver/gaeb2000/value_writers.h"
#include "lvmodel/gaeb_values.h"

using namespace gaeb2000_export;

bool CVunLvGAEB2000ExpDriver::Open(const std::filesystem::path& /*path*/, LvExportType /*type*/) {
    Clear();
    return true;
}

// The open position is finished and the computed sums are added before Save, since both still
// change the tree. When ok is false nothing is saved, yet the kit's messages are still copied and
// the state is cleared.
bool CVunLvGAEB2000ExpDriver::Close(bool ok) {
    m_composed.Finish();
    AddComputedTotal();
    const bool saved = ok && m_document.Save(GetExportPath());
    // The notes tell what is missing from the saved file, so a failed or cancelled export gives
    // none of them.
    if (saved) {
        m_losses.Report(*this, chain(m_context.dataKind));
        if (!m_context.headCuts.empty()) {
            // All cuts of the header share one note, joined with commas: two cuts A and B give "A,
            // B". Cut item texts get a note each further down.
            chain cuts;
            for (const chain& cut : m_context.headCuts) {
                cuts << (cuts.IsEmpty() ? "" : ", ") << cut;
            }
            AddNote(VunResChainArgGet(GaebExportMsg::HeaderTextsCut, "GAEB2000", cuts));
        }
        m_headLosses.Report(*this, "GAEB2000");
        for (const chain& cut : m_context.itemCuts.Texts()) {
            AddNote(VunResChainArgGet(GaebExportMsg::ItemTextsCut, "GAEB2000", cut));
        }
        m_unitLosses.Report(*this, "GAEB2000");
        if (!m_subDescriptionAssigns.IsEmpty()) {
            AddNote(VunResChainArgGet(GaebExportMsg::SubDescriptionAssignsLost, chain(m_context.dataKind),
                                      m_subDescriptionAssigns.Text()));
        }
        // The two collectors differ only in their message. A text that lost both a catalogue
        // assignment and its change order puts its group into both.
        for (const auto& [losses, text] : {std::pair{&m_textAssigns, GaebExportMsg::TextAssignsLost},
                                           std::pair{&m_textChangeOrders, GaebExportMsg::TextChangeOrdersLost}}) {
            if (!losses->groups.IsEmpty()) {
                AddNote(VunResChainArgGet(text, chain(m_context.dataKind), losses->groups.Text()));
            }
        }
        for (const chain& text : m_formatLosses.Texts(GaebExportMsg::Gaeb2000FormattingLost)) {
            AddNote(text);
        }
    }
    // Has to run before Clear, which empties the document that the messages are copied from.
    CopyKitMessages(*this, m_document);
    Clear();
    return saved;
}

// Runs at Open and again at the end of Close, so one driver object can export several LVs in turn.
// The nodes held in the members are let go before the document itself is cleared. The format
// losses and their element counter are not reset here but in SetContext, once the header is known.
void CVunLvGAEB2000ExpDriver::Clear() {
    SetDocumentKind(LvDocumentKind::None);
    m_losses = {};
    m_headLosses = {};
    m_groups = {};
    m_order.reset();
    m_lastPosition = {};
    m_lastPositionIsLead = false;
    m_composed.Drop();
    m_mayWriteAhead = true;
    m_lvInfo = {};
    m_lvSums = {};
    m_total = {};
    m_openGroups.clear();
    m_computesGroupSums = false;
    m_unitLosses = {};
    m_positionCount = 0;
    m_lastPositionOz.Empty();
    m_subDescriptionAssigns = {};
    m_textAssigns = {};
    m_textChangeOrders = {};
    // m_context is bound to this driver and to m_losses, so it is not replaced as a whole; its
    // collected cuts and counter are reset one by one, and SetContext sets the rest.
    m_context.headCuts.clear();
    m_context.itemCuts = {};
    m_context.orderItems = 0;
    m_document.Clear();
}

void CVunLvGAEB2000ExpDriver::AddComputedTotal() {
    // BeginAward sets this node only for a priced award whose header has no total. If it is null,
    // neither the LV nor its groups get computed sums.
    if (m_lvInfo) {
        // A copy of the header's sums in which just the total is replaced, so the other values
        // given there go out together with it.
        LvSums sums = m_lvSums;
        sums.summe = m_total.Total();
        AddComputedGroupSums();
        AddSums(m_lvInfo, sums, true);
    }
}

// The sums stand at the end of a group, which is not written ahead before the next element outside it.
void CVunLvGAEB2000ExpDriver::AddComputedGroupSums() {
    for (const ComputedTotal::Closed& closed : m_total.TakeClosed()) {
        // Ended groups are matched by their formatted OZ. Outside a bid m_openGroups is empty, so
        // each closed group is taken from m_total and skipped.
        const auto open = std::ranges::find(m_openGroups, closed.oz.formatted, &OpenGroup::oz);
        if (open == m_openGroups.end()) {
            continue;
        }
        // A group that came with its own sum keeps it and merely leaves the list. Otherwise the
        // computed total joins the other sums the group was given: positions of 100 and 50 in a
        // group without a sum give it 150.
        if (!closed.given) {
            LvSums sums = open->sums;
            sums.summe = closed.total;
            AddSums(open->element, sums, open->isLos);
        }
        m_openGroups.erase(open);
    }
}

bool CVunLvGAEB2000ExpDriver::OutHeader(const CVunLvHeader& header) {
    // Without an OZ mask no element could be placed, so the export stops before anything is put
    // into the tree.
    if (header.ozMask.IsEmpty()) {
        CheckOzMaskForExport(header.ozMask, GetExportType(), true);
        return false;
    }
    // Comes before the writers below, because they take the mask, the data kind and the text
    // wishes from m_context and not from the link or the export type.
    SetContext(header);
    AddFileInfo(m_context, m_document.Root(), header);
    if (!header.bidderClerk.IsEmpty()) {
        AddNote(VunResChainArgGet(GaebExportMsg::ClerkNotWritten, "GAEB2000", header.bidderClerk));
    }
    // An order needs three things at once: a receiver that accepts order data, a trade phase and
    // order data in the header. If one is lacking, the LV goes out as an award, and
    // AwardHeadLosses notes order data that was left behind.
    if (GetLink().acceptOrderData && GaebPhase::IsTrade(header.dp) && header.order) {
        SetDocumentKind(LvDocumentKind::Order);
        m_order.emplace(m_context, m_document.Root(), header);
    } else {
        BeginAward(header);
    }
    AddZusTexts(m_context, m_document.Root(), header.preliminaryRemarks, LvTextOrigin::Document);
    for (const LvText& remark : header.preliminaryRemarks) {
        m_formatLosses.AddInGroup({}, remark);
    }
    return true;
}

void CVunLvGAEB2000ExpDriver::SetContext(const CVunLvHeader& header) {
    // The user object may be missing or of another class. The cast then gives null and the texts
    // keep their RTF.
    const auto* own = dynamic_cast<const CVunLvUserKavroObject*>(header.userObject);
    // The texts of a bid are the bidder's completions, which stand in the long text.
    const bool isBid = header.dp == GaebPhase::kBid;
    m_context.mask = header.ozMask;
    m_context.catalogs = header.catalogs;
    m_context.dataKind = header.dp;
    // For a bid the two wishes of the caller are overridden: short texts off, long texts on.
    // AddLvInfo derives its KurzLang value from the same two flags.
    m_context.wantsShortText = WantShortText() && !isBid;
    m_context.wantsLongText = WantLongText() || isBid;
    m_context.withPrices = GetLink().withPrices;
    m_context.withoutRtf = own && own->textWithoutRtf;
    // Without RTF every text goes as plain text.
    m_formatLosses =
        m_context.withoutRtf ? FormatLosses() : FormatLosses(FormatLosses::kKeptBetweenForms, FormatLosses::kAll);
    m_formatElements = 0;
    m_context.isDulm = GetExportType() == LvExportType::Dulm;
}

void CVunLvGAEB2000ExpDriver::BeginAward(const CVunLvHeader& header) {
    // A data kind outside the range is reported as an error, but the tree is still built.
    if (header.dp < GaebPhase::kWorkDescription || header.dp > GaebPhase::kSupplement) {
        AddError(VunResChainArgGet(GaebExportMsg::NoAwardDataKind, header.dp));
    }
    SetDocumentKind(LvDocumentKind::Award);
    m_headLosses = AwardHeadLosses(header, HasRemarkShortTexts(*this, header));
    m_groups = GroupPath(AddAward(m_context, m_document.Root(), header), header.ozMask.GetGroupLevelCount(),
                         GetLink().omittedLevelsAllowed);
    if (m_context.withPrices && header.sums.summe.IsNull()) {
        // AddAward has already created this block. Its node is kept because the total is known
        // only in Close, and WriteAheadThrough passes it on so that the block stays in the tree
        // until then.
        m_lvInfo = m_groups.Lv().Child("LVInfo");
        m_lvSums = header.sums;
        m_computesGroupSums = header.dp == GaebPhase::kBid;
    }
}

bool CVunLvGAEB2000ExpDriver::OutGruppe(const CVunLvGruppe& group) {
    // An order has no groups, and an omitted level gets no block of its own. Both count as
    // success; what lies below an omitted level goes into the group above it.
    if (!IsAward() || m_groups.IsOmitted(group.oz, group.oz.levels)) {
        return true;
    }
    const GaebNode element = m_groups.AddGroup(group.oz);
    // The parent group was never written. Unlike a misplaced text or position, which only raises
    // an error, this makes the call fail.
    if (!element) {
        ReportMissingGroup(group.oz);
        return false;
    }
    m_total.AddGroup(group);
    m_formatLosses.AddTitle(++m_formatElements, group.oz.GetShownText(), group.title, true);
    // Runs while the new group is not yet in m_openGroups, so only groups that ended before it can
    // receive their sums here.
    AddComputedGroupSums();
    // WriteGroup fills the block first and returns the anchor in front of which later children go.
    // Only then does Enter make the group the innermost one.
    m_groups.Enter(group.oz, element, WriteGroup(m_context, element, group));
    if (m_computesGroupSums) {
        m_openGroups.push_back({.oz = group.oz.formatted,
                                .element = element,
                                .sums = group.sums,
                                .isLos = m_context.mask.GetLevelName(group.oz.levels) == "Los"});
    }
    return true;
}

bool CVunLvGAEB2000ExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    // When the group is missing, AddText has already reported it; the note is dropped and the
    // export goes on.
    if (const GaebNode element = AddText("Hinweis", note.level, GaebExportMsg::NoteWithoutGroup)) {
        WriteNote(m_context, element, note);
        m_formatLosses.AddInGroup(m_groups.TextHolder(note.level).oz, note.description.text);
        NoteTextLoss(note.level, !note.catalogAssigns.empty() || !note.description.catalogAssigns.empty(),
                     m_textAssigns);
        NoteTextLoss(note.level, !note.changeOrderNo.IsEmpty(), m_textChangeOrders);
    }
    return true;
}

bool CVunLvGAEB2000ExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& execution) {
    if (const GaebNode element = AddText("AusfBeschr", execution.level, GaebExportMsg::ExecutionWithoutGroup)) {
        WriteExecutionDescription(m_context, element, execution);
        for (const LvDescription& part : execution.descriptions) {
            m_formatLosses.AddInGroup(m_groups.TextHolder(execution.level).oz, part.text);
        }
        NoteTextLoss(execution.level,
                     !execution.catalogAssigns.empty() ||
                         std::ranges::any_of(execution.descriptions,
                                             [](const LvDescription& part) { return !part.catalogAssigns.empty(); }),
                     m_textAssigns);
        NoteTextLoss(execution.level, !execution.changeOrderNo.IsEmpty(), m_textChangeOrders);
    }
    return true;
}

bool CVunLvGAEB2000ExpDriver::OutPosition(const CVunLvPosition& position) {
    m_unitLosses.AddPosition(position, m_context.withPrices && position.unitPrice.IsSet());
    // Counted even when the position finds no group, so that the runs in the notes follow the
    // order of the LV and not that of the written blocks.
    ++m_positionCount;
    m_lastPositionOz = position.oz.GetShownText();
    m_lastPositionAssignsNamed = false;
    ++m_formatElements;
    if (m_order) {
        m_order->Write(position);
        m_formatLosses.AddPlain(m_formatElements, m_lastPositionOz, position.description.text);
        return true;
    }
    // The previous position must be complete before a new block is added and before it is written
    // ahead at the end of this method.
    m_composed.Finish();
    // AddPosition runs before the exchange, so previous holds the position before this one. If the
    // new one has no group, m_lastPosition becomes null, m_composed stays closed and the
    // sub-descriptions that follow are skipped.
    const GaebNode previous = std::exchange(m_lastPosition, AddPosition("Position", position.oz));
    if (m_lastPosition) {
        WritePosition(m_context, m_composed.Begin(m_lastPosition), position);
        m_formatLosses.Add(m_formatElements, m_lastPositionOz, position.description.text);
        m_lastPositionIsLead = position.leadDescription;
        m_total.AddPosition(position);
        AddComputedGroupSums();
    }
    // Comes last, since the sums of groups ended by this position had to be added while those
    // groups were still in the tree. With positions A, B and C, the call for C writes ahead
    // through B, while C stays open for sub-descriptions.
    WriteAheadThrough(previous);
    return true;
}

bool CVunLvGAEB2000ExpDriver::OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
    m_losses.AddIf(!IsAward(), Loss::SurchargePositions);
    ++m_positionCount;
    if (const GaebNode element = AddPosition("ZuschlPosition", position.oz)) {
        WriteSurchargePosition(m_context, element, position);
        m_formatLosses.Add(++m_formatElements, position.oz.GetShownText(), position.description.text);
        m_total.AddPosition(position);
        AddComputedGroupSums();
    }
    return true;
}

bool CVunLvGAEB2000ExpDriver::OutUB(const CVunLvUB& subDescription) {
    m_losses.AddIf(!IsAward(), Loss::SubDescriptions);
    m_unitLosses.AddSubDescription(subDescription);
    if (m_composed.IsOpen()) {
        const ComposedBlock position = m_composed.Content();
        // The mark has to stand once, before the first sub-description. With three of them and a
        // position that was no lead description, the first adds it and the other two find the flag
        // set.
        if (!std::exchange(m_lastPositionIsLead, true)) {
            position.AddText("LeitBeschr", "J");
        }
        WriteSubDescription(m_context, position.AddChild("UnterBeschr"), subDescription);
        m_formatLosses.Add(m_formatElements, m_lastPositionOz, subDescription.description.text);
        // The format's sub-description has no catalogue assignment; the position's list names it once.
        if (!subDescription.catalogAssigns.empty() && !std::exchange(m_lastPositionAssignsNamed, true)) {
            m_subDescriptionAssigns.Add(m_positionCount, m_lastPositionOz);
        }
    }
    return true;
}

GaebNode CVunLvGAEB2000ExpDriver::AddPosition(std::string_view name, const LvOzValue& oz) {
    const GaebNode element = m_groups.AddPosition(name, oz);
    if (!element && IsAward()) {
        ReportMissingGroup(oz);
    }
    return element;
}

GaebNode CVunLvGAEB2000ExpDriver::AddText(std::string_view name, int level, TextId error) {
    // In an order the text counts as a loss and raises no error; in an award a null node means
    // that its group is missing, which is an error.
    m_losses.AddIf(!IsAward(), Loss::Notes);
    const GaebNode element = m_groups.AddText(name, level);
    if (!element && IsAward()) {
        AddError(VunResChainArgGet(error, level));
    }
    return element;
}

void CVunLvGAEB2000ExpDriver::NoteTextLoss(int level, bool lost, TextLosses& losses) {
    if (!lost) {
        return;
    }
    const gaeb2000_export::GroupPath::Holder holder = m_groups.TextHolder(level);
    // The set lets each group through once per kind of loss: two notes in group number 2 name it a
    // single time. The LV has number 0 and no OZ, so it is named "LV".
    if (losses.numbers.insert(holder.number).second) {
        losses.groups.Add(holder.number, holder.oz.IsEmpty() ? chain("LV") : holder.oz);
    }
}

// Nothing is added before a position that is not the last one, nor to it.
void CVunLvGAEB2000ExpDriver::WriteAheadThrough(GaebNode position) {
    if (!position || !m_mayWriteAhead) {
        return;
    }
    if (!m_document.IsWritingAhead()) {
        // Tried at the first finished position. If it fails, the flag stays false until Clear and
        // the whole tree waits in memory for Save.
        m_mayWriteAhead = m_document.BeginWritingAhead(m_groups.Lv(), GetExportPath(), m_lvInfo);
    }
    m_document.WriteAheadThrough(position);
}

void CVunLvGAEB2000ExpDriver::ReportMissingGroup(const LvOzValue& oz) {
    AddError(VunResChainArgGet(GaebExportMsg::OzWithoutGroup, oz.GetShownText(), oz.LevelsWithoutIndex()));
}
