/*
 * Drives the import of a GAEB 2000 file from the loaded tree. Open loads the document, picks the
 * data block and lets the walker list the elements; ReadHeader then sets the OZ mask in the shared
 * context, so it has to run before the elements are read. After that NextElement reports a kind,
 * and the reader for that kind fills an object from the walker's current element. Close hands on
 * the messages and drops the tree.
 */
#include "import/lv/gaeb2000/gaeb2000_driver.h"

#include <utility>

#include "base/messages.h"
#include "import/lv/gaeb2000/element_readers.h"
#include "import/lv/gaeb2000/gaeb2000_texts.h"
#include "import/lv/gaeb2000/header_reader.h"
#include "import/lv/gaeb2000/order_readers.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/driver/import_texts.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/memory_guard.h"
#include "platform/gaeb/gaeb_sniffer.h"
#include "platform/os/tree_memory.h"

namespace {

// Of a file that holds several, the first in this order is read.
constexpr std::pair<std::string_view, LvDocumentKind> kDataBlocks[] = {
    {"Vergabe", LvDocumentKind::Award},
    {"Rechnung", LvDocumentKind::Invoice},
    {"LVKatalog", LvDocumentKind::Catalog},
    {"Bestellung", LvDocumentKind::Order},
};

}  // namespace

// Only the sniffed format and first key decide: _VUN_DULM as first key means the Dulm slot, any
// other GAEB 2000 file the general one.
int CVunLvGAEB2000ImpDriver::Probe(const std::filesystem::path& path) {
    const GaebSniffResult file = SniffGaebFile(path);
    if (file.format != GaebFormat::Gaeb2000) {
        return LvImportSlot::kNone;
    }
    return file.firstKey == "_VUN_DULM" ? LvImportSlot::kDulm : LvImportSlot::kGaeb2000;
}

// Resets what an earlier file left behind, so that one driver can open several files in turn. The
// code page must be set before the document is loaded.
bool CVunLvGAEB2000ImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) {
    SetIndex(slot);
    SetDocumentKind(LvDocumentKind::None);
    m_context.mask.Reset();
    m_context.checkedElement = {};
    m_walker = {};
    m_held = false;
    m_elementTotal = 0;
    m_elementsRead = 0;
    // The other modes leave both the context's flag and the document's code page as they were.
    if (mode == LvCodePageMode::DetectToAnsi || mode == LvCodePageMode::DetectToOem) {
        m_context.oemTexts = mode == LvCodePageMode::DetectToOem;
        m_document.SetTextCodePage(m_context.oemTexts ? GaebTextCodePage::Oem : GaebTextCodePage::Ansi);
    }

    if (!LoadGaebDocument(m_document, path)) {
        return false;
    }
    if (!ChooseData()) {
        m_document.Clear();
        VunMsgError(Gaeb2000ImportMsg::NoLv);
        return false;
    }
    NameFurtherLvs();
    // An order has its elements directly in the data block, the other kinds have them in the LV
    // inside it. Building the walker already goes through the whole tree, so its count is known at
    // once.
    m_walker = CVunLvGAEB2000IterObj(GetDocumentKind() == LvDocumentKind::Order ? m_data : m_data.Child("LV"));
    m_elementTotal = 1 + static_cast<long long>(m_walker.Count());  // and the header
    return true;
}

// The order of the table decides, not that of the file: if Rechnung stands before Vergabe, the
// award is still the one read. An order counts only if the link accepts order data; otherwise the
// search ends without a result.
bool CVunLvGAEB2000ImpDriver::ChooseData() {
    for (const auto& [name, kind] : kDataBlocks) {
        m_data = m_document.Root().Child(name);
        if (m_data && (kind != LvDocumentKind::Order || GetLink().acceptOrderData)) {
            SetDocumentKind(kind);
            return true;
        }
    }
    return false;
}

void CVunLvGAEB2000ImpDriver::NameFurtherLvs() {
    if (GetDocumentKind() == LvDocumentKind::Order) {
        return;
    }
    // Only the first LV of the block is read, so the user gets a note that lists the others.
    const chain list = ListFurtherLvs(m_data, {"LV", "LVInfo", "Position", "ZuschlPosition"});
    if (!list.IsEmpty()) {
        AddNote(VunResChainArgGet(LvImportMsg::FurtherLvsNotRead, list));
    }
}

// Messages are copied while the document still has them. The walker, the checked element and the
// data node all refer to the tree and are let go before it is cleared.
void CVunLvGAEB2000ImpDriver::Close(bool /*ok*/) {
    m_document.Check();
    CopyKitMessages(*this, m_document);
    m_walker = {};
    m_context.checkedElement = {};
    m_data = {};
    m_document.Clear();
    // The tree of the whole file is gone, and the export takes no tree pages or few.
    os::GiveBackWaitingTreePages();
}

// An element may need groups that the file leaves out. If TrackOz reports such groups, Gruppe is
// returned and the element is held; later calls hand out the pending groups, and then the held
// element itself without moving the walker. For a position that lacks two groups the calls yield
// Gruppe, Gruppe, Position.
LvElement CVunLvGAEB2000ImpDriver::NextElement() {
    if (HasPendingGroup()) {
        return LvElement::Gruppe;
    }
    // The exchange tests and clears the flag in one step. A held element skips the loop, as its OZ
    // has been checked and tracked already.
    while (!std::exchange(m_held, false)) {
        if (!m_walker.Next()) {
            return LvElement::End;
        }
        if (!m_walker.HasOzOfScheme()) {
            break;
        }
        m_context.checkedElement = m_walker.Element();
        m_context.checkedOz = m_context.Oz(m_walker.Element().Child("OZ"));
        const LvOzValue oz = WithoutZeroFilling(m_context.checkedOz, m_walker.Kind());
        // A rejected element is neither counted nor handed out, but the elements inside it still
        // get their turn, because the walker lists them separately.
        if (!CheckOz(oz, m_walker.Kind())) {
            continue;
        }
        if (!oz.IsEmpty() && !oz.error && TrackOz(oz)) {
            m_held = true;
            return LvElement::Gruppe;
        }
        break;
    }
    // Reached only for an element of the file itself, so groups that were merely implied do not
    // count as progress.
    ++m_elementsRead;
    m_walker.Handed();
    return m_walker.Kind();
}

int CVunLvGAEB2000ImpDriver::GetProgress() {
    // Multiplied before dividing, as integer division would otherwise give 0 until the end: 3 of 8
    // elements give 300 / 8 = 37.
    return m_elementTotal < 1 ? 0 : static_cast<int>(m_elementsRead * 100 / m_elementTotal);
}

bool CVunLvGAEB2000ImpDriver::ReadHeader(CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    gaeb2000::ReadHeader(m_context, m_document.Root(), m_data, m_walker.CatalogAssigns(), header);
    ++m_elementsRead;
    return true;
}

bool CVunLvGAEB2000ImpDriver::ReadGruppe(CVunLvGruppe& group) {
    // A pending group comes from the tracked OZ and has no element of its own. The walker already
    // stands on the element behind it, which must not be read as this group.
    if (!TakePendingGroup(group)) {
        gaeb2000::ReadGroup(m_context, m_walker.Element(), group);
        // A group that was filled with zeros is known by the shorter OZ under which it was tracked.
        if (!group.oz.error && group.oz.kind != LvOzValue::Kind::Group && GetLastOz().kind == LvOzValue::Kind::Group) {
            group.oz = group.oz.GetParent(GetLastOz().levels);
        }
    }
    return true;
}

bool CVunLvGAEB2000ImpDriver::ReadHinweistext(CVunLvHinweistext& note) {
    note.level = LevelOfText();
    gaeb2000::ReadNote(m_context, m_walker.Element(), note);
    return true;
}

bool CVunLvGAEB2000ImpDriver::ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) {
    description.level = LevelOfText();
    gaeb2000::ReadExecutionDescription(m_context, m_walker.Element(), description);
    return true;
}

bool CVunLvGAEB2000ImpDriver::ReadPosition(CVunLvPosition& position) {
    if (GetDocumentKind() == LvDocumentKind::Order) {
        gaeb2000::ReadOrderPosition(m_context, m_walker.Element(), position);
    } else {
        gaeb2000::ReadPosition(m_context, m_walker.Element(), position);
    }
    return true;
}

bool CVunLvGAEB2000ImpDriver::ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    gaeb2000::ReadSurchargePosition(m_context, m_walker.Element(), position);
    return true;
}

bool CVunLvGAEB2000ImpDriver::ReadUB(CVunLvUB& subDescription) {
    gaeb2000::ReadSubDescription(m_context, m_walker.Element(), subDescription);
    return true;
}

// Beside positions a text stands on their level, however many group levels the file leaves out above them.
int CVunLvGAEB2000ImpDriver::LevelOfText() {
    // The position level comes from the mask, which holds the file's scheme only once the header
    // has been read.
    return m_walker.HasPositionSiblings() ? m_context.mask.GetPositionLevel() : m_walker.Depth();
}

std::unique_ptr<CVunLvImpDriver> CreateGAEB2000ImpDriver(std::string_view name) {
    std::unique_ptr<CVunLvImpDriver> driver;
    UnlessOutOfMemory([&] { driver = std::make_unique<CVunLvGAEB2000ImpDriver>(name); });
    return driver;
}
