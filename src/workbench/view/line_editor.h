// The small editor of the text view.
#pragma once

#include <optional>
#include <string_view>

#include "scanline/line_record.h"

class CScanDoc;
class ScanView;

// Edits at the caret and keeps it in view. Does nothing while a run is under way.
class ScanLineEditor {
public:
    explicit ScanLineEditor(ScanView& view);

    // A full line takes no further character.
    void Type(char character);
    // Directly behind the text it joins the next line, as far as that fits.
    void Delete();
    void Backspace();
    // The text that moves to the new line loses its marks.
    void Enter();

    // What no longer fits into the line is lost.
    void InsertTextAtCaret(std::string_view text);
    // In insert mode only. The line of that number moves down.
    void InsertMarkedLine(int line, std::string_view text, int column, ScanMarkCode code);
    void DeleteCaretLine();

private:
    // A copy; nothing when the text may not be edited.
    std::optional<ScanLineRecord> EditableLine(int line) const;
    void JoinNextLine(ScanLineRecord& line);
    void SplitLine(ScanLineRecord& line, int column);
    void PlaceCaret(int column, int line);

    ScanView& m_view;
    CScanDoc& m_document;
};
