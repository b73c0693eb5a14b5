/*
 * Drives the GAEB DA XML export: the constructor registers the exporter and the accepted kinds of
 * data, the settings supply the version, and EditOptions lets the user change it through a
 * GaebXmlSheet. m_version carries the choice between these steps and selects the export type; 0
 * stands for whichever version is newest.
 */
#include "drivers/gaebxml/gaebxml_driver.h"

#include "exportdriver/gaebxml/gaebxml_exporter.h"

namespace {

constexpr int kBatchVersion = 32;
// Stored in place of the newest version, so that the setting follows when there is a newer one.
constexpr int kNewestVersion = 0;

}  // namespace

CGAEBDAXMLExportDriver::CGAEBDAXMLExportDriver(std::string_view driverKey, GaebSheetEditor<GaebXmlSheet> editor)
    : CGaebExportDriver(driverKey, {.alwaysAlphanumericOz = true, .longIndexLength = 3}), m_editor(std::move(editor)) {
    m_registry.RegisterBuiltin<CVunLvGAEBDAXMLExpDriver>(LvExportType::GaebDaXml);
    m_registry.acceptOrderData = true;
    m_registry.acceptQtyDeterm = true;
    m_registry.acceptInvoiceData = true;
    m_options.extraOzCharacters = "_";
    m_options.warnAboutAlphanumericOz = false;
}

void CGAEBDAXMLExportDriver::ExchangeSettings(const SettingsExchange& settings) {
    CGaebExportDriver::ExchangeSettings(settings);
    settings.Flag("XInDateiEndungVerwenden", m_xInExtension, true);
    // A chosen 33 becomes 0 before the exchange, while an older choice such as 32 keeps its
    // number.
    if (m_version == GaebXmlSheetVersions().back().number) {
        m_version = kNewestVersion;
    }
    settings.Number("GXML-Version", m_version, kNewestVersion);
}

void CGAEBDAXMLExportDriver::SetBatchDefaults() {
    CGaebExportDriver::SetBatchDefaults();
    m_version = kBatchVersion;
    m_xInExtension = true;
}

bool CGAEBDAXMLExportDriver::EditOptions(const ScanExpStartRec& start) {
    GaebXmlSheet sheet;
    FillSheet(sheet, start);
    // Turns a stored 0 into 33, so that the sheet holds a real version from here on.
    sheet.ChooseVersion(m_version);
    sheet.ProposeLvNames();
    sheet.ChooseDataKind(sheet.dataKind);
    if (!m_editor(sheet)) {
        return false;
    }
    ApplySheet(sheet);
    m_version = sheet.version;
    return true;
}
