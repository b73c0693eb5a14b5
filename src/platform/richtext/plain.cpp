/*
 * Turns a document into lines of Windows-1252 text, and such text back into a document. The
 * collector walks the runs in order and appends to whichever part of the current line its target
 * points at; the marks of a completion move that target from caption to body to tail. ToPlainText
 * joins the collected lines, while ReadPlain cuts at line feeds and feeds a builder.
 */
#include "platform/richtext/plain.h"

#include <utility>

#include "platform/os/code_page.h"
#include "platform/richtext/document_builder.h"

namespace richtext {
namespace {

// Cuts paragraphs into lines.
class LineCollector {
public:
    explicit LineCollector(const Document& document) : m_document(document) {}

    std::vector<PlainLine> Collect() {
        m_lines.reserve(m_document.paragraphs.size());
        for (const Paragraph& paragraph : m_document.paragraphs) {
            for (const Run& run : m_document.Runs(paragraph)) {
                Take(run);
            }
            if (paragraph.terminated) {
                BreakLine();
            }
        }
        // An empty rest adds no line, so a terminated last paragraph leaves no blank one behind
        // it.
        EndLineWithText();
        return std::move(m_lines);
    }

private:
    void Take(const Run& run) {
        switch (run.kind) {
            case RunKind::Text: *m_target += Utf16ToAnsi(m_document.Text(run)); break;
            case RunKind::Picture: *m_target += kPictureText; break;
            case RunKind::LineBreak: BreakLine(); break;
            case RunKind::PageBreak:
                // The flag may still be set from an earlier completion while a new one is being
                // filled, hence the second check.
                if (!m_target->empty() || (m_behindCompletion && !m_line.isCompletion)) {
                    BreakLine();
                }
                break;
            case RunKind::CaptionStart:
                // Text "ab" before a caption is pushed with endsLine false; an empty line is not
                // pushed but becomes the completion's own.
                m_line.endsLine = false;
                EndLineWithText();
                m_line.isCompletion = true;
                m_line.endsLine = false;
                m_line.completion = m_document.completions[run.index];
                m_target = &m_line.caption;
                break;
            case RunKind::BodyStart: m_target = &m_line.body; break;
            case RunKind::TailStart: m_target = &m_line.tail; break;
            case RunKind::CompletionEnd:
                m_line.body = QuotedBody(std::move(m_line.body));
                EndLine();
                m_behindCompletion = true;
                break;
        }
    }

    // The break right behind a completion ends the completion's own line.
    void BreakLine() {
        if (m_line.isCompletion) {
            *m_target += '\n';
        } else if (std::exchange(m_behindCompletion, false) && m_line.text.empty()) {
            // The flag is cleared by now, so a second break in a row adds an empty line.
            m_lines.back().endsLine = true;
        } else {
            EndLine();
        }
    }

    void EndLineWithText() {
        if (!m_line.text.empty()) {
            EndLine();
        }
    }

    void EndLine() {
        m_lines.push_back(std::exchange(m_line, {}));
        // Without this, text behind a completion would land in the next line's tail.
        m_target = &m_line.text;
    }

    const Document& m_document;
    std::vector<PlainLine> m_lines;
    PlainLine m_line;
    std::string* m_target = &m_line.text;
    bool m_behindCompletion = false;
};

}  // namespace

std::vector<PlainLine> ToPlainLines(const Document& document) {
    return LineCollector(document).Collect();
}

std::string ToPlainText(const Document& document) {
    std::string text;
    for (const PlainLine& line : ToPlainLines(document)) {
        text.append(line.text).append(line.caption).append(line.body).append(line.tail) += '\n';
    }
    // No lines leave the string empty, where pop_back is undefined.
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

Document ReadPlain(std::string_view text) {
    DocumentBuilder builder;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        builder.AddAnsiText(text.substr(0, end));
        builder.EndParagraph();
        text.remove_prefix(end + 1);
    }
    builder.AddAnsiText(text);
    return builder.Finish();
}

std::string QuotedBody(std::string body) {
    if (!body.starts_with('\'')) {
        body.insert(0, 1, '\'');
    }
    // A lone quote counts as the opening one, so an empty body becomes two quotes.
    if (body.size() == 1 || !body.ends_with('\'')) {
        body += '\'';
    }
    return body;
}

}  // namespace richtext
