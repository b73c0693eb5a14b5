#include "import/lv/gaebxml/element_walker.h"

#include <algorithm>
#include <utility>

#include "base/strings.h"
#include "lvmodel/gaeb_xml_words.h"

bool CVunLvGAEBDAXMLIterObj::Next() {
    const bool descend = !std::exchange(m_skipContent, false) && !m_element.Is("Description");
    if (const GaebNode child = descend ? m_element.FirstChild() : GaebNode()) {
        TrackLevel(m_element, true);
        m_element = child;
        return true;
    }
    while (m_element && m_element != m_start) {
        if (const GaebNode sibling = m_element.NextSibling()) {
            m_element = sibling;
            return true;
        }
        m_element = m_element.Parent();
        TrackLevel(m_element, false);
    }
    m_element = {};
    return false;
}

void CVunLvGAEBDAXMLIterObj::TrackLevel(GaebNode element, bool entering) {
    if (element.Is("Itemlist")) {
        m_inItemlist = entering;
    } else if (element != m_start && !element.Is("BoQBody")) {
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
    const bool isGroup = element.Is("BoQCtgy");
    std::string text;
    int groups = 0;
    GaebNode owner = isGroup ? element : OwnerOf(element.Parent());
    for (; owner.Is("BoQCtgy"); owner = OwnerOf(owner), ++groups) {
        text.insert(0, PartOf(owner) + '.');
    }
    if (!owner.Is("BoQ")) {
        return {};
    }
    if (!isGroup) {
        text.append(std::max(0, mask.GetGroupLevelCount() - groups), '.');
        // A blank index is none, and so fits a scheme without an index level.
        text.append(element.Attribute("RNoPart").Str()).append(".").append(Trimmed(element.Attribute("RNoIndex")));
    }
    return LvOzValue::FromTextAndMask(text, mask);
}

}  // namespace gaebxml
