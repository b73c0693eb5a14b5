/*
 * Runs one input through one reader, walks over what the reader hands out and checks promises
 * about it with Require, which throws when one is broken. Workplace::Run calls the function that
 * the table at the end pairs with a name. Readers that want a path get the input as a file in the
 * workplace's folder, the others take the bytes directly. Refused input is no failure in itself,
 * but imports, opened documents and exports must then have reported something, which shows as a
 * growth of AmountReported. The targets that use the scan document share one application, so they
 * empty the document before they open a file.
 */
#include "targets/targets.h"

#include <algorithm>
#include <utility>

#include "base/masks/reg_exp.h"
#include "import/drivers/import_drivers.h"
#include "import/scan/rtf/rtf_reader.h"
#include "lvmodel/driver/import.h"
#include "onorm/a2063/onorm_xml.h"
#include "onorm/lines/onorm_b.h"
#include "platform/os/ini_document.h"
#include "platform/report/layout.h"
#include "platform/richtext/markup.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/rtf.h"
#include "printing/arithmetic.h"
#include "workbench/document/scan_doc.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// What stands before and what behind the first separator.
std::pair<std::string_view, std::string_view> Split(std::string_view input, std::string_view separator) {
    // Only the first separator counts, and both parts are views into the input. Without a
    // separator the whole input is the first part and the second is empty: "10\nab\nc" split at
    // the newline gives "10" and "ab\nc", while "10" gives "10" and nothing.
    const std::size_t at = input.find(separator);
    return {input.substr(0, at), at == input.npos ? std::string_view() : input.substr(at + separator.size())};
}

// With a further type, its driver is registered behind the GAEB ones, as the bridge does, and reads in its slot.
bool ImportLv(const fs::path& path, int slot, LvTextForm forms, const Workplace& workplace,
              DocTypeCode further = DocTypeCode::Auto) {
    // Taken before the import starts, because the amount also holds what earlier inputs left in
    // the log. Only growth from here on counts as a reason for this failure.
    const std::size_t reported = workplace.AmountReported();
    const LvImportDrivers drivers = AllLvImportDrivers();
    CVunLvImport import(drivers.gaeb, false);
    import.acceptOrderData = import.acceptQtyDeterm = import.acceptInvoiceData = true;
    if (further != DocTypeCode::Auto) {
        // The slot passed in gives way to the one that the registration returns. The type must
        // have an entry among the further drivers, as the result of the search is dereferenced
        // without a look at the end, so a new line in kTargets needs its driver there.
        const auto driver = std::ranges::find(drivers.further, further, &LvImportDrivers::Further::type);
        slot = import.RegisterDeferredDriver(driver->create, driver->name);
        Require(slot != LvImportSlot::kNone, "the driver is registered");
        import.ProbeDriver(path);
    }
    const bool ok = import.Import(path, slot, LvCodePageMode::DetectToAnsi, forms);
    // The reason may stand in either of two places: in the host's messages and the log, which
    // AmountReported covers, or in the messages that the import object keeps itself.
    Require(ok || workplace.AmountReported() > reported || !import.GetMessages().empty(), "a failed import says why");
    return ok;
}

// The slot is a template argument so that each format becomes a plain function, which is what the
// pointer in Target can hold. The result is dropped: most mutated files are refused, and ImportLv
// has already checked that a refusal is explained.
template <int Slot>
void ReadLv(std::string_view input, Workplace& workplace) {
    ImportLv(workplace.Write("lv", input), Slot, LvTextForm::All, workplace);
}

template <DocTypeCode Type>
void ReadFurtherLv(std::string_view input, Workplace& workplace) {
    ImportLv(workplace.Write("lv", input), LvImportSlot::kNone, LvTextForm::All, workplace, Type);
}

// The reader of ÖNORM B files, with everything it hands out.
void ReadOnorm(std::string_view input, Workplace& workplace) {
    const fs::path path = workplace.Write("lv.dtn", input);
    VunLvOnrmImpTestFile(path);
    onorm::ReaderPtr reader = VunLvOnrmImpOpen(path, nullptr, onorm::Norm::Auto);
    onorm::Header header;
    if (!reader || !VunLvOnrmImpHeader(*reader, header)) {
        return;
    }
    chain line;
    // Each call returns the number to ask for next, and 0 ends the loop. The work is done in the
    // condition, so the body stays empty.
    for (int n = 1; (n = VunLvOnrmImpGetText(*reader, onorm::TextKind::Preamble, n, line)) != 0;) {
    }
    onorm::OfferPrice price;
    // Only the first call starts from the beginning; the step then clears the flag, and the later
    // calls go on from there. The supplements below are fetched in the same way, once for each
    // element.
    for (bool restart = true; VunLvOnrmImpGetAngebotsPreis(*reader, price, restart); restart = false) {
    }
    for (onorm::Position element; VunLvOnrmImpPos(*reader, element);) {
        int lines = 0;
        // Counts the calls that return a number other than 0. With textLines at 3, the fourth call
        // must be the one that returns 0.
        for (int n = 1; (n = VunLvOnrmImpGetText(*reader, onorm::TextKind::Whole, n, line)) != 0; ++lines) {
        }
        Require(lines == element.textLines, "an element hands out the text lines it counts");
        onorm::TextSupplement supplement;
        for (bool restart = true; VunLvOnrmImpGetTextErg(*reader, 3, supplement, restart); restart = false) {
        }
    }
    reader.reset();
    // And as the document that the scan import makes of it.
    CScanDoc& document = workplace.App().GetScanDoc();
    // The reader is given up before the document opens the same file. The document itself lives on
    // from input to input and is emptied first.
    document.DeleteContents();
    document.OpenFile(path, {.selected = DocTypeCode::Onorm});
}

// The ÖNORM A2063 library, with everything it hands out of a file.
void ReadOnormXml(std::string_view input, Workplace& workplace) {
    const fs::path path = workplace.Write("lv.onlv", input);
    COnrmXmlImp* handle = nullptr;
    Require(VunOnrmXmlImpInit(&handle, nullptr), "an import context can be made");
    VunOnrmXmlImpTestFile(handle, path);
    VunOnrmXmlHeader header;
    if (VunOnrmXmlImpOpen(handle, path) && VunOnrmXmlImpHeader(handle, &header)) {
        VunOnrmXmlGesamtsumme totals;
        VunOnrmXmlImpGetGesamtSumme(handle, &totals);
        VunOnrmXmlLbKenndaten lb;
        VunOnrmXmlImpGetLbKenndaten(handle, 0, &lb);
        for (VunOnrmXmlPosition element; VunOnrmXmlImpPos(handle, &element);) {
            for (const std::uint16_t form : {kTextMarkup, kTextPlain}) {
                // The first call has no buffer and only asks for the length. The text gets one
                // unit more for the terminator: at length 5 it holds 6, and the second call must
                // return 5 again. At a negative length the text still holds one unit, the second
                // call is made all the same, and its result is not held against it.
                const int length = VunOnrmXmlImpGetText(handle, form, nullptr, 0, false);
                std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
                Require(VunOnrmXmlImpGetText(handle, form, text.data(), length + 1, false) == std::max(length, 0) ||
                            length < 0,
                        "a text is handed out at the length it has");
                VunOnrmXmlImpGetNotiz(handle, form, nullptr, 0, false);
            }
            // The last argument is false until a call has put a number above 0 into info, and true
            // from then on. As info is declared in the loop, the walk over the graphics starts
            // anew with each element.
            for (VunOnrmXmlGrafikInfo info; VunOnrmXmlImpGetGrafikInfo(handle, &info, info.nNummer > 0);) {
                std::string bytes(static_cast<std::size_t>(info.nSizeInBytes), '\0');
                VunOnrmXmlImpGetGrafik(handle, info.szId, reinterpret_cast<unsigned char*>(bytes.data()),
                                       info.nSizeInBytes);
            }
        }
    }
    // Stands outside the condition above, so the errors of a file that could not be opened are
    // fetched too. It has to come before Deinit, which ends the use of the handle.
    for (VunOnrmXmlError error; VunOnrmXmlImpGetError(handle, &error);) {
    }
    VunOnrmXmlImpDeinit(handle);
}

// The reader of the formatted texts inside an LV.
void ReadRtfText(std::string_view input, Workplace&) {
    using namespace richtext;
    const Document document = ReadRtf(input);
    ToPlainText(document);
    // What was read is written as RTF and read once more. The result is not compared, so only a
    // crash or an exception shows here, while the markup below is checked for being well formed.
    ReadRtf(WriteRtf(document));

    std::string markup = "<LblTx>";
    AppendMarkup(markup, document, MarkupContent::Detail);
    Require(ReadMarkup(markup + "</LblTx>", MarkupKind::SingleText).error.empty(), "the markup is well formed");
}

// The reader of whole tenders in RTF.
void ReadRtfDocument(std::string_view input, Workplace&) {
    CVunRTFReader({.onLine = [](std::string_view) { return true; }}).Read(input);
}

// The input is a file and, behind "<companion>", its companion file.
bool OpenWithCompanion(std::string_view input, DocTypeCode type, Workplace& workplace) {
    // With "abc<companion>xyz" the file lv.txt holds "abc" and lv.sce holds "xyz". Without a
    // companion, or with nothing behind the separator, lv.sce is removed, or else the one of an
    // earlier input would still lie beside the new file.
    const auto [text, companion] = Split(input, "<companion>");
    if (companion.empty()) {
        fs::remove(workplace.Folder() / "lv.sce");
    } else {
        workplace.Write("lv.sce", companion);
    }
    CScanDoc& document = workplace.App().GetScanDoc();
    // Contents and format would otherwise carry over from the input before, and a find could not
    // be repeated from its bytes alone. The amount reported is taken after this, so that a message
    // from the clearing does not pass for the reason of a refusal.
    document.DeleteContents();
    document.Format().Reset(true);

    const std::size_t reported = workplace.AmountReported();
    const bool opened = document.OpenFile(workplace.Write("lv.txt", text), {.selected = type});
    Require(opened || workplace.AmountReported() > reported, "a file that is refused gets a message");
    return opened;
}

void ReadPlainText(std::string_view input, Workplace& workplace) {
    if (!OpenWithCompanion(input, DocTypeCode::Text, workplace)) {
        return;
    }
    CScanDoc& document = workplace.App().GetScanDoc();
    // Lines are numbered from 1, so the last one is GetLineCount() itself.
    for (int line = 1; line <= document.GetLineCount(); ++line) {
        Require(document.GetLine(line) != nullptr, "every line can be fetched");
    }
    Require(document.SaveTo(workplace.Folder() / "saved.txt"), "what was opened can be saved");
}

// A format that a scan import driver of its own reads into the document.
template <DocTypeCode Type>
void ReadScanned(std::string_view input, Workplace& workplace) {
    if (!OpenWithCompanion(input, Type, workplace)) {
        return;
    }
    CScanDoc& document = workplace.App().GetScanDoc();
    for (int line = 1; line <= document.GetLineCount(); ++line) {
        Require(document.GetLine(line) != nullptr, "every line can be fetched");
    }
}

void ReadFormatDatabase(std::string_view input, Workplace& workplace) {
    // Written under the name by which OpenIn looks for the database in the folder. Anything but
    // Opened ends the run here, without asking for a message.
    workplace.Write(CKavroDbFormat::kFileName, input);
    CKavroDbFormat database;
    if (database.OpenIn(workplace.Folder(), CKavroDbFormat::WhenMissing::Ask) != CKavroDbFormat::OpenResult::Opened) {
        return;
    }
    CScanFormat format(database, os::IniFile());
    for (const chain& name : format.GetNames()) {
        format.Select(name);
    }
    format.Save("Neu");
    database.Reorganise();
}

void ReadIni(std::string_view input, Workplace&) {
    os::IniDocument document(input);
    for (const std::string& section : document.Sections()) {
        for (const std::string& key : document.Keys(section)) {
            document.Get(section, key);
        }
    }
    // These edits follow the walk over all keys and run on whatever the input left behind. The
    // setting must be found after the text is written and parsed again, whether or not the input
    // had such a section.
    document.RemoveKey("Export", "Standard");
    document.RemoveSection("Import");
    document.Set("Export", "ExportDatei", "lv.d83");
    Require(os::IniDocument(document.Text()).Get("Export", "ExportDatei") == "lv.d83", "a setting is found again");
}

// A report layout, and its expressions evaluated with names for values.
void ReadLayout(std::string_view input, Workplace&) {
    // Stands in for real data: a name has its own text as its value, and a program call gives back
    // its request. Any expression can thus be evaluated without a document.
    struct Context : report::ExpressionContext {
        std::string Value(const report::ExpressionNode& name) override { return name.text; }
        std::string CallProgram(std::string_view request) override { return std::string(request); }
    } context;
    std::vector<std::string> faults;
    const std::optional<report::Layout> layout = report::ParseLayout(input, faults);
    Require(layout.has_value() == faults.empty(), "a layout has faults or is read");
    if (!layout) {
        return;
    }
    // Every way of evaluating an expression gives what evaluating it to a text gives.
    const auto evaluate = [&](const report::ExpressionNode& node) {
        // The target text is not empty at the start, so an EvaluateInto that appended to it
        // instead of replacing it would fail the comparison.
        const std::string text = report::Evaluate(node, context);
        std::string into = "a text before";
        report::EvaluateInto(node, context, into);
        Require(into == text, "an expression evaluated into a text gives its text");
        Require(report::Holds(node, context) == report::IsTrue(text), "a condition holds where its text is true");
    };
    for (const report::LayoutText& text : layout->pageTexts) {
        evaluate(text.value);
    }
    for (const report::LayoutLine& line : layout->lines) {
        if (line.condition) {
            evaluate(*line.condition);
        }
        for (const report::LayoutText& cell : line.cells) {
            evaluate(cell.value);
        }
    }
}

// An arithmetic expression of a print template.
void Calculate(std::string_view input, Workplace&) {
    double value = 0;
    chain error;
    // Evaluate and Check each get an expression built afresh, so neither sees what the other did.
    // The promise goes one way only: an expression may pass the check and still fail to evaluate.
    const bool evaluated = CVunArithmeticalExpr(input).Evaluate(value, error);
    chain text;
    chain checkError;
    const bool checked = CVunArithmeticalExpr(input).Check(text, checkError);
    Require(!evaluated || checked, "what can be evaluated passes the check");
}

// Four lines: options, mask, replacement, and the text to search.
void SearchWithMask(std::string_view input, Workplace&) {
    const auto [options, afterOptions] = Split(input, "\n");
    const auto [mask, afterMask] = Split(afterOptions, "\n");
    const auto [replacement, text] = Split(afterMask, "\n");
    // Each option is one character less '0', and a missing one counts as 0. The line "10015" turns
    // on mask and blanksAfter and sets column to 5, with lastColumn left at 0. Other characters
    // give values outside 0 to 9, such as 17 for "A" or -16 for a blank.
    const auto option = [given = options](std::size_t index) { return index < given.size() ? given[index] - '0' : 0; };
    const VunRegExpHandle search = VunRegExpBuild(mask, {.mask = option(0) > 0,
                                                         .caseSensitive = option(1) > 0,
                                                         .blanksBefore = option(2) > 0,
                                                         .blanksAfter = option(3) > 0,
                                                         .column = option(4),
                                                         .lastColumn = option(5)});
    if (!search) {
        return;
    }
    const std::string_view line = text.substr(0, kScanLineColumns);
    for (auto match = search->SearchFirst(line); match; match = search->SearchNext()) {
        // Positions count from 1 and the last one is included. Matches found after a replacement
        // are still measured against the length of the line as it was given.
        Require(match->first >= 1 && match->last <= std::ssize(line), "a match lies within the line");
        search->SearchReplace(replacement, kScanLineColumns);
    }
}

void Export(std::string_view driver, const fs::path& output, Workplace& workplace) {
    CScanApp& app = workplace.App();
    // An output of an earlier input has to go first, or the check below that a failed export
    // leaves no file would trip over it.
    fs::remove(output);
    app.GetScanDoc().SetExportFileName(output);
    Require(app.Exporter()->SelectDriver(driver), "the driver loads");

    const std::size_t reported = workplace.AmountReported();
    if (app.Exporter()->ExportToEnd()) {
        Require(ImportLv(output, LvImportSlot::kNone, LvTextForm::Ascii, workplace), "an export can be read again");
    } else {
        Require(workplace.AmountReported() > reported, "a failed export says why");
        Require(!fs::exists(output), "a failed export leaves no file");
    }
}

// The whole way: a file of any type goes to every driver.
void Convert(std::string_view input, Workplace& workplace) {
    constexpr std::pair<std::string_view, std::string_view> kDrivers[] = {
        {"GAEB90", "out.d"}, {"GAEB2000", "out.p"}, {"GAEBDAXML", "out.x"}};
    // The length chooses, so that a real file is an input as it stands.
    constexpr const char* kPhases[] = {"86", "83", "84", "81"};

    if (OpenWithCompanion(input, DocTypeCode::Auto, workplace)) {
        for (const auto& [driver, name] : kDrivers) {
            // The slash binds before +=, so the phase is appended to a temporary path and the
            // folder stays unchanged. An input of 10 bytes has 10 % 4 = 2 and so phase "84", which
            // gives out.d84, out.p84 and out.x84, all exported from the one opened document.
            Export(driver, workplace.Folder() / name += kPhases[input.size() % std::size(kPhases)], workplace);
        }
    }
}

// The engine takes the first entry whose name fits, so a second one of the same name would never
// run.
constexpr Target kTargets[] = {
    {"gaeb90", ReadLv<LvImportSlot::kGaeb90>},
    {"gaeb2000", ReadLv<LvImportSlot::kGaeb2000>},
    {"gaebxml", ReadLv<LvImportSlot::kGaebDaXml>},
    {"onorm", ReadOnorm},
    {"onorm_xml", ReadOnormXml},
    {"rtf_text", ReadRtfText},
    {"rtf_document", ReadRtfDocument},
    {"plain_text", ReadPlainText},
    {"datanorm", ReadScanned<DocTypeCode::Datanorm>},
    {"qvo", ReadScanned<DocTypeCode::Qvo>},
    {"sia451", ReadScanned<DocTypeCode::Sia451>},
    {"ugl", ReadFurtherLv<DocTypeCode::Ugl4>},
    {"lbstbby", ReadFurtherLv<DocTypeCode::LbStbBy>},
    {"rsx", ReadFurtherLv<DocTypeCode::Rsx>},
    {"itwo", ReadFurtherLv<DocTypeCode::Itwo>},
    {"xc4", ReadFurtherLv<DocTypeCode::Xc4>},
    {"vunxml", ReadFurtherLv<DocTypeCode::Xml>},
    {"siteco", ReadFurtherLv<DocTypeCode::Siteco>},
    {"a2063", ReadFurtherLv<DocTypeCode::OnormXml>},
    {"format_db", ReadFormatDatabase},
    {"ini", ReadIni},
    {"mask", SearchWithMask},
    {"conversion", Convert},
    {"layout", ReadLayout},
    {"expression", Calculate},
};

}  // namespace

// The span refers to a constant table that lasts as long as the program, so the engine may keep a
// pointer to an entry.
std::span<const Target> Targets() {
    return kTargets;
}

}  // namespace fuzz
