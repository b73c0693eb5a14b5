#include "workbench/spell/scan_speller.h"

#include <algorithm>
#include <stdexcept>

#include "workbench/document/scan_doc.h"
#include "workbench/view/scan_view.h"

CScanSpeller::CScanSpeller(ScanView& view)
    : CVunSpellSession({}, true, true), m_view(view), m_document(view.Document()) {}

CScanSpeller::~CScanSpeller() {
    m_view.SetHighlight({}, false);
}

void CScanSpeller::AddChunkLine(std::string_view text, int line) {
    if (text.empty()) {
        return;
    }
    m_lineStarts.push_back(static_cast<unsigned>(m_chunk.size()));
    m_lineNumbers.push_back(line);
    m_chunk.append(text).append("\r\n");
}

const char* CScanSpeller::GetCheckText(bool fromCaret) {
    m_chunk.clear();
    m_lineStarts.clear();
    m_lineNumbers.clear();
    const ScanFormRecord& format = m_document.Format().Record();
    const int count = m_document.GetLineCount();
    int line = m_lineBase + 1;
    int passed = m_lineBase;
    if (fromCaret) {
        const int caretLine = m_view.Caret().Line() + m_lineBase;
        const int caretColumn = m_view.Caret().Column();
        line = caretLine;
        if (caretColumn < format.textLast && caretLine <= count) {
            if (const ScanLineRecord* record = m_document.GetLine(caretLine)) {
                std::string text(std::string_view(record->GetPositionText()));
                const int first = std::max(format.textFirst, 1);
                for (int column = first; column < caretColumn && column <= std::ssize(text); ++column) {
                    text[column - 1] = ' ';
                }
                AddChunkLine(text, caretLine);
            }
            passed = caretLine;
            line = caretLine + 1;
        }
    }
    // The caret's line counts among the chunk's lines.
    for (; line <= count && std::ssize(m_lineNumbers) < kChunkLines; ++line) {
        if (const ScanLineRecord* record = m_document.GetLine(line)) {
            AddChunkLine(record->GetPositionText(), line);
        }
        passed = line;
    }
    if (m_lineNumbers.empty()) {
        return nullptr;
    }
    m_lineBase = passed;
    return m_chunk.c_str();
}

CScanSpeller::Place CScanSpeller::Locate(int offset, int length) {
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), static_cast<unsigned>(offset));
    if (offset < 0 || after == m_lineStarts.begin()) {
        throw std::invalid_argument("no chunk line holds the word");
    }
    const auto index = after - m_lineStarts.begin() - 1;
    Place place{m_lineNumbers[index], offset - static_cast<int>(m_lineStarts[index]) + 1, 0};
    place.last = place.first + length - 1;
    if (place.line == m_replacedLine) {
        place.first += m_lineDelta;
        place.last += m_lineDelta;
    } else {
        m_lineDelta = 0;
        m_replacedLine = 0;
    }
    return place;
}

void CScanSpeller::ShowWord(int offset, int length) {
    const Place place = Locate(offset, length);
    m_document.GetLine(place.line);
    m_view.SetHighlight({true, place.line, place.first, place.line, place.last}, false);
}

bool CScanSpeller::ReplaceWord(std::string_view replacement, int offset, int length) {
    m_view.SetHighlight({}, false);
    const Place place = Locate(offset, length);
    const ScanLineRecord* record = m_document.GetLine(place.line);
    if (!record) {
        return false;
    }
    ScanLineRecord changed = *record;
    changed.ReplaceText(replacement, place.first, place.last - place.first + 1);
    m_lineDelta += static_cast<int>(replacement.size()) - length;
    m_replacedLine = place.line;
    m_document.PutLine(changed);
    return false;
}
