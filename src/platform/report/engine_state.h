// What a job of the report engine keeps between its calls: the values, the layout, the device and the pages of the
// print under way. Only the engine's own files include it.
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/os/code_page.h"
#include "platform/report/layout.h"
#include "platform/report/line_layout.h"
#include "platform/report/pdf_document.h"
#include "platform/report/printer_module.h"
#include "platform/report/qt_side.h"
#include "platform/report/report_engine.h"

namespace report {

inline constexpr int kPdfResolution = 600;
inline constexpr double kMillimetresPerInch = 25.4;

// Qt's fonts need a QGuiApplication. A batch run has none, so the engine has one made, without a display, when it
// prints, lists printers or first needs Qt for a text; false when the part of the engine that works with Qt is missing.
bool EnsureGuiApplication();

// What a text of the layout (UTF-8) shows, in UTF-16: its characters as Windows-1252 has them (or the nearest), lines
// broken at line feeds (U+2028), tabs as blanks, and 0x02 a place where a line may break; in `shown`, whose buffer it
// keeps where it can.
void ShownText(std::string_view utf8, std::u16string& shown);

struct Value {
    std::string contents;  // ANSI
    unsigned kind = ValueKind::Text;
    unsigned changes = 0;  // of its contents: what was made of them holds until they change
};

// Names are looked up as views, without a string of their own.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using ValueMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;  // by the UTF-8 name

// Draws at once into the PDF of an export, or into the page being recorded.
class Canvas {
public:
    void Direct(PdfDocument* document) { m_document = document; }
    void Record(std::vector<RecordedPage>* pages) { m_pages = pages; }

    void Draw(PageItem item);

private:
    PdfDocument* m_document = nullptr;
    std::vector<RecordedPage>* m_pages = nullptr;
    std::vector<double> m_tops;  // of a text of Qt's layout, while the PDF takes its glyphs
    std::vector<GlyphRun> m_runs;
};

class PainterSurface : public DrawSurface {
public:
    PainterSurface(Canvas& canvas, double dpi) : m_canvas(canvas), m_dpi(dpi) {}

    double DotsPerInchY() const override { return m_dpi; }
    void DrawLine(double x1, double y1, double x2, double y2, double width) override;

private:
    Canvas& m_canvas;
    double m_dpi;
};

// A cell whose text has been laid out, and how far it has been printed.
struct LaidCell {
    std::shared_ptr<LaidText> text;
    double x = 0;  // device units, from the left margin
    int next = 0;  // the first line not printed yet

    double RemainingHeight() const;
};

struct LaidLine {
    double spacing = 0;
    std::vector<LaidCell> cells;
    std::vector<LayoutObject> objects;
    bool started = false;

    double RemainingHeight() const;
};

// What decides how a text is laid out, the device and its layout's fonts aside.
struct LaidOutText {
    std::string text;  // UTF-8
    int font = 0;
    double width = 0;
    bool whole = false;
    Alignment alignment = Alignment::Left;

    bool operator==(const LaidOutText&) const = default;
};

// A text to be laid out as it is looked up, without a string of its own.
struct LaidOutTextView {
    std::string_view text;
    int font = 0;
    double width = 0;
    bool whole = false;
    Alignment alignment = Alignment::Left;

    LaidOutTextView(std::string_view text, int font, double width, bool whole, Alignment alignment)
        : text(text), font(font), width(width), whole(whole), alignment(alignment) {}
    LaidOutTextView(const LaidOutText& key)  // NOLINT(google-explicit-constructor): a key is looked up as its view
        : LaidOutTextView(key.text, key.font, key.width, key.whole, key.alignment) {}

    bool operator==(const LaidOutTextView&) const = default;
};

struct LaidOutTextHash {
    std::size_t operator()(const LaidOutTextView& key) const {
        // The bits of the width, mixed and folded into the low ones that choose a place.
        const std::uint64_t width = std::bit_cast<std::uint64_t>(key.width) * 0x9E3779B97F4A7C15;
        return std::hash<std::string_view>{}(key.text) ^ (width ^ width >> 32) ^
               static_cast<std::size_t>(key.font) * 131 ^ static_cast<std::size_t>(key.whole) * 7 ^
               static_cast<std::size_t>(key.alignment) * 3;
    }
};

struct Job::State : ExpressionContext {
    NotifyFunction notify;
    std::string printer;
    PrinterSettings printerSettings;

    ValueMap fields;
    ValueMap variables;
    unsigned definitions = 0;  // counts NewDefinitions: a value's place stays until then
    unsigned added = 0;        // counts the values added and NewDefinitions
    // What the layout's names found as fields and as variables, by their slots, while no value was added.
    struct NameSlot {
        const report::Value* field = nullptr;
        const report::Value* variable = nullptr;
        unsigned added = ~0U;
    };
    std::vector<NameSlot> nameSlots;
    bool preferFields = true;  // in table lines; a page part prefers the variables

    std::optional<Layout> layout;
    std::vector<std::unique_ptr<LineLayouter>> lineLayouters;  // of an export, by font
    OutputMode mode = OutputMode::Printer;
    bool printing = false;
    std::map<int, int> printOptions;
    std::map<int, std::string> printTexts;
    std::map<std::string, std::string> exportOptions;

    // Texts are laid out for a PDF at its resolution, whatever the device: every output has the same pages.
    std::unique_ptr<PdfDocument> document;  // of an export
    double dpi = 0;                         // of the device
    Canvas canvas;
    std::vector<RecordedPage> recorded;  // of a printer or a preview
    bool pageBegun = false;
    bool pageUsed = false;    // something is on the page
    bool tableUsed = false;   // a table line is on the page
    bool pageNeeded = false;  // a line did not fit and the page has not changed since
    bool pageFull = false;    // a line took the rest of the page: the next one goes to a new page
    int pages = 0;
    double cursor = 0;              // device units from the top of the page
    std::vector<LaidLine> pending;  // what is left of the line that is being printed
    // The texts laid out lately on this device: units, labels, page parts and standard texts come again and again.
    // Each has a place by the hash of what decides its layout, and gives it up to the next text of the same place;
    // a place keeps its buffer for the next text's key.
    struct RecentText {
        std::size_t hash = 0;
        LaidOutText key;
        std::shared_ptr<LaidText> laid;  // none for a place not used yet
    };
    std::vector<RecentText> laidOut;
    // What each text of the layout read when it was laid out last, by its number: while every name finds the same
    // value, unchanged, the text is the same, and in the same width its layout too. None for a text that asks the
    // program, whose answer may change.
    struct TextMemo {
        std::vector<const ExpressionNode*> names;
        bool asksProgram = false;
        unsigned definitions = ~0U;                                   // when the values below were read; ~0 before
        std::vector<std::pair<const report::Value*, unsigned>> read;  // and their changes, name by name
        std::string text;                                             // UTF-8
        double width = 0;
        std::shared_ptr<LaidText> laid;
    };
    std::vector<TextMemo> memos;
    // What the condition of each table line read when it was last decided, by the line: while no value was added
    // and each value that it read is unchanged, the condition decides as it did, and the same values are read.
    struct ConditionMemo {
        bool asksProgram = false;
        unsigned definitions = ~0U;  // when the values below were read; ~0 before
        unsigned added = ~0U;
        bool preferFields = true;
        bool held = false;
        std::vector<std::pair<const report::Value*, unsigned>> read;  // and their changes, in the order read
    };
    std::vector<ConditionMemo> conditionMemos;
    std::vector<std::pair<const report::Value*, unsigned>>* noting = nullptr;  // where Find notes what it finds
    std::u16string shown;                                                      // of the text being laid out
    bool qtMissing = false;  // Qt's part of the engine could not be loaded, which has been said
    int deviceFault = 0;
    bool showResultFailed = false;  // the desktop has no program for the exported file

    // ---- Values ----

    // The value that a name reads: a table line's field before a variable of the same name, a page part's variable
    // before a field. None for a name that nobody defined.
    const report::Value* Find(std::string_view name) const;
    const report::Value* Find(const ExpressionNode& name);
    std::string Value(const ExpressionNode& name) override;
    bool ValueIsTrue(const ExpressionNode& name) override;
    bool ValueEquals(const ExpressionNode& name, std::string_view literal) override;
    void AssignValue(const ExpressionNode& name, std::string& text) override;
    // Gives each name of the layout the slot of its name, and each text a number and a memo.
    void NumberNames();
    // Forgets what the texts were laid out as, with the device that they were laid out for.
    void ForgetLaidOut();
    std::string CallProgram(std::string_view request) override;
    int Send(int message, Notification notification) { return notify ? notify(message, notification) : 0; }
    void Fault(std::string_view text) { Send(Message::EngineError, {.text = text}); }
    bool IsDefined(std::string_view name) const;

    // ---- Starting ----

    int Load(const std::filesystem::path& project);
    // The names must be defined, and the program must know the functions it is asked for.
    void Check(std::vector<std::string>& faults);

    // ---- The device ----

    // The device's: every length of a page is turned into its units.
    double Dpi() const { return dpi; }
    double Units(double millimetres) { return millimetres * Dpi() / kMillimetresPerInch; }

    int OpenDevice();
    // A print of the printer mode into a PDF file, through the printer's own PDF output.
    bool OutputToFile() { return mode == OutputMode::Printer && !printTexts[PrintOption::TextOutputFile].empty(); }
    // Whether page `number` (from 1) is among the ranges "1,3-4,10-"; every page is without ranges.
    static bool InRanges(std::string_view ranges, int number);
    // The recorded pages on a printer; false when it could not be used.
    bool PaintRecorded(QPagedPaintDevice& target, std::string_view ranges = {}) const;
    // Qt's part of the engine, started, for a text that the engine cannot lay out itself; none, with the fault
    // said once and the print failed, when it is missing.
    const QtSide* Qt();
    // The layout's pages on the paper, from the source and with the copies that the user chose for the printer.
    PrinterSetup Setup();
    int PrintRecorded();
    int BeginPage();
    double TableTop();
    double TableBottom();

    // ---- Drawing ----

    // The layout's font of that number; none for a text of no font, which has Qt's default.
    const LayoutFont* Font(int index) const;
    // The font of a line laid out by the engine, read without Qt where it can be.
    std::shared_ptr<FontFace> Face(int index);
    // In `width` millimetres, or wider for a whole text that needs more; a shorter one keeps its width.
    std::shared_ptr<LaidText> LayOut(const LayoutText& text, double width);
    std::shared_ptr<LaidText> LayOut(const LayoutText& text) { return LayOut(text, text.width); }
    // The text that an expression made, laid out as `text` would be.
    std::shared_ptr<LaidText> LayOut(const LayoutText& text, double width, std::string_view utf8);
    // Whether every name of a text's memo finds the value that it found when the memo was made, unchanged.
    bool ReadsAsBefore(const TextMemo& memo);
    // Whether the condition of table line `line` holds, as its memo tells while it can.
    bool LineHolds(const ExpressionNode& condition, std::size_t line);
    // Millimetres that the widest line of a laid-out text needs.
    double NaturalWidth(const LaidText& laid);
    void DrawObject(const LayoutObject& object, double left, double top);
    void DrawPagePart();

    // ---- The table ----

    // The lines of the layout whose conditions hold, laid out into `pending`, which is empty.
    void LayOutTableLine();
    // Prints as much of `line` as fits into `room`; at least one text line of each cell with `force`.
    double DrawLine(LaidLine& line, double room, bool force);
    int PrintPending();
    int PrintTableLine();
};

}  // namespace report
