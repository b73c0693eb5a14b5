// What a print run asks of the window: the print options and the preview. A batch run has no window to ask, and a
// run whose options dialog is to be shown then does not take place.
#pragma once

#include <filesystem>

#include "base/chain.h"
#include "printing/output_formats.h"

class CVunLlJob;

namespace report {
class Job;
}

// The choices of the print options dialog.
struct PrintChoice {
    OutputFormatRow output;
    std::filesystem::path path;
    chain pageRanges;  // blanks trimmed; empty for all pages
    bool showResult = false;
    int copies = 1;
    chain printer;  // of a printer output
};

class PrintUi {
public:
    virtual ~PrintUi() = default;

    // The template's options are the job's. False when the user cancelled, or when no printer could be offered.
    virtual bool OptionsDialog(CVunLlJob& job, PrintChoice& choice) = 0;
    // The pages of a print that the engine kept, until the user closes the preview or prints them from it.
    virtual void Preview(report::Job& engine, const chain& title) = 0;

    // The window's; none in a batch run.
    static PrintUi* Current();
    static void SetCurrent(PrintUi* ui);
};
