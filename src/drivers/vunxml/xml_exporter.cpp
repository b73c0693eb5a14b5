/*
 * Starts and ends an XML export and keeps account of what the format cannot hold. Open sets up the
 * file, the document and empty bookkeeping; while objects are written, the note methods collect
 * the OZs that lose something, and Close turns them into notes, finishes the document and commits
 * the file. The notes take their name from m_currentOz, which NoteLosses sets, so for an LV group
 * or position that call has to come before the others. WriteAhead runs in between and releases the
 * parts of the tree that no later object can extend.
 */
#include "drivers/vunxml/xml_exporter.h"

#include <algorithm>

#include "base/texts/texts.h"
#include "drivers/vunxml/xml_export_shared.h"
#include "drivers/vunxml/xml_texts.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/code_page.h"

using xml_export::IsAlternative;
using xml_export::IsBase;

// The comparison is exact, so "Hagebau" or an unknown name leaves the source kind at Own.
CVunLvXmlExpDriver::CVunLvXmlExpDriver(std::string_view name) : CVunLvExpDriver(name) {
    if (name == "hagebau") {
        m_sourceKind = SourceKind::Hagebau;
    } else if (name == "123ERFASST") {
        m_sourceKind = SourceKind::Erfasst;
    }
}

CVunLvXmlExpDriver::~CVunLvXmlExpDriver() {
    m_document.reset();
}

bool CVunLvXmlExpDriver::Open(const std::filesystem::path& path, LvExportType /*type*/) {
    // The document writes through a raw pointer to the file, so an old document must go before
    // m_file is replaced.
    m_document.reset();
    m_file = std::make_unique<CXmlStreamFile>(path);
    m_document =
        std::make_unique<CXmlStreamDocument>(vunlv::kNamespace, vunlv::kRoot, std::vector<std::u16string>{u"text"},
                                             [file = m_file.get()](std::string_view bytes) { file->Write(bytes); });
    // Entry 1 stays null until there is an element for the body. GetPositionList and WriteGroup
    // give up on that null, and Close saves nothing while it is there.
    m_containers.assign(2, nullptr);
    m_containers[0] = &m_document->Root();
    m_positionLists.assign(2, nullptr);
    m_lastPosition = nullptr;
    // Each export begins with no group: what the last one wrote must not hold this one's groups back.
    m_lastGroupOz.Clear();
    m_groupLevel = 0;
    m_mode = Mode::None;
    m_ozMask.Reset();
    m_ids.clear();
    m_nextId = 0;
    m_numberedAlternatives.clear();
    m_notApplicable.clear();
    m_notApplicableGroups.clear();
    m_changeOrders.clear();
    m_catalogAssigns.clear();
    m_surchargeLists.clear();
    m_references.clear();
    m_currentOz.Empty();
    m_cutTexts.clear();
    m_positionNumber = 0;
    m_formatLosses.Clear();
    m_formatElements = 0;
    m_splitQuantities = {};
    // The LV has number 0, and the counter is raised before use, so the first group gets number 2
    // and does not directly follow it.
    m_holders.assign(1, {.number = 0, .oz = "LV"});
    m_groupNumber = 1;  // so that no group continues a run that begins with the LV
    m_textAssignHolders.clear();
    m_textAssigns = {};
    m_headLosses.clear();
    for (PositionList& list : m_unheld) {
        list = {};
    }
    m_unheldNamed.clear();
    m_pendingLead.reset();
    m_tradeGroup = {.number = 0, .oz = "LV"};
    return true;
}

// The notes name an OZ as its file shows it, without the levels that it skips.
void CVunLvXmlExpDriver::NoteLosses(const LvOzValue& oz, const LvAusfArt& ausfArt, bool notApplicable) {
    // Set even for a position that is left out, since the notes below and those of later
    // sub-descriptions read it.
    m_currentOz = oz.GetShownText();
    // A position that is left out is named for that alone. Otherwise the group number counts only
    // for base and alternative kinds, and 0 means that there is none.
    if (notApplicable) {
        m_notApplicable.push_back(m_currentOz);
    } else if ((IsBase(ausfArt) || IsAlternative(ausfArt)) && ausfArt.group != 0) {
        m_numberedAlternatives.push_back(m_currentOz);
    }
}

// The format has no place for change orders and catalogue assignments. `hasAssigns` of the object written or of what it
// holds; a sub-description is named by its position, once.
void CVunLvXmlExpDriver::NoteUnheld(const chain& changeOrderNo, bool hasAssigns) {
    if (!changeOrderNo.IsEmpty()) {
        m_changeOrders.push_back(m_currentOz);
    }
    // Comparing with the last entry is enough: the sub-descriptions come after their position
    // while m_currentOz is unchanged, so repeats are adjacent.
    if (hasAssigns && (m_catalogAssigns.empty() || m_catalogAssigns.back() != m_currentOz)) {
        m_catalogAssigns.push_back(m_currentOz);
    }
}

// An assignment on a single partial quantity is enough to name the position, and it is named once
// even if several have one.
void CVunLvXmlExpDriver::NoteUnheld(const CVunLvPosition& position) {
    NoteUnheld(position.Details().changeOrderNo,
               !position.catalogAssigns.empty() ||
                   std::ranges::any_of(position.Details().partialQuantities,
                                       [](const auto& part) { return !part.catalogAssigns.empty(); }));
}

// A position keeps its quantity; how it is split goes.
void CVunLvXmlExpDriver::NoteSplit(const CVunLvPosition& position) {
    if (!position.Details().partialQuantities.empty()) {
        m_splitQuantities.Add(m_positionNumber, m_currentOz);
    }
}

// The format has no place for the reference of a position to another, or to an execution description.
void CVunLvXmlExpDriver::NoteReference(const CVunLvPosition& position) {
    if (!position.Details().referenceOz.IsEmpty() || !position.Details().ausfReference.IsEmpty() ||
        position.Details().repetitionDescription || position.Details().referenceDescription) {
        m_references.push_back(m_currentOz);
    }
}

// One note for each kind of loss, as a note for each position would bury all others.
void CVunLvXmlExpDriver::ReportLosses() {
    constexpr std::size_t kNamed = 10;
    // Joins the first ten OZs with commas and adds the number of the rest: 13 OZs give ten names
    // and a remainder of 3.
    const auto list = [&](const std::vector<chain>& ozs) {
        chain text;
        for (std::size_t index = 0; index < std::min(ozs.size(), kNamed); ++index) {
            text << (index > 0 ? ", " : "") << ozs[index];
        }
        if (ozs.size() > kNamed) {
            text << VunResChainArgGet(XmlExportMsg::FurtherPositions, static_cast<int>(ozs.size() - kNamed));
        }
        return text;
    };
    if (!m_numberedAlternatives.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::AlternativeNumbersLost, list(m_numberedAlternatives)));
    }
    if (!m_notApplicable.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::NotApplicableLeftOut, list(m_notApplicable)));
    }
    if (!m_notApplicableGroups.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::NotApplicableGroups, list(m_notApplicableGroups)));
    }
    if (!m_changeOrders.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::ChangeOrdersLost, list(m_changeOrders)));
    }
    if (!m_catalogAssigns.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::CatalogAssignsLost, list(m_catalogAssigns)));
    }
    if (!m_textAssigns.IsEmpty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::TextAssignsLost, m_textAssigns.Text()));
    }
    if (!m_splitQuantities.IsEmpty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::SplitQuantitiesLost, m_splitQuantities.Text()));
    }
    ReportUnheld();
    if (!m_references.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::ReferencesLeftOut, list(m_references)));
    }
    if (!m_surchargeLists.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::SurchargeListsLeftOut, list(m_surchargeLists)));
    }
    if (!m_cutTexts.empty()) {
        chain fields;
        for (auto& [name, ozs] : m_cutTexts) {
            // Texts cut in the head are stored with an empty OZ. Erasing those leaves the element
            // name standing alone, as in "name1; name2 01.0010".
            std::erase(ozs, chain());
            fields << (fields.IsEmpty() ? "" : "; ") << Utf16ToAnsi(name);
            if (!ozs.empty()) {
                fields << ' ' << list(ozs);
            }
        }
        AddNote(VunResChainArgGet(XmlExportMsg::TextsCut, fields));
    }
    for (const chain& text : m_formatLosses.Texts(XmlExportMsg::FormattingLost)) {
        AddNote(text);
    }
}
bool CVunLvXmlExpDriver::Close(bool ok) {
    bool saved = false;
    // The document is tested first because Close empties m_containers, so entry 1 may be read only
    // while a document exists.
    if (ok && m_document && m_containers[1]) {
        // The notes are made before the bookkeeping can be reset by the next Open, and only for an
        // export that is to be saved.
        ReportLosses();
        saved = m_document->Finish() && m_file->Commit();
        if (!saved) {
            AddError(chain("Die Datei kann nicht geschrieben werden. ") + os::ErrorText(errno));
        }
    }
    // The document goes before the file that its writer points to. The element pointers cleared
    // below belong to the document and are invalid from here on.
    m_document.reset();
    m_file.reset();
    m_containers.clear();
    m_positionLists.clear();
    m_lastPosition = nullptr;
    m_mode = Mode::None;
    return saved;
}

// Collects the nodes that must stay open: the containers, their position lists and the last
// position, which may still get sub-descriptions. Entries not yet created are null and are
// skipped. A node outside this list may be written out, so callers finish an element before they
// call this.
void CVunLvXmlExpDriver::WriteAhead() {
    m_held.clear();
    for (const std::vector<Element*>* elements : {&m_containers, &m_positionLists}) {
        std::ranges::copy_if(*elements, std::back_inserter(m_held), [](const Element* element) { return element; });
    }
    if (m_lastPosition) {
        m_held.push_back(m_lastPosition);
    }
    m_document->WriteAhead(m_held);
}
