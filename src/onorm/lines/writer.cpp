/*
 * Finished lines come in from the record writers, get a key and the file's code page, and wait in
 * m_lines until Close writes them in key order. Text takes a detour: PutText gathers it by kind,
 * and WriteText later spreads it over numbered lines when the record that owns it is written. So
 * an element's or header's text has to be put before the element or header itself. A repeated key
 * replaces the earlier line, which the group and position code relies on.
 */
#include "onorm/lines/writer.h"

#include <algorithm>

#include "base/strings.h"
#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/writer_parts.h"
#include "platform/os/code_page.h"

namespace onorm {

using writer_parts::kMaxTextLines;
using writer_parts::kOzColumns;
using writer_parts::ZeroFilled;

std::uint32_t COnrmExp::SetOption(std::uint32_t bits) {
    // Bits add up over several calls, while the result is the bits just given, not the sum.
    m_options |= bits;
    return bits;
}

// ---- Lines and texts ----

bool COnrmExp::WriteLine(const LineBuilder& line) {
    return WriteLine(KeyedLineOf(line));
}

// A line that cannot be put aside fails the close, whose message names the file.
bool COnrmExp::WriteLine(const KeyedLine& line) {
    if (m_lines) {
        m_lines->Put(line);
    }
    return true;
}

// The key stays as built; the file is in the OEM code page, which agrees with ours on ASCII.
KeyedLine COnrmExp::KeyedLineOf(const LineBuilder& line) {
    KeyedLine keyed;
    std::ranges::copy(line.Key(), keyed.key.begin());
    std::ranges::copy(line.Text(), keyed.text.begin());
    const std::string_view text = keyed.Text();
    // The view looks at the very bytes being changed, so the search goes on behind each converted
    // one; otherwise a result in the upper half would be converted again.
    for (std::size_t at = FindUpperHalf(text); at < text.size(); at = FindUpperHalf(text, at + 1)) {
        keyed.text[at] = AnsiToOem(keyed.text[at]);
    }
    return keyed;
}

COnrmExp::StoredLine COnrmExp::StoredLineOf(std::string_view text) {
    // The bytes behind size are never set, so the text is read through View.
    StoredLine line;
    line.size = std::min<std::size_t>(text.size(), kTextWidth);
    CopyBlankingControls(text.substr(0, line.size), line.text.data());
    return line;
}

std::vector<COnrmExp::StoredLine>& COnrmExp::Store(TextKind kind) {
    // First and Whole share one store, in the order of the calls.
    return m_stores[kind == TextKind::Whole ? TextKind::First : kind];
}

bool COnrmExp::PutText(TextKind kind, std::string_view line) {
    const auto number = static_cast<int>(kind);
    if (!(number >= 257 && number <= 261) && !(number >= 513 && number <= 515)) {
        return false;
    }
    Store(kind).push_back(StoredLineOf(line));
    return true;
}

// The first line is built by the record; the further ones differ only in their line number and text.
bool COnrmExp::WriteText(LineBuilder first, TextKind kind) {
    const auto found = m_stores.find(kind);
    const int count = found == m_stores.end() ? 0 : static_cast<int>(found->second.size());
    first.PutRight(kLineNumberColumns, "001", '0');
    if (count > 0) {
        first.Put(kTextColumns, found->second.front().View());
    }
    if (!WriteLine(first)) {
        return false;
    }
    // Further lines are left out, yet the call succeeds; the caller learns of it from Losses.
    if (count > kMaxTextLines) {
        m_losses |= kLossTextLines;
    }
    for (int n = 2; n <= std::min(count, kMaxTextLines); ++n) {
        LineBuilder line = first;
        line.PutRight(kLineNumberColumns, ZeroFilled(n, 3));
        line.PutRight(kTextColumns, {});
        line.Put(kTextColumns, found->second[n - 1].View());
        if (!WriteLine(line)) {
            return false;
        }
    }
    return true;
}

bool COnrmExp::WriteTextRecord(const std::string& oz, char letter, TextKind kind) {
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, letter);
    line.Put(14, IsB2063() ? ' ' : 'T');
    return WriteText(line, kind);
}

bool COnrmExp::PutAmount(LineBuilder& line, Columns columns, double value, const chain& oz) {
    if (line.PutAmount(columns, value)) {
        return true;
    }
    Report(OnrmMsg::AmountTooWide, chain(value, 2), oz, columns.first, columns.last);
    return false;
}

// ---- Closing ----

// The "Z" line counts the lines of the file.
bool COnrmExp::Close() {
    if (!m_lines) {
        return false;
    }
    // The count is taken before the copy and counts keys, so a replaced line counts once. A count
    // of 1234 becomes eight blanks and "1234".
    const std::string zKey = std::string(kOzWidth, ' ') + "Z     ";
    const std::string count = std::to_string(m_lines->Count());
    const std::string countField = std::string(12 - std::min<std::size_t>(count.size(), 12), ' ') + count;
    constexpr std::size_t kBlock = 1 << 18;
    std::string block;
    // A block below kBlock takes one more line with its CR LF, and the closing 0x1A needs the last
    // byte, so the string does not grow.
    block.reserve(kBlock + kLineWidth + 3);
    const bool copied = m_lines->ForEach([&](const KeyedLine& line) {
        block.append(line.Text()).append("\r\n");
        if (line.key[kOzWidth] == 'Z' && line.Key() == zKey) {
            // The line just appended starts kLineWidth + 2 before the end; offset 19 is column 20,
            // so the count fills columns 20-31.
            block.replace(block.size() - kLineWidth - 2 + 19, 12, countField);
        }
        if (block.size() < kBlock) {
            return true;
        }
        const bool written = m_target.Write(block);
        block.clear();
        return written;
    });
    block += '\x1A';
    // Commit is reached only when every line was read back and written.
    return copied && m_target.Write(block) && m_target.Commit();
}

}  // namespace onorm
