// The LV objects that a scanned document was imported from. They hold what its lines cannot.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lvmodel/objects/object.h"

struct CVunLvHeader;

namespace os {
class IniFile;
}

// Owns clones, in document order. While an object waits here, the markup of its text is packed, and a text whose RTF
// is the one that this program writes of its plain form, as most texts of our own XML are, is kept in its plain form
// alone; the markup is unpacked and the RTF made again as the object is handed out.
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
    void Clear();
    // Lets go of an object that nothing will look at again; its handle then names none.
    void Release(Handle handle);

    // Null for a handle that names no object.
    CVunLvObject* Get(Handle handle) const;
    // The first object, when it is a header.
    const CVunLvHeader* GetHeader() const;
    std::span<const std::unique_ptr<CVunLvObject>> All() const;

private:
    // Of the object at that index, the markup that its text holds packed and the RTF that it was kept without.
    void Unpack(std::size_t index) const;

    std::vector<std::unique_ptr<CVunLvObject>> m_objects;
    // For each object, the parts of its text whose RTF is made again (RtfKept of the source).
    mutable std::vector<std::uint8_t> m_rtfToMake;
    mutable std::string m_room;  // for the RTF being made
    bool m_enabled;
};
