// The spell check of the position texts: hands the document to the session in chunks of up to 100 lines, each the
// line's position text (other columns blank) with CR LF, and writes corrections back into the lines.
#pragma once

#include <string>
#include <vector>

#include "framework/spell/spell_session.h"

class CScanDoc;
class ScanView;

class CScanSpeller final : public CVunSpellSession {
public:
    static constexpr int kChunkLines = 100;

    explicit CScanSpeller(ScanView& view);
    ~CScanSpeller() override;

protected:
    const char* GetCheckText(bool fromCaret) override;
    // Always false: the line delta, not the session's shift, keeps later words of the line in place.
    bool ReplaceWord(std::string_view replacement, int offset, int length) override;
    void ShowWord(int offset, int length) override;

private:
    struct Place {
        int line = 0;
        int first = 0;
        int last = 0;
    };

    void AddChunkLine(std::string_view text, int line);
    Place Locate(int offset, int length);

    ScanView& m_view;
    CScanDoc& m_document;
    int m_lineBase = 0;
    std::string m_chunk;
    std::vector<unsigned> m_lineStarts;
    std::vector<int> m_lineNumbers;
    int m_replacedLine = 0;
    int m_lineDelta = 0;
};
