// The exporters of one driver, and the export that runs on one of them.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "exportdriver/exporter/exporter.h"

// A driver registers only the exporter it needs, so that its library carries no other. The other slots stay empty.
class CVunLvExport : public CVunLvExportDriverLink {
public:
    CVunLvExport() = default;
    CVunLvExport(const CVunLvExport&) = delete;
    CVunLvExport& operator=(const CVunLvExport&) = delete;
    ~CVunLvExport() override;

    // What the exporters are told when they are registered and unregistered.
    void SetProfile(const std::filesystem::path& profile) { m_profile = profile; }

    // Creates the exporter from its name and registers it for all types of the family, such as LvExportType::Gaeb90.
    template <class Exporter>
    void RegisterBuiltin(LvExportType family) {
        RegisterFamily(family, [](std::string_view name) -> std::unique_ptr<CVunLvExpDriver> {
            return std::make_unique<Exporter>(name);
        });
    }
    // Registers the exporter of a further format under the next id above the built-in ones; None when that fails.
    LvExportType AddExporter(std::unique_ptr<CVunLvExpDriver> exporter, std::string_view name);

    CVunLvExpDriver* GetExporter(LvExportType type) const;
    bool HasExporter(LvExportType type) const { return GetExporter(type) != nullptr; }

    // Changes no file.
    bool Begin(const std::filesystem::path& path, LvExportType type);
    bool IsRunning() const { return m_running; }

    // False stops the export: the exporter failed, or the user pressed Esc. The numbering changes the objects, so one
    // that the caller keeps is copied first.
    bool ExportHeader(const CVunLvHeader& header);
    bool ExportGruppe(CVunLvGruppe&& group);
    bool ExportGruppe(const CVunLvGruppe& group) { return ExportGruppe(CVunLvGruppe(group)); }
    bool ExportHinweistext(CVunLvHinweistext&& note);
    bool ExportHinweistext(const CVunLvHinweistext& note) { return ExportHinweistext(CVunLvHinweistext(note)); }
    bool ExportAusfBeschreibung(CVunLvAusfBeschreibung&& description);
    bool ExportAusfBeschreibung(const CVunLvAusfBeschreibung& description) {
        return ExportAusfBeschreibung(CVunLvAusfBeschreibung(description));
    }
    bool ExportPosition(CVunLvPosition&& position);
    bool ExportPosition(const CVunLvPosition& position) { return ExportPosition(CVunLvPosition(position)); }
    bool ExportZuschlagsPosition(CVunLvZuschlagsPosition&& position);
    bool ExportZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
        return ExportZuschlagsPosition(CVunLvZuschlagsPosition(position));
    }
    bool ExportUB(CVunLvUB&& subDescription);
    bool ExportUB(const CVunLvUB& subDescription) { return ExportUB(CVunLvUB(subDescription)); }

    // True when the file is complete.
    bool End(bool ok);

    // Whether it was the exporter that gave up, in Begin, in End or between them.
    bool HasExporterFailed() const { return m_exporterFailed; }
    // Adds to the messages of the running export.
    void AddError(std::string_view text);
    void AddNote(std::string_view text);
    // Those of the last export, until the next one begins.
    const LvMessages& GetMessages() const;

private:
    using Factory = std::unique_ptr<CVunLvExpDriver> (*)(std::string_view name);

    void RegisterFamily(LvExportType family, Factory create);
    bool Register(CVunLvExpDriver& exporter, LvExportType id, std::string_view name);
    bool Proceed(bool written);

    std::filesystem::path m_profile;
    std::vector<std::unique_ptr<CVunLvExpDriver>> m_exporters;
    std::vector<CVunLvExpDriver*> m_slots = std::vector<CVunLvExpDriver*>(kBuiltinExportTypes);  // by id - 1
    CVunLvExpDriver* m_current = nullptr;
    bool m_running = false;
    bool m_exporterFailed = false;
};
