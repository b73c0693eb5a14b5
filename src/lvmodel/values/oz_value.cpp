#include "lvmodel/values/oz_value.h"

#include <algorithm>

#include "base/strings.h"
#include "lvmodel/values/oz_mask.h"
#include "platform/os/code_page.h"
#include "scanline/oz.h"

namespace {

// The levels of a dotted OZ. A level that begins with a quote is read up to its closing quote, dots and all, and
// loses its quotes; a doubled quote inside stands for one. A quote that is never closed is a character like any
// other, so that it cannot swallow the levels behind it.
class LevelsOf {
public:
    explicit LevelsOf(std::string_view dotted) : m_rest(dotted) { Next(); }

    explicit operator bool() const { return m_number > 0; }
    std::string_view operator*() const { return m_level; }
    int GetTokenNumber() const { return m_number; }
    void operator++() { Next(); }

private:
    void Next() {
        if (m_rest.empty()) {
            m_number = 0;
            return;
        }
        if (IsQuote(m_rest.front()) && IsClosed(m_rest)) {
            TakeQuoted();
        } else {
            const std::size_t dot = m_rest.find('.');
            m_level = m_rest.substr(0, dot);
            m_rest.remove_prefix(dot == std::string_view::npos ? m_rest.size() : dot + 1);
        }
        m_number = ++m_count;
    }

    // Whether the quote that begins the text has its closing quote, a doubled one counting as a character.
    static bool IsClosed(std::string_view text) {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == text.front() && (i + 1 == text.size() || text[++i] != text.front())) {
                return true;
            }
        }
        return false;
    }

    void TakeQuoted() {
        m_quoted.clear();
        char quote = m_rest.front();
        std::size_t i = 1;
        for (; i < m_rest.size() && (quote != '\0' || m_rest[i] != '.'); ++i) {
            if (m_rest[i] != quote) {
                m_quoted += m_rest[i];
            } else if (i + 1 < m_rest.size() && m_rest[i + 1] == quote) {
                m_quoted += m_rest[++i];
            } else {
                quote = '\0';
            }
        }
        m_rest.remove_prefix(std::min(i + 1, m_rest.size()));
        m_level = m_quoted;
    }

    std::string_view m_rest;
    std::string_view m_level;
    std::string m_quoted;
    int m_count = 0;
    int m_number = 0;
};

// Whether the text holds a quote, which LevelsOf reads up to its closing one, or, unless they are kept, an underscore,
// of which a level may consist.
bool HasQuoteOrUnderscore(std::string_view text, bool keepUnderscores) {
    return std::ranges::any_of(text,
                               [keepUnderscores](char c) { return IsQuote(c) || (c == '_' && !keepUnderscores); });
}

// Whether each level of the text is shown as it stands: without quotes, no level is empty or of underscores.
bool ShowsEveryLevel(std::string_view text) {
    char before = '.';
    for (const char c : text) {
        if (IsQuote(c) || c == '_' || (c == '.' && before == '.')) {
            return false;
        }
        before = c;
    }
    return before != '.' || text.empty();
}

// Appends a level so that LevelsOf reads it back as it is: one that holds a dot or begins with a quote is quoted.
void AppendLevelText(std::string& text, std::string_view level) {
    if (level.find('.') == std::string_view::npos && (level.empty() || !IsQuote(level.front()))) {
        text += level;
        return;
    }
    text += '\'';
    for (const char c : level) {
        text.append(c == '\'' ? 2 : 1, c);
    }
    text += '\'';
}

// Appends the piece as the next level of the mask, padded to the width of that level.
void AppendLevel(LvOzValue& oz, std::string_view piece, const LvOzMask& mask) {
    const int level = ++oz.levels;
    const LvOzLevel& layout = mask.GetLevel(level);
    const auto width = static_cast<std::size_t>(layout.width);
    const bool isGroupLevel = level < mask.GetPositionLevel();
    const bool isBlank = IsBlank(piece);
    if (piece.size() > width || (isBlank && level == mask.GetPositionLevel())) {
        oz.error = true;
    }

    std::string& text = oz.formatted.Str();
    if (level > 1) {
        text += '.';
    }
    const std::size_t padding = width - std::min(width, piece.size());
    if (isGroupLevel && (isBlank || IsOmittedOzPart(piece))) {
        text.append(piece.size() + padding, '_');
        return;
    }
    const bool rightAligned = !layout.leftAligned;
    // Padded, a piece without a dot or a quote in front needs no quotes either.
    if (piece.find('.') == std::string_view::npos && (piece.empty() || !IsQuote(piece.front()))) {
        if (rightAligned) {
            text.append(padding, ' ').append(piece);
        } else {
            text.append(piece).append(padding, ' ');
        }
        return;
    }
    std::string padded;
    if (rightAligned) {
        padded.append(padding, ' ').append(piece);
    } else {
        padded.append(piece).append(padding, ' ');
    }
    AppendLevelText(text, padded);
}

void CutByWidths(LvOzValue& oz, std::string_view text, const LvOzMask& mask) {
    while (oz.levels < mask.GetLevelCount() && !text.empty()) {
        const std::string_view piece = text.substr(0, mask.GetLevelWidth(oz.levels + 1));
        AppendLevel(oz, piece, mask);
        text.remove_prefix(piece.size());
    }
    if (!text.empty()) {
        oz.error = true;
        oz.formatted += text;
    }
}

void CutAtDots(LvOzValue& oz, std::string_view text, const LvOzMask& mask) {
    for (auto piece = LevelsOf(text); piece; ++piece) {
        if (oz.levels < mask.GetLevelCount()) {
            AppendLevel(oz, Trimmed(*piece), mask);
        } else {
            oz.error = true;
            oz.formatted << (oz.IsEmpty() ? "" : ".");
            AppendLevelText(oz.formatted.Str(), *piece);
        }
    }
}

}  // namespace

LvOzValue LvOzValue::FromTextAndMask(std::string_view text, const LvOzMask& mask) {
    LvOzValue oz;
    if (text.find('.') == std::string_view::npos) {
        CutByWidths(oz, text, mask);
    } else {
        CutAtDots(oz, text, mask);
    }
    if (oz.levels >= mask.GetPositionLevel()) {
        oz.kind = oz.levels == mask.GetPositionLevel() ? Kind::Position : Kind::BelowPosition;
    }
    return oz;
}

LvOzValue LvOzValue::FromText(std::string_view text, Kind kind, bool trim) {
    text = WithoutTrailing(trim ? Trimmed(text) : text, ".");
    LvOzValue oz{.kind = kind};
    for (auto piece = LevelsOf(text); piece; ++piece) {
        ++oz.levels;
    }
    for (auto piece = LevelsOf(text); piece; ++piece) {
        chain level(trim ? Trimmed(*piece) : *piece);
        if (IsBlank(level)) {
            if (kind == Kind::BelowPosition && piece.GetTokenNumber() == oz.levels - 1) {
                oz.error = true;
            } else {
                level.CharReplace(' ', '_');
            }
        }
        oz.formatted << (piece.GetTokenNumber() > 1 ? "." : "");
        AppendLevelText(oz.formatted.Str(), level);
    }
    return oz;
}

int LvOzValue::Compare(const LvOzValue& other) const {
    int level = 1;
    for (auto own = LevelsOf(formatted), others = LevelsOf(other.formatted); own && others; ++own, ++others, ++level) {
        if (*own != *others) {
            return *own < *others ? -level : level;
        }
    }
    if (levels == other.levels) {
        return 0;
    }
    return levels < other.levels ? -level : level;
}

chain LvOzValue::GetLevelText(int level, bool trim) const {
    // Without a quote, a level is what stands between its dots.
    if (std::string_view rest = formatted; std::ranges::none_of(rest, IsQuote)) {
        for (int number = 1; !rest.empty(); ++number) {
            const std::size_t dot = rest.find('.');
            if (number == level) {
                const std::string_view piece = rest.substr(0, dot);
                return chain(trim ? Trimmed(piece) : piece);
            }
            rest.remove_prefix(dot == std::string_view::npos ? rest.size() : dot + 1);
        }
        return {};
    }
    for (auto piece = LevelsOf(formatted); piece; ++piece) {
        if (piece.GetTokenNumber() == level) {
            return chain(trim ? Trimmed(*piece) : *piece);
        }
    }
    return {};
}

bool LvOzValue::SetLevelText(int level, std::string_view text) {
    chain changed;
    bool replaced = false;
    for (auto piece = LevelsOf(formatted); piece; ++piece) {
        const bool replace = piece.GetTokenNumber() == level && (*piece).size() == text.size();
        changed << (piece.GetTokenNumber() > 1 ? "." : "");
        AppendLevelText(changed.Str(), replace ? text : *piece);
        replaced |= replace;
    }
    if (replaced) {
        formatted = std::move(changed);
    }
    return replaced;
}

chain LvOzValue::GetCompactText(bool keepUnderscores) const {
    chain compact;
    // Without quotes, and without underscores to blank, the levels are what stands between the dots.
    if (const std::string_view text = formatted; !HasQuoteOrUnderscore(text, keepUnderscores)) {
        std::string& compacted = compact.Str();
        compacted.reserve(text.size());
        for (const char c : text) {
            if (c != '.') {
                compacted += c;
            }
        }
        return compact;
    }
    for (auto piece = LevelsOf(formatted); piece; ++piece) {
        compact +=
            keepUnderscores || !IsOmittedOzPart(*piece) ? chain(*piece) : chain(' ', static_cast<int>((*piece).size()));
    }
    return compact;
}

chain LvOzValue::GetShownText() const {
    if (ShowsEveryLevel(formatted)) {
        return formatted;
    }
    chain shown;
    for (auto piece = LevelsOf(formatted); piece; ++piece) {
        if (!IsOmittedOzPart(*piece)) {
            shown << (shown.IsEmpty() ? "" : ".") << *piece;
        }
    }
    return shown;
}

LvOzValue LvOzValue::GetParent(int count) const {
    LvOzValue parent{.raw = raw, .levels = count, .kind = kind, .error = error};
    for (auto piece = LevelsOf(formatted); piece && piece.GetTokenNumber() <= count; ++piece) {
        parent.formatted << (piece.GetTokenNumber() > 1 ? "." : "");
        AppendLevelText(parent.formatted.Str(), *piece);
    }
    if (count < levels) {
        parent.kind = kind == Kind::BelowPosition && count == levels - 1 ? Kind::Position : Kind::Group;
    }
    return parent;
}
