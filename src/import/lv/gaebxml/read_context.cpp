#include "import/lv/gaebxml/read_context.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// The ID of an element as the import reads it, in `converted` where it is not ASCII; empty for an element of no kind.
std::string_view IdOf(GaebNode element, std::optional<IdKind> kind, std::string& converted) {
    const std::string_view utf8 = kind ? element.Utf8Attribute("ID") : std::string_view();
    if (IsAscii(utf8)) {
        return utf8;
    }
    converted = Utf8ToAnsi(utf8);
    return converted;
}

// A place in the table of IDs: the upper half of the ID's hash and the place of its element in the list plus one, or
// nothing when free.
struct IdSlot {
    std::uint32_t hash = 0;
    std::uint32_t place = 0;
};

// Which elements of the list carry an ID that an element of their kind before them had. Nearly every element of a
// file has an ID and few are referred to, so each ID is looked up once in a table of open addresses, which keeps of
// each ID only its element: the ID is read again where the hash says that it may be repeated.
std::vector<bool> FindRepeatedIds(const ElementList& identified) {
    static_assert(sizeof(std::size_t) == sizeof(std::uint64_t));
    // At most two thirds of the slots are taken.
    const std::size_t mask = std::bit_ceil(identified.size() + identified.size() / 2 + 1) - 1;
    std::vector<IdSlot> slots(mask + 1);
    std::vector<bool> repeated(identified.size());
    std::string converted;
    std::string convertedBefore;
    for (std::uint32_t index = 0; index < identified.size(); ++index) {
        const GaebNode element = identified[index];
        const std::optional<IdKind> kind = IdKindOf(element.Name());
        const std::string_view id = IdOf(element, kind, converted);
        if (id.empty()) {
            continue;
        }
        const std::size_t hash = std::hash<std::string_view>()(id) ^ static_cast<std::size_t>(*kind);
        const auto upper = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = hash & mask;
        for (; slots[slot].place != 0; slot = (slot + 1) & mask) {
            if (slots[slot].hash != upper) {
                continue;
            }
            const GaebNode before = identified[slots[slot].place - 1];
            const std::optional<IdKind> kindBefore = IdKindOf(before.Name());
            if (kindBefore == kind && IdOf(before, kindBefore, convertedBefore) == id) {
                repeated[index] = true;
                break;
            }
        }
        if (slots[slot].place == 0) {
            slots[slot] = {.hash = upper, .place = index + 1};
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
        // An ID that comes first and is not referred to has nothing to be noted of.
        if (!repeated[index] && m_referredIds.empty()) {
            continue;
        }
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
