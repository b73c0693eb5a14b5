/*
 * Keeps each record in a stream of its own and finds it through a sorted map from key to stream
 * name. Load moves the index out of the storage into the map, and Save writes it into a copy, so
 * that in between the map is the only index. Lookups lead from key to stream name to the bytes of
 * the record. Replay carries the changes between two states over to a third that may have changed
 * as well.
 */
#include "formatdb/records/record_table.h"

#include <algorithm>
#include <vector>

#include "platform/os/code_page.h"

namespace {

constexpr std::string_view kIndexStream = "PrimaryKey";
constexpr std::string_view kRecordStorage = "Records";
constexpr std::size_t kStampLength = 14;
constexpr std::size_t kStreamBaseLength = 20;

// Files in the field are sorted by signed bytes: umlauts come before the ASCII letters.
signed char SignedUpper(char c) {
    // In the Windows Latin code page Ä is 0xC4, which is -60 as a signed byte and so sorts before
    // A with 65.
    return static_cast<signed char>(AnsiUpper(c));
}

bool FitsStreamName(char c) {
    // Bytes from 0x80 up are negative here, so the first test drops umlauts together with blanks
    // and control characters.
    return static_cast<signed char>(c) > ' ' && std::string_view(".\\/:!").find(c) == std::string_view::npos;
}

std::string_view TakeText(std::string_view& texts) {
    const std::string_view text = texts.substr(0, texts.find('\0'));
    // Skips the separator as well; the minimum covers a last text that has none. "A\0b" gives "A"
    // and leaves "b", which is then taken whole.
    texts.remove_prefix(std::min(text.size() + 1, texts.size()));
    return text;
}

}  // namespace

bool RecordTable::KeyOrder::operator()(std::string_view left, std::string_view right) const {
    return ignoreCase ? std::ranges::lexicographical_compare(left, right, {}, SignedUpper, SignedUpper) : left < right;
}

RecordTable::RecordTable(const CVunCompoundFileDb::Layout& layout, KeyRule keyOf)
    : m_layout(layout), m_keyOf(std::move(keyOf)), m_index(KeyOrder{layout.ignoreCase}) {
    m_root.CreateStorage(kRecordStorage);
}

bool RecordTable::Load(CompoundStorage root) {
    const std::string* indexStream = root.FindStream(kIndexStream);
    // A refusal here leaves the table as it was. When the check at the end fails, the new content
    // is already in place, and Reorganise can rebuild its index.
    if (!indexStream || !root.FindStorage(kRecordStorage)) {
        return false;
    }
    m_index.clear();
    for (std::string_view texts = *indexStream; !texts.empty();) {
        const std::string_view key = TakeText(texts);
        // A key at the very end without a stream name is dropped.
        if (!texts.empty()) {
            m_index.emplace(key, TakeText(texts));
        }
    }
    // Comes after the loop because the texts are views into this stream; the map has its own
    // copies by now.
    root.RemoveStream(kIndexStream);
    m_root = std::move(root);

    // A walk from name to name would stop at a missing record, and circle at one under a wrong key.
    return std::ranges::all_of(m_index, [this](const auto& entry) {
        const std::string_view record = RecordIn(entry.second);
        return !record.empty() && IsSameKey(m_keyOf(record), entry.first);
    });
}

CompoundStorage RecordTable::Save() const {
    std::string texts;
    for (const auto& [key, streamName] : m_index) {
        // Separators stand between texts only, with none at the end: two records are saved as key,
        // name, key, name with three zero bytes.
        if (!texts.empty()) {
            texts += '\0';
        }
        texts.append(key).append(1, '\0').append(streamName);
    }
    CompoundStorage root = m_root;
    root.WriteStream(kIndexStream, std::move(texts));
    return root;
}

bool RecordTable::IsSameKey(std::string_view left, std::string_view right) const {
    const KeyOrder isBefore = m_index.key_comp();
    return !isBefore(left, right) && !isBefore(right, left);
}

std::string_view RecordTable::Record(std::string_view key) const {
    const auto entry = m_index.find(key);
    // The view points into the stored stream, so it must not be used after that record is written
    // or removed.
    return entry == m_index.end() ? std::string_view() : RecordIn(entry->second);
}

bool RecordTable::Add(std::string_view record) {
    const std::string_view key = m_keyOf(record);
    std::string streamName = NewStreamName(key);
    if (!Records().WriteStream(streamName, std::string(record))) {
        return false;
    }
    // With a key already taken, emplace would change nothing and the stream just written would
    // have no entry.
    m_index.emplace(key, std::move(streamName));
    return true;
}

void RecordTable::Replace(std::string_view oldKey, std::string_view record) {
    // A key inside a map cannot be changed, so the entry is taken out and put back. Extracting a
    // missing key is undefined. The stream keeps its name even when the key changes.
    auto entry = m_index.extract(m_index.find(oldKey));
    Records().WriteStream(entry.mapped(), std::string(record));
    entry.key() = m_keyOf(record);
    m_index.insert(std::move(entry));
}

bool RecordTable::Remove(std::string_view key) {
    const auto entry = m_index.find(key);
    if (entry == m_index.end()) {
        return false;
    }
    Records().RemoveStream(entry->second);
    m_index.erase(entry);
    return true;
}

void RecordTable::Reorganise() {
    m_index.clear();
    // Names are collected first, since removing a stream inside the loop would alter the container
    // being walked.
    std::vector<std::string> useless;
    for (const auto& [streamName, bytes] : Records().Streams()) {
        const std::string_view record = RecordIn(streamName);
        // Of several records with the same key the first one met stays; the others go, as do
        // streams too short for a record.
        if (record.empty() || !m_index.emplace(m_keyOf(record), streamName).second) {
            useless.push_back(streamName);
        }
    }
    for (const std::string& streamName : useless) {
        Records().RemoveStream(streamName);
    }
}

bool RecordTable::Replay(const RecordTable& before, const RecordTable& after) {
    // Nobody else has changed this state, so there is nothing to merge.
    if (*this == before) {
        *this = after;
        return true;
    }
    for (const auto& [name, bytes] : after.m_root.Streams()) {
        const std::string* old = before.m_root.FindStream(name);
        if (!old || *old != bytes) {
            m_root.WriteStream(name, bytes);
        }
    }
    // The keys of `before` bring changes and deletions, those of `after` the additions. A key in
    // both is visited twice, but the second visit comes to the same decision and does no harm.
    const auto replay = [&](const auto& entry) { return ReplayRecord(entry.first, before, after); };
    return std::ranges::all_of(before.m_index, replay) && std::ranges::all_of(after.m_index, replay);
}

bool RecordTable::ReplayRecord(std::string_view key, const RecordTable& before, const RecordTable& after) {
    const std::string_view old = before.Record(key);
    const std::string_view ours = after.Record(key);
    const std::string_view theirs = Record(key);
    if (ours == old || ours == theirs) {
        return true;
    }
    // Where both sides changed a record the later change wins, and any change beats a deletion.
    if (theirs != old && ChangedStamp(ours) <= ChangedStamp(theirs)) {
        // Equal stamps end here too, so the record already in this table stays.
        return true;
    }
    // Reached only when our side deleted a record that is unchanged here.
    if (ours.empty()) {
        return Remove(key);
    }
    if (theirs.empty()) {
        return Add(ours);
    }
    Replace(key, ours);
    return true;
}

std::string_view RecordTable::ChangedStamp(std::string_view record) const {
    // A missing record has an empty stamp, which compares less than any other; that is how a
    // deletion loses to a change.
    return record.empty() ? record : record.substr(m_layout.changedStamp, kStampLength);
}

const std::string* RecordTable::KeyAt(Index::const_iterator entry) const {
    return entry == m_index.end() ? nullptr : &entry->first;
}

CompoundStorage& RecordTable::Records() {
    // Never null: the constructor creates the storage and Load refuses a root without it.
    return *m_root.FindStorage(kRecordStorage);
}

const CompoundStorage& RecordTable::Records() const {
    return *m_root.FindStorage(kRecordStorage);
}

std::string_view RecordTable::RecordIn(std::string_view streamName) const {
    const std::string* bytes = Records().FindStream(streamName);
    // Too short a stream counts as no record; of a longer one only the first recordSize bytes are
    // used.
    if (!bytes || bytes->size() < m_layout.recordSize) {
        return {};
    }
    return {bytes->data(), m_layout.recordSize};
}

std::string RecordTable::NewStreamName(std::string_view key) const {
    std::string base;
    for (const char c : key) {
        if (FitsStreamName(c) && base.size() < kStreamBaseLength) {
            base += AnsiLower(c);
        }
    }
    // The number is always added, so a key without a usable character still gets a name, "0".
    // "Müller" becomes "mller0", or "mller1" if that is taken. Streams and storages share one set
    // of names, hence both tests.
    for (int number = 0;; ++number) {
        std::string name = base + std::to_string(number);
        if (!Records().FindStream(name) && !Records().FindStorage(name)) {
            return name;
        }
    }
}
