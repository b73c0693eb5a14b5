// The database of the user's named scan formats.
#pragma once

#include <filesystem>
#include <string_view>

#include "formatdb/compound_file_db.h"

struct ScanFormRecord;

// The file "KavroFormat.vud". Names ignore case. Failures of the file are reported with a message, failures of a
// record operation only by the result. Changes reach the file with Commit, Close or the destructor.
class CKavroDbFormat : public CVunCompoundFileDb {
public:
    static constexpr std::string_view kFileName = "KavroFormat.vud";

    enum class WhenMissing { Ask, Create };
    enum class OpenResult { Opened, Declined, Failed };

    CKavroDbFormat();
    ~CKavroDbFormat() override;

    // Opens the database of a folder, and converts one of an older version.
    OpenResult OpenIn(const std::filesystem::path& folder, WhenMissing whenMissing);
    // Makes the folder and an empty database, replacing the one that is there.
    bool CreateIn(const std::filesystem::path& folder);

    // A successful read makes the format the current one; a failed one leaves `format` alone.
    bool ReadFirstFormat(ScanFormRecord& format);
    // Reads the format whose name `format` holds.
    bool ReadFormat(ScanFormRecord& format);
    // Reads the format after the one whose name `format` holds.
    bool ReadNextFormat(ScanFormRecord& format);

    // Rewrites the current format, under the name in `format`.
    bool UpdateFormat(const ScanFormRecord& format);
    bool InsertFormat(const ScanFormRecord& format);
    // Rewrites the format of that name, or adds it.
    bool SaveFormat(const ScanFormRecord& format);
    // Deletes the format whose name `format` holds; the inherited Delete takes the one last read.
    bool DeleteFormat(const ScanFormRecord& format);

private:
    friend class CKavroDbKonverter;

    std::string_view WriteKey(std::string_view record) const override;
    bool MakeFile(const std::filesystem::path& folder, Existing existing);
    void Put(const ScanFormRecord& format);
    bool GetIf(bool wasRead, ScanFormRecord& format) const;
};
