/*
 * Finds units that are too long for a GAEB file and lump sums that a reader of the file would
 * misjudge, and reports the positions by OZ. AddPosition comes before the sub descriptions of its
 * position, because it sets the number and the OZ under which they are named. The kinds are
 * gathered whatever the format, and Report picks those that apply to it.
 */
#include "exportdriver/gaeb/unit_losses.h"

#include "base/strings.h"
#include "base/texts/text_table.h"
#include "base/texts/texts.h"
#include "platform/os/code_page.h"

namespace {

constexpr std::size_t kUnitWidth = 4;
constexpr std::string_view kLumpSumUnit = "psch";

namespace Msg {
constexpr TextId UnitsCut{9742};          // the format, the OZs
constexpr TextId LumpSumMarksLost{9743};  // the format, the OZs
constexpr TextId LumpSumsUnclear{9744};   // the format, the OZs
}  // namespace Msg

const TextTable kTexts(
    ThisModuleTexts(),
    {
        {Msg::UnitsCut, "Einheiten mit mehr als 4 Zeichen wurden gekürzt, da %s nur 4 Stellen für die Einheit hat: %s"},
        {Msg::LumpSumMarksLost,
         "Die Kennzeichnung als Pauschalposition wurde nicht ausgegeben, da %s eine Pauschalposition nur an der "
         "Einheit \"psch\" erkennt: %s"},
        {Msg::LumpSumsUnclear,
         "Ob eine Position mit der Einheit \"psch\" eine Pauschalposition ist, geht verloren, da %s es nur an Menge "
         "und Einheitspreis erkennt: %s"},
    });

bool IsCut(std::string_view unit) {
    return Trimmed(unit).size() > kUnitWidth;
}

}  // namespace

void UnitLosses::AddPosition(const CVunLvPosition& position, bool unitPriceWritten) {
    ++m_positions;
    m_lastOz = position.oz.GetShownText();
    if (IsCut(position.unit)) {
        AddCutUnit();
    }
    // The comparisons below use the unit as cut for the file: "pschl" becomes "psch" and can then
    // be read as a lump sum.
    const std::string_view writtenUnit = Trimmed(position.unit.View().substr(0, kUnitWidth));
    if (position.lumpSum.value_or(false) && !EqualsNoCase(writtenUnit, kLumpSumUnit)) {
        m_lumpSumMarks.Add(m_positions, m_lastOz);
    } else if (position.lumpSum.has_value() && EqualsNoCase(writtenUnit, kLumpSumUnit) &&
               *position.lumpSum != LvReadsAsLumpSum(writtenUnit, position.quantity,
                                                     unitPriceWritten ? position.unitPrice : LvNumber())) {
        // Here the reader's conclusion differs from the mark. It is drawn without a unit price
        // where the file gets none; an unset lumpSum states nothing that could be lost.
        m_unclearLumpSums.Add(m_positions, m_lastOz);
    }
}

void UnitLosses::AddSubDescription(const CVunLvUB& subDescription) {
    if (IsCut(subDescription.unit)) {
        AddCutUnit();
    }
}

void UnitLosses::AddCutUnit() {
    // Names a position once, even if its own unit and those of several sub descriptions are cut.
    // Positions count from 1, so the initial 0 of m_lastCut matches none of them.
    if (m_lastCut != m_positions) {
        m_cutUnits.Add(m_positions, m_lastOz);
        m_lastCut = m_positions;
    }
}

void UnitLosses::Report(CVunLvDriver& driver, std::string_view format, LumpSums lumpSums) const {
    if (!m_cutUnits.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::UnitsCut, format, m_cutUnits.Text()));
    }
    if (lumpSums == LumpSums::ByUnit && !m_lumpSumMarks.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::LumpSumMarksLost, format, m_lumpSumMarks.Text()));
    }
    if (lumpSums == LumpSums::ByUnit && !m_unclearLumpSums.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::LumpSumsUnclear, format, m_unclearLumpSums.Text()));
    }
}
