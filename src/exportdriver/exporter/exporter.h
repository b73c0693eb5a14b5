// The base of all LV exporters, which turn a stream of LV objects into one file format.
#pragma once

#include <filesystem>
#include <string_view>

#include "exportdriver/exporter/export_type.h"
#include "exportdriver/exporter/numbering.h"
#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/objects.h"

// The settings of the registry that its exporters read.
struct CVunLvExportDriverLink : CVunLvDriverLink {
    bool withPrices = false;  // else no unit prices, totals, discounts or sums are written
    bool privateDataWanted = true;
    bool omittedLevelsAllowed = true;
    // A bid of its format is the whole LV, with its texts; in GAEB it holds only what the bidder filled in.
    bool bidWithTexts = false;
};

// Completes the numbers of alternatives and sub-descriptions and the flags of text completions, and hands each object
// to the derived class. That class reports with AddError and AddNote; the messages end up in the protocol.
class CVunLvExpDriver : public CVunLvDriver {
public:
    using CVunLvDriver::CVunLvDriver;

    // ---- For the registry ----

    virtual bool Attach(LvExportType id, const CVunLvExportDriverLink& link);
    virtual void OnRegister(const std::filesystem::path& /*profile*/, std::string_view /*name*/) {}
    virtual void OnUnregister(const std::filesystem::path& /*profile*/, std::string_view /*name*/) {}
    // Whether the registry is to make sure that the export file can be written before the export begins.
    virtual bool WantsFileCheck() const { return true; }

    bool BeginExport(const std::filesystem::path& path, LvExportType type);
    bool ExportHeader(const CVunLvHeader& header);
    bool ExportGruppe(CVunLvGruppe&& group);
    bool ExportHinweistext(CVunLvHinweistext&& note);
    bool ExportAusfBeschreibung(CVunLvAusfBeschreibung&& description);
    bool ExportPosition(CVunLvPosition&& position);
    bool ExportZuschlagsPosition(CVunLvZuschlagsPosition&& position);
    bool ExportUB(CVunLvUB&& subDescription);
    bool EndExport(bool ok) { return Close(ok) && ok; }

    // Whether the format can hold the mask. With `show`, a refusal is an error message.
    static bool CheckOzMaskForExport(const LvOzMask& mask, LvExportType type, bool show);

protected:
    // ---- For the format. False stops the export; add an error that says why. A problem that only loses some
    // information is a message, and the result is true. ----

    // Leaves an existing file as it is: a run may still fail or be killed.
    virtual bool Open(const std::filesystem::path& path, LvExportType type) = 0;
    // Always the first object.
    virtual bool OutHeader(const CVunLvHeader& header) = 0;
    // There is no call for the end of a group: it follows from the OZ of the next object, and from Close.
    virtual bool OutGruppe(const CVunLvGruppe& group) = 0;
    virtual bool OutHinweistext(const CVunLvHinweistext& note) = 0;
    virtual bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) = 0;
    virtual bool OutPosition(const CVunLvPosition& position) = 0;
    virtual bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) = 0;
    virtual bool OutUB(const CVunLvUB& subDescription) = 0;
    // With `ok`, puts the whole file in place (see os::SafeFile) and tells whether that worked. Without, drops what
    // there is and leaves the path alone.
    virtual bool Close(bool ok) = 0;

    const CVunLvExportDriverLink& GetLink() const { return *m_link; }
    // These two are set before Open,
    LvExportType GetExportType() const { return static_cast<LvExportType>(GetIndex()); }
    const std::filesystem::path& GetExportPath() const { return m_path; }
    // and these before OutHeader.
    bool WantShortText() const { return m_textVersion != LvTextVersion::LongOnly; }
    bool WantLongText() const { return m_textVersion != LvTextVersion::ShortOnly; }
    int GetDataKind() const { return m_dataKind; }

private:
    void PreparePosition(CVunLvPosition& position, LvElement kind);
    bool Written(LvElement kind, bool result);

    const CVunLvExportDriverLink* m_link = nullptr;
    std::filesystem::path m_path;
    LvTextVersion m_textVersion = LvTextVersion::ShortAndLong;
    int m_dataKind = 0;
    LvExportNumbering m_numbering;
};
