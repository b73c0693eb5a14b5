/*
 * Gives elements their `ID` and references their `IDRef`. Identify sets a usable imported id at
 * once and otherwise leaves a late value of fixed length, which Finish fills in when m_kept holds
 * all kept ids. Refer can name either sort before that. An element identified after Finish would
 * be left with an unsettled id.
 */
#include "exportdriver/gaebxml/element_ids.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/os/code_page.h"
#include "platform/os/guid.h"

namespace gaebxml {
namespace {

bool IsXmlName(std::string_view text) {
    // A colon is refused too, as an XML id does not admit one.
    const auto mayBegin = [](char c) { return IsAnsiAlpha(c) || c == '_'; };
    const auto mayFollow = [&](char c) { return mayBegin(c) || IsDigit(c) || c == '-' || c == '.'; };
    return !text.empty() && mayBegin(text.front()) && std::ranges::all_of(text, mayFollow);
}

}  // namespace

void ElementIds::Identify(GaebNode element, std::string_view importedId) {
    // The insertion reserves the id, so of two objects with the same one the first to come keeps
    // it.
    if (IsXmlName(importedId) && m_kept.emplace(importedId).second) {
        element.SetAttribute("ID", importedId);
    } else {
        // An element that is not there still takes its number.
        m_new.push_back(element ? std::optional(element.SetLateAttribute("ID", NewIdLength())) : std::nullopt);
    }
}

ElementId ElementIds::IdOf(GaebNode element) {
    if (const auto late = element.LateAttribute("ID")) {
        return {.isNew = true, .late = *late};
    }
    return {.kept = element.Attribute("ID")};
}

void ElementIds::Refer(GaebNode reference, const ElementId& target) {
    if (target.isNew) {
        reference.SetLateAttribute("IDRef", target.late);
    } else {
        reference.SetAttribute("IDRef", target.kept);
    }
}

void ElementIds::Finish(GaebDocument& document) {
    for (const std::optional<GaebLateValue> id : m_new) {
        const std::string text = MakeElementId();
        if (id) {
            document.Settle(*id, text);
        }
    }
}

std::size_t ElementIds::NewIdLength() const {
    // Reserved before the text exists, so these lengths have to change together with
    // MakeElementId.
    constexpr std::size_t kCounterLength = 10;  // ID and eight hexadecimal digits
    constexpr std::size_t kGuidLength = 37;     // VUNID and 32 of a compact GUID
    return m_style == Style::Guid ? kGuidLength : kCounterLength;
}

std::string ElementIds::MakeElementId() {
    std::string id;
    // With ID00000001 kept from an import, the first new id is ID00000002.
    do {
        id = m_style == Style::Guid ? "VUNID" + os::RandomGuidText(os::GuidStyle::Compact)
                                    : fmt::format("ID{:08X}", ++m_counter);
    } while (m_kept.contains(id));
    return id;
}

}  // namespace gaebxml
