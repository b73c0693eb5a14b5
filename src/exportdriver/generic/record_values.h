// What an export record contributes to an LV object besides its own fields.
#pragma once

#include <optional>
#include <typeinfo>
#include <utility>

#include "exportdriver/driver_interface.h"
#include "lvmodel/objects/object.h"

// The object that an LV import left for the record, if it is of that kind.
template <class Object>
const Object* ImportedObject(const ScanExpPosRec& record) {
    return dynamic_cast<const Object*>(record.lvObject);
}

// The object to build on: the imported one itself where the document lets go of it once the record is out, so that
// it is neither moved nor copied; else a copy of it, or a new one where the import left none, kept in `own`. An
// imported object of a derived kind is never built on in place: what goes out is of this kind only.
template <class Object>
Object& ObjectToBuildOn(const ScanExpPosRec& record, std::optional<Object>& own) {
    if (auto* spare = dynamic_cast<Object*>(record.lvObjectToTake)) {
        return typeid(*spare) == typeid(Object) ? *spare : own.emplace(std::move(*spare));
    }
    const Object* imported = ImportedObject<Object>(record);
    return imported ? own.emplace(*imported) : own.emplace();
}

// Both are not set when there is no text.
inline LvNumber NumberOf(const CScanLvElement& element) {
    return element.GetValue().IsEmpty() ? LvNumber() : element.GetDouble();
}

inline LvNumber NumberOf(const CScanLvElement& element, int part) {
    return element.GetPart(part).IsEmpty() ? LvNumber() : element.GetPartAsDouble(part);
}
