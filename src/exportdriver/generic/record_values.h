// What an export record contributes to an LV object besides its own fields.
#pragma once

#include <utility>

#include "exportdriver/driver_interface.h"
#include "lvmodel/objects/object.h"

// The object that an LV import left for the record, if it is of that kind.
template <class Object>
const Object* ImportedObject(const ScanExpPosRec& record) {
    return dynamic_cast<const Object*>(record.lvObject);
}

// The object to build on: the imported one, taken over where the document lets go of it once the record is out and
// copied where it keeps it; a new one where the import left none.
template <class Object>
Object ObjectToBuildOn(const ScanExpPosRec& record) {
    if (auto* spare = dynamic_cast<Object*>(record.lvObjectToTake)) {
        return std::move(*spare);
    }
    const Object* imported = ImportedObject<Object>(record);
    return imported ? *imported : Object();
}

// Both are not set when there is no text.
inline LvNumber NumberOf(const CScanLvElement& element) {
    return element.GetValue().IsEmpty() ? LvNumber() : element.GetDouble();
}

inline LvNumber NumberOf(const CScanLvElement& element, int part) {
    return element.GetPart(part).IsEmpty() ? LvNumber() : element.GetPartAsDouble(part);
}
