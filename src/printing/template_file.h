// A print template: one compound file with the engine's layout ("VORLAGE") and the template's options ("OPTIONEN").
// A report job extracts both into a work site and reads the options there.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "framework/cpdoc/cp_doc_file.h"
#include "framework/cpdoc/work_site.h"
#include "printing/ini_keys.h"

class CVunLlJob;

// The options that templates may carry.
namespace TemplateKey {
inline constexpr CVunIniKey<int> kRequiredAppVersion{"Allgemein", "ErforderlicheAppVersionsNr", 0, "", -1};
inline constexpr CVunIniKey<std::string_view> kType{"Allgemein", "Typ", 0, "", ""};
inline constexpr CVunIniKey<std::string_view> kApp{"Allgemein", "App", 0, "", ""};
inline constexpr CVunIniKey<std::string_view> kArea{"Allgemein", "Bereich", 0, "", ""};
inline constexpr CVunIniKey<std::string_view> kSubArea{"Allgemein", "UnterBereich", 0, "", ""};
inline constexpr CVunIniKey<bool> kIncludeFontDescent{"Allgemein", "IncludeFontDescent", 0, "", false};
inline constexpr CVunIniKey<bool> kExportTemplate{"ExportDVL", "ExportDVL", 0, "", false};
inline constexpr CVunIniKey<std::string_view> kExportOutputText{"ExportDVL", "AusgabeNachText", 0, "",
                                                                "Datei im TXT-Format"};
inline constexpr CVunIniKey<std::string_view> kExportExtension{"ExportDVL", "ExportExtension", 0, "", "txt"};
}  // namespace TemplateKey

// The folder into which a template is extracted.
class CVunDruckvorlageWorkSite : public CVunCpDocWorkSite {
public:
    static const std::array<CpDocStream, 2> kStreams;

    CVunDruckvorlageWorkSite() : CVunCpDocWorkSite(kStreams) {}

    CVunFilePath GetLayoutFilePath() const;
    CVunFilePath GetOptionsFilePath() const;

protected:
    // A template without options has the defaults.
    bool OnMissingStream(std::string_view, std::string_view) override { return true; }
};

// The options of an extracted template.
class CVunIniDruckvorlage : public CVunIniAbstract {
public:
    explicit CVunIniDruckvorlage(const CVunDruckvorlageWorkSite& site) : m_site(site) {}

    bool Put(std::string_view section, std::string_view key, std::string_view value) override;
    chain Get(std::string_view section, std::string_view key, std::string_view defaultValue) const override;
    bool Delete(std::string_view section, std::string_view key) override;

private:
    const CVunDruckvorlageWorkSite& m_site;
};

// The template file. A derived class names its identity stream, sets the kind, program and area that it accepts, and
// defines the values that its reports use.
class CVunDruckvorlageFile : public CVunCpDocFile {
public:
    static constexpr std::int32_t kIdentityValue = 100;

    CVunDruckvorlageFile(const CVunFilePath& path, std::string_view identityStream);
    CVunDruckvorlageFile(const CVunDruckvorlageFile&) = default;
    ~CVunDruckvorlageFile() override = default;

    using CVunCpDocFile::Create;
    using CVunCpDocFile::Open;
    // A new template with nothing but its identity.
    virtual bool Create(StorageMode mode);
    virtual bool Open(StorageMode mode, bool show);
    virtual void SetFile(const CVunFilePath& path) { m_templatePath = path; }
    virtual CVunFilePath GetPath() const { return m_templatePath; }
    // The field and the variable "T", the separator of the arguments of a template function.
    virtual void DefineFields(CVunLlJob& job);
    virtual void DefineVariables(CVunLlJob& job);
    // After the streams were extracted and their kind accepted.
    virtual bool OnExtracted(CVunDruckvorlageWorkSite& /*site*/) { return true; }
    // Copies the template, replacing what is there, and goes on with the copy. A failed copy keeps the old path.
    virtual bool SaveAs(const CVunFilePath& path);
    virtual std::unique_ptr<CVunDruckvorlageFile> Clone() const = 0;

    // Whether the template's kind, program and area are those of this class. A template that names none is accepted.
    bool CheckKind(const CVunIniAbstract& ini) const;

    const chain& GetIdentityStream() const { return m_identityStream; }

protected:
    chain m_kind;
    chain m_program;
    chain m_area;

private:
    CVunFilePath m_templatePath;
    chain m_identityStream;
};

int ReadRequiredAppVersion(CVunIniAbstract& ini);
bool ReadIncludeFontDescent(CVunIniAbstract& ini);
