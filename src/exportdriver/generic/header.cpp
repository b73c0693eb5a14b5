// The LV header, from the information at the head of the scanned text.
#include <algorithm>

#include "base/strings.h"
#include "exportdriver/generic/generic_export_driver.h"
#include "exportdriver/generic/record_values.h"
#include "exportdriver/protocol/protocol.h"
#include "platform/os/code_page.h"

namespace {

// Builds m_header in layers: a copy of the imported main header, if there is one, is overlaid with
// the scanned elements, the options and the export mask. The tables pair an element code with the
// member that takes its value, so that a loop can fill the texts and the sums. OutLvHead runs the
// steps, resets the counters of the positions and opens the protocol. It does not export the
// header but marks it as pending, so that the preamble can still be added before FlushPending
// sends it.
template <class Owner, class Value>
struct ElementTarget {
    ScanLvCode code;
    Value Owner::*member;
};

constexpr ElementTarget<CVunLvHeader, chain> kHeaderTexts[] = {
    {ScanLvCode::ProjektName, &CVunLvHeader::projectName},   {ScanLvCode::ProjektBez, &CVunLvHeader::projectLabel},
    {ScanLvCode::AGVergabeNr, &CVunLvHeader::clientAwardNo}, {ScanLvCode::AGDVNr, &CVunLvHeader::clientDpNo},
    {ScanLvCode::ANVergabeNr, &CVunLvHeader::bidderAwardNo}, {ScanLvCode::ANDVNr, &CVunLvHeader::bidderDpNo},
    {ScanLvCode::BieterNr, &CVunLvHeader::bidderNo},         {ScanLvCode::ANSachbearbeiter, &CVunLvHeader::bidderClerk},
};

constexpr ElementTarget<LvSums, LvNumber> kSums[] = {
    {ScanLvCode::LVSumme, &LvSums::summe},
    {ScanLvCode::LVNachlassProzent, &LvSums::nachlass_proz},
    {ScanLvCode::LvNachlassBetrag, &LvSums::nachlass_abs},
    {ScanLvCode::LVSummeMitNachlass, &LvSums::summe_nach_nachlass},
    {ScanLvCode::LvSummePauschal, &LvSums::summe_pauschal},
    {ScanLvCode::UST, &LvSums::mwst},
    {ScanLvCode::USTBetrag, &LvSums::mwst_betrag},
    {ScanLvCode::LVSummeBrutto, &LvSums::summe_brutto},
};

constexpr std::string_view kLongIndexWarning =
    "ACHTUNG: Auf ausdrücklichen Wunsch des Anwenders enthält die OZ-Maske einen mehrstelligen Index!"_ansi;
constexpr std::string_view kAlphanumericWarning =
    "ACHTUNG: Auf ausdrücklichen Wunsch des Anwenders enthält die GAEB-Datei alphanummerische Ordnungszahlen!"_ansi;

// A file of ours that was imported again has the warning already; GAEB 90 gives it back line by line.
void AddWarning(LvUserAttributes& attributes, std::string_view text) {
    // Of a warning broken into lines, the last one is recognised: "mehrstelligen Index!" ends with
    // the exclamation mark and is the tail of the whole text. Asking for the mark also keeps out
    // an empty value, since every text ends with an empty one.
    const auto isWarning = [text](const LvUserAttribute& known) {
        return known.value == text ||
               (known.name == "Info" && known.value.Right() == '!' && text.ends_with(known.value.View()));
    };
    if (std::ranges::none_of(attributes, isWarning)) {
        attributes.push_back({"VUN", "Info", text});
    }
}

// The letter of "89B" belongs to its number; only a framework contract ("83Z") stays one in the bid.
void SetPhase(CVunLvHeader& header, int phase) {
    // This compares with the old phase and so must come before dp is set; afterwards both would be
    // equal and no letter would ever be cleared. A "B" stays when the phase stays and goes when it
    // changes, while a "Z" also survives the step to the bid.
    if (phase != header.dp && !(header.dpText == "Z" && phase == GaebPhase::kBid)) {
        header.dpText.Empty();
    }
    header.dp = phase;
}

// The same levels of the same widths, whatever their numbering.
bool HasTheLevelsOf(const LvOzMask& mask, const LvOzMask& other) {
    // With equal level counts, the loop below asks both masks only for levels that they have.
    if (mask.GetLevelCount() != other.GetLevelCount() || mask.GetPositionLevel() != other.GetPositionLevel()) {
        return false;
    }
    for (int level = 1; level <= mask.GetLevelCount(); ++level) {
        if (mask.GetLevelWidth(level) != other.GetLevelWidth(level)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CGenericExportDriver::OutLvHead(const ScanExpPosRec& record) {
    CScanExportDriver::OutLvHead(record);
    m_header = m_mainHeader ? *m_mainHeader : CVunLvHeader();
    // The remarks come back in OutVorbemerkung, which takes them from m_mainHeader and merges the
    // scanned text into them. An LV without a scanned preamble goes out without remarks.
    m_header.preliminaryRemarks.clear();
    SetProgramInfo();

    m_fileInfo.docType = m_docType;
    m_fileInfo.lvForm = static_cast<char>(FindElement(ScanLvCode::OenormLvForm).GetInt());
    m_fileInfo.sourcePath = PathForDisplay(m_lvPath);
    // The header only points at these two members, so they must stay alive and in place as long as
    // the exporter may use it.
    m_header.source.userObject = &m_fileInfo;
    m_header.userObject = &m_userObject;

    SetPhase(m_header, m_options.dataKind);
    m_header.textVersion = GetHeaderTextVersion();
    SetHeaderMask();
    SetHeaderTexts();
    SetHeaderSums();
    // An order that came with the import is kept; only a missing one is created. The same holds
    // for the quantity determination below, which the exporter must also accept.
    if (WantsOrderData() && !m_header.order) {
        m_header.order.Emplace();
    }
    if (m_registry.acceptQtyDeterm && m_options.dataKind == GaebPhase::kQtyDeterm && !m_header.qtyDeterm) {
        m_header.qtyDeterm.Emplace();
    }
    AddHeaderWarnings();

    m_headerPending = true;
    m_pendingAusf.reset();
    m_positionCount = 0;
    m_surchargeMarks = false;
    if (!m_options.suppressProtocol) {
        CreateProtokol();
    }
    // This is null when the protocol is suppressed, and also when its file could not be opened.
    if (m_protocol) {
        m_protocol->WriteHeader(m_lvPath, m_exportPath, m_foundMask.ToSimpleMaskText(),
                                m_exportMask.ToSimpleMaskText());
    }
    return true;
}

LvTextVersion CGenericExportDriver::GetHeaderTextVersion() const {
    // The text version chosen in the options does not count for such a bid. FillTexts asks this
    // method too, so the header and the texts of the objects agree on the version.
    if (IsBidOfCompletions()) {
        return LvTextVersion::ShortAndLong;
    }
    switch (m_options.textVersion) {
        case ScanTextVersion::Kurz: return LvTextVersion::ShortOnly;
        case ScanTextVersion::Lang: return LvTextVersion::LongOnly;
        default: return LvTextVersion::ShortAndLong;
    }
}

// The program that first wrote the LV keeps its place; we name ourselves once in the history behind it.
void CGenericExportDriver::SetProgramInfo() {
    LvSourceInfo& source = m_header.source;
    if (source.created.IsEmpty()) {
        source.created.SetNow();
    }
    const chain self = m_init.applicationName + ' ' + m_init.versionText;
    chain& history = source.programName;
    // Without an earlier program we are the first, and the history records only the export and its
    // driver.
    if (source.program.IsEmpty()) {
        source.program = self;
        history = "Export " + GetDriverKey();
        return;
    }
    // Our earlier entry is cut off with everything behind it, so repeated exports do not lengthen
    // the history. "Export X / Ours 1" is cut to "Export X" and becomes "Export X / Ours 2". If
    // our name stood at the very start, nothing is left and the new entry needs no separator.
    if (const int earlier = history.Find(m_init.applicationName); earlier >= 0) {
        history = chain(WithoutTrailing(history.View().substr(0, earlier), " /"));
    }
    history << (history.IsEmpty() ? "" : " / ") << self;
}

void CGenericExportDriver::SetHeaderMask() {
    // An imported LV knows more of its levels than the mask text that it left in the document: which of them are
    // numbered and how the others are aligned. That holds while the levels are the same.
    if (!HasTheLevelsOf(m_header.ozMask, m_exportMask)) {
        m_header.ozMask = m_exportMask;
    }
    const CScanLvElement& names = FindElement(ScanLvCode::LVStufenBez);
    for (int level = 1; level <= m_exportMask.GetGroupLevelCount(); ++level) {
        // The names follow the levels of the scanned LV, which the export may have shifted. With
        // one level skipped, export level 1 takes the name in part 2. With one level added, level
        // 1 would need part 0, which names nothing, so it keeps the name it has, and level 2 takes
        // part 1.
        if (const int part = level + GetLevelsSkipped() - GetLevelsAdded(); part > 0) {
            m_header.ozMask.SetLevelName(level, names.GetPart(part));
        }
    }
}

void CGenericExportDriver::SetHeaderTexts() {
    // The scanned value replaces the imported one without a test. The project name and the
    // client's number from the options replace it only when they are filled in, and so must come
    // after the loop.
    for (const auto& [code, member] : kHeaderTexts) {
        m_header.*member = FindElement(code).GetValue();
    }
    if (!m_options.projectName.IsEmpty()) {
        m_header.projectName = m_options.projectName;
    }
    if (!m_options.clientDpNo.IsEmpty()) {
        m_header.clientDpNo = m_options.clientDpNo;
    }
    m_header.client.Name1 = FindElement(ScanLvCode::AGBez).GetValue();
    m_header.bidder.Name1 = FindElement(ScanLvCode::ANBez).GetValue();
    m_header.lvName = m_options.lvName;
    m_header.lvLabel = m_options.lvLabel;
    m_header.currency = m_options.currency;
    m_header.currencyLabel = m_options.currencyLabel;

    const CScanLvElement& date = FindElement(ScanLvCode::LVDatum);
    // Only the date of the LV falls back on the present; the two dates below are taken as the
    // elements give them.
    m_header.lvDate = date.HasDate() ? date.GetDate() : LvDateTime::Now();
    m_header.openingDate = FindElement(ScanLvCode::Eroeffnungstermin).GetDate();
    m_header.awardPeriodEnd = FindElement(ScanLvCode::Zuschlagsfrist).GetDate();
}

void CGenericExportDriver::SetHeaderSums() {
    const CScanLvElement& shares = FindElement(ScanLvCode::EPAnteile);
    // One element carries all three: the number of shares, then the time unit, and in the rest of
    // its text the names of the shares.
    m_header.upShareCount = shares.GetPart(1).ToInt();
    m_header.timeUnit = shares.GetPart(2);
    m_header.upShareNames = shares.GetRestText();
    // These sums are the ones stated in the scanned text, not computed from the positions, which
    // have not gone out yet.
    for (const auto& [code, member] : kSums) {
        m_header.sums.*member = NumberOf(FindElement(code));
    }
}

void CGenericExportDriver::AddHeaderWarnings() {
    // The index is the last level, so its width is read at the level count. A width of 1 is
    // normal, and the warning starts at 2.
    const bool longIndex = m_exportMask.HasIndexLevel() && m_exportMask.GetLevelWidth(m_exportMask.GetLevelCount()) > 1;
    if (longIndex && m_options.warnAboutLongIndex) {
        AddWarning(m_header.userAttributes, kLongIndexWarning);
    }
    if (m_alphanumericOzUsed && m_options.warnAboutAlphanumericOz) {
        AddWarning(m_header.userAttributes, kAlphanumericWarning);
    }
}
