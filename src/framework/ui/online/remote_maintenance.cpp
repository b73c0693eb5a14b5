#include "framework/ui/online/remote_maintenance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <charconv>

#include "base/messages.h"
#include "framework/app/app.h"
#include "framework/ui/online/code_signature.h"
#include "framework/ui/online/http_get.h"
#include "framework/ui/online/online_texts.h"
#include "platform/host/host.h"
#include "platform/os/file_io.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view kSection = "Fernwartung";
constexpr std::string_view kAgent = "VUN-Online-Fernwartung-Download";
constexpr std::size_t kStatusLimit = 1 << 16;
constexpr std::size_t kToolLimit = std::size_t{256} << 20;
constexpr std::size_t kBlock = 1 << 16;

enum StatusLine : std::size_t {
    kOkay = 0,
    kVersion = 1,
    kChecksum = 2,
    kSignature = 3,
};

template <class Number>
Number ToNumber(std::string_view text, Number fallback) {
    Number number = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : fallback;
}

std::int32_t Checksum(std::string_view bytes, std::uint32_t& sum) {
    for (const char byte : bytes) {
        sum += static_cast<unsigned char>(byte);
    }
    return static_cast<std::int32_t>(sum);
}

// Only the user may see or change what will be run in their name.
fs::path PrivateFolder() {
    const fs::path parent = os::DataHome() / "VUN";
    const fs::path folder = parent / "VUN-Fernwartung";
    std::error_code error;
    fs::create_directories(parent, error);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        ((status.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0)) {
        return {};
    }
    return folder;
}

}  // namespace

std::int32_t VunToolChecksum(const fs::path& file, std::int32_t modulus) {
    const os::Descriptor input = os::Descriptor::Open(file, O_RDONLY);
    if (!input || modulus <= 0) {
        return -1;
    }
    std::uint32_t sum = 0;
    std::string block(kBlock, '\0');
    for (;;) {
        const std::int64_t read = input.Read(block.data(), block.size());
        if (read < 0) {
            return -1;
        }
        if (read == 0) {
            break;
        }
        Checksum(std::string_view(block).substr(0, static_cast<std::size_t>(read)), sum);
    }
    return static_cast<std::int32_t>(sum) % modulus;
}

CVunFernwartung::CVunFernwartung(OnlineSettings settings) : m_settings(std::move(settings)), m_folder(PrivateFolder()) {
    if (m_folder.empty()) {
        return;
    }
    m_iniPath = m_folder / "VunFernwartung.ini";
    m_toolPath = m_folder / "VunFernwartung";
    const os::IniFile ini(m_iniPath);
    m_version = ini.Get(kSection, "Version").value_or("0");
    m_checksum = ini.GetInt(kSection, "Zeitstempel", 0);
    m_signature = ini.Get(kSection, "Signatur").value_or("");
}

bool CVunFernwartung::Run() {
    // Without the publisher's key no tool could pass, so none is fetched either.
    if (m_settings.maintenancePublisher.empty()) {
        VunMsgError(OnlineMsg::MaintenanceCheckFailed);
        return false;
    }
    const bool forced = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    return Update(forced) && Start();
}

bool CVunFernwartung::Passes(const fs::path& file, std::int32_t checksum, std::string_view signature) const {
    const int modulus = m_settings.maintenanceModulus;
    const std::optional<std::string> bytes = os::ReadFile(file, kToolLimit + 1);
    if (!bytes || bytes->size() > kToolLimit || modulus <= 0) {
        return false;
    }
    std::uint32_t sum = 0;
    return Checksum(*bytes, sum) % modulus == checksum &&
           HasValidSignature(*bytes, signature, m_settings.maintenancePublisher);
}

bool CVunFernwartung::Download(const fs::path& target) const {
    const os::Descriptor output = os::Descriptor::Open(target, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    if (!output) {
        return false;
    }
    bool written = true;
    const HttpGetReply reply = HttpGet({.host = m_settings.maintenanceHost,
                                        .path = "/fernwartung/get_fernwartung_app",
                                        .agent = std::string(kAgent),
                                        .deadline = 600s,
                                        .silence = 10s,
                                        .limit = kToolLimit},
                                       [&](std::string_view piece) { return written = output.Write(piece); });
    return reply.complete && written;
}

void CVunFernwartung::WriteIni() const {
    const os::IniFile ini(m_iniPath);
    ini.Set(kSection, "Version", m_version);
    ini.Set(kSection, "Zeitstempel", std::to_string(m_checksum));
    ini.Set(kSection, "Signatur", m_signature);
}

bool CVunFernwartung::Update(bool forced) {
    const WaitCursor wait;
    const HttpGetReply status = HttpGet({.host = m_settings.maintenanceHost,
                                         .path = "/fernwartung/get_fernwartung_status",
                                         .agent = std::string(kAgent),
                                         .deadline = 30s,
                                         .silence = 10s,
                                         .limit = kStatusLimit});
    const std::vector<std::string> lines = ReplyLines(status.body);
    if (!status.complete || lines.size() <= kSignature || lines[kOkay] != "okay" || m_folder.empty()) {
        return true;
    }
    const std::string& version = lines[kVersion];
    const auto checksum = ToNumber<std::int32_t>(lines[kChecksum], -1);
    const std::string& signature = lines[kSignature];
    std::error_code error;
    const bool needed = ToNumber<long long>(m_version, 0) < ToNumber<long long>(version, 0) ||
                        !fs::exists(m_toolPath, error) || FileChecksum() != m_checksum || forced;
    if (!needed) {
        return true;
    }
    // Fetched beside the tool and put in its place only once it has passed, so that no half file is ever started.
    const fs::path download = m_folder / "VunFernwartung.download";
    if (Download(download) && Passes(download, checksum, signature) && chmod(download.c_str(), 0700) == 0) {
        fs::rename(download, m_toolPath, error);
        if (!error) {
            m_version = version;
            m_checksum = checksum;
            m_signature = signature;
            WriteIni();
            return true;
        }
    }
    // A tool that was to be replaced is not started again: it goes, and the next run fetches a new one.
    fs::remove(download, error);
    fs::remove(m_toolPath, error);
    m_version.clear();
    m_checksum = 0;
    m_signature.clear();
    WriteIni();
    VunMsgError(OnlineMsg::MaintenanceUpdateFailed);
    return false;
}

bool CVunFernwartung::Start() {
    if (m_folder.empty() || !Passes(m_toolPath, m_checksum, m_signature)) {
        VunMsgError(OnlineMsg::MaintenanceCheckFailed);
        return false;
    }
    if (!os::StartProgram(m_toolPath, {}, m_folder)) {
        VunMsgError(OnlineMsg::MaintenanceStartFailed, errno);
        return false;
    }
    return true;
}

void VunRemoteMaintenance(const CVunApp& app) {
    fs::path tool;
    if (!app.GetRemoteMaintenanceTool(tool)) {
        return;
    }
    if (tool.empty()) {
        CVunFernwartung(OnlineSettings::Read(app.GetProgramIni())).Run();
    } else if (!os::StartProgram(os::ProgramFile(tool))) {
        VunMsgError(OnlineMsg::MaintenanceStartFailed, errno);
    }
}
