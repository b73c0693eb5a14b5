#include "lvmodel/conversion/to_rtf.h"

#include <algorithm>

#include "framework/buffers.h"
#include "lvmodel/conversion/lines.h"

namespace {

// What plain text cannot carry into RTF as it is: the syntax, a tab, and control characters other than line ends.
bool IsSpecial(char c) {
    return c == '\\' || c == '{' || c == '}' || (static_cast<unsigned char>(c) < ' ' && c != '\r' && c != '\n');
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

class PlainRtfWriter {
public:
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

    std::string_view Terminate() { return m_buffer.Terminate(); }

private:
    // As the buffer would take the escaped text, in one pass.
    void AppendText(std::string_view text, bool paragraph) {
        while (!text.empty()) {
            const std::size_t plain = std::ranges::find_if(text, IsSpecial) - text.begin();
            m_buffer.AppendBytes(text.substr(0, plain));
            if (plain == text.size()) {
                break;
            }
            m_buffer.AppendBytes(RtfOf(text[plain]));
            text.remove_prefix(plain + 1);
        }
        if (paragraph) {
            m_buffer.AppendLine("\\par ");
        }
    }

    void AppendFieldPart(std::string_view text) {
        for (std::size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
            AppendText(text.substr(0, end), false);
            m_buffer.AppendBytes("\\par ");
            text.remove_prefix(end + 1);
        }
        AppendText(text, false);
        m_buffer.AppendBytes("\n");
    }

    void AppendBookmark(std::string_view keyword, std::string_view name) {
        m_buffer.AppendBytes(chain("{\\*\\") << keyword << ' ');
        AppendText(name, false);
        m_buffer.AppendLine("}");
    }

    CVunRTFBuffer m_buffer;
};

}  // namespace

chain AsciiTextToRtf(const LvText& text, LvTextPart part) {
    if (text.Ascii(part).IsEmpty()) {
        return {};
    }
    PlainRtfWriter writer;
    for (LvTextSegmentIter segment = text.Segments(part); segment.Next();) {
        if (segment.IsField()) {
            writer.AppendField(text.Ascii(part), segment.GetToken());
        } else {
            writer.AppendParagraphs(segment.GetText(), RunsIntoField(segment.GetText(), text.Ascii(part)));
        }
    }
    return writer.Terminate();
}
