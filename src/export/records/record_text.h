// The text of an export record, and its reading line by line in the shape that a driver asks for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exportdriver/driver_interface.h"

class RecordText final : public ScanExpTextSource {
public:
    struct Line {
        int lineNo = 0;  // in the document
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t consumed = 0;  // how many of its characters the current reading has passed
        char kinds = 0;            // the ScanExpTextKind bits that occur in it
    };

    // The width of the format's text columns, from which joining tells a paragraph's end from a full line.
    void SetTextWidth(int width) { m_textWidth = width; }
    void Clear();
    // Runs with the same line number make one line. The kind is Short or Long.
    void AddRun(int lineNo, std::string_view text, ScanExpTextKind kind);
    const std::vector<Line>& Lines() const { return m_lines; }
    std::size_t Length() const override { return m_text.size(); }

    bool ReadLine(const ScanExpTextRequest& request, bool first, chain& line) override;
    // Where no line of the wanted kind needs to be cut, wrapped or joined.
    bool AppendWholeLines(const ScanExpTextRequest& request, int maxLines, std::string& text) override;
    // Makes short text of what the last reading has consumed.
    void TakeConsumedAsShortText();

private:
    // A place at which the output line may end.
    struct Break {
        std::size_t outputLength = 0;  // 0: there is none
        std::size_t line = 0;
        std::size_t position = 0;
    };

    bool IsWanted(std::size_t position, ScanExpTextKind kind) const {
        return (m_kinds[position] & static_cast<char>(kind)) != 0;
    }
    void Rewind();
    void NextLine();
    void ConsumeUpTo(std::size_t position);
    bool IsTakenAsItIs(const Line& line, std::string_view rest, const ScanExpTextRequest& request) const;
    bool CopyAtOnce(const ScanExpTextRequest& request, std::string& output);
    bool CopyCharacters(const ScanExpTextRequest& request, std::string& output);
    void WrapAtWord(std::string& output);
    bool JoinNextLine(const ScanExpTextRequest& request, std::string& output);

    std::string m_text;
    std::string m_kinds;  // a ScanExpTextKind for each character
    std::vector<Line> m_lines;
    int m_textWidth = 0;

    std::size_t m_line = 0;
    std::size_t m_position = 0;
    Break m_break;
};
