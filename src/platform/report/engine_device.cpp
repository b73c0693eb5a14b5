// The device of a job: the PDF that every print is laid out for, its pages, and the printers that recorded pages go to.
#include <algorithm>

#include "platform/report/engine_state.h"

namespace report {

// Calls start each time, from several places in a job, so start must bear being repeated. False
// when the Qt side cannot be had.
bool EnsureGuiApplication() {
    const QtSide* qt = QtSideOfReports();
    if (qt != nullptr) {
        qt->start();
    }
    return qt != nullptr;
}

// While recording, the item goes to the last recorded page, which BeginPage must have added
// before. Otherwise it is drawn into the document at once. With neither target it is dropped,
// which is how the unwanted pages of an export vanish.
void Canvas::Draw(PageItem item) {
    if (m_pages != nullptr) {
        m_pages->back().push_back(std::move(item));
    } else if (m_document != nullptr && item.text) {
        // The glyphs are made at the first drawing and kept with the text, so later items that
        // share the text only place them.
        if (!item.text->glyphs) {
            const QtSide* qt = item.text->layout ? QtSideOfReports() : nullptr;
            if (qt == nullptr) {
                return;  // a text that neither the engine nor Qt laid out, which has been said
            }
            qt->glyphs(*item.text->layout, m_tops, m_runs);
            item.text->glyphs.emplace(m_document->Glyphs(m_tops, m_runs));
        }
        m_document->DrawText(*item.text->glyphs, item.line, item.at);
    } else if (m_document != nullptr) {
        m_document->DrawLine(item.rule, item.width);
    }
}

void PainterSurface::DrawLine(double x1, double y1, double x2, double y2, double width) {
    m_canvas.Draw({.rule = {{x1, y1}, {x2, y2}}, .width = width});
}

// Runs when the first page begins, not in PrintStart, so that the format, title and file options
// set in between count. An export gets a PDF document; a preview and a printer job get a list of
// recorded pages instead.
int Job::State::OpenDevice() {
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
    // Recorded pages are laid out at the resolution of the PDF too, not at that of the printer.
    dpi = kPdfResolution;
    if (mode != OutputMode::Export) {
        recorded.clear();
        canvas.Record(&recorded);
        return 0;
    }
    document = std::make_unique<PdfDocument>(layout->pageWidth, layout->pageHeight, kPdfResolution,
                                             AnsiToUtf8(exportOptions["PDF.Title"]));
    canvas.Direct(document.get());
    return 0;
}

// Takes lists such as "2,4-6,9-": page 5 fails "2" and matches "4-6", page 12 matches "9-", page 3
// matches nothing. An open start counts as 1, as in "-3". Blank text means every page.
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
                    // The cap keeps a long row of digits from overflowing: the largest step is
                    // 1048576 * 10 + 9, which fits an int. Characters other than digits are passed
                    // over, so blanks around a number do no harm.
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
        // After the last piece this lies beyond the size, which ends the loop.
        from = end + 1;
    }
    return false;
}

bool Job::State::PaintRecorded(QPagedPaintDevice& target, std::string_view ranges) const {
    const QtSide* qt = QtSideOfReports();
    if (qt == nullptr) {
        return false;
    }
    // Pages are numbered from 1 in the order of recording. The pointers lead into the recorded
    // list, which must not change while qt->paint runs.
    std::vector<const RecordedPage*> pages;
    int number = 0;
    for (const RecordedPage& page : recorded) {
        if (InRanges(ranges, ++number)) {
            pages.push_back(&page);
        }
    }
    return qt->paint(target, layout->pageWidth, layout->pageHeight, pages);
}

// Gives the Qt side or, where it is missing, null. The message is given once for each print, as
// PrintStart resets qtMissing, but the device fault is set at every failed call, so the print ends
// as a failed export.
const QtSide* Job::State::Qt() {
    if (!qtMissing && EnsureGuiApplication()) {
        return QtSideOfReports();
    }
    if (!qtMissing) {
        qtMissing = true;
        Fault("Der Text kann nicht gesetzt werden: die Bibliothek KavroReportQt.so fehlt oder ist beschädigt.");
    }
    deviceFault = Result::ExportFailed;
    return nullptr;
}

PrinterSetup Job::State::Setup() {
    PrinterSetup setup{.settings = printerSettings,
                       .pageWidth = layout->pageWidth,
                       .pageHeight = layout->pageHeight,
                       .title = AnsiToUtf8(exportOptions["PDF.Title"])};
    if (const auto copies = printOptions.find(PrintOption::Copies); copies != printOptions.end()) {
        // Zero or a negative number of copies becomes 1; without the option the default of
        // PrinterSetup holds.
        setup.copies = std::max(copies->second, 1);
    }
    return setup;
}

int Job::State::PrintRecorded() {
    const PrinterModule* printers = Printers();
    if (printers == nullptr) {
        return Result::NoDevice;
    }
    // The name stays empty unless the output goes to a file.
    const std::string file = OutputToFile() ? AnsiToUtf8(printTexts[PrintOption::TextOutputFile]) : std::string();
    const std::string ranges = printTexts[PrintOption::TextPageRanges];
    const int printed = printers->print(file, AnsiToUtf8(printer), Setup(),
                                        [&](QPagedPaintDevice& device) { return PaintRecorded(device, ranges); });
    // The module answers 0 for success; a positive number becomes NoDevice and a negative one
    // ExportFailed.
    return printed > 0 ? Result::NoDevice : printed < 0 ? Result::ExportFailed : 0;
}

// The first call opens the device. Later calls start a page only once the current one is used, so
// calling it twice in a row gives no blank sheet.
int Job::State::BeginPage() {
    if (!pageBegun) {
        if (const int result = OpenDevice(); result != 0) {
            // Remembered, so that later calls of the job return this error instead of opening the
            // device again.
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
        // An unwanted page is still laid out with no document behind the canvas, so the pages
        // after it keep their numbers and contents.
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
    // The table ends at its own height or at the bottom margin, whichever comes first. With top
    // 10, tableTop 20, tableHeight 300, pageHeight 297 and bottom 15, that is the smaller of 330
    // and 282, so 282.
    return std::min(Units(layout->top + layout->tableTop + layout->tableHeight),
                    Units(layout->pageHeight - layout->bottom));
}

}  // namespace report
