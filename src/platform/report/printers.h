// The printers of the system as the print options show them: their names, their papers and paper sources, and the
// settings that a user chose for one of them during the program run. Names come and go in Windows-1252. These
// serve the print options, which have a window: they need the program's QGuiApplication.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;

namespace report {

// A printer's device settings. A paper size is a QPageSize id, -1 for the layout's own page size; a paper source is
// the print service's name of the choice (its option and value), empty for the printer's default.
struct PrinterSettings {
    int paperSize = -1;
    std::string paperSource;
    int copies = 1;
    bool collate = false;

    bool operator==(const PrinterSettings&) const = default;
};

// An entry of a printer's list of papers (by code) or of paper sources (by key).
struct PrinterChoice {
    std::string name;
    int code = 0;
    std::string key;
};

// What a printer offers, as its driver (the queue's PPD) names it.
struct PrinterDetails {
    std::vector<PrinterChoice> paperSizes;
    std::vector<PrinterChoice> paperSources;
    bool copies = false;       // the printer makes copies and sorts them itself
    PrinterSettings defaults;  // the printer's own paper and source
};

// The print service's error number when the list of printers could not be read; 0 when it was read, even empty,
// and when the machine has no print service at all.
int PrinterListError();
// None when the printer is not there or its details cannot be read.
std::optional<PrinterDetails> ReadPrinterDetails(std::string_view name);
bool PrinterSupportsCopies(std::string_view name);

// Settings onto a printer and back, for a printer's own dialog.
void ApplyPrinterSettings(QPrinter& printer, const PrinterSettings& settings);
PrinterSettings ReadPrinterSettings(const QPrinter& printer, const PrinterSettings& before);

}  // namespace report
