#include "lvmodel/conversion/to_rtf.h"

#include <algorithm>

#include "framework/buffers.h"
#include "lvmodel/conversion/lines.h"
#include "platform/richtext/byte_search.h"

namespace {

// What plain text cannot carry into RTF as it is: the syntax, a tab, and control characters other than line ends.
bool IsSpecial(char c) {
    return c == '\\' || c == '{' || c == '}' || (static_cast<unsigned char>(c) < ' ' && c != '\r' && c != '\n');
}

// The first special character from `position` on, or the size.
std::size_t FindSpecial(std::string_view text, std::size_t position) {
    return richtext::FindByte(
        text, position,
        [](auto bytes) {
            const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes);
            const __m128i lineEnd = richtext::BytesEqualTo(bytes, '\r', '\n');
            return _mm_or_si128(_mm_andnot_si128(lineEnd, control), richtext::BytesEqualTo(bytes, '\\', '{', '}'));
        },
        IsSpecial);
}

// Such a character in RTF; nothing for a control character.
std::string_view RtfOf(char c) {
    switch (c) {
        case '\\': return "\\\\";
        case '{': return "\\{";
        case '}': return "\\}";
        case '\t': return "\\tab ";
        default: return {};
    }
}

// Writes the RTF into one string, which it hands over whole: a text is made once and copied never.
class PlainRtfWriter {
public:
    // Lines of a tender are some 50 characters long, and each of them takes six more for its paragraph mark.
    explicit PlainRtfWriter(std::size_t textSize) {
        m_rtf.reserve(kVunRtfHead.size() + textSize + textSize / 6 + 16);
        m_rtf.append(kVunRtfHead) += '\n';
    }

    void AppendParagraphs(std::string_view text, bool leaveOpen) {
        ForEachLineOf(text, [&](std::string_view line, bool isLast) { AppendText(line, !(isLast && leaveOpen)); });
    }

    void AppendField(std::string_view text, const LvTextToken& field) {
        const chain whole = chain("T") << field.KindLetter() << field.name;
        const chain content = chain("Feld") << field.name;
        AppendBookmark("bkmkstart", whole);
        AppendFieldPart(field.GetHead(text));
        AppendBookmark("bkmkstart", content);
        AppendFieldPart(field.GetContent(text, true));
        AppendBookmark("bkmkend", content);
        AppendFieldPart(field.GetTail(text));
        AppendBookmark("bkmkend", whole);
    }

    // Closes the document in place of the last line feed.
    std::string Terminate() {
        if (m_rtf.ends_with('\n')) {
            m_rtf.pop_back();
        }
        m_rtf += '}';
        return std::move(m_rtf);
    }

private:
    void AppendText(std::string_view text, bool paragraph) {
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t special = FindSpecial(text, start);
            m_rtf.append(text.data() + start, special - start);
            if (special == text.size()) {
                break;
            }
            m_rtf += RtfOf(text[special]);
            start = special + 1;
        }
        if (paragraph) {
            m_rtf += "\\par \n";
        }
    }

    void AppendFieldPart(std::string_view text) {
        for (std::size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
            AppendText(text.substr(0, end), false);
            m_rtf += "\\par ";
            text.remove_prefix(end + 1);
        }
        AppendText(text, false);
        m_rtf += '\n';
    }

    void AppendBookmark(std::string_view keyword, std::string_view name) {
        m_rtf.append("{\\*\\").append(keyword) += ' ';
        AppendText(name, false);
        m_rtf += "}\n";
    }

    std::string m_rtf;
};

}  // namespace

chain AsciiTextToRtf(const LvText& text, LvTextPart part) {
    const chain& ascii = text.Ascii(part);
    if (ascii.IsEmpty()) {
        return {};
    }
    PlainRtfWriter writer(ascii.View().size());
    for (LvTextSegmentIter segment = text.Segments(part); segment.Next();) {
        if (segment.IsField()) {
            writer.AppendField(ascii, segment.GetToken());
        } else {
            writer.AppendParagraphs(segment.GetText(), RunsIntoField(segment.GetText(), ascii));
        }
    }
    return writer.Terminate();
}
