/*
 * Follows the elements of an LV in their order and derives from each OZ which groups must end
 * before the element is written. Open groups sit in an array by level, with the Los around them
 * and the LV outermost. Each position adds its total to the innermost open one, and whatever
 * closes hands its final amount to the next one out. The sums are therefore right only if inner
 * levels close before outer ones and before the next element is counted.
 */
#include "base/gaeb90/write/structure_writer.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/strings.h"

namespace gaeb90 {
namespace {

constexpr int kAmountDecimals = 2;

// What a group or Los with these sums adds to the one around it.
double FinalAmountOf(const VunLvGaebSums& sums) {
    // A value of 0 means not given. A lump sum replaces everything else, and a discount amount
    // goes before a factor: a total of 1000 with an amount of 30 gives 970, with only a factor of
    // 0.95 it gives 950.
    if (sums.lumpSum != 0) {
        return sums.lumpSum;
    }
    if (sums.discountAmount != 0) {
        return VunRound(sums.total - sums.discountAmount, kAmountDecimals);
    }
    return sums.discountFactor != 0 ? VunRound(sums.total * sums.discountFactor, kAmountDecimals) : sums.total;
}

}  // namespace

void StructureWriter::Write(const VunLvGaebPos& element, const Attachments& attached) {
    switch (element.kind) {
        case VunLvGaebKind::Los:
            // The previous Los, with its groups, has to end before the record of the new one is
            // written and `m_los` is replaced.
            CloseLos();
            m_records.WriteLos(element, attached);
            m_los = {element.losNumber, element.sums};
            break;
        case VunLvGaebKind::Group:
        case VunLvGaebKind::InferredGroup: WriteGroup(element, attached); break;
        case VunLvGaebKind::Position: WritePosition(element, attached); break;
        case VunLvGaebKind::SubDescription: m_records.WriteSubDescription(element, attached); break;
        case VunLvGaebKind::Hint:
            CloseGroups(element.depth);
            m_records.WriteHint(element, attached);
            break;
        case VunLvGaebKind::Execution:
            CloseGroups(element.depth);
            m_records.WriteExecution(element, attached);
            break;
        case VunLvGaebKind::ExecutionText: m_records.WriteExecutionText(element, attached); break;
        case VunLvGaebKind::None: break;
    }
}

void StructureWriter::WriteEnd(std::span<const VunLvGaebParagraph> regulations) {
    // Closing comes first because it adds the last Los, or the groups outside any Los, to
    // `m_lvComputed`.
    CloseLos();
    m_records.WriteEnd(regulations, VunRound(m_lvComputed, kAmountDecimals));
}

chain StructureWriter::OzOf(const VunLvGaebPos& element) const {
    chain oz = element.oz;
    if (IsBlank(oz)) {
        oz.Empty();
        const std::vector<std::string_view> parts = Split(element.dottedOz, '.');
        for (int i = 0; i < std::ssize(parts); ++i) {
            const chain part = chain(parts[i]).BlanksRemove();
            // The width is at least the length of the part, so a part of three characters at a
            // level of two places asks for three. Parts beyond the scheme ask for their own
            // length.
            const int places = i < m_scheme.Parts() ? m_scheme.Places()[i] : 0;
            oz += VunStrAdjustRight(part, std::max(places, part.Len()));
        }
    }
    if (!m_output.Options().keepUnderscores) {
        for (int level = 0; level < m_scheme.GroupLevels(); ++level) {
            const int places = m_scheme.Places()[level];
            // Only a level made up entirely of underscores is blanked: "__" at two places becomes
            // blank and counts as skipped in ParentLevel, while "_1" stays.
            if (std::ranges::count(m_scheme.Part(oz, level), '_') == places) {
                std::fill_n(oz.Str().data() + m_scheme.Length(level), places, ' ');
            }
        }
    }
    return oz;
}

void StructureWriter::WriteGroup(const VunLvGaebPos& group, const Attachments& attached) {
    // Besides reporting the fault, this return protects the `clamp` below, which is undefined when
    // its upper bound is less than 1.
    if (m_scheme.GroupLevels() == 0) {
        m_output.Report(VunLvGaebFault::NoGroupLevels);
        return;
    }
    const chain oz = OzOf(group);
    if (oz.IsEmpty()) {
        m_output.Report(VunLvGaebFault::NoOz);
    }
    const int level = std::clamp(m_scheme.PartsOf(oz), 1, m_scheme.GroupLevels());
    // Ends the group open at this level, all deeper ones, and also any level that the OZ skips.
    // With levels 1 to 3 open, a new group at level 3 whose second part is blank has parent 1, so
    // levels 3 and 2 close.
    CloseGroups(ParentLevel(oz, level) + 1);
    // Without a number at its own level the group gets no record and no open entry, so no end is
    // written for it either.
    if (!IsBlank(m_scheme.Part(oz, level - 1))) {
        m_groups[level - 1] = {oz, group.sums};
        m_records.WriteGroup(group, oz, attached);
    }
}

void StructureWriter::WritePosition(const VunLvGaebPos& position, const Attachments& attached) {
    const chain oz = OzOf(position);
    // A position counts as one level below the deepest group. If its OZ names every group level,
    // nothing closes; the new total is added only after this, so that it reaches the right group.
    CloseGroups(ParentLevel(oz, m_scheme.GroupLevels() + 1) + 1);
    m_records.WritePosition(position, oz, attached);
    InnermostComputed() += m_records.CountedTotal(position);
}

// The deepest level above `level` that the OZ does not skip; 0 is the LV itself.
int StructureWriter::ParentLevel(std::string_view oz, int level) const {
    int parent = level - 1;
    while (parent > 0 && IsBlank(m_scheme.Part(oz, parent - 1))) {
        --parent;
    }
    return parent;
}

// A level of 0 is unknown, and closes nothing.
void StructureWriter::CloseGroups(int fromLevel) {
    for (int level = m_scheme.GroupLevels(); fromLevel > 0 && level >= fromLevel; --level) {
        // The slot is emptied before InnermostComputed is asked; otherwise the group would add its
        // final amount to itself and not to the one around it.
        const Open group = std::exchange(m_groups[level - 1], {});
        if (!group.name.IsEmpty()) {
            const VunLvGaebSums sums = SumsOf(group);
            m_records.WriteGroupEnd(group.name, sums);
            InnermostComputed() += FinalAmountOf(sums);
        }
    }
}

void StructureWriter::CloseLos() {
    // The groups must close first, since their amounts are part of what the Los computes. With no
    // Los open they have gone straight to the LV, and `m_los` adds 0.
    CloseGroups(1);
    const VunLvGaebSums sums = SumsOf(m_los);
    m_records.WriteLosEnd(m_los.name, sums);
    m_los = {};
    m_lvComputed += FinalAmountOf(sums);
}

VunLvGaebSums StructureWriter::SumsOf(const Open& open) const {
    VunLvGaebSums sums = open.sums;
    // A given total is never replaced. In a bid a total of 0 counts as not given.
    if (sums.total == 0 && m_records.ComputesGroupSums()) {
        sums.total = VunRound(open.computed, kAmountDecimals);
    }
    return sums;
}

double& StructureWriter::InnermostComputed() {
    // Searches from the deepest level outwards; levels without a name are not open and are passed
    // over.
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group) {
        if (!group->name.IsEmpty()) {
            return group->computed;
        }
    }
    return m_los.name.IsEmpty() ? m_lvComputed : m_los.computed;
}

}  // namespace gaeb90
