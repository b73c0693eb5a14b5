// What the export asks of the window, when there is one.
#pragma once

class ExportRun;

struct ExportOutcome {
    bool complete = false;      // the export file is written
    bool suspended = false;     // the driver stays started, and the two below are false
    bool closeProgram = false;  // the end of a batch run
    bool showProtocol = false;  // never along with closeProgram
};

class ExportUi {
public:
    // The selected driver or the installed ones may be different.
    virtual void OnDriversChanged() = 0;
    // The format has no OZ columns, and the user has been told: the format selection is to be opened.
    virtual void OnFormatNeeded() = 0;

    // The run has begun or goes on: show its window and call Step from a timer for as long as that answers true.
    virtual void OnRunContinues(ExportRun& run) = 0;

    // The run waits until one of its answers is called, from within these two or at any later time.
    virtual void AskOzCorrection(ExportRun& run) = 0;
    virtual void AskOzFormat(ExportRun& run) = 0;

    // The run's window and any of its dialogs that is still open are to be closed, without an answer.
    virtual void OnRunEnded(const ExportOutcome& outcome) = 0;

protected:
    ~ExportUi() = default;
};
