#include "exportdriver/gaebxml/element_ids.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "platform/os/code_page.h"

namespace gaebxml {
namespace {

bool IsXmlName(std::string_view text) {
    const auto mayBegin = [](char c) { return IsAnsiAlpha(c) || c == '_'; };
    const auto mayFollow = [&](char c) { return mayBegin(c) || IsDigit(c) || c == '-' || c == '.'; };
    return !text.empty() && mayBegin(text.front()) && std::ranges::all_of(text, mayFollow);
}

// A UUID of version 4. The partner expects its third field in small letters.
std::string RandomGuidText() {
    static std::random_device random;
    const unsigned middle = random();
    return fmt::format("{:08X}{:04X}{:04x}{:08X}{:08X}", random(), middle >> 16, (middle & 0x0FFFU) | 0x4000U,
                       (random() & 0x3FFFFFFFU) | 0x80000000U, random());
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
        id = m_style == Style::Guid ? "VUNID" + RandomGuidText() : fmt::format("ID{:08X}", ++m_counter);
    } while (m_kept.contains(id));
    return id;
}

}  // namespace gaebxml
