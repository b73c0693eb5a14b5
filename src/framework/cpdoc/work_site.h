// A temporary folder in which the streams of a compound document lie as plain files.
#pragma once

#include <span>
#include <string_view>

#include "framework/files/file_path.h"
#include "log/log.h"

class CompoundStorage;
class ProgressRange;

// The stream "name-extension", which becomes the file "name.extension".
struct CpDocStream {
    std::string_view name;
    std::string_view extension;
    bool required = true;
};

// Removes its folder and the files in it when it goes, or when the run is aborted.
class CVunCpDocWorkSite {
public:
    // The table must outlive the work site.
    explicit CVunCpDocWorkSite(std::span<const CpDocStream> streams) : m_streams(streams) {}
    virtual ~CVunCpDocWorkSite();
    CVunCpDocWorkSite(const CVunCpDocWorkSite&) = delete;
    CVunCpDocWorkSite& operator=(const CVunCpDocWorkSite&) = delete;

    bool Create(std::string_view prefix = "vun");
    // Empty until Create has succeeded.
    const CVunFilePath& GetPath() const { return m_folder; }

    // A whole extraction fills `share` percent of the progress bar.
    bool ExtractStorage(const CompoundStorage& storage, bool readOnly = false, ProgressRange* progress = nullptr,
                        int share = 100);

    // Each is empty on failure.
    static CVunFilePath MakeTempDirPath(bool show);
    // Makes <prefix>_YYMMDD_hhmmss, or that with _01, _02 and so on.
    static CVunFilePath MakeUniqueDatedDir(const CVunFilePath& base, std::string_view prefix);
    // An empty base stands for MakeTempDirPath. Without `keep` the folder is removed again and only its name remains.
    static CVunFilePath MakeWorkDir(bool keep, const CVunFilePath& base, std::string_view prefix, bool show);

protected:
    // Whether the extraction may go on without this optional stream.
    virtual bool OnMissingStream(std::string_view name, std::string_view extension);

private:
    void RemoveFolder();

    std::span<const CpDocStream> m_streams;
    CVunFilePath m_folder;
    AbortHook m_removalAtAbort{[this] { RemoveFolder(); }};
};
