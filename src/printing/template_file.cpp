/*
 * Keeps a print template as a compound file that is recognised by a number in its identity stream,
 * and gives access to its options once they are extracted. Open checks the identity before a
 * report job extracts the streams; CheckKind and the version lookup then read the options from the
 * work site, not from the compound file. The option methods go to the file in that site on each
 * call and keep nothing in memory.
 */
#include "printing/template_file.h"

#include <sys/stat.h>

#include "framework/message.h"
#include "platform/os/ini_file.h"
#include "printing/print_texts.h"
#include "printing/report_job.h"

// GetLayoutFilePath and GetOptionsFilePath repeat these names and extensions, so a change here has
// to be made there too.
const std::array<CpDocStream, 2> CVunDruckvorlageWorkSite::kStreams{{
    {"VORLAGE", "LST", true},
    {"OPTIONEN", "INI", false},
}};

CVunFilePath CVunDruckvorlageWorkSite::GetLayoutFilePath() const {
    return {GetPath(), "VORLAGE", "LST"};
}

CVunFilePath CVunDruckvorlageWorkSite::GetOptionsFilePath() const {
    return {GetPath(), "OPTIONEN", "INI"};
}

bool CVunIniDruckvorlage::Put(std::string_view section, std::string_view key, std::string_view value) {
    return os::IniFile(m_site.GetOptionsFilePath()).Set(section, key, value);
}

chain CVunIniDruckvorlage::Get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    // Without a work site every option has its default. The report job relies on this when it asks
    // for the required version after a failed preparation and gets -1.
    if (m_site.GetPath().empty()) {
        return chain(std::string(defaultValue));
    }
    const auto value = os::IniFile(m_site.GetOptionsFilePath()).Get(section, key);
    return chain(value ? *value : std::string(defaultValue));
}

bool CVunIniDruckvorlage::Delete(std::string_view section, std::string_view key) {
    return os::IniFile(m_site.GetOptionsFilePath()).RemoveKey(section, key);
}

CVunDruckvorlageFile::CVunDruckvorlageFile(const CVunFilePath& path, std::string_view identityStream)
    : m_identityStream(std::string(identityStream)) {
    // A derived class is not yet constructed here, so its own SetFile does not run for the first
    // path.
    CVunDruckvorlageFile::SetFile(path);
}

bool CVunDruckvorlageFile::Create(StorageMode /*mode*/) {
    if (IsOpen()) {
        return true;
    }
    if (!CVunCpDocFile::Create(m_templatePath)) {
        return false;
    }
    const std::int32_t value = kIdentityValue;  // little-endian, as the file format is
    return WriteStream(std::string_view(reinterpret_cast<const char*>(&value), sizeof value), m_identityStream);
}

bool CVunDruckvorlageFile::Open(StorageMode mode, bool show) {
    if (IsOpen()) {
        return true;
    }
    std::int32_t value = 0;
    bool foreign = false;
    if (!CVunCpDocFile::Open(m_templatePath, mode, m_identityStream, value, PrintMsg::NoTemplate, foreign, show)) {
        return false;
    }
    // The number starts at 0, so a stream that yields nothing is refused as well. Closing matters
    // to the report job, which takes a file still open after a failure as a sign that the error
    // has not been shown.
    if (value != kIdentityValue) {
        Close();
        // Shown as the compound file shows a file that is no template: the caller reports that the print failed.
        CVunMessage(PrintMsg::TemplateDamaged).Arg(m_templatePath.ForDisplay());
        return false;
    }
    return true;
}

void CVunDruckvorlageFile::DefineFields(CVunLlJob& job) {
    // The same character 0x01 at which the report job splits its commands into tokens.
    job.DefineNamedField("T", "\x01");
}

void CVunDruckvorlageFile::DefineVariables(CVunLlJob& job) {
    job.DefineNamedVariable("T", "\x01");
}

bool CVunDruckvorlageFile::SaveAs(const CVunFilePath& path) {
    if (!m_templatePath.CopyTo(path)) {
        return false;
    }
    // The virtual call lets a derived class follow the new path; it comes only after the copy has
    // succeeded.
    SetFile(path);
    struct stat status {};
    // A copy that its owner may not write gets that right added, 0444 becoming 0644. If this
    // fails, the copy still counts as saved.
    if (stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0) {
        chmod(path.c_str(), status.st_mode | S_IWUSR);
    }
    return true;
}

bool CVunDruckvorlageFile::CheckKind(const CVunIniAbstract& ini) const {
    const chain type = ini.Get(TemplateKey::kType.section, TemplateKey::kType.key, "");
    const chain app = ini.Get(TemplateKey::kApp.section, TemplateKey::kApp.key, "");
    const chain area = ini.Get(TemplateKey::kArea.section, TemplateKey::kArea.key, "");
    // One missing entry is enough to accept the template; the comparison needs all three.
    if (type.IsEmpty() || app.IsEmpty() || area.IsEmpty()) {
        return true;
    }
    if (type == m_kind && app == m_program && area == m_area) {
        return true;
    }
    const chain name = m_templatePath.GetFileName().ForDisplay();
    // A wrong kind is reported first. Only a template of the right kind gets the message that
    // names its area and program.
    if (type != m_kind) {
        PrintError(PrintMsg::NotATemplate, {name});
    } else {
        PrintError(PrintMsg::WrongArea, {name, area, app, m_area});
    }
    return false;
}

int ReadRequiredAppVersion(CVunIniAbstract& ini) {
    return CVunIniKeyValue(TemplateKey::kRequiredAppVersion, ini).Read();
}

bool ReadIncludeFontDescent(CVunIniAbstract& ini) {
    return CVunIniKeyValue(TemplateKey::kIncludeFontDescent, ini).Read();
}
