#include "export/drivers/export_driver.h"

#include "base/system/proc.h"

std::unique_ptr<LoadedExportDriver> LoadedExportDriver::Load(const std::filesystem::path& library,
                                                             ScanExpInitRec init) {
    std::unique_ptr<LoadedExportDriver> driver(new LoadedExportDriver);
    driver->m_library = VunProcLibLoad(library);
    driver->m_init = std::move(init);
    ScanExpHandle handle = nullptr;
    if (!driver->m_library || !driver->Bind() ||
        !driver->m_table.init(&handle, &driver->m_init, ScanExpInitMode::Create)) {
        return nullptr;
    }
    driver->m_handle = handle;
    return driver;
}

LoadedExportDriver::~LoadedExportDriver() {
    if (m_handle) {
        m_table.init(&m_handle, &m_init, ScanExpInitMode::Release);
    }
}

bool LoadedExportDriver::Bind() {
    const auto bind = [this]<class Function>(Function*& slot, const char* name) {
        slot = reinterpret_cast<Function*>(VunProcAdressGet(m_library, name));
        return slot != nullptr;
    };
    return bind(m_table.init, "ScanExpInit520") && bind(m_table.start, "ScanExpStart") &&
           bind(m_table.checkOz, "ScanExpCheckOz") && bind(m_table.checkOzDim, "ScanExpCheckOzDim") &&
           bind(m_table.checkOzForm, "ScanExpCheckOzForm") && bind(m_table.posOut, "ScanExpPosOut") &&
           bind(m_table.end, "ScanExpEnd") && bind(m_table.infoGet, "ScanExpInfoGet") &&
           bind(m_table.kTextCheck, "ScanExpKTextCheck");
}
