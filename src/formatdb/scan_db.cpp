/*
 * Offers the format database and the line store through functions that take the action as an
 * enumerator and answer with a bool. For lines the calls build on each other: ScanDbLvtxtInit
 * acquires a store by id, ScanDbLvtxtFile opens an access on it, ScanDbLvtxtTract begins a
 * transaction and ScanDbLvtxtRec works on records; ending, closing and releasing follow in
 * reverse. Stores are shared and counted by id, whereas a format database belongs to the caller's
 * pointer until it is closed.
 */
#include "formatdb/scan_db.h"

#include <map>
#include <utility>

#include "formatdb/messages.h"
#include "scanline/line_record.h"

namespace {

struct SharedStore {
    ScanDbLvtxtStore store;
    int uses = 0;
};

std::map<int, SharedStore>& SharedStores() {
    // Callers keep pointers into this map. Adding or erasing another id does not move the entries
    // of a std::map, so those pointers stay valid.
    static std::map<int, SharedStore> stores;
    return stores;
}

bool ReleaseStore(int id) {
    const auto entry = SharedStores().find(id);
    if (entry == SharedStores().end()) {
        return false;
    }
    auto& [store, uses] = entry->second;
    // Only the last release destroys the store: after two acquisitions the first release just
    // brings the count from 2 to 1.
    if (--uses == 0) {
        if (store.IsCreated()) {
            // This only reports. The entry is erased all the same, and with it the text and the
            // accesses, so pointers to them must not be used afterwards.
            ShowDbError(store.HasOpenAccess() ? DbMsg::StillOpenAtRelease : DbMsg::StillCreatedAtRelease);
        }
        SharedStores().erase(entry);
    }
    return true;
}

bool OpenFormats(CKavroDbFormat*& database, const std::filesystem::path& folder) {
    auto opened = std::make_unique<CKavroDbFormat>();
    const auto result = opened->OpenIn(folder, CKavroDbFormat::WhenMissing::Ask);
    // Any other result hands the object over, even when the function then returns false; the
    // caller disposes of it with Close. After Declined the caller's pointer is unchanged.
    if (result != CKavroDbFormat::OpenResult::Declined) {
        database = opened.release();
    }
    return result == CKavroDbFormat::OpenResult::Opened;
}

// Owns the object, so it is destroyed even when Close fails. Null counts as closed.
bool CloseFormats(std::unique_ptr<CKavroDbFormat> database) {
    return !database || database->Close();
}

bool ReadFormat(CKavroDbFormat& database, ScanDbMode mode, ScanFormRecord& record) {
    switch (mode) {
        case ScanDbMode::First: return database.ReadFirstFormat(record);
        case ScanDbMode::Key: return database.ReadFormat(record);
        case ScanDbMode::Next: return database.ReadNextFormat(record);
        default: return false;
    }
}

bool ReadLine(ScanDbLvtxtAccess& access, ScanDbMode mode, ScanLineRecord& record) {
    switch (mode) {
        case ScanDbMode::First: return access.ReadFirst(record);
        // The number goes in by value, so the record can serve as both the request and the place
        // for the result.
        case ScanDbMode::Key: return access.Read(record.lineNo, record);
        case ScanDbMode::Next: return access.ReadNext(record);
        default: return false;
    }
}

}  // namespace

bool ScanDbFormFile(CKavroDbFormat*& database, const std::filesystem::path& folder, ScanDbFile action) {
    switch (action) {
        case ScanDbFile::Create: database = new CKavroDbFormat; return database->CreateIn(folder);
        case ScanDbFile::Open: return OpenFormats(database, folder);
        case ScanDbFile::Close:
        case ScanDbFile::CloseAndRemove:
            // The caller's pointer is cleared before closing, so a repeated Close meets null and
            // succeeds.
            return CloseFormats(std::unique_ptr<CKavroDbFormat>(std::exchange(database, nullptr)));
        case ScanDbFile::Reorganise: return database && database->Reorganise();
        default: return true;
    }
}

bool ScanDbFormRec(CKavroDbFormat* database, ScanDbOp operation, ScanDbMode mode, ScanFormRecord& record) {
    if (!database) {
        return false;
    }
    const bool byKey = mode == ScanDbMode::Key;
    const bool current = mode == ScanDbMode::Current;
    switch (operation) {
        case ScanDbOp::Read: return ReadFormat(*database, mode, record);
        case ScanDbOp::Rewrite: return (byKey || current) && database->UpdateFormat(record);
        case ScanDbOp::Add: return database->InsertFormat(record);
        // By key the record names the format to delete; with Current the database deletes at its
        // own position and the record is not looked at.
        case ScanDbOp::Delete: return byKey ? database->DeleteFormat(record) : current && database->Delete();
    }
    return false;
}

bool ScanDbLvtxtInit(ScanDbLvtxtStore*& store, int id, ScanDbInit mode) {
    if (mode != ScanDbInit::Acquire) {
        return mode == ScanDbInit::Release && ReleaseStore(id);
    }
    // The first acquisition of an id creates its store, and later ones get the same pointer with a
    // higher count.
    SharedStore& shared = SharedStores()[id];
    ++shared.uses;
    store = &shared.store;
    return true;
}

bool ScanDbLvtxtFile(ScanDbLvtxtAccess*& access, ScanDbLvtxtStore* store, ScanDbFile action) {
    if (!store) {
        return false;
    }
    switch (action) {
        // On failure the caller's pointer becomes null, so an access it held before has to be
        // closed first or kept elsewhere.
        case ScanDbFile::Create: access = store->Create(); return access != nullptr;
        case ScanDbFile::Open: access = store->Open(); return access != nullptr;
        case ScanDbFile::Close: return access && access->Close();
        case ScanDbFile::Remove: return store->Remove();
        // Remove refuses while an access is open, so this one is closed first. If another is still
        // open the result is false, yet this access stays closed.
        case ScanDbFile::CloseAndRemove: return access && access->Close() && store->Remove();
        default: return true;
    }
}

bool ScanDbLvtxtTract(ScanDbLvtxtAccess* access, ScanDbTract operation, LvtxtMode mode) {
    if (!access) {
        return false;
    }
    return operation == ScanDbTract::Begin ? access->Begin(mode) : operation == ScanDbTract::End && access->End(mode);
}

bool ScanDbLvtxtRec(ScanDbLvtxtAccess* access, ScanDbOp operation, ScanDbMode mode, ScanLineRecord& record) {
    if (!access) {
        return false;
    }
    switch (operation) {
        case ScanDbOp::Read: return ReadLine(*access, mode, record);
        // Current is the only mode accepted, but the line replaced is the one in record.lineNo,
        // not the access's position.
        case ScanDbOp::Rewrite: return mode == ScanDbMode::Current && access->Rewrite(record);
        case ScanDbOp::Add: return access->Append(record);
        case ScanDbOp::Delete: return access->Delete(record);
    }
    return false;
}
