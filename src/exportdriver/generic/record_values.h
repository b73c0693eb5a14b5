// What an export record contributes to an LV object besides its own fields.
#pragma once

#include "exportdriver/driver_interface.h"
#include "lvmodel/objects/object.h"

// The object that an LV import left for the record, if it is of that kind.
template <class Object>
const Object* ImportedObject(const ScanExpPosRec& record) {
    return dynamic_cast<const Object*>(record.lvObject);
}

// Both are not set when there is no text.
inline LvNumber NumberOf(const CScanLvElement& element) {
    return element.GetValue().IsEmpty() ? LvNumber() : element.GetDouble();
}

inline LvNumber NumberOf(const CScanLvElement& element, int part) {
    return element.GetPart(part).IsEmpty() ? LvNumber() : element.GetPartAsDouble(part);
}
