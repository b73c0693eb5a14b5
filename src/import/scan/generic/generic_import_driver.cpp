/*
 * Connects a registry of LV import drivers with the scanned document: it probes files, runs the
 * matching driver and has the receiver's objects written as lines. Init builds the receiver and
 * the table of formats, which ties each slot to a type and a name, and has to succeed before the
 * other calls that use them. Import writes to the document, while ImportObjects sends the same
 * stream of objects into a list; AddObject is the switch between the two. For a file that no
 * driver takes, ExplainRefusal looks for the intended format and the fault.
 */
#include "import/scan/generic/generic_import_driver.h"

#include <algorithm>
#include <optional>

#include "base/texts/texts.h"
#include "framework/app/app.h"
#include "import/scan/generic/gaeb_refusal.h"
#include "import/scan/generic/generic_import.h"
#include "import/scan/generic/to_records.h"
#include "import/scan/refusal/utf16_start.h"
#include "import/scan/refusal/xml_family.h"
#include "import/scan/scan_import_texts.h"
#include "lvmodel/driver/xml_encoding.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/ini_file.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"

namespace {

// The registry of a reader made only to name the fault of one file, which the reader keeps among its messages.
struct OneFileDrivers final : CVunLvImportDriverManagement {
    using CVunLvImportDriverManagement::CVunLvImportDriverManagement;
    bool OnError(const LvMessage& /*message*/) override { return true; }
};

}  // namespace

CGenericImportDriver::CGenericImportDriver(std::string_view key, LvImportDrivers drivers)
    : CScanImportDriver(key), m_drivers(std::move(drivers)) {}

// Defined here because the header only declares CGenericImport, and the unique_ptr needs the
// complete type to delete it.
CGenericImportDriver::~CGenericImportDriver() = default;

bool CGenericImportDriver::Init() {
    const CVunApp* app = CVunApp::Current();
    if (!app) {
        return false;
    }
    // The profile has to be set before the receiver is made, since its constructor takes the
    // profile from this setup.
    m_drivers.gaeb.profile = app->GetUserIni();
    m_receiver = std::make_unique<CGenericImport>(*this, m_drivers.gaeb);
    m_formats = {
        {LvImportSlot::kGaeb90, DocTypeCode::Gaeb90, "GAEB90"},
        {LvImportSlot::kGaeb2000, DocTypeCode::Gaeb2000, "GAEB2000"},
        {LvImportSlot::kGaebDaXml, DocTypeCode::GaebDaXml, "GAEB DA XML"},
        {LvImportSlot::kQvo, DocTypeCode::QvoXml, "QVO-Quintar"},
        {LvImportSlot::kDremona, DocTypeCode::Dremona, "DREMONA"},
        {LvImportSlot::kWyx, DocTypeCode::Gaeb90Wyx, "GAEB90 für WYX"_ansi},
        {LvImportSlot::kDulm, DocTypeCode::Gaeb2000Dulm, "DULM"},
        {LvImportSlot::kOstrelSoftware, DocTypeCode::Gaeb90Ostrel, "GAEB90 für OSTREL-SOFTWARE"_ansi},
    };
    const auto* scanApp = dynamic_cast<const CScanApp*>(app);
    // An application that is not a CScanApp has no export list to look in and counts as having no
    // "XC4" driver. An empty entry counts as none too.
    const bool hasXc4Export =
        scanApp && !os::IniFile(scanApp->GetExportListPath()).Get("Export-Treiber", "XC4").value_or("").empty();
    for (const auto& [name, type, create, needsXc4Export, mayClaim] : m_drivers.further) {
        if (needsXc4Export && !hasXc4Export) {
            continue;
        }
        // Only a driver that got a slot enters the table. The order of registration is kept, and
        // SlotForType returns the first entry of a type.
        if (const int slot = m_receiver->RegisterDeferredDriver(create, name, mayClaim); slot != LvImportSlot::kNone) {
            m_formats.push_back({slot, type, name});
        }
    }
    return true;
}

const CGenericImportDriver::Format& CGenericImportDriver::CurrentFormat() const {
    // Static, because the method returns a reference. It stands for any slot that is not in the
    // table and makes GetImportType return Auto.
    static constexpr Format kUnknown{LvImportSlot::kNone, DocTypeCode::Auto, "Unbekannt"};
    const auto format = std::ranges::find(m_formats, m_receiver->GetCurrentSlot(), &Format::slot);
    return format != m_formats.end() ? *format : kUnknown;
}

int CGenericImportDriver::SlotForType(DocTypeCode type) const {
    const auto format = std::ranges::find(m_formats, type, &Format::type);
    return format != m_formats.end() ? format->slot : LvImportSlot::kNone;
}

bool CGenericImportDriver::TestFile(const std::filesystem::path& path) {
    return m_receiver->ProbeDriver(path) != LvImportSlot::kNone;
}

ImportRefusal CGenericImportDriver::ExplainRefusal(const std::filesystem::path& path) {
    // GAEB comes first because it can also be told by the extension; only a result of Auto lets
    // the XML root and then the UTF-16 check have their turn.
    if (ImportRefusal refusal = ExplainGaebRefusal(path); refusal.type != DocTypeCode::Auto) {
        return refusal;
    }
    constexpr std::size_t kSniffedBytes = 64 * 1024;
    if (const DocTypeCode type = XmlFamilyOf(os::ReadFile(path, kSniffedBytes).value_or(""));
        type != DocTypeCode::Auto) {
        return ExplainXmlRefusal(path, type);
    }
    return ExplainUtf16(path, [this](const std::filesystem::path& decoded) {
        const int slot = m_receiver->ProbeDriver(decoded);
        const auto format = std::ranges::find(m_formats, slot, &Format::slot);
        // A slot that is missing from the table has no type to report and is treated like no
        // match.
        return slot == LvImportSlot::kNone || format == m_formats.end() ? DocTypeCode::Auto : format->type;
    });
}

// The driver opens the file again and names its first fault, which the parser gives with its place.
ImportRefusal CGenericImportDriver::ExplainXmlRefusal(const std::filesystem::path& path, DocTypeCode type) {
    ImportRefusal refusal{.type = type};
    const auto further = std::ranges::find(m_drivers.further, type, &LvImportDrivers::Further::type);
    // The name given with a further driver is preferred; other types take theirs from the document
    // type list.
    refusal.kind = further != m_drivers.further.end() ? chain(further->name) : chain(FindDocumentType(type).name);
    int slot = SlotForType(type);
    CVunLvImpDriver* driver = slot != LvImportSlot::kNone ? m_receiver->GetDriver(slot) : nullptr;
    // A format that only an export driver "XC4" brings is not probed without one, so that its files are not taken;
    // its reader, made for this file alone, still names the damage of one.
    std::optional<OneFileDrivers> withheld;
    // The registry stands outside this block because the driver is used until the end of the
    // method and is reached only through a plain pointer.
    if (!driver && further != m_drivers.further.end() && further->needsXc4Export) {
        withheld.emplace(LvImportSetup{.profile = m_drivers.gaeb.profile});
        slot = withheld->RegisterDriver(further->create(further->name), further->name);
        driver = withheld->GetDriver(slot);
    }
    if (!driver) {
        refusal.reason = VunResChainArgGet(ScanImportMsg::DriverMissing, refusal.kind);
        return refusal;
    }
    // A successful start means that there is no fault to name, so reading is ended at once. With a
    // withheld driver the missing export driver is then the reason; otherwise the reason stays
    // empty.
    if (driver->BeginRead(path, slot, LvCodePageMode::DetectToAnsi)) {
        driver->EndRead(false);
        if (withheld) {
            refusal.reason = VunResChainArgGet(ScanImportMsg::NeedsXc4Export, refusal.kind);
        }
        return refusal;
    }
    const LvMessages& messages = driver->GetMessages();
    // Messages of lower severity may stand before the error, so the first message is not simply
    // taken.
    const auto fault = std::ranges::find(messages, LvMessage::Severity::Error, &LvMessage::severity);
    if (fault != messages.end()) {
        refusal.reason = fault->line > 0
                             ? VunResChainArgGet(ScanImportMsg::AtPlace, fault->line, fault->column, fault->text)
                             : fault->text;
    }
    // A contradiction between the encoding and its declaration is put in front of the parser's
    // fault, because it can be what caused it.
    if (const chain encoding = Utf16DeclaredOtherwise(path); !encoding.IsEmpty()) {
        refusal.reason = encoding + ' ' + refusal.reason;
    }
    return refusal;
}

std::vector<std::string_view> CGenericImportDriver::ProbedNames() const {
    std::vector<std::string_view> names;
    for (const Format& format : m_formats) {
        // This relies on the numbering of the slots: the three GAEB drivers lie at or below
        // kGaebDaXml, and the further drivers above kBuiltInCount.
        const bool builtIn = format.slot <= LvImportSlot::kGaebDaXml;
        // The other built-in slots are variants that the three GAEB drivers read.
        if (builtIn || format.slot > LvImportSlot::kBuiltInCount) {
            const CScanDocTypeProp& type = FindDocumentType(format.type);
            // The lookup can return an entry with another code when the type is not listed; the
            // format's own name is used then.
            names.push_back(type.code == format.type ? type.name : format.name);
        }
    }
    return names;
}

int CGenericImportDriver::GetProgress() {
    return m_receiver->GetProgress();
}

bool CGenericImportDriver::Import(const std::filesystem::path& path) {
    // An earlier import may have called KeepNoObjects. The flag has to be set before the receiver
    // starts, as its OnBegin may clear it again for this file.
    m_attachObjects = true;
    const bool ok = m_receiver->Import(path, SlotForType(RequestedType()));
    if (ok) {
        ProposeExportFile(path, m_receiver->FileInfo().sourcePath);
    }
    // The messages are passed on after a failure as well, when they are needed most.
    for (const LvMessage& message : m_receiver->GetMessages()) {
        AddMessage(message.Format());
    }
    return ok;
}

bool CGenericImportDriver::ImportObjects(const std::filesystem::path& path, DocTypeCode type, LvObjectList& objects,
                                         LvMessages& messages) {
    // From here until the pointer is cleared, AddObject diverts the objects into the list and the
    // receiver writes no lines. If the import fails, the objects collected so far stay in the
    // list, and the messages are appended in either case.
    m_collected = &objects;
    m_receiver->SetShowProgress(true);
    const bool ok = m_receiver->Import(path, SlotForType(type));
    m_receiver->SetShowProgress(false);
    m_collected = nullptr;
    const LvMessages& found = m_receiver->GetMessages();
    messages.insert(messages.end(), found.begin(), found.end());
    return ok;
}

bool CGenericImportDriver::AddObject(const CVunLvObject& object) {
    if (!m_collected) {
        // Without a list the object is set as pending for the lines that the receiver writes next,
        // unless the import keeps no objects. True tells the receiver to write.
        if (m_attachObjects) {
            SetPendingObject(object);
        }
        return true;
    }
    if (std::unique_ptr<CVunLvObject> clone = object.Clone()) {
        // The side records belong to the receiver, and the collected objects outlive it. The
        // pointers are therefore cleared in the clone, and for a header also the second one in its
        // source.
        clone->userObject = nullptr;
        if (clone->GetType() == LvObjectType::Header) {
            static_cast<CVunLvHeader&>(*clone).source.userObject = nullptr;
        }
        m_collected->push_back(std::move(clone));
    }
    return false;
}

chain CGenericImportDriver::GetName() const {
    // Our own format names the program that wrote it.
    if (const chain& program = m_receiver->Header().source.program;
        GetImportType() == DocTypeCode::Xml && !program.IsEmpty()) {
        return program;
    }
    return CurrentFormat().name;
}

bool CGenericImportDriver::WriteFileTypeInfo() {
    // The lines about the source follow those of the base class and are left out if these failed.
    return CScanImportDriver::WriteFileTypeInfo() && WriteSourceInfo();
}

bool CGenericImportDriver::WriteSourceInfo() {
    constexpr int kMonthAndYear = 7;
    // A driver that describes its source supplies all the lines itself, and the header is not
    // used. Without a current driver the cast gives null, and the header is used.
    if (const auto* described = dynamic_cast<const LvSourceDescription*>(m_receiver->GetCurrentDriver())) {
        for (const auto& [label, value] : described->GetSourceLines()) {
            if (!WriteInfoLines(label, value)) {
                return false;
            }
        }
        return true;
    }
    const LvSourceInfo& source = m_receiver->Header().source;
    const auto writeOrigin = [this, &source] {
        // Either name is enough for the line. A program "ABC" with the name "Calc" is shown as
        // "ABC [Calc]".
        const bool namesProgram = !source.program.IsEmpty() || !source.programName.IsEmpty();
        return WriteInfoLines("Datei erstellt am", ShownDateAndTime(source.created)) &&
               (!namesProgram || WriteInfoLines("von Programm", source.program + " [" + source.programName + ']'));
    };
    switch (GetImportType()) {
        case DocTypeCode::Rsx: return WriteInfoLines("Version", source.version);
        case DocTypeCode::OnormXml: return WriteInfoLines("Version", source.version) && writeOrigin();
        case DocTypeCode::Xml: return WriteInfoLines("Programm", source.program);
        default: break;
    }
    if (GetImportType() == DocTypeCode::Itwo) {
        const CVunLvInvoiceHeader* invoice = m_receiver->Header().invoice.Get();
        // The period is written only when the header has invoice data with both dates; anything
        // less counts as success without a line.
        return !invoice || invoice->periodFrom.IsEmpty() || invoice->periodTo.IsEmpty() ||
               WriteInfoLines("Abrechnungszeitraum",
                              invoice->periodFrom.GetDisplayDate() + " - " + invoice->periodTo.GetDisplayDate());
    }
    if (GetImportType() != DocTypeCode::Gaeb2000 && GetImportType() != DocTypeCode::GaebDaXml) {
        return true;
    }
    // Only month and year of the version date are shown: "3.2" with "15.05.2013" gives "3.2
    // 05.2013". Without a date the trimming removes the blank left at the end.
    chain version = source.version + ' ' + ShownDate(source.versionDate).Right(kMonthAndYear);
    return WriteInfoLines("GAEB-Version", version.BlanksTrimm()) && writeOrigin() &&
           WriteInfoLines("Zeichensatz", source.charset);
}
