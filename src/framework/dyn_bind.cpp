#include "framework/dyn_bind.h"

#include <algorithm>

bool CVunDynBindBase::Load() {
    const std::vector<EntryPoint> entries = ListEntryPoints();
    const auto exists = [&](const EntryPoint& entry) { return m_library.Symbol(entry.name) != nullptr; };
    if (m_library.Load(m_libraryName) && !std::ranges::all_of(entries, exists)) {
        m_library.Free();
    }
    for (const EntryPoint& entry : entries) {
        entry.assign(entry.target, m_library.Symbol(entry.name));
    }
    return IsLoaded();
}
