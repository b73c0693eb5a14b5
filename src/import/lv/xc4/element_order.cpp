/*
 * Turns the free marks of XC4 elements into sortable paths and then into a regular OZ numbering.
 * Xc4MarkPaths joins an element's mark to the path built last one depth above, so it has to be fed
 * in document order. NumberXc4Elements takes the finished list, measures it, gives the elements
 * text keys through SortKey, sorts by them and counts new numbers in that order. The OZ mask comes
 * last, since its widths are known once the numbering is done.
 */
#include "import/lv/xc4/element_order.h"

#include <algorithm>
#include <string>

#include "base/strings.h"
#include "platform/os/trim.h"

namespace {

using Kind = LvOzValue::Kind;

// The group depth: an item's own mark, and its variant, lie below it.
int GroupDepth(const CXC4Oz& element) {
    const int levels = element.markOz.levels;
    switch (element.markOz.kind) {
        case Kind::Group: return levels;
        case Kind::Position: return levels - 1;
        default: return levels - 2;
    }
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.resize(std::max(width, padded.size()), ' ');
    return padded;
}

// The working values of one numbering, indexed by depth from 1.
struct Widths {
    std::vector<std::size_t> marks = std::vector<std::size_t>(kXc4MaxDepth + 2, 0);  // W
    std::size_t sequence = 0;                                                        // S
    int depth = 0;                                                                   // D
};

// Builds a text whose plain comparison gives the LV order. A construction part's key is the
// beginning of its items' keys, so the part sorts ahead of them; two parts with the same path get
// equal keys, and the items of both come after both.
chain SortKey(const CXC4Oz& element, const Widths& widths) {
    const int depth = GroupDepth(element);
    const bool isObject = element.markOz.kind == Kind::Group && !element.constructionPart;
    // Parts and items move to the deepest group level, with "0" in the levels skipped, while an
    // object keeps its own depth. With a deepest level of 3, part P in object A gets A, 0, P.
    const int pads = isObject ? 0 : widths.depth - depth;
    std::string key;
    const auto level = [&](int g) {
        key += Padded(Trimmed(element.markOz.GetLevelText(g).View()), widths.marks[g + 1]) + '.';
    };
    for (int g = 1; g < depth; ++g) {
        level(g);
    }
    for (int i = 0; i < pads; ++i) {
        key += "0.";
    }
    if (depth >= 1) {
        level(depth);
    }
    if (element.markOz.kind != Kind::Group) {
        // Right-aligned with blanks, numbers of unequal length compare by value: at a width of 3,
        // "  5" sorts before " 40" and "120".
        const std::string number = std::to_string(element.sequence);
        key += std::string(widths.sequence - std::min(widths.sequence, number.size()), ' ') + number;
    }
    return key;
}

}  // namespace

LvOzValue Xc4MarkPaths::Build(int depth, std::string_view mark, Kind kind, std::string_view variant) {
    chain own(mark);
    // A dot separates the levels of an OZ, so one inside a mark is hidden before the path is
    // joined: SO.01 with item 5 and variant a becomes SO~01.5.a.
    own.CharReplace('.', '~');
    chain text = own;
    if (depth > 1) {
        // An element always follows its parent in document order, so the path above it is there.
        const LvOzValue& above =
            static_cast<std::size_t>(depth - 1) <= m_byDepth.size() ? m_byDepth[depth - 2] : LvOzValue();
        text = (above.IsEmpty() ? chain("_") : above.formatted) + '.' + own;
    }
    if (kind != Kind::Group) {
        chain ownVariant(variant);
        ownVariant.CharReplace('.', '~');
        if (!Trimmed(ownVariant.View()).empty()) {
            text += '.' + ownVariant;
            kind = Kind::BelowPosition;
        } else {
            kind = Kind::Position;
        }
    }
    const LvOzValue markOz = LvOzValue::FromText(text, kind, true);
    if (m_byDepth.size() < static_cast<std::size_t>(depth)) {
        m_byDepth.resize(depth);
    }
    m_byDepth[depth - 1] = markOz;
    return markOz;
}

chain Xc4MarkText(const LvOzValue& markOz) {
    chain text = markOz.formatted;
    // The separators go first; in the other order the dots brought back from ~ would turn into
    // bars as well.
    text.CharReplace('.', '|');
    text.CharReplace('~', '.');
    return text;
}

std::optional<Xc4Numbering> NumberXc4Elements(std::vector<CXC4Oz> collected) {
    Widths widths;
    for (const CXC4Oz& element : collected) {
        const int depth = GroupDepth(element);
        if (depth > kXc4MaxDepth) {
            return std::nullopt;
        }
        if (element.markOz.kind == Kind::Group) {
            std::size_t& width = widths.marks[element.markOz.levels];
            width = std::max(width, element.markOz.GetLevelText(element.markOz.levels).Str().size());
        } else {
            widths.sequence = std::max(widths.sequence, std::to_string(element.sequence).size());
        }
        widths.depth = std::max(widths.depth, depth);
    }
    for (CXC4Oz& element : collected) {
        element.sortKey = SortKey(element, widths);
    }
    std::ranges::stable_sort(collected, {}, &CXC4Oz::sortKey);

    const int groupDepth = widths.depth;
    std::vector<std::string> numbers(kXc4MaxDepth + 2);          // N
    std::vector<std::size_t> numberWidths(kXc4MaxDepth + 2, 0);  // V
    int position = 0;                                            // p
    std::size_t positionWidth = 0;                               // Q
    for (CXC4Oz& element : collected) {
        const int depth = GroupDepth(element);
        const bool isObject = element.markOz.kind == Kind::Group && !element.constructionPart;
        std::string text;
        for (int g = 1; g < depth; ++g) {
            text += numbers[g] + '.';
        }
        for (int i = 0; i < (isObject ? 0 : groupDepth - depth); ++i) {
            text += "0.";
        }
        if (element.markOz.kind == Kind::Group) {
            // Parts count at the deepest level whatever their depth, to match the "0." places
            // before it. With a deepest level of 3, the first part in object 2 becomes 2.0.2 and
            // its first item 2.0.2.10.
            const int level = element.constructionPart ? groupDepth : element.markOz.levels;
            numbers[level] = std::to_string(VunStrToInt(numbers[level]) + 2);
            text += numbers[level];
            numberWidths[level] = std::max(numberWidths[level], numbers[level].size());
            // Counters below the new group start over, or the parts of a second object would go on
            // counting from the first.
            std::fill(numbers.begin() + level + 1, numbers.end(), std::string());
            position = 0;
            element.newOz = LvOzValue::FromText(text, Kind::Group, true);
        } else {
            position += 10;
            text += numbers[groupDepth] + '.' + std::to_string(position);
            positionWidth = std::max(positionWidth, std::to_string(position).size());
            element.newOz = LvOzValue::FromText(text, Kind::Position, true);
        }
    }

    // A level that holds no number still has a place in the OZs below it.
    std::string maskText;
    for (int level = 1; level <= groupDepth; ++level) {
        // A level repeats its digit as often as its longest number has characters: widths 1 and 2
        // with two-digit positions give 122PP.
        maskText.append(std::max<std::size_t>(numberWidths[level], 1), static_cast<char>('0' + level));
    }
    maskText.append(positionWidth == 0 ? 2 : positionWidth, 'P');
    Xc4Numbering numbering{.elements = std::move(collected), .mask = LvOzMask::FromMaskText(maskText)};
    for (CXC4Oz& element : numbering.elements) {
        // The value is built anew from text and mask, so the kind given while numbering is carried
        // over; the driver tells groups from positions by it.
        const Kind kind = element.newOz.kind;
        element.newOz = LvOzValue::FromTextAndMask(element.newOz.formatted, numbering.mask);
        element.newOz.kind = kind;
    }
    return numbering;
}
