// One run of search and replace over a document, in short steps.
#pragma once

#include <optional>

#include "base/texts/text_table.h"
#include "scanline/line_record.h"
#include "workbench/replace/replace_state.h"

class CScanDoc;

enum class ReplaceAnswer { Replace, Skip, ReplaceAll };

// The document is not idle from the construction to Finish, and its lines must not be changed by anyone else.
class ReplaceRun {
public:
    struct Match {
        ColumnRange columns;  // in the line as it is now
        chain text;
        chain replacement;
    };

    // `firstShownLine` is where the search starts unless the state asks for the whole document.
    ReplaceRun(CScanDoc& document, ScanReplaceState state, int firstShownLine);
    ~ReplaceRun();
    ReplaceRun(const ReplaceRun&) = delete;
    ReplaceRun& operator=(const ReplaceRun&) = delete;

    // Searches up to the next match, but only a few lines. False when the run waits for an answer or is at its end.
    bool Step();
    // Without a match, only ReplaceAll has an effect. The user is asked before a replacement costs text or alters a
    // quantity or price next to it.
    void Answer(ReplaceAnswer answer);
    void Cancel() { m_cancelled = m_atEnd = true; }
    bool IsAtEnd() const { return m_atEnd; }
    // Gives the document free and tells the user the outcome.
    void Finish();

    // The line that is being searched, and the match in it that is neither replaced nor skipped yet.
    const ScanLineRecord& Line() const { return m_line; }
    const std::optional<Match>& GetMatch() const { return m_match; }
    int GetCount() const { return m_count; }
    bool ReplacesAll() const { return m_replaceAll; }
    int Percent() const;

private:
    bool ReadLine(int line);
    bool IsBehindPageLimit() const;
    std::optional<Match> FindInLine();
    void ReplaceMatch();
    // Asks only the first time; the answer holds for the rest of the run.
    bool IsAllowed(std::optional<bool>& answer, TextId question) const;

    CScanDoc& m_document;
    const ScanReplaceState m_state;
    const VunRegExpHandle m_search;
    const int m_startLine;
    int m_startPage = 0;

    ScanLineRecord m_line;
    chain m_lineAsRead;       // what is searched, so that no replacement is found again
    int m_searchedUpTo = -1;  // the last column of the last match in it; -1 before the first
    int m_shift = 0;          // how far the replacements have moved the rest of the line
    std::optional<Match> m_match;

    std::optional<bool> m_mayCutText;
    std::optional<bool> m_mayChangeFigures;

    int m_count = 0;
    bool m_found = false;
    bool m_replaceAll = false;
    bool m_cancelled = false;
    bool m_atEnd = false;
};
