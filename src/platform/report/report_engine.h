// The report engine: lays out the values that a program hands it over a text layout (the project file of a print
// template) and prints the pages to a printer or exports them as PDF. Texts come and go in Windows-1252.
//
// A program opens a job, defines fields (the values of one table line) and variables (those of a page part), starts
// the print with a project file and then prints page parts and table lines. A value stays until it is set again.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/printers.h"

class QPrinter;

namespace report {

struct Value;

// What the calls answer besides 0.
namespace Result {
constexpr int Failed = -1;
constexpr int NoTable = -4;
constexpr int AlreadyPrinting = -6;
constexpr int EmptyLayout = -10;
constexpr int NoDevice = -11;
constexpr int ExportFailed = -12;
constexpr int TableMissing = -21;
constexpr int NoProjectFile = -22;
constexpr int LayoutFaulty = -23;  // the texts came with message 51 before
constexpr int LayoutDamaged = -24;
constexpr int Stopped = -99;
constexpr int PageFull = -998;  // print a page part, then offer the same line again
}  // namespace Result

// A print goes to a printer (or, with an output file, to the printer's PDF output), to a file of an export format,
// or is kept for a preview, whose pages are then painted on the preview's printer.
enum class OutputMode : int { Printer = 256, Preview = 512, Export = 2048 };

// The kinds of value, as the layout may format them.
namespace ValueKind {
constexpr unsigned Flag = 0x02000000;
constexpr unsigned Date = 0x04000000;
constexpr unsigned Html = 0x00800000;
constexpr unsigned Number = 0x08000000;
constexpr unsigned Picture = 0x20000000;
constexpr unsigned Rtf = 0x01000000;
constexpr unsigned Text = 0x10000000;
constexpr unsigned DrawnObject = 0x20000002;  // the program draws it, asked by message 0
}  // namespace ValueKind

// The messages that the engine sends to the program.
namespace Message {
constexpr int DrawObject = 0;     // Notification::draw
constexpr int Evaluate = 12;      // Notification::evaluation: a call of Programm(…) in the layout
constexpr int GetMark = 23;       // Notification::mark: the mark saved with the project, answered 2 when changed
constexpr int SetMark = 24;       // Notification::mark: a mark to keep with the project
constexpr int ProjectSaved = 33;  // Notification::value: what is being saved; 514 is the project file itself
constexpr int Description = 35;   // Notification::text: a name whose description goes into Notification::answer
constexpr int EngineError = 51;   // Notification::text: one fault of the layout
}  // namespace Message

// Where the program draws an object of its own. Coordinates are the device's.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual double DotsPerInchY() const = 0;
    // A solid black line with flat ends.
    virtual void DrawLine(double x1, double y1, double x2, double y2, double width) = 0;
};

struct DrawRecord {
    std::string name;
    DrawSurface* surface = nullptr;
    double left = 0;
    double top = 0;
    double right = 0;
};

struct EvaluationRecord {
    static constexpr std::size_t kResultLength = 16383;
    static constexpr std::size_t kErrorLength = 127;

    std::string request;
    bool evaluate = true;  // false while the layout is only checked
    std::string result;
    bool error = false;
    std::string errorText;
};

// The saved mark of messages 23 and 24.
struct MarkRecord {
    int a = 0;
    int b = 0;
    int c = 0;
};

struct Notification {
    DrawRecord* draw = nullptr;
    EvaluationRecord* evaluation = nullptr;
    std::string_view text;
    MarkRecord* mark = nullptr;
    int value = 0;
    std::string_view answer;  // the program's, valid while the job lives
};

using NotifyFunction = std::function<int(int message, Notification& notification)>;

// Print options and their texts.
namespace PrintOption {
constexpr int Copies = 0;
constexpr int FirstPage = 5;
constexpr int LastPage = 6;
constexpr int TextOutputFile = 0;
constexpr int TextFormat = 2;  // "PRN" for the printer, else an export format such as "PDF"
constexpr int TextPageRanges = 10;
}  // namespace PrintOption

class Job {
public:
    Job();
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    void SetNotify(NotifyFunction notify);
    // The printer of a print, empty for the system's default, with the settings that the user chose for it.
    void StorePrinter(std::string_view printer, const PrinterSettings& settings = {});

    // Forgets the fields and variables.
    void NewDefinitions();
    int DefineField(std::string_view name, std::string_view contents, unsigned kind);
    int DefineVariable(std::string_view name, std::string_view contents, unsigned kind);
    // Define as the two above do and give where the value is kept, or nothing for an empty name. Until the
    // definitions are forgotten (Definitions() changes), Redefine sets the value there again without its name.
    Value* DefineFieldAt(std::string_view name, std::string_view contents, unsigned kind);
    Value* DefineVariableAt(std::string_view name, std::string_view contents, unsigned kind);
    static void Redefine(Value& value, std::string_view contents, unsigned kind);
    // Changes each time the definitions are forgotten.
    unsigned Definitions() const;
    std::optional<std::string> VariableValue(std::string_view name) const;
    // A variable of the layout itself, evaluated with the values as they are now. None before the print starts.
    std::optional<std::string> TemplateVariable(std::string_view name);

    int PrintStart(const std::filesystem::path& project, OutputMode mode);
    void SetPrintOption(int option, int value);
    void SetPrintOptionText(int option, std::string_view text);
    std::optional<std::string> PrintOptionText(int option) const;
    void ExportOption(std::string_view format, std::string_view key, std::string_view value);

    // Begins a page, unless the current one is still empty, and prints its page part.
    int PrintVariablesPart();
    // The line layouts whose condition holds, with the fields as they are now.
    int PrintTableLine();
    // Prints what is left of a line that was not offered again, on pages of its own.
    int FinishTable();
    // Puts the output in place: the file is written whole or not at all.
    int EndPrint();
    void AbortPrint();
    // After an export that was to be shown: the desktop found no program to show it with.
    bool ShowResultFailed() const;
    // After a print for a preview: its pages, on the printer that the preview or the user chose.
    int PreviewPageCount() const;
    bool PaintPreview(QPrinter& printer);

    // For tests and the program's own checks.
    int PageCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The printers of the system; empty names when there are none.
std::vector<std::string> PrinterNames();
std::string DefaultPrinterName();

}  // namespace report
