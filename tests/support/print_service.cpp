/*
 * Runs a private cupsd inside a test's folder and hands back what its queues print. The
 * constructor lays out the folder, writes both configuration files, forks the daemon, polls its
 * port and last of all sets CUPS_SERVER, through which lpadmin then reaches this daemon. A printed
 * job goes through the shell script in kBackend into the "out" folder, where WaitForJob and
 * JobOptions find it by the queue's name. m_pid is positive only once a start has been tried and
 * holds; the destructor ends the daemon on that condition.
 */
#include "support/print_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/files.h"
#include "support/process.h"

namespace test {

namespace {

constexpr const char* kDaemon = "/usr/sbin/cupsd";
constexpr const char* kAdmin = "/usr/sbin/lpadmin";
// The system's own helper programs, which the constructor links into the private ServerBin one
// folder at a time.
constexpr const char* kServerPrograms = "/usr/lib/cups";

// The port in the address stays zero, which asks the kernel to choose an unused one; getsockname
// then tells which it was. Returns 0 when either call fails.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        // The kernel gives the port in network byte order: the bytes 1F 90 become 8080.
        port = ntohs(address.sin_port);
    }
    close(probe);
    return port;
}

// A connection that is accepted is proof enough that the daemon listens; it is closed again
// without a request.
bool Answers(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool answers = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return answers;
}

// The printer: the job's copies and options beside the job's data, which appears whole when it is complete.
constexpr const char* kBackend =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && { echo 'file pdfout \"Unknown\" \"PDF-Datei\"'; exit 0; }\n"
    "out=${DEVICE_URI#pdfout:}\n"
    "printf '%s %s\\n' \"$4\" \"$5\" > \"$out.options\"\n"
    "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi && mv \"$out.part\" \"$out\"\n";

}  // namespace

// The cupsFilter2 line takes PDF at cost 0 with "-" for the program, so a job reaches the backend
// without conversion. Sizes are in points of 1/72 inch: A4, 210 by 297 mm, is 595 by 842. A paper
// must be added to PageSize, PageRegion, ImageableArea and PaperDimension alike. The header's
// extern declaration gives this constant external linkage, which a const at namespace scope would
// not have otherwise.
const char* const kPdfPrinterDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: German
*LanguageEncoding: ISOLatin1
*PCFileName: "KAVROPDF.PPD"
*Manufacturer: "Kavro"
*Product: "(Kavro PDF)"
*ModelName: "Kavro PDF"
*ShortNickName: "Kavro PDF"
*NickName: "Kavro PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsManualCopies: False
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Papierformat: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea A3/A3: "0 0 842 1191"
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension A3/A3: "842 1191"
*PaperDimension Letter/Letter: "612 792"
*OpenUI *InputSlot/Papierquelle: PickOne
*OrderDependency: 20 AnySetup *InputSlot
*DefaultInputSlot: Tray1
*InputSlot Tray1/Schacht 1: ""
*InputSlot Tray2/Schacht 2: ""
*InputSlot Manual/Manuelle Zufuhr: ""
*CloseUI: *InputSlot
*DefaultFont: Courier
*Font Courier: Standard "(001.004S)" Standard ROM
)ppd";

// Reports a missing or failed daemon through m_failure rather than by throwing. Both early returns
// leave m_pid at -1, so that Started() is false and the destructor has nothing to end.
PrintService::PrintService(const std::filesystem::path& folder) : m_folder(folder / "cups") {
    if (!std::filesystem::exists(kDaemon) || !std::filesystem::exists(kAdmin)) {
        m_failure = "cupsd and lpadmin are not installed";
        return;
    }
    // This also makes "bin", which must exist before the links below. "bin/backend" is a real
    // folder rather than a link, so the script is the only backend in it.
    for (const char* part : {"spool", "tmp", "cache", "state", "log", "out", "bin/backend"}) {
        std::filesystem::create_directories(m_folder / part);
    }
    for (const char* part : {"filter", "daemon", "notifier", "monitor", "cgi-bin"}) {
        // With the error code a link that cannot be made does not throw; the loop goes on to the
        // next.
        std::error_code error;
        std::filesystem::create_symlink(std::filesystem::path(kServerPrograms) / part, m_folder / "bin" / part, error);
    }
    // Run as the daemon's user a printer could not write into the test's folder.
    const std::filesystem::path backend = WriteFile(m_folder / "bin/backend/pdfout", kBackend);
    // The script must be executable, and with no rights for group and others a cupsd that runs as
    // root starts it as root instead of as its unprivileged user.
    std::filesystem::permissions(backend, std::filesystem::perms::owner_all);
    m_port = FreePort();
    const std::string root = m_folder.string();
    // Only the loopback is listened on, and the policy allows every operation without a login, so
    // that lpadmin never asks for a password.
    WriteFile(m_folder / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(m_port) +
                                           "\nLogLevel debug\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                           "  </Limit>\n</Policy>\n");
    // Every path that the daemon writes to lies under the test's folder; only DataDir is the
    // system's.
    WriteFile(m_folder / "cups-files.conf",
              "FileDevice Yes\nServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                  "/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nServerBin " + root +
                  "/bin\nDataDir /usr/share/cups\nErrorLog " + root + "/log/error_log\nAccessLog " + root +
                  "/log/access_log\nPageLog " + root + "/log/page_log\n");
    // Both strings are built before the fork, so that the child has nothing to do but execl.
    const std::string config = (m_folder / "cupsd.conf").string();
    const std::string files = (m_folder / "cups-files.conf").string();
    m_pid = fork();
    if (m_pid == 0) {
        execl(kDaemon, kDaemon, "-f", "-c", config.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffered output that
        // the child copied from the test program.
        _exit(127);
    }
    // At most 200 tries with 50 ms between them, so about ten seconds.
    for (int tries = 0; m_pid > 0 && tries < 200 && !Answers(m_port); ++tries) {
        // A daemon that has already exited is reaped here; the -1 ends the loop and keeps the
        // number from being signalled later.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (m_pid <= 0 || !Answers(m_port)) {
        m_failure = "cupsd did not start: " + ReadFile(m_folder / "log/error_log");
        // Still running but not answering: it is ended and reaped before the object counts as not
        // started.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        return;
    }
    // Set only after success, so a failed start leaves the environment as it was.
    setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(m_port)).c_str(), 1);
}

PrintService::~PrintService() {
    if (m_pid > 0) {
        unsetenv("CUPS_SERVER");
        kill(m_pid, SIGTERM);
        // Waits for the daemon's end, so that it no longer uses the folder when the destructor
        // returns.
        waitpid(m_pid, nullptr, 0);
    }
}

// The scheme of the device URI names the backend's file, and the rest is the path that the script
// strips out and writes to: queue "a" gets "pdfout:" and then the path of out/a. After -p, -E
// enables the queue and lets it accept jobs.
bool PrintService::AddQueue(const std::string& name, const std::string& ppd) {
    std::vector<std::string> command{kAdmin, "-p", name, "-E", "-v", "pdfout:" + (m_folder / "out" / name).string()};
    if (ppd.empty()) {
        command.insert(command.end(), {"-m", "raw"});
    } else {
        command.insert(command.end(), {"-P", WriteFile(m_folder / (name + ".ppd"), ppd).string()});
    }
    return RunProcess(command).status == 0;
}

bool PrintService::SetDefault(const std::string& name) {
    return RunProcess({kAdmin, "-d", name}).status == 0;
}

// The file's existence is enough, since the script writes to a ".part" file and renames it when
// complete. Looks every 50 ms until the patience is used up.
std::string PrintService::WaitForJob(const std::string& name, std::chrono::seconds patience) {
    const std::filesystem::path job = m_folder / "out" / name;
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!std::filesystem::exists(job) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::filesystem::exists(job) ? ReadFile(job) : std::string();
}

// The script writes the options before the job's data, so they are there once WaitForJob has
// returned a job. Two copies on A3 might read "2 PageSize=A3".
std::string PrintService::JobOptions(const std::string& name) const {
    return ReadFile(m_folder / "out" / (name + ".options"));
}

}  // namespace test
