/*
 * Finds out which kinds of formatting the texts of an export lose and lists the OZs under each
 * kind. AddObject and AddObjectInGroup take the formatting from an object by its type; like the
 * inline adders of the class they lead to AddLost, which takes away what the format keeps and
 * leaves out repeats. Objects have to come in the order of the export, since a repeat outside
 * groups is seen only against the OZ named last.
 */
#include "exportdriver/protocol/format_losses.h"

#include "base/texts/texts.h"
#include "exportdriver/export_texts.h"
#include "lvmodel/objects/group.h"
#include "lvmodel/objects/header.h"
#include "lvmodel/objects/position.h"

namespace {

// What of their formatting the object's own texts lose, and whether they come from RTF.
std::pair<richtext::Formatting, bool> FormattingOf(const CVunLvObject& object) {
    // Stays null for an object of another type, which then counts as having no formatting.
    const LvText* text = nullptr;
    if (const auto* position = dynamic_cast<const CVunLvPosition*>(&object)) {
        text = &position->description.text;
    } else if (const auto* group = dynamic_cast<const CVunLvGruppe*>(&object)) {
        text = &group->title;
    } else if (const auto* note = dynamic_cast<const CVunLvHinweistext*>(&object)) {
        text = &note->description.text;
    } else if (const auto* subDescription = dynamic_cast<const CVunLvUB*>(&object)) {
        text = &subDescription->description.text;
    } else if (const auto* execution = dynamic_cast<const CVunLvAusfBeschreibung*>(&object)) {
        richtext::Formatting formatting = richtext::Formatting::None;
        bool fromRtf = false;
        for (const LvDescription& description : execution->descriptions) {
            formatting |= description.text.formatting;
            // One description from RTF is enough for the joined formatting to be measured against
            // what is kept of RTF.
            fromRtf = fromRtf || description.text.formattingFromRtf;
        }
        return {formatting, fromRtf};
    } else if (const auto* header = dynamic_cast<const CVunLvHeader*>(&object)) {
        // The preliminary remarks, whichever of them a record holds.
        richtext::Formatting formatting = richtext::Formatting::None;
        bool fromRtf = false;
        for (const LvText& remark : header->preliminaryRemarks) {
            formatting |= remark.formatting;
            fromRtf = fromRtf || remark.formattingFromRtf;
        }
        return {formatting, fromRtf};
    }
    return text ? std::pair{text->formatting, text->formattingFromRtf} : std::pair{richtext::Formatting::None, false};
}

}  // namespace

void FormatLosses::Clear() {
    m_lists = {};
    m_named = {};
    m_groups = {};
}

void FormatLosses::AddLost(std::size_t number, std::string_view oz, richtext::Formatting formatting,
                           richtext::Formatting kept, bool group) {
    // Bold and Table in a text, with Bold kept, leave only Table.
    const unsigned lost = static_cast<unsigned>(formatting) & ~static_cast<unsigned>(kept);
    for (std::size_t kind = 0; kind < richtext::kFormattingKinds; ++kind) {
        // The order of the tests counts: emplace also records the OZ, so it may run only for a
        // kind that is really lost. The set is needed beside m_named because groups come back:
        // after 01, 02 and 01 again the OZ named last is 02, and only the set knows 01.
        if ((lost & (1U << kind)) == 0 || m_named[kind].View() == oz || (group && !m_groups[kind].emplace(oz).second)) {
            continue;
        }
        m_lists[kind].Add(number, oz);
        m_named[kind] = chain(oz);
    }
}

void FormatLosses::AddObject(std::size_t number, std::string_view oz, const CVunLvObject& object) {
    const auto [formatting, fromRtf] = FormattingOf(object);
    if (dynamic_cast<const CVunLvGruppe*>(&object)) {
        // Goes through the set of groups, so that a later note in this group with the same loss
        // adds nothing.
        AddTitle(number, oz, formatting, fromRtf);
    } else {
        Add(number, oz, formatting, fromRtf);
    }
}

void FormatLosses::AddObjectInGroup(std::string_view groupOz, const CVunLvObject& object) {
    const auto [formatting, fromRtf] = FormattingOf(object);
    AddInGroup(groupOz, formatting, fromRtf);
}

std::vector<chain> FormatLosses::Texts(TextId text) const {
    std::vector<chain> texts;
    for (std::size_t kind = 0; kind < richtext::kFormattingKinds; ++kind) {
        if (!m_lists[kind].IsEmpty()) {
            const chain name(VunResText(TextId(ExportMsg::FormattingNames.number + kind)));
            texts.push_back(VunResChainArgGet(text, name, m_lists[kind].Text()));
        }
    }
    return texts;
}
