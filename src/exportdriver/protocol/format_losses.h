// What of the formatting of texts a format has no place for: one list of OZs for each kind.
#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "base/texts/text_table.h"
#include "lvmodel/driver/position_list.h"
#include "lvmodel/values/text.h"

struct CVunLvObject;

class FormatLosses {
public:
    // What a text keeps of its formatting where it goes from markup to RTF or back: all but the table form, whose
    // rows become lines with tabs.
    static constexpr richtext::Formatting kKeptBetweenForms =
        richtext::Formatting::Bold | richtext::Formatting::Italic | richtext::Formatting::Underline |
        richtext::Formatting::Picture;
    static constexpr richtext::Formatting kAll = kKeptBetweenForms | richtext::Formatting::Table;

    // What the format keeps of a text's formatting where the text comes from markup, and where it comes from RTF;
    // a format of plain lines keeps nothing.
    explicit FormatLosses(richtext::Formatting keptOfMarkup = richtext::Formatting::None,
                          richtext::Formatting keptOfRtf = richtext::Formatting::None)
        : m_keptOfMarkup(keptOfMarkup), m_keptOfRtf(keptOfRtf) {}

    void Clear();
    // The text of a position, or of a part of it such as a sub-description: `number` counts the groups and positions
    // of the export in their order.
    void Add(std::size_t number, std::string_view oz, const LvText& text) {
        Add(number, oz, text.formatting, text.formattingFromRtf);
    }
    void Add(std::size_t number, std::string_view oz, richtext::Formatting formatting, bool fromRtf = false) {
        if (formatting != richtext::Formatting::None) {
            AddLost(number, oz, formatting, Kept(fromRtf), false);
        }
    }
    // The title of a group, which the texts in the group that lose the same need not name again. `plain` where the
    // format writes titles as plain text.
    void AddTitle(std::size_t number, std::string_view oz, const LvText& title, bool plain = false) {
        AddTitle(number, oz, title.formatting, title.formattingFromRtf, plain);
    }
    void AddTitle(std::size_t number, std::string_view oz, richtext::Formatting formatting, bool fromRtf = false,
                  bool plain = false) {
        if (formatting != richtext::Formatting::None) {
            AddLost(number, oz, formatting, plain ? richtext::Formatting::None : Kept(fromRtf), true);
        }
    }
    // A text that goes as plain text in a format that keeps the formatting of others.
    void AddPlain(std::size_t number, std::string_view oz, const LvText& text) {
        if (text.formatting != richtext::Formatting::None) {
            AddLost(number, oz, text.formatting, richtext::Formatting::None, false);
        }
    }
    // A text that has no OZ, such as a note or an execution description, by the OZ of its group ("LV" at the top),
    // once for each kind.
    void AddInGroup(std::string_view groupOz, const LvText& text) {
        AddInGroup(groupOz, text.formatting, text.formattingFromRtf);
    }
    void AddInGroup(std::string_view groupOz, richtext::Formatting formatting, bool fromRtf = false) {
        if (formatting != richtext::Formatting::None) {
            AddLost(kApart, groupOz.empty() ? std::string_view("LV") : groupOz, formatting, Kept(fromRtf), true);
        }
    }
    // The texts of an LV object of the scanned document: a group's title, a position's text; those of a note or an
    // execution description by the group, and the head's preliminary remarks as "LV".
    void AddObject(std::size_t number, std::string_view oz, const CVunLvObject& object);
    void AddObjectInGroup(std::string_view groupOz, const CVunLvObject& object);

    // One text for each kind lost, made of `text` with the kind's name and the OZs.
    std::vector<chain> Texts(TextId text) const;

private:
    // A number that continues no run.
    static constexpr std::size_t kApart = static_cast<std::size_t>(-2);

    richtext::Formatting Kept(bool fromRtf) const { return fromRtf ? m_keptOfRtf : m_keptOfMarkup; }
    // `group`: the OZ is a group's, which is named once for each kind.
    void AddLost(std::size_t number, std::string_view oz, richtext::Formatting formatting, richtext::Formatting kept,
                 bool group);

    richtext::Formatting m_keptOfMarkup;
    richtext::Formatting m_keptOfRtf;
    std::array<PositionList, richtext::kFormattingKinds> m_lists;
    std::array<chain, richtext::kFormattingKinds> m_named;  // the OZ named last: a position's next text names it not
    std::array<std::set<chain>, richtext::kFormattingKinds> m_groups;  // named
};
