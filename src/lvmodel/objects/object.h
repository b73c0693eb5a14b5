// The base of the seven kinds of LV object.
#pragma once

#include <cstdint>
#include <memory>

#include "lvmodel/objects/records.h"

struct CVunLvUserObject;

enum class LvObjectType : std::uint16_t {
    Header = 0,
    Gruppe = 1,
    Hinweistext = 2,
    AusfBeschreibung = 3,
    Position = 4,
    ZuschlagsPosition = 5,
    UB = 6,
};

// An LV is a stream of these: a header, then the other kinds in document order. They are plain values that do not
// know each other; order and OZ give the structure.
struct CVunLvObject {
    LvCatalogAssigns catalogAssigns;  // for the header, those of the LV itself
    LvUserAttributes userAttributes;
    CVunLvUserObject* userObject = nullptr;  // not owned; copies share it

    virtual ~CVunLvObject();

    virtual LvObjectType GetType() const = 0;
    // A deep copy; null, after the out-of-memory message, when there is no room for it.
    virtual std::unique_ptr<CVunLvObject> Clone() const = 0;
    // Back to the state of a new object, except that user objects stay attached and are reset themselves.
    virtual void Reset() = 0;

protected:
    CVunLvObject() = default;
    CVunLvObject(const CVunLvObject&) = default;
    CVunLvObject(CVunLvObject&&) = default;
    CVunLvObject& operator=(const CVunLvObject&) = default;
    CVunLvObject& operator=(CVunLvObject&&) = default;
};
