// Numbers the lines of a GAEB 90 file and collects them until it is closed; reports the writer's faults.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file.h"
#include "base/gaeb90/write/line.h"
#include "base/gaeb90/writer.h"

namespace gaeb90 {

// A file's text in pieces of one size: a long file grows without being copied, and takes little more than its length.
// The full pieces can be written ahead and let go of; offsets still count from the start of the text.
class PiecedText {
public:
    std::size_t Size() const { return m_size; }
    void Append(std::string_view text);
    // With the line end of the file.
    void AppendLine(std::string_view line);
    // Only for an offset that has not been written ahead.
    char& operator[](std::size_t offset) { return m_pieces[offset / kPieceSize][offset % kPieceSize]; }
    bool IsHeld(std::size_t offset) const { return offset / kPieceSize >= m_written && offset < m_size; }
    // Writes the pieces that are full, but the last, and lets go of them.
    bool WriteAhead(VunFileHandle& file);
    // Writes what is held.
    bool WriteHeld(VunFileHandle& file) const;

private:
    // Small enough to fit the room that freed objects leave in the heap: a larger piece would take fresh pages.
    static constexpr std::size_t kPieceSize = 64 * 1024;

    // Each piece is allocated whole; the last one is filled up to `m_used`. Those before `m_written` are gone.
    std::vector<std::unique_ptr<char[]>> m_pieces;
    std::unique_ptr<char[]> m_spare;  // a piece written ahead, for the next one
    std::size_t m_written = 0;
    std::size_t m_used = 0;
    std::size_t m_size = 0;
};

// The running number of the lines as its columns show it, counted on in place. It only shows whether lines were lost,
// so it starts again at 0 where its columns end.
class ShownLineNumber {
public:
    ShownLineNumber();
    void CountOn();
    std::string_view View() const { return {m_digits.data(), m_digits.size()}; }

private:
    std::array<char, kLineNumber.Width()> m_digits;
};

class Output {
public:
    Output(VunFilePtr file, std::filesystem::path path, VunLvGaebExpOptions options, bool silent);

    const VunLvGaebExpOptions& Options() const { return m_options; }

    // Does nothing once the output is stopped. `owner` names the element in the message about a misfit.
    void Write(Line line, std::string_view owner = {});
    void WriteRaw(std::string_view text, bool withLineNumber, bool count);

    // Record 01 tells whether prices follow, which is known only at the end.
    void WriteLvInfo(const Line& line);
    void MarkAsPriced();

    void Report(VunLvGaebFault fault);
    void ClearMessages() { m_messages.clear(); }
    const std::vector<VunLvGaebMessage>& Messages() const { return m_messages; }

    void Start() { m_stopped = false; }
    bool Stopped() const { return m_stopped; }
    VunLvGaebResult Result() const { return m_stopped ? VunLvGaebResult::Stopped : VunLvGaebResult::Ok; }
    VunLvGaebResult Close();

private:
    struct WrittenLine {
        Line line;
        int lineNumber;
        std::size_t offset;
    };

    void CountLine();
    bool PassesHook(const Line& line, int lineNumber);
    void Append(std::string_view line);
    void Report(VunLvGaebFault fault, chain text);
    VunLvGaebAnswer AskUser(const VunLvGaebMessage& message) const;

    VunFilePtr m_file;
    std::filesystem::path m_path;
    VunLvGaebExpOptions m_options;
    bool m_silent;

    PiecedText m_text;
    // A file that is put in place only when complete takes the text as it grows; a stop leaves it unused.
    const bool m_writesAhead;
    bool m_writeFailed = false;
    std::optional<std::size_t> m_markToWrite;  // where MarkAsPriced found its line written ahead
    int m_lineNumber = 1;
    ShownLineNumber m_shownLineNumber;
    bool m_stopped = true;
    std::optional<WrittenLine> m_lvInfo;
    std::vector<VunLvGaebMessage> m_messages;
};

}  // namespace gaeb90
