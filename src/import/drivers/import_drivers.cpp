/*
 * Builds the table of LV import drivers and the scan importers. Each entry is a factory that makes
 * its driver only when called, either through a function linked in or through one looked up by
 * name in a shared library. Building the table therefore loads no library; the first call of a
 * plug-in's factory does. The generic scan importer gets the whole table, the other importers only
 * their key.
 */
#include "import/drivers/import_drivers.h"

#include "base/system/proc.h"
#include "import/drivers/kje_import.h"
#include "import/drivers/onormxml_import.h"
#include "import/drivers/xml_import.h"
#include "import/lv/gaeb2000/gaeb2000_driver.h"
#include "import/lv/gaeb90/driver.h"
#include "import/lv/gaebxml/factories.h"
#include "import/lv/kjeware/hand_off/hand_off.h"
#include "import/lv/lines/lbstbby_driver.h"
#include "import/lv/lines/ugl4_driver.h"
#include "import/scan/datanorm/datanorm_import_driver.h"
#include "import/scan/onorm/onorm_import_driver.h"
#include "import/scan/qvo/qvo_import_driver.h"
#include "import/scan/rtf/rtf_import_driver.h"
#include "import/scan/rtf/rtf_reader.h"
#include "import/scan/sia451/sia451_import_driver.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

namespace {

// The factory of a driver of the plug-in, which is loaded when the first of them is made. Their names below are
// those that the drivers give themselves, written out, as the program sees none of the plug-in's headers.
LvImportSetup::Factory FromXmlPlugin(DocTypeCode type) {
    // The type is captured by value because the factory outlives this call. The static belongs to
    // the lambda's code, not to each closure, so the factories for Rsx, Xc4 and Itwo share one
    // lookup and differ only in the type they pass.
    return [type](std::string_view name) {
        // decltype takes just the signature from the header and does not refer to the symbol, so
        // the program links without the plug-in. A null result is kept too and is not looked up
        // again.
        static auto* const create = VunProcLoadFunction<decltype(KavroXmlImpDriverCreate)>(
            os::LibraryFolder() / "KavroXmlImport.so", "KavroXmlImpDriverCreate");
        // The plug-in hands over a raw pointer that the caller must own, so it is wrapped at once.
        // The result is empty when the function was not found or does not know the type.
        return std::unique_ptr<CVunLvImpDriver>(create ? create(type, name) : nullptr);
    };
}

LvImportSetup::Factory FromOnrmXmlPlugin() {
    return [](std::string_view name) {
        static auto* const create = VunProcLoadFunction<decltype(KavroOnrmXmlImpDriverCreate)>(
            os::LibraryFolder() / "KavroOnrmXmlImport.so", "KavroOnrmXmlImpDriverCreate");
        return std::unique_ptr<CVunLvImpDriver>(create ? create(name) : nullptr);
    };
}

LvImportSetup::Factory FromVunXmlPlugin() {
    return [](std::string_view name) {
        static auto* const create = VunProcLoadFunction<decltype(KavroVunXmlImpDriverCreate)>(
            os::LibraryFolder() / "KavroVunXmlImport.so", "KavroVunXmlImpDriverCreate");
        return std::unique_ptr<CVunLvImpDriver>(create ? create(name) : nullptr);
    };
}

LvImportSetup::Factory FromKjePlugin() {
    return [](std::string_view name) {
        static auto* const create = VunProcLoadFunction<decltype(KavroKjeImpDriverCreate)>(
            os::LibraryFolder() / "KavroKjeImport.so", "KavroKjeImpDriverCreate");
        return std::unique_ptr<CVunLvImpDriver>(create ? create(name) : nullptr);
    };
}

}  // namespace

LvImportDrivers AllLvImportDrivers() {
    LvImportDrivers drivers;
    drivers.gaeb.createGaeb90 = CreateGAEB90ImpDriver;
    drivers.gaeb.createGaeb2000 = CreateGAEB2000ImpDriver;
    drivers.gaeb.createGaebDaXml = CreateGAEBDAXMLImpDriver;
    // The test at the end of a row can turn a file down before its plug-in is loaded. For a file
    // with the root of our XML, MayBeXmlOfXerces is false and MayBeXml true, so the VUN-XML row
    // must keep the wider test or it would refuse its own files.
    drivers.further = {{kKjeWareName, DocTypeCode::Kjeware, FromKjePlugin(), false, IsKjeWareHandOff},
                       {"Siteco", DocTypeCode::Siteco, CreateSitecoImpDriver},
                       {"LB StB-By", DocTypeCode::LbStbBy, CreateLbStBByImpDriver},
                       {"ÖNORM A2063"_ansi, DocTypeCode::OnormXml, FromOnrmXmlPlugin(), false, MayBeXmlOfXerces},
                       {"UGL4", DocTypeCode::Ugl4, CreateUgl4ImpDriver},
                       {"RSX", DocTypeCode::Rsx, FromXmlPlugin(DocTypeCode::Rsx), false, MayBeXmlOfXerces},
                       {"VUN-XML", DocTypeCode::Xml, FromVunXmlPlugin(), false, MayBeXml},
                       {"XC4", DocTypeCode::Xc4, FromXmlPlugin(DocTypeCode::Xc4), true, MayBeXml},
                       {"iTwo XMLExportData2", DocTypeCode::Itwo, FromXmlPlugin(DocTypeCode::Itwo), true, MayBeXml}};
    return drivers;
}

ScanAppParts ImportParts() {
    ScanAppParts parts;
    // Every generic importer gets a freshly built table, which is cheap as no driver is made yet.
    parts.importers[ScanImporterKind::Generic] = [](std::string_view key) {
        return std::make_unique<CGenericImportDriver>(key, AllLvImportDrivers());
    };
    parts.importers[ScanImporterKind::Qvo] = [](std::string_view key) {
        return std::make_unique<CQvoImportDriver>(key);
    };
    parts.importers[ScanImporterKind::Onorm] = [](std::string_view key) {
        return std::make_unique<COnrmImportDriver>(key);
    };
    parts.importers[ScanImporterKind::Datanorm] = [](std::string_view key) {
        return std::make_unique<CDatanormImportDriver>(key);
    };
    parts.importers[ScanImporterKind::Sia451] = [](std::string_view key) {
        return std::make_unique<CSia451ImportDriver>(key);
    };
    parts.importers[ScanImporterKind::Rtf] = [](std::string_view key) {
        return std::make_unique<CRTFImportDriver>(key);
    };
    // The reader lives for this one call and works with its own copy of onLine.
    parts.readRtf = [](std::string_view rtf, const std::function<bool(std::string_view)>& onLine) {
        RtfReaderCallbacks callbacks;
        callbacks.onLine = onLine;
        CVunRTFReader(std::move(callbacks)).Read(rtf);
    };
    return parts;
}
