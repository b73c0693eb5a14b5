/*
 * Numbers the import drivers by slot, creates them and asks them which slot a file belongs to.
 * m_drivers owns the drivers while m_slots only points at them, so several dialect slots can share
 * one driver and a slot can be emptied without destroying it. The constructor fills the built-in
 * slots in ascending order; later registrations append, and a deferred one holds a null entry
 * until GetDriver or a probe makes its driver. Public calls that change or hand out slots first
 * drop the remembered probe, which ProbeDriverAgain can otherwise use once.
 */
#include "lvmodel/driver/import_registry.h"

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <utility>

#include "lvmodel/driver/import_texts.h"
#include "lvmodel/memory_guard.h"

namespace {

struct BuiltInSlot {
    std::string_view name;
    int driverSlot;  // the slot in which its driver is created
};

// Entry n - 1 describes slot n. A row whose driverSlot is its own number creates the driver and
// the others borrow it, so the creating rows must stand before their dialects.
constexpr std::array<BuiltInSlot, LvImportSlot::kBuiltInCount> kBuiltInSlots{{
    {"GAEB90", LvImportSlot::kGaeb90},
    {"GAEB2000", LvImportSlot::kGaeb2000},
    {"GAEBDAXML", LvImportSlot::kGaebDaXml},
    {"GAEB90(ZA77)", LvImportSlot::kGaeb90},
    {"QVO", LvImportSlot::kGaebDaXml},
    {"DREMONA", LvImportSlot::kGaebDaXml},
    {"WYX", LvImportSlot::kGaeb90},
    {"GAEBDAXML 3.0", LvImportSlot::kGaebDaXml},
    {"DULM", LvImportSlot::kGaeb2000},
    {"GAEBDAXML 3.1", LvImportSlot::kGaebDaXml},
    {"OSTREL-SOFTWARE", LvImportSlot::kGaeb90},
    {"GAEBDAXML 3.2", LvImportSlot::kGaebDaXml},
}};

// Of the slots 1 to 3.
constexpr std::array kFactories{&LvImportSetup::createGaeb90, &LvImportSetup::createGaeb2000,
                                &LvImportSetup::createGaebDaXml};

}  // namespace

chain ImportDriverName(int slot) {
    // Slot 4 reads entry 3 and gives "GAEB90(ZA77)"; slot 13 gives "Nr. 13".
    if (slot >= 1 && slot <= LvImportSlot::kBuiltInCount) {
        return kBuiltInSlots[slot - 1].name;
    }
    return "Nr. " + chain(slot);
}

CVunLvImportDriverManagement::CVunLvImportDriverManagement(LvImportSetup setup)
    : m_setup(std::move(setup)), m_slots(LvImportSlot::kBuiltInCount) {
    CreateDrivers();
}

CVunLvImportDriverManagement::~CVunLvImportDriverManagement() {
    DeleteDrivers();
}

void CVunLvImportDriverManagement::CreateDrivers() {
    for (int slot = 1; slot <= LvImportSlot::kBuiltInCount; ++slot) {
        // Caught per slot, so that one failing driver does not keep the remaining slots from being
        // filled.
        try {
            FillBuiltInSlot(slot);
        } catch (...) {
            VunMsgError(LvImportMsg::DriverNotInitialised, ImportDriverName(slot));
        }
    }
}

// Drivers tell their dialects by slot number, so a slot without a driver stays empty and moves no other.
void CVunLvImportDriverManagement::FillBuiltInSlot(int slot) {
    const auto& [name, driverSlot] = kBuiltInSlots[slot - 1];
    // Still null for slots 1 to 3, which create theirs below, and for a dialect whose driver
    // failed: without the GAEB90 driver, slots 4, 7 and 11 stay empty too.
    CVunLvImpDriver* driver = m_slots[driverSlot - 1];
    if (slot == driverSlot) {
        const LvImportSetup::Factory& create = m_setup.*kFactories[slot - 1];
        // Calling an empty std::function throws, so a missing factory gives a null driver instead
        // and CreateDrivers reports nothing.
        driver = m_drivers.emplace_back(create ? create(name) : nullptr).get();
    }
    if (driver && Attach(*driver, slot, name)) {
        m_slots[slot - 1] = driver;
    }
}

bool CVunLvImportDriverManagement::Attach(CVunLvImpDriver& driver, int slot, std::string_view name) {
    // Settings are loaded only once the driver has accepted the slot. A shared driver comes
    // through here again for each of its dialects, with that slot's number and name.
    if (!driver.Init(slot, *this)) {
        return false;
    }
    driver.LoadSettings(m_setup.profile, name);
    return true;
}

int CVunLvImportDriverManagement::RegisterDriver(std::unique_ptr<CVunLvImpDriver> driver, std::string_view name) {
    m_probed.reset();
    int registered = LvImportSlot::kNone;
    UnlessOutOfMemory([&] {
        const int slot = static_cast<int>(m_slots.size()) + 1;
        if (driver && !name.empty() && Attach(*driver, slot, name)) {
            m_slots.push_back(m_drivers.emplace_back(std::move(driver)).get());
            // Set last, so that an exception on the way leaves the result at kNone.
            registered = slot;
        }
    });
    return registered;
}

int CVunLvImportDriverManagement::RegisterDeferredDriver(LvImportSetup::Factory create, std::string_view name,
                                                         LvProbeFilter mayClaim) {
    m_probed.reset();
    int registered = LvImportSlot::kNone;
    UnlessOutOfMemory([&] {
        if (create && !name.empty()) {
            const int slot = static_cast<int>(m_slots.size()) + 1;
            m_deferred.push_back({slot, std::move(create), name, std::move(mayClaim)});
            // The null entry reserves the number, so drivers registered later keep theirs whenever
            // this one is made.
            m_slots.push_back(nullptr);
            registered = slot;
        }
    });
    return registered;
}

void CVunLvImportDriverManagement::MakeDeferred(int slot) {
    const auto deferred = std::ranges::find(m_deferred, slot, &Deferred::slot);
    if (deferred == m_deferred.end()) {
        return;
    }
    // Taken off the list before the factory runs, so a failed creation is not tried again: the
    // slot stays null and later calls find nothing to make.
    const Deferred taken = std::move(*deferred);
    m_deferred.erase(deferred);
    UnlessOutOfMemory([&] {
        if (std::unique_ptr<CVunLvImpDriver> driver = taken.create(taken.name);
            driver && Attach(*driver, slot, taken.name)) {
            m_slots[slot - 1] = m_drivers.emplace_back(std::move(driver)).get();
        }
    });
}

CVunLvImpDriver* CVunLvImportDriverManagement::GetDriver(int slot) {
    m_probed.reset();
    if (slot < 1 || slot > std::ssize(m_slots)) {
        return nullptr;
    }
    // A null slot with no waiting entry, such as one that SaveDriverSettings has emptied, stays
    // null.
    if (!m_slots[slot - 1]) {
        MakeDeferred(slot);
    }
    return m_slots[slot - 1];
}

// Whether a probe asks the driver of the entry: only the first entry that holds it does, and a deferred driver is made
// now unless its filter says that it cannot claim the file.
bool CVunLvImportDriverManagement::ProbesAt(int entry, const std::filesystem::path& path) {
    if (!m_slots[entry]) {
        const auto deferred = std::ranges::find(m_deferred, entry + 1, &Deferred::slot);
        if (deferred == m_deferred.end() || (deferred->mayClaim && !deferred->mayClaim(path))) {
            return false;
        }
        MakeDeferred(entry + 1);
    }
    // Entry 3 shares its driver with entry 0, so the search stops at 0 and entry 3 is passed over.
    // Once slot 1 has been emptied, entry 3 is the first holder and is asked.
    return m_slots[entry] && std::ranges::find(m_slots, m_slots[entry]) == m_slots.begin() + entry;
}

int CVunLvImportDriverManagement::ProbeDriver(const std::filesystem::path& path) {
    m_probed.reset();
    const std::optional<FileStamp> before = StampOf(path);
    int found = LvImportSlot::kNone;
    for (int entry = 0; entry < std::ssize(m_slots) && found == LvImportSlot::kNone; ++entry) {
        if (ProbesAt(entry, path)) {
            // The driver names the slot itself, so the result need not be entry + 1; kNone sends
            // the loop on to the next entry.
            found = m_slots[entry]->Probe(path);
        }
    }
    // A file that changed while it was probed is probed again.
    if (before && before == StampOf(path)) {
        // An unclaimed file is remembered as well, with kNone. A path without a stamp is not.
        m_probed = {path, *before, found};
    }
    return found;
}

int CVunLvImportDriverManagement::ProbeDriverAgain(const std::filesystem::path& path) {
    // Paths are compared as written, so another spelling of the same file is probed afresh.
    if (m_probed && m_probed->path == path && StampOf(path) == m_probed->stamp) {
        return std::exchange(m_probed, std::nullopt)->slot;
    }
    return ProbeDriver(path);
}

std::optional<CVunLvImportDriverManagement::FileStamp> CVunLvImportDriverManagement::StampOf(
    const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    constexpr std::int64_t kNanoseconds = 1'000'000'000;
    // Size and both times are kept because a rewrite may leave the size alone or have its
    // modification time set back. 5 s and 7 ns become 5'000'000'007.
    return FileStamp{.device = status.st_dev,
                     .inode = status.st_ino,
                     .size = status.st_size,
                     .modified = status.st_mtim.tv_sec * kNanoseconds + status.st_mtim.tv_nsec,
                     .changed = status.st_ctim.tv_sec * kNanoseconds + status.st_ctim.tv_nsec};
}

void CVunLvImportDriverManagement::SaveDriverSettings(int slot) {
    m_probed.reset();
    // A driver that was never made has loaded no settings, so it has none to save.
    if (CVunLvImpDriver* driver = slot >= 1 && slot <= std::ssize(m_slots) ? m_slots[slot - 1] : nullptr) {
        driver->SaveSettings(m_setup.profile, driver->GetName());
        // Only this slot lets go of the driver: other slots that share it keep their pointers, and
        // m_drivers keeps it alive.
        m_slots[slot - 1] = nullptr;
    }
}

void CVunLvImportDriverManagement::DeleteDrivers() {
    // Saving needs living drivers, and it empties each slot, so no slot points at a driver once
    // m_drivers is cleared.
    for (int slot = 1; slot <= std::ssize(m_slots); ++slot) {
        SaveDriverSettings(slot);
    }
    m_drivers.clear();
}
