#include "export/drivers/management.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "base/messages.h"
#include "export/drivers/driver_setup.h"
#include "export/drivers/export_list.h"
#include "export/export_texts.h"
#include "platform/os/code_page.h"
#include "platform/os/library.h"

namespace fs = std::filesystem;

ExportManagement::ExportManagement(CScanExportList& list, fs::path driversFolder)
    : m_list(list), m_file(list.File()), m_folder(std::move(driversFolder)) {
    for (ExportListEntry& entry : m_file.Entries()) {
        if (Count() == kMaxDrivers) {
            break;
        }
        if (entry.IsValid()) {
            m_drivers.push_back(std::move(entry));
        } else {
            VunMsgError(ExportMsg::TooFewParameters, entry.key, ExportListFile::kSection, m_file.Path());
        }
    }
    if (!m_drivers.empty()) {
        SelectDefault(std::max(IndexOf(list.GetSelectedDriver()), 0));
    }
    m_marked = m_default;
}

void ExportManagement::Mark(int index) {
    m_marked = index >= 0 && index < Count() ? index : kNone;
}

void ExportManagement::MakeDefault() {
    if (m_marked != kNone && m_marked != m_default) {
        SelectDefault(m_marked);
    }
}

bool ExportManagement::RemoveExportDriver() {
    if (m_marked == kNone) {
        return false;
    }
    if (Count() == 1) {
        VunMsgError(ExportMsg::OnlyDriver);
        return false;
    }
    const ExportListEntry driver = m_drivers[m_marked];
    if (!VunMsgYesNo(ExportMsg::AskRemove, driver.title)) {
        return false;
    }
    const YesNoCancel withFiles = VunMsgYesNoCancel(ExportMsg::AskRemoveFiles, driver.title);
    if (withFiles == YesNoCancel::Cancel) {
        return false;
    }

    const bool wasDefault = m_marked == m_default;
    if (wasDefault) {
        m_list.SelectNone();
    }
    if (withFiles == YesNoCancel::Yes) {
        RemoveFiles(driver);
    }
    if (!m_file.Remove(driver.key)) {
        return false;
    }
    m_drivers.erase(m_drivers.begin() + m_marked);
    SelectDefault(wasDefault ? 0 : m_default - (m_marked < m_default ? 1 : 0));
    m_marked = std::min(m_marked, Count() - 1);
    return true;
}

bool ExportManagement::InstallExportDriver(const AskFolder& askFolder) {
    for (std::optional<fs::path> folder = askFolder({}); folder; folder = askFolder(*folder)) {
        const fs::path description = os::FindIgnoringCase(*folder / DriverSetup::kFileName);
        if (VunFileTestExist(description)) {
            return Install(description);
        }
        VunMsgError(ExportMsg::FileNotFound, description);
    }
    return false;
}

void ExportManagement::Close() {
    SelectDefault(m_default);
}

int ExportManagement::IndexOf(std::string_view key) const {
    const auto found =
        std::ranges::find_if(m_drivers, [&](const ExportListEntry& entry) { return EqualsNoCase(entry.key, key); });
    return found == m_drivers.end() ? kNone : static_cast<int>(found - m_drivers.begin());
}

void ExportManagement::SelectDefault(int index) {
    m_default = index;
    if (index != kNone) {
        m_list.SelectDriver(m_drivers[index].key);
    }
}

bool ExportManagement::Install(const fs::path& descriptionFile) {
    const WaitCursor waitCursor;
    std::optional<DriverSetup> setup = DriverSetup::Read(descriptionFile);
    if (!setup) {
        return false;
    }
    const ExportListEntry& driver = setup->Driver();
    const int replaced = IndexOf(driver.key);
    if (!VunMsgOkCancel(replaced == kNone ? ExportMsg::AskInstall : ExportMsg::AskReplace, driver.title)) {
        return false;
    }
    if (replaced == kNone && Count() == kMaxDrivers) {
        VunMsgError(ExportMsg::TooManyDrivers);
        return false;
    }
    if (!setup->Plan(m_folder)) {
        return false;
    }

    if (m_list.IsSelected(driver.key)) {
        m_list.SelectNone();
    }
    if (!setup->Apply(m_file) || !m_file.Write(driver)) {
        SelectDefault(m_default);
        return false;
    }
    if (replaced == kNone) {
        m_drivers.emplace_back();
    }
    m_marked = replaced == kNone ? Count() - 1 : replaced;
    m_drivers[m_marked] = driver;
    SelectDefault(std::max(m_default, 0));
    VunMsgOk(ExportMsg::Installed, driver.title);
    return true;
}

void ExportManagement::RemoveFiles(const ExportListEntry& driver) const {
    std::vector<std::string> names = m_file.Files(driver.key);
    if (names.empty()) {
        fs::path library = ListedPath(driver.library);
        names.push_back(library.replace_filename(os::LibraryFile(library).filename()));
    }
    for (const std::string& name : names) {
        const std::optional<fs::path> file = PathInside(m_folder, name);
        if (!file) {
            VunMsgError(ExportMsg::InvalidParameter, name, driver.key, m_file.Path());
        } else if (VunFileTestExist(*file)) {
            VunFileRemove(*file);
        }
    }
}
