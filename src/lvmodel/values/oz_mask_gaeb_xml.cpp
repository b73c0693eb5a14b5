/*
 * Translates the breakdown elements of a GAEB DA XML file into plain entries and leaves the
 * checking of order, widths and level count to FromBreakdown. Document order becomes level order.
 */
#include <vector>

#include "lvmodel/values/oz_mask.h"
#include "platform/gaeb/gaeb_xml_values.h"

namespace {

LvOzBreakdownEntry::Type LevelType(std::string_view name) {
    using enum LvOzBreakdownEntry::Type;
    if (name == "Item") {
        return Position;
    }
    if (name == "Index") {
        return Index;
    }
    // An unknown or empty type counts as a group instead of failing.
    return name == "Lot" ? Lot : Group;
}

}  // namespace

LvOzMask LvOzMask::FromGaebXml(GaebNode firstBreakdown) {
    std::vector<LvOzBreakdownEntry> entries;
    // Siblings of another name are passed over. Without a first element there are no entries, and
    // the mask is empty.
    for (GaebNode element = firstBreakdown; element; element = element.NextSibling(element.Name())) {
        // Any alignment other than exactly "left" means right-aligned.
        entries.push_back({.type = LevelType(GaebXmlNodeText(element.Child("Type"))),
                           .label = GaebXmlNodeText(element.Child("LblBoQBkdn")),
                           .width = GaebXmlNodeInt(element.Child("Length")),
                           .numeric = GaebXmlNodeIsYes(element.Child("Num")),
                           .leftAligned = GaebXmlNodeText(element.Child("Alignment")) == "left"});
    }
    return FromBreakdown(entries);
}
