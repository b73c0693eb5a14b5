/*
 * Rebuilds the run list of a document so that a completion with quotes around it takes in the
 * quotes and the text of its line. Each paragraph is copied run by run into one new list, and a
 * completion that has neither caption nor tail but stands between quotes is rearranged on the way.
 * Text is never copied: a text run is split into runs that point at parts of the same text. The
 * old list has to stay as it is until the last paragraph is done, as the copying reads from it.
 */
#include "platform/richtext/rtf/quoted_completions.h"

#include <algorithm>

namespace richtext {
namespace {

using RunIterator = std::span<const Run>::iterator;

bool IsText(const Run& run) {
    return run.kind == RunKind::Text;
}

// Appends a piece of a text run, unless the piece is empty.
void AppendPiece(std::vector<Run>& runs, Run run, std::size_t offset, std::size_t length) {
    if (length > 0) {
        run.index += offset;
        run.length = length;
        runs.push_back(run);
    }
}

// Copies the runs of one paragraph.
class ParagraphRewriter {
public:
    // Notes where this paragraph begins in the output, so that looking back for text never reaches
    // the paragraph before.
    ParagraphRewriter(const Document& document, const Paragraph& paragraph, std::vector<Run>& output)
        : m_document(document), m_runs(document.Runs(paragraph)), m_output(output), m_first(output.size()) {}

    void Rewrite() {
        for (RunIterator run = m_runs.begin(); run != m_runs.end();) {
            if (run->kind == RunKind::CaptionStart && IsBareAndQuoted(run)) {
                run = Widen(run);
            } else {
                m_output.push_back(*run++);
            }
        }
    }

private:
    RunIterator FindTail(RunIterator start) const {
        // A TailStart has to follow `start`, since the callers use the result without comparing it
        // with the end.
        return std::ranges::find(start, m_runs.end(), RunKind::TailStart, &Run::kind);
    }

    bool IsBareAndQuoted(RunIterator start) const {
        const RunIterator tail = FindTail(start);
        // Bare means that nothing lies between CaptionStart and BodyStart, nor between TailStart
        // and CompletionEnd.
        if (start[1].kind != RunKind::BodyStart || tail[1].kind != RunKind::CompletionEnd) {
            return false;
        }
        // Looks at the output rather than the input, because widening the completion before may
        // have split the text in between.
        return m_output.size() > m_first && IsText(m_output.back()) &&
               m_document.Text(m_output.back()).ends_with(u'\'') && tail + 2 != m_runs.end() && IsText(tail[2]) &&
               m_document.Text(tail[2]).starts_with(u'\'');
    }

    // Returns the first run that is still to be copied.
    RunIterator Widen(RunIterator start) {
        // "Fabrikat '", the body and "' oder gleichwertig" become the caption "Fabrikat ", the
        // body with both quotes, and the tail " oder gleichwertig".
        const Run opening = m_output.back();
        m_output.pop_back();
        AppendPiece(m_output, opening, 0, opening.length - 1);
        std::size_t lineStart = m_output.size();
        // The caption reaches back over all text runs, which may differ in style, to the nearest
        // other run or the start of the paragraph.
        while (lineStart > m_first && IsText(m_output[lineStart - 1])) {
            --lineStart;
        }
        m_output.insert(m_output.begin() + static_cast<std::ptrdiff_t>(lineStart), *start);

        const RunIterator tail = FindTail(start);
        const Run closing = tail[2];
        m_output.push_back(start[1]);
        AppendPiece(m_output, opening, opening.length - 1, 1);
        m_output.insert(m_output.end(), start + 2, tail);
        AppendPiece(m_output, closing, 0, 1);
        m_output.push_back(tail[0]);

        // Text that leads up to another completion is left for that one's caption.
        const RunIterator lineEnd = std::find_if_not(tail + 3, m_runs.end(), IsText);
        const bool leadsOn = lineEnd != m_runs.end() && lineEnd->kind == RunKind::CaptionStart;
        if (leadsOn) {
            // Ending here leaves the remaining text outside. Between '..' and '..' the words " und
            // '" stay the last output, where the next completion finds its opening quote.
            m_output.push_back(tail[1]);
        }
        AppendPiece(m_output, closing, 1, closing.length - 1);
        m_output.insert(m_output.end(), tail + 3, lineEnd);
        if (!leadsOn) {
            m_output.push_back(tail[1]);
        }
        return lineEnd;
    }

    const Document& m_document;
    std::span<const Run> m_runs;
    std::vector<Run>& m_output;
    std::size_t m_first;
};

}  // namespace

void WidenQuotedCompletions(Document& document) {
    if (document.completions.empty()) {
        return;
    }
    std::vector<Run> runs;
    for (Paragraph& paragraph : document.paragraphs) {
        const std::size_t first = runs.size();
        ParagraphRewriter(document, paragraph, runs).Rewrite();
        // Set only after the copying, which finds the old runs through these two fields.
        paragraph.firstRun = first;
        paragraph.runCount = runs.size() - first;
    }
    document.runs = std::move(runs);
}

}  // namespace richtext
