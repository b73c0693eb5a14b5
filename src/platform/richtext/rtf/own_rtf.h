// RTF in the form that this program writes for plain and simply styled text, read without the RTF reader's state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/code_page.h"
#include "platform/richtext/byte_search.h"
#include "platform/richtext/document.h"
#include "platform/richtext/rtf_tokenizer.h"

namespace richtext {

// The fonts that the reader makes of the head, and the style of the text that follows it.
struct OwnRtfHead {
    std::vector<Font> fonts;
    Style style;
};
const OwnRtfHead& ReadOwnRtfHead();

// Room for the text between two controls, kept from text to text by each thread.
std::string& OwnRtfPending();

// Reads its own head, then characters, escaped characters, \\par, \\line and \\tab, \\b, \\i and \\ul, groups one deep,
// and the brace that closes the document, behind which only line ends may follow. No font, paragraph format or table
// can change in it. It gives the sink what the reader gives its builder of the same RTF:
//     bool Text(std::string_view ansi, const Style& style)  the text between two controls, never empty; false stops
//     void Tab(const Style& style)
//     void LineBreak()
//     void EndParagraph()
// False for RTF of any other form, which the reader reads; the sink then holds some of it.
template <class Sink>
class OwnRtfReader {
public:
    OwnRtfReader(std::string_view rtf, Sink& sink) : m_rtf(rtf), m_pending(OwnRtfPending()), m_sink(sink) {
        m_pending.clear();
    }

    bool Read() {
        if (!m_rtf.starts_with(kOwnRtfHead)) {
            return false;
        }
        m_style = ReadOwnRtfHead().style;
        for (std::size_t at = kOwnRtfHead.size(); at < m_rtf.size();) {
            const std::size_t special = FindByte(
                m_rtf, at, [](auto bytes) { return BytesEqualTo(bytes, '\\', '{', '}', '\n', '\r'); },
                [](char c) { return IsRtfSyntax(c) || c == '\n' || c == '\r'; });
            m_pending.append(m_rtf, at, special - at);
            if (special == m_rtf.size()) {
                break;
            }
            at = special + 1;
            switch (m_rtf[special]) {
                case '\n':
                case '\r': break;
                case '\\':
                    if (!TakeControl(at)) {
                        return false;
                    }
                    break;
                case '{':
                    // What the group changes goes with it.
                    if (m_inGroup || !Flush()) {
                        return false;
                    }
                    m_outerStyle = m_style;
                    m_inGroup = true;
                    break;
                default:
                    if (!m_inGroup) {
                        return m_rtf.find_first_not_of("\r\n", at) == std::string_view::npos && Flush();
                    }
                    if (!Flush()) {
                        return false;
                    }
                    m_style = m_outerStyle;
                    m_inGroup = false;
                    break;
            }
        }
        return false;  // not closed
    }

private:
    // Behind a backslash at `at`, which moves past the control.
    bool TakeControl(std::size_t& at) {
        if (at == m_rtf.size()) {
            return false;
        }
        const char first = m_rtf[at];
        if (IsRtfSyntax(first)) {
            m_pending += first;
            ++at;
            return true;
        }
        if (first == '\'') {
            const int high = at + 2 < m_rtf.size() ? HexDigitValue(m_rtf[at + 1]) : -1;
            const int low = high >= 0 ? HexDigitValue(m_rtf[at + 2]) : -1;
            if (low < 0) {
                return false;
            }
            m_pending += static_cast<char>(high * 16 + low);
            at += 3;
            return true;
        }
        std::size_t end = at;
        while (end < m_rtf.size() && IsAsciiAlpha(m_rtf[end])) {
            ++end;
        }
        const std::string_view word = m_rtf.substr(at, end - at);
        if (end < m_rtf.size() && (IsDigit(m_rtf[end]) || m_rtf[end] == '-')) {
            return false;  // a parameter
        }
        at = end < m_rtf.size() && m_rtf[end] == ' ' ? end + 1 : end;
        if (!Flush()) {
            return false;
        }
        if (word == "par") {
            m_sink.EndParagraph();
        } else if (word == "line") {
            m_sink.LineBreak();
        } else if (word == "tab") {
            m_sink.Tab(m_style);
        } else if (word == "b") {
            m_style.bold = true;
        } else if (word == "i") {
            m_style.italic = true;
        } else if (word == "ul") {
            m_style.underline = true;
        } else {
            return false;
        }
        return true;
    }

    // The text read since the last control, in the style that held while it was read.
    bool Flush() {
        if (m_pending.empty()) {
            return true;
        }
        const bool taken = m_sink.Text(m_pending, m_style);
        m_pending.clear();
        return taken;
    }

    std::string_view m_rtf;
    std::string& m_pending;  // ANSI
    Sink& m_sink;
    Style m_style;
    Style m_outerStyle;  // that the open group restores
    bool m_inGroup = false;
};

}  // namespace richtext
