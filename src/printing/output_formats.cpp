/*
 * Supplies the fixed table of output targets and a program-wide table of printers with their
 * settings. A printer's details are read from the system once, when it is entered; afterwards
 * callers get a pointer to the stored copy and change it in place. The default is always a printer
 * already entered.
 */
#include "printing/output_formats.h"

#include "printing/print_texts.h"

namespace {

using report::OutputMode;
namespace M = PrintMsg;

// PrinterOutput and PdfOutput pick rows 0 and 1 by index, so these two must stay first. The two
// XLS rows differ only in name and format.
constexpr OutputFormatRow kRows[] = {
    {M::Printer, OutputMode::Printer, false, TextId{0}, TextId{0}, TextId{0}, TextId{0}},
    {M::PdfFile, OutputMode::Export, true, M::PdfFormat, M::PdfTitle, M::PdfFilter, M::PdfExtension},
    {M::RtfFile, OutputMode::Export, true, M::RtfFormat, M::RtfTitle, M::RtfFilter, M::RtfExtension},
    {M::HtmlFile, OutputMode::Export, true, M::HtmlFormat, M::HtmlTitle, M::HtmlFilter, M::HtmlExtension},
    {M::MhtmlFile, OutputMode::Export, true, M::MhtmlFormat, M::MhtmlTitle, M::MhtmlFilter, M::MhtmlExtension},
    {M::TxtFile, OutputMode::Export, true, M::TxtFormat, M::TxtTitle, M::TxtFilter, M::TxtExtension},
    {M::XlsFile, OutputMode::Export, true, M::XlsFormat, M::XlsTitle, M::XlsFilter, M::XlsExtension},
    {M::XlsPageFile, OutputMode::Export, true, M::XlsPageFormat, M::XlsTitle, M::XlsFilter, M::XlsExtension},
};

}  // namespace

std::span<const OutputFormatRow> OutputFormats() {
    return kRows;
}

const OutputFormatRow& PrinterOutput() {
    return kRows[0];
}

const OutputFormatRow& PdfOutput() {
    return kRows[1];
}

CVunLlPrinterTable& CVunLlPrinterTable::Get() {
    static CVunLlPrinterTable table;
    return table;
}

bool CVunLlPrinterTable::HasDefault() {
    if (m_default.IsEmpty()) {
        EnterDefaultPrinter();
    }
    return !m_default.IsEmpty() && m_settings.contains(m_default);
}

void CVunLlPrinterTable::EnterDefaultPrinter() {
    const chain name(report::DefaultPrinterName());
    if (!name.IsEmpty() && AddPrinter(name)) {
        m_default = name;
    }
}

// Enter the printer with AddPrinter first; an unknown name leaves the default as it was.
bool CVunLlPrinterTable::SelectDefault(const chain& name) {
    if (!m_settings.contains(name)) {
        return false;
    }
    m_default = name;
    return true;
}

bool CVunLlPrinterTable::AddPrinter(const chain& name) {
    // Returning early keeps the settings the user has edited.
    if (m_settings.contains(name)) {
        return true;
    }
    const std::optional<report::PrinterDetails> details = report::ReadPrinterDetails(name);
    if (!details) {
        return false;
    }
    m_settings.try_emplace(name, details->defaults);
    return true;
}

// The pointer stays valid when more printers are added, since map entries do not move.
report::PrinterSettings* CVunLlPrinterTable::GetSettings(const chain& name) {
    const auto found = m_settings.find(name);
    return found != m_settings.end() ? &found->second : nullptr;
}
