#include "platform/richtext/plain_markup.h"

#include <cstring>
#include <string>

#include "platform/richtext/markup/markup_syntax.h"

namespace richtext {
namespace {

// Walks markup tag by tag, taking each only where it is the one expected. The names are literals, whose comparison
// the compiler writes out.
class Cursor {
public:
    explicit Cursor(std::string_view markup) : m_at(markup.data()), m_end(markup.data() + markup.size()) {}

    bool AtEnd() const { return m_at == m_end; }
    const char* Position() const { return m_at; }
    std::string_view Since(const char* start) const { return {start, static_cast<std::size_t>(m_at - start)}; }

    // Moves past the start tag `<name>`, or the tag `<name/>` of an empty element, which sets `empty`.
    template <std::size_t N>
    bool Open(const char (&name)[N], bool& empty) {
        constexpr std::size_t kSize = N - 1;
        if (Left() < kSize + 2 || *m_at != '<' || std::memcmp(m_at + 1, name, kSize) != 0) {
            return false;
        }
        const char* const behind = m_at + 1 + kSize;
        empty = *behind == '/';
        if (empty ? Left() < kSize + 3 || behind[1] != '>' : *behind != '>') {
            return false;
        }
        m_at = behind + (empty ? 2 : 1);
        return true;
    }

    // Moves past the end tag `</name>`.
    template <std::size_t N>
    bool Close(const char (&name)[N]) {
        constexpr std::size_t kSize = N - 1;
        if (Left() < kSize + 3 || m_at[0] != '<' || m_at[1] != '/' || std::memcmp(m_at + 2, name, kSize) != 0 ||
            m_at[2 + kSize] != '>') {
            return false;
        }
        m_at += kSize + 3;
        return true;
    }

    // Moves past the characters up to the next tag, and says whether they hold a reference. False where they hold
    // a control character but a tab, or a reference but the five named ones.
    bool Characters(std::string_view& characters, bool& referring) {
        const char* const start = m_at;
        referring = false;
        for (;;) {
            m_at += FindSpecial({m_at, Left()}, 0);
            if (m_at == m_end || *m_at == '<') {
                break;
            }
            if (*m_at == '\t') {
                ++m_at;
            } else if (const Reference* reference = *m_at == '&' ? FindReference({m_at + 1, Left() - 1}) : nullptr) {
                m_at += 1 + reference->name.size();
                referring = true;
            } else {
                return false;
            }
        }
        characters = Since(start);
        return true;
    }

private:
    std::size_t Left() const { return static_cast<std::size_t>(m_end - m_at); }

    const char* m_at;
    const char* const m_end;
};

// Characters outside a span that are blanks only are the file's indentation.
bool IsBlank(std::string_view characters) {
    return characters.find_first_not_of(" \t") == std::string_view::npos;
}

// The characters with their references resolved.
std::string_view Resolved(std::string_view characters, std::string& resolved) {
    resolved.clear();
    std::size_t start = 0;
    std::size_t ampersand = characters.find('&');
    for (; ampersand != std::string_view::npos; ampersand = characters.find('&', start)) {
        const Reference& reference = *FindReference(characters.substr(ampersand + 1));
        resolved.append(characters.substr(start, ampersand - start)) += reference.character;
        start = ampersand + 1 + reference.name.size();
    }
    return resolved.append(characters.substr(start));
}

// Goes through the paragraphs that come next, and hands `text` the characters of each that the reader takes (and
// whether they hold a reference) and `end` the end of each. False where something else than a paragraph in the plain
// form comes before its end.
template <class OnText, class OnEnd>
bool ReadParagraphs(Cursor& cursor, OnText text, OnEnd end) {
    bool empty = false;
    while (cursor.Open("p", empty)) {
        while (!empty && !cursor.Close("p")) {
            bool emptySpan = false;
            const bool inSpan = cursor.Open("span", emptySpan);
            if (inSpan && emptySpan) {
                continue;
            }
            // Outside a span, no characters means a tag that is not taken.
            std::string_view characters;
            bool referring = false;
            if (!cursor.Characters(characters, referring) || (inSpan ? !cursor.Close("span") : characters.empty())) {
                return false;
            }
            if (!characters.empty() && (inSpan || !IsBlank(characters))) {
                text(characters, referring);
            }
        }
        end();
    }
    return true;
}

// Takes the text element that may come next, with its paragraphs, and its content.
template <std::size_t N>
bool TakeText(Cursor& cursor, const char (&name)[N], std::string_view& content) {
    bool empty = false;
    if (!cursor.Open(name, empty) || empty) {
        return true;
    }
    const char* const start = cursor.Position();
    if (!ReadParagraphs(
            cursor, [](std::string_view, bool) {}, [] {})) {
        return false;
    }
    content = cursor.Since(start);
    return cursor.Close(name);
}

}  // namespace

bool PlainMarkup::Take(std::string_view markup, MarkupKind kind) {
    m_texts[0] = m_texts[1] = {};
    Cursor cursor(markup);
    bool empty = false;
    if (kind != MarkupKind::Description || !cursor.Open("Description", empty) || empty ||
        !cursor.Open("CompleteText", empty)) {
        return false;
    }
    bool seen[2] = {};
    while (!empty && !cursor.Close("CompleteText")) {
        bool partEmpty = false;
        if (!seen[1] && cursor.Open("DetailTxt", partEmpty)) {
            seen[1] = true;
            std::string_view& text = m_texts[static_cast<int>(TextPart::Detail)];
            if (!partEmpty && !(TakeText(cursor, "Text", text) && cursor.Close("DetailTxt"))) {
                return false;
            }
        } else if (!seen[0] && cursor.Open("OutlineText", partEmpty)) {
            seen[0] = true;
            std::string_view& text = m_texts[static_cast<int>(TextPart::Outline)];
            bool listEmpty = false;
            if (!partEmpty && !(cursor.Open("OutlTxt", listEmpty) &&
                                (listEmpty || (TakeText(cursor, "TextOutlTxt", text) && cursor.Close("OutlTxt"))) &&
                                cursor.Close("OutlineText"))) {
                return false;
            }
        } else {
            return false;
        }
    }
    return cursor.Close("Description") && cursor.AtEnd();
}

void PlainMarkup::Read(TextPart part, TextFlow& flow) const {
    Cursor cursor(m_texts[static_cast<int>(part)]);
    std::string resolved;
    ReadParagraphs(
        cursor,
        [&](std::string_view characters, bool referring) {
            flow.AddCheckedUtf8Text(referring ? Resolved(characters, resolved) : characters);
        },
        [&] { flow.EndParagraph(); });
}

}  // namespace richtext
