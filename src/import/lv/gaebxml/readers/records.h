// Reads the values and small records that many kinds of element have.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "import/lv/gaebxml/read_context.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/gaeb_xml_words.h"

namespace gaebxml {

// The value of the element; that of an absent one is answered here, as most that readers ask for are absent.
inline LvNumber Number(GaebNode element) {
    return element ? GaebXmlNodeNumber(element) : LvNumber();
}
inline int Int(GaebNode element) {
    return element ? GaebXmlNodeInt(element) : 0;
}
inline bool IsYes(GaebNode element) {
    return element && GaebXmlNodeIsYes(element);
}

// The value of the child of that name.
inline LvNumber Number(GaebNode parent, std::string_view name) {
    return Number(parent.Child(name));
}
inline int Int(GaebNode parent, std::string_view name) {
    return Int(parent.Child(name));
}
inline bool IsYes(GaebNode parent, std::string_view name) {
    return IsYes(parent.Child(name));
}
inline LvDateTime Date(GaebNode parent, std::string_view name, std::string_view timeName = {}) {
    return GaebXmlNodeDateTime(parent.Child(name), parent.Child(timeName));
}

// Where a reader keeps the first child of a name of its table. Of a list the reader walks on from the first child to
// the others of its name; of any other name it reads one.
template <class Found>
struct ChildEntry {
    std::string_view name;
    GaebNode Found::*first;
    bool isList = false;
};

// Finds the first child of each name of the table in one walk over the children: for an element that its reader asks
// for many names, most of which it lacks. Names that elements mostly have go first. A further child of a name that is
// no list is damage (two items run into one, say): the reader passes it over, and the file's check reports it where
// it stands. True when a child of a prefixed name is not in the table, which may be a vendor's extra.
template <class Found, std::size_t N>
bool FindChildren(GaebNode parent, const ChildEntry<Found> (&table)[N], Found& found) {
    bool otherPrefixed = false;
    for (const GaebNode child : parent.Children()) {
        const std::string_view name = child.Name();
        // Many names of a table are of one length, and few of them begin alike.
        const auto* entry = std::ranges::find_if(table, [name](const ChildEntry<Found>& wanted) {
            return wanted.name.size() == name.size() && wanted.name[0] == name[0] && wanted.name == name;
        });
        if (entry == std::end(table)) {
            otherPrefixed = otherPrefixed || name.find(':') != name.npos;
        } else if (!(found.*entry->first)) {
            found.*entry->first = child;
        } else if (!entry->isList) {
            child.ReportRepeated();
        }
    }
    return otherPrefixed;
}

// For a reader that asks the element itself: has the file's check report each child after the first of a name of
// `once`, which the reader passes over.
template <std::size_t N>
void ReportRepeated(GaebNode parent, const std::array<std::string_view, N>& once) {
    static_assert(N <= 64, "the names are marked in one word");
    std::uint64_t seen = 0;
    for (const GaebNode child : parent.Children()) {
        const auto index = static_cast<std::size_t>(std::ranges::find(once, child.Name()) - once.begin());
        if (index == N) {
            continue;
        }
        if (seen >> index & 1) {
            child.ReportRepeated();
        }
        seen |= std::uint64_t{1} << index;
    }
}

// One record for each child of that name.
template <class Record>
std::vector<Record> ReadAll(GaebNode parent, std::string_view name, Record (&read)(GaebNode)) {
    std::vector<Record> records;
    for (const GaebNode child : parent.Children(name)) {
        records.push_back(read(child));
    }
    return records;
}

LvChangeOrderStatus GaebXmlCoStatus(GaebNode status);
LvAddress ReadAddress(GaebNode address);
LvSums ReadTotals(GaebNode totals);

// Each of these leaves the header as it is when the element does not state the value.
void ReadDp(GaebNode dp, CVunLvHeader& header);
void ReadCurrency(GaebNode parent, CVunLvHeader& header);

// Client and contractor.
void ReadParties(GaebNode data, CVunLvHeader& header);

void ReadCatalogs(const ReadContext& context, GaebNode parent, CVunLvHeader& header);

// An assignment to a catalogue that the header lacks is dropped with an error.
void ReadCatalogAssignment(const ReadContext& context, GaebNode assignment, LvCatalogAssigns& list);
void ReadCatalogAssignments(const ReadContext& context, GaebNode parent, LvCatalogAssigns& list);

// The plain children in other namespaces, which an export writes again.
void ReadVendorExtras(const ReadContext& context, GaebNode parent, LvUserAttributes& list);

// Catalogue assignments and vendor extras.
void ReadAttachedData(const ReadContext& context, GaebNode element, CVunLvObject& object);

// The OZ of a group or position, with the foreign OZ as its raw text. Makes it the subject of later messages.
LvOzValue ReadOz(const ReadContext& context, GaebNode element, GaebNode foreignOz);
inline LvOzValue ReadOz(const ReadContext& context, GaebNode element) {
    return ReadOz(context, element, element.Child("VUN:FremdOz"));
}

// Hands the value of the element, if there is one, to the receiver's note on the object.
void TakeOenormOz(GaebNode value, CVunLvObject& object);

}  // namespace gaebxml
