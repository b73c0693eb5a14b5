#include "export/drivers/export_list.h"

#include "base/files/profile.h"
#include "base/messages.h"
#include "base/system/version.h"
#include "export/drivers/export_driver.h"
#include "export/export_texts.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"

CScanExportList::CScanExportList(CScanApp& app, Events events) : m_app(app), m_events(std::move(events)) {}

CScanExportList::~CScanExportList() = default;

ExportListFile CScanExportList::File() const {
    return ExportListFile(m_app.GetExportListPath());
}

std::vector<chain> CScanExportList::GetKeys() const {
    return VunProfileGetKeys(ExportListFile::kSection, m_app.GetExportListPath());
}

bool CScanExportList::SelectDriver(std::string_view key) {
    if (!IsSelected(key)) {
        const WaitCursor waitCursor;
        Unload();
        LoadExportDriver(key);
    }
    m_events.afterSelection();
    return m_driver != nullptr;
}

void CScanExportList::SelectNone() {
    Unload();
    m_events.afterSelection();
}

bool CScanExportList::IsSelected(std::string_view key) const {
    return m_driver && EqualsNoCase(m_driver->Key(), key);
}

chain CScanExportList::GetSelectedDriver() const {
    return m_driver ? m_driver->Key() : chain();
}

void CScanExportList::LoadExportDriver(std::string_view key) {
    const std::optional<ExportListEntry> entry = File().Find(key);
    if (!entry) {
        VunMsgError(ExportMsg::NotInstalled, key);
        return;
    }
    // Never from the current folder: that is where the files of strangers lie.
    m_driver = LoadedExportDriver::Load(os::LibraryFolder() / ListedPath(entry->library),
                                        {.iniPath = m_app.GetUserIni(),
                                         .driverKey = entry->key,
                                         .applicationName = m_app.GetAppName(),
                                         .versionText = CVunProductVersion().GetExtern(),
                                         .supplementDir = m_app.GetProgramDir()});
}

void CScanExportList::Unload() {
    if (m_driver) {
        m_events.beforeUnload();
        m_driver.reset();
        m_app.GetScanDoc().SetExportedWithDriver(false);
    }
}
