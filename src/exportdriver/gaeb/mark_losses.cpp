/*
 * Gathers the OZs of groups and positions whose marks the exported phase cannot hold, and reports
 * them by kind of mark. AddGroup and AddPosition get the set of marks that the file loses; a mark
 * that is both present and lost puts the OZ into the list of its kind, with groups and positions
 * kept apart. Report comes after the last of them and makes one note for each list that is not
 * empty. The bit of a LostMark doubles as its index into these lists.
 */
#include "exportdriver/gaeb/mark_losses.h"

#include <bit>

#include "base/texts/text_table.h"
#include "base/texts/texts.h"

namespace {

namespace Msg {
constexpr TextId GroupMarksLost{9745};     // the phase, the OZs
constexpr TextId PositionMarksLost{9746};  // the phase, the OZs
constexpr TextId MarksLost{9747};          // the kind of mark, the phase, the OZs
// The kinds of marks, as MarksLost names them.
constexpr TextId Provisional{9753};
constexpr TextId LeadDescription{9754};
constexpr TextId NotApplicableGroup{9755};
constexpr TextId NotApplicablePosition{9756};
constexpr TextId ToBeSurcharged{9757};
constexpr TextId Surcharge{9758};
constexpr TextId LumpSum{9759};
constexpr TextId FreeQuantity{9760};
constexpr TextId ChangeOrder{9761};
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
        {Msg::MarksLost,
         "Die Kennzeichnung als %s wurde nicht ausgegeben, da die Datenart %s dieses Formats keinen Platz dafür hat: "
         "%s"},
        {Msg::Provisional, "Bedarfsposition"},
        {Msg::LeadDescription, "Leitbeschreibung"},
        {Msg::NotApplicableGroup, "entfallende Gruppe"},
        {Msg::NotApplicablePosition, "entfallende Position"},
        {Msg::ToBeSurcharged, "zuschlagsfähige Position"},
        {Msg::Surcharge, "Zuschlagsposition"},
        {Msg::LumpSum, "Pauschalposition"},
        {Msg::FreeQuantity, "Position mit vom Bieter anzugebender Menge"},
        {Msg::ChangeOrder, "Nachtrag"},
    });

// The order in which Report gives its notes, after those for the alternatives. A kind that is
// absent here would be gathered but not reported.
constexpr LostMark kKindsInOrder[] = {
    LostMark::Alternative,   LostMark::Provisional,    LostMark::LeadDescription,
    LostMark::NotApplicable, LostMark::ToBeSurcharged, LostMark::Surcharge,
    LostMark::LumpSum,       LostMark::FreeQuantity,   LostMark::ChangeOrder,
};

std::size_t IndexOf(LostMark mark) {
    // Counts the zero bits below the mark's single bit: LumpSum is 1 << 6, so its list is at index
    // 6. This holds for one mark at a time; a value of 0 would give an index past the end of the
    // lists.
    return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mark)));
}

// What a group's or a position's mark of that kind is called; the alternatives have notes of their own.
TextId KindName(LostMark mark, bool isGroup) {
    switch (mark) {
        case LostMark::Provisional: return Msg::Provisional;
        case LostMark::LeadDescription: return Msg::LeadDescription;
        case LostMark::NotApplicable: return isGroup ? Msg::NotApplicableGroup : Msg::NotApplicablePosition;
        case LostMark::ToBeSurcharged: return Msg::ToBeSurcharged;
        case LostMark::Surcharge: return Msg::Surcharge;
        case LostMark::LumpSum: return Msg::LumpSum;
        case LostMark::FreeQuantity: return Msg::FreeQuantity;
        // Alternative is listed only to complete the switch; Report skips it before asking for a
        // name.
        case LostMark::ChangeOrder:
        case LostMark::Alternative: break;
    }
    return Msg::ChangeOrder;
}

bool IsAlternative(const LvAusfArt& art) {
    // Base kinds count as well as alternative ones, since whatever is not Normal carries the mark.
    return art.kind != LvAusfArt::Kind::Normal;
}

// The parameter takes arrays of exactly 9 lists, so a new kind of mark needs this size and kKinds
// raised together.
void Note(PositionList (&lists)[9], LostMarks lost, LostMark mark, bool isMarked, std::size_t number,
          std::string_view oz) {
    if (isMarked && lost.Has(mark)) {
        lists[IndexOf(mark)].Add(number, oz);
    }
}

}  // namespace

void MarkLosses::AddGroup(const CVunLvGruppe& group, LostMarks lost) {
    // Counted for each group, marked or not, so that the number tells its place in the order of
    // the LV; positions have a count of their own.
    ++m_groups;
    const chain oz = group.oz.GetShownText();
    Note(m_groupMarks, lost, LostMark::Alternative, IsAlternative(group.ausfArt), m_groups, oz);
    Note(m_groupMarks, lost, LostMark::NotApplicable, group.notApplicable, m_groups, oz);
    Note(m_groupMarks, lost, LostMark::ChangeOrder, !group.changeOrderNo.IsEmpty(), m_groups, oz);
}

void MarkLosses::AddPosition(const CVunLvPosition& position, LostMarks lost, bool isSurcharge) {
    ++m_positions;
    const chain oz = position.oz.GetShownText();
    const std::size_t number = m_positions;
    Note(m_positionMarks, lost, LostMark::Alternative, IsAlternative(position.ausfArt), number, oz);
    Note(m_positionMarks, lost, LostMark::Provisional, position.bedarfArt.kind != LvBedarfArt::Kind::Normal, number,
         oz);
    Note(m_positionMarks, lost, LostMark::LeadDescription, position.leadDescription, number, oz);
    Note(m_positionMarks, lost, LostMark::NotApplicable, position.notApplicable, number, oz);
    Note(m_positionMarks, lost, LostMark::ToBeSurcharged, position.toBeSurcharged, number, oz);
    // The caller has to tell this, as nothing in the position is asked for it.
    Note(m_positionMarks, lost, LostMark::Surcharge, isSurcharge, number, oz);
    // A position that leaves open whether it is a lump sum has no mark to lose.
    Note(m_positionMarks, lost, LostMark::LumpSum, position.lumpSum.value_or(false), number, oz);
    Note(m_positionMarks, lost, LostMark::FreeQuantity, position.freeQuantity, number, oz);
    Note(m_positionMarks, lost, LostMark::ChangeOrder, !position.Details().changeOrderNo.IsEmpty(), number, oz);
}

void MarkLosses::Report(CVunLvDriver& driver, std::string_view phase) const {
    const PositionList& groups = m_groupMarks[IndexOf(LostMark::Alternative)];
    if (!groups.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::GroupMarksLost, phase, groups.Text()));
    }
    const PositionList& positions = m_positionMarks[IndexOf(LostMark::Alternative)];
    if (!positions.IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::PositionMarksLost, phase, positions.Text()));
    }
    for (const LostMark mark : kKindsInOrder) {
        if (mark == LostMark::Alternative) {
            continue;
        }
        // Within a kind, the note for groups comes before the one for positions. AddGroup fills no
        // list for kinds such as LumpSum, so those give a note for positions at most.
        for (const bool isGroup : {true, false}) {
            const PositionList& list = (isGroup ? m_groupMarks : m_positionMarks)[IndexOf(mark)];
            if (!list.IsEmpty()) {
                driver.AddNote(
                    VunResChainArgGet(Msg::MarksLost, VunResText(KindName(mark, isGroup)), phase, list.Text()));
            }
        }
    }
}
