#include "exportdriver/gaebxml/element_ids.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/os/code_page.h"
#include "platform/os/guid.h"

namespace gaebxml {
namespace {

bool IsXmlName(std::string_view text) {
    const auto mayBegin = [](char c) { return IsAnsiAlpha(c) || c == '_'; };
    const auto mayFollow = [&](char c) { return mayBegin(c) || IsDigit(c) || c == '-' || c == '.'; };
    return !text.empty() && mayBegin(text.front()) && std::ranges::all_of(text, mayFollow);
}

}  // namespace

void ElementIds::Identify(GaebNode element, std::string_view importedId) {
    const bool isKept = IsXmlName(importedId) && m_kept.emplace(importedId).second;
    element.SetAttribute("ID", isKept ? importedId : std::string_view());
    if (!isKept) {
        m_unnamed.push_back(element);
    }
}

void ElementIds::Finish() {
    for (const GaebNode element : m_unnamed) {
        element.SetAttribute("ID", MakeElementId());
    }
    for (const Reference& reference : m_references) {
        reference.element.SetAttribute("IDRef", reference.target.Attribute("ID"));
    }
}

std::string ElementIds::MakeElementId() {
    std::string id;
    do {
        id = m_style == Style::Guid ? "VUNID" + os::RandomGuidText(os::GuidStyle::Compact)
                                    : fmt::format("ID{:08X}", ++m_counter);
    } while (m_kept.contains(id));
    return id;
}

}  // namespace gaebxml
