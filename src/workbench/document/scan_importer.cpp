/*
 * Makes the import drivers from the factories handed in, keeps those that start, and picks one by
 * kind or by asking each about a file. Both maps are sorted by ScanImporterKind, so the enum's
 * order is also the order of creation and of asking, from Qvo to Rtf, and the first driver to
 * accept a file wins. The pointers handed out belong to the map and end with Release.
 */
#include "workbench/document/scan_importer.h"

#include <exception>

#include "base/messages.h"
#include "platform/os/code_page.h"
#include "workbench/document/doc_type.h"
#include "workbench/document/document_texts.h"

namespace {

// Also the driver's section in the profile.
std::string_view KeyOf(ScanImporterKind kind) {
    // Indexed by the enum's value, so both must keep the same order: Datanorm is 3 and gives
    // "DATANORM". None is -1 and must not be passed.
    constexpr std::string_view kKeys[] = {"QVO", "GENERIC", "ÖNORM"_ansi, "DATANORM", "SIA451", "RTF"};
    return kKeys[static_cast<int>(kind)];
}

// A driver whose making throws is reported like one that is not made.
std::unique_ptr<ScanImporter> MakeDriver(const ScanImporterFactory& factory, ScanImporterKind kind) {
    try {
        return factory(KeyOf(kind));
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void ScanImporters::Create(const ScanImporterFactories& factories, const std::filesystem::path& profile) {
    for (const auto& [kind, factory] : factories) {
        std::unique_ptr<ScanImporter> driver = MakeDriver(factory, kind);
        if (!driver) {
            VunMsgError(DocMsg::ImportDriverFailed, KeyOf(kind));
        } else if (driver->Init()) {
            // Comes before the move, which leaves driver null.
            driver->LoadSettings(profile, KeyOf(kind));
            m_drivers[kind] = std::move(driver);
        }
    }
}

void ScanImporters::Release(const std::filesystem::path& profile) {
    for (const auto& [kind, driver] : m_drivers) {
        driver->SaveSettings(profile, KeyOf(kind));
    }
    m_drivers.clear();
}

ScanImporter* ScanImporters::Get(ScanImporterKind kind) const {
    const auto found = m_drivers.find(kind);
    return found == m_drivers.end() ? nullptr : found->second.get();
}

ScanImporter* ScanImporters::FindAccepting(const std::filesystem::path& path) const {
    for (const auto& [kind, driver] : m_drivers) {
        if (driver->TestFile(path)) {
            return driver.get();
        }
    }
    return nullptr;
}

ImportRefusal ScanImporters::ExplainRefusal(const std::filesystem::path& path) const {
    for (const auto& [kind, driver] : m_drivers) {
        // A default type means that this driver does not recognise the file, so the next one is
        // asked.
        if (ImportRefusal refusal = driver->ExplainRefusal(path); refusal.type != DocTypeCode{}) {
            return refusal;
        }
    }
    return {};
}

std::vector<std::string_view> ScanImporter::ProbedNames() const {
    // Covers a driver with a single type; one that tests for several has to override this.
    return {FindDocumentType(GetImportType()).name};
}

std::vector<std::string_view> ScanImporters::ProbedNames() const {
    std::vector<std::string_view> names;
    for (const auto& [kind, driver] : m_drivers) {
        for (const std::string_view name : driver->ProbedNames()) {
            // A name given by two drivers appears twice.
            names.push_back(name);
        }
    }
    return names;
}
