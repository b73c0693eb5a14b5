#include "onorm/lines/reader.h"

#include <algorithm>

#include "base/files/file.h"
#include "base/strings.h"
#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/reader_records.h"
#include "platform/os/file_io.h"

namespace onorm {

using record_kinds::CodeOf;
using record_kinds::TellsKind;

bool COnrmImp::Open(const std::filesystem::path& path, Norm norm, bool silent) {
    if (!ReadLines(path, silent, false)) {
        return false;
    }
    m_norm = norm == Norm::Auto ? Test() : norm;
    return true;
}

Norm COnrmImp::TestFile(const std::filesystem::path& path) {
    return ReadLines(path, true, true) ? Test() : Norm::Auto;
}

bool COnrmImp::ReadLines(const std::filesystem::path& path, bool silent, bool test) {
    const VunFilePtr file =
        VunFileOpen(path, FileOpen::ReadText | FileOpen::Detect | (silent ? unsigned{FileOpen::Silent} : 0U));
    if (!file) {
        return false;
    }
    // Lines do not grow in reading, so the file's size is room for all that are kept; records take 88 columns and a
    // line end, so one for every 64 bytes is room for all of them but in a file of short lines, and room that no
    // record reaches costs nothing.
    const auto fileBytes = static_cast<std::size_t>(std::max<std::int64_t>(VunFileSizeGet(*file), 0));
    m_text.reserve(m_text.size() + fileBytes);
    m_lines.reserve(m_lines.size() + fileBytes / 64);
    std::string_view text;
    int nonEmpty = 0;
    for (LineResult result;
         (result = VunFileStrGet(*file, text, LineFlags::ToAnsi | LineFlags::KeepNul | LineFlags::KeepControls)) !=
         LineResult::EndOfFile;) {
        if (result == LineResult::Error) {
            return false;
        }
        ++m_fileLines;
        if (text.empty()) {
            continue;
        }
        ++nonEmpty;
        m_recordLines = nonEmpty;
        // A blanked control character names no kind either, so the kind is known before the line is copied; a
        // test keeps only the lines of a known kind and reports none of the others.
        if (test && (text.size() < 14 || CodeOf(text) == 0)) {
            continue;
        }
        Line line{.text = Keep(text), .number = nonEmpty};
        if (VunFileLineMayHoldControl(*file) && HasBlankedControl(line.text)) {
            m_firstControlLine = m_controlLines++ == 0 ? nonEmpty : m_firstControlLine;
            m_unblanked.emplace(nonEmpty, line.text);
            std::replace_if(m_text.end() - static_cast<std::ptrdiff_t>(text.size()), m_text.end(), IsBlankedControl,
                            ' ');
        }
        text = line.text;
        line.code = text.size() >= 14 ? CodeOf(text) : 0;
        if (text.find_first_not_of(' ') == std::string_view::npos) {
            m_text.resize(m_text.size() - text.size());
            continue;
        }
        if (line.code == 0) {
            const std::string_view letter = text.substr(std::min<std::size_t>(12, text.size()), 1);
            Report(line, OnrmMsg::UnknownLineKind, 13, 14, letter);
            m_text.resize(m_text.size() - text.size());
            continue;
        }
        const std::uint32_t code = line.code;
        m_lines.push_back(std::move(line));
        // A test needs no line behind the record that tells the kind; the rest of the file is only read.
        if (test && TellsKind(code)) {
            return VunFileReadToEnd(*file);
        }
    }
    m_lastLineEnded = os::EndsWithLineEnd(path);
    return true;
}

std::string_view COnrmImp::Unblanked(const Line& line) const {
    if (m_unblanked.empty()) {
        return {};
    }
    const auto found = m_unblanked.find(line.number);
    return found != m_unblanked.end() ? std::string_view(found->second) : std::string_view();
}

std::string_view COnrmImp::Keep(std::string_view line) {
    const char* const before = m_text.data();
    m_text += line;
    // Where the room did not do after all, the lines kept move with their block.
    if (m_text.data() != before) {
        for (Line& kept : m_lines) {
            kept.text = std::string_view(m_text.data() + (kept.text.data() - before), kept.text.size());
        }
    }
    return std::string_view(m_text).substr(m_text.size() - line.size());
}

Norm COnrmImp::Test() const {
    for (const Line& line : m_lines) {
        if (!TellsKind(line.code)) {
            continue;
        }
        const std::string_view text = line.text;
        // A line may end before column 19 once its trailing blanks are gone.
        const char column19 = Column(text, 19);
        const bool blank =
            Field(text, {1, 12}).empty() && Field(text, {14, 15}).empty() && (column19 == ' ' || column19 == '\0');
        if (!blank) {
            return Norm::Auto;
        }
        return line.code == LineCode::Text0 ? Norm::B2063 : Norm::B2062;
    }
    return Norm::Auto;
}

std::uint32_t COnrmImp::SetOption(std::uint32_t bits) {
    m_options |= bits;
    return bits;
}

}  // namespace onorm
