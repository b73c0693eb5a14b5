#include "lvmodel/conversion/to_rtf.h"

#include "framework/buffers.h"
#include "lvmodel/conversion/lines.h"
#include "platform/richtext/rtf.h"

namespace {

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
    void AppendText(std::string_view text, bool paragraph) {
        m_escaped.clear();
        richtext::AppendRtfEscaped(m_escaped, text);
        m_buffer.AppendText(m_escaped, paragraph);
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
    std::string m_escaped;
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
