/*
 * Reads a GAEB DA XML document as a row of LV elements. Open loads the document, chooses the data
 * to read, measures the OZ scheme and sets up the walker, and each of its failures ends in
 * Release. NextElement then moves the walker and tells the kind of element, and the matching Read
 * method fills an object from the element on which the walker stands. Groups that the file only
 * implies are handed out as pending groups while the walker's element is held back. Close passes
 * on the remaining messages and releases everything.
 */
#include "import/lv/gaebxml/driver.h"

#include <utility>

#include "base/gaeb90/partner_oz.h"
#include "base/messages.h"
#include "import/lv/gaebxml/content_breakdown.h"
#include "import/lv/gaebxml/readers/elements.h"
#include "import/lv/gaebxml/readers/header.h"
#include "import/lv/gaebxml/readers/order.h"
#include "import/lv/gaebxml/readers/qty_determ.h"
#include "import/lv/gaebxml/survey.h"
#include "import/lv/gaebxml/texts.h"
#include "lvmodel/driver/import_texts.h"
#include "lvmodel/gaeb_values.h"
#include "platform/gaeb/gaeb_sniffer.h"
#include "platform/os/code_page.h"

namespace {

// The first version that is refused; CheckVersion lets through whatever sorts before it.
constexpr std::string_view kFirstUnknownVersion = "3.4";

// Order items have no OZ and are numbered as they come.
constexpr std::string_view kOrderMask = "PPPPPP";

// The prefix of the root element decides the slot, whatever its case. A root without a prefix is
// plain GAEB DA XML.
constexpr std::pair<std::string_view, int> kRootPrefixes[] = {
    {"", LvImportSlot::kGaebDaXml},
    {"QVO", LvImportSlot::kQvo},
    {"DREMONA", LvImportSlot::kDremona},
};

struct DataElement {
    std::string_view name;
    LvDocumentKind kind;
    bool CVunLvDriverLink::*admission;  // null for what is always read
};

// Of a file that holds several, the first in this order counts.
constexpr DataElement kDataElements[] = {
    {"Award", LvDocumentKind::Award, nullptr},
    {"Order", LvDocumentKind::Order, &CVunLvDriverLink::acceptOrderData},
    {"QtyDeterm", LvDocumentKind::QtyDeterm, &CVunLvDriverLink::acceptQtyDeterm},
    {"Invoice", LvDocumentKind::Invoice, &CVunLvDriverLink::acceptInvoiceData},
};

// Orders and quantity determinations are named only if the link accepts them, so the message
// doesn't suggest a file that would be refused again.
void ShowNothingToRead(const CVunLvDriverLink& link) {
    chain text;
    text << GaebXmlImportMsg::NothingToRead << GaebXmlImportMsg::AwardKinds;
    if (link.acceptOrderData) {
        text << GaebXmlImportMsg::OrderKinds;
    }
    if (link.acceptQtyDeterm) {
        text << GaebXmlImportMsg::QtyDetermKind;
    }
    VunMsgError(Msg::Verbatim, text);
}

// Writes the decoded numbers back into the loaded document, so the survey, the scheme and the
// later readers all see the same RNoPart.
void DecodePartnerRNoParts(GaebNode root) {
    for (CVunLvGAEBDAXMLIterObj walker(root); walker.Next();) {
        if (const GaebNode element = walker.Element(); gaebxml::HasOz(walker.Name())) {
            element.SetAttribute("RNoPart", DecodePartnerOzText(element.Attribute("RNoPart")));
        }
    }
}

}  // namespace

int CVunLvGAEBDAXMLImpDriver::Probe(const std::filesystem::path& path) {
    const GaebSniffResult file = SniffGaebFile(path);
    for (const auto& [prefix, slot] : kRootPrefixes) {
        if (file.format == GaebFormat::DaXml && EqualsNoCase(file.rootPrefix, prefix)) {
            return slot;
        }
    }
    return LvImportSlot::kNone;
}

bool CVunLvGAEBDAXMLImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    SetIndex(slot);
    SetDocumentKind(LvDocumentKind::None);
    // What an earlier Open left behind goes first. The context must be created after this call,
    // because Release resets it.
    Release();
    m_elementTotal = 0;
    m_elementsRead = 0;
    m_context.emplace(*this);

    // The version is looked up only in a document that has loaded.
    if (!LoadGaebDocument(m_document, path) || !CheckVersion()) {
        Release();
        return false;
    }
    // The scheme is measured on the numbers as they are meant.
    if (Context().IsQvo() || Context().IsDremona()) {
        DecodePartnerRNoParts(Root());
    }
    // Sets m_data, on which WalkStart, the search for further LVs and the OZ scheme all depend.
    if (!ChooseData()) {
        SetDocumentKind(LvDocumentKind::None);
        Release();
        return false;
    }
    NameFurtherLvs();
    gaebxml::Survey survey = gaebxml::SurveyDocument(Root(), WalkStart(), !RenamesWhileReading());
    if (!BuildOzMask(survey.numbered)) {
        SetDocumentKind(LvDocumentKind::None);
        Release();
        return false;
    }
    survey.numbered = {};  // before the ID maps are built
    Context().BuildIdMaps(survey.identified);
    m_steps = std::move(survey.steps);
    // The walker goes either over the tree itself or over the steps that the survey recorded. The
    // steps must be in the member before the walker is built from them.
    m_walker = RenamesWhileReading() ? CVunLvGAEBDAXMLIterObj(WalkStart()) : CVunLvGAEBDAXMLIterObj(m_steps);
    m_elementTotal = 1 + survey.elementCount;  // with the header
    return true;
}

bool CVunLvGAEBDAXMLImpDriver::CheckVersion() const {
    const chain version = Root().Child("GAEBInfo").Text("Version");
    if (version < kFirstUnknownVersion) {
        return true;
    }
    VunMsgError(GaebXmlImportMsg::UnknownVersion, version);
    return false;
}

bool CVunLvGAEBDAXMLImpDriver::ChooseData() {
    // The order of the table decides. An award without a BoQ is passed over, and a later kind can
    // still be chosen.
    for (const auto& [name, kind, admission] : kDataElements) {
        m_data = Root().Child(name);
        // An award, a quantity determination or an invoice without its LV has nothing to be read.
        if (!m_data || (kind != LvDocumentKind::Order && !m_data.Child("BoQ"))) {
            continue;
        }
        if (admission && !(GetLink().*admission)) {
            // A kind that is present but not accepted ends the search instead of giving way to the
            // next one. A file with an order and an invoice is thus refused if orders are not
            // accepted, even if invoices are.
            break;
        }
        SetDocumentKind(kind);
        return true;
    }
    ShowNothingToRead(GetLink());
    return false;
}

bool CVunLvGAEBDAXMLImpDriver::BuildOzMask(const gaebxml::ElementList& numbered) {
    if (GetDocumentKind() == LvDocumentKind::Order) {
        Context().mask = LvOzMask::FromMaskText(kOrderMask);
        return true;
    }
    const GaebNode breakdown = gaebxml::DefinitionsOf(m_data).Child("BoQBkdn");
    // Without a breakdown an empty scheme goes in, and FitBreakdown then builds one from the
    // numbers in the file.
    const gaebxml::FittedBreakdown fitted =
        gaebxml::FitBreakdown(numbered, breakdown ? LvOzMask::FromGaebXml(breakdown) : LvOzMask());
    // Stored before the error is reported: ReportError's result decides whether Open goes on, and
    // if it does, the measured scheme is in place.
    Context().mask = fitted.mask;
    if (!breakdown) {
        return ReportError(VunResText(GaebXmlImportMsg::NoOzScheme));
    }
    // A misfit means that the declared scheme was replaced. The note names the first OZ that did
    // not fit.
    if (!fitted.firstMisfit.IsEmpty()) {
        AddNote(VunResChainArgGet(GaebXmlImportMsg::OzSchemeFromContent, fitted.firstMisfit));
    }
    return true;
}

void CVunLvGAEBDAXMLImpDriver::NameFurtherLvs() {
    if (GetDocumentKind() == LvDocumentKind::Order) {
        return;
    }
    const chain list = ListFurtherLvs(m_data, {"BoQ", "BoQInfo", "Item", "MarkupItem"});
    if (!list.IsEmpty()) {
        AddNote(VunResChainArgGet(LvImportMsg::FurtherLvsNotRead, list));
    }
}

GaebNode CVunLvGAEBDAXMLImpDriver::WalkStart() const {
    return GetDocumentKind() == LvDocumentKind::Order ? m_data : m_data.Child("BoQ");
}

void CVunLvGAEBDAXMLImpDriver::Close(bool /*ok*/) {
    // The messages come from the context and the document, so they must be collected before
    // Release clears both.
    Context().ReportUnheld();
    m_document.Check();
    CopyKitMessages(*this, m_document);
    Release();
}

void CVunLvGAEBDAXMLImpDriver::Release() {
    // The walker, the steps and the stored nodes refer to the document, so they are dropped before
    // it is cleared.
    m_walker = CVunLvGAEBDAXMLIterObj();
    m_steps = {};
    m_held = false;
    m_readElements.clear();
    m_data = {};
    m_context.reset();
    m_document.Clear();
}

LvElement CVunLvGAEBDAXMLImpDriver::NextElement() {
    // A pending group comes before all else. It is returned again on each call until ReadGruppe
    // takes it.
    while (!HasPendingGroup()) {
        // A held element was put off for a pending group. It is taken up again without moving the
        // walker, or it would be lost.
        const bool wasHeld = std::exchange(m_held, false);
        if (!wasHeld) {
            if (!m_walker.Next()) {
                return LvElement::End;
            }
            DropLeftElements();
        }
        const std::string_view name = m_walker.Name();
        const LvElement kind = gaebxml::KindOf(name);
        if (kind == LvElement::None) {
            // The list stays held as long as a level is missing, and each pass adds one blank
            // group. With three group levels and a last OZ on level 1, two groups come out before
            // the walker moves on to the positions.
            m_held = name == "Itemlist" && AddDummyGroup();
        } else if (wasHeld || !gaebxml::HasOz(name) || AcceptOz(kind)) {
            m_held = HasPendingGroup();
            if (!m_held) {
                // Only elements of the file are counted. Pending groups leave the loop without
                // coming here and don't change the progress.
                ++m_elementsRead;
                m_readElements.push_back({Element(), m_walker.Depth()});
                return kind;
            }
        }
    }
    return LvElement::Gruppe;
}

// The walk goes in document order and comes here at each step, so an element handed out holds the walker's element
// for as long as the walker stays deeper than it; those that hold it are on top of the list.
void CVunLvGAEBDAXMLImpDriver::DropLeftElements() {
    // If elements at depths 2, 3 and 4 were handed out and the walker now stands at depth 3, those
    // at 4 and 3 are dropped and the one at 2 stays.
    while (!m_readElements.empty() && m_readElements.back().depth >= m_walker.Depth()) {
        Context().Drop(m_readElements.back().element);
        m_readElements.pop_back();
    }
}

// False when the element is to be skipped. A group that its OZ implies becomes pending.
bool CVunLvGAEBDAXMLImpDriver::AcceptOz(LvElement kind) {
    const LvOzValue& oz = Context().OzOf(Element());
    if (!CheckOz(oz, kind)) {
        // The positions of a group stand by their own OZs, but sub-descriptions would join the position before.
        if (kind != LvElement::Gruppe) {
            m_walker.SkipContent();
        }
        return false;
    }
    // An element with an empty or faulty OZ is still read, but its OZ is not tracked, so no groups
    // are derived from it.
    if (!oz.IsEmpty() && !oz.error) {
        TrackOz(oz);
    }
    return true;
}

// Positions that stand above the deepest group level get a blank group for each level that is left out.
bool CVunLvGAEBDAXMLImpDriver::AddDummyGroup() {
    const LvOzValue& last = GetLastOz();
    if (last.levels >= Context().mask.GetGroupLevelCount()) {
        return false;
    }
    // The underscore stands for a blank number: after 01 the new group is 01._, and with no OZ
    // before it is _ alone.
    const LvOzValue dummy = LvOzValue::FromTextAndMask(last.formatted + (last.IsEmpty() ? "_" : "._"), Context().mask);
    // A quote in the last OZ swallows the new level, and the same group would be made for ever.
    if (dummy.levels <= last.levels) {
        return false;
    }
    SetPendingGroup(dummy);
    return true;
}

int CVunLvGAEBDAXMLImpDriver::GetProgress() {
    // With 199 elements and the header the total is 200, so 50 read elements give 25 percent. The
    // test avoids a division by zero before a file is open.
    return m_elementTotal < 1 ? 0 : static_cast<int>(m_elementsRead * 100 / m_elementTotal);
}

bool CVunLvGAEBDAXMLImpDriver::ReadHeader(CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    gaebxml::ReadHeader(Context(), m_data, header);
    // The header counts as one element, to match the 1 that Open adds to the total.
    ++m_elementsRead;
    return true;
}

bool CVunLvGAEBDAXMLImpDriver::ReadGruppe(CVunLvGruppe& group) {
    // A pending group has no element in the file. The walker already stands on what follows it, so
    // Element() must not be read for it.
    if (TakePendingGroup(group)) {
        return true;
    }
    if (GetDocumentKind() == LvDocumentKind::QtyDeterm) {
        gaebxml::ReadQtyDetermGruppe(Context(), Element(), group);
    } else {
        gaebxml::ReadGroup(Context(), Element(), group);
    }
    return true;
}

bool CVunLvGAEBDAXMLImpDriver::ReadHinweistext(CVunLvHinweistext& note) {
    note.level = LevelOfText();
    gaebxml::ReadNote(Context(), Element(), note);
    return true;
}

bool CVunLvGAEBDAXMLImpDriver::ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) {
    description.level = LevelOfText();
    gaebxml::ReadExecutionDescription(Context(), Element(), description);
    return true;
}

bool CVunLvGAEBDAXMLImpDriver::ReadPosition(CVunLvPosition& position) {
    switch (GetDocumentKind()) {
        case LvDocumentKind::Order: gaebxml::ReadOrderItem(Context(), Element(), position); break;
        case LvDocumentKind::QtyDeterm: gaebxml::ReadQtyDetermPosition(Context(), Element(), position); break;
        // Awards and invoices share this reader.
        default: gaebxml::ReadPosition(Context(), Element(), position);
    }
    return true;
}

bool CVunLvGAEBDAXMLImpDriver::ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    gaebxml::ReadSurchargePosition(Context(), Element(), position);
    return true;
}

bool CVunLvGAEBDAXMLImpDriver::ReadUB(CVunLvUB& subDescription) {
    gaebxml::ReadSubDescription(Context(), Element(), subDescription);
    return true;
}

int CVunLvGAEBDAXMLImpDriver::LevelOfText() const {
    // A text among the positions of a list gets the position level; elsewhere it gets the level of
    // the group around it.
    return m_walker.IsInItemlist() ? m_context->mask.GetPositionLevel() : m_walker.GroupLevel();
}
