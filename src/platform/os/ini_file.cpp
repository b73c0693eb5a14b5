/*
 * Keeps one parsed document per path for the whole process and merges changes into the file. A
 * read goes through Current, which looks at the file again unless a batch has read it or changes
 * are waiting. A change is applied to the cached document at once and also kept as a function;
 * Flush takes the lock, reads the file anew and runs the kept functions on that state, so that
 * what other processes wrote meanwhile survives. Without an open batch each change is flushed
 * straight away, otherwise by Commit.
 */
#include "platform/os/ini_file.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/os/file_lock.h"
#include "platform/os/ini_document.h"
#include "platform/os/safe_file.h"

namespace fs = std::filesystem;

namespace os {
namespace {

// Tells whether it changed the document.
using Change = std::function<bool(IniDocument&)>;

int openBatches = 0;

// One file as last read, with the changes that are not written yet.
class CachedIni {
public:
    explicit CachedIni(fs::path path) : m_path(std::move(path)) {}

    // Waiting changes exist only in m_document until Flush, so the file is not read over them.
    const IniDocument& Current() {
        if (m_pending.empty() && !m_readInBatch) {
            Refresh();
            m_readInBatch = openBatches > 0;
        }
        return m_document;
    }

    // The function runs here and again in Flush, perhaps on a different state, so it must own its
    // data and bear repeating. One that changes nothing is not kept.
    void Collect(Change change) {
        Current();
        if (change(m_document)) {
            m_pending.push_back(std::move(change));
        }
    }

    bool Flush() {
        m_readInBatch = false;
        if (m_pending.empty()) {
            return true;
        }
        // Moved out first, so changes that cannot be written are dropped rather than tried again.
        const std::vector<Change> changes = std::exchange(m_pending, {});
        // The document already holds the changes, but m_bytes still describes the file without
        // them. If the file had not changed, Refresh would keep this document, before would equal
        // after, and nothing would be written.
        m_bytes.reset();
        const FileLock lock(m_path);
        if (!lock || !Refresh()) {
            return false;
        }
        // Taken from Text() and not from the file's bytes, so that evened-out line ends alone
        // cause no write.
        const std::string before = m_document.Text();
        for (const Change& change : changes) {
            change(m_document);
        }
        std::string after = m_document.Text();
        // If the write fails, the document differs from the file; without m_bytes the next Refresh
        // parses again.
        m_bytes.reset();
        if (after != before && !WriteFileSafely(m_path, after)) {
            return false;
        }
        m_bytes = std::move(after);
        return true;
    }

private:
    // Compares the bytes, since time stamps are too coarse to show two writes in a row.
    // False for a file that exists and cannot be read, which must not be written over.
    bool Refresh() {
        std::optional<std::string> bytes = ReadFile(m_path);
        const bool sound = bytes || errno == ENOENT;
        // Two empty optionals are equal, so a missing file needs its own test, or changes that
        // failed to be written would stay in the document.
        if (!bytes || bytes != m_bytes) {
            m_document = IniDocument(bytes.value_or(""));
            m_bytes = std::move(bytes);
        }
        return sound;
    }

    fs::path m_path;
    std::optional<std::string> m_bytes;  // what the document was parsed from
    IniDocument m_document;
    std::vector<Change> m_pending;
    bool m_readInBatch = false;
};

// Never destroyed, since settings are also written by the destructors of static objects.
std::map<std::string, CachedIni>& Cache() {
    static auto* const files = new std::map<std::string, CachedIni>;
    return *files;
}

CachedIni& Cached(const fs::path& path) {
    return Cache().try_emplace(path.native(), path).first->second;
}

bool Apply(const fs::path& path, Change change) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    CachedIni& file = Cached(path);
    file.Collect(std::move(change));
    // Within a batch, true means only that the change was collected; Commit tells whether it was
    // written.
    return openBatches > 0 || file.Flush();
}

// A name that would be read back as something else.
bool IsUnfitKey(std::string_view key) {
    const std::size_t first = key.find_first_not_of(" \t\r\n");
    // "[a" would be read back as a heading, ";a" as a comment, and "a=b" as the key a. Line breaks
    // are skipped above because the document turns them into blanks.
    return first == key.npos || key[first] == '[' || key[first] == ';' || key.find('=') != key.npos;
}

}  // namespace

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    // The view points into the cached document, which a later call may replace, hence the copy.
    const std::optional<std::string_view> value = Cached(m_path).Current().Get(section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::string value = Get(section, key).value_or("");
    if (value.empty()) {
        return defaultValue;
    }
    const bool hexadecimal = value.starts_with("0x");
    const std::size_t start = hexadecimal ? 2 : value.starts_with('+') ? 1 : 0;
    // Colours and flag words are stored unsigned as well as signed.
    std::int64_t number = 0;
    // from_chars takes neither a plus sign nor 0x, so both are skipped. Through 64 bits,
    // 4294967295 becomes -1; text without a number, or one too large even for 64 bits, leaves 0.
    std::from_chars(value.data() + start, value.data() + value.size(), number, hexadecimal ? 16 : 10);
    return static_cast<int>(number);
}

std::vector<std::string> IniFile::Sections() const {
    return Cached(m_path).Current().Sections();
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    return Cached(m_path).Current().Keys(section);
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) const {
    if (section.empty() || IsUnfitKey(key)) {
        errno = EINVAL;
        return false;
    }
    return Apply(m_path, [section = std::string(section), key = std::string(key),
                          value = std::string(value)](IniDocument& ini) { return ini.Set(section, key, value); });
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) const {
    return Apply(m_path, [section = std::string(section), key = std::string(key)](IniDocument& ini) {
        return ini.RemoveKey(section, key);
    });
}

bool IniFile::RemoveSection(std::string_view section) const {
    return Apply(m_path, [section = std::string(section)](IniDocument& ini) { return ini.RemoveSection(section); });
}

IniBatch::IniBatch() {
    ++openBatches;
}

IniBatch::~IniBatch() {
    if (--openBatches == 0) {
        Commit();
    }
}

// Goes on after a failure so that the other files are still written; errno then holds the last
// error. Usable while batches are open, after which files are read afresh.
bool IniBatch::Commit() {
    int error = 0;
    for (auto& [path, file] : Cache()) {
        if (!file.Flush()) {
            error = errno;
        }
    }
    errno = error;
    return error == 0;
}

}  // namespace os
