/*
 * Keeps the exporters of a driver in slots by type id and runs one export at a time on one of
 * them. Begin picks the exporter and starts it, the Export calls pass objects on while it runs,
 * and End closes it. Proceed judges the result of each object and also watches for the Esc key.
 * The failure flag separates an exporter that gave up from a user who stopped, and it makes End
 * drop the file.
 */
#include "exportdriver/exporter/registry.h"

#include <exception>

#include "base/files/file_system.h"
#include "base/messages.h"
#include "exportdriver/export_texts.h"
#include "lvmodel/driver/import_texts.h"
#include "platform/os/safe_file.h"

namespace {

// Tries the way the file will be written, without touching it.
bool CanWrite(const std::filesystem::path& path) {
    // The reader of a pipe would take the trial for the whole export.
    std::error_code error;
    if (std::filesystem::is_fifo(path, error)) {
        return true;
    }
    // The trial is opened but never completed; it ends with this function.
    os::SafeFile trial;
    return trial.Open(path) || VunFileFailed(FileMsg::CannotOpen, path);
}

}  // namespace

// A running export is dropped first, while its exporter is still registered. An exporter that
// fills several slots is told once for each. The exporters themselves are destroyed only after
// this body.
CVunLvExport::~CVunLvExport() {
    End(false);
    for (CVunLvExpDriver* exporter : m_slots) {
        if (exporter) {
            exporter->OnUnregister(m_profile, exporter->GetName());
        }
    }
}

// One exporter object serves the whole family: for Gaeb90 it fills the slots of the ids 1, 4, 7
// and 11. If its creation throws, the user gets a message and the slots stay empty.
void CVunLvExport::RegisterFamily(LvExportType family, Factory create) {
    try {
        m_exporters.push_back(create(LvExportTypeName(family)));
    } catch (const std::exception&) {
        VunMsgError(ExportMsg::ExporterNotCreated, LvExportTypeName(family));
        return;
    }
    for (int id = 1; id <= kBuiltinExportTypes; ++id) {
        const auto type = static_cast<LvExportType>(id);
        // A type that the exporter refuses in Attach keeps an empty slot, and Begin then reports
        // it as unavailable.
        if (LvExportTypeFamily(type) == family && Register(*m_exporters.back(), type, LvExportTypeName(type))) {
            m_slots[id - 1] = m_exporters.back().get();
        }
    }
}

LvExportType CVunLvExport::AddExporter(std::unique_ptr<CVunLvExpDriver> exporter, std::string_view name) {
    // The first added exporter gets id 13, as the 12 built-in slots exist from the start, even
    // when empty. After a refusal no slot is added, so the next call tries the same id.
    const auto id = static_cast<LvExportType>(m_slots.size() + 1);
    if (!exporter || name.empty() || !Register(*exporter, id, name)) {
        return LvExportType::None;
    }
    m_exporters.push_back(std::move(exporter));
    m_slots.push_back(m_exporters.back().get());
    return id;
}

bool CVunLvExport::Register(CVunLvExpDriver& exporter, LvExportType id, std::string_view name) {
    if (!exporter.Attach(id, *this)) {
        return false;
    }
    exporter.OnRegister(m_profile, name);
    return true;
}

CVunLvExpDriver* CVunLvExport::GetExporter(LvExportType type) const {
    const int id = static_cast<int>(type);
    return id >= 1 && id <= std::ssize(m_slots) ? m_slots[id - 1] : nullptr;
}

bool CVunLvExport::Begin(const std::filesystem::path& path, LvExportType type) {
    // An export that was not ended is dropped before m_current changes, or its exporter would
    // never be closed.
    End(false);
    m_exporterFailed = false;
    m_current = GetExporter(type);
    if (!m_current) {
        VunMsgError(ExportMsg::ExporterUnavailable, LvExportTypeName(type));
        return false;
    }
    if (m_current->WantsFileCheck() && type != LvExportType::Qvo && !CanWrite(path)) {
        return false;
    }
    // If this fails, the export does not count as running, so End will not call the exporter's
    // Close. Open must therefore clean up after its own failure.
    m_running = m_current->BeginExport(path, type);
    m_exporterFailed = !m_running;
    return m_running;
}

bool CVunLvExport::ExportHeader(const CVunLvHeader& header) {
    // m_running is tested first because m_current may be null when no export runs.
    return m_running && Proceed(m_current->ExportHeader(header));
}

bool CVunLvExport::ExportGruppe(CVunLvGruppe&& group) {
    return m_running && Proceed(m_current->ExportGruppe(std::move(group)));
}

bool CVunLvExport::ExportHinweistext(CVunLvHinweistext&& note) {
    return m_running && Proceed(m_current->ExportHinweistext(std::move(note)));
}

bool CVunLvExport::ExportAusfBeschreibung(CVunLvAusfBeschreibung&& description) {
    return m_running && Proceed(m_current->ExportAusfBeschreibung(std::move(description)));
}

bool CVunLvExport::ExportPosition(CVunLvPosition&& position) {
    return m_running && Proceed(m_current->ExportPosition(std::move(position)));
}

bool CVunLvExport::ExportZuschlagsPosition(CVunLvZuschlagsPosition&& position) {
    return m_running && Proceed(m_current->ExportZuschlagsPosition(std::move(position)));
}

bool CVunLvExport::ExportUB(CVunLvUB&& subDescription) {
    return m_running && Proceed(m_current->ExportUB(std::move(subDescription)));
}

bool CVunLvExport::End(bool ok) {
    if (!m_running) {
        return false;
    }
    // Cleared first, so a second End does nothing and returns false.
    m_running = false;
    // An earlier failure overrules the caller's `ok`, so a partly written file is not put in
    // place.
    ok = ok && !m_exporterFailed;
    const bool complete = m_current->EndExport(ok);
    // Only a Close that fails on a wanted file is the exporter's failure; an export that was to be
    // dropped also returns false.
    m_exporterFailed |= ok && !complete;
    return complete;
}

void CVunLvExport::AddError(std::string_view text) {
    if (m_running) {
        m_current->AddError(text);
    }
}

void CVunLvExport::AddNote(std::string_view text) {
    if (m_running) {
        m_current->AddNote(text);
    }
}

const LvMessages& CVunLvExport::GetMessages() const {
    static const LvMessages kNone;
    return m_current ? m_current->GetMessages() : kNone;
}

bool CVunLvExport::Proceed(bool written) {
    if (!written) {
        m_exporterFailed = true;
        return false;
    }
    // Esc leaves the failure flag alone and the export running. The caller has to finish it with
    // End(false), since End cannot tell from the flag that objects are absent.
    if (CurrentHost().EscapePressed()) {
        m_current->AddNote(VunResText(LvImportMsg::AbortedByUser));
        return false;
    }
    return true;
}
