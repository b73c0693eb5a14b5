// The printers as the engine reaches them: Qt's print support and the print service live in a plug-in of their own
// (KavroReportPrinters), loaded when something first asks for a printer. An export never does, and so never loads
// them: they are a good part of the memory and the start of a run. Only the engine's own files include this.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/printers.h"

class QPagedPaintDevice;
class QPrinter;

namespace report {

// How a print sets up its printer: the settings that the user chose, the layout's page and the job's copies.
struct PrinterSetup {
    PrinterSettings settings;
    double pageWidth = 0;  // of the layout, in millimetres
    double pageHeight = 0;
    int copies = 0;     // 0 for those of the settings
    std::string title;  // UTF-8
};

// Paints the recorded pages on the device; false when it failed.
using PagePainter = std::function<bool(QPagedPaintDevice&)>;

struct PrinterModule {
    int (*listError)();
    std::vector<std::string> (*names)();
    std::string (*defaultName)();
    std::optional<PrinterDetails> (*details)(std::string_view name);
    bool (*supportsCopies)(std::string_view name);
    void (*apply)(QPrinter& printer, const PrinterSettings& settings);
    PrinterSettings (*read)(const QPrinter& printer, const PrinterSettings& before);
    // Sets the printer up and paints on it.
    bool (*paint)(QPrinter& printer, const PrinterSetup& setup, const PagePainter& painter);
    // Prints into the PDF file when one is named, else on the printer (the default one when none is named): 1 when
    // that cannot be used, else 0 or -1 as the painter succeeded or failed.
    // The names are UTF-8.
    int (*print)(const std::string& file, const std::string& printer, const PrinterSetup& setup,
                 const PagePainter& painter);
};

// The plug-in's functions, loaded on the first call; none when the plug-in cannot be loaded.
const PrinterModule* Printers();

}  // namespace report

// The plug-in's one entry.
extern "C" const report::PrinterModule* KavroReportPrinters();
