#include "import/scan/lines/line_file.h"

#include <algorithm>

#include "base/files/file.h"
#include "base/strings.h"
#include "platform/os/file_io.h"

std::string ReadFirstLine(const std::filesystem::path& path) {
    // A file that is no line file at all need not be read to its end for that.
    constexpr std::size_t kLongestHead = 4096;
    std::string head = os::ReadFile(path, kLongestHead).value_or(std::string());
    // A file in UTF-8 may begin with its mark, which is no part of the first record.
    if (head.starts_with("\xEF\xBB\xBF")) {
        head.erase(0, 3);
    }
    head.resize(std::min(head.find_first_of("\r\n"), head.size()));
    return head;
}

bool ImportLineFile::Read(const std::filesystem::path& path, unsigned flags, unsigned openFlags) {
    Clear();
    m_path = path;
    VunFilePtr file = VunFileOpen(path, openFlags);
    if (!file) {
        return false;
    }
    // The controls are blanked here, so that the lines that had them are known.
    const bool blank = flags & LineFlags::BlankControls;
    if (blank) {
        flags = (flags & ~LineFlags::BlankControls) | LineFlags::KeepNul | LineFlags::KeepControls;
    }
    // The lines need no more room than the file, whose line ends they leave out.
    m_text.reserve(static_cast<std::size_t>(std::max<std::int64_t>(VunFileSizeGet(*file), 0)));
    std::string_view line;
    LineResult result = LineResult::Line;
    while ((result = VunFileStrGet(*file, line, flags)) == LineResult::Line) {
        const std::size_t start = m_text.size();
        m_text += line;
        m_ends.push_back(m_text.size());
        if (blank && VunFileLineMayHoldControl(*file) && HasBlankedControl(line)) {
            m_unblanked.emplace_back(GetLineCount() - 1, line);
            std::replace_if(m_text.begin() + start, m_text.end(), IsBlankedControl, ' ');
        }
    }
    if (result != LineResult::EndOfFile) {
        m_errorText = VunFileGetErrorStr(*file);
    }
    // A read error must not pass for the end of the file, which would cut the LV silently.
    m_readError = !VunFileClose(file) || result != LineResult::EndOfFile;
    m_lastLineEnded = os::EndsWithLineEnd(path);
    return !m_readError;
}

void ImportLineFile::Clear() {
    // A driver that only probed a file keeps its object, and must not keep the room of every line.
    m_text = decltype(m_text)();
    m_ends = decltype(m_ends)();
    m_unblanked = std::vector<std::pair<int, chain>>();
    m_letGoBefore = 0;
    m_givenBackTo = nullptr;
    m_readError = false;
    m_lastLineEnded = true;
    m_errorText.Empty();
    m_position = 0;
}

bool ImportLineFile::Next(std::string_view& line) {
    if (m_position >= GetLineCount()) {
        return false;
    }
    line = At(m_position++);
    return true;
}

void ImportLineFile::Unget() {
    if (m_position > 0) {
        --m_position;
    }
}

std::string_view ImportLineFile::At(int index) const {
    if (index < m_letGoBefore || index >= GetLineCount()) {
        return {};
    }
    const std::size_t start = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_text).substr(start, m_ends[index] - start);
}

void ImportLineFile::LetGoBefore(int index) {
    index = std::min(index, GetLineCount());
    if (index <= m_letGoBefore) {
        return;
    }
    m_letGoBefore = index;
    os::GiveBackWalkedPages(m_text.data(), m_text.data() + m_ends[index - 1], m_givenBackTo);
}

bool ImportLineFile::HadControls(int index, std::size_t offset, std::size_t count) const {
    const auto found = std::ranges::lower_bound(m_unblanked, index, {}, &std::pair<int, chain>::first);
    if (found == m_unblanked.end() || found->first != index) {
        return false;
    }
    const std::string_view line = found->second;
    return std::ranges::any_of(line.substr(std::min(offset, line.size()), count), IsBlankedControl);
}

int ImportLineFile::GetProgress() const {
    return m_ends.empty() ? 0 : static_cast<int>(static_cast<long long>(m_position) * 100 / GetLineCount());
}
