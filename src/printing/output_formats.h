// Where a report goes: the printer or a file of one of the export formats, and the printers of the system.
#pragma once

#include <map>
#include <span>
#include <string>

#include "base/chain.h"
#include "base/texts/text_table.h"
#include "platform/report/printers.h"
#include "platform/report/report_engine.h"

struct OutputFormatRow {
    TextId name{0};
    report::OutputMode mode = report::OutputMode::Printer;
    bool toFile = false;
    TextId format{0};  // the engine's name of the format
    TextId dialogTitle{0};
    TextId filter{0};
    TextId extension{0};
};

// The printer first, then PDF, RTF, HTML, MHTML, TXT and the two kinds of XLS.
std::span<const OutputFormatRow> OutputFormats();
const OutputFormatRow& PrinterOutput();
const OutputFormatRow& PdfOutput();

// The device settings that the user edited during the program run, by printer, and the default printer.
class CVunLlPrinterTable {
public:
    static CVunLlPrinterTable& Get();

    // Asks the system for its default printer when none is entered.
    bool HasDefault();
    const chain& GetDefaultName() const { return m_default; }
    bool SelectDefault(const chain& name);
    // Enters the printer with its own settings; false when it is not there or they cannot be read.
    bool AddPrinter(const chain& name);
    // None for a printer not entered. The settings last for the program run.
    report::PrinterSettings* GetSettings(const chain& name);

private:
    void EnterDefaultPrinter();

    std::map<chain, report::PrinterSettings> m_settings;
    chain m_default;
};
