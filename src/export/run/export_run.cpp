/*
 * Runs an export as a state machine that is pushed on by short steps from outside. Starting checks
 * that the format has OZ columns and starts the driver; then one pass checks the OZs, the driver
 * judges their dimensions, and a second pass sends the records. When the driver objects, the run
 * either waits for an answer through the UI or, if nobody can be asked, reports the fault and
 * ends. The driver stays held from a successful start until the run ends, also while it is
 * suspended. Ending and suspending both go through one exit, which drops the passes and tells the
 * UI last.
 */
#include "export/run/export_run.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "base/messages.h"
#include "base/strings.h"
#include "base/texts/common_texts.h"
#include "export/drivers/export_driver.h"
#include "export/export_texts.h"
#include "export/oz/oz_pass.h"
#include "export/records/record_pass.h"
#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/companion_file.h"
#include "workbench/document/scan_doc.h"
#include "workbench/format/format_texts.h"

namespace {

// The OZ columns of a line hold the placeholder of an element without an OZ, whose blanks the scan drops.
bool IsMissingOzPlaceholder(std::string_view oz) {
    const auto withoutBlanks = [](std::string_view text) {
        std::string kept;
        std::ranges::copy_if(text, std::back_inserter(kept), [](char c) { return c != ' '; });
        return kept;
    };
    // Both sides lose their blanks, so the comparison does not depend on how the placeholder is
    // spaced.
    return withoutBlanks(oz) == withoutBlanks(CScanDoc::kMissingOz);
}

ScanExpStartRec MakeStartRecord(const CScanDoc& document) {
    const ScanFormRecord& format = document.Format().Record();
    const LvIdentification& lv = document.Identification();
    const std::filesystem::path& path = document.GetPathName();

    ScanExpStartRec record;
    // A document without a path gives its title as LV path, while source and companion path stay
    // empty.
    record.lvPath = path.empty() ? PathFromAnsi(document.GetTitle()) : path;
    record.sourcePath = path;
    record.companionPath = path.empty() ? path : CompanionPath(path);
    record.exportPath = document.GetExportFilePath();
    record.hasPriceColumn = format.priceFirst != 0;
    // Must be read before StartDriver sets the flag, or no export would ever count as the first.
    record.firstExport = !document.IsExportedWithDriver();
    record.batch = document.App().GetBatchMode() != BatchMode::Interactive;
    record.docType = static_cast<LvSourceDocType>(document.GetDocType().current);
    // Both columns are included: 12 to 66 makes 55.
    record.textWidth = format.textLast - format.textFirst + 1;
    record.placeholderUnits = document.HasPlaceholderUnits();
    record.documentTexts = {lv.currencyCode,      lv.currencyName,     lv.lvName,
                            lv.lvDescription,     lv.lvDate,           lv.projectDescription,
                            lv.clientDescription, lv.bidderDescription};
    return record;
}

bool StartDriver(CScanDoc& document, LoadedExportDriver& driver, ScanExpOutput output) {
    RecordBuilder head(document, 0);
    // The transaction ends before the driver shows its options, behind which the window goes on painting.
    if (const LvtxtTransaction transaction(document.SequentialAccess(), LvtxtMode::Read); transaction) {
        head.BuildHead(true);
    } else {
        return false;
    }
    ScanExpStartRec record = MakeStartRecord(document);
    record.elements = head.Record().elements;
    record.output = output;
    // A driver that refuses to start leaves the document's export flag and path as they were.
    if (!driver.Start(record)) {
        return false;
    }
    document.SetExportedWithDriver(true);
    // Asked only after the start, since the driver may have settled on another path; the next
    // start record takes its export path from the document again.
    if (ScanExpInfoBuf info; driver.InfoGet(info, ScanExpInfoType::ExportPath)) {
        document.SetExportFilePath(info.exportPath);
    }
    return true;
}

// A batch run names the format that a file looked like but was read as text, and the fault its reader found.
void ReportMissingFormat(const CScanDoc& document) {
    // The messages go from the general to the particular: no OZ columns, no known format with the
    // names that were tried, a reason that stands alone, a type without a reason, and a type with
    // one.
    const bool batch = document.App().GetBatchMode() != BatchMode::Interactive;
    const ImportRefusal refusal = batch ? document.GetImportRefusal() : ImportRefusal{};
    if (refusal.type == DocTypeCode::Auto) {
        if (!batch || !document.WasReadAsText()) {
            VunMsgError(ExportMsg::NoOzColumns);
            return;
        }
        chain kinds;
        for (const std::string_view name : document.App().Importers().ProbedNames()) {
            kinds << (kinds.IsEmpty() ? "" : ", ") << name;
        }
        VunMsgError(ExportMsg::NoKnownFormat, document.GetPathName(), kinds);
        return;
    }
    if (refusal.whole) {
        VunMsgError(Msg::Verbatim, refusal.reason);
        return;
    }
    const std::string_view type =
        refusal.kind.IsEmpty() ? FindDocumentType(refusal.type).description : refusal.kind.View();
    if (refusal.reason.IsEmpty()) {
        VunMsgError(ExportMsg::NotRecognised, document.GetPathName(), type, "");
        return;
    }
    // The fault on the line of the error, which a log reader takes whole.
    chain reason = refusal.reason;
    std::ranges::replace(reason.Str(), '\n', ' ');
    VunMsgError(ExportMsg::NotReadAs, document.GetPathName(), type, reason);
}

// The driver may end its reason with the OZ that needs the most places, without its line: the run names it with its
// place instead, and says it once.
chain WithoutTrailingOz(const chain& reason, std::string_view oz) {
    const std::string_view text = reason.View();
    const std::string tail = std::string(oz) + ".";
    if (oz.empty() || !text.ends_with(tail)) {
        return reason;
    }
    // The tail is taken off before the search, so the points inside the OZ are not mistaken for
    // the end of a sentence. "Too many places. Widest: 01.02.0030." becomes "Too many places."; a
    // reason of a single sentence stays whole.
    const std::size_t end = text.substr(0, text.size() - tail.size()).find_last_of(".!");
    return end == std::string_view::npos ? reason : chain(text.substr(0, end + 1));
}

}  // namespace

ExportRun::ExportRun(CScanApp& app) : m_app(app) {}

// Defined here because the header only declares the pass types, and the owning pointers need them
// complete to destroy them.
ExportRun::~ExportRun() = default;

bool ExportRun::Start(LoadedExportDriver& driver) {
    if (IsActive()) {
        return false;
    }
    // Comes before the fields below are set: ending the suspended run writes the same result
    // fields and still needs the mode which that run was started in.
    AbortSuspended();
    // The output choice is used up here, even if the start fails further down.
    const ScanExpOutput output = std::exchange(m_output, ScanExpOutput::File);
    m_complete = false;
    m_closedProgram = false;
    m_startMode = m_app.GetBatchMode();

    CScanDoc& document = m_app.GetScanDoc();
    const ScanFormRecord& format = document.Format().Record();
    if (format.ozFirst == 0 && format.ozLast == 0) {
        ReportMissingFormat(document);
        if (CanAsk()) {
            m_app.ResetBatchMode();
            m_ui->OnFormatNeeded();
        }
        return false;
    }
    // Flushing first lets the head of the record be built from lines that include pending edits.
    if (!document.FlushLines() || !StartDriver(document, driver, output)) {
        return false;
    }
    // Set only once the driver has started, so a failed start leaves nothing that would have to be
    // ended.
    m_driver = &driver;
    BeginOzPass();
    return true;
}

bool ExportRun::Step() {
    // The window's timer goes on while a step shows a message.
    if (m_inStep || !IsStepping()) {
        return IsStepping();
    }
    m_inStep = true;
    const auto step = [this] { m_state == State::CheckingOzs ? StepOzPass() : StepRecordPass(); };
    // The conditions are tried in order: a requested abort or a failed flush keeps the step from
    // running, and a step that runs out of memory ends the run as well.
    if (m_abortRequested || (m_ui && !m_app.GetScanDoc().FlushLines()) || !UnlessOutOfMemory(step)) {
        Abort();
    }
    m_inStep = false;
    return IsStepping();
}

int ExportRun::Percent() const {
    const std::int64_t lines = m_app.GetScanDoc().GetLineCount();
    // Also guards the division below against a document without lines.
    if (lines == 0 || (!m_ozPass && !m_recordPass)) {
        return m_complete ? 100 : 0;
    }
    const std::int64_t done = m_recordPass ? lines + m_recordPass->LineNumber() : m_ozPass->LineNumber();
    return static_cast<int>(std::min<std::int64_t>(done * 100 / (2 * lines), 100));
}

void ExportRun::AskAbort() {
    // The run must not reach its end behind the question.
    const bool wasInStep = std::exchange(m_inStep, true);
    // Only notes the wish; Step carries it out. While the run waits for an answer the wish stays
    // pending, and a second request does not ask again.
    m_abortRequested = m_abortRequested || (IsActive() && VunMsgYesNo(ExportMsg::AskAbort));
    m_inStep = wasInStep;
}

void ExportRun::Abort() {
    // Covers a suspended run too. In the idle state nothing happens, so the driver is not ended
    // twice.
    if (m_state != State::Idle) {
        ExportEnd(true);
    }
}

OzQuestion ExportRun::GetOzQuestion() const {
    if (m_state != State::WaitingForOz) {
        return {};
    }
    const ScanLineRecord& line = m_ozPass->Line();
    // The list of earlier entries is only a view into the OZ pass, so it must not be used once the
    // run goes on to the records or ends.
    return {.oz = line.oz.View(),
            .message = m_ozPass->Message(),
            .line = line.lineNo,
            .page = line.page,
            .pageLine = line.pageLine,
            .takeOver = m_takeOver,
            .earlier = m_ozPass->OzList()};
}

bool ExportRun::AnswerOz(OzAnswer answer, std::string_view oz, bool takeOver) {
    if (m_state != State::WaitingForOz) {
        // A late answer is dropped, and true lets its dialog close.
        return true;
    }
    // Applies to each kind of answer, even those that do not use the OZ.
    if (IsBlank(oz)) {
        VunMsgOk(Msg::RequiredFieldMissing);
        return false;
    }
    if (answer == OzAnswer::IgnorePosition && takeOver && !VunMsgYesNoDefaultNo(ExportMsg::AskBlankPosition)) {
        return false;
    }
    // Stored only after the checks, so an answer that was turned down does not change the preset
    // for the next question.
    m_takeOver = takeOver;

    CScanDoc& document = m_app.GetScanDoc();
    // The pass works on the stored lines: pending edits are written before it, and the changed
    // lines are loaded again after it.
    document.FlushLines();
    const bool written = answer == OzAnswer::IgnorePosition
                             ? m_ozPass->DropPosition(takeOver)
                             : m_ozPass->CorrectOz(answer == OzAnswer::Repeat ? oz : std::string_view(), takeOver);
    document.ReloadLines();
    if (written) {
        Continue(State::CheckingOzs);
    } else {
        // If the correction could not be written the run ends, yet the answer is still true
        // because the dialog has done its job.
        Abort();
    }
    return true;
}

void ExportRun::GoBack(int index) {
    const bool isWaiting = m_state == State::WaitingForOz || m_state == State::WaitingForFormat;
    // The pass moves back in both waiting states. Only the format question has to be replaced by
    // the correction question; during the latter the state is already right. The format object is
    // dropped because it was built from the list that is about to change, and the next dimension
    // check makes a new one.
    if (isWaiting && m_ozPass->GoBack(index) && m_state == State::WaitingForFormat) {
        m_ozFormat.reset();
        AskOzCorrection();
    }
}

void ExportRun::AcceptOzFormat() {
    if (m_state == State::WaitingForFormat) {
        // The levels must be copied first: BeginRecordPass destroys the format object and builds
        // the record pass with them.
        m_levels = m_ozFormat->Levels();
        BeginRecordPass();
        // Stepping stopped while the question was open, so the UI has to be told to resume it. A
        // record pass begun inside a step needs no such call.
        Continue(State::SendingRecords);
    }
}

void ExportRun::Suspend() {
    if (m_state == State::WaitingForFormat) {
        m_levels = m_ozFormat->Levels();
        // The driver is not ended and stays held, so Resume can go on with it. The levels saved
        // above outlive the format object and remain available to the LV check.
        Leave(State::Suspended, {.suspended = true});
    }
}

void ExportRun::Resume() {
    if (IsSuspended()) {
        // The OZs are checked again from a fresh pass, but the driver is not started a second
        // time.
        BeginOzPass();
    }
}

void ExportRun::AbortSuspended() {
    if (IsSuspended()) {
        ExportEnd(true);
    }
}

bool ExportRun::CanAsk() const {
    return m_ui && m_app.GetBatchMode() != BatchMode::Logged;
}

void ExportRun::Continue(State state) {
    m_state = state;
    if (m_ui) {
        m_ui->OnRunContinues(*this);
    }
}

void ExportRun::BeginOzPass() {
    m_abortRequested = false;
    m_ozPass = std::make_unique<OzPass>(m_app.GetScanDoc(), *m_driver);
    Continue(State::CheckingOzs);
}

void ExportRun::StepOzPass() {
    switch (m_ozPass->Step()) {
        case OzPass::Result::More: break;
        case OzPass::Result::Done: ExportOzDimCheck(); break;
        case OzPass::Result::Rejected: OnOzRejected(); break;
        case OzPass::Result::Failed: ExportEnd(true); break;
    }
}

void ExportRun::OnOzRejected() {
    if (CanAsk()) {
        m_app.ResetBatchMode();
        AskOzCorrection();
    } else {
        // The lines of an LV read from a file of another format are not the file's: its element tells the place.
        const int element = static_cast<int>(m_ozPass->OzList().size()) + 1;
        if (!m_app.GetScanDoc().GetDocType().IsImported()) {
            VunMsgError(ExportMsg::OzRejected, m_ozPass->Line().oz.View(), m_ozPass->Line().lineNo,
                        m_ozPass->Message());
        } else if (IsMissingOzPlaceholder(m_ozPass->Line().oz.View())) {
            VunMsgError(ExportMsg::OzMissingInElement, element);
        } else {
            VunMsgError(ExportMsg::OzRejectedInElement, m_ozPass->Line().oz.View(), element, m_ozPass->Message());
        }
        ExportEnd(true);
    }
}

void ExportRun::AskOzCorrection() {
    // The state is set before the call because the UI may answer from within it, and AnswerOz
    // ignores an answer nobody waits for. For the same reason nothing follows the call.
    m_state = State::WaitingForOz;
    m_ui->AskOzCorrection(*this);
}

void ExportRun::ExportOzDimCheck() {
    const char separator = m_app.GetScanDoc().Format().Record().OzSeparator();
    OzStatistics statistics = ComputeOzStatistics(m_ozPass->OzList(), separator, m_app.Settings().outlierPercent);
    ScanExpOzDimRec& found = statistics.dimensions;
    const ScanExpOzDimResult result = m_driver->CheckOzDim(found);
    // Read after the driver's check, which gets the record itself and may change it.
    m_levels = {found.levels, found.hasIndex};

    if (result == ScanExpOzDimResult::Settled) {
        BeginRecordPass();
    } else if (result == ScanExpOzDimResult::Abort) {
        ExportEnd(true);
    } else if (!CanAsk()) {
        // Without a dialog to show them, the OZ whose places the mask counted is named with its line.
        chain message = found.message;
        const auto widest = std::ranges::find(m_ozPass->OzList(), found.widestOz, &OzListEntry::oz);
        if (widest != m_ozPass->OzList().end()) {
            message = WithoutTrailingOz(message, found.widestOz.View());
            const auto element = static_cast<int>(widest - m_ozPass->OzList().begin()) + 1;
            message << ' '
                    << (m_app.GetScanDoc().GetDocType().IsImported()
                            ? VunResChainArgGet(ExportMsg::WidestOzInElement, widest->oz, element)
                            : VunResChainArgGet(ExportMsg::WidestOzAt, widest->oz, widest->line));
        }
        VunMsgError(ExportMsg::OzFormatRejected, message);
        ExportEnd(true);
    } else {
        m_app.ResetBatchMode();
        // This moves the statistics away, and the reference to their dimensions with them, so
        // neither may be used below.
        m_ozFormat = std::make_unique<OzFormat>(*m_driver, m_ozPass->OzList(), separator, std::move(statistics));
        m_state = State::WaitingForFormat;
        m_ui->AskOzFormat(*this);
    }
}

void ExportRun::BeginRecordPass() {
    m_ozFormat.reset();
    m_ozPass.reset();
    // A logged run always ends the program.
    m_recordPass = std::make_unique<RecordPass>(m_app.GetScanDoc(), *m_driver, m_levels.GroupLevels(),
                                                m_startMode == BatchMode::Logged);
    m_state = State::SendingRecords;
}

void ExportRun::StepRecordPass() {
    // The pass has returned from its step before the run is ended, which matters because ending
    // destroys it.
    if (const RecordPass::Result result = m_recordPass->Step(); result != RecordPass::Result::More) {
        ExportEnd(result == RecordPass::Result::Failed);
    }
}

void ExportRun::ExportEnd(bool aborted) {
    // Taking the pointer out and going idle before the driver is ended means that a step or an
    // abort arriving meanwhile finds no run to touch.
    LoadedExportDriver& driver = *std::exchange(m_driver, nullptr);
    m_state = State::Idle;
    // The driver is ended in either case, so it can finish an aborted run too; the order of the
    // operands makes sure of the call.
    m_complete = driver.End(aborted) && !aborted;
    // Stays true once set, however later runs end.
    m_wroteAFile |= m_complete;

    ScanExpInfoBuf info;
    driver.InfoGet(info, ScanExpInfoType::ProtocolPath);
    // Whether to show the protocol is asked only if there is one.
    if (!info.protocolPath.empty()) {
        driver.InfoGet(info, ScanExpInfoType::ShowProtocol);
    }
    driver.InfoGet(info, ScanExpInfoType::ExportPath);
    m_files = {.protocol = info.protocolPath, .exported = info.exportPath};

    // A logged run always ends the program. One without a log ends it as the driver says, also when a fault of an OZ
    // has shown the window meanwhile: the caller is waiting for the program to end.
    if (m_startMode == BatchMode::Batch) {
        driver.InfoGet(info, ScanExpInfoType::Quiet);
    }
    const bool closeProgram = m_startMode != BatchMode::Interactive && info.quiet;
    m_closedProgram = closeProgram;
    Leave(State::Idle,
          {.complete = m_complete, .closeProgram = closeProgram, .showProtocol = info.showProtocol && !closeProgram});
}

void ExportRun::Leave(State state, const ExportOutcome& outcome) {
    // Everything is put in its final state before the UI is told, so its handler sees a finished
    // or suspended run. The lines are reloaded because the OZ pass may have rewritten some.
    m_state = state;
    m_recordPass.reset();
    m_ozFormat.reset();
    m_ozPass.reset();
    m_app.GetScanDoc().ReloadLines();
    if (m_ui) {
        m_ui->OnRunEnded(outcome);
    }
}
