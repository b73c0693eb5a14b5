// The device of a job: the PDF that every print is laid out for, its pages, and the printers that recorded pages go to.
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <algorithm>

#include "platform/report/engine_state.h"

namespace report {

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

namespace {

void PaintLine(QPainter& painter, QLineF line, double width) {
    painter.save();
    painter.setPen(QPen(Qt::black, std::max(width, 1.0), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.restore();
}

}  // namespace

void PageItem::Paint(QPainter& painter) const {
    if (!text) {
        PaintLine(painter, rule, width);
    } else if (!text->layout) {
        return;  // only an export lays out without Qt
    } else if (line < 0) {
        text->layout->draw(&painter, at);
    } else {
        text->layout->lineAt(line).draw(&painter, at);
    }
}

void Canvas::Draw(PageItem item) {
    if (m_pages != nullptr) {
        m_pages->back().push_back(std::move(item));
    } else if (m_document != nullptr && item.text) {
        if (!item.text->glyphs) {
            item.text->glyphs.emplace(m_document->Glyphs(*item.text->layout));
        }
        m_document->DrawText(*item.text->glyphs, item.line, item.at);
    } else if (m_document != nullptr) {
        m_document->DrawLine(item.rule, item.width);
    }
}

void PainterSurface::DrawLine(double x1, double y1, double x2, double y2, double width) {
    m_canvas.Draw({.rule = QLineF(x1, y1, x2, y2), .width = width});
}

int Job::State::OpenDevice() {
    const QPageSize size(QSizeF(layout->pageWidth, layout->pageHeight), QPageSize::Millimeter);
    if (mode == OutputMode::Export) {
        const std::string format = printTexts[PrintOption::TextFormat];
        if (format != "PDF" && format != "pdf") {
            Fault("Das Ausgabeformat '" + format + "' wird nicht unterstützt.");
            return Result::ExportFailed;
        }
    } else if (mode == OutputMode::Printer && !OutputToFile() && PrinterNames().empty()) {
        return Result::NoDevice;
    }
    ForgetLaidOut();
    lineLayouters.clear();
    buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::WriteOnly);
    pdf = std::make_unique<QPdfWriter>(buffer.get());
    pdf->setResolution(kPdfResolution);
    dpi = pdf->logicalDpiY();
    pdf->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    pdf->setTitle(QString::fromUtf8(AnsiToUtf8(exportOptions["PDF.Title"])));
    pdf->setCreator(QString());
    if (mode != OutputMode::Export) {
        recorded.clear();
        canvas.Record(&recorded);
        return 0;
    }
    document = std::make_unique<PdfDocument>(QSizeF(layout->pageWidth, layout->pageHeight), kPdfResolution,
                                             AnsiToUtf8(exportOptions["PDF.Title"]));
    canvas.Direct(document.get());
    return 0;
}

bool Job::State::InRanges(std::string_view ranges, int number) {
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

bool Job::State::PaintRecorded(QPagedPaintDevice& target, std::string_view ranges) const {
    QPainter out;
    if (!out.begin(&target)) {
        return false;
    }
    // A page larger than the paper is made smaller to fit; a smaller one keeps its size.
    const QSizeF paper = target.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double fit = std::min({1.0, paper.width() / layout->pageWidth, paper.height() / layout->pageHeight});
    const double scale = fit * target.logicalDpiY() / static_cast<double>(kPdfResolution);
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

PrinterSetup Job::State::Setup() {
    PrinterSetup setup{.settings = printerSettings,
                       .page = QSizeF(layout->pageWidth, layout->pageHeight),
                       .title = QString::fromUtf8(AnsiToUtf8(exportOptions["PDF.Title"]))};
    if (const auto copies = printOptions.find(PrintOption::Copies); copies != printOptions.end()) {
        setup.copies = std::max(copies->second, 1);
    }
    return setup;
}

int Job::State::PrintRecorded() {
    const PrinterModule* printers = Printers();
    if (printers == nullptr) {
        return Result::NoDevice;
    }
    const QString file =
        OutputToFile() ? QString::fromUtf8(AnsiToUtf8(printTexts[PrintOption::TextOutputFile])) : QString();
    const std::string ranges = printTexts[PrintOption::TextPageRanges];
    const int printed = printers->print(file, QString::fromUtf8(AnsiToUtf8(printer)), Setup(),
                                        [&](QPagedPaintDevice& device) { return PaintRecorded(device, ranges); });
    return printed > 0 ? Result::NoDevice : printed < 0 ? Result::ExportFailed : 0;
}

int Job::State::BeginPage() {
    if (!pageBegun) {
        if (const int result = OpenDevice(); result != 0) {
            deviceFault = result;
            return result;
        }
        pageBegun = true;
    } else if (!pageUsed) {
        return 0;
    }
    if (mode == OutputMode::Export) {
        // An export with page ranges writes only their pages; the others are laid out and let go.
        const bool wanted = InRanges(printTexts[PrintOption::TextPageRanges], pages + 1);
        if (wanted) {
            document->NewPage();
        }
        canvas.Direct(wanted ? document.get() : nullptr);
    } else {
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

double Job::State::TableTop() {
    return Units(layout->top + layout->tableTop);
}

double Job::State::TableBottom() {
    return std::min(Units(layout->top + layout->tableTop + layout->tableHeight),
                    Units(layout->pageHeight - layout->bottom));
}

}  // namespace report
