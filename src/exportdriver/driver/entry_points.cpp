// The nine functions that every driver library exports.
#include <exception>

#include "base/messages.h"
#include "exportdriver/driver/scan_export_driver.h"
#include "exportdriver/export_texts.h"

namespace {

// Runs the call with this library's texts. An exception becomes a message and the result `failure`.
template <class Result, class Call>
Result Guarded(Result failure, Call call) noexcept {
    // The scope stands outside both try blocks, so this library's texts are still in use while a
    // handler builds its message.
    const TextScope scope(ThisModuleTexts(), ScanExpModuleName());
    try {
        // Showing a message can throw as well, and the function is noexcept, so the outer block
        // has to catch that too. It also takes whatever is not a std::exception, which ends in
        // `failure` without a message.
        try {
            return call();
        } catch (const std::bad_alloc&) {
            VunMsgMemError();
        } catch (const std::exception& error) {
            VunMsgError(ExportMsg::InternalError, error.what());
        }
    } catch (...) {
        // Not even the message could be shown; the result still tells the caller.
        return failure;
    }
    return failure;
}

// Lends the driver the caller's elements for one call.
class ElementScope {
public:
    ElementScope(CScanExportDriver& driver, ScanExpElements elements) : m_driver(driver) {
        m_driver.SetElements(elements);
    }
    // Runs on each way out of the entry point, so the driver does not keep the elements of a
    // record whose call is over.
    ~ElementScope() { m_driver.SetElements({}); }
    ElementScope(const ElementScope&) = delete;
    ElementScope& operator=(const ElementScope&) = delete;

private:
    CScanExportDriver& m_driver;
};

// Turns the levels found, which include position and index, into group levels: 4 levels with an
// index are 2 group levels.
void SetLevelOffset(CScanExportDriver& driver, int foundLevels, bool foundIndex) {
    driver.SetLevelOffset(OzLayout::GroupLevelsOf(foundLevels, foundIndex), driver.GetExportLayout().GroupLevels());
}

}  // namespace

bool ScanExpInit520(ScanExpHandle* handle, const ScanExpInitRec* record, ScanExpInitMode mode) noexcept {
    return Guarded(false, [&] {
        if (mode == ScanExpInitMode::Create) {
            *handle = nullptr;
            // Owned here until Init has succeeded: where it fails or throws, the driver is
            // destroyed and the caller's handle stays null.
            std::unique_ptr<CScanExportDriver> driver = ScanExpCreateDriver(record->driverKey);
            if (!driver || !driver->Init(*record)) {
                return false;
            }
            *handle = driver.release();
        } else if (mode == ScanExpInitMode::Release && *handle) {
            // The handle is null before the settings are written, so the driver is destroyed even
            // if that throws, and a second release does nothing.
            const std::unique_ptr<CScanExportDriver> driver(std::exchange(*handle, nullptr));
            driver->WriteSettings(driver->GetIniPath(), driver->GetDriverKey());
        }
        return true;
    });
}

bool ScanExpStart(ScanExpHandle handle, const ScanExpStartRec* record) noexcept {
    const ElementScope elements(*handle, record->elements);
    return Guarded(false, [&] { return handle->Start(*record); });
}

ScanExpOzResult ScanExpCheckOz(ScanExpHandle handle, ScanExpOzRec* record) noexcept {
    return Guarded(ScanExpOzResult::Rejected, [&] { return handle->CheckOz(*record); });
}

ScanExpOzDimResult ScanExpCheckOzDim(ScanExpHandle handle, ScanExpOzDimRec* record) noexcept {
    return Guarded(ScanExpOzDimResult::Abort, [&] {
        // The check runs without the offset of an earlier call. The new one is set afterwards,
        // whatever the result, from the levels and the layout as the check leaves them.
        handle->SetLevelOffset(0, 0);
        const ScanExpOzDimResult result = handle->CheckOzDim(*record);
        SetLevelOffset(*handle, record->levels, record->hasIndex);
        return result;
    });
}

bool ScanExpCheckOzForm(ScanExpHandle handle, ScanExpOzDimRec* found, ScanExpOzFormRec* form,
                        ScanExpOzFormStep step) noexcept {
    return Guarded(false, [&] {
        const bool result = handle->CheckOzForm(*found, *form, step);
        // Adopting the form fixes the offset, with the form's index flag in place of the one
        // found: 3 levels are 1 group level with an index and 2 without.
        if (step == ScanExpOzFormStep::Adopt) {
            SetLevelOffset(*handle, found->levels, form->hasIndex);
        }
        return result;
    });
}

bool ScanExpPosOut(ScanExpHandle handle, const ScanExpPosRec* record) noexcept {
    const ElementScope elements(*handle, record->elements);
    return Guarded(false, [&] { return handle->PosOut(*record); });
}

bool ScanExpEnd(ScanExpHandle handle, bool aborted) noexcept {
    return Guarded(false, [&] { return handle->End(aborted); });
}

bool ScanExpInfoGet(ScanExpHandle handle, ScanExpInfoBuf* buffer, ScanExpInfoType type) noexcept {
    return Guarded(false, [&] { return handle->InfoGet(*buffer, type); });
}

bool ScanExpKTextCheck(ScanExpHandle handle, const ScanExpPosRec* record) noexcept {
    const ElementScope elements(*handle, record->elements);
    return Guarded(false, [&] {
        handle->KTextCheck(*record);
        // The check has no result of its own; false means that it threw.
        return true;
    });
}
