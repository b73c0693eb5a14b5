#include "import/lv/gaebxml/element_walker.h"

#include <algorithm>
#include <utility>

#include "base/strings.h"
#include "lvmodel/gaeb_xml_words.h"

// Each step asks for the name of the element once, as every question to the tree is a call.
bool CVunLvGAEBDAXMLIterObj::Next() {
    const bool skip = std::exchange(m_skipContent, false);
    if (const std::string_view name = m_element.Name(); !skip && name != "Description") {
        if (const GaebNode child = m_element.FirstChild()) {
            TrackLevel(m_element, name, true);
            m_element = child;
            ++m_depth;
            return true;
        }
    }
    while (m_element && m_element != m_start) {
        if (const GaebNode sibling = m_element.NextSibling()) {
            m_element = sibling;
            return true;
        }
        m_element = m_element.Parent();
        --m_depth;
        TrackLevel(m_element, m_element.Name(), false);
    }
    m_element = {};
    return false;
}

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
    return group.Child(GaebXmlWord::kOmittedLevelMark) ? "_" : group.Attribute("RNoPart").Str();
}

}  // namespace

LvElement KindOf(GaebNode element) {
    const std::string_view elementName = element.Name();
    for (const auto& [name, kind] : kElementKinds) {
        if (name == elementName) {
            return kind;
        }
    }
    return LvElement::None;
}

bool HasOz(GaebNode element) {
    return element.Is("Item") || element.Is("BoQCtgy") || element.Is("MarkupItem");
}

LvOzValue OzOfNode(GaebNode element, const LvOzMask& mask) {
    return OzReader().Read(element, mask);
}

void OzReader::Leave(GaebNode element) {
    for (GaebNode node = m_owner; node; node = node.Parent()) {
        if (node == element) {
            m_owner = {};
            return;
        }
    }
}

LvOzValue OzReader::Read(GaebNode element, const LvOzMask& mask) {
    const bool isGroup = element.Is("BoQCtgy");
    const GaebNode owner = isGroup ? element : OwnerOf(element.Parent());
    if (!owner || owner != m_owner) {
        m_owner = owner;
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
        text.append(std::max(0, mask.GetGroupLevelCount() - m_groups), '.');
        // A blank index is none, and so fits a scheme without an index level.
        text.append(element.Attribute("RNoPart").Str()).append(".").append(Trimmed(element.Attribute("RNoIndex")));
    }
    return LvOzValue::FromTextAndMask(text, mask);
}

}  // namespace gaebxml
