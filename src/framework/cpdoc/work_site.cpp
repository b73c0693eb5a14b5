#include "framework/cpdoc/work_site.h"

#include <fmt/chrono.h>

#include <cmath>
#include <ctime>

#include "base/files/file.h"
#include "base/files/file_system.h"
#include "framework/cpdoc/texts.h"
#include "framework/message.h"
#include "platform/host/progress.h"
#include "platform/storage/compound_storage.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockSize = 16384;
constexpr int kMaxFolderNumber = 999999;

const std::string* FindStream(const CompoundStorage& storage, const CpDocStream& stream) {
    return storage.FindStream(fmt::format("{}-{}", stream.name, stream.extension));
}

// Turns bytes into positions of a bar that may be absent.
class ByteProgress {
public:
    ByteProgress(ProgressRange* bar, std::size_t total, int share) : m_bar(total > 0 ? bar : nullptr), m_total(total) {
        if (m_bar && share > 0) {
            m_bar->SetRange(0, std::lround(100.0 * 100.0 / share));
        }
    }

    void Add(std::size_t bytes) {
        m_done += bytes;
        if (m_bar) {
            m_bar->SetPos(static_cast<std::int64_t>(m_done * 100 / m_total));
        }
    }

private:
    ProgressRange* m_bar;
    std::size_t m_total;
    std::size_t m_done = 0;
};

bool CopyToFile(std::string_view bytes, const fs::path& path, ByteProgress& progress) {
    VunFilePtr file = VunFileOpen(path, FileOpen::CreateExclusive);
    if (!file) {
        return false;
    }
    for (std::size_t offset = 0; offset < bytes.size(); offset += kBlockSize) {
        const std::string_view block = bytes.substr(offset, kBlockSize);
        if (!VunFileWrite(*file, block)) {
            return false;
        }
        progress.Add(block.size());
    }
    return VunFileClose(file);
}

void MakeReadOnly(const fs::path& path) {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ignored);
}

}  // namespace

CVunCpDocWorkSite::~CVunCpDocWorkSite() {
    RemoveFolder();
}

bool CVunCpDocWorkSite::Create(std::string_view prefix) {
    RemoveFolder();
    const CVunFilePath folder = MakeWorkDir(true, {}, prefix, true);
    std::error_code ignored;
    if (folder.empty() || !fs::is_empty(folder, ignored)) {
        const CVunMessage message(folder.empty() ? CpDocMsg::NoWorkFolder : CpDocMsg::WorkFolderNotEmpty);
        return false;
    }
    m_folder = folder;
    return true;
}

bool CVunCpDocWorkSite::ExtractStorage(const CompoundStorage& storage, bool readOnly, ProgressRange* progress,
                                       int share) {
    if (m_folder.empty()) {
        return false;
    }
    std::size_t total = 0;
    for (const CpDocStream& stream : m_streams) {
        const std::string* bytes = FindStream(storage, stream);
        total += bytes ? bytes->size() : 0;
    }
    ByteProgress byteProgress(progress, total, share);

    for (const CpDocStream& stream : m_streams) {
        const std::string* bytes = FindStream(storage, stream);
        if (!bytes) {
            if (stream.required || !OnMissingStream(stream.name, stream.extension)) {
                return false;
            }
            continue;
        }
        const CVunFilePath path(m_folder, stream.name, stream.extension);
        if (!CopyToFile(*bytes, path, byteProgress)) {
            return false;
        }
        if (readOnly) {
            MakeReadOnly(path);
        }
    }
    return true;
}

CVunFilePath CVunCpDocWorkSite::MakeTempDirPath(bool show) {
    CVunFilePath path = CVunFilePath::GetCommonAppDataDir(true, false);
    if (path.empty()) {
        return {};
    }
    path.AddPart("ZD");
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        VunFileSetLastOsError(error.value());
        VunFileErrMsg(FileMsg::CannotCreateDir, path, show);
        return {};
    }
    return path;
}

CVunFilePath CVunCpDocWorkSite::MakeUniqueDatedDir(const CVunFilePath& base, std::string_view prefix) {
    // A name is never handed out twice, even when its folder has gone again.
    static std::string lastStem;
    static int number = 0;

    const std::string stem = fmt::format("{}_{:%y%m%d_%H%M%S}", prefix, fmt::localtime(std::time(nullptr)));
    number = stem == lastStem ? number + 1 : 0;
    lastStem = stem;
    for (; number <= kMaxFolderNumber; ++number) {
        const fs::path folder = base / (number == 0 ? stem : fmt::format("{}_{:02}", stem, number));
        std::error_code error;
        if (fs::create_directory(folder, error)) {
            return folder;
        }
        if (error && error != std::errc::file_exists) {
            break;
        }
    }
    return {};
}

CVunFilePath CVunCpDocWorkSite::MakeWorkDir(bool keep, const CVunFilePath& base, std::string_view prefix, bool show) {
    const CVunFilePath parent = base.empty() ? MakeTempDirPath(show) : base;
    CVunFilePath folder = parent.empty() ? CVunFilePath() : MakeUniqueDatedDir(parent, prefix);
    if (!keep && !folder.empty()) {
        std::error_code ignored;
        fs::remove(folder, ignored);
    }
    return folder;
}

bool CVunCpDocWorkSite::OnMissingStream(std::string_view /*name*/, std::string_view /*extension*/) {
    return true;
}

void CVunCpDocWorkSite::RemoveFolder() {
    if (m_folder.empty()) {
        return;
    }
    m_folder.DeleteFiles("*", true, false);
    std::error_code ignored;
    fs::remove(m_folder, ignored);
    m_folder.clear();
}
