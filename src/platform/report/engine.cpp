// The job's calls: each hands its work to the state of the job and answers as the interface says.
#include "platform/os/code_page.h"
#include "platform/os/process.h"
#include "platform/os/safe_file.h"
#include "platform/report/engine_state.h"

namespace report {

Job::Job() : m_state(std::make_unique<State>()) {}

// A print that is still running is broken off while the state is still there, as AbortPrint works
// on it.
Job::~Job() {
    if (m_state->printing) {
        AbortPrint();
    }
}

void Job::SetNotify(NotifyFunction notify) {
    m_state->notify = std::move(notify);
}

void Job::StorePrinter(std::string_view printer, const PrinterSettings& settings) {
    m_state->printer = printer;
    m_state->printerSettings = settings;
}

// Clearing destroys the values, so pointers from DefineFieldAt and DefineVariableAt are invalid
// afterwards. Both counters rise, by which a holder of such pointers can notice it.
void Job::NewDefinitions() {
    m_state->fields.clear();
    m_state->variables.clear();
    ++m_state->definitions;
    ++m_state->added;
}

unsigned Job::Definitions() const {
    return m_state->definitions;
}

namespace {

// A value keeps its place in the map, and its text its buffer, when it is set again.
Value& Define(ValueMap& values, unsigned& added, std::string_view name, std::string_view contents, unsigned kind) {
    // Looks up by view and builds a std::string for the key only when the name is new. The added
    // counter rises only then, so setting a known name again leaves it alone.
    const auto define = [&](std::string_view utf8) -> Value& {
        if (const auto found = values.find(utf8); found != values.end()) {
            Job::Redefine(found->second, contents, kind);
            return found->second;
        }
        ++added;
        return values.emplace(std::string(utf8), Value{std::string(contents), kind}).first->second;
    };
    // The maps are keyed in UTF-8. An ASCII name has the same bytes in both encodings and needs no
    // conversion.
    return IsAscii(name) ? define(name) : define(AnsiToUtf8(name));
}

}  // namespace

int Job::DefineField(std::string_view name, std::string_view contents, unsigned kind) {
    if (name.empty()) {
        return Result::Failed;
    }
    Define(m_state->fields, m_state->added, name, contents, kind);
    return 0;
}

int Job::DefineVariable(std::string_view name, std::string_view contents, unsigned kind) {
    if (name.empty()) {
        return Result::Failed;
    }
    Define(m_state->variables, m_state->added, name, contents, kind);
    return 0;
}

// Gives the stored value itself, which can then be set again through Redefine without another
// lookup. Null for an empty name; valid until NewDefinitions clears the map.
Value* Job::DefineFieldAt(std::string_view name, std::string_view contents, unsigned kind) {
    return name.empty() ? nullptr : &Define(m_state->fields, m_state->added, name, contents, kind);
}

Value* Job::DefineVariableAt(std::string_view name, std::string_view contents, unsigned kind) {
    return name.empty() ? nullptr : &Define(m_state->variables, m_state->added, name, contents, kind);
}

// The count of changes rises only when the text differs: setting "A" over "A" leaves it, "B" over
// "A" adds one. A new kind alone is stored but not counted.
void Job::Redefine(Value& value, std::string_view contents, unsigned kind) {
    if (value.contents != contents) {
        value.contents.assign(contents);
        ++value.changes;
    }
    value.kind = kind;
}

// The name is converted for the lookup, but the contents go back just as they were handed in,
// without conversion.
std::optional<std::string> Job::VariableValue(std::string_view name) const {
    const auto found = m_state->variables.find(AnsiToUtf8(name));
    if (found == m_state->variables.end()) {
        return std::nullopt;
    }
    return found->second.contents;
}

// Evaluates a variable that the layout itself defines, so a project must have been loaded. Unlike
// VariableValue, which reads what was set from outside, it computes the value at each call and
// converts it to the ANSI code page.
std::optional<std::string> Job::TemplateVariable(std::string_view name) {
    if (!m_state->layout) {
        return std::nullopt;
    }
    std::string converted;
    // The converted name lives in a variable of its own because the view points into it for the
    // whole loop.
    const std::string_view utf8 = IsAscii(name) ? name : std::string_view(converted = AnsiToUtf8(name));
    for (const LayoutVariable& variable : m_state->layout->variables) {
        if (variable.name == utf8) {
            // Fields lose their preference just for this evaluation; the flag is set again before
            // returning, as printing relies on it being true.
            m_state->preferFields = false;
            std::string value = Utf8ToAnsi(Evaluate(variable.value, *m_state));
            m_state->preferFields = true;
            return value;
        }
    }
    return std::nullopt;
}

// The state of the last print is reset only after the project has loaded, so a failed load leaves
// the job not printing. Output texts and export options are emptied here and must therefore be set
// after this call; the numeric print options, such as the copies, stay from one print to the next.
int Job::PrintStart(const std::filesystem::path& project, OutputMode mode) {
    State& state = *m_state;
    if (state.printing) {
        return Result::AlreadyPrinting;
    }
    // An export has Qt started only for a text that it cannot lay out itself.
    if (mode != OutputMode::Export) {
        EnsureGuiApplication();
    }
    if (const int result = state.Load(project); result != 0) {
        return result;
    }
    state.mode = mode;
    state.printing = true;
    state.qtMissing = false;
    state.pageBegun = state.pageUsed = state.tableUsed = state.pageNeeded = state.pageFull = false;
    state.pages = 0;
    state.deviceFault = 0;
    state.pending.clear();
    state.printTexts.clear();
    state.exportOptions.clear();
    if (mode == OutputMode::Printer) {
        state.printTexts[PrintOption::TextFormat] = "PRN";
    }
    return 0;
}

void Job::SetPrintOption(int option, int value) {
    m_state->printOptions[option] = value;
}

void Job::SetPrintOptionText(int option, std::string_view text) {
    m_state->printTexts[option] = text;
}

std::optional<std::string> Job::PrintOptionText(int option) const {
    const auto found = m_state->printTexts.find(option);
    if (found == m_state->printTexts.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The format is ignored: the options of all formats share one map, and the last value for a key
// wins.
void Job::ExportOption(std::string_view /*format*/, std::string_view key, std::string_view value) {
    m_state->exportOptions[std::string(key)] = value;
}

// A device fault is final for the print: it is returned again here without another attempt.
// BeginPage starts a new page only if the current one has been used.
int Job::PrintVariablesPart() {
    State& state = *m_state;
    if (!state.printing) {
        return Result::Failed;
    }
    if (state.deviceFault != 0) {
        return state.deviceFault;
    }
    if (const int result = state.BeginPage(); result != 0) {
        return result;
    }
    if (state.layout->hasPagePart) {
        state.DrawPagePart();
    }
    return 0;
}

int Job::PrintTableLine() {
    if (m_state->deviceFault != 0) {
        return m_state->deviceFault;
    }
    return m_state->PrintTableLine();
}

// Prints what is left of the table, page after page. PageFull is no error here: it sends the loop
// round again, where BeginPage opens the next page. A device fault ends the loop with 0 and is
// returned by EndPrint.
int Job::FinishTable() {
    State& state = *m_state;
    while (state.printing && !state.pending.empty() && state.deviceFault == 0) {
        if (const int result = state.BeginPage(); result != 0) {
            return result;
        }
        state.DrawPagePart();
        if (const int result = state.PrintPending(); result != 0 && result != Result::PageFull) {
            return result;
        }
    }
    return 0;
}

int Job::EndPrint() {
    State& state = *m_state;
    if (!state.printing) {
        return 0;
    }
    int result = state.deviceFault;
    // A print that never began a page still gets one. This also opens the device, so an
    // unsupported format or a missing printer is reported here at the latest.
    if (result == 0 && !state.pageBegun) {
        result = state.BeginPage();
    }
    // A second EndPrint now returns 0 at once, and PrintStart is possible again.
    state.printing = false;
    state.showResultFailed = false;
    // Ranges that hold none of the report's pages would give a blank sheet, or a file of one, as if printed.
    if (const std::string& ranges = state.printTexts[PrintOption::TextPageRanges];
        result == 0 && state.mode != OutputMode::Preview) {
        bool any = false;
        // The pages counted include those that an export left out. With 3 pages, "2-9" matches at
        // page 2 and ends the loop, while "5-7" matches none and becomes an error. Empty ranges
        // match page 1.
        for (int number = 1; number <= state.pages && !any; ++number) {
            any = State::InRanges(ranges, number);
        }
        if (!any) {
            const std::string pages = state.pages == 1 ? "Seite 1" : "Seiten 1 bis " + std::to_string(state.pages);
            state.Fault("Der Druckbereich \"" + ranges + Utf8ToAnsi("\" enthält keine Seite des Berichts (") + pages +
                        ").");
            result = Result::ExportFailed;
        }
    }
    if (result == 0 && state.mode == OutputMode::Printer) {
        result = state.PrintRecorded();
    } else if (result == 0 && state.mode == OutputMode::Export && state.document) {
        std::filesystem::path target(state.printTexts[PrintOption::TextOutputFile]);
        // An output file set as a print option goes before the path and name from the export
        // options.
        if (target.empty()) {
            target = std::filesystem::path(state.exportOptions["Export.Path"]) / state.exportOptions["Export.File"];
        }
        // What the pages were laid out with goes before the fonts are put together.
        state.canvas = {};
        state.ForgetLaidOut();
        state.lineLayouters.clear();
        state.pending.clear();
        if (!state.document->Save(target)) {
            // As the other exports say it: a full disk is no file that another program holds open.
            const int error = errno;
            state.Fault("Fehler beim Schreiben in Datei \"" + PathForDisplay(target) + "\"!\n" + os::ErrorText(error));
            result = Result::ExportFailed;
        } else if (state.exportOptions["Export.ShowResult"] == "1") {
            // Failing to open the finished file does not fail the print: the result stays 0, and
            // ShowResultFailed tells of it.
            state.showResultFailed = !os::OpenWithDesktop(std::filesystem::absolute(target).string());
        }
    }
    // Only a successful preview keeps its recorded pages, for PreviewPageCount and PaintPreview;
    // they stay until the next device is opened or a print is aborted.
    if (state.mode != OutputMode::Preview || result != 0) {
        state.recorded.clear();
    }
    // The canvas is emptied before the document goes, as it holds a pointer to it.
    state.canvas = {};
    state.ForgetLaidOut();
    state.document.reset();
    state.pending.clear();
    return result;
}

// Drops all output without saving or printing it. The page count and a device fault stay until the
// next PrintStart resets them.
void Job::AbortPrint() {
    State& state = *m_state;
    state.canvas = {};
    state.ForgetLaidOut();
    state.document.reset();
    state.recorded.clear();
    state.pending.clear();
    state.printing = false;
}

bool Job::ShowResultFailed() const {
    return m_state->showResultFailed;
}

int Job::PreviewPageCount() const {
    return static_cast<int>(m_state->recorded.size());
}

// Paints the pages that a preview left behind. The layout is needed as well, since Setup and
// PaintRecorded take the page size from it. False without pages, layout or printer module.
bool Job::PaintPreview(QPrinter& printer) {
    State& state = *m_state;
    if (state.recorded.empty() || !state.layout) {
        return false;
    }
    const PrinterModule* printers = Printers();
    return printers != nullptr && printers->paint(printer, state.Setup(), [&](QPagedPaintDevice& device) {
        return state.PaintRecorded(device);
    });
}

// Counts the pages laid out, including those outside the ranges of an export, and still holds
// after EndPrint. PreviewPageCount counts only what is recorded.
int Job::PageCount() const {
    return m_state->pages;
}

std::vector<std::string> PrinterNames() {
    EnsureGuiApplication();
    const PrinterModule* printers = Printers();
    return printers != nullptr ? printers->names() : std::vector<std::string>();
}

std::string DefaultPrinterName() {
    EnsureGuiApplication();
    const PrinterModule* printers = Printers();
    return printers != nullptr ? printers->defaultName() : std::string();
}

}  // namespace report
