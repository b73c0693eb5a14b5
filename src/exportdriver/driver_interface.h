// The nine functions of an export-driver library and the records they take. The main program needs only this header.
//
// One export is: Start; CheckOz for every OZ; CheckOzDim (and CheckOzForm, when the user settles the mask); PosOut for
// the head, the preamble, every group, position, sub-description and note, and the end record; End; InfoGet.
// The caller owns the records. Of all they point at, a driver keeps only the LV header object, until End.
// All calls come from one thread, and no exception leaves them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "base/chain.h"
#include "lvmodel/elements/element.h"
#include "lvmodel/objects/user_objects.h"
#include "scanline/line_flags.h"
#include "scanline/oz.h"

class CScanExportDriver;
struct CVunLvObject;

using ScanExpHandle = CScanExportDriver*;

// Group levels, the position and its index.
inline constexpr int kScanExpMaxLevels = 10;
using ScanExpLevelWidths = std::array<int, kScanExpMaxLevels>;

// The LV information that belongs to a record, in the order of its lines. Valid during the call.
using ScanExpElements = std::span<const CScanLvElement>;

enum class ScanExpInitMode : std::int16_t { Create = 1, Release = 2 };

struct ScanExpInitRec {
    std::filesystem::path iniPath;  // where the driver keeps its settings,
    chain driverKey;                // in the section of this name: its key in the export list
    chain applicationName;
    chain versionText;
    std::filesystem::path supplementDir;
};

// Where a report driver puts its report: into the export file, or on a printer or into the window's preview.
enum class ScanExpOutput : std::int16_t { File = 0, Printer = 1, Preview = 2 };

struct ScanExpStartRec {
    std::filesystem::path lvPath;  // the scanned document
    // The file that the document was imported from, if that is another one. Like lvPath it is never overwritten.
    std::filesystem::path sourcePath;
    std::filesystem::path companionPath;  // of a text, with the marks taught on it; never overwritten either
    std::filesystem::path exportPath;     // a proposal; in batch mode the final one
    bool hasPriceColumn = false;
    bool firstExport = false;  // no export of this document has been started with this driver before
    bool batch = false;
    ScanExpOutput output = ScanExpOutput::File;  // any but File only for a driver that prints a report
    LvSourceDocType docType = LvSourceDocType::Unknown;
    int textWidth = 0;         // of the scanned text, in columns
    ScanExpElements elements;  // those of the LV's head
    // Currency code and name, LV name, description and date, project, client and bidder.
    std::array<chain, 8> documentTexts;
    // The import wrote "----" for blank units, so that recognition finds their quantities.
    bool placeholderUnits = false;
};

enum class ScanExpOzResult : std::int16_t { Accepted = 1, Rejected = 2, NoOz = 3 };

// One record serves the whole first pass. After Accepted the caller makes the current OZ the previous one.
struct ScanExpOzRec {
    int number = 0;  // running, from 1
    chain oz;        // as scanned; the driver may change it
    OzParts parts;   // none: the line carries no OZ
    chain previousOz;
    OzParts previousParts;
    chain message;  // the driver's reason for Rejected
};

enum class ScanExpOzDimResult : std::int16_t { Settled = 1, Confirm = 2, Abort = 3 };

// What the first pass found.
struct ScanExpOzDimRec {
    int ozCount = 0;
    int levels = 0;  // group levels, the position level and the index level
    bool hasIndex = false;
    ScanExpLevelWidths widths{};        // the most characters found per level, level 1 first
    ScanExpLevelWidths numberWidths{};  // the same without the zeros in front of a number
    chain widestOz;                     // one of those whose numbers need the most places
    bool hasLetters = false;
    chain message;  // from the driver; empty with Confirm when it only wants the mask confirmed
};

enum class ScanExpOzFormStep : std::int16_t { Init = 1, Reset = 2, Edited = 3, Adopt = 4 };

// Backs the OZ format dialog. Its levels are right-aligned: entry 9 is the index, entry 8 the position.
struct ScanExpOzFormRec {
    bool noOz = false;  // set by the driver: there is nothing to confirm
    bool hasIndex = false;
    ScanExpLevelWidths widths{};
    ScanExpLevelWidths maxWidths{};  // a level whose maximum is 0 is not offered
    chain message;
};

enum class ScanExpRecKind : std::int16_t {
    None = 0,
    LvHead = 1,
    Group = 2,
    Position = 3,
    Unterbeschreibung = 4,
    Hinweistext = 5,
    Vorbemerkung = 6,
    AusfBeschreibung = 7,
    LvEnd = 153,
};

using ScanExpPosType = ScanPositionKind;

enum class ScanExpTextKind { Short = 1, Long = 2, All = 3 };

// How a driver wants the lines of a text.
struct ScanExpTextRequest {
    ScanExpTextKind kind = ScanExpTextKind::All;
    int width = 0;  // the most characters in a line; above 0
    bool reduceBlanks = false;
    bool wrap = false;       // continue an overlong line instead of cutting it
    bool joinLines = false;  // with wrap: make running text of the lines first
};

// The text of the current record, which the caller hands out line by line. During KTextCheck, what the driver has
// read is what the caller marks as the short text.
class ScanExpTextSource {
public:
    // Replaces `line` by the first or the next line, without trailing blanks; false when there is none. An empty line
    // is one with nothing of the wanted kind. A line that is meant to be empty is a single no-break space (0xA0).
    virtual bool ReadLine(const ScanExpTextRequest& request, bool first, chain& line) = 0;
    // How many characters the lines hold together, as a measure for a reader's buffer; 0 when it is not known.
    virtual std::size_t Length() const { return 0; }
    // Appends what ReadLine gives from the first line on, each line followed by a line feed and the empty ones left
    // out, until `maxLines` are appended (0: no limit). False, with nothing appended, where the lines cannot all be had
    // at once; then they are to be read one by one.
    virtual bool AppendWholeLines(const ScanExpTextRequest& /*request*/, int /*maxLines*/, std::string& /*text*/) {
        return false;
    }

protected:
    ~ScanExpTextSource() = default;
};

// One record is refilled for everything that the second pass sends.
struct ScanExpPosRec {
    ScanExpRecKind kind = ScanExpRecKind::None;
    ScanExpPosType type = ScanExpPosType::None;
    ScanExpPosType otherType = ScanExpPosType::None;  // a second kind that the lines give, which `type` outranks

    chain oz;               // as scanned
    chain foreignOz;        // as it stood in the text, before any renumbering
    OzParts parts;          // their count is the record's level
    OzParts previousParts;  // of the record before
    OzParts nextParts;      // of the next OZ in the text; the last record keeps its own
    // The first group level, from 1, at which `parts` differs from `previousParts`; 0 when there is none.
    int firstChangedLevel = 0;

    bool hasQuantity = false;  // quantity and unit were found
    double quantity = 0;
    chain unit;
    bool hasUnitPrice = false;
    double unitPrice = 0;
    bool hasTotal = false;
    double total = 0;
    // The prices as they stood, when other text shares the price columns of their line; else empty.
    chain pricesAmidText;

    ScanExpTextSource* text = nullptr;  // null: no text
    int textLines = 0;
    ScanExpElements elements;
    const CVunLvObject* lvObject = nullptr;  // what an LV import left for this record, if anything
    // The same object where it is dropped once the record is out, so that the driver may take it over instead of
    // copying it; else null.
    CVunLvObject* lvObjectToTake = nullptr;

    int Level() const { return static_cast<int>(parts.size()); }
};

enum class ScanExpInfoType : std::int16_t { ProtocolPath = 1, ShowProtocol = 2, ExportPath = 4, Quiet = 8 };

// Each type fills one field; a type that the driver does not answer leaves all as it was.
struct ScanExpInfoBuf {
    std::filesystem::path protocolPath;  // empty: the driver writes none
    bool showProtocol = false;
    std::filesystem::path exportPath;  // the one actually used
    bool quiet = true;                 // the export ran in batch mode
};

// A false result has been explained to the user, unless the user asked for it.
extern "C" {

// Create stores the new driver in `handle`, or null. Release writes its settings and deletes it.
bool ScanExpInit520(ScanExpHandle* handle, const ScanExpInitRec* record, ScanExpInitMode mode) noexcept;
// Outside batch mode this shows the driver's options. False: cancelled or refused, and End is not needed.
bool ScanExpStart(ScanExpHandle handle, const ScanExpStartRec* record) noexcept;
ScanExpOzResult ScanExpCheckOz(ScanExpHandle handle, ScanExpOzRec* record) noexcept;
ScanExpOzDimResult ScanExpCheckOzDim(ScanExpHandle handle, ScanExpOzDimRec* record) noexcept;
// False for Adopt keeps the dialog open.
bool ScanExpCheckOzForm(ScanExpHandle handle, ScanExpOzDimRec* found, ScanExpOzFormRec* form,
                        ScanExpOzFormStep step) noexcept;
// False: abort the export.
bool ScanExpPosOut(ScanExpHandle handle, const ScanExpPosRec* record) noexcept;
// Writes the file. True only when the export file is complete: false after an abort and when the final write fails.
// In both cases a file that was there before stays as it was, and no partial one is left.
bool ScanExpEnd(ScanExpHandle handle, bool aborted) noexcept;
// False: the driver does not answer this type.
bool ScanExpInfoGet(ScanExpHandle handle, ScanExpInfoBuf* buffer, ScanExpInfoType type) noexcept;
// Lets the driver read what it would take as the short text of a position that has none marked.
bool ScanExpKTextCheck(ScanExpHandle handle, const ScanExpPosRec* record) noexcept;
}

// The nine functions of a loaded library, which exports them under the names above.
struct ExportDriverTable {
    decltype(&ScanExpInit520) init = nullptr;
    decltype(&ScanExpStart) start = nullptr;
    decltype(&ScanExpCheckOz) checkOz = nullptr;
    decltype(&ScanExpCheckOzDim) checkOzDim = nullptr;
    decltype(&ScanExpCheckOzForm) checkOzForm = nullptr;
    decltype(&ScanExpPosOut) posOut = nullptr;
    decltype(&ScanExpEnd) end = nullptr;
    decltype(&ScanExpInfoGet) infoGet = nullptr;
    decltype(&ScanExpKTextCheck) kTextCheck = nullptr;
};
