#include "lvmodel/elements/lv_objects.h"

#include "lvmodel/objects/group.h"
#include "lvmodel/objects/header.h"
#include "lvmodel/objects/position.h"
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

// The text of an object that holds the most markup; null for the header, which is read more than once, and for
// descriptions of their own, which are few.
LvText* MainText(CVunLvObject& object) {
    switch (object.GetType()) {
        case LvObjectType::Gruppe: return &static_cast<CVunLvGruppe&>(object).title;
        case LvObjectType::Hinweistext: return &static_cast<CVunLvHinweistext&>(object).description.text;
        case LvObjectType::Position:
        case LvObjectType::ZuschlagsPosition: return &static_cast<CVunLvPosition&>(object).description.text;
        case LvObjectType::UB: return &static_cast<CVunLvUB&>(object).description.text;
        case LvObjectType::Header:
        case LvObjectType::AusfBeschreibung: break;
    }
    return nullptr;
}

CVunLvObject* Unpacked(CVunLvObject* object) {
    if (LvText* text = object ? MainText(*object) : nullptr) {
        text->UnpackMarkup();
    }
    return object;
}

}  // namespace

CScanLvObjects::CScanLvObjects(const os::IniFile& programProfile) : m_enabled(BuildsObjects(programProfile)) {}

CScanLvObjects::Handle CScanLvObjects::Add(const CVunLvObject& object) {
    std::unique_ptr<CVunLvObject> clone = m_enabled ? object.Clone() : nullptr;
    if (!clone) {
        return 0;
    }
    // Most objects wait in the list from the import to the export, which reads each once.
    if (LvText* text = MainText(*clone)) {
        text->PackMarkup();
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
    return handle >= 1 && handle <= m_objects.size() ? Unpacked(m_objects[handle - 1].get()) : nullptr;
}

const CVunLvHeader* CScanLvObjects::GetHeader() const {
    const CVunLvObject* first = Get(1);
    return first && first->GetType() == LvObjectType::Header ? static_cast<const CVunLvHeader*>(first) : nullptr;
}

std::span<const std::unique_ptr<CVunLvObject>> CScanLvObjects::All() const {
    for (const std::unique_ptr<CVunLvObject>& object : m_objects) {
        Unpacked(object.get());
    }
    return m_objects;
}
