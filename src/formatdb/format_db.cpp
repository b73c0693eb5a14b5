/*
 * Stores scan formats by name on top of the keyed store, placing each one behind the two time
 * stamps in the base's record buffer. Except for ReadFirstFormat, the record methods first copy
 * the caller's format into that buffer, which supplies the key, and then run an inherited
 * operation; a read copies the record back out only if it succeeded. Opening a folder can create a
 * missing file and brings older versions up to kVersion.
 */
#include "formatdb/format_db.h"

#include "formatdb/messages.h"
#include "formatdb/records/converter.h"
#include "formatdb/records/file_messages.h"
#include "platform/os/code_page.h"
#include "scanline/form_record.h"

namespace {

constexpr std::string_view kVersionStream = "VunKavro-Formate";
constexpr std::int32_t kVersion = 3;

// A record is the two time stamps, the format, and zeros.
constexpr CVunCompoundFileDb::Layout kLayout{
    .recordSize = 4096, .createdStamp = 0, .changedStamp = 15, .ignoreCase = true};
constexpr std::size_t kFormatOffset = 30;
constexpr std::size_t kNameOffset = kFormatOffset + offsetof(ScanFormRecord, name);

bool IsMissing(const std::filesystem::path& path) {
    std::error_code ignored;
    // An error such as a denied access gives another type, so such a file is not taken for missing
    // and created anew.
    return std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found;
}

}  // namespace

CKavroDbFormat::CKavroDbFormat() : CVunCompoundFileDb(kLayout) {}

CKavroDbFormat::~CKavroDbFormat() {
    Close();
}

CKavroDbFormat::OpenResult CKavroDbFormat::OpenIn(const std::filesystem::path& folder, WhenMissing whenMissing) {
    const std::filesystem::path path = folder / kFileName;
    if (IsMissing(path)) {
        if (whenMissing == WhenMissing::Ask && !AskDbQuestion(DbMsg::CreateMissingDatabase, PathForDisplay(path))) {
            return OpenResult::Declined;
        }
        // Another program may be starting for the first time too, and have saved a format already.
        if (!MakeFile(folder, Existing::Keep)) {
            return OpenResult::Failed;
        }
    }
    std::int32_t version = 0;
    if (!Open(path, kVersionStream, &version)) {
        return OpenResult::Failed;
    }
    if (version < kVersion &&
        !(CKavroDbKonverter(*this, version).Convert() && WriteVersion(kVersionStream, kVersion))) {
        // Drops half-converted records from memory, or the Close in the destructor would write
        // them.
        Abandon();
        ReportOpenFailure(path, {StorageError::WrongFormat});
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

bool CKavroDbFormat::CreateIn(const std::filesystem::path& folder) {
    return MakeFile(folder, Existing::Replace);
}

bool CKavroDbFormat::MakeFile(const std::filesystem::path& folder, Existing existing) {
    std::error_code error;
    // create_directories also returns false for a folder that is already there, so only `error`
    // tells a failure.
    if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
        ReportCreateFailure(folder / kFileName, StorageResult::FromSystem(error.value()));
        return false;
    }
    return Create(folder / kFileName, kVersionStream, kVersion, existing);
}

bool CKavroDbFormat::ReadFirstFormat(ScanFormRecord& format) {
    return GetIf(ReadFirst(), format);
}

bool CKavroDbFormat::ReadFormat(ScanFormRecord& format) {
    Put(format);
    return GetIf(Find(), format);
}

bool CKavroDbFormat::ReadNextFormat(ScanFormRecord& format) {
    Put(format);
    // ReadNext goes on from the current record, so Find has to make it current first; with formats
    // A and C, asking after B fails rather than giving C.
    return GetIf(Find() && ReadNext(), format);
}

bool CKavroDbFormat::UpdateFormat(const ScanFormRecord& format) {
    // Put leaves the stamps in the buffer alone, so the creation time of the record last read
    // survives.
    Put(format);
    return Update();
}

bool CKavroDbFormat::InsertFormat(const ScanFormRecord& format) {
    Put(format);
    return Insert();
}

bool CKavroDbFormat::SaveFormat(const ScanFormRecord& format) {
    Put(format);
    // Find has overwritten the buffer with the stored record, so UpdateFormat puts the format in
    // again; after a miss the buffer still holds it for Insert.
    return Find() ? UpdateFormat(format) : Insert();
}

bool CKavroDbFormat::DeleteFormat(const ScanFormRecord& format) {
    Put(format);
    return Delete();
}

std::string_view CKavroDbFormat::WriteKey(std::string_view record) const {
    return record.substr(kNameOffset, decltype(ScanFormRecord::name)::kMaxLength);
}

void CKavroDbFormat::Put(const ScanFormRecord& format) {
    format.Bytes().copy(Buffer().data() + kFormatOffset, ScanFormRecord::kStoredSize);
}

bool CKavroDbFormat::GetIf(bool wasRead, ScanFormRecord& format) const {
    if (wasRead) {
        format = ScanFormRecord::FromBytes({Buffer().data() + kFormatOffset, ScanFormRecord::kStoredSize});
    }
    return wasRead;
}
