// The lines of an import file, read at once, so that a driver may step back or look ahead as far as it likes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/chain.h"
#include "base/files/file.h"
#include "platform/os/mapped_memory.h"

// The first line of a file, as far as a driver's test looks; empty when the file cannot be read. Shows nothing.
std::string ReadFirstLine(const std::filesystem::path& path);

class ImportLineFile {
public:
    // False when the file cannot be opened, the message shown, or cannot be read to its end; the lines before a read
    // error are kept. `flags` are those of VunFileStrGet, `openFlags` those of VunFileOpen.
    bool Read(const std::filesystem::path& path, unsigned flags,
              unsigned openFlags = FileOpen::ReadText | FileOpen::Detect);
    // After a Read that failed: the file was opened, and reading it stopped early.
    bool HadReadError() const { return m_readError; }
    // What the file layer said about the read error.
    const chain& GetErrorText() const { return m_errorText; }
    void Clear();
    const std::filesystem::path& Path() const { return m_path; }
    // Whether the last line of the file ends with a line end (or a Ctrl-Z): a file cut inside its last record has
    // none.
    bool LastLineEnded() const { return m_lastLineEnded; }

    int GetLineCount() const { return static_cast<int>(m_ends.size()); }
    // The number of lines taken, which is also the 1-based number of the last one and the index of the next.
    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }

    // False at the end of the file.
    bool Next(std::string_view& line);
    // Puts the last line taken back.
    void Unget();
    // Without moving; empty beyond the end, and for a line that was let go of.
    std::string_view At(int index) const;
    // The lines before `index` will not be visited again, for a driver that reads the file once from front to back:
    // the pages of their text go back to the system, so that the file does not stay resident beside what
    // is built from it.
    void LetGoBefore(int index);
    // Whether `count` characters of line `index` from `offset` on held control characters that LineFlags::BlankControls
    // turned into blanks: a number field there reads as empty, where the file had something else than blanks.
    bool HadControls(int index, std::size_t offset, std::size_t count) const;
    // The lines that held such control characters: how many, and the number (from 1) of the first, 0 where none did.
    int LinesWithControls() const { return static_cast<int>(m_unblanked.size()); }
    int FirstLineWithControls() const { return m_unblanked.empty() ? 0 : m_unblanked.front().first + 1; }

    // Lines taken × 100 / lines in the file.
    int GetProgress() const;

private:
    std::filesystem::path m_path;
    // The lines one after the other, and where each ends: one block for the whole file, not one for each line. Apart
    // from the heap, their room goes back whole with the file.
    std::basic_string<char, std::char_traits<char>, os::MappedAllocator<char>> m_text;
    std::vector<std::size_t, os::MappedAllocator<std::size_t>> m_ends;
    std::vector<std::pair<int, chain>>
        m_unblanked;  // index and text of each line whose control characters were blanked
    int m_letGoBefore = 0;
    const char* m_givenBackTo = nullptr;  // the pages of the text before it went back
    bool m_readError = false;
    bool m_lastLineEnded = true;
    chain m_errorText;
    int m_position = 0;
};
