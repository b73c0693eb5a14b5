// The LV objects that a scanned document was imported from. They hold what its lines cannot.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "lvmodel/objects/object.h"

struct CVunLvHeader;

namespace os {
class IniFile;
}

// Owns clones, in document order. While an object waits here, the markup of its text is packed; it is unpacked as
// the object is handed out.
class CScanLvObjects {
public:
    // What ScanLineRecord::lvObject holds; 0 for no object.
    using Handle = std::uint32_t;

    explicit CScanLvObjects(bool enabled) : m_enabled(enabled) {}
    // Enabled by "LVObjekteAufbauen" of the program's profile, which is entered there when it is missing.
    explicit CScanLvObjects(const os::IniFile& programProfile);

    bool IsEnabled() const { return m_enabled; }

    // Keeps a clone; 0 when the list is disabled or there is no room for it.
    Handle Add(const CVunLvObject& object);
    void Clear() { m_objects.clear(); }
    // Lets go of an object that nothing will look at again; its handle then names none.
    void Release(Handle handle);

    // Null for a handle that names no object.
    CVunLvObject* Get(Handle handle) const;
    // The first object, when it is a header.
    const CVunLvHeader* GetHeader() const;
    std::span<const std::unique_ptr<CVunLvObject>> All() const;

private:
    std::vector<std::unique_ptr<CVunLvObject>> m_objects;
    bool m_enabled;
};
