// What the command line asks for, and the road of a batch run.
#include "base/messages.h"
#include "log/log.h"
#include "platform/os/paths.h"
#include "workbench/application/application_texts.h"
#include "workbench/application/scan_app.h"
#include "workbench/application/scan_window.h"
#include "workbench/document/companion_file.h"
#include "workbench/document/scan_doc.h"

namespace {

// The log is emptied before anything is read, so it must be none of the files the run reads or writes. The
// companion of a text holds the marks taught on it.
std::optional<TextId> FindLogClash(const CScanCommandLine& given) {
    const std::filesystem::path& log = given.logFile;
    if (os::IsSameStoredFile(log, given.inputFile) || os::IsSameStoredFile(log, given.outputFile)) {
        return AppMsg::LogFileHasOtherUse;
    }
    // Without an input file there is no companion to compare with, so the path is derived only
    // when one is given.
    if (!given.inputFile.empty() && os::IsSameStoredFile(log, CompanionPath(given.inputFile))) {
        return AppMsg::LogFileIsCompanion;
    }
    return std::nullopt;
}

}  // namespace

int CScanApp::RunUnattended(const CommandLine& commandLine) {
    // A batch call without a log file gets the console log before InitInstance, so the start can
    // already report through it.
    if (const CScanCommandLine parsed = CScanCommandLine::Parse(commandLine); parsed.batch && parsed.logFile.empty()) {
        VunLogConsoleInit(true);
    }
    const bool started = InitInstance(commandLine);
    // OnStarted may have put the mode back to Interactive, for example after an unusable driver;
    // the export is then not begun.
    const bool exported = started && m_batchMode != BatchMode::Interactive && m_exporter && m_exporter->ExportToEnd();
    if (!exported) {
        ResetBatchMode();
    }
    ExitInstance();
    // A first start that has set up the data folders ends with 0 although nothing was exported.
    return exported || m_firstStartSucceeded ? 0 : kExitFailure;
}

void CScanApp::OnStart(const CommandLine& /*commandLine*/) {
    if (!m_commandLine.batch) {
        return;
    }
    const bool hasLogFile = !m_commandLine.logFile.empty();
    if (const std::optional<TextId> clash = FindLogClash(m_commandLine)) {
        // On a clash the log file is never opened, so its contents survive; the messages go to the
        // console instead.
        VunLogConsoleInit(true);
        VunMsgError(*clash, m_commandLine.logFile);
    } else if (hasLogFile) {
        VunLogFileInit(m_commandLine.logFile, true);
    }
    // Batch is chosen only with a window and without a log file. ResetBatchMode relies on this
    // when it uses m_parts.window without a test.
    m_batchMode = hasLogFile || !m_parts.window ? BatchMode::Logged : BatchMode::Batch;
}

void CScanApp::ResetBatchMode() {
    // The mode is exchanged before acting, so several failures in one run give one BatchRunFailed
    // message or one call to the window; later calls find Interactive and do nothing.
    switch (std::exchange(m_batchMode, BatchMode::Interactive)) {
        case BatchMode::Interactive: break;
        case BatchMode::Batch: m_parts.window->OnBatchModeLeft(); break;
        case BatchMode::Logged: VunMsgError(AppMsg::BatchRunFailed, m_commandLine.inputFile); break;
    }
}

void CScanApp::OnStarted(const CommandLine& /*commandLine*/) {
    const CScanCommandLine& given = m_commandLine;
    for (const chain& option : given.unknownOptions) {
        VunMsgError(AppMsg::UnknownOption, option);
    }
    // The reset does not end the start: an input file named in an incomplete call is still opened
    // below.
    if (given.batch && (given.inputFile.empty() || given.outputFile.empty() || given.exportDriver.IsEmpty())) {
        VunMsgError(AppMsg::IncompleteBatchCall);
        ResetBatchMode();
    }
    // The format is loaded only after the file has been opened; if either fails, the batch run is
    // given up.
    if (!OpenCommandLineFile() || (!given.format.IsEmpty() && !m_document->LoadFormatByName(given.format))) {
        ResetBatchMode();
    }
    if (!given.outputFile.empty()) {
        m_document->SetExportFileName(given.outputFile);
    }
    if (!given.exportDriver.IsEmpty() && !(m_exporter && m_exporter->SelectDriver(given.exportDriver))) {
        ResetBatchMode();
    }
}

bool CScanApp::OpenCommandLineFile() {
    const CVunFilePath file = m_commandLine.inputFile;
    if (file.empty()) {
        return false;
    }
    if (file.IsFile()) {
        // An unknown import type is reported, but the file is opened all the same.
        if (const chain& type = m_commandLine.importType; !type.IsEmpty() && !m_docType.SelectByName(type)) {
            VunMsgError(AppMsg::UnknownImportType, type);
        }
        return OpenDocumentFile(file);
    }
    // A real file of that name has been ruled out above, so it takes precedence over the
    // clipboard.
    if (CScanDoc::IsClipboardName(file)) {
        return m_document->OpenClipboard();
    }
    VunMsgError(AppMsg::InputNotFound, m_commandLine.inputFile);
    return false;
}
