/*
 * Controls an ÖNORM export from Start to End. Start resets the state of the run, obtains the
 * options and opens the writer; CheckOz, CheckOzDim and CheckOzForm settle the numbering and its
 * mask; End closes or discards the file. The mask checks share m_exportMask and its parsed layout,
 * which SetExportMask updates together. Losses gather in members during the run, and ReportLosses
 * turns them into messages once the file is closed.
 */
#include "drivers/oenorm/oenorm_driver.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "base/messages.h"
#include "base/texts/texts.h"
#include "exportdriver/driver/record_text.h"
#include "exportdriver/export_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "framework/files/file_path.h"
#include "log/log.h"
#include "platform/os/code_page.h"
#include "scanline/oz.h"

namespace {

constexpr int kTextWidth = 43;
constexpr std::string_view kExtension = "dtn";

// The entries of the OZ form.
constexpr int kIndexEntry = 9;
constexpr int kPositionEntry = 8;
// Counted down from kPositionEntry, the groups take entries 3 to 7.
constexpr int kGroupEntries = 5;

// Compares explicit ranges, so the result does not depend on the locale. An umlaut has to arrive
// as a single ANSI byte, because the test sees one char at a time.
bool IsOzCharacter(char c) {
    static constexpr std::string_view kUmlauts = "ÄÖÜäöüß"_ansi;
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           kUmlauts.find(c) != std::string_view::npos;
}

// In the order of RecordLosses::Kind.
constexpr RecordLosses::Texts kRecordLossTexts{
    .kinds = {OenormMsg::ChangeOrdersLost, OenormMsg::ChangeOrderStatusLost, OenormMsg::LeadDescriptionsLost,
              OenormMsg::ToBeSurchargedLost, OenormMsg::FreeQuantitiesLost, OenormMsg::SurchargesWritten,
              OenormMsg::CatalogAssignsLost, OenormMsg::NoteAssignsLost, OenormMsg::NoteChangeOrdersLost,
              OenormMsg::PartialQuantitiesLost, OenormMsg::BidderCommentsLost, OenormMsg::DiscountsLost},
    .details = OenormMsg::DetailsLost};

}  // namespace

// The file writes a text's completions as its supplements.
COenormExportDriver::COenormExportDriver(std::string_view driverKey, OenormSheetEditor editor)
    : CScanExportDriver(driverKey),
      m_editor(std::move(editor)),
      m_recordLosses(kRecordLossTexts, {DetailLosses::Kind::Completions}) {}

COenormExportDriver::~COenormExportDriver() = default;

void COenormExportDriver::ReadSettings(const std::filesystem::path& ini, std::string_view section) {
    m_stored.Read(ini, section);
    m_settings = m_stored;
}

void COenormExportDriver::WriteSettings(const std::filesystem::path& ini, std::string_view section) {
    // A batch run leaves the profile as it is.
    if (!IsBatch()) {
        m_stored.Write(ini, section);
    }
}

// The writer gets this object as its ExportErrors receiver in Start, so its errors arrive here
// while lines are written.
void COenormExportDriver::OnExportError(std::string_view text) {
    chain line;
    line << "  Fehler" << chain(' ', 23) << text;
    VunMsgError(Msg::Verbatim, line);
}

// ---- Start ----

bool COenormExportDriver::Start(const ScanExpStartRec& start) {
    // The base goes first; when it refuses, no state is reset and no file is opened.
    if (!CScanExportDriver::Start(start)) {
        return false;
    }
    // The sheet proposes the path with the format's extension; a batch run shows none and writes the file it names.
    m_exportPath =
        start.batch && !start.exportPath.empty()
            ? start.exportPath
            : CVunFilePath(start.exportPath.empty() ? start.lvPath : start.exportPath).SetExtension(kExtension);
    // Counters and loss lists must start empty, or ReportLosses would tell of elements from an
    // earlier run.
    m_alternative = 1;
    m_highestAlternative = 1;
    m_alternativeGroup = 0;
    m_previousWasAlternative = false;
    m_configuredMask.Reset();
    m_message.Empty();
    m_losses.clear();
    m_headerCuts.clear();
    m_positionNumber = m_elementNumber = 0;
    m_unitCuts.clear();
    m_lumpSums = m_cutShortTexts = m_roundedNumbers = m_alternativeGroups = m_basePositions = m_alternativeNumbers =
        m_alternativeSerials = m_provisionalTotals = m_quantitiesWritten = m_references = m_notApplicable =
            m_positionsInAddedGroup = {};
    m_recordLosses.Clear();
    m_formatLosses.Clear();
    m_headCatalogs = false;
    m_groupOz.Empty();
    m_addedGroup.Empty();
    std::ranges::fill(m_extraUnitPrices, 0.0);
    m_firstExport = start.firstExport;
    // A batch run ignores the profile and takes default settings; any other run begins with the
    // stored ones.
    m_settings = start.batch ? OenormSettings() : m_stored;

    // The shares come from the LV on the first export only. Later runs go on with what m_shares
    // holds, such as the values the sheet returned.
    if (m_firstExport) {
        m_shares = OenormShares::FromLv(FindElement(ScanLvCode::EPAnteile).SplitValues());
    }
    if (!start.batch) {
        OenormSheet sheet{.lvPath = m_lvPath,
                          .sourcePath = m_sourcePath,
                          .companionPath = m_companionPath,
                          .file = m_exportPath,
                          .settings = m_settings,
                          .shares = m_shares};
        // Without an editor an interactive run ends here, just as when the sheet is left without
        // OK. In both cases settings and shares stay unchanged.
        if (!m_editor || !m_editor(sheet)) {
            return false;
        }
        m_exportPath = sheet.file;
        // Both copies are set: m_settings serves this run, and m_stored is what WriteSettings puts
        // into the profile.
        m_stored = m_settings = sheet.settings;
        m_shares = sheet.shares;
    }
    if (const CScanLvElement* mask = GetElement(ScanLvCode::OZMaske)) {
        chain text = mask->GetValue();
        // The rule may rewrite the text, so the mask is built from it only afterwards. A mask that
        // the rule refuses is passed over without a box, and CheckOzDim then derives one from the
        // OZs found. The rule depends on the norm, so this has to follow the sheet.
        if (RuleAccepts(text, false)) {
            m_configuredMask = LvOzMask::FromMaskText(text);
        }
    }
    // The sheet has checked this already; a batch run has not.
    if (FindPathClash({m_lvPath, m_sourcePath, m_companionPath}, m_exportPath, {})) {
        VunMsgError(OenormMsg::FileIsLv);
        return false;
    }
    // The norm goes into the writer here, so the settings must be final before this call.
    m_writer = VunLvOnrmExpCreateAndOpen(m_exportPath, this, m_settings.norm);
    return m_writer || VunFileFailed(FileMsg::CannotOpen, m_exportPath);
}

// ---- OZ checks ----

bool COenormExportDriver::RuleAccepts(chain& mask, bool withBox) {
    // No message means that the mask is accepted, possibly changed in place. A refusal stays in
    // m_message even when no box is shown, which is how CheckOzDim passes it on.
    const std::optional<chain> message = ApplyOenormMaskRule(mask, m_settings.norm);
    if (message && withBox) {
        VunMsgError(Msg::Verbatim, *message);
    }
    if (message) {
        m_message = *message;
    }
    return !message;
}

// Sets mask and layout together, so that the widths MaskFits tests belong to the mask in use.
void COenormExportDriver::SetExportMask(const LvOzMask& mask) {
    m_exportMask = mask;
    m_exportLayout = OzMaskParse(mask.ToSimpleMaskText());
}

// The first rule that is broken sets the message and decides. The parts "01", "__", "0010" are
// rejected at "__" as an empty level, whereas "1_" fails as a bad character, since the underscore
// is not an OZ character. Without any parts the result is NoOz, not a rejection.
ScanExpOzResult COenormExportDriver::CheckOz(ScanExpOzRec& oz) {
    if (oz.parts.empty()) {
        return ScanExpOzResult::NoOz;
    }
    // An empty part passes. As all_of is true for an empty range, the underscore test has to
    // exclude it explicitly.
    for (const chain& part : oz.parts) {
        // A level that the OZ skips is filled with underscores; the format has no place for it.
        if (!part.IsEmpty() && std::ranges::all_of(part.View(), [](char c) { return c == '_'; })) {
            oz.message = OenormMsg::EmptyOzLevel;
            return ScanExpOzResult::Rejected;
        }
        if (!std::ranges::all_of(part.View(), IsOzCharacter)) {
            oz.message = OenormMsg::BadOzCharacter;
            return ScanExpOzResult::Rejected;
        }
    }
    // A smaller OZ is accepted: notes and parts of an LV may be numbered anew.
    if (CompareOz(oz.parts, oz.previousParts) == 0) {
        oz.message = OenormMsg::OzRepeated;
        return ScanExpOzResult::Rejected;
    }
    return ScanExpOzResult::Accepted;
}

// Uses the mask configured in the LV or else one built from the widths found, and tests whether
// the OZs fit it. Only a batch run without a message is Settled; an interactive run gets Confirm
// even when everything fits.
ScanExpOzDimResult COenormExportDriver::CheckOzDim(ScanExpOzDimRec& found) {
    m_message.Empty();
    if (found.ozCount == 0) {
        m_message = OenormMsg::NoOzFound;
    } else {
        if (!m_configuredMask.IsEmpty()) {
            // The configured mask decides about the index level, and must do so before BuildOzMask
            // reads the flag.
            found.hasIndex = IndexFlagForMask(found, m_configuredMask.ToSimpleMaskText());
        }
        // first() does not check its count, so the number of levels is clamped before it sizes the
        // span.
        chain text =
            BuildOzMask(std::span(found.widths).first(std::clamp(found.levels, 0, kScanExpMaxLevels)), found.hasIndex);
        // Taken before RuleAccepts, which may change the text: m_foundMask keeps the widths as
        // they were found.
        m_foundMask = LvOzMask::FromMaskText(text);
        RuleAccepts(text, false);
        // The mask is set even when the rule has refused it, because MaskFits needs a layout. If
        // the OZs do not fit either, MaskTooSmall replaces the message of the rule.
        SetExportMask(m_configuredMask.IsEmpty() ? LvOzMask::FromMaskText(text) : m_configuredMask);
        if (!MaskFits(m_exportLayout, found)) {
            m_message = OenormMsg::MaskTooSmall;
        }
    }
    found.message = m_message.Left(255);
    return m_message.IsEmpty() && IsBatch() ? ScanExpOzDimResult::Settled : ScanExpOzDimResult::Confirm;
}

// Serves the form step by step: Init sets limits and widths, Reset restores the widths, Edited
// accepts any input, and Adopt leaves the switch to have the typed mask checked. On Adopt, false
// means that the form's mask is not taken.
bool COenormExportDriver::CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
    const auto fill = [&] {
        form.widths = {};
        const bool hasIndex = m_configuredMask.IsEmpty() ? form.hasIndex : m_configuredMask.HasIndexLevel();
        // Copies the layout right-aligned, walking from the last level to the first. Without an
        // index the last entry stays 0: the widths 2, 2, 4 go to the fourth, third and second
        // entries from the end. With an index the last level fills the last entry.
        int entry = kScanExpMaxLevels - (hasIndex ? 1 : 2);
        for (int level = m_exportLayout.levels - 1; level >= 0 && entry >= 0; --level, --entry) {
            form.widths[entry] = m_exportLayout.widths[level];
        }
    };
    switch (step) {
        case ScanExpOzFormStep::Init:
            // With no OZ counted there are no widths to offer, so only the flag is set.
            if (found.ozCount == 0) {
                form.noOz = true;
                return true;
            }
            form.maxWidths = {};
            form.maxWidths[kIndexEntry] = 2;
            form.maxWidths[kPositionEntry] = 5;
            for (int entry = kPositionEntry - kGroupEntries; entry < kPositionEntry; ++entry) {
                form.maxWidths[entry] = 2;
            }
            fill();
            return true;
        case ScanExpOzFormStep::Reset:
            // With a configured mask the entries stay as they are.
            if (m_configuredMask.IsEmpty()) {
                fill();
            }
            return true;
        case ScanExpOzFormStep::Edited: return true;
        case ScanExpOzFormStep::Adopt: break;
    }
    m_foundMask = LvOzMask::FromMaskText(
        BuildOzMask(std::span(found.widths).first(std::clamp(found.levels, 0, kScanExpMaxLevels)), found.hasIndex));
    const chain typed = BuildOzMask(form.widths, true);  // the entries are right-aligned, the index last
    // The rule works on this copy; typed keeps the user's widths for the comparison at the end.
    chain text = typed;
    if (const std::optional<chain> message = ApplyOenormMaskRule(text, m_settings.norm)) {
        VunMsgOk(Msg::Verbatim, *message);
        return false;
    }
    SetExportMask(LvOzMask::FromMaskText(text));
    // The fit is tested on a copy with the form's index choice, so that the caller's record keeps
    // its own flag.
    ScanExpOzDimRec chosen = found;
    chosen.hasIndex = form.hasIndex;
    // The question comes up only when the OZs do not fit, and the user may go on with the small
    // mask.
    if (!MaskFits(m_exportLayout, chosen) && !VunMsgYesNo(ExportMsg::ContinueAnyway, OenormMsg::MaskTooSmall)) {
        return false;
    }
    // Asks for consent only when the rule has altered the typed mask.
    return text == typed || VunMsgOkCancel(OenormMsg::MaskChanged, text);
}

// Runs the text through the iterator at width 43 with the options of this export and drops the
// lines. The work lies in Next, so the loop has to stay although its body is empty.
void COenormExportDriver::KTextCheck(const ScanExpPosRec& record) {
    const ScanExpTextRequest request{.kind = ScanExpTextKind::All,
                                     .width = kTextWidth,
                                     .reduceBlanks = m_settings.reduceBlanks,
                                     .wrap = m_settings.wrap,
                                     .joinLines = m_settings.joinLongText};
    // Reading the line is what chooses it.
    for (CScanExportIterText lines(record, request, 1); lines.Next();) {
    }
}

// ---- End ----

bool COenormExportDriver::End(bool aborted) {
    // A false result from the base makes the export incomplete, and the file is then discarded
    // instead of closed. Without a writer, as after a cancelled sheet, the base's result is
    // returned unchanged.
    bool complete = CScanExportDriver::End(aborted);
    if (m_writer && complete) {
        // The loss bits must be read before the close, which takes the writer over.
        for (const auto& [bit, loss] : {std::pair{onorm::kLossTextLines, OenormLoss::TextLines},
                                        std::pair{onorm::kLossSupplementLines, OenormLoss::Supplements}}) {
            if ((VunLvOnrmExpGetLosses(*m_writer) & bit) != 0) {
                m_losses.insert(loss);
            }
        }
        // Closing can still fail; the message about the file then takes the place of the loss
        // report.
        complete = VunLvOnrmExpClose(std::move(m_writer)) || VunFileFailed(FileMsg::CannotWrite, m_exportPath);
        if (complete) {
            ReportLosses();
        }
    } else if (m_writer) {
        VunLvOnrmExpDiscard(std::move(m_writer));
    }
    return complete;
}

// Collects a line for each kind of loss that occurred, in a fixed order, and hands them to the log
// and the window at the end. Empty lists add nothing, so an export without losses stays silent.
void COenormExportDriver::ReportLosses() {
    std::vector<chain> lines;
    if (!m_losses.empty()) {
        const std::vector<chain> names = VunResStringListGet(OenormMsg::LossNames);
        chain list;
        for (const OenormLoss loss : m_losses) {
            // The enum value is the index into the list of names, so both must keep the same
            // order. A loss beyond the end of the list is left out.
            if (const auto index = static_cast<std::size_t>(loss); index < names.size()) {
                list << (list.IsEmpty() ? "" : ", ") << names[index];
            }
        }
        lines.push_back(VunResChainArgGet(OenormMsg::NotWritten, list));
    }
    if (!m_positionsInAddedGroup.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::GroupAdded, m_addedGroup, m_positionsInAddedGroup.Text()));
    }
    if (!m_headerCuts.empty()) {
        chain list;
        for (const chain& cut : m_headerCuts) {
            list << (list.IsEmpty() ? "" : ", ") << cut;
        }
        lines.push_back(VunResChainArgGet(OenormMsg::HeaderCut, list));
    }
    // The map is sorted by the LV's unit, and so are these lines.
    for (const auto& [unit, cut] : m_unitCuts) {
        lines.push_back(VunResChainArgGet(OenormMsg::UnitCut, unit, cut.written, cut.positions.Text()));
    }
    if (!m_roundedNumbers.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::NumbersRounded, m_roundedNumbers.Text()));
    }
    if (!m_cutShortTexts.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::ShortTextsCut, m_cutShortTexts.Text()));
    }
    if (!m_lumpSums.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::LumpSumsLost, m_lumpSums.Text()));
    }
    if (!m_alternativeGroups.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::AlternativeGroupsLost, m_alternativeGroups.Text()));
    }
    if (!m_basePositions.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::BasePositionsLost, m_basePositions.Text()));
    }
    if (!m_alternativeNumbers.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::AlternativeNumbersLost, m_alternativeNumbers.Text()));
    }
    if (!m_alternativeSerials.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::AlternativeSerialsCounted, m_alternativeSerials.Text()));
    }
    if (!m_provisionalTotals.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::ProvisionalTotalsLost, m_provisionalTotals.Text()));
    }
    if (!m_quantitiesWritten.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::QuantitiesWritten, m_quantitiesWritten.Text()));
    }
    if (!m_references.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::ReferencesLost, m_references.Text()));
    }
    if (!m_notApplicable.IsEmpty()) {
        lines.push_back(VunResChainArgGet(OenormMsg::NotApplicableLost, m_notApplicable.Text()));
    }
    std::ranges::move(m_recordLosses.LossTexts(), std::back_inserter(lines));
    std::ranges::move(m_formatLosses.Texts(OenormMsg::FormattingLost), std::back_inserter(lines));
    if (m_headCatalogs) {
        lines.push_back(VunResText(OenormMsg::HeadCatalogsLost));
    }
    // Each is a line of the log of its own; the window shows them together.
    bool show = !lines.empty() && !VunLogIsActive();
    chain text;
    for (const chain& line : lines) {
        // With a log active, the window appears only if VunLogFileMsgOut returns true for at least
        // one line; without one, any line is enough. The operator |= still evaluates its right
        // side when show is already true, so each line reaches the log, which || would prevent.
        show |= VunLogIsActive() && VunLogFileMsgOut({}, line);
        text << (text.IsEmpty() ? "" : "\n\n") << line;
    }
    if (show) {
        VunMsgBox(text, VunResText(Msg::MessageCaption), {MessageIcon::Information, MessageButtons::Ok});
    }
}

// Answers two kinds of question; for any other it returns true as well and leaves the buffer
// untouched.
bool COenormExportDriver::InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) {
    if (type == ScanExpInfoType::ExportPath) {
        buffer.exportPath = m_exportPath;
    } else if (type == ScanExpInfoType::Quiet) {
        buffer.quiet = IsBatch();
    }
    return true;
}
