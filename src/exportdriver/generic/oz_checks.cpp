// The first pass of the LV-building drivers: every OZ, the mask, and the choice of a short text.
#include <algorithm>

#include "base/gaeb90/oz_mask.h"
#include "base/messages.h"
#include "exportdriver/driver/record_text.h"
#include "exportdriver/export_texts.h"
#include "exportdriver/generic/generic_export_driver.h"
#include "platform/os/code_page.h"
#include "scanline/oz.h"

namespace {

chain MaskTextOf(const ScanExpOzDimRec& found) {
    return BuildOzMask(std::span(found.widths).first(std::clamp(found.levels, 0, kScanExpMaxLevels)), found.hasIndex);
}

}  // namespace

ScanExpOzResult CGenericExportDriver::CheckOz(ScanExpOzRec& oz) {
    if (oz.parts.empty()) {
        return ScanExpOzResult::NoOz;
    }
    if (const std::optional<char> invalid = FindInvalidOzCharacter(oz.parts)) {
        oz.message = VunResChainArgGet(ExportMsg::InvalidOzCharacter, *invalid);
        return ScanExpOzResult::Rejected;
    }
    const int order = CompareOz(oz.previousParts, oz.parts);
    if (order == 0 || (order > 0 && m_options.checkAscending)) {
        oz.message = order == 0 ? ExportMsg::OzRepeated : ExportMsg::OzDescends;
        return ScanExpOzResult::Rejected;
    }
    return ScanExpOzResult::Accepted;
}

std::optional<char> CGenericExportDriver::FindInvalidOzCharacter(const OzParts& parts) const {
    for (const chain& part : parts) {
        if (!part.IsEmpty() && IsOmittedOzPart(part)) {
            if (!m_omittedLevelsAllowed && !m_alphanumericOzAllowed) {
                return '_';
            }
            continue;
        }
        const bool mayBeIndex = m_options.indexAllowed && parts.size() >= 2 && &part == &parts.back() &&
                                part.Len() <= m_options.maxIndexLength;
        for (const char c : part) {
            if (IsDigit(c)) {
                continue;
            }
            const bool isLetter = IsAnsiAlpha(c) || m_options.extraOzCharacters.Find(c) >= 0;
            if (!(isLetter && (m_alphanumericOzAllowed || mayBeIndex))) {
                return c;
            }
        }
    }
    return std::nullopt;
}

ScanExpOzDimResult CGenericExportDriver::CheckOzDim(ScanExpOzDimRec& found) {
    m_alphanumericOzUsed = m_alphanumericOzAllowed && found.hasLetters;
    found.message = found.ozCount == 0 ? chain(ExportMsg::NoOzFound) : SettleMask(found);
    return found.message.IsEmpty() && !m_options.confirmMask ? ScanExpOzDimResult::Settled
                                                             : ScanExpOzDimResult::Confirm;
}

// Returns what is wrong with the mask.
chain CGenericExportDriver::SettleMask(ScanExpOzDimRec& found) {
    const bool hasPreset = !m_options.presetMask.IsEmpty();
    if (hasPreset) {
        found.hasIndex = IndexFlagForMask(found, m_options.presetMask.ToSimpleMaskText());
    }
    // The caller must count the group levels as the mask does.
    found.hasIndex = found.hasIndex && m_options.indexAllowed;
    NarrowForGaeb90(found);

    chain text = MaskTextOf(found);
    chain message = CheckMaskText(text);
    if (!message.IsEmpty() && GetExportType() == LvExportType::Gaeb90 && !found.widestOz.IsEmpty()) {
        message << ' ' << VunResChainArgGet(ExportMsg::WidestOz, found.widestOz);
    }
    m_foundMask = LvOzMask::FromMaskText(text);
    // An LV of a newer format often reserves more places than GAEB 90 has, without using them.
    chain preset = m_options.presetMask.ToSimpleMaskText();
    const bool isPresetTooWide =
        GetExportType() == LvExportType::Gaeb90 && message.IsEmpty() && !CheckMaskText(preset).IsEmpty();
    SetExportMask(hasPreset && !isPresetTooWide ? m_options.presetMask : m_foundMask);
    return MaskFits(m_exportLayout, found) ? message : chain(ExportMsg::MaskTooSmall);
}

// GAEB 90 has nine places. An LV of a newer format often fills its levels with zeros up to more: as numbers, its OZs
// may still fit, as they would if the same levels were filled with blanks.
void CGenericExportDriver::NarrowForGaeb90(ScanExpOzDimRec& found) const {
    chain mask = MaskTextOf(found);
    if (GetExportType() != LvExportType::Gaeb90 || CheckMaskText(mask).IsEmpty()) {
        return;
    }
    ScanExpOzDimRec narrowed = found;
    narrowed.widths = found.numberWidths;
    mask = MaskTextOf(narrowed);
    if (CheckMaskText(mask).IsEmpty()) {
        found.widths = found.numberWidths;
    }
}

// Empty when the format can hold the mask.
chain CGenericExportDriver::CheckMaskText(chain& mask) const {
    const VunGaebMaskOptions options{.longMode = GetExportType() != LvExportType::Gaeb90,
                                     .allowLongIndex = m_options.tolerateLongIndex,
                                     .allowMoreLevels = m_options.tolerateMoreLevels};
    VunGaebMaskCheck check = VunCheckGaebOzMaske(mask, options);
    // GAEB 90 gives the number of a Los a record of its own; its OZs are those within the Los.
    if (m_hasLots && LvExportTypeFamily(GetExportType()) == LvExportType::Gaeb90) {
        chain withinLos = VunGaebOzMaskWithinLos(mask);
        check = VunCheckGaebOzMaske(withinLos, options);
    }
    return check ? chain() : check.text;
}

void CGenericExportDriver::SetExportMask(const LvOzMask& mask) {
    m_exportMask = mask;
    m_exportLayout = OzMaskParse(mask.ToSimpleMaskText());
}

bool CGenericExportDriver::CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
    switch (step) {
        case ScanExpOzFormStep::Init:
            if (found.ozCount == 0) {
                form.noOz = true;
                break;
            }
            form.maxWidths = {};
            form.hasIndex = form.hasIndex && m_options.indexAllowed;
            ResetMaskForm(form);
            break;
        case ScanExpOzFormStep::Reset:
            if (m_options.presetMask.IsEmpty()) {
                ResetMaskForm(form);
            }
            break;
        case ScanExpOzFormStep::Adopt: return AdoptMaskForm(found, form);
        case ScanExpOzFormStep::Edited: break;
    }
    return true;
}

bool CGenericExportDriver::AdoptMaskForm(const ScanExpOzDimRec& found, const ScanExpOzFormRec& form) {
    ScanExpOzDimRec chosen = found;
    chosen.hasIndex = form.hasIndex;
    m_foundMask = LvOzMask::FromMaskText(MaskTextOf(chosen));

    chain text = BuildOzMask(form.widths, true);
    if (const chain message = CheckMaskText(text); !message.IsEmpty()) {
        VunMsgOk(Msg::Verbatim, message);
        return false;
    }
    SetExportMask(LvOzMask::FromMaskText(text));
    return MaskFits(m_exportLayout, chosen) || VunMsgYesNo(ExportMsg::ContinueAnyway, ExportMsg::MaskTooSmall);
}

void CGenericExportDriver::ResetMaskForm(ScanExpOzFormRec& form) const {
    const bool hasIndex = m_options.presetMask.IsEmpty() ? form.hasIndex : m_exportLayout.hasIndex;
    form.widths = {};
    int entry = kScanExpMaxLevels - (hasIndex ? 1 : 2);
    for (int level = m_exportLayout.levels - 1; level >= 0 && entry >= 0; --level, --entry) {
        form.widths[entry] = m_exportLayout.widths[level];
    }
}

void CGenericExportDriver::KTextCheck(const ScanExpPosRec& record) {
    if (m_options.textVersion == ScanTextVersion::Lang) {
        return;
    }
    // Joined, the next line would lend its first words to the short text, and the long text would begin inside a
    // sentence. The chosen lines are joined when the short text is written.
    const ScanExpTextRequest request{
        .width = m_options.shortTextWidth, .reduceBlanks = m_options.reduceBlanks, .wrap = m_options.wrap};
    const int maxLines = m_options.textVersion == ScanTextVersion::Kurz ? 0 : m_options.maxShortTextLines;
    // Reading the lines is what chooses them.
    for (CScanExportIterText lines(record, request, maxLines); lines.Next();) {
    }
}
