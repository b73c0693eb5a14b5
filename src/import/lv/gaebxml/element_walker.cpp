/*
 * Steps through a GAEB DA XML tree in document order and works out ordinal numbers. A walk either
 * asks the tree for child, sibling and parent, or replays steps that an earlier walk recorded;
 * both leave their position in the same members. The free functions tell by name which LV object
 * an element gives, and OzReader joins the numbers of the surrounding groups with the element's
 * own, keeping the group part between calls.
 */
#include "import/lv/gaebxml/element_walker.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/strings.h"
#include "lvmodel/gaeb_xml_words.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

// Each step asks for the name of the element once, as every question to the tree is a call.
bool CVunLvGAEBDAXMLIterObj::Next() {
    if (m_steps) {
        return TakeNextStep();
    }
    const bool skip = std::exchange(m_skipContent, false);
    if (!skip && m_name != "Description") {
        if (const GaebNode child = m_element.FirstChild()) {
            // Must come before Enter(), which replaces the element and name that the count depends
            // on; the climb below takes the same count back on the way out.
            TrackLevel(m_element, m_name, true);
            return Enter(child, m_depth + 1);
        }
    }
    // Stopping at the start keeps its siblings out of the walk.
    while (m_element && m_element != m_start) {
        if (const GaebNode sibling = m_element.NextSibling()) {
            return Enter(sibling, m_depth);
        }
        m_element = m_element.Parent();
        m_name = m_element.Name();
        --m_depth;
        TrackLevel(m_element, m_name, false);
    }
    m_element = {};
    m_name = {};
    return false;
}

bool CVunLvGAEBDAXMLIterObj::TakeNextStep() {
    const gaebxml::WalkSteps& steps = *m_steps;
    if (std::exchange(m_skipContent, false)) {
        // The content follows its element directly and lies deeper: at depth 3, with depths 4, 5,
        // 4, 3 to come, three steps are passed over.
        while (m_nextStep < steps.size() && steps[m_nextStep].depth > m_depth) {
            ++m_nextStep;
        }
    }
    if (m_nextStep == steps.size()) {
        m_element = {};
        m_name = {};
        return false;
    }
    const gaebxml::WalkStep& step = steps[m_nextStep++];
    m_element = step.element;
    m_name = {step.name, step.nameLength};
    m_depth = step.depth;
    m_groupLevel = step.groupLevel;
    m_inItemlist = step.inItemlist;
    return true;
}

bool CVunLvGAEBDAXMLIterObj::Enter(GaebNode element, int depth) {
    m_element = element;
    m_name = element.Name();
    m_depth = depth;
    return true;
}

// Counts what lies around the current element, not the element itself: in a walk from the BoQ, a
// group in the top body has level 1 and an Item in that group's Itemlist has level 2.
void CVunLvGAEBDAXMLIterObj::TrackLevel(GaebNode element, std::string_view name, bool entering) {
    if (name == "Itemlist") {
        m_inItemlist = entering;
    } else if (element != m_start && name != "BoQBody") {
        m_groupLevel += entering ? 1 : -1;
    }
}

namespace gaebxml {
namespace {

constexpr std::pair<std::string_view, LvElement> kElementKinds[] = {
    {"Item", LvElement::Position},
    {"BoQCtgy", LvElement::Gruppe},
    {"Remark", LvElement::Hinweistext},
    {"PerfDescr", LvElement::AusfBeschreibung},
    {"MarkupItem", LvElement::ZuschlagsPosition},
    {"SubDescr", LvElement::UB},
    {"OrderItem", LvElement::Position},
};

// The group or LV in whose body the element stands.
GaebNode OwnerOf(GaebNode element) {
    const GaebNode body = element.Parent();
    return body.Is("BoQBody") ? body.Parent() : GaebNode();
}

std::string PartOf(GaebNode group) {
    if (group.Child(GaebXmlWord::kOmittedLevelMark)) {
        return "_";
    }
    std::string part;
    AppendAttribute(part, group, "RNoPart");
    return part;
}

}  // namespace

void AppendAttribute(std::string& text, GaebNode element, std::string_view name, bool trimmed) {
    const std::string_view value = trimmed ? Trimmed(element.Utf8Attribute(name)) : element.Utf8Attribute(name);
    if (IsAscii(value)) {
        text.append(value);
    } else {
        AppendUtf8AsAnsi(text, value);
    }
}

// A bit for the length of each name of a kind. Most elements that the walk comes upon are values of a length that
// no kind has.
constexpr std::uint32_t kKindNameLengths = [] {
    std::uint32_t lengths = 0;
    for (const auto& [name, kind] : kElementKinds) {
        lengths |= std::uint32_t{1} << name.size();
    }
    return lengths;
}();

LvElement KindOf(std::string_view elementName) {
    // The size is tested first because shifting a 32-bit value by 32 or more is undefined. A name
    // of length 3, such as Qty, is turned away by its clear bit without a comparison.
    if (elementName.size() >= 32 || ((kKindNameLengths >> elementName.size()) & 1) == 0) {
        return LvElement::None;
    }
    for (const auto& [name, kind] : kElementKinds) {
        if (name == elementName) {
            return kind;
        }
    }
    return LvElement::None;
}

bool HasOz(std::string_view name) {
    return name == "Item" || name == "BoQCtgy" || name == "MarkupItem";
}

LvOzValue OzOfNode(GaebNode element, const LvOzMask& mask) {
    return OzReader().Read(element, mask);
}

// Reads the owner's line from the tree, so it must run before the element is removed. The group
// text outlives the removal of an Item, but not that of the owner or a group around it.
void OzReader::Leave(GaebNode element) {
    if (!m_owner) {
        return;
    }
    if (m_ownerLine.empty()) {
        for (GaebNode node = m_owner; node; node = node.Parent()) {
            m_ownerLine.push_back(node);
        }
    }
    if (std::ranges::find(m_ownerLine, element) != m_ownerLine.end()) {
        m_owner = {};
        m_ownerLine.clear();
    }
}

LvOzValue OzReader::Read(GaebNode element, const LvOzMask& mask) {
    const bool isGroup = element.Is("BoQCtgy");
    const GaebNode owner = isGroup ? element : OwnerOf(element.Parent());
    // An empty owner is worked out anew: Leave() clears m_owner but not the group text or m_inLv,
    // which would otherwise be taken for this element's.
    if (!owner || owner != m_owner) {
        m_owner = owner;
        m_ownerLine.clear();
        m_groupText.clear();
        m_groups = 0;
        GaebNode group = owner;
        for (; group.Is("BoQCtgy"); group = OwnerOf(group), ++m_groups) {
            m_groupText.insert(0, PartOf(group) + '.');
        }
        m_inLv = group.Is("BoQ");
    }
    if (!m_inLv) {
        return {};
    }
    std::string text = m_groupText;
    if (!isGroup) {
        // Points stand in for missing levels: Item 0030 in group 02 of group 01, under a mask of
        // three group levels, gives 01.02..0030. and then its index.
        text.append(std::max(0, mask.GetGroupLevelCount() - m_groups), '.');
        // A blank index is none, and so fits a scheme without an index level.
        AppendAttribute(text, element, "RNoPart");
        text += '.';
        AppendAttribute(text, element, "RNoIndex", true);
    }
    return LvOzValue::FromTextAndMask(text, mask);
}

}  // namespace gaebxml
