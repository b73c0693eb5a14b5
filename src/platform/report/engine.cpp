#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/os/code_page.h"
#include "platform/os/process.h"
#include "platform/os/safe_file.h"
#include "platform/report/layout.h"
#include "platform/report/report_engine.h"

namespace report {

namespace {

constexpr int kPdfResolution = 600;
constexpr double kMillimetresPerInch = 25.4;

// Fonts need a QGuiApplication. A batch run has none, so the engine makes one, without a display, when it prints.
void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 3;
    static char name[] = "VunKavro";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // A batch run says on standard error only what it has to say about the export.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static const std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

QString FromAnsi(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        switch (c) {
            case '\r': break;
            case '\n': result += QChar::LineSeparator; break;
            case '\t': result += QLatin1Char(' '); break;
            case '\x02': result += QChar(0x200B); break;  // a place where the line may break
            default: result += QChar(AnsiToUnicode(c));
        }
    }
    return result;
}

std::string AnsiToUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        AppendUtf8(utf8, AnsiToUnicode(c));
    }
    return utf8;
}

std::string Utf8ToAnsi(std::string_view text) {
    std::string ansi;
    for (std::size_t position = 0; position < text.size();) {
        ansi += UnicodeToAnsi(DecodeUtf8(text, position));
    }
    return ansi;
}

struct Value {
    std::string contents;  // ANSI
    unsigned kind = ValueKind::Text;
};

using ValueMap = std::map<std::string, Value, std::less<>>;  // by the UTF-8 name

void PaintLine(QPainter& painter, QLineF line, double width) {
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(width, 1.0), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.restore();
}

// What a page of a print shows, kept until the print ends: the pages of a printer and of the preview are laid out
// as those of a PDF are, and drawn on the device at its resolution.
struct PageItem {
    std::shared_ptr<QTextLayout> text;  // none for a line
    int line = -1;                      // of the text; -1 for all of them
    QPointF at;
    QLineF rule;
    double width = 0;

    void Paint(QPainter& painter) const {
        if (!text) {
            PaintLine(painter, rule, width);
        } else if (line < 0) {
            text->draw(&painter, at);
        } else {
            text->lineAt(line).draw(&painter, at);
        }
    }
};

using RecordedPage = std::vector<PageItem>;

// Draws at once on the painter of a PDF, or into the page being recorded.
class Canvas {
public:
    void Direct(QPainter* painter) { m_painter = painter; }
    void Record(std::vector<RecordedPage>* pages) { m_pages = pages; }

    void Draw(PageItem item) {
        if (m_pages != nullptr) {
            m_pages->back().push_back(std::move(item));
        } else if (m_painter != nullptr) {
            item.Paint(*m_painter);
        }
    }

private:
    QPainter* m_painter = nullptr;
    std::vector<RecordedPage>* m_pages = nullptr;
};

class PainterSurface : public DrawSurface {
public:
    PainterSurface(Canvas& canvas, double dpi) : m_canvas(canvas), m_dpi(dpi) {}

    double DotsPerInchY() const override { return m_dpi; }
    void DrawLine(double x1, double y1, double x2, double y2, double width) override {
        m_canvas.Draw({.rule = QLineF(x1, y1, x2, y2), .width = width});
    }

private:
    Canvas& m_canvas;
    double m_dpi;
};

// A cell whose text has been laid out, and how far it has been printed.
struct LaidCell {
    std::shared_ptr<QTextLayout> layout;
    double x = 0;  // device units, from the left margin
    int next = 0;  // the first line not printed yet

    double RemainingHeight() const {
        if (next >= layout->lineCount()) {
            return 0;
        }
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        return last.y() + last.height() - layout->lineAt(next).y();
    }
};

struct LaidLine {
    double spacing = 0;
    std::vector<LaidCell> cells;
    std::vector<LayoutObject> objects;
    bool started = false;

    double RemainingHeight() const {
        double height = 0;
        for (const LaidCell& cell : cells) {
            height = std::max(height, cell.RemainingHeight());
        }
        return (started ? 0 : spacing) + height;
    }
};

}  // namespace

struct Job::State : ExpressionContext {
    NotifyFunction notify;
    std::string printer;

    ValueMap fields;
    ValueMap variables;
    bool preferFields = true;  // in table lines; a page part prefers the variables

    std::optional<Layout> layout;
    OutputMode mode = OutputMode::Printer;
    bool printing = false;
    std::map<int, int> printOptions;
    std::map<int, std::string> printTexts;
    std::map<std::string, std::string> exportOptions;

    // Texts are laid out for a PDF at its resolution, whatever the device: every output has the same pages.
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;  // on the PDF of an export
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
    int deviceFault = 0;
    bool showResultFailed = false;  // the desktop has no program for the exported file

    // ---- Values ----

    std::string Value(std::string_view name) override {
        const ValueMap& first = preferFields ? fields : variables;
        const ValueMap& second = preferFields ? variables : fields;
        for (const ValueMap* map : {&first, &second}) {
            if (const auto found = map->find(name); found != map->end()) {
                return AnsiToUtf8(found->second.contents);
            }
        }
        return {};
    }

    std::string CallProgram(std::string_view request) override {
        EvaluationRecord record{.request = Utf8ToAnsi(request)};
        Send(Message::Evaluate, {.evaluation = &record});
        if (record.error) {
            Fault(record.errorText);
            return {};
        }
        return AnsiToUtf8(record.result.substr(0, EvaluationRecord::kResultLength));
    }

    int Send(int message, Notification notification) { return notify ? notify(message, notification) : 0; }

    void Fault(std::string_view text) { Send(Message::EngineError, {.text = text}); }

    bool IsDefined(std::string_view name) const {
        return fields.contains(name) || variables.contains(name) ||
               std::ranges::any_of(layout->variables, [&](const LayoutVariable& v) { return v.name == name; });
    }

    // ---- Starting ----

    int Load(const std::filesystem::path& project) {
        std::ifstream file(project, std::ios::binary);
        if (!file) {
            return Result::NoProjectFile;
        }
        std::ostringstream text;
        text << file.rdbuf();
        std::vector<std::string> faults;
        layout = ParseLayout(text.str(), faults);
        if (layout) {
            Check(faults);
        }
        if (!faults.empty()) {
            for (const std::string& fault : faults) {
                Fault(Utf8ToAnsi(fault));
            }
            layout.reset();
            return Result::LayoutFaulty;
        }
        if (!layout->hasPagePart && !layout->hasTable) {
            layout.reset();
            return Result::EmptyLayout;
        }
        return 0;
    }

    // The names must be defined, and the program must know the functions it is asked for.
    void Check(std::vector<std::string>& faults) {
        const auto check = [&](const ExpressionNode& node, int line) {
            std::vector<std::string> names;
            CollectNames(node, names);
            for (const std::string& name : names) {
                if (!IsDefined(name)) {
                    faults.push_back("Zeile " + std::to_string(line) + ": unbekannter Name '" + name + "'");
                }
            }
            std::vector<const ExpressionNode*> calls;
            CollectProgramCalls(node, calls);
            for (const ExpressionNode* call : calls) {
                EvaluationRecord record{.request = Utf8ToAnsi(Evaluate(call->operands[0], *this)), .evaluate = false};
                Send(Message::Evaluate, {.evaluation = &record});
                if (record.error) {
                    faults.push_back("Zeile " + std::to_string(line) + ": " + AnsiToUtf8(record.errorText));
                }
            }
        };
        for (const LayoutVariable& variable : layout->variables) {
            check(variable.value, variable.line);
        }
        for (const LayoutText& text : layout->pageTexts) {
            check(text.value, text.line);
        }
        for (const LayoutLine& line : layout->lines) {
            if (line.condition) {
                check(*line.condition, line.cells.empty() ? 0 : line.cells.front().line - 1);
            }
            for (const LayoutText& cell : line.cells) {
                check(cell.value, cell.line);
            }
        }
    }

    // ---- The device ----

    QPaintDevice* Device() { return pdf.get(); }

    double Dpi() { return Device()->logicalDpiY(); }
    double Units(double millimetres) { return millimetres * Dpi() / kMillimetresPerInch; }

    int OpenDevice() {
        const QPageSize size(QSizeF(layout->pageWidth, layout->pageHeight), QPageSize::Millimeter);
        if (mode == OutputMode::Export) {
            const std::string format = printTexts[PrintOption::TextFormat];
            if (format != "PDF" && format != "pdf") {
                Fault("Das Ausgabeformat '" + format + "' wird nicht unterstützt.");
                return Result::ExportFailed;
            }
        } else if (mode == OutputMode::Printer && !OutputToFile() && QPrinterInfo::availablePrinterNames().isEmpty()) {
            return Result::NoDevice;
        }
        buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        pdf = std::make_unique<QPdfWriter>(buffer.get());
        pdf->setResolution(kPdfResolution);
        pdf->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        pdf->setTitle(QString::fromUtf8(AnsiToUtf8(exportOptions["PDF.Title"])));
        pdf->setCreator(QString());
        if (mode != OutputMode::Export) {
            recorded.clear();
            canvas.Record(&recorded);
            return 0;
        }
        if (!painter.begin(pdf.get())) {
            return Result::ExportFailed;
        }
        canvas.Direct(&painter);
        return 0;
    }

    // A print of the printer mode into a PDF file, through the printer's own PDF output.
    bool OutputToFile() { return mode == OutputMode::Printer && !printTexts[PrintOption::TextOutputFile].empty(); }

    // Whether page `number` (from 1) is among the ranges "1,3-4,10-"; every page is without ranges.
    static bool InRanges(std::string_view ranges, int number) {
        if (ranges.find_first_not_of(" ") == std::string_view::npos) {
            return true;
        }
        for (std::size_t from = 0; from <= ranges.size();) {
            std::size_t end = ranges.find(',', from);
            if (end == std::string_view::npos) {
                end = ranges.size();
            }
            const std::string_view range = ranges.substr(from, end - from);
            const std::size_t dash = range.find('-');
            const auto number_of = [](std::string_view text, int otherwise) {
                int value = 0;
                bool digits = false;
                for (const char c : text) {
                    if (c >= '0' && c <= '9') {
                        value = std::min(value * 10 + (c - '0'), 1 << 20);
                        digits = true;
                    }
                }
                return digits ? value : otherwise;
            };
            const int first = number_of(range.substr(0, dash), 1);
            const int last = dash == std::string_view::npos ? first : number_of(range.substr(dash + 1), 1 << 20);
            if (number >= first && number <= last) {
                return true;
            }
            from = end + 1;
        }
        return false;
    }

    // The recorded pages on a printer; false when it could not be used.
    bool PaintRecorded(QPrinter& target, std::string_view ranges = {}) const {
        QPainter out;
        if (!out.begin(&target)) {
            return false;
        }
        const double scale = target.logicalDpiY() / static_cast<double>(kPdfResolution);
        bool first = true;
        int number = 0;
        for (const RecordedPage& page : recorded) {
            if (!InRanges(ranges, ++number)) {
                continue;
            }
            if (!first && !target.newPage()) {
                out.end();
                return false;
            }
            first = false;
            out.save();
            out.scale(scale, scale);
            for (const PageItem& item : page) {
                item.Paint(out);
            }
            out.restore();
        }
        return out.end();
    }

    void SetUpPrinter(QPrinter& target) {
        const QPageSize size(QSizeF(layout->pageWidth, layout->pageHeight), QPageSize::Millimeter);
        target.setFullPage(true);
        target.setPageLayout(
            QPageLayout(size, layout->pageWidth > layout->pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF()));
        if (const auto copies = printOptions.find(PrintOption::Copies); copies != printOptions.end()) {
            target.setCopyCount(std::max(copies->second, 1));
        }
        target.setDocName(QString::fromUtf8(AnsiToUtf8(exportOptions["PDF.Title"])));
    }

    int PrintRecorded() {
        QPrinter target(QPrinter::HighResolution);
        if (OutputToFile()) {
            target.setOutputFormat(QPrinter::PdfFormat);
            target.setOutputFileName(QString::fromUtf8(AnsiToUtf8(printTexts[PrintOption::TextOutputFile])));
        } else if (!printer.empty()) {
            target.setPrinterName(QString::fromUtf8(AnsiToUtf8(printer)));
        }
        if (!target.isValid()) {
            return Result::NoDevice;
        }
        SetUpPrinter(target);
        return PaintRecorded(target, printTexts[PrintOption::TextPageRanges]) ? 0 : Result::ExportFailed;
    }

    int BeginPage() {
        if (!pageBegun) {
            if (const int result = OpenDevice(); result != 0) {
                deviceFault = result;
                return result;
            }
            pageBegun = true;
        } else if (pageUsed) {
            if (mode == OutputMode::Export && !pdf->newPage()) {
                return Result::ExportFailed;
            }
        } else {
            return 0;
        }
        if (mode != OutputMode::Export) {
            recorded.emplace_back();
        }
        ++pages;
        pageUsed = false;
        tableUsed = false;
        pageNeeded = false;
        pageFull = false;
        cursor = TableTop();
        return 0;
    }

    double TableTop() { return Units(layout->top + layout->tableTop); }
    double TableBottom() {
        return std::min(Units(layout->top + layout->tableTop + layout->tableHeight),
                        Units(layout->pageHeight - layout->bottom));
    }

    // ---- Drawing ----

    QFont Font(int index) {
        QFont font;
        if (index < static_cast<int>(layout->fonts.size())) {
            const LayoutFont& definition = layout->fonts[static_cast<std::size_t>(index)];
            font = QFont(QString::fromUtf8(definition.family));
            font.setPointSizeF(definition.points);
            font.setBold(definition.bold);
            font.setItalic(definition.italic);
            // Without shaping "fi" and "fl" stay two letters: a ligature is not found when a reader of the PDF
            // searches for the word.
            font.setStyleStrategy(QFont::PreferNoShaping);
        }
        return font;
    }

    // In `width` millimetres, or wider for a whole text that needs more; a shorter one keeps its width.
    std::shared_ptr<QTextLayout> LayOut(const LayoutText& text, double width) {
        const std::string value = Evaluate(text.value, *this);
        auto laid = std::make_shared<QTextLayout>(FromAnsi(Utf8ToAnsi(value)), Font(text.font), Device());
        QTextOption option;
        // A word that is wider than its cell is broken where it must be, never one that would fit on a line.
        option.setWrapMode(text.whole ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(text.alignment == Alignment::Right    ? Qt::AlignRight
                            : text.alignment == Alignment::Centre ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft);
        laid->setTextOption(option);
        laid->setCacheEnabled(true);
        const double units = Units(width);
        laid->beginLayout();
        double y = 0;
        for (QTextLine line = laid->createLine(); line.isValid(); line = laid->createLine()) {
            line.setLineWidth(units);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        laid->endLayout();
        return laid;
    }

    std::shared_ptr<QTextLayout> LayOut(const LayoutText& text) { return LayOut(text, text.width); }

    // Millimetres that the widest line of a laid-out text needs.
    double NaturalWidth(const QTextLayout& laid) {
        double widest = 0;
        for (int i = 0; i < laid.lineCount(); ++i) {
            widest = std::max(widest, laid.lineAt(i).naturalTextWidth());
        }
        return widest * kMillimetresPerInch / Dpi();
    }

    void DrawObject(const LayoutObject& object, double left, double top) {
        PainterSurface surface(canvas, Dpi());
        DrawRecord record{.name = Utf8ToAnsi(object.name),
                          .surface = &surface,
                          .left = left + Units(object.x),
                          .top = top,
                          .right = left + Units(object.x + object.width)};
        Send(Message::DrawObject, {.draw = &record});
    }

    void DrawPagePart() {
        const double left = Units(layout->left);
        const double top = Units(layout->top);
        preferFields = false;
        for (const LayoutText& text : layout->pageTexts) {
            canvas.Draw({.text = LayOut(text), .at = QPointF(left + Units(text.x), top + Units(text.y))});
        }
        for (const LayoutObject& object : layout->pageObjects) {
            DrawObject(object, left, top + Units(object.y));
        }
        preferFields = true;
        pageUsed = true;
    }

    std::vector<LaidLine> LayOutTableLine() {
        std::vector<LaidLine> lines;
        for (const LayoutLine& line : layout->lines) {
            if (line.condition && !IsTrue(Evaluate(*line.condition, *this))) {
                continue;
            }
            LaidLine laid{.spacing = Units(line.spacing), .objects = line.objects};
            // How far a whole cell reaches beyond its width, by the end of its cell.
            std::vector<std::pair<double, double>> overflows;
            for (const LayoutText& cell : line.cells) {
                double x = cell.x;
                for (const auto& [end, overflow] : overflows) {
                    if (cell.x >= end) {
                        x = std::max(x, cell.x + overflow);
                    }
                }
                // The cell keeps its right edge and at least a fifth of its width.
                const double width = std::max(cell.width - (x - cell.x), cell.width / 5);
                std::shared_ptr<QTextLayout> laidOut = LayOut(cell, width);
                if (cell.whole) {
                    const double natural = NaturalWidth(*laidOut);
                    if (natural > width) {
                        laidOut = LayOut(cell, natural);
                        overflows.emplace_back(cell.x + cell.width, x - cell.x + natural - cell.width);
                    }
                }
                laid.cells.push_back({.layout = std::move(laidOut), .x = Units(x)});
            }
            lines.push_back(std::move(laid));
        }
        return lines;
    }

    // Prints as much of `line` as fits into `room`; at least one text line of each cell with `force`.
    double DrawLine(LaidLine& line, double room, bool force) {
        const double left = Units(layout->left);
        double top = cursor;
        if (!line.started) {
            top += line.spacing;
            room -= line.spacing;
            for (const LayoutObject& object : line.objects) {
                DrawObject(object, left, top);
            }
            line.started = true;
        }
        double used = 0;
        for (LaidCell& cell : line.cells) {
            const double origin = cell.next < cell.layout->lineCount() ? cell.layout->lineAt(cell.next).y() : 0;
            while (cell.next < cell.layout->lineCount()) {
                const QTextLine text = cell.layout->lineAt(cell.next);
                const double bottom = text.y() + text.height() - origin;
                if (bottom > room && !(force && text.y() == origin)) {
                    break;
                }
                canvas.Draw({.text = cell.layout, .line = cell.next, .at = QPointF(left + cell.x, top - origin)});
                used = std::max(used, bottom);
                ++cell.next;
            }
        }
        return top + used - cursor;
    }

    int PrintPending() {
        const bool fresh = !tableUsed;
        if (!fresh) {
            double height = 0;
            for (const LaidLine& line : pending) {
                height += line.RemainingHeight();
            }
            // A line that fits on a page of its own goes there whole; a longer one begins at once.
            if (height > TableBottom() - cursor && height <= TableBottom() - TableTop()) {
                pageNeeded = true;
                return Result::PageFull;
            }
        }
        bool progressed = false;
        for (LaidLine& line : pending) {
            const double room = TableBottom() - cursor;
            const double height = line.RemainingHeight();
            if (height <= room) {
                cursor += DrawLine(line, room, false);
                progressed = true;
                continue;
            }
            cursor += DrawLine(line, room, fresh && !progressed);
            tableUsed = pageUsed = true;
            std::erase_if(pending, [](const LaidLine& done) { return done.started && done.RemainingHeight() == 0; });
            if (pending.empty()) {
                // One text line taller than the room was all there was of it: the line is printed, and offering it
                // again would print it again, on page after page.
                pageFull = true;
                return 0;
            }
            pageNeeded = true;
            return Result::PageFull;
        }
        pending.clear();
        tableUsed = pageUsed = true;
        return 0;
    }

    int PrintTableLine() {
        if (!printing) {
            return Result::Failed;
        }
        if (!layout->hasTable) {
            return Result::TableMissing;
        }
        if (!pageBegun || pageNeeded) {
            // The program did not begin a page where one was due: so that no line is refused twice, the engine does.
            if (const int result = BeginPage(); result != 0) {
                return result;
            }
            DrawPagePart();
        }
        if (pending.empty()) {
            if (pageFull) {
                pageNeeded = true;
                return Result::PageFull;
            }
            pending = LayOutTableLine();
            if (pending.empty()) {
                return 0;
            }
        }
        return PrintPending();
    }
};

Job::Job() : m_state(std::make_unique<State>()) {}

Job::~Job() {
    if (m_state->printing) {
        AbortPrint();
    }
}

void Job::SetNotify(NotifyFunction notify) {
    m_state->notify = std::move(notify);
}

void Job::StorePrinter(std::string_view printer) {
    m_state->printer = printer;
}

void Job::NewDefinitions() {
    m_state->fields.clear();
    m_state->variables.clear();
}

int Job::DefineField(std::string_view name, std::string_view contents, unsigned kind) {
    if (name.empty()) {
        return Result::Failed;
    }
    m_state->fields[AnsiToUtf8(name)] = {std::string(contents), kind};
    return 0;
}

int Job::DefineVariable(std::string_view name, std::string_view contents, unsigned kind) {
    if (name.empty()) {
        return Result::Failed;
    }
    m_state->variables[AnsiToUtf8(name)] = {std::string(contents), kind};
    return 0;
}

std::optional<std::string> Job::VariableValue(std::string_view name) const {
    const auto found = m_state->variables.find(AnsiToUtf8(name));
    if (found == m_state->variables.end()) {
        return std::nullopt;
    }
    return found->second.contents;
}

std::optional<std::string> Job::TemplateVariable(std::string_view name) {
    if (!m_state->layout) {
        return std::nullopt;
    }
    const std::string utf8 = AnsiToUtf8(name);
    for (const LayoutVariable& variable : m_state->layout->variables) {
        if (variable.name == utf8) {
            m_state->preferFields = false;
            std::string value = Utf8ToAnsi(Evaluate(variable.value, *m_state));
            m_state->preferFields = true;
            return value;
        }
    }
    return std::nullopt;
}

int Job::PrintStart(const std::filesystem::path& project, OutputMode mode) {
    State& state = *m_state;
    if (state.printing) {
        return Result::AlreadyPrinting;
    }
    EnsureGuiApplication();
    if (const int result = state.Load(project); result != 0) {
        return result;
    }
    state.mode = mode;
    state.printing = true;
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

void Job::ExportOption(std::string_view /*format*/, std::string_view key, std::string_view value) {
    m_state->exportOptions[std::string(key)] = value;
}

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
    if (result == 0 && !state.pageBegun) {
        result = state.BeginPage();
    }
    if (state.painter.isActive()) {
        state.painter.end();
    }
    state.printing = false;
    state.showResultFailed = false;
    if (result == 0 && state.mode == OutputMode::Printer) {
        result = state.PrintRecorded();
    } else if (result == 0 && state.mode == OutputMode::Export && state.pdf) {
        state.pdf.reset();
        const QByteArray& bytes = state.buffer->data();
        std::filesystem::path target(state.printTexts[PrintOption::TextOutputFile]);
        if (target.empty()) {
            target = std::filesystem::path(state.exportOptions["Export.Path"]) / state.exportOptions["Export.File"];
        }
        if (!os::WriteFileSafely(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            // As the other exports say it: a full disk is no file that another program holds open.
            const int error = errno;
            state.Fault("Fehler beim Schreiben in Datei \"" + PathForDisplay(target) + "\"!\n" + os::ErrorText(error));
            result = Result::ExportFailed;
        } else if (state.exportOptions["Export.ShowResult"] == "1") {
            state.showResultFailed = !os::OpenWithDesktop(std::filesystem::absolute(target).string());
        }
    }
    if (state.mode != OutputMode::Preview || result != 0) {
        state.recorded.clear();
    }
    state.canvas = {};
    state.pdf.reset();
    state.buffer.reset();
    state.pending.clear();
    return result;
}

void Job::AbortPrint() {
    State& state = *m_state;
    if (state.painter.isActive()) {
        state.painter.end();
    }
    state.canvas = {};
    state.recorded.clear();
    state.pdf.reset();
    state.buffer.reset();
    state.pending.clear();
    state.printing = false;
}

bool Job::ShowResultFailed() const {
    return m_state->showResultFailed;
}

int Job::PreviewPageCount() const {
    return static_cast<int>(m_state->recorded.size());
}

bool Job::PaintPreview(QPrinter& printer) {
    State& state = *m_state;
    if (state.recorded.empty() || !state.layout) {
        return false;
    }
    state.SetUpPrinter(printer);
    return state.PaintRecorded(printer);
}

int Job::PageCount() const {
    return m_state->pages;
}

std::vector<std::string> PrinterNames() {
    EnsureGuiApplication();
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        names.push_back(Utf8ToAnsi(name.toStdString()));
    }
    return names;
}

std::string DefaultPrinterName() {
    EnsureGuiApplication();
    return Utf8ToAnsi(QPrinterInfo::defaultPrinterName().toStdString());
}

}  // namespace report
