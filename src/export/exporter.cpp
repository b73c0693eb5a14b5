#include "export/exporter.h"

#include "base/files/profile.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "export/export_texts.h"
#include "workbench/application/scan_app.h"

namespace {

constexpr std::string_view kSection = "Export";
constexpr std::string_view kDefaultDriver = "Standard";
constexpr std::string_view kProtocolFile = "ProtokollDatei";
constexpr std::string_view kExportFile = "ExportDatei";
constexpr std::string_view kObsoleteChoice = "Auswahl";
// The driver whose report the print commands print.
constexpr std::string_view kReportDriver = "PDF";

}  // namespace

Exporter::Exporter(CScanApp& app)
    : m_app(app),
      m_run(app),
      m_list(app, {.beforeUnload = [this] { m_run.Abort(); }, .afterSelection = [this] { OnSelection(); }}) {}

Exporter& Exporter::Of(const CScanApp& app) {
    return dynamic_cast<Exporter&>(*app.Exporter());
}

bool Exporter::ExportStartWithSelectedDriver() {
    return m_list.Driver() && m_run.Start(*m_list.Driver());
}

bool Exporter::PrintStart(ScanExpOutput output) {
    if (m_run.IsActive() || (!m_list.IsSelected(kReportDriver) && !m_list.SelectDriver(kReportDriver))) {
        return false;
    }
    m_run.SetOutput(output);
    const bool started = ExportStartWithSelectedDriver();
    m_run.SetOutput(ScanExpOutput::File);
    return started;
}

void Exporter::LoadSettings() {
    const std::filesystem::path& profile = m_app.GetUserIni();
    VunProfileDeleteKey(kSection, kObsoleteChoice, profile);
    const chain fallbackKey = FallbackKey();
    chain key = Trimmed(VunProfileGetString(kSection, kDefaultDriver, {}, profile));
    if (key.IsEmpty()) {
        key = fallbackKey;
        VunProfilePutString(kSection, kDefaultDriver, key, profile);
    }
    m_run.Files() = {.protocol = VunProfileGetPath(kSection, kProtocolFile, {}, profile),
                     .exported = VunProfileGetPath(kSection, kExportFile, {}, profile)};

    // A logged run names its own driver, and must not fail for want of the default one.
    m_defaultWasSelected = m_app.GetBatchMode() != BatchMode::Logged;
    if (m_defaultWasSelected) {
        m_list.SelectDriver(key);
    }
}

void Exporter::SaveSettings() {
    m_run.Abort();

    const os::IniBatch batch;
    const std::filesystem::path& profile = m_app.GetUserIni();
    if (m_list.Driver()) {
        VunProfilePutString(kSection, kDefaultDriver, m_list.GetSelectedDriver(), profile);
    } else if (m_defaultWasSelected) {
        VunProfileDeleteKey(kSection, kDefaultDriver, profile);
    }
    VunProfilePutPath(kSection, kProtocolFile, m_run.Files().protocol, profile);
    VunProfilePutPath(kSection, kExportFile, m_run.Files().exported, profile);
    m_list.SelectNone();
}

bool Exporter::IsInstalled(std::string_view key) const {
    return m_list.File().Find(key).has_value();
}

bool Exporter::ExportToEnd() {
    if (!ExportStartWithSelectedDriver()) {
        return false;
    }
    while (m_run.Step()) {
    }
    return m_run.IsComplete();
}

void Exporter::OnDeleteContents() {
    m_run.Abort();
    m_run.ForgetOzLevels();
}

// The first valid entry; a list without one gets the default entry.
chain Exporter::FallbackKey() const {
    const ExportListFile file = m_list.File();
    for (const ExportListEntry& entry : file.Entries()) {
        if (entry.IsValid()) {
            return entry.key;
        }
    }
    std::vector<chain> fields = VunResStringListGet(ExportMsg::DefaultDriver);
    fields.resize(3);
    file.Write({.key = fields[0], .library = fields[1], .title = fields[2]});
    return fields[0];
}

void Exporter::OnSelection() const {
    if (ExportUi* ui = m_run.Ui()) {
        ui->OnDriversChanged();
    }
}
