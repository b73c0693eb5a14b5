#include "import/drivers/import_drivers.h"

#include "import/lv/gaeb2000/gaeb2000_driver.h"
#include "import/lv/gaeb90/driver.h"
#include "import/lv/gaebxml/factories.h"
#include "import/lv/itwo/itwo_driver.h"
#include "import/lv/kjeware/kjeware_driver.h"
#include "import/lv/lines/lbstbby_driver.h"
#include "import/lv/lines/ugl4_driver.h"
#include "import/lv/onormxml/driver.h"
#include "import/lv/rsx/rsx_driver.h"
#include "import/lv/xc4/xc4_driver.h"
#include "import/lv/xml/vunlv/vunlv_driver.h"
#include "import/scan/datanorm/datanorm_import_driver.h"
#include "import/scan/onorm/onorm_import_driver.h"
#include "import/scan/qvo/qvo_import_driver.h"
#include "import/scan/rtf/rtf_import_driver.h"
#include "import/scan/rtf/rtf_reader.h"
#include "import/scan/sia451/sia451_import_driver.h"
#include "platform/os/code_page.h"

LvImportDrivers AllLvImportDrivers() {
    LvImportDrivers drivers;
    drivers.gaeb.createGaeb90 = CreateGAEB90ImpDriver;
    drivers.gaeb.createGaeb2000 = CreateGAEB2000ImpDriver;
    drivers.gaeb.createGaebDaXml = CreateGAEBDAXMLImpDriver;
    drivers.further = {{CVunLvKjeWareImpDriver::kName, DocTypeCode::Kjeware, CreateKjeWareImpDriver},
                       {"Siteco", DocTypeCode::Siteco, CreateSitecoImpDriver},
                       {"VUN-XML", DocTypeCode::Xml, CreateVunXmlImpDriver},
                       {"UGL4", DocTypeCode::Ugl4, CreateUgl4ImpDriver},
                       {"LB StB-By", DocTypeCode::LbStbBy, CreateLbStBByImpDriver},
                       {CVunLvRSXImpDriver::kName, DocTypeCode::Rsx, CreateRSXImpDriver},
                       {"ÖNORM A2063"_ansi, DocTypeCode::OnormXml, CreateOnrmXmlImpDriver},
                       {CVunLvXC4ImpDriver::kName, DocTypeCode::Xc4, CreateXC4ImpDriver, true},
                       {CVunLviTwoXmlExpData2Imp::kName, DocTypeCode::Itwo, CreateITwoImpDriver, true}};
    return drivers;
}

ScanAppParts ImportParts() {
    ScanAppParts parts;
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
    parts.readRtf = [](std::string_view rtf, const std::function<bool(std::string_view)>& onLine) {
        RtfReaderCallbacks callbacks;
        callbacks.onLine = onLine;
        CVunRTFReader(std::move(callbacks)).Read(rtf);
    };
    return parts;
}
