// Long texts and preliminary remarks of the export: A2063 text markup taken over as it is, or plain text with
// paragraphs, line breaks and gaps.
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "onorm/a2063/export_context.h"
#include "onorm/a2063/export_markup.h"
#include "platform/os/code_page.h"
#include "platform/os/library.h"
#include "platform/os/paths.h"

using onorm_xml::U16;
using Node = CXmlStreamDocument::Node;

namespace onorm_xml {

namespace {

// Loaded with the first markup text, and kept.
WriteMarkup* MarkupWriter() {
    // A null result is kept as well: if the library cannot be loaded with the first markup text,
    // it is not tried again, and ConvertMarkup reports the failure for every later one.
    static WriteMarkup* const writer =
        os::LoadFunction<WriteMarkup>(os::LibraryFolder() / kMarkupLibrary, kWriteMarkup);
    return writer;
}

// Where `first` or `second` stands next from `at` on, or npos. A long text is looked at a block at a time.
std::size_t FindEither(std::u16string_view text, std::size_t at, char16_t first, char16_t second) {
#if defined(__SSE2__)
    // `at` must not lie behind the end of the text, as the length left is computed without a sign.
    // Each block compares eight UTF-16 units with both characters at once.
    const __m128i firsts = _mm_set1_epi16(static_cast<short>(first));
    const __m128i seconds = _mm_set1_epi16(static_cast<short>(second));
    for (; text.size() - at >= 8; at += 8) {
        __m128i block;
        std::memcpy(&block, text.data() + at, sizeof block);
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(block, firsts), _mm_cmpeq_epi16(block, seconds));
        // The mask has one bit for each byte, so two for each unit: a hit in unit 3 sets bits 6
        // and 7, the lowest is 6, and 6 / 2 gives 3 again.
        if (const auto bits = static_cast<unsigned>(_mm_movemask_epi8(found))) {
            return at + std::countr_zero(bits) / 2;
        }
    }
#endif
    // The last units, fewer than eight, are looked at one by one, so that no block is read beyond
    // the end; without SSE2 the whole text goes this way.
    for (; at < text.size(); ++at) {
        if (text[at] == first || text[at] == second) {
            return at;
        }
    }
    return text.npos;
}

// The same search for code-page texts: sixteen characters a block and one mask bit for each, so
// the bit's place is the offset and is not halved.
std::size_t FindEither(std::string_view text, std::size_t at, char first, char second) {
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi8(first);
    const __m128i seconds = _mm_set1_epi8(second);
    for (; text.size() - at >= 16; at += 16) {
        __m128i block;
        std::memcpy(&block, text.data() + at, sizeof block);
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(block, firsts), _mm_cmpeq_epi8(block, seconds));
        if (const auto bits = static_cast<unsigned>(_mm_movemask_epi8(found))) {
            return at + std::countr_zero(bits);
        }
    }
#endif
    for (; at < text.size(); ++at) {
        if (text[at] == first || text[at] == second) {
            return at;
        }
    }
    return text.npos;
}

// A gap "[TA01:before[gap]after]" from `at`, where the text holds "[T".
template <typename Char>
struct Gap {
    Char kind = 0;  // A or B
    // Views into the searched text, so a Gap must not outlive it.
    std::basic_string_view<Char> before, gap, after;
    std::size_t end = 0;  // behind the closing bracket
};

template <typename Char>
std::optional<Gap<Char>> FindGap(std::basic_string_view<Char> text, std::size_t at) {
    const auto digit = [&](std::size_t i) { return text[i] >= Char('0') && text[i] <= Char('9'); };
    // Nine characters are the shortest gap, "[TA01:[]]". The length is tested first, so the
    // indices up to at + 5 are within the text.
    if (text.size() - at < 9 || text[at] != Char('[') || text[at + 1] != Char('T') ||
        (text[at + 2] != Char('A') && text[at + 2] != Char('B')) || !digit(at + 3) || !digit(at + 4) ||
        text[at + 5] != Char(':')) {
        return std::nullopt;
    }
    // In "[TA01:x[5]y]" from 0, open is 7, close 9 and end 11: before is "x", gap "5", after "y",
    // and Gap::end is 12. The search does not stop at line ends, so each part may hold several
    // lines.
    const std::size_t open = text.find(Char('['), at + 6);
    const std::size_t close = open == text.npos ? text.npos : text.find(Char(']'), open + 1);
    const std::size_t end = close == text.npos ? text.npos : text.find(Char(']'), close + 1);
    if (end == text.npos) {
        return std::nullopt;
    }
    return Gap<Char>{.kind = text[at + 2],
                     .before = text.substr(at + 6, open - at - 6),
                     .gap = text.substr(open + 1, close - open - 1),
                     .after = text.substr(close + 1, end - close - 1),
                     .end = end + 1};
}

}  // namespace

// Text that still waits is dropped here, not written; whoever wants it in the file has to call
// Flush before.
void ExportText::Reset() {
    m_target = nullptr;
    m_markup = false;
    m_pending.clear();
    m_sourceType = 0;
}

// The checks of a text that is added, each told as a warning; false where the text has no place.
bool ExportText::CheckAdd(std::uint16_t sourceType) {
    if (!m_target) {
        return m_context.Warning(u"An dieser Stelle ist kein Langtext und keine Vorbemerkung vorgesehen.");
    }
    // m_markup is asked beside the child nodes because it is set even for markup that had no
    // content at all.
    if (m_markup || CXmlStreamDocument::HasChildNodes(*m_target)) {
        return m_context.Warning(
            u"An dieser Stelle ist bereits ein Langtext oder eine Vorbemerkung ausgegeben worden.");
    }
    // The type is compared while text waits, since m_sourceType otherwise still holds the type of
    // a text that is already written.
    if (!m_pending.empty() && sourceType != m_sourceType) {
        return m_context.Warning(
            U16("Das Quellformat des Langtextes bzw. der Vorbemerkung darf beim Aneinanderreihen "
                "von Textblöcken nicht wechseln."));
    }
    // An unknown type is told but does not stop the text; Flush then finds no conversion for it
    // and clears it.
    if (m_pending.empty() && sourceType != kTextMarkup && sourceType != kTextPlain) {
        m_context.Warning(U16("Unzulässiger Wert für Argument wSourceType"));
    }
    return true;
}

// Blocks are gathered until one comes with `more` false, because markup can be parsed as a whole
// only and a gap may run over the border of two blocks.
bool ExportText::Add(std::uint16_t sourceType, std::u16string_view text, bool more) {
    if (!CheckAdd(sourceType)) {
        return false;
    }
    m_pending += text;
    m_sourceType = sourceType;
    return more || Flush();
}

// Written as it stands, with no copy in UTF-16, unless it goes on a text that waits.
bool ExportText::AddPlain(std::string_view ansi) {
    // A text that waits must go before this one in the same paragraphs, so both are joined in
    // UTF-16 by Add, which also checks that the source type has not changed.
    if (!m_pending.empty()) {
        return Add(kTextPlain, AnsiToUtf16(ansi), false);
    }
    if (!CheckAdd(kTextPlain)) {
        return false;
    }
    m_sourceType = kTextPlain;
    if (!ansi.empty()) {
        ConvertPlain(ansi);
    }
    return true;
}

bool ExportText::Flush() {
    // Nothing to write counts as success, so Flush may be called at any time.
    if (!m_target || m_pending.empty()) {
        return true;
    }
    bool result = true;
    if (m_sourceType == kTextMarkup) {
        const MarkupResult converted = ConvertMarkup();
        if (converted == MarkupResult::kFaulted) {
            return false;  // the parser's error is told, and the text is left as it stood
        }
        result = converted == MarkupResult::kWritten;
    } else if (m_sourceType == kTextPlain) {
        ConvertPlain(std::u16string_view(m_pending));
    }
    // Rejected markup is cleared too, though the call returns false; after a fault the return
    // above has left the text waiting.
    m_pending.clear();
    return result;
}

MarkupResult ExportText::ConvertMarkup() {
    WriteMarkup* const write = MarkupWriter();
    if (!write) {
        m_context.Failure(U16("VunOnrmXmlExpPutText: Der Leser der Textauszeichnung lässt sich nicht laden (") +
                          U16(kMarkupLibrary) + u").");
        return MarkupResult::kRejected;
    }
    std::string inner;
    bool empty = false;
    const MarkupResult result =
        write(m_context, m_pending, Utf8ToUtf16(CXmlStreamDocument::Name(*m_target)), inner, empty);
    // The target is changed for kWritten alone. After any other result the element stays as it
    // was, and CheckAdd lets another text in.
    if (result == MarkupResult::kWritten) {
        m_context.Document().Replace(*m_target, inner, empty);
        m_markup = true;
    }
    return result;
}

Node* ExportText::NewParagraph() {
    return m_context.Child(*m_target, u"p");
}

// Lines become text nodes with a "br" between each two.
template <typename Char>
void ExportText::AppendLines(Node& parent, std::basic_string_view<Char> text) {
    // "a\nb\n" gives "a", a br and "b": a line end that closes the text adds no br. An empty line
    // adds no text node but keeps its br, so "\nb" gives a br and "b".
    for (std::size_t start = 0;;) {
        const std::size_t end = FindEither(text, start, Char('\n'), Char('\n'));
        const std::basic_string_view<Char> line = text.substr(start, end == text.npos ? text.npos : end - start);
        if (!line.empty()) {
            if constexpr (std::is_same_v<Char, char>) {
                m_context.Document().AppendAnsiText(parent, line);
            } else {
                m_context.Document().AppendText(parent, line);
            }
        }
        if (end == text.npos || end + 1 == text.size()) {
            return;
        }
        m_context.Child(parent, u"br");
        start = end + 1;
    }
}

template <typename Char>
void ExportText::ConvertPlain(std::basic_string_view<Char> text) {
    std::size_t paragraph = 0;  // where the text of the current paragraph begins
    const auto closeParagraph = [&](std::size_t end) {
        // An empty stretch makes no paragraph, so "a\n\n\n\nb" becomes two paragraphs without an
        // empty one between them.
        if (end > paragraph) {
            AppendLines(*NewParagraph(), text.substr(paragraph, end - paragraph));
        }
    };
    // Only a line end or a bracket may end a paragraph.
    for (std::size_t at = 0; (at = FindEither(text, at, Char('\n'), Char('['))) != text.npos;) {
        // Two line ends close the paragraph and belong to none. A single one stays inside, where
        // AppendLines makes a br of it; so does the third of three, at the start of the next
        // paragraph.
        if (text[at] == Char('\n') && at + 1 < text.size() && text[at + 1] == Char('\n')) {
            closeParagraph(at);
            paragraph = at += 2;
            continue;
        }
        // A bracket that opens no complete gap stays ordinary text, and the search goes on behind
        // it.
        if (const std::optional<Gap<Char>> gap = text[at] == Char('[') ? FindGap(text, at) : std::nullopt) {
            closeParagraph(at);
            // A gap gets a paragraph of its own, with the text around the gap as siblings of the
            // al or bl element.
            Node& element = *NewParagraph();
            AppendLines(element, gap->before);
            AppendLines(*m_context.Child(element, gap->kind == Char('A') ? u"al" : u"bl"), gap->gap);
            AppendLines(element, gap->after);
            at = gap->end;
            // One line end right behind the gap is swallowed, since the paragraph ends there
            // anyway; it would otherwise put a br at the start of the next.
            if (at < text.size() && text[at] == Char('\n')) {
                ++at;
            }
            paragraph = at;
            continue;
        }
        ++at;
    }
    closeParagraph(text.size());
}

}  // namespace onorm_xml
