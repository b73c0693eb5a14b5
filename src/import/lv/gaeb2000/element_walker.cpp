#include "import/lv/gaeb2000/element_walker.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::pair<std::string_view, LvElement> kKinds[] = {
    {"Position", LvElement::Position},           {"LVBereich", LvElement::Gruppe},
    {"Hinweis", LvElement::Hinweistext},         {"UnterBeschr", LvElement::UB},
    {"AusfBeschr", LvElement::AusfBeschreibung}, {"ZuschlPosition", LvElement::ZuschlagsPosition},
    {"BestPosition", LvElement::Position},
};

}  // namespace

bool CVunLvGAEB2000IterObj::Next() {
    while ((m_element = m_element.NextBelow(m_start))) {
        if (m_element.FirstContent().IsCharacters()) {
            continue;  // a value, not a block
        }
        for (const auto& [name, kind] : kKinds) {
            if (m_element.Is(name)) {
                m_kind = kind;
                DropLeftElements();
                return true;
            }
        }
    }
    m_kind = LvElement::End;
    return false;
}

// The walk goes in document order, so the elements handed out that hold the current one are those on top of the list.
void CVunLvGAEB2000IterObj::DropLeftElements() {
    const auto holdsCurrent = [this](GaebNode element) {
        for (GaebNode node = m_element; node; node = node.Parent()) {
            if (node == element) {
                return true;
            }
        }
        return false;
    };
    while (!m_handed.empty() && !holdsCurrent(m_handed.back())) {
        const GaebNode left = m_handed.back();
        m_handed.pop_back();
        // The texts that follow still stand beside it.
        if (left.Is("Position") || left.Is("ZuschlPosition")) {
            int depth = 0;
            for (GaebNode node = left; node && node != m_start; node = node.Parent()) {
                ++depth;
            }
            m_siblingsByDepth.resize(std::max(m_siblingsByDepth.size(), static_cast<std::size_t>(depth) + 1));
            m_siblingsByDepth[depth] = {left.Parent(), true};
        }
        left.Remove();
    }
}

int CVunLvGAEB2000IterObj::Depth() const {
    int depth = 0;
    for (GaebNode node = m_element; node && node != m_start; node = node.Parent()) {
        ++depth;
    }
    return depth;
}

bool CVunLvGAEB2000IterObj::HasPositionSiblings() {
    const auto depth = static_cast<std::size_t>(Depth());
    m_siblingsByDepth.resize(std::max(m_siblingsByDepth.size(), depth + 1));
    Siblings& siblings = m_siblingsByDepth[depth];
    if (const GaebNode parent = m_element.Parent(); parent != siblings.parent) {
        siblings = {parent, parent.Child("Position") || parent.Child("ZuschlPosition")};
    }
    return siblings.hasPositions;
}
