#include "import/lv/gaebxml/read_context.h"

#include <algorithm>

#include "import/lv/gaebxml/element_walker.h"
#include "import/lv/gaebxml/texts.h"

namespace gaebxml {
namespace {

// A note for ten thousand positions would bury all others.
constexpr std::size_t kNamedPositions = 10;

chain ListOf(const std::vector<chain>& ozs) {
    chain list;
    for (std::size_t index = 0; index < std::min(ozs.size(), kNamedPositions); ++index) {
        list += (index > 0 ? ", " : "") + ozs[index];
    }
    if (ozs.size() > kNamedPositions) {
        list += VunResChainArgGet(GaebXmlImportMsg::FurtherPositions, static_cast<int>(ozs.size() - kNamedPositions));
    }
    return list;
}

// False when an element before had the ID: the first counts. The maps live through the whole walk, and most IDs are
// never referred to, so only an element that another refers to goes into its map.
bool TakeId(const chain& id, GaebNode element, const std::unordered_set<chain>& referred,
            std::unordered_set<chain>& seen, std::unordered_map<chain, GaebNode>& map) {
    if (!seen.insert(id).second) {
        return false;
    }
    if (referred.contains(id)) {
        map.emplace(id, element);
    }
    return true;
}

}  // namespace

void ReadContext::NoteUnheld(TextId note, const chain& oz) const {
    auto found = std::ranges::find(m_unheld, note, &std::pair<TextId, std::vector<chain>>::first);
    if (found == m_unheld.end()) {
        found = m_unheld.insert(found, {note, {}});
    }
    found->second.push_back(oz);
}

void ReadContext::ReportUnheld() const {
    for (const auto& [note, ozs] : m_unheld) {
        AddNote(note, ListOf(ozs));
    }
}

void ReadContext::BuildIdMaps(const std::vector<GaebNode>& identified) {
    for (const GaebNode element : identified) {
        if (!element.Utf8Attribute("IDRef").empty()) {
            m_referredIds.insert(element.Attribute("IDRef"));
        }
    }
    std::unordered_set<chain> perfDescrIds;
    std::unordered_set<chain> numberedIds;
    for (const GaebNode element : identified) {
        const chain id = element.Attribute("ID");
        if (id.IsEmpty()) {
            continue;
        }
        const std::string_view name = element.Name();
        if (name == "PerfDescr" && !TakeId(id, element, m_referredIds, perfDescrIds, m_perfDescrs)) {
            AddError(GaebXmlImportMsg::PerfDescrIdRepeated, id, element.Text("PerfNo"));
        } else if (HasOz(name) && !TakeId(id, element, m_referredIds, numberedIds, m_numberedElements)) {
            AddError(GaebXmlImportMsg::OzIdRepeated, id, OzOfNode(element, mask).formatted);
        }
    }
}

const LvOzValue& ReadContext::OzOf(GaebNode element) const {
    if (!element || element != m_ozElement) {
        m_oz = m_ozReader.Read(element, mask);
        m_ozElement = element;
    }
    return m_oz;
}

LvOzValue ReadContext::OzOfId(const chain& id) const {
    const auto found = m_numberedElements.find(id);
    return found == m_numberedElements.end() ? LvOzValue() : OzOfNode(found->second, mask);
}

chain ReadContext::PerfNoOfId(const chain& id) const {
    const auto found = m_perfDescrs.find(id);
    return found == m_perfDescrs.end() ? chain() : found->second.Text("PerfNo");
}

bool ReadContext::HoldsReferred(GaebNode element) const {
    if (m_referredIds.contains(element.Attribute("ID"))) {
        return true;
    }
    for (const GaebNode child : element.Children()) {
        if (HoldsReferred(child)) {
            return true;
        }
    }
    return false;
}

bool ReadContext::Drop(GaebNode element) const {
    if (!m_referredIds.empty() && HoldsReferred(element)) {
        return false;
    }
    m_ozElement = {};
    m_ozReader.Leave(element);
    element.Remove();
    return true;
}

}  // namespace gaebxml
