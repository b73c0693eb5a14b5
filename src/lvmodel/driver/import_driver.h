// The driver's side of an LV import: it hands a file out element by element and never pushes.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/gaeb90/reader.h"
#include "base/packed_texts.h"
#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/objects.h"

// How a driver treats the character set of a file that does not state it.
using LvCodePageMode = VunLvGaebImpConversion;

// The settings of an import, and the way back to its receiver.
struct CVunLvImportDriverLink : CVunLvDriverLink {
    int priceDecimals = 3;                     // the price repair rounds unit prices and their shares to these
    LvTextForm textForms = LvTextForm::Ascii;  // the forms that the drivers must deliver
    bool keepAsRead = false;                   // OZ errors reject no element, and prices are not repaired

    // False tells the driver to stop.
    virtual bool OnError(const LvMessage& message) = 0;
};

// Base of the LV import drivers. One import is BeginRead, DoReadHeader, then NextElement and the read of that element
// until the end, then EndRead. A driver serves any number of imports, one at a time.
class CVunLvImpDriver : public CVunLvDriver {
public:
    using CVunLvDriver::CVunLvDriver;

    // ---- What a format implements ----

    // Called once for each slot the driver is registered in. The link must outlive the driver.
    virtual bool Init(int slot, CVunLvImportDriverLink& link);
    virtual void LoadSettings(const std::filesystem::path& profile, std::string_view section);
    virtual void SaveSettings(const std::filesystem::path& profile, std::string_view section);

    // The slot of the format or variant that the file has; 0 when it is none of this driver's.
    virtual int Probe(const std::filesystem::path& path) = 0;
    // The slot names the variant to read. Close is not called after a failure, so that must leave nothing open.
    virtual bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) = 0;
    virtual void Close(bool ok) = 0;
    // None and Header make the receiver ask again.
    virtual LvElement NextElement() = 0;
    // 0 to 100.
    virtual int GetProgress() = 0;

    // Each fills an object that has just been reset. False ends the import, and the driver has said why.
    // The reads of elements that a format does not have are left as they are here: they read nothing and succeed.
    virtual bool ReadHeader(CVunLvHeader& header) = 0;
    virtual bool ReadGruppe(CVunLvGruppe& group);
    virtual bool ReadHinweistext(CVunLvHinweistext& note);
    virtual bool ReadAusfBeschreibung(CVunLvAusfBeschreibung& description);
    virtual bool ReadPosition(CVunLvPosition& position) = 0;
    virtual bool ReadZuschlagsPosition(CVunLvZuschlagsPosition& position);
    virtual bool ReadUB(CVunLvUB& subDescription);

    // ---- What the receiver calls: the reads with their checks and repairs ----

    // Forgets the import before, with its messages, and opens the file.
    bool BeginRead(const std::filesystem::path& path, int slot, LvCodePageMode mode);
    // Closes the file and lets go of what only its reading needed.
    void EndRead(bool ok);
    // The header must live until the import ends.
    bool DoReadHeader(CVunLvHeader& header);
    bool DoReadGruppe(CVunLvGruppe& group);
    bool DoReadPosition(CVunLvPosition& position);
    bool DoReadZuschlagsPosition(CVunLvZuschlagsPosition& position);
    bool DoReadUB(CVunLvUB& subDescription);

    // ---- What a format and its readers use ----

    // Only after Init.
    const CVunLvImportDriverLink& GetLink() const { return *m_link; }
    // The header of the running import; null before it is read.
    CVunLvHeader* GetCurrentHeader() const { return m_header; }
    // The exchange phase that the file is read as. Unless the driver sets one, it is the header's.
    int GetDataKind() const { return m_dataKind; }
    void SetDataKind(int phase) { m_dataKind = phase; }

    // Adds the message and passes it to the receiver; false means stop.
    bool ReportMessage(const LvMessage& message);
    bool ReportError(std::string_view text);

    using CVunLvDriver::ConvertText;
    // Builds the forms that the link asks for.
    void ConvertText(LvText& text, LvTextContext context) { ConvertText(text, context, m_link->textForms); }
    void ConvertText(LvText& text, LvTextContext context, pugi::xml_node_struct* element) {
        ConvertLoadedText(text, context, m_link->textForms, element);
    }

    // A number as the XML formats write it: a sign, digits with a point, an exponent; commas group thousands. An empty
    // text is no number. One that is no number, or too large for any quantity or price, is not taken, and a note
    // names it, its field and the element being read.
    LvNumber ReadNumberText(std::string_view text, std::string_view field);

    // Some programs fill the levels below a group with zeros: 01.00.0000 is the group 01 or, behind that, 01.00.
    LvOzValue WithoutZeroFilling(const LvOzValue& oz, LvElement element) const;
    // Whether the OZ fits the scheme and the element, and is new. If not, an error is added, and false says that the
    // element must be skipped.
    bool CheckOz(const LvOzValue& oz, LvElement element);
    // Makes this the last OZ. True when it lies in a group that was not read; that group is pending then.
    bool TrackOz(const LvOzValue& oz);
    bool HasPendingGroup() const { return !m_pendingGroupOz.IsEmpty(); }
    // Fills in the pending group, if there is one, and makes the next deeper missing group pending.
    bool TakePendingGroup(CVunLvGruppe& group);
    // Makes a group that the driver made up both the pending group and the last OZ.
    void SetPendingGroup(const LvOzValue& oz);
    const LvOzValue& GetLastOz() const { return m_lastOz; }
    void SetLastOz(const LvOzValue& oz) { m_lastOz = oz; }
    const LvOzValue& GetLastPositionOz() const { return m_lastPositionOz; }
    // Notes in the header whether the levels are padded with zeros or blanks.
    void NoteOzPadding(const LvOzValue& oz);

private:
    bool IsNewOz(const chain& oz);

    CVunLvImportDriverLink* m_link = nullptr;
    CVunLvHeader* m_header = nullptr;
    int m_dataKind = GaebPhase::kUnknown;
    LvOzValue m_lastOz;
    LvOzValue m_pendingGroupOz;
    LvOzValue m_lastPositionOz;
    PackedTexts<> m_seenOzs;
};
