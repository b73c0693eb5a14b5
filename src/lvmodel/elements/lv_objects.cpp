#include "lvmodel/elements/lv_objects.h"

#include "lvmodel/objects/header.h"
#include "platform/os/ini_file.h"

namespace {

bool BuildsObjects(const os::IniFile& profile) {
    constexpr std::string_view kSection = "Optionen";
    constexpr std::string_view kKey = "LVObjekteAufbauen";
    constexpr std::string_view kYes = "1";

    const std::string value = profile.Get(kSection, kKey).value_or("");
    if (value.empty()) {
        profile.Set(kSection, kKey, kYes);
    }
    return value.empty() || value == kYes;
}

}  // namespace

CScanLvObjects::CScanLvObjects(const os::IniFile& programProfile) : m_enabled(BuildsObjects(programProfile)) {}

CScanLvObjects::Handle CScanLvObjects::Add(const CVunLvObject& object) {
    std::unique_ptr<CVunLvObject> clone = m_enabled ? object.Clone() : nullptr;
    if (!clone) {
        return 0;
    }
    m_objects.push_back(std::move(clone));
    return static_cast<Handle>(m_objects.size());
}

void CScanLvObjects::Release(Handle handle) {
    if (handle >= 1 && handle <= m_objects.size()) {
        m_objects[handle - 1].reset();
    }
}

CVunLvObject* CScanLvObjects::Get(Handle handle) const {
    return handle >= 1 && handle <= m_objects.size() ? m_objects[handle - 1].get() : nullptr;
}

const CVunLvHeader* CScanLvObjects::GetHeader() const {
    const CVunLvObject* first = Get(1);
    return first && first->GetType() == LvObjectType::Header ? static_cast<const CVunLvHeader*>(first) : nullptr;
}
