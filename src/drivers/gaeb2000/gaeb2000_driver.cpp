#include "drivers/gaeb2000/gaeb2000_driver.h"

#include <algorithm>

#include "drivers/gaeb/gaeb_texts.h"
#include "exportdriver/gaeb2000/gaeb2000_exporter.h"
#include "platform/os/code_page.h"

CGAEB2000ExportDriver::CGAEB2000ExportDriver(std::string_view driverKey, GaebSheetEditor<Gaeb2000Sheet> editor)
    : CGaebExportDriver(driverKey, {}), m_editor(std::move(editor)) {
    m_registry.RegisterBuiltin<CVunLvGAEB2000ExpDriver>(LvExportType::Gaeb2000);
    m_registry.acceptOrderData = true;
    m_options.extraOzCharacters = "_";
}

void CGAEB2000ExportDriver::ExchangeSettings(const SettingsExchange& settings) {
    CGaebExportDriver::ExchangeSettings(settings);
    settings.Flag("TextOhneRTF", m_textWithoutRtf, false);
    settings.Flag("PInDateiEndungVerwenden", m_pInExtension, true);
}

void CGAEB2000ExportDriver::SetBatchDefaults() {
    CGaebExportDriver::SetBatchDefaults();
    m_textWithoutRtf = false;
    m_pInExtension = true;
}

bool CGAEB2000ExportDriver::EditOptions(const ScanExpStartRec& start) {
    Gaeb2000Sheet sheet;
    FillSheet(sheet, start);
    sheet.ProposeLvNames();
    sheet.textWithoutRtf = m_textWithoutRtf;
    sheet.pInExtension = m_pInExtension;
    if (std::ranges::count(kGaebDataKinds, sheet.dataKind, &GaebDataKind::code) == 0) {
        sheet.dataKind = GaebPhase::kWorkDescription;
    }
    if (sheet.file.empty()) {
        sheet.ChooseDataKind(sheet.dataKind);
    }
    if (!m_editor(sheet)) {
        return false;
    }
    ApplySheet(sheet);
    m_textWithoutRtf = sheet.textWithoutRtf;
    m_pInExtension = sheet.pInExtension;
    return true;
}

LvFilterResult CGAEB2000ExportDriver::FilterHeader(CVunLvHeader& header) {
    m_userObject.textWithoutRtf = m_textWithoutRtf;
    if (m_textWithoutRtf) {
        header.userAttributes.push_back(
            {"VUN", "Info",
             "ACHTUNG: Auf ausdrücklichen Wunsch des Anwenders enthält die GAEB-Datei keine RTF-Texte!"_ansi});
    }
    return LvFilterResult::Export;
}
