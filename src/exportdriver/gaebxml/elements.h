// The simple elements of GAEB DA XML: texts of limited length, numbers that may be unset, flags and dates.
#pragma once

#include <string_view>

#include "lvmodel/gaeb_xml_words.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/number.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

// Cuts nothing: substr stops at the end of the text, and no size exceeds npos.
constexpr std::size_t kUnlimited = std::string_view::npos;
constexpr std::size_t kUnitLength = 4;

constexpr int kAmountDecimals = 2;
constexpr int kQuantityDecimals = 3;
constexpr int kUnitPriceDecimals = 3;
constexpr int kShareDecimals = 6;

// "Keine Angabe", for an element that must be there when the LV has nothing to say.
constexpr std::string_view kNotStated = "k.A.";

// Gives no sign of a cut. The method of the same name in ExportContext compares the lengths
// afterwards and notes it.
inline GaebNode AddCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length) {
    return parent.AddText(name, text.substr(0, length));
}

inline void AddIfAny(GaebNode parent, std::string_view name, std::string_view text, std::size_t length = kUnlimited) {
    if (!text.empty()) {
        AddCut(parent, name, text, length);
    }
}

// The substitute passes through the cut as well, so a length below 4 would shorten it.
inline void AddMandatory(GaebNode parent, std::string_view name, std::string_view text,
                         std::size_t length = kUnlimited) {
    AddCut(parent, name, text.empty() ? kNotStated : text, length);
}

// Only IsSet decides: a number that is set to 0 is still written, while an unset one leaves the
// element out and yields a null node.
inline GaebNode AddIfSet(GaebNode parent, std::string_view name, LvNumber number, int decimals) {
    return number.IsSet() ? parent.AddNumber(name, number.GetValue(), decimals) : GaebNode();
}

// Writes nothing for false, where AddYesNo states "No".
inline void AddYesIf(GaebNode parent, std::string_view name, bool flag) {
    if (flag) {
        parent.AddText(name, "Yes");
    }
}

inline void AddYesNo(GaebNode parent, std::string_view name, bool flag) {
    parent.AddText(name, flag ? "Yes" : "No");
}

inline void AddDate(GaebNode parent, std::string_view name, const LvDateTime& date) {
    if (!date.IsEmpty()) {
        parent.AddText(name, date.GetIsoDate());
    }
}

// An empty moment leaves out both elements, so the time never stands without its date. The last
// eight characters of the ISO form are taken as the time, the width of 14:05:00.
inline void AddDateAndTime(GaebNode parent, std::string_view dateName, std::string_view timeName,
                           const LvDateTime& moment) {
    if (!moment.IsEmpty()) {
        parent.AddText(dateName, moment.GetIsoDate());
        parent.AddText(timeName, moment.FormatIso().Right(8));
    }
}

}  // namespace gaebxml
