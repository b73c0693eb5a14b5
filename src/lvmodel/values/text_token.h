// Text completions (Textergänzungen): the gaps in a text that the client or the bidder fills in.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/chain.h"

// Where one completion field lies in a plain text: head, content in single quotes, tail.
// The views it returns point into the text it is given.
struct LvTextToken {
    enum class Kind : int { Client = 1, Bidder = 2 };

    Kind kind = Kind::Client;
    chain name;           // its label, usually two digits
    int start = -1;       // first character
    int openQuote = -1;   // -1 when the field has no quotes; all of it is content then
    int closeQuote = -2;  // -2 when the field has no quotes
    int end = -2;         // last character

    bool IsBidder() const { return kind == Kind::Bidder; }
    // 'A' for the client (Auftraggeber), 'B' for the bidder.
    char KindLetter() const { return IsBidder() ? 'B' : 'A'; }
    bool HasQuotes() const { return openQuote >= 0 && closeQuote >= openQuote; }

    std::string_view GetHead(std::string_view text) const;
    std::string_view GetContent(std::string_view text, bool unquote) const;
    std::string_view GetTail(std::string_view text) const;

    bool operator==(const LvTextToken&) const = default;
};

using LvTextTokens = std::vector<LvTextToken>;

// The tagged form of a field: [TB01:head[content]tail].
chain FormatLvTextToken(bool bidder, std::string_view name, std::string_view head, std::string_view content,
                        std::string_view tail);

// Walks a text as plain segments and fields: `for (LvTextSegmentIter it(text, fields); it.Next();)`.
// Text and fields must outlive it.
class LvTextSegmentIter {
public:
    LvTextSegmentIter(std::string_view text, std::span<const LvTextToken> fields) : m_text(text), m_fields(fields) {}

    // Moves to the first or next segment; false at the end.
    bool Next();

    std::string_view GetText() const { return m_segment; }
    bool IsField() const { return m_token != nullptr; }
    // Only for a field. Its indices refer to the whole text.
    const LvTextToken& GetToken() const { return *m_token; }

private:
    std::string_view m_text;
    std::span<const LvTextToken> m_fields;
    std::size_t m_position = 0;
    std::string_view m_segment;
    const LvTextToken* m_token = nullptr;
};

// Appends lines to a plain text and records the fields among them.
class CVunLvTextASCIIBuilder {
public:
    CVunLvTextASCIIBuilder(chain& text, LvTextTokens& fields) : m_text(text), m_fields(fields) {}

    // Adds the line and a line feed. With the letter 'A' or 'B' the line belongs to the field of that name, whose
    // content stands in single quotes; an empty or blank content becomes dots. False when memory is short.
    bool AddText(std::string_view line, char kindLetter = ' ', std::string_view fieldName = {});
    // Ends a field that is still open.
    bool Finish();

private:
    void FinishField();

    chain& m_text;
    LvTextTokens& m_fields;
    std::optional<LvTextToken> m_openField;
    std::string m_fieldText;
};
