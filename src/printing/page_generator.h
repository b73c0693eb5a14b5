// One report run: values into the engine, table lines and page parts out, the template's hooks at their points, and
// engine errors as messages. CVunLlSeitenDruck is the run on the printer or into a file.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "lvmodel/values/number.h"
#include "lvmodel/values/oz_mask.h"
#include "printing/output_formats.h"
#include "printing/report_job.h"

class CVunLlSeitenGenerator;

// What prints through a page generator. The generator calls OnNewPage when a page is full; the owner calls it for the
// first page, and prints the page part there.
class CVunLlDruckenBasis {
public:
    virtual ~CVunLlDruckenBasis() = default;
    virtual int OnNewPage() = 0;

protected:
    chain m_fileName;
    LvOzMask m_mask;
    int m_pageCounter = 0;
    CVunLlSeitenGenerator* m_generator = nullptr;
};

class CVunLlSeitenGenerator {
public:
    CVunLlSeitenGenerator(CVunDruckvorlageFile& file, StorageMode mode, int programVersion)
        : m_job(file, mode, programVersion) {}
    virtual ~CVunLlSeitenGenerator() = default;
    CVunLlSeitenGenerator(const CVunLlSeitenGenerator&) = delete;
    CVunLlSeitenGenerator& operator=(const CVunLlSeitenGenerator&) = delete;

    CVunLlJob& GetJob() { return m_job; }

    bool DefineFieldAndVariable(TextId id, const char* contents);
    // Empty for a number that is not set; else German notation with groups.
    bool SetNumberValue(TextId id, const LvNumber& number, int decimals);
    // With a chosen one, all listed get the opposite of `value` and the chosen one `value`.
    bool SetBoolVariables(std::span<const TextId> ids, bool value, TextId chosen = TextId{0});
    // The same on fields: the kinds of table line, only one of which is on. The kinds are set only here: once one of
    // a list was chosen, choosing another of the same list sets only the one chosen before and the new one.
    bool SelectLineKind(std::span<const TextId> kinds, bool on, TextId kind);

    // Offers the line again on a new page when the page is full; false once the run has failed.
    bool PrintTableLine(CVunLlDruckenBasis* pages);
    int PrintVariablesPart();

    void Abort(int code);
    bool IsFailed() const { return m_job.GetErrorState() != 0; }
    // Shows the message of an engine code; true when it is none.
    bool ReportError(int code);

    virtual void SetOutput(const std::filesystem::path& path, bool showResult) {
        m_outputPath = path;
        m_showResult = showResult;
    }
    // Where the report goes: the file of an export, or for a print the file that the document proposes.
    const std::filesystem::path& GetOutputPath() const { return m_outputPath; }

protected:
    // The template's hook commands, each a variable of its layout.
    enum class Hook { Start, Page, PreTableLine, PostTableLine };
    void RunHook(Hook hook);
    bool Handled(int result);

    CVunLlJob m_job;
    bool m_started = false;
    int m_firstPage = -32767;
    int m_lastPage = 32767;
    chain m_pageRanges;
    std::filesystem::path m_outputPath;
    bool m_showResult = false;
    bool m_startHookPending = false;
    // The hooks that the layout of the run was found not to have: a layout keeps its variables while it prints.
    std::array<bool, 4> m_hookMissing{};

private:
    // The kind of line that SelectLineKind chose last, among which kinds, while the definitions were those.
    struct LineKindChoice {
        const TextId* kinds = nullptr;
        std::size_t count = 0;
        TextId kind;
        unsigned definitions = 0;
    };
    std::optional<LineKindChoice> m_lineKind;
};

struct PrintOptions {
    chain pageRanges;
    OutputFormatRow output;
    std::filesystem::path path;
    bool showResult = false;
    int copies = 1;
    // The pages are shown in the window's preview, from which they may go to a printer.
    bool preview = false;
};

class CVunLlSeitenDruck : public CVunLlSeitenGenerator {
public:
    using CVunLlSeitenGenerator::CVunLlSeitenGenerator;
    // Ends a run that was not finished: aborted when the job says so, else finished.
    ~CVunLlSeitenDruck() override;

    // With `showDialog` on, OptionsDialog asks the window for the choices.
    void SetPrintOptions(const PrintOptions& options, bool showDialog);
    // True without asking when the dialog is off; false when it was cancelled or there is no window to ask.
    bool OptionsDialog();
    const OutputFormatRow& Output() const { return m_row; }
    void Run();
    chain Title() const;

    // Finishes the table and puts the output in place; false when that failed or the run had failed before.
    bool Finish();
    // Drops the output: nothing is written.
    void Drop();

private:
    OutputFormatRow m_row = PrinterOutput();
    int m_copies = 1;
    bool m_optionsDialog = true;
    bool m_preview = false;
};
