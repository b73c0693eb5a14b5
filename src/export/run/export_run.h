// The export of the open document through the selected driver, in short steps.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "export/oz/oz_format.h"
#include "export/run/export_ui.h"
#include "workbench/application/scan_app.h"
#include "workbench/check/lv_check.h"

class CScanApp;
class LoadedExportDriver;
class OzPass;
class RecordPass;

// The files of the last export.
struct ExportFiles {
    std::filesystem::path protocol;
    std::filesystem::path exported;
};

// What the dialog "Bitte Ordnungszahl korrigieren" shows.
struct OzQuestion {
    static constexpr int kMaxInputLength = 20;

    chain oz;
    chain message;
    int line = 0;  // in the document, for the text view
    int page = 0;
    int pageLine = 0;
    bool takeOver = true;                  // as it was chosen last
    std::span<const OzListEntry> earlier;  // for "Zurück"
};

enum class OzAnswer { Repeat, IgnoreOz, IgnorePosition };

// One object serves all runs, one at a time. An answer that is not being waited for is ignored.
class ExportRun final : public CheckedExport {
public:
    enum class State { Idle, CheckingOzs, WaitingForOz, WaitingForFormat, SendingRecords, Suspended };

    explicit ExportRun(CScanApp& app);
    ~ExportRun();

    // Without one, whatever needs a decision is an error.
    void SetUi(ExportUi* ui) { m_ui = ui; }
    ExportUi* Ui() const { return m_ui; }

    // Outside batch mode the driver shows its options. False: there is no run, and OnRunEnded does not follow.
    // The driver must stay loaded, and the document's contents in place, until the run is idle again.
    bool Start(LoadedExportDriver& driver);
    // For the next Start only: a report driver prints, or shows its preview, instead of writing its file.
    void SetOutput(ScanExpOutput output) { m_output = output; }
    // False when the run has ended or waits for an answer.
    bool Step();
    int Percent() const;
    // For the Cancel button: asks, and on Yes the next step ends the run.
    void AskAbort();
    // Ends the run in any state; it is also the answer Cancel to both questions.
    void Abort();

    State GetState() const { return m_state; }
    // Neither idle nor suspended.
    bool IsActive() const { return m_state != State::Idle && m_state != State::Suspended; }
    // Whether it wants its next step.
    bool IsStepping() const { return m_state == State::CheckingOzs || m_state == State::SendingRecords; }
    // Whether the last run wrote its file.
    bool IsComplete() const { return m_complete; }
    // Whether any run of this process has written its file.
    bool HasWrittenAFile() const { return m_wroteAFile; }
    // Whether the last run ended the program, as a batch run does.
    bool ClosedProgram() const { return m_closedProgram; }
    ExportFiles& Files() { return m_files; }
    const ExportFiles& Files() const { return m_files; }

    // ---- After AskOzCorrection ----

    OzQuestion GetOzQuestion() const;
    // False when the dialog is to stay: the OZ is empty, which is reported, or the user has thought better of it.
    bool AnswerOz(OzAnswer answer, std::string_view oz, bool takeOver);
    // Makes an entry of the OZ list the one in question. As an answer to AskOzFormat it leads to AskOzCorrection.
    void GoBack(int index);

    // ---- After AskOzFormat ----

    // Valid until the question is answered or the run ends.
    OzFormat& GetOzFormat() { return *m_ozFormat; }
    // Once OzFormat::Validate has accepted.
    void AcceptOzFormat();
    // For "Korrigieren": the LV check takes over, and later resumes or aborts the run.
    void Suspend();

    // ---- For the LV check and the short texts ----

    OzLevels GetOzLevels() const override { return m_levels; }
    void ForgetOzLevels() { m_levels = {}; }
    bool IsSuspended() const override { return m_state == State::Suspended; }
    void Resume() override;
    void AbortSuspended() override;

private:
    bool CanAsk() const;
    void Continue(State state);
    void BeginOzPass();
    void StepOzPass();
    void OnOzRejected();
    void AskOzCorrection();
    void ExportOzDimCheck();
    void BeginRecordPass();
    void StepRecordPass();
    void ExportEnd(bool aborted);
    void Leave(State state, const ExportOutcome& outcome);

    CScanApp& m_app;
    ExportUi* m_ui = nullptr;
    LoadedExportDriver* m_driver = nullptr;
    State m_state = State::Idle;
    bool m_inStep = false;
    bool m_abortRequested = false;
    bool m_complete = false;
    bool m_wroteAFile = false;
    ScanExpOutput m_output = ScanExpOutput::File;
    bool m_closedProgram = false;
    // As it was when the run started: a batch run that asked the user still ends as the driver wants.
    BatchMode m_startMode = BatchMode::Interactive;
    bool m_takeOver = true;
    OzLevels m_levels;
    ExportFiles m_files;

    std::unique_ptr<OzPass> m_ozPass;
    std::unique_ptr<OzFormat> m_ozFormat;
    std::unique_ptr<RecordPass> m_recordPass;
};
