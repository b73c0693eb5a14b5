// The printers of the system, through the plug-in that knows them.
#include "platform/report/printers.h"

#include <cerrno>

#include "platform/os/library.h"
#include "platform/report/printer_module.h"
#include "platform/report/qt_side.h"

namespace report {

const PrinterModule* Printers() {
    static const PrinterModule* module = [] {
        // Qt's print support needs the program's QGuiApplication.
        if (const QtSide* qt = QtSideOfReports()) {
            qt->start();
        }
        static os::Library library;
        if (!library.Load("KavroReportPrinters.dll")) {
            return static_cast<const PrinterModule*>(nullptr);
        }
        const auto entry = reinterpret_cast<decltype(&KavroReportPrinters)>(library.Symbol("KavroReportPrinters"));
        return entry != nullptr ? entry() : nullptr;
    }();
    return module;
}

int PrinterListError() {
    // Without the plug-in the list cannot be read at all.
    return Printers() != nullptr ? Printers()->listError() : ELIBACC;
}

std::optional<PrinterDetails> ReadPrinterDetails(std::string_view name) {
    return Printers() != nullptr ? Printers()->details(name) : std::nullopt;
}

bool PrinterSupportsCopies(std::string_view name) {
    return Printers() != nullptr && Printers()->supportsCopies(name);
}

void ApplyPrinterSettings(QPrinter& printer, const PrinterSettings& settings) {
    if (Printers() != nullptr) {
        Printers()->apply(printer, settings);
    }
}

PrinterSettings ReadPrinterSettings(const QPrinter& printer, const PrinterSettings& before) {
    return Printers() != nullptr ? Printers()->read(printer, before) : before;
}

}  // namespace report
