/*
 * Keeps the user's choice of what to check in an LV and leads from finding to finding. kChoices
 * ties each setting to its profile key and its line flags, so reading, writing and Elements follow
 * the same rows. LvCheck hands a choice to a CScanExaminePos walk. Every step passes through
 * Search, and at the end of the LV EndOfLv only notes whether a suspended export is to go on.
 * Close has to follow, as it alone resumes the export.
 */
#include "workbench/check/lv_check.h"

#include <utility>

#include "base/messages.h"
#include "workbench/check/check_texts.h"
#include "workbench/document/scan_doc.h"

namespace {

constexpr std::string_view kSection = "Pruefung";

struct ChoiceRow {
    std::string_view key;
    bool LvCheckChoice::*value;
    ScanLineFlags elements;
};

// The Start row carries no element flag, so a choice with only fromCursor set still gives None and
// Validate refuses it.
constexpr ChoiceRow kChoices[] = {
    {"Start", &LvCheckChoice::fromCursor, ScanLineFlags::None},
    {"Mengen", &LvCheckChoice::quantities, ScanLineFlags::Quantity},
    {"Einheitspreise", &LvCheckChoice::unitPrices, ScanLineFlags::UnitPrice},
    {"Gesamtpreise", &LvCheckChoice::totalPrices, ScanLineFlags::TotalPrice},
    {"Positionsarten", &LvCheckChoice::kinds, ScanLineFlags::AnyKind},
};

}  // namespace

LvCheckChoice LvCheckChoice::Read(const os::IniFile& userProfile) {
    LvCheckChoice choice;
    for (const ChoiceRow& row : kChoices) {
        // The member's own initialiser is the default: with no stored entry, Mengen stays 1 and
        // Einheitspreise 0.
        choice.*row.value = userProfile.GetInt(kSection, row.key, choice.*row.value ? 1 : 0) != 0;
    }
    return choice;
}

void LvCheckChoice::Write(const os::IniFile& userProfile) const {
    const os::IniBatch batch;
    for (const ChoiceRow& row : kChoices) {
        userProfile.Set(kSection, row.key, this->*row.value ? "1" : "0");
    }
}

ScanLineFlags LvCheckChoice::Elements() const {
    ScanLineFlags elements = ScanLineFlags::None;
    for (const ChoiceRow& row : kChoices) {
        if (this->*row.value) {
            elements |= row.elements;
        }
    }
    return elements;
}

bool LvCheckChoice::Validate() const {
    if (Elements() == ScanLineFlags::None) {
        VunMsgOk(CheckMsg::ChooseElement);
        return false;
    }
    return true;
}

bool LvCheck::CanStart(const CheckedExport& run) {
    if (!run.GetOzLevels().IsKnown()) {
        VunMsgOk(CheckMsg::ExportFirst);
        return false;
    }
    return true;
}

LvCheck::LvCheck(CScanDoc& document, CheckedExport& run, const LvCheckChoice& choice, int caretLine,
                 bool recognizeAgain)
    : m_document(document), m_run(run), m_walk(document, choice.Elements()) {
    m_walk.SetStartLine(choice.fromCursor ? caretLine : 1);
    m_walk.SetRecognizeAgain(recognizeAgain);
}

void LvCheck::Close() {
    // exchange clears the answer, so a second Close does not resume the export again.
    if (std::exchange(m_continueExport, false)) {
        m_run.Resume();
    } else {
        m_run.AbortSuspended();
    }
}

void LvCheck::SetHidden(LvFindings finding, bool hidden) {
    const LvFindings enabled = m_walk.Counters().GetEnabled();
    m_walk.Counters().SetEnabled(hidden ? enabled & ~finding : enabled | finding);
}

bool LvCheck::Search(CScanExaminePos::From from) {
    if (m_document.GetLineCount() == 0 || !m_run.GetOzLevels().IsKnown()) {
        VunMsgOk(CheckMsg::CannotContinue);
        m_run.AbortSuspended();
        return false;
    }
    m_document.FlushLines();
    if (m_document.Format().IsChanged()) {
        // The flag is cleared before the question, so a No does not bring the question up again at
        // the next search. The lines are recognised again either way.
        m_document.Format().SetChanged(false);
        m_walk.SetRecognizeAgain(true);
        if (VunMsgYesNo(CheckMsg::RepeatFromStart)) {
            from = CScanExaminePos::From::LvStart;
        }
    }
    if (m_walk.FindNext(from, m_run.GetOzLevels())) {
        return true;
    }
    EndOfLv();
    return false;
}

void LvCheck::EndOfLv() {
    if (m_run.IsSuspended()) {
        m_continueExport = VunMsgYesNo(CheckMsg::EndStartExport);
    } else {
        VunMsgOk(CheckMsg::EndOfLv);
    }
}
