/*
 * Collects the groups and positions whose mark as base or alternative the file cannot hold, and
 * reports them in at most two notes. The Add methods take each element in the order of the LV and
 * count groups and positions apart; Report then turns the two lists into text.
 */
#include "exportdriver/gaeb/alternative_losses.h"

#include "base/texts/text_table.h"
#include "base/texts/texts.h"

namespace {

namespace Msg {
constexpr TextId GroupMarksLost{9745};     // the phase, the OZs
constexpr TextId PositionMarksLost{9746};  // the phase, the OZs
}  // namespace Msg

const TextTable kTexts(
    ThisModuleTexts(),
    {
        {Msg::GroupMarksLost,
         "Die Kennzeichnung als Grund- oder Alternativgruppe wurde nicht ausgegeben, da die Datenart %s dieses "
         "Formats keinen Platz dafür hat: %s"},
        {Msg::PositionMarksLost,
         "Die Kennzeichnung als Grund- oder Alternativposition wurde nicht ausgegeben, da die Datenart %s dieses "
         "Formats keinen Platz dafür hat: %s"},
    });

// Base executions are marked as well, not only the alternatives.
bool IsMarked(const LvAusfArt& art) {
    return art.kind != LvAusfArt::Kind::Normal;
}

}  // namespace

void AlternativeLosses::AddGroup(const CVunLvGruppe& group, bool isLost) {
    // Counts every group, whether its mark is lost or not, so that the list gets its true place:
    // if only the first and third lose theirs, it gets 1 and 3.
    ++m_groups;
    if (isLost && IsMarked(group.ausfArt)) {
        m_groupMarks.Add(m_groups, group.oz.GetShownText());
    }
}

void AlternativeLosses::AddPosition(const CVunLvPosition& position, bool isLost) {
    ++m_positions;
    if (isLost && IsMarked(position.ausfArt)) {
        m_positionMarks.Add(m_positions, position.oz.GetShownText());
    }
}

void AlternativeLosses::Report(CVunLvDriver& driver, std::string_view phase) const {
    if (!m_groupMarks.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::GroupMarksLost, phase, m_groupMarks.Text()));
    }
    if (!m_positionMarks.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::PositionMarksLost, phase, m_positionMarks.Text()));
    }
}
