/*
 * Holds one constant table of document types and answers questions about it: which driver reads a
 * type, what the file dialogs list, which character conversion applies. `selected` steers opening,
 * through the driver and the open and read flags; the driver or the detected character set then
 * determines `current`, and `saveAs` or else `current` decides how text is written. Dialog
 * positions are derived from the order of the table, so reordering rows moves filters and
 * descriptions together.
 */
#include "workbench/document/doc_type.h"

#include <algorithm>

#include "base/files/file.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "platform/os/code_page.h"
#include "workbench/document/document_texts.h"

namespace {

using Code = DocTypeCode;
using Driver = ScanImporterKind;

constexpr std::string_view kTextFilter = "Text-Dateien (*.txt)|*.txt";
// The patterns are wider than kGaebExtensions: a .d87 file passes *.d8? in the dialog, yet
// GaebTypeOfExtension returns Auto for it.
constexpr std::string_view kGaebFilter =
    "GAEB-Dateien (.d81-.d97;.p81-.p97;.x80-.x97)|*.d8?;*.d9?;*.p8?;*.p9?;*.x8?;*.x9?";
constexpr std::string_view kGaebExtensions =
    "d81 d82 d83 d84 d85 d86 d88 d93 d94 d96 d97 p81 p82 p83 p84 p85 p86 p88 p93 p94 p96 p97 "
    "x80 x81 x82 x83 x84 x85 x86 x87 x88 x93 x94 x96 x97";

constexpr CScanDocTypeProp kAuto{Code::Auto, "AUTO", "Auto", "", Driver::None, "Alle Dateien (*.*)|*.*", ""};

// Row order matters: TypeCodeByIndex counts by it, and GetFilterIndex takes the first row that
// lists an extension. Xc4 and Itwo have no row, so FindDocumentType gives AUTO for them; its code
// 0 lies below Text, so they still count as imported.
constexpr CScanDocTypeProp kTypes[] = {
    {Code::Text, "TEXT", "Textdatei", "", Driver::None, kTextFilter, "txt"},
    {Code::Ansi, "ANSI", "ANSI-Textdatei", "", Driver::None, kTextFilter, "txt"},
    {Code::Oem, "OEM", "OEM-Textdatei", "", Driver::None, kTextFilter, "txt"},
    {Code::Rtf, "RTF", "Rich Text Format", "", Driver::Rtf, "Rich Text Format (*.rtf)|*.rtf", "rtf"},
    {Code::Gaeb90, "GAEB90", "GAEB90-Datei", "GAEB90", Driver::Generic, kGaebFilter, kGaebExtensions},
    {Code::Gaeb2000, "GAEB2000", "GAEB2000-Datei", "GAEB2000", Driver::Generic, kGaebFilter, kGaebExtensions},
    {Code::GaebDaXml, "GAEBDAXML", "GAEB DA XML-Datei", "GAEBDAXML", Driver::Generic, kGaebFilter, kGaebExtensions},
    {Code::Onorm, "ÖNORM"_ansi, "ÖNORM B2062/63-Datei"_ansi, "ÖNORM"_ansi, Driver::Onorm,
     "ÖNORM B2062/63-Dateien (*.dtn;*.dta)|*.dtn;*.dta"_ansi, "dtn dta"},
    {Code::OnormXml, "ÖNORM A2063"_ansi, "ÖNORM A2063-Datei"_ansi, "ÖNORM A2063"_ansi, Driver::Generic,
     "ÖNORM A2063-Dateien (*.onlv)|*.onlv"_ansi, "onlv"},
    {Code::Sia451, "SIA451", "SIA451-Datei", "SIA451", Driver::Sia451, "", ""},
    {Code::Rsx, "RSX", "RAW Standaard Uitwisselingsformaat in XML", "", Driver::Generic,
     "RAW Standaard-Uitwisselingsformaat in XML (*.rsx)|*.rsx", "rsx"},
    {Code::LbStbBy, "LB StB-By", "LB StB-By-Datei", "LB StB-By", Driver::Generic, "", ""},
    {Code::Xml, "XML", "VUN-XML", "XML", Driver::Generic, "XML-Dateien (*.xml)|*.xml", "xml"},
    {Code::Datanorm, "DATANORM", "DATANORM5-Datei", "", Driver::Datanorm, "", ""},
    {Code::Ugl4, "UGL4", "UGL4-Datei", "UGL4", Driver::Generic, "UGL4-Dateien (*.*)|*.*", "001"},
    {Code::Qvo, "QVO", "QVO-Datei", "QVO", Driver::Qvo, "", ""},
    {Code::QvoXml, "QVO-Quintar", "QVO-Quintar-Datei", "QVO-Quintar", Driver::Generic, "", ""},
    {Code::Kjeware, "KJEware", "KJE-Datei", "KJEware", Driver::Generic, "KJE-Dateien (*.kje)|*.kje", "kje"},
    {Code::Dremona, "DREMONA", "DREMONA-Datei", "DREMONA", Driver::Generic, "", ""},
    {Code::Gaeb90Wyx, "WYX", "GAEB90 für WYX"_ansi, "WYX", Driver::Generic, "", ""},
    {Code::Siteco, "Siteco", "Siteco-Datei", "Siteco", Driver::Generic, "", ""},
    {Code::Gaeb2000Dulm, "DULM", "DULM", "DULM", Driver::Generic, "", ""},
    {Code::Gaeb90Ostrel, "OSTREL-SOFTWARE", "GAEB90 für OSTREL-SOFTWARE"_ansi, "OSTREL-SOFTWARE", Driver::Generic, "",
     ""},
};

// Cuts at the first bar only. An empty filter yields two empty parts, which is why BuildFilter
// leaves such rows out.
FileFilter FilterOf(const CScanDocTypeProp& type) {
    const std::size_t bar = type.filter.find('|');
    return {type.filter.substr(0, bar), type.filter.substr(bar + 1)};
}

auto FindFilter(const std::vector<FileFilter>& filters, const CScanDocTypeProp& type) {
    return std::ranges::find(filters, FilterOf(type).description, &FileFilter::description);
}

bool NamesCharSet(DocTypeCode code) {
    return code == Code::Ansi || code == Code::Oem;
}

}  // namespace

const CScanDocTypeProp& FindDocumentType(DocTypeCode code) {
    const auto* found = std::ranges::find(kTypes, code, &CScanDocTypeProp::code);
    return found == std::end(kTypes) ? kAuto : *found;
}

// Only listed extensions get as far as the letter: "D83" gives Gaeb90, "p83" Gaeb2000, while "dta"
// gives Auto in spite of its d. The empty check must stay, as front() needs a character.
DocTypeCode GaebTypeOfExtension(std::string_view extension) {
    const auto matches = [&](std::string_view listed) { return EqualsNoCase(listed, extension); };
    if (extension.empty() || !std::ranges::any_of(Split(kGaebExtensions, ' '), matches)) {
        return Code::Auto;
    }
    switch (extension.front()) {
        case 'd':
        case 'D': return Code::Gaeb90;
        case 'p':
        case 'P': return Code::Gaeb2000;
        // The list holds only d, p and x extensions, so this is x or X.
        default: return Code::GaebDaXml;
    }
}

ScanImporter* CScanDocType::GetImportDriver(const ScanImporters& drivers, const std::filesystem::path& path) const {
    return selected == Code::Auto ? drivers.FindAccepting(path) : drivers.Get(FindDocumentType(selected).driver);
}

// "AUTO" has no row in kTypes, so it lands on Auto like an unknown name; the second comparison
// tells the two apart. "gaeb90" in small letters gives false.
bool CScanDocType::SelectByName(std::string_view name) {
    const auto* found = std::ranges::find(kTypes, name, &CScanDocTypeProp::name);
    selected = found == std::end(kTypes) ? Code::Auto : found->code;
    return selected != Code::Auto || name == kAuto.name;
}

// An explicit choice of ANSI or OEM overrules the detection. With Text or Auto selected, anything
// detected other than OEM becomes Ansi.
void CScanDocType::SetFromCharSet(CharSet detected) {
    if (NamesCharSet(selected)) {
        current = selected;
    } else {
        current = detected == CharSet::Oem ? Code::Oem : Code::Ansi;
    }
}

unsigned CScanDocType::GetOpenFlags() const {
    // With the character set already named, nothing is left to detect.
    return NamesCharSet(selected) ? FileOpen::Read : FileOpen::Detect;
}

// Whatever the source, the lines end up as ANSI in memory: Ansi is taken raw, Oem is converted by
// force, and other choices rely on what was detected.
unsigned CScanDocType::GetReadFlags() const {
    switch (selected) {
        case Code::Ansi: return LineFlags::Raw | LineFlags::BlankControls;
        case Code::Oem: return LineFlags::OemToAnsi | LineFlags::BlankControls;
        default: return LineFlags::ToAnsi | LineFlags::BlankControls;
    }
}

unsigned CScanDocType::GetWriteFlags() const {
    // Since lines are held as ANSI, only OEM needs a conversion. A file read as OEM with saveAs
    // left at Auto is written as OEM again; with saveAs set to Ansi it goes out raw.
    return (saveAs == Code::Auto ? current : saveAs) == Code::Oem ? LineFlags::AnsiToOem : LineFlags::Raw;
}

std::vector<FileFilter> CScanDocType::BuildSaveFilter() {
    const std::vector<std::string_view> fields = Split(VunResText(DocMsg::SaveFilters), '|');
    std::vector<FileFilter> filters;
    // Fields come in pairs of description and pattern. The text ends with a bar, and the bound
    // index + 1 keeps an empty last field from starting a pair.
    for (std::size_t index = 0; index + 1 < fields.size(); index += 2) {
        filters.push_back({fields[index], fields[index + 1]});
    }
    return filters;
}

std::vector<FileFilter> CScanDocType::BuildFilter(bool lvOnly) {
    std::vector<FileFilter> filters;
    for (const CScanDocTypeProp& type : kTypes) {
        const bool wanted = !type.filter.empty() && (!lvOnly || type.driver == Driver::Generic);
        // Types that share a filter appear once: Text, Ansi and Oem give one entry, the three GAEB
        // types another. With lvOnly the Onorm row drops out, as its driver is not Generic.
        if (wanted && FindFilter(filters, type) == filters.end()) {
            filters.push_back(FilterOf(type));
        }
    }
    filters.push_back(FilterOf(kAuto));
    return filters;
}

// Positions refer to BuildFilter(false). For "x83" the first matching row is Gaeb90, whose shared
// filter stands third after text and RTF, so the result is 3. An unlisted extension preselects the
// text filter, 1.
int CScanDocType::GetFilterIndex(std::string_view extension) {
    const auto matches = [&](std::string_view listed) { return EqualsNoCase(listed, extension); };
    for (const CScanDocTypeProp& type : kTypes) {
        if (std::ranges::any_of(Split(type.extensions, ' '), matches)) {
            const std::vector<FileFilter> filters = BuildFilter(false);
            return static_cast<int>(FindFilter(filters, type) - filters.begin()) + 1;
        }
    }
    return 1;
}

std::vector<std::string_view> CScanDocType::GetDescriptionList() {
    std::vector<std::string_view> descriptions{kAuto.description};
    for (const CScanDocTypeProp& type : kTypes) {
        descriptions.push_back(type.description);
    }
    return descriptions;
}

// The two lists count differently. The save list is a filter index from 1, where 2 is OEM. The
// other follows GetDescriptionList, where 0 is Auto, so index 5 means kTypes[4], Gaeb90; an index
// out of range also gives Auto.
DocTypeCode CScanDocType::TypeCodeByIndex(int index, bool saveList) {
    if (saveList) {
        return index == 2 ? Code::Oem : Code::Ansi;
    }
    return index >= 1 && index <= std::ssize(kTypes) ? kTypes[index - 1].code : Code::Auto;
}
