// The plug-in of the printers: the print service's queues and Qt's printers, which the engine loads when it prints.
#include <cups/cups.h>
#include <cups/ppd.h>

#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdio>

#include "platform/os/code_page.h"
#include "platform/report/printer_module.h"

namespace report::printers {

namespace {

// The callers' names are Windows-1252 while Qt and CUPS work in UTF-8, so a name has to pass
// through here before QPrinterInfo can find its queue.
QString Name(std::string_view name) {
    return QString::fromUtf8(AnsiToUtf8(name));
}

// The print service's options of a job, as Qt's CUPS engine takes them: option and value, one after the other.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The paper sources that the queue's PPD names ("InputSlot"), with its own texts; without a PPD those that the
// queue reports as "media-source". A key is "option=value".
std::vector<PrinterChoice> PaperSources(const std::string& queue, std::string& chosen) {
    // Both ways of reading fill this list and, where the queue names a default, chosen. The
    // sources are copied into strings, because the CUPS structures they come from are freed before
    // the function returns.
    std::vector<PrinterChoice> sources;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // With an empty path cupsGetPPD3 makes a temporary file and writes its name here, and with a
    // time of 0 it fetches the PPD whatever its age.
    char ppdPath[1024] = "";
    time_t modified = 0;
    if (cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &modified, ppdPath, sizeof ppdPath) == HTTP_STATUS_OK) {
        if (ppd_file_t* ppd = ppdOpenFile(ppdPath); ppd != nullptr) {
            if (const ppd_option_t* slot = ppdFindOption(ppd, "InputSlot"); slot != nullptr) {
                for (int i = 0; i < slot->num_choices; ++i) {
                    const ppd_choice_t& choice = slot->choices[i];
                    // PPD texts are Latin-1 or UTF-8; what is not valid UTF-8 is taken as Latin-1, the same bytes.
                    const QByteArray text(choice.text[0] != '\0' ? choice.text : choice.choice);
                    // The lone byte 0xE9, for example, is no valid UTF-8: decoding gives the
                    // replacement character, so the text is read again as Latin-1 and becomes "é".
                    const QString name = QString::fromUtf8(text).contains(QChar::ReplacementCharacter)
                                             ? QString::fromLatin1(text)
                                             : QString::fromUtf8(text);
                    // Only the shown name is converted. The key keeps the PPD's own keyword, since
                    // ApplyPrinterSettings hands it back to the print service as it stands.
                    sources.push_back({Utf8ToAnsi(name.toStdString()), 0, std::string("InputSlot=") + choice.choice});
                }
                chosen = std::string("InputSlot=") + slot->defchoice;
            }
            // The slot and its choices belong to the opened PPD, so they must not be used after
            // this.
            ppdClose(ppd);
        }
        // The temporary copy is the caller's to delete, also when it could not be opened as a PPD.
        std::remove(ppdPath);
    }
#pragma GCC diagnostic pop
    // A PPD without an "InputSlot" choice leaves the list empty too, and then the queue itself is
    // asked below.
    if (!sources.empty()) {
        return sources;
    }
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (dest == nullptr) {
        return sources;
    }
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest); info != nullptr) {
        ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE);
        for (int i = 0; supported != nullptr && i < ippGetCount(supported); ++i) {
            const char* value = ippGetString(supported, i, nullptr);
            const char* name = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE, value);
            sources.push_back(
                {Utf8ToAnsi(name != nullptr ? name : value), 0, std::string(CUPS_MEDIA_SOURCE) + "=" + value});
        }
        if (ipp_attribute_t* standard = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE)) {
            chosen = std::string(CUPS_MEDIA_SOURCE) + "=" + ippGetString(standard, 0, nullptr);
        }
        // The attributes found above live in info, so it is freed only after the last of their
        // strings has been copied.
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return sources;
}

}  // namespace

int PrinterListError() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // This is read directly after the request, because a later CUPS call can replace the last
    // error.
    const ipp_status_t status = cupsLastError();
    cupsFreeDests(count, dests);
    // A machine without a print service has no printer; that is no fault of the list.
    if (count > 0 || status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        // One printer found is enough for success, whatever the status says. With none found, a
        // status up to the last of the successful codes means a list that is really empty.
        return 0;
    }
    return static_cast<int>(status);
}

std::optional<PrinterDetails> ReadPrinterDetails(std::string_view name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(Name(name));
    if (info.isNull()) {
        return std::nullopt;
    }
    PrinterDetails details;
    for (const QPageSize& size : info.supportedPageSizes()) {
        // A custom size is left out because its id alone does not tell its dimensions, and the id
        // is all that an entry keeps.
        if (size.id() != QPageSize::Custom) {
            details.paperSizes.push_back({Utf8ToAnsi(size.name().toStdString()), static_cast<int>(size.id())});
        }
    }
    // This can be the Custom id, which ApplyPrinterSettings passes over and SetUp replaces with
    // the layout's own size.
    details.defaults.paperSize = static_cast<int>(info.defaultPageSize().id());
    // CUPS wants the queue's name in UTF-8, and the call also fills in the default source, which
    // stays empty when the queue names none.
    details.paperSources = PaperSources(AnsiToUtf8(name), details.defaults.paperSource);
    details.copies = QPrinter(info, QPrinter::HighResolution).supportsMultipleCopies();
    return details;
}

bool PrinterSupportsCopies(std::string_view name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(Name(name));
    // A name without a printer gives false before a QPrinter is built for it.
    return !info.isNull() && QPrinter(info, QPrinter::HighResolution).supportsMultipleCopies();
}

void ApplyPrinterSettings(QPrinter& printer, const PrinterSettings& settings) {
    if (settings.paperSize >= 0 && settings.paperSize != QPageSize::Custom) {
        printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(settings.paperSize)));
    }
    // The key is split at its first "=", so "InputSlot=Tray2" becomes the option "InputSlot" with
    // the value "Tray2". An empty source has no "=" and sets no option, which leaves the printer's
    // default.
    if (const std::size_t equals = settings.paperSource.find('='); equals != std::string::npos) {
        printer.printEngine()->setProperty(
            kCupsOptions, QStringList{QString::fromStdString(settings.paperSource.substr(0, equals)),
                                      QString::fromStdString(settings.paperSource.substr(equals + 1))});
    }
    printer.setCopyCount(std::clamp(settings.copies, 1, 99));
    printer.setCollateCopies(settings.collate);
}

PrinterSettings ReadPrinterSettings(const QPrinter& printer, const PrinterSettings& before) {
    // Starting from the earlier settings keeps what is not read back here: the paper source, and
    // the paper size when the printer now has a custom one.
    PrinterSettings settings = before;
    if (const QPageSize::PageSizeId size = printer.pageLayout().pageSize().id(); size != QPageSize::Custom) {
        settings.paperSize = static_cast<int>(size);
    }
    settings.copies = std::clamp(printer.copyCount(), 1, 99);
    settings.collate = printer.collateCopies();
    return settings;
}

std::vector<std::string> PrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        names.push_back(Utf8ToAnsi(name.toStdString()));
    }
    return names;
}

std::string DefaultPrinterName() {
    return Utf8ToAnsi(QPrinterInfo::defaultPrinterName().toStdString());
}

void SetUp(QPrinter& target, const PrinterSetup& setup) {
    const PrinterSettings& chosen = setup.settings;
    // A chosen paper wins over the layout's page; -1 and the Custom id both fall back to the
    // layout's size in millimetres.
    const QPageSize size = chosen.paperSize >= 0 && chosen.paperSize != QPageSize::Custom
                               ? QPageSize(static_cast<QPageSize::PageSizeId>(chosen.paperSize))
                               : QPageSize(QSizeF(setup.pageWidth, setup.pageHeight), QPageSize::Millimeter);
    // The namespace is spelled out because the argument's type also brings in the function of the
    // same name and parameters in report, which would make a plain call ambiguous.
    printers::ApplyPrinterSettings(target, chosen);
    target.setFullPage(true);
    target.setPageLayout(QPageLayout(
        size, setup.pageWidth > setup.pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    // This must follow ApplyPrinterSettings, which sets the copies of the settings: with 2 there
    // and 5 in the job, 5 are printed, and with 0 in the job it stays at 2.
    if (setup.copies > 0) {
        target.setCopyCount(setup.copies);
    }
    target.setDocName(QString::fromStdString(setup.title));
}

bool Paint(QPrinter& target, const PrinterSetup& setup, const PagePainter& painter) {
    printers::SetUp(target, setup);
    return painter(target);
}

// The names are already UTF-8 here, unlike those of the other functions, so they do not go through
// Name. A file takes precedence over a printer, and with neither the target stays on the default
// printer.
int Print(const std::string& file, const std::string& printer, const PrinterSetup& setup, const PagePainter& painter) {
    QPrinter target(QPrinter::HighResolution);
    if (!file.empty()) {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(QString::fromStdString(file));
    } else if (!printer.empty()) {
        target.setPrinterName(QString::fromStdString(printer));
    }
    // This is checked before any setup or painting, so 1 means that the painter was never called,
    // while -1 means that it ran and failed.
    if (!target.isValid()) {
        return 1;
    }
    return printers::Paint(target, setup, painter) ? 0 : -1;
}

}  // namespace report::printers

// The engine looks this function up by its plain name, so it needs C linkage and must stay visible
// outside the library.
extern "C" __attribute__((visibility("default"))) const report::PrinterModule* KavroReportPrinters() {
    namespace printers = report::printers;
    // The table has static storage because the engine keeps the pointer for later calls. The
    // initialisers have to follow the order of the fields in PrinterModule.
    static constexpr report::PrinterModule kModule{.listError = printers::PrinterListError,
                                                   .names = printers::PrinterNames,
                                                   .defaultName = printers::DefaultPrinterName,
                                                   .details = printers::ReadPrinterDetails,
                                                   .supportsCopies = printers::PrinterSupportsCopies,
                                                   .apply = printers::ApplyPrinterSettings,
                                                   .read = printers::ReadPrinterSettings,
                                                   .paint = printers::Paint,
                                                   .print = printers::Print};
    return &kModule;
}
