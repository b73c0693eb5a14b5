#include "import/lv/gaebxml/read_context.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "import/lv/gaebxml/element_walker.h"
#include "import/lv/gaebxml/texts.h"
#include "platform/os/code_page.h"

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

// The IDs of one kind of element, of which the first of each counts.
enum class IdKind : std::uint8_t { Numbered, PerfDescr };

std::optional<IdKind> IdKindOf(std::string_view name) {
    if (name == "PerfDescr") {
        return IdKind::PerfDescr;
    }
    return HasOz(name) ? std::optional(IdKind::Numbered) : std::nullopt;
}

// An ID as the import reads it, and where its element stands in the list.
struct IdEntry {
    std::string_view text;
    std::uint32_t index;
    IdKind kind;
};

// Which elements of the list carry an ID that an element of their kind before them had. Nearly every element of a
// file has an ID and few are referred to, so the IDs are sorted in a list of the size of the file's rather than kept
// in a set for the walk.
std::vector<bool> FindRepeatedIds(const ElementList& identified) {
    std::deque<std::string> converted;  // the IDs that are not ASCII, as the import reads them
    std::vector<IdEntry> ids;
    ids.reserve(identified.size());
    for (std::uint32_t index = 0; index < identified.size(); ++index) {
        const GaebNode element = identified[index];
        const std::optional<IdKind> kind = IdKindOf(element.Name());
        const std::string_view utf8 = kind ? element.Utf8Attribute("ID") : std::string_view();
        if (const std::string_view id = IsAscii(utf8) ? utf8 : converted.emplace_back(Utf8ToAnsi(utf8)); !id.empty()) {
            ids.push_back({id, index, *kind});
        }
    }
    std::ranges::sort(ids, {}, [](const IdEntry& entry) { return std::tie(entry.kind, entry.text, entry.index); });
    std::vector<bool> repeated(identified.size());
    for (std::size_t at = 1; at < ids.size(); ++at) {
        if (ids[at].kind == ids[at - 1].kind && ids[at].text == ids[at - 1].text) {
            repeated[ids[at].index] = true;
        }
    }
    return repeated;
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

void ReadContext::BuildIdMaps(const ElementList& identified) {
    for (const GaebNode element : identified) {
        if (!element.Utf8Attribute("IDRef").empty()) {
            m_referredIds.insert(element.Attribute("IDRef"));
        }
    }
    const std::vector<bool> repeated = FindRepeatedIds(identified);
    for (std::size_t index = 0; index < identified.size(); ++index) {
        const GaebNode element = identified[index];
        const std::optional<IdKind> kind = IdKindOf(element.Name());
        const chain id = kind ? element.Attribute("ID") : chain();
        if (id.IsEmpty()) {
            continue;
        }
        const bool isPerfDescr = *kind == IdKind::PerfDescr;
        if (repeated[index]) {
            if (isPerfDescr) {
                AddError(GaebXmlImportMsg::PerfDescrIdRepeated, id, element.Text("PerfNo"));
            } else {
                AddError(GaebXmlImportMsg::OzIdRepeated, id, OzOfNode(element, mask).formatted);
            }
        } else if (m_referredIds.contains(id)) {
            (isPerfDescr ? m_perfDescrs : m_numberedElements).emplace(id, element);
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
