#include "import/lv/gaeb2000/element_walker.h"

#include <algorithm>
#include <array>

#include "import/lv/gaeb2000/block_values.h"
#include "platform/os/xml_node_view.h"

namespace {

constexpr gaeb2000::BlockKeys kNames{std::to_array<std::string_view>({
    "Position",
    "LVBereich",
    "Hinweis",
    "UnterBeschr",
    "AusfBeschr",
    "ZuschlPosition",
    "BestPosition",
    "KatZuord",
})};

// Of the names above, in their order; the last is no element of the LV.
constexpr std::array<LvElement, kNames.kCount - 1> kKinds = {
    LvElement::Position, LvElement::Gruppe,           LvElement::Hinweistext,
    LvElement::UB,       LvElement::AusfBeschreibung, LvElement::ZuschlagsPosition,
    LvElement::Position,
};

}  // namespace

CVunLvGAEB2000IterObj::CVunLvGAEB2000IterObj(GaebNode start) {
    Survey(start, 1);
}

// Depth first, in the order of the file. A value of a loaded file holds its characters and nothing else, so the walk
// does not look into it. The walk passes every node of the tree: it reads them where the library keeps them, as a
// call into the library for each question would cost more than the rest of the walk.
void CVunLvGAEB2000IterObj::Survey(GaebNode block, int depth) {
    for (XmlNodeView child = XmlNodeView(block.Handle()).FirstChild(); child; child = child.NextSibling()) {
        if (child.Type() != pugi::node_element) {
            continue;
        }
        const GaebNode node = block.Wrap(child.Handle());
        const std::size_t name = kNames.Find(child.Name());
        const pugi::xml_node_type first = child.FirstChild().Type();
        const bool isValue = first == pugi::node_pcdata || first == pugi::node_cdata;
        if (name == kNames["KatZuord"]) {
            m_catalogAssigns.push_back(node);
        } else if (name < kKinds.size() && !isValue) {
            m_found.push_back({.element = node,
                               .kind = kKinds[name],
                               .depth = depth,
                               .isPosition = name == kNames["Position"] || name == kNames["ZuschlPosition"]});
        }
        if (!isValue) {
            Survey(node, depth + 1);
        }
    }
}

bool CVunLvGAEB2000IterObj::Next() {
    m_current = m_next;
    if (!IsAtElement()) {
        return false;
    }
    ++m_next;
    DropLeftElements();
    return true;
}

bool CVunLvGAEB2000IterObj::Holds(const Found& outer, const Found& inner) const {
    GaebNode node = inner.element;
    for (int depth = inner.depth; depth > outer.depth; --depth) {
        node = node.Parent();
    }
    return inner.depth >= outer.depth && node == outer.element;
}

// The walk goes in document order, so the elements handed out that hold the current one are those on top of the list.
void CVunLvGAEB2000IterObj::DropLeftElements() {
    while (!m_handed.empty() && !Holds(m_found[m_handed.back()], m_found[m_current])) {
        const Found& left = m_found[m_handed.back()];
        m_handed.pop_back();
        // The texts that follow still stand beside it.
        if (left.isPosition) {
            const auto depth = static_cast<std::size_t>(left.depth);
            m_siblingsByDepth.resize(std::max(m_siblingsByDepth.size(), depth + 1));
            m_siblingsByDepth[depth] = {left.element.Parent(), true};
        }
        left.element.Remove();
    }
}

bool CVunLvGAEB2000IterObj::HasPositionSiblings() {
    const auto depth = static_cast<std::size_t>(Depth());
    m_siblingsByDepth.resize(std::max(m_siblingsByDepth.size(), depth + 1));
    Siblings& siblings = m_siblingsByDepth[depth];
    if (const GaebNode parent = Element().Parent(); parent != siblings.parent) {
        siblings = {parent, parent.Child("Position") || parent.Child("ZuschlPosition")};
    }
    return siblings.hasPositions;
}
