// A driver library that is loaded, bound and initialised.
#pragma once

#include <memory>

#include "exportdriver/driver_interface.h"
#include "platform/os/library.h"

// Destroying it makes the driver write its settings and unloads it.
class LoadedExportDriver {
public:
    // Null after a failure, which has been reported.
    static std::unique_ptr<LoadedExportDriver> Load(const std::filesystem::path& library, ScanExpInitRec init);

    ~LoadedExportDriver();
    LoadedExportDriver(const LoadedExportDriver&) = delete;
    LoadedExportDriver& operator=(const LoadedExportDriver&) = delete;

    const chain& Key() const { return m_init.driverKey; }

    bool Start(const ScanExpStartRec& record) { return m_table.start(m_handle, &record); }
    ScanExpOzResult CheckOz(ScanExpOzRec& record) { return m_table.checkOz(m_handle, &record); }
    ScanExpOzDimResult CheckOzDim(ScanExpOzDimRec& record) { return m_table.checkOzDim(m_handle, &record); }
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
        return m_table.checkOzForm(m_handle, &found, &form, step);
    }
    bool PosOut(const ScanExpPosRec& record) { return m_table.posOut(m_handle, &record); }
    bool End(bool aborted) { return m_table.end(m_handle, aborted); }
    bool InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) { return m_table.infoGet(m_handle, &buffer, type); }
    void KTextCheck(const ScanExpPosRec& record) { m_table.kTextCheck(m_handle, &record); }

private:
    LoadedExportDriver() = default;
    bool Bind();

    os::Library m_library;
    ExportDriverTable m_table;
    ScanExpInitRec m_init;
    ScanExpHandle m_handle = nullptr;
};
