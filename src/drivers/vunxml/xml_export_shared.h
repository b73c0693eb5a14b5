// What the parts of the XML export share: the number of shares written, the kinds of execution, and texts widened for
// the document.
#pragma once

#include <string>
#include <string_view>

#include "drivers/vunxml/xml_exporter.h"
#include "platform/os/code_page.h"

namespace xml_export {

inline constexpr int kMostShares = 6;
// The elements of the shares of a unit price, which each position writes.
inline constexpr std::u16string_view kShareElements[kMostShares] = {u"ep_anteil1", u"ep_anteil2", u"ep_anteil3",
                                                                    u"ep_anteil4", u"ep_anteil5", u"ep_anteil6"};

inline std::u16string Wide(std::string_view ansi) {
    return AnsiToUtf16(ansi);
}

inline bool IsBase(const LvAusfArt& kind) {
    return kind.kind == LvAusfArt::Kind::Base || kind.kind == LvAusfArt::Kind::BaseDeferred;
}

inline bool IsAlternative(const LvAusfArt& kind) {
    return kind.kind == LvAusfArt::Kind::Alternative || kind.kind == LvAusfArt::Kind::AlternativeAwarded;
}

}  // namespace xml_export
