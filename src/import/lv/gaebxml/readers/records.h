// Reads the values and small records that many kinds of element have.
#pragma once

#include <vector>

#include "import/lv/gaebxml/read_context.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/gaeb_xml_words.h"

namespace gaebxml {

// The value of the child of that name.
inline LvNumber Number(GaebNode parent, std::string_view name) {
    return GaebXmlNodeNumber(parent.Child(name));
}
inline int Int(GaebNode parent, std::string_view name) {
    return GaebXmlNodeInt(parent.Child(name));
}
inline bool IsYes(GaebNode parent, std::string_view name) {
    return GaebXmlNodeIsYes(parent.Child(name));
}
inline LvDateTime Date(GaebNode parent, std::string_view name, std::string_view timeName = {}) {
    return GaebXmlNodeDateTime(parent.Child(name), parent.Child(timeName));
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
LvOzValue ReadOz(const ReadContext& context, GaebNode element);

// Hands the value of the element, if there is one, to the receiver's note on the object.
void TakeOenormOz(GaebNode value, CVunLvObject& object);

}  // namespace gaebxml
