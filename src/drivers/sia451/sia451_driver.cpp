/*
 * Turns the elements of an LV into a SIA 451 file. Start settles the target and the options,
 * CheckOzDim and CheckOzForm settle the layout of the OZs, and the Out methods then collect
 * records. Head and chapter records stay in a list, while G records go to a buffer that spills to
 * a nameless file, because the list has to be written before the first G record. What the format
 * cannot hold is noted along the way. End writes the parts together and reports the losses once
 * the file is in place.
 */
#include "drivers/sia451/sia451_driver.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "base/files/file_texts.h"
#include "base/files/profile.h"
#include "base/messages.h"
#include "base/number_text.h"
#include "base/texts/common_texts.h"
#include "base/texts/texts.h"
#include "drivers/sia451/sia451_records.h"
#include "drivers/sia451/sia451_texts.h"
#include "exportdriver/driver/record_text.h"
#include "exportdriver/export_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "framework/files/file_path.h"
#include "log/log.h"
#include "lvmodel/objects/objects.h"
#include "platform/os/code_page.h"
#include "platform/os/ini_file.h"
#include "platform/os/safe_file.h"
#include "scanline/oz.h"

namespace {

constexpr int kBatchDataKind = 86;
constexpr std::string_view kFileName = "SIA451";
constexpr std::string_view kExtension = "01s";
// In the ANSI code page each of these letters is a single byte, so one char can be looked up among
// them; in UTF-8 each would take two bytes and match by halves.
constexpr std::string_view kOzLetters = "ÄÖÜäöüß"_ansi;
// So many bytes of G records are held before they go to the file beside the target; small enough that the buffer,
// and the piece that copies them back at the end, fit the room that freed objects leave in the heap.
constexpr std::size_t kHeldGRecordBytes = 64 * 1024;

// The entries of the OZ form, whose levels are right-aligned.
constexpr int kIndexEntry = 9;
constexpr int kPositionEntry = 8;

constexpr int kQuantityDecimals = 3;
constexpr int kUnitPriceDecimals = 2;

// The texts of the LV's head, in the order of their names in `Sia451Msg::HeadNames`: the head record of the format
// has a field for none of them.
constexpr ScanLvCode kHeadTexts[] = {
    ScanLvCode::ProjektName,      ScanLvCode::ProjektBez, ScanLvCode::AGBez,
    ScanLvCode::AGVergabeNr,      ScanLvCode::AGDVNr,     ScanLvCode::ANBez,
    ScanLvCode::ANVergabeNr,      ScanLvCode::ANDVNr,     ScanLvCode::BieterNr,
    ScanLvCode::ANSachbearbeiter,
};

bool IsOzCharacter(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || kOzLetters.find(c) != kOzLetters.npos;
}

// Any stored number but 2 and 3 gives KurzLang, a 7 from an edited file as well, so the cast never
// makes a version that the code does not know.
ScanTextVersion TextVersionOf(int value) {
    return value == 2 || value == 3 ? ScanTextVersion{value} : ScanTextVersion::KurzLang;
}

// In the order of RecordLosses::Kind. The file leaves out surcharge positions and notes whole, and names them so.
constexpr RecordLosses::Texts kRecordLossTexts{
    .kinds = {Sia451Msg::ChangeOrdersLost, Sia451Msg::ChangeOrderStatusLost, Sia451Msg::LeadDescriptionsLost,
              Sia451Msg::ToBeSurchargedLost, Sia451Msg::FreeQuantitiesLost, TextId(), Sia451Msg::CatalogAssignsLost,
              TextId(), TextId(), Sia451Msg::PartialQuantitiesLost, Sia451Msg::BidderCommentsLost,
              Sia451Msg::DiscountsLost},
    .details = Sia451Msg::DetailsLost};

}  // namespace

// Reads the mask from left to right: ones for the chapter, then P for the position, then the end.
// An empty result means that the mask is accepted, otherwise it is the message to show.
// "111PPPPPP" passes and so does "PPP" without a chapter, while "112PPP" stops at the 2 as one
// level too many. The width of a level is not judged here: "1111PPPPP" passes with its nine
// places, and CheckOzDim finds its chapter too wide.
chain CheckSia451Mask(std::string_view mask) {
    chain text = chain(mask).BlanksTrimm().MakeUpper();
    if (text.Len() > 9) {
        return VunResChainArgGet(Sia451Msg::TooManyPlaces);
    }
    int at = 0;
    // This loop and the next rely on text[at] giving a zero character at the end of the text. An
    // empty mask therefore reaches the case '\0' at once and is told that it has no places for a
    // position.
    while (text[at] == '1') {
        ++at;
    }
    switch (text[at]) {
        case '2': return VunResChainArgGet(Sia451Msg::TooManyLevels);
        case 'I': return VunResChainArgGet(Sia451Msg::IndexWithoutPosition);
        case '\0': return VunResChainArgGet(Sia451Msg::NoPositionPlaces);
        case 'P': break;
        // The user counts places from 1: the X in "11X" is found at index 2 and reported as place
        // 3.
        default: return VunResChainArgGet(Sia451Msg::InvalidMaskCharacter, at + 1);
    }
    while (text[at] == 'P') {
        ++at;
    }
    switch (text[at]) {
        case 'I': return VunResChainArgGet(Sia451Msg::NoIndex);
        case '\0': return {};
        default: return VunResChainArgGet(Sia451Msg::InvalidMaskCharacter, at + 1);
    }
}

CSIA451ExportDriver::CSIA451ExportDriver(std::string_view driverKey, Sia451SheetEditor editor)
    : CScanExportDriver(driverKey), m_editor(std::move(editor)), m_recordLosses(kRecordLossTexts) {
    // Both flags go with CheckOz, which takes levels left out and letters in an OZ.
    m_omittedLevelsAllowed = true;
    m_alphanumericOzAllowed = true;
}

// ---- Settings ----

void CSIA451ExportDriver::ReadSettings(const std::filesystem::path& ini, std::string_view section) {
    Exchange(ini, section, true);
    // These two have copies of their own, because Start may replace them for a run while m_stored
    // keeps what the user chose last.
    m_dataKind = m_stored.dataKind;
    m_textVersion = m_stored.textVersion;
}

void CSIA451ExportDriver::WriteSettings(const std::filesystem::path& ini, std::string_view section) {
    // A batch run writes nothing back, so the user's settings stay as they were found.
    if (!IsBatch()) {
        Exchange(ini, section, false);
    }
}

// One list of keys serves both directions, so that reading and writing cannot drift apart. The
// initial values count only while reading. The keys inside `if (reading)` are never written, so an
// entry made by hand stays as it is.
void CSIA451ExportDriver::Exchange(const std::filesystem::path& ini, std::string_view section, bool reading) {
    const os::IniBatch batch;
    const auto number = [&](std::string_view key, int& value, int initial) {
        if (reading) {
            // A negative entry becomes 0, which KTextCheck takes as no limit: MaxLinesKurzText=-3
            // means any number of lines.
            value = std::max(VunProfileGetInt(section, key, initial, ini), 0);
        } else {
            VunProfilePutString(section, key, chain(value), ini);
        }
    };
    const auto flag = [&](std::string_view key, bool& value, bool initial) {
        int number = value ? 1 : 0;
        const auto read = [&](std::string_view k, int& v, int i) { v = VunProfileGetInt(section, k, i, ini); };
        if (reading) {
            read(key, number, initial ? 1 : 0);
            value = number != 0;
        } else {
            VunProfilePutString(section, key, value ? "1" : "0", ini);
        }
    };
    Sia451Settings& s = m_stored;
    number("Datenart", s.dataKind, 81);
    flag("KurzInLangText", s.shortTextInLongText, false);
    number("MaxLinesKurzText", s.maxShortTextLines, 1);
    // The version passes through an int because `number` works on int references; TextVersionOf
    // turns it back and catches unknown numbers.
    int version = static_cast<int>(s.textVersion);
    number("KurzLangText", version, 1);
    s.textVersion = TextVersionOf(version);
    if (reading) {
        flag("UnterPosErlaubt", s.indexAllowed, true);
    }
    flag("BlanksReduce", s.reduceBlanks, false);
    if (reading) {
        // Only the first character counts: "00" fills with zeros, and an "x" gives blanks.
        s.ozFiller = VunProfileGetString(section, "OzFiller", "0", ini).Left() == '0' ? '0' : ' ';
    }
    flag("Textumbruch", s.wrap, true);
    flag("KTextVerbinden", s.joinShortTextLines, false);
    flag("LTextVerbinden", s.joinLines, false);
    number("MaxLinesPerPos", s.maxLinesPerPosition, Sia451Sheet::kMostLinesPerPosition);
    flag("LimitLinesPerPos", s.limitLinesPerPosition, false);
}

// ---- Start ----

bool CSIA451ExportDriver::Start(const ScanExpStartRec& start) {
    if (!CScanExportDriver::Start(start)) {
        return false;
    }
    // The sheet proposes the format's own file name in the folder of the proposed path. A batch run shows no sheet:
    // the file it names is the one written, else a run would report success for a file that nobody looks for.
    if (IsBatch() && !start.exportPath.empty()) {
        m_exportPath = start.exportPath;
    } else {
        const std::filesystem::path& proposal = start.exportPath.empty() ? start.lvPath : start.exportPath;
        // Keeps the folder and replaces the rest of the name: a proposal "bids/house.x83" becomes
        // "bids/SIA451.01s".
        m_exportPath = CVunFilePath(proposal).SetBaseName(PathFromAnsi(kFileName)).SetExtension(kExtension);
    }
    // One driver object can run several exports, so everything collected by the previous one has
    // to go first, the spilled records included; otherwise they would turn up in the new file or
    // in its loss messages.
    m_lines.clear();
    m_gRecords.clear();
    m_spilled = {};
    m_spilledSize = 0;
    m_gCount = 0;
    m_spillFailed = false;
    m_complete = false;
    m_losses.clear();
    m_elements = 0;
    m_alternatives = {};
    m_references = {};
    m_roundedNumbers = m_cutTitles = m_wrappedShortTexts = m_positionsInAddedChapter = {};
    m_addedChapter.Empty();
    m_recordLosses.Clear();
    m_formatLosses.Clear();
    m_headCatalogs = false;
    m_surcharges = {};
    m_notApplicable = {};
    m_lumpSums = m_unclearLumpSums = {};
    // The run works on a copy. The changes below stay in it, and only a choice made in the sheet
    // also reaches m_stored.
    m_settings = m_stored;
    if (IsBatch()) {
        // A batch run cannot ask, so it writes short and long texts without a line limit, whatever
        // the stored settings say.
        m_settings.textVersion = ScanTextVersion::KurzLang;
        m_settings.maxLinesPerPosition = 0;
        m_settings.limitLinesPerPosition = false;
    } else if (start.firstExport) {
        m_dataKind = kBatchDataKind;
        m_textVersion = m_stored.textVersion;
    }
    if (start.firstExport) {
        // The LV's own text version goes before the stored one, but on the first export alone; a
        // later export keeps the version that the sheet showed or set last.
        if (const CScanLvElement* version = GetElement(ScanLvCode::Textfassung)) {
            m_textVersion = version->GetTextVersion();
        }
    }
    m_headLost = HeadTextsHeld();
    if (!IsBatch()) {
        m_settings.textVersion = m_textVersion;
        if (!EditOptions(start)) {
            return false;
        }
    }
    // An export onto a file that it reads would destroy it.
    if (const std::optional<TextId> clash =
            FindPathClash({m_lvPath, m_sourcePath, m_companionPath}, m_exportPath, {})) {
        // The comparison follows the sheet, so it also covers a file chosen there.
        IsBatch() ? VunMsgError(*clash) : VunMsgOk(*clash);
        return false;
    }
    return true;
}

// The sheet edits a set of copies. When it is cancelled, neither this run's settings nor the
// stored ones have changed, and Start ends the export.
bool CSIA451ExportDriver::EditOptions(const ScanExpStartRec& start) {
    Sia451Sheet sheet{.lvPath = start.lvPath,
                      .sourcePath = start.sourcePath,
                      .companionPath = start.companionPath,
                      .file = m_exportPath,
                      .dataKind = m_dataKind,
                      .textVersion = m_textVersion,
                      .limitLinesPerPosition = m_stored.limitLinesPerPosition,
                      .maxLinesPerPosition = m_stored.maxLinesPerPosition};
    if (!m_editor(sheet)) {
        return false;
    }
    m_exportPath = sheet.file;
    // Both copies are set: m_settings for this run, m_stored for the next one and for
    // WriteSettings.
    m_stored.limitLinesPerPosition = m_settings.limitLinesPerPosition = sheet.limitLinesPerPosition;
    m_stored.maxLinesPerPosition = m_settings.maxLinesPerPosition = sheet.maxLinesPerPosition;
    // Only a change is stored. The version shown may come from the LV, and leaving it untouched
    // must not replace the user's own setting.
    if (sheet.textVersion != m_textVersion) {
        m_textVersion = m_stored.textVersion = m_settings.textVersion = sheet.textVersion;
    }
    if (sheet.dataKind != m_dataKind) {
        m_dataKind = m_stored.dataKind = sheet.dataKind;
    }
    return true;
}

// ---- OZs ----

ScanExpOzResult CSIA451ExportDriver::CheckOz(ScanExpOzRec& oz) {
    // A record without an OZ is no mistake, so it gets a result of its own and no message.
    if (oz.parts.empty()) {
        return ScanExpOzResult::NoOz;
    }
    for (const chain& part : oz.parts) {
        // A part with an underscore is taken only as a level left out as a whole. It skips the
        // character check below, which would refuse the underscore.
        if (part.Find('_') >= 0) {
            if (!IsOmittedOzPart(part)) {
                oz.message = Sia451Msg::UnderscoreInLevel;
                return ScanExpOzResult::Rejected;
            }
        } else if (!std::ranges::all_of(part, IsOzCharacter)) {
            oz.message = Sia451Msg::InvalidOzCharacter;
            return ScanExpOzResult::Rejected;
        }
    }
    // An OZ below the previous one is taken: SIA 451 does not ask for an order.
    if (CompareOz(oz.parts, oz.previousParts) == 0) {
        oz.message = Sia451Msg::OzRepeated;
        return ScanExpOzResult::Rejected;
    }
    return ScanExpOzResult::Accepted;
}

// Builds a mask from the widths found in the LV and judges it. The message carries the verdict and
// is empty when the mask can take every OZ. Only a batch run with such a mask is settled; with a
// message even a batch run comes back as Confirm, and outside a batch the mask is always put up
// for confirmation.
ScanExpOzDimResult CSIA451ExportDriver::CheckOzDim(ScanExpOzDimRec& found) {
    found.message.Empty();
    if (found.ozCount == 0) {
        found.message = Sia451Msg::NoOzFound;
    } else {
        const bool hasIndex = found.hasIndex && m_settings.indexAllowed;
        // The clamp keeps the level count between 0 and kScanExpMaxLevels, since first() must not
        // be asked for more entries than there are.
        const chain mask =
            BuildOzMask(std::span(found.widths).first(std::clamp(found.levels, 0, kScanExpMaxLevels)), hasIndex);
        found.message = CheckSia451Mask(mask);
        // The layout is taken over even when the check has a message, because CheckOzForm fills
        // its entries from it for the user to correct.
        m_exportLayout = OzMaskParse(mask);
        // A copy with the index as the mask has it: where the settings rule an index out, MaskFits
        // must not look for one.
        ScanExpOzDimRec fitting = found;
        fitting.hasIndex = hasIndex;
        // The file has three places for a chapter and six for a position; wider ones would be cut into each other.
        const int groups = m_exportLayout.GroupLevels();
        // Without a group level widths[0] belongs to the position, so the chapter's limit applies
        // only from one group up. "PPPPPP" fits with its six places, while "1111PPP" does not
        // because of the four for its chapter.
        const bool tooWide = (groups >= 1 && m_exportLayout.widths[0] > Sia451::kChapterWidth) ||
                             m_exportLayout.widths[groups] > Sia451::kPositionWidth;
        // A message about the mask itself stays; this one fills in only where there is none.
        if (found.message.IsEmpty() && (tooWide || !MaskFits(m_exportLayout, fitting))) {
            found.message = Sia451Msg::MaskTooSmall;
        }
    }
    return found.message.IsEmpty() && IsBatch() ? ScanExpOzDimResult::Settled : ScanExpOzDimResult::Confirm;
}

// Serves the OZ form step by step: Init sets the limits and the entries, Reset restores the
// entries from the current layout, and Adopt turns the entries into the layout. False refuses the
// entries, after a message or after the user's No.
bool CSIA451ExportDriver::CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
    const auto fillWidths = [&] {
        form.widths = {};
        // Fills from the right, so the last level lands on the entry for the index or the
        // position. For "111PPP" without an index, the position's 3 goes to entry 8 and the
        // chapter's 3 to entry 7; the others stay 0.
        int entry = form.hasIndex ? kIndexEntry : kPositionEntry;
        for (int level = m_exportLayout.levels - 1; level >= 0 && entry >= 0; --level, --entry) {
            form.widths[entry] = m_exportLayout.widths[level];
        }
    };
    switch (step) {
        case ScanExpOzFormStep::Init:
            if (found.ozCount == 0) {
                form.noOz = true;
                return true;
            }
            form.maxWidths = {};
            form.maxWidths[kIndexEntry] = 1;
            form.maxWidths[kPositionEntry] = Sia451::kPositionWidth;
            // Entries 5 to 7, the three to the left of the position, take the width of a chapter;
            // those further left keep the limit 0.
            std::fill_n(form.maxWidths.begin() + kPositionEntry - 3, 3, Sia451::kChapterWidth);
            form.hasIndex = form.hasIndex && m_settings.indexAllowed;
            fillWidths();
            return true;
        case ScanExpOzFormStep::Reset: fillWidths(); return true;
        case ScanExpOzFormStep::Adopt: {
            const chain mask = BuildOzMask(form.widths, true);
            // Checked before m_exportLayout is touched, so that after a refused mask Reset still
            // finds the previous layout.
            if (const chain message = CheckSia451Mask(mask); !message.IsEmpty()) {
                VunMsgOk(Msg::Verbatim, message);
                return false;
            }
            m_exportLayout = OzMaskParse(mask);
            ScanExpOzDimRec chosen = found;
            chosen.hasIndex = form.hasIndex;
            // A mask too small for some OZs is left to the user, who may go on with it.
            if (!MaskFits(m_exportLayout, chosen) &&
                !VunMsgYesNo(ExportMsg::ContinueAnyway, VunResChainArgGet(Sia451Msg::MaskTooSmall))) {
                return false;
            }
            SetFileWidths();
            return true;
        }
        case ScanExpOzFormStep::Edited: return true;
    }
    return true;
}

// Replaces the confirmed widths by the fixed ones of the file, with one chapter level at most.
// "11PPP" becomes a chapter of three places and a position of six, "PPP" a position of six alone.
// The confirmed widths are gone afterwards, so checks against the LV's OZs have to come before. A
// second call changes nothing.
void CSIA451ExportDriver::SetFileWidths() {
    const int groups = std::min(m_exportLayout.GroupLevels(), 1);
    m_exportLayout.widths = {};
    m_exportLayout.levels = groups + 1;
    m_exportLayout.hasIndex = false;
    if (groups == 1) {
        m_exportLayout.widths[0] = Sia451::kChapterWidth;
    }
    m_exportLayout.widths[groups] = Sia451::kPositionWidth;
}

// Cuts an OZ into the two fields that the G records carry. From the formatted text "001000020" the
// chapter is "001" and the position "000020". A text of three characters or fewer, as for a
// chapter alone, leaves the position empty instead of repeating the chapter's digits in it.
CSIA451ExportDriver::Oz CSIA451ExportDriver::OzOf(const ScanExpPosRec& record, int levels) const {
    const chain text = FormatOz(record.parts, levels, '\0', m_settings.ozFiller);
    // Without a chapter level every position stands in the first chapter.
    if (m_exportLayout.GroupLevels() == 0) {
        return {"001", text.Right(Sia451::kPositionWidth)};
    }
    return {text.Left(Sia451::kChapterWidth),
            text.Len() > Sia451::kChapterWidth ? text.Right(Sia451::kPositionWidth) : chain()};
}

// ---- Texts ----

ScanExpTextRequest CSIA451ExportDriver::TextRequest(ScanExpTextKind kind) const {
    // KTextCheck, WriteTextLines and the titles all ask through here, so that a text breaks into
    // the same lines wherever it is read.
    return {.kind = kind,
            .width = Sia451::kTextWidth,
            .reduceBlanks = m_settings.reduceBlanks,
            .wrap = m_settings.wrap,
            .joinLines = m_settings.joinLines};
}

void CSIA451ExportDriver::KTextCheck(const ScanExpPosRec& record) {
    // With long texts alone there is no short text to choose lines for.
    if (m_settings.textVersion == ScanTextVersion::Lang) {
        return;
    }
    // 0 stands for no limit, which is why it must not go into the minimum. With five lines per
    // position, a short text limit of 1 stays 1, while a limit of 0 becomes 5.
    int maxLines = m_settings.textVersion == ScanTextVersion::Kurz ? 0 : m_settings.maxShortTextLines;
    if (m_settings.limitLinesPerPosition && m_settings.maxLinesPerPosition > 0) {
        maxLines = maxLines == 0 ? m_settings.maxLinesPerPosition : std::min(maxLines, m_settings.maxLinesPerPosition);
    }
    // Reading the lines is what chooses them.
    for (CScanExportIterText lines(record, TextRequest(ScanExpTextKind::All), maxLines); lines.Next();) {
    }
}

// Writes the text that follows the position's own record, as lines numbered from 1. Kurz adds no
// lines, Lang writes the long text, and KurzLang puts the rest of the short text, or on request
// all of it, before the long text.
void CSIA451ExportDriver::WriteTextLines(const ScanExpPosRec& record, const Oz& oz) {
    const ScanTextVersion version = m_settings.textVersion;
    std::vector<chain> lines;
    const auto collect = [&](ScanExpTextKind kind, int skip) {
        for (CScanExportIterText text(record, TextRequest(kind)); !text.IsEnd(); text.Next()) {
            // The counter runs on below zero: a skip of 1 drops just the first line, a skip of 0
            // none.
            if (skip-- <= 0) {
                lines.push_back(text.Line());
            }
        }
    };
    if (version == ScanTextVersion::Kurz) {
        // The first line already stands in the position's record. Further ones have no place in
        // this version, so they are gathered only to find out whether there is a loss to name.
        collect(ScanExpTextKind::Short, 1);
        if (!lines.empty()) {
            m_losses.insert(Loss::TextLines);
        }
        return;
    }
    if (version == ScanTextVersion::KurzLang && m_settings.shortTextInLongText) {
        // Here the short text is repeated whole, its first line included, so there is no wrapped
        // rest to name.
        collect(ScanExpTextKind::All, 0);
    } else {
        // The first line of the short text stands in the position's record; the others would be lost.
        if (version == ScanTextVersion::KurzLang) {
            collect(ScanExpTextKind::Short, 1);
            if (!lines.empty()) {
                m_wrappedShortTexts.Add(m_elements, Trimmed(record.oz));
            }
        }
        collect(ScanExpTextKind::Long, 0);
    }
    std::size_t count = lines.size();
    if (m_settings.limitLinesPerPosition && std::cmp_greater(count, m_settings.maxLinesPerPosition)) {
        count = m_settings.maxLinesPerPosition;
        m_losses.insert(Loss::TextLines);
    }
    for (std::size_t index = 0; index < count; ++index) {
        AddGRecord(Sia451::TextRecord(Sia451::GKind::TextLine, oz.chapter, oz.position, static_cast<int>(index) + 1,
                                      lines[index]));
    }
}

// ---- Records ----

bool CSIA451ExportDriver::OutLvHead(const ScanExpPosRec& record) {
    // A mask that CheckOzDim settled has not been through the Adopt step, so the file's widths are
    // set here at the latest, before OzOf cuts the first OZ.
    SetFileWidths();
    if (!CScanExportDriver::OutLvHead(record)) {
        return false;
    }
    m_headCatalogs = HeadHasCatalogs();
    m_lines.push_back(Sia451::HeadRecord());
    return true;
}

bool CSIA451ExportDriver::OutVorbemerkung(const ScanExpPosRec& /*record*/) {
    // Only the kind of loss is kept, without an OZ; returning true lets the export go on.
    m_losses.insert(Loss::Notes);
    return true;
}

bool CSIA451ExportDriver::OutHinweistext(const ScanExpPosRec& /*record*/) {
    m_losses.insert(Loss::Notes);
    return true;
}

bool CSIA451ExportDriver::OpenLevel(const ScanExpPosRec& record, int level, bool automatic) {
    if (!CScanExportDriver::OpenLevel(record, level, automatic)) {
        return false;
    }
    const Oz oz = OzOf(record, level);
    // A level that the mask adds has no text of its own; the record is the first one below it.
    chain title;
    if (!automatic) {
        CScanExportIterText text(record, TextRequest(ScanExpTextKind::All));
        title = text.IsEnd() ? chain() : text.Line();
        // Advances m_elements, so it has to come before the cut title is filed under that number.
        NoteMarks(record, false);
        // A chapter's title is one line; what the group's text says beyond it has no place.
        if (!text.IsEnd() && text.Next()) {
            m_cutTitles.Add(m_elements, Trimmed(record.oz));
        }
    }
    // A chapter is written twice: in the list that precedes the G records, and among these as a
    // title line with an empty position and line number 0.
    m_lines.push_back(Sia451::ChapterRecord(oz.chapter, title));
    AddGRecord(Sia451::TextRecord(Sia451::GKind::ChapterTitle, oz.chapter, {}, 0, title));
    return true;
}

// Adds the G records of one position in a fixed order: the position with the first line of its
// short text, the further text lines, the unit, and last the quantity with the unit price. The
// unit's record depends on hasQuantity alone, whereas the last one needs a quantity of the
// position's own or a unit price.
bool CSIA451ExportDriver::OutPosition(const ScanExpPosRec& record, int level) {
    if (!CScanExportDriver::OutPosition(record, level)) {
        return false;
    }
    // Counts the position first; the notes made further down are filed under the number it sets.
    NoteMarks(record, true);
    const Oz oz = OzOf(record, kAllLevels);
    // Without a chapter of the LV's own, or below one that the mask adds, the chapter is the file's.
    if (m_exportLayout.GroupLevels() == 0 || GetLevelsAdded() > 0) {
        m_addedChapter = oz.chapter;
        m_positionsInAddedChapter.Add(m_elements, Trimmed(record.oz));
    }
    const CScanExportIterText shortText(record, TextRequest(ScanExpTextKind::Short), 1);
    AddGRecord(Sia451::TextRecord(Sia451::GKind::Position, oz.chapter, oz.position, 0,
                                  shortText.IsEnd() ? chain() : shortText.Line()));
    WriteTextLines(record, oz);
    bool rounded = false;
    if (record.hasQuantity) {
        if (Trimmed(record.unit).size() > Sia451::kUnitWidth) {
            m_losses.insert(Loss::Units);
        }
        // An imported position without a unit shows one in the text, which is none of its own.
        const std::string_view unit = HasPlaceholderUnit(record) ? std::string_view() : Trimmed(record.unit);
        AddGRecord(Sia451::UnitRecord(oz.chapter, oz.position, unit));
        rounded = NoteDecimals(record.quantity, kQuantityDecimals);
    }
    const bool hasUnitPrice = HasUnitPrice(record);
    if (hasUnitPrice) {
        // With |= the price is checked in any case and a rounding found in the quantity is kept,
        // so a position with both numbers rounded is listed once.
        rounded |= NoteDecimals(record.unitPrice, kUnitPriceDecimals);
    }
    if (rounded) {
        m_roundedNumbers.Add(m_elements, Trimmed(record.oz));
    }
    // The unit of an imported position without a quantity stands in the text as if with the quantity 0.
    const std::optional<double> quantity = HasQuantityOfItsOwn(record) ? std::optional(record.quantity) : std::nullopt;
    // A reader knows a lump sum by "psch", its quantity and its unit price, and a "psch" item's quantity of 0 counts
    // as none; where the source said nothing, nor can it.
    const auto* imported = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    const bool said = HasElement(ScanLvCode::Pauschalposition) || (imported && imported->lumpSum.has_value());
    if (said && record.hasQuantity && EqualsNoCase(Trimmed(record.unit), "psch")) {
        // Rebuilds the quantity as a reader of the file would find it. A unit price without a
        // quantity reads as the quantity 0; with neither, no quantity record is written at all,
        // and the value stays empty.
        const LvNumber read = quantity || hasUnitPrice ? LvNumber(quantity.value_or(0)) : LvNumber();
        const bool lumpSum = IsLumpSum(record);
        const bool readsAsLumpSum =
            LvReadsAsLumpSum(record.unit, read, hasUnitPrice ? LvNumber(record.unitPrice) : LvNumber());
        // Two cases are unclear: the reader would decide otherwise than the LV, or the item is no
        // lump sum but its "psch" comes with the value 0.
        if (lumpSum != readsAsLumpSum || (!lumpSum && read.GetValue() == 0)) {
            m_unclearLumpSums.Add(m_elements, Trimmed(record.oz));
        }
    }
    // Either value is enough for a record, and the missing one is passed as empty rather than as
    // 0.
    if (quantity || hasUnitPrice) {
        AddGRecord(Sia451::QuantityRecord(oz.chapter, oz.position, record.type, quantity,
                                          hasUnitPrice ? std::optional(record.unitPrice) : std::nullopt));
    }
    return true;
}

// Counts a chapter or position and files under its number and OZ what the records cannot express.
// It has to run once for each of them, before the caller adds notes of its own. Execution marks
// and items that do not apply are noted for chapters too, references and lump sums for positions
// only.
void CSIA451ExportDriver::NoteMarks(const ScanExpPosRec& record, bool isPosition) {
    ++m_elements;
    if (m_posArt.execution != CScanExportPosArt::Execution::Normal) {
        m_alternatives.Add(m_elements, Trimmed(record.oz));
    }
    if (HasElement(ScanLvCode::Entfaellt)) {
        m_notApplicable.Add(m_elements, Trimmed(record.oz));
    }
    if (isPosition && HasReference(record)) {
        m_references.Add(m_elements, Trimmed(record.oz));
    }
    NoteRecordLosses(m_recordLosses, record, isPosition, m_elements, Trimmed(record.oz));
    if (record.lvObject) {
        m_formatLosses.AddObject(m_elements, Trimmed(record.oz), *record.lvObject);
    }
    // The format has no lump-sum mark: a reader knows a lump sum by the unit "psch" alone.
    if (isPosition && IsLumpSum(record) && !EqualsNoCase(Trimmed(record.unit), "psch")) {
        m_lumpSums.Add(m_elements, Trimmed(record.oz));
    }
}

// The format has no surcharge position: it is left out, and named.
bool CSIA451ExportDriver::OutSurchargePosition(const ScanExpPosRec& record, int level) {
    // Counts itself, since NoteMarks does not run for it; without that it would share the number
    // of the element before.
    m_surcharges.Add(++m_elements, Trimmed(record.oz));
    m_recordLosses.SetHolder(Trimmed(record.oz));
    return CScanExportDriver::OutSurchargePosition(record, level);
}

bool CSIA451ExportDriver::OutUnterbeschreibung(const ScanExpPosRec& record) {
    m_losses.insert(Loss::SubDescriptions);
    // The sub-description goes as a whole; its assignments are named by the position that holds it, once.
    NoteSubDescriptionLosses(m_recordLosses, record, m_elements);
    return CScanExportDriver::OutUnterbeschreibung(record);
}

// Compares the value at the decimals of the file with the value at six. A price of 12.345 differs
// at two decimals and counts as a loss. A sum such as 0.30000000000000004 is 0.3 both times and
// does not.
bool CSIA451ExportDriver::NoteDecimals(double value, int decimals) {
    // Beyond these, a difference is only the noise of binary fractions.
    constexpr int kSignificantDecimals = 6;
    if (VunRound(value, decimals) == VunRound(value, kSignificantDecimals)) {
        return false;
    }
    m_losses.insert(Loss::Decimals);
    return true;
}

bool CSIA451ExportDriver::OutLvEnd(const ScanExpPosRec& /*record*/) {
    // Without this mark WriteFile leaves out the G records and the end record.
    m_complete = true;
    return true;
}

// Holds the records as finished bytes in the OEM code page and counts them for the end record, as
// the text alone no longer tells their number. After a failed spill there is no second attempt:
// later records just stay in memory, and the export goes on.
void CSIA451ExportDriver::AddGRecord(chain record) {
    m_gRecords.append(record.CharToOemA().View()).append("\r\n");
    ++m_gCount;
    if (m_gRecords.size() >= kHeldGRecordBytes && !m_spillFailed) {
        m_spillFailed = !SpillGRecords();
    }
}

bool CSIA451ExportDriver::SpillGRecords() {
    // Opened at the first spill, so an LV whose G records stay below the limit never needs the
    // extra file.
    if (!m_spilled) {
        m_spilled = os::OpenNamelessFileBeside(m_exportPath);
    }
    if (!m_spilled || !m_spilled.WriteAt(m_spilledSize, m_gRecords)) {
        return false;
    }
    // The size moves on and the buffer is emptied only after a successful write. When a write
    // fails, the records are still in m_gRecords, and whatever reached the file lies beyond
    // m_spilledSize, where WriteFile does not read.
    m_spilledSize += std::ssize(m_gRecords);
    m_gRecords.clear();
    return true;
}

// The A and B records, the G records and the Z record with the count of the lines before it.
bool CSIA451ExportDriver::WriteFile() {
    os::SafeFile file;
    if (!file.Open(m_exportPath)) {
        return false;
    }
    std::string bytes;
    for (chain& line : m_lines) {
        bytes.append(line.CharToOemA().View()).append("\r\n");
    }
    if (m_complete) {
        // No larger than what was spilled; if nothing was, the piece is empty and the loop below
        // does not run.
        std::string piece(std::min<std::int64_t>(m_spilledSize, kHeldGRecordBytes), '\0');
        // Each round writes what `bytes` holds and then loads the next piece, so the head and
        // chapter records go out first and the last piece is still waiting after the loop. It
        // leaves together with the records in memory. 150,000 spilled bytes come back as pieces of
        // 65,536, 65,536 and 18,928.
        for (std::int64_t offset = 0; offset < m_spilledSize && file.Write(bytes);) {
            const std::int64_t read = m_spilled.ReadAt(offset, piece.data(), piece.size());
            // An empty read would leave the offset where it is and the loop without an end.
            if (read <= 0) {
                return false;
            }
            bytes.assign(piece, 0, read);
            offset += read;
        }
        bytes += m_gRecords;
        // The end record does not count itself: one head record, two chapters and ten G records
        // give 13.
        chain end = Sia451::EndRecord(static_cast<int>(m_lines.size()) + m_gCount);
        bytes.append(end.CharToOemA().View()).append("\r\n");
    }
    // Commit comes last and only after a successful write, since it is what puts the new file in
    // place.
    return file.Write(bytes) && file.Commit();
}

// ---- End ----

bool CSIA451ExportDriver::End(bool aborted) {
    // The base class ends first and decides whether the export is complete; only then is the file
    // written. The collected records and the spill file are released in every case, before any
    // message waits for the user.
    const bool complete = CScanExportDriver::End(aborted);
    const bool written = complete && WriteFile();
    m_lines.clear();
    m_gRecords.clear();
    m_spilled = {};
    if (!complete) {
        return false;
    }
    if (!written) {
        return VunFileFailed(FileMsg::CannotWrite, m_exportPath);
    }
    // Reached only with a written file, so the losses are never named for an export that failed.
    ReportLosses();
    return true;
}

// Lists the names of those head texts that the LV fills. A name and its code belong together by
// their position in the two lists, so both must keep the same order; the loop ends with the
// shorter one. Elements that are missing or empty are passed over.
chain CSIA451ExportDriver::HeadTextsHeld() const {
    const std::vector<chain> names = VunResStringListGet(Sia451Msg::HeadNames);
    chain list;
    for (std::size_t i = 0; i < std::size(kHeadTexts) && i < names.size(); ++i) {
        if (const CScanLvElement* element = GetElement(kHeadTexts[i]); element && !element->GetValue().IsEmpty()) {
            list << (list.IsEmpty() ? "" : ", ") << names[i];
        }
    }
    return list;
}

// Gathers all texts first and shows them afterwards, so the order of the checks is the order of
// the messages. The lists come with the OZs they collected; the kinds in m_losses have none and
// share one closing text.
void CSIA451ExportDriver::ReportLosses() const {
    std::vector<chain> texts;
    if (!m_headLost.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::HeadNotWritten, m_headLost));
    }
    if (m_headCatalogs) {
        texts.push_back(VunResText(Sia451Msg::HeadCatalogsLost));
    }
    if (!m_alternatives.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::AlternativesNotMarked, m_alternatives.Text()));
    }
    if (!m_notApplicable.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::NotApplicableWritten, m_notApplicable.Text()));
    }
    if (!m_references.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::ReferencesLost, m_references.Text()));
    }
    if (!m_positionsInAddedChapter.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::ChapterAdded, m_addedChapter, m_positionsInAddedChapter.Text()));
    }
    if (!m_cutTitles.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::TitlesCut, m_cutTitles.Text()));
    }
    if (!m_wrappedShortTexts.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::ShortTextsWrapped, m_wrappedShortTexts.Text()));
    }
    if (!m_roundedNumbers.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::NumbersRounded, m_roundedNumbers.Text()));
    }
    std::ranges::move(m_recordLosses.LossTexts(), std::back_inserter(texts));
    std::ranges::move(m_formatLosses.Texts(Sia451Msg::FormattingLost), std::back_inserter(texts));
    if (!m_surcharges.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::SurchargesLeftOut, m_surcharges.Text()));
    }
    if (!m_lumpSums.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::LumpSumsNotMarked, m_lumpSums.Text()));
    }
    if (!m_unclearLumpSums.IsEmpty()) {
        texts.push_back(VunResChainArgGet(Sia451Msg::LumpSumsUnclear, m_unclearLumpSums.Text()));
    }
    if (!m_losses.empty()) {
        texts.push_back(LossesText());
    }
    // A batch run names them in warnings, as it does what the other formats leave out.
    for (const chain& text : texts) {
        // Each text goes to the log function first, and its result decides whether a message box
        // follows.
        if (VunLogFileMsgOut({}, text)) {
            VunMsgOk(Msg::Verbatim, text);
        }
    }
}

// The value of a loss is its index in the list of names, so the enumeration and that list must
// keep the same order. A loss beyond the end of the list is passed over.
chain CSIA451ExportDriver::LossesText() const {
    const std::vector<chain> names = VunResStringListGet(Sia451Msg::LossNames);
    chain list;
    for (const Loss loss : m_losses) {
        if (const auto index = static_cast<std::size_t>(loss); index < names.size()) {
            list << (list.IsEmpty() ? "" : ", ") << names[index];
        }
    }
    return VunResChainArgGet(Sia451Msg::NotWritten, list);
}

// Answers two kinds of question; for any other it returns false and leaves the buffer untouched.
bool CSIA451ExportDriver::InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) {
    switch (type) {
        case ScanExpInfoType::ExportPath: buffer.exportPath = m_exportPath; return true;
        case ScanExpInfoType::Quiet: buffer.quiet = IsBatch(); return true;
        default: return false;
    }
}
