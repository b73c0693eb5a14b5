/*
 * Takes finished records, stamps them with the running line number, offers them to the caller's
 * hook and gathers them in pieces of text. Depending on the options, full pieces go to the file
 * while the text grows, and Close writes the rest. Faults are collected as messages, and the
 * answer to one, or its gravity, can stop the output. Once stopped, Write and Report do nothing
 * until Start is called. The LV info record is remembered with its offset so that it can still be
 * marked after later lines have followed.
 */
#include "base/gaeb90/write/output.h"

#include <algorithm>
#include <cstring>

#include "base/files/file_system.h"
#include "base/gaeb90/texts.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/os/code_page.h"

namespace gaeb90 {
namespace {

// A missing number leaves the file usable, so the writer may go on; after any other fault Report
// stops the output, whatever the caller answers.
bool SpoilsFile(VunLvGaebFault fault) {
    using enum VunLvGaebFault;
    return fault != NoOz && fault != NoLosNumber && fault != NoSubNumber;
}

}  // namespace

void PiecedText::Append(std::string_view text) {
    while (!text.empty()) {
        // A new piece is begun only when there is text for it, so the last piece is never empty
        // and `m_used` always belongs to it.
        if (m_pieces.empty() || m_used == kPieceSize) {
            m_pieces.push_back(m_spare ? std::move(m_spare) : std::make_unique_for_overwrite<char[]>(kPieceSize));
            m_used = 0;
        }
        const std::size_t taken = std::min(text.size(), kPieceSize - m_used);
        std::memcpy(m_pieces.back().get() + m_used, text.data(), taken);
        text.remove_prefix(taken);
        m_used += taken;
        m_size += taken;
    }
}

void PiecedText::AppendLine(std::string_view line) {
    constexpr std::string_view kLineEnd = "\r\n";
    const std::size_t length = line.size() + kLineEnd.size();
    // The short way needs the line and its end to fit into the current piece. Otherwise Append
    // splits them, possibly between the two characters of the line end.
    if (m_pieces.empty() || m_used + length > kPieceSize) {
        Append(line);
        Append(kLineEnd);
        return;
    }
    char* const end = m_pieces.back().get() + m_used;
    std::memcpy(end, line.data(), line.size());
    std::memcpy(end + line.size(), kLineEnd.data(), kLineEnd.size());
    m_used += length;
    m_size += length;
}

bool PiecedText::WriteAhead(VunFileHandle& file) {
    bool written = true;
    // The last piece is kept because it may still be growing. Pieces let go of leave an empty slot
    // behind, so an offset still finds its piece: 70,000 is place 4,464 of piece 1. The slots
    // advance even after a failed write, so the caller must remember the failure.
    for (; m_written + 1 < m_pieces.size(); ++m_written) {
        written = written && VunFileWrite(file, std::string_view(m_pieces[m_written].get(), kPieceSize));
        m_spare = std::move(m_pieces[m_written]);
    }
    return written;
}

bool PiecedText::WriteHeld(VunFileHandle& file) const {
    for (std::size_t piece = m_written; piece < m_pieces.size(); ++piece) {
        if (!VunFileWrite(
                file, std::string_view(m_pieces[piece].get(), piece + 1 == m_pieces.size() ? m_used : kPieceSize))) {
            return false;
        }
    }
    return true;
}

ShownLineNumber::ShownLineNumber() {
    m_digits.fill('0');
    m_digits.back() = '1';
}

// Adds one by hand with a carry: trailing nines turn to 0 and the digit before them goes up, so a
// number ending in 199 then ends in 200. If all digits are nines, all become 0.
void ShownLineNumber::CountOn() {
    for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
}

Output::Output(VunFilePtr file, std::filesystem::path path, VunLvGaebExpOptions options, bool silent)
    : m_file(std::move(file)),
      m_path(std::move(path)),
      m_options(std::move(options)),
      m_silent(silent),
      m_writesAhead(m_options.replaceWhenComplete) {}

// Both counters advance together, but `m_lineNumber` does not start again with the shown digits;
// hooks and messages get this one.
void Output::CountLine() {
    ++m_lineNumber;
    m_shownLineNumber.CountOn();
}

void Output::Write(Line line, std::string_view owner) {
    if (m_stopped) {
        return;
    }
    // A record with a misfit is not written at all. The fault counts as spoiling the file, so
    // reporting it also stops the output.
    if (const auto& misfit = line.FirstMisfit()) {
        const chain text = VunResChainArgGet(Gaeb90Msg::Of(VunLvGaebFault::ValueDoesNotFit), misfit->value,
                                             misfit->at.first, misfit->at.last, line.View().substr(0, kType.last));
        Report(VunLvGaebFault::ValueDoesNotFit, owner.empty() ? text : chain(owner) + ": " + text);
        return;
    }
    // The number is put in before the hook sees the line. A line that the hook skips does not use
    // up its number; the next one gets it.
    line.Text(kLineNumber, m_shownLineNumber.View());
    if (PassesHook(line, m_lineNumber)) {
        Append(line.View());
        CountLine();
    }
}

void Output::WriteRaw(std::string_view text, bool withLineNumber, bool count) {
    if (withLineNumber) {
        Append(VunStrAdjustLeft(text, kContent.last) + chain(m_shownLineNumber.View()));
    } else {
        Append(text);
    }
    // Without counting, the next line carries the same number.
    if (count) {
        CountLine();
    }
}

void Output::WriteLvInfo(const Line& line) {
    WrittenLine written{line, m_lineNumber, m_text.Size()};
    written.line.Text(kLineNumber, m_shownLineNumber.View());
    Write(line);
    // The text grows only if Write really took the line. After a stop or a skip nothing is
    // remembered, and MarkAsPriced then has nothing to change.
    if (m_text.Size() > written.offset) {
        m_lvInfo = std::move(written);
    }
}

void Output::MarkAsPriced() {
    // The hook sees the record a second time, now with the mark and under its old line number, and
    // can refuse the change.
    if (m_lvInfo && !m_stopped && PassesHook(m_lvInfo->line.Flag(kWithPrices, true), m_lvInfo->lineNumber)) {
        // The column counts from 1, the offset from 0. If that place has already gone to the file,
        // Close writes the mark there.
        const std::size_t mark = m_lvInfo->offset + kWithPrices - 1;
        if (m_text.IsHeld(mark)) {
            m_text[mark] = 'X';
        } else {
            m_markToWrite = mark;
        }
    }
}

bool Output::PassesHook(const Line& line, int lineNumber) {
    if (!m_options.lineHook) {
        return true;
    }
    const VunLvGaebAnswer answer = m_options.lineHook(line.View(), lineNumber, VunLvGaebStage::LineToWrite);
    m_stopped = answer == VunLvGaebAnswer::Stop;
    return !m_stopped && answer != VunLvGaebAnswer::SkipLine;
}

void Output::Append(std::string_view line) {
    // Only the lines before this one are finished: a line that runs into a new piece is converted in both.
    if (m_writesAhead && !m_writeFailed) {
        m_writeFailed = !m_text.WriteAhead(*m_file);
    }
    const std::size_t start = m_text.Size();
    m_text.AppendLine(line);
    if (m_options.conversion != VunLvGaebExpConversion::None) {
        // Both code pages agree on ASCII.
        const bool toOem = m_options.conversion == VunLvGaebExpConversion::AnsiToOem;
        // Conversion replaces one byte by one byte, so the offsets of the text stay valid.
        for (std::size_t at = FindUpperHalf(line, 0); at < line.size(); at = FindUpperHalf(line, at + 1)) {
            m_text[start + at] = toOem ? AnsiToOem(line[at]) : OemToAnsi(line[at]);
        }
    }
}

void Output::Report(VunLvGaebFault fault) {
    Report(fault, Gaeb90Msg::Of(fault));
}

void Output::Report(VunLvGaebFault fault, chain text) {
    if (m_stopped) {
        return;
    }
    m_messages.push_back({.fault = fault, .text = std::move(text), .lineNumber = m_lineNumber});
    VunLvGaebAnswer answer = VunLvGaebAnswer::GoOn;
    if (!m_silent) {
        answer = m_options.onMessage ? m_options.onMessage(m_messages.back()) : VunLvGaebAnswer::ShowBox;
    }
    if (answer == VunLvGaebAnswer::ShowBox) {
        answer = AskUser(m_messages.back());
    }
    // A silent output goes on without asking, yet a fault that spoils the file stops it all the
    // same.
    m_stopped = answer == VunLvGaebAnswer::Stop || SpoilsFile(fault);
}

VunLvGaebAnswer Output::AskUser(const VunLvGaebMessage& message) const {
    const chain title = Gaeb90Msg::WriteTitle;
    if (SpoilsFile(message.fault)) {
        VunMsgError(Gaeb90Msg::WriteBoxStop, title, message.text);
        return VunLvGaebAnswer::Stop;
    }
    return VunMsgYesNo(Gaeb90Msg::WriteBoxGoOn, title, message.text) ? VunLvGaebAnswer::GoOn : VunLvGaebAnswer::Stop;
}

VunLvGaebResult Output::Close() {
    // A stopped file that was to replace another gets no further text; without that option, what
    // was gathered before the stop is still written.
    if (m_stopped && m_options.replaceWhenComplete) {
        return Result();
    }
    // The mark comes last because it moves the file position back; text written after that would
    // land in the wrong place.
    const bool written = !m_writeFailed && m_text.WriteHeld(*m_file) &&
                         (!m_markToWrite || (VunFilePosSet(*m_file, static_cast<std::int64_t>(*m_markToWrite)) &&
                                             VunFileWrite(*m_file, "X")));
    // Closing stands first in the condition, so the file is closed even when writing failed.
    if (VunFileClose(m_file) && written) {
        return Result();
    }
    // The file may have shown its own box; the caller still needs the text for its protocol.
    if (m_options.onMessage && !m_silent) {
        m_options.onMessage({.fault = VunLvGaebFault::FileError,
                             .text = VunFileErrMsg(FileMsg::CannotWrite, m_path, false),
                             .lineNumber = m_lineNumber});
    }
    return VunLvGaebResult::FileError;
}

}  // namespace gaeb90
