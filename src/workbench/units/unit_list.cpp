/*
 * Loads the units file into 256 sorted buckets and looks up units at the start of a text. Loading
 * and adding both end in SetUnits, which rebuilds the buckets from the whole bytes of the file, so
 * the memory never holds a unit that failed to reach the disk. Everything in memory is ANSI,
 * whatever the encoding of the file, and lookups expect ANSI text.
 */
#include "workbench/units/unit_list.h"

#include <algorithm>
#include <optional>

#include "base/files/file_system.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/file_lock.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"
#include "workbench/units/unit_texts.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kWhiteSpace = " \t\r\n";

// The user edits the file with the desktop's editor, which may well save it as UTF-8.
bool IsUtf8(std::string_view bytes) {
    // Pure ASCII reads the same either way and counts as not UTF-8, so additions to such a file
    // are written as ANSI.
    return !IsAscii(bytes) && IsValidUtf8(bytes);
}

// With an empty list every quantity would be lost, and a batch run agrees to the new file unseen.
bool CreateWithSuppliedUnits(const std::filesystem::path& file) {
    return os::WriteFileIfMissing(file, os::ReadFile(os::DataFolder() / "supplement/Einheit.fmt").value_or(""));
}

bool IsBefore(std::string_view left, std::string_view right) {
    return CompareNoCase(left, right) < 0;
}

// The cast keeps characters above 127 from becoming negative indexes. The text must not be empty.
unsigned char InitialOf(std::string_view text) {
    return static_cast<unsigned char>(AnsiLower(text.front()));
}

}  // namespace

bool UnitList::LoadUnits() {
    if (!HasFileName()) {
        return false;
    }
    // If the user declines, the read below fails and reports that the file cannot be opened.
    if (!VunFileTestExist(m_file) && VunMsgYesNo(Msg::CreateUnitsFile, m_file) && !CreateWithSuppliedUnits(m_file)) {
        return VunFileFailed(FileMsg::CannotCreate, m_file);
    }
    const std::optional<std::string> bytes = os::ReadFile(m_file);
    if (!bytes) {
        return VunFileFailed(FileMsg::CannotOpen, m_file);
    }
    SetUnits(*bytes);
    return true;
}

bool UnitList::AddUnit(std::string_view unit) {
    return AddUnits({std::string(unit)});
}

bool UnitList::AddUnits(const std::vector<std::string>& units) {
    std::string lines;
    for (const std::string& text : units) {
        if (const std::string_view unit = Trimmed(text, kWhiteSpace); !unit.empty()) {
            lines.append(unit).append(kLineEnd);
        }
    }
    // Blank input succeeds before the file name is even checked, so it raises no message.
    if (lines.empty()) {
        return true;
    }
    if (!HasFileName()) {
        return false;
    }
    // Held from the read to the write, so that another holder of the lock cannot change the file
    // in between and lose its units.
    const os::FileLock lock(m_file);
    if (!lock) {
        return VunFileFailed(FileMsg::CannotLock, m_file);
    }
    std::optional<std::string> bytes = os::ReadFile(m_file);
    if (!bytes) {
        return VunFileFailed(FileMsg::CannotOpen, m_file);
    }
    // Without this a last line "kg" and a new unit "m" would become "kgm".
    if (!bytes->empty() && bytes->back() != '\n') {
        *bytes += kLineEnd;
    }
    *bytes += IsUtf8(*bytes) ? AnsiToUtf8(lines) : lines;
    if (!os::WriteFileSafely(m_file, *bytes)) {
        return VunFileFailed(FileMsg::CannotWrite, m_file);
    }
    SetUnits(*bytes);
    return true;
}

// Tries each length that ends at a blank or at the end of the text. For "m2 Wand" with a variable
// margin, length 1 is skipped because "2" follows, and length 2 tries "m2". Without the margin
// only the full length is tried, and not even that when it exceeds the longest unit.
int UnitList::FindUnit(std::string_view text, bool variableMargin) const {
    text = Trimmed(text);
    if (text.empty()) {
        return 0;
    }
    const std::vector<Unit>& units = m_units[InitialOf(text)];
    const Unit* first = nullptr;
    for (std::size_t length = variableMargin ? 1 : text.size(); length <= std::min(text.size(), m_longest); ++length) {
        if (length < text.size() && text[length] != ' ') {
            continue;
        }
        const std::string_view candidate = text.substr(0, length);
        const auto unit = std::ranges::lower_bound(units, candidate, IsBefore, &Unit::text);
        // Place decides, not length: with "m" listed before "m lang", the text "m lang" yields 1.
        if (unit != units.end() && EqualsNoCase(unit->text, candidate) && (!first || unit->place < first->place)) {
            first = &*unit;
        }
    }
    return first ? static_cast<int>(first->text.size()) : 0;
}

bool UnitList::HasFileName() const {
    if (Trimmed(m_file.native()).empty()) {
        VunMsgError(Msg::NoUnitsFileName);
        return false;
    }
    return true;
}

void UnitList::SetUnits(std::string_view bytes) {
    bytes = WithoutUtf8Mark(bytes);
    const std::string text = IsUtf8(bytes) ? Utf8ToAnsi(bytes) : std::string(bytes);
    m_units = {};
    m_longest = 0;
    int place = 0;
    for (const std::string_view line : Split(text, '\n')) {
        if (const std::string_view unit = Trimmed(line, kWhiteSpace); !unit.empty()) {
            m_units[InitialOf(unit)].push_back({std::string(unit), place++});
            m_longest = std::max(m_longest, unit.size());
        }
    }
    for (std::vector<Unit>& units : m_units) {
        // The lookup's binary search needs this same order. Being stable, the sort leaves equal
        // units in file order, so the search meets the earliest first.
        std::ranges::stable_sort(units, IsBefore, &Unit::text);
    }
}
