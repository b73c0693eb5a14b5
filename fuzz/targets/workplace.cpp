/*
 * Runs targets one after another in one folder, with one host and one application that only the
 * first call of App starts. Run clears the host's records before each target and checks afterwards
 * that no display was left open.
 */
#include "targets/workplace.h"

#include <fcntl.h>

#include <stdexcept>

#include "export/exporter.h"
#include "import/drivers/import_drivers.h"
#include "log/log.h"
#include "platform/os/file_io.h"
#include "targets/targets.h"

namespace fs = std::filesystem;

namespace fuzz {

void Require(bool kept, const char* promise) {
    if (!kept) {
        throw std::logic_error(std::string("broken promise: ") + promise);
    }
}

// A failure ends a real batch run; here the next input follows.
class Workplace::BatchApp : public CScanApp {
public:
    using CScanApp::CScanApp;
    void ResumeBatchMode() { OnStart({}); }
};

Workplace::Workplace(fs::path folder) : m_folder(std::move(folder)) {}

// The log is closed after ExitInstance, so the application can still write to it. The members go
// in reverse order, so the host outlives the application.
Workplace::~Workplace() {
    if (m_app) {
        m_app->ExitInstance();
        VunLogFileClose();
    }
}

void Workplace::Run(const Target& target, std::string_view input) {
    // This empties the message list but not the log, so targets must compare AmountReported before
    // and after a step.
    m_host.messages.clear();
    m_host.progressTexts.clear();
    m_host.percentages.clear();
    target.run(input, *this);
    Require(m_host.openProgressDisplays == 0 && m_host.openWaitCursors == 0, "no progress display stays open");
}

fs::path Workplace::Write(std::string_view name, std::string_view bytes) const {
    fs::path path = m_folder / name;
    // O_TRUNC keeps the tail of a longer earlier input out of the file.
    Require(os::Descriptor::Open(path, O_WRONLY | O_CREAT | O_TRUNC).Write(bytes), "the input can be written");
    return path;
}

CScanApp& Workplace::App() {
    if (!m_app) {
        ScanAppParts parts = ImportParts();
        parts.makeExporter = [](CScanApp& app) { return std::make_unique<Exporter>(app); };
        m_app = std::make_unique<BatchApp>(std::move(parts));
        // The log that the application would open ends the process at the first error.
        VunLogFileInit(m_log, false);
        m_app->InitInstance({"-b", "-i", Write("first.txt", "LV\n"), "-o", m_folder / "first.d83", "-O", "GAEB90"});
        Require(m_app->GetBatchMode() == BatchMode::Logged, "the batch run starts");
    }
    m_app->ResumeBatchMode();
    return *m_app;
}

std::size_t Workplace::AmountReported() const {
    // Adds a count of messages to a size in bytes, so 2 messages and a log of 120 bytes give 122.
    // Only growth means anything.
    return m_host.messages.size() + (fs::exists(m_log) ? fs::file_size(m_log) : 0);
}

}  // namespace fuzz
