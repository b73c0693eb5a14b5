/*
 * Turns a parse's events into a flat run of records in a temporary file, and later builds trees or
 * walks elements from it. The events are written through a piece of memory that Drain empties into
 * the file; Close then goes back to fill in an element's end and count. Names stay in memory and
 * stand in the records as numbers. Reading goes through Reader, which sees the file alone, so
 * Finish has to come after the last event and before CountBelow, BuildTree or a Walk.
 */
#include "framework/xml/tree/xml_spool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/os/temporary.h"

// The spool is a row of records, each opened by its kind:
//   'S' end:i64 below:u32 name:u32 empty:u8 attributes:u32 attributeBytes:u32, then for each attribute
//       name:u32 specified:u8 length:u32 and its characters
//   'E' the end of the element last opened
//   'T' and 'D' a text and a character data section, 'C' a comment: length:u32 and the characters
//   'P' a processing instruction: its target and its data, each as length:u32 and the characters
// Characters are UTF-16 as the parser hands them out; numbers are in the machine's order.

namespace {

constexpr std::size_t kReadSize = 64 * 1024;
// An element's head up to its attributes.
constexpr std::size_t kHeadSize = 1 + 8 + 4 + 4 + 1 + 4 + 4;
constexpr std::size_t kEndAt = 1;  // of the end and the count below, which follow one another

// Compares without measuring `text`, which must not be null. A shorter text ends the loop at its
// closing zero: with u"ab" known and u"a" given, 'b' meets 0 at index 1 and nothing behind it is
// read.
bool Equals(const std::u16string& known, const char16_t* text) {
    std::size_t i = 0;
    for (; i < known.size(); ++i) {
        if (known[i] != text[i]) {
            return false;
        }
    }
    return text[i] == 0;
}

// Copied out instead of read through a cast: records follow one another without padding, so a
// number may lie where its type is not aligned.
template <typename T>
T Load(const std::byte* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

// Reads the spool from where it is put, a piece at a time, never beyond a limit.
class CVunXmlSpool::Reader {
public:
    Reader(const os::Descriptor& file, std::size_t piece) : m_file(file), m_piece(piece) {}

    void Seek(Place at) { m_at = at; }
    Place At() const { return m_at; }
    // The limit caps the reading ahead, not what Take delivers: a request that goes past it is
    // still read in full.
    void Limit(Place end, std::size_t piece) {
        m_limit = end;
        m_piece = piece;
    }
    bool Failed() const { return m_failed; }

    // The next `size` bytes, or null when they cannot be read.
    const std::byte* Take(std::size_t size) {
        // The buffer holds m_size bytes of the file from m_start on. A request not wholly inside
        // is read anew from m_at, so that a record cut by the buffer's end comes in one stretch:
        // with 4096 bytes held from 0, 8 bytes wanted at 4092 start a read at 4092.
        if (m_at < m_start || m_at + static_cast<Place>(size) > m_start + static_cast<Place>(m_size)) {
            const auto wanted = static_cast<std::size_t>(
                std::max<Place>(static_cast<Place>(size), std::min<Place>(m_piece, m_limit - m_at)));
            if (wanted > m_capacity) {
                m_buffer = std::make_unique_for_overwrite<std::byte[]>(wanted);
                m_capacity = wanted;
            }
            const std::int64_t read = m_file.ReadAt(m_at, m_buffer.get(), wanted);
            m_start = m_at;
            m_size = read > 0 ? static_cast<std::size_t>(read) : 0;
            // A short read is no failure while it covers the request, as reading ahead near the
            // end of the file brings less than was asked for. Once set, the failure mark stays.
            if (m_size < size) {
                m_failed = true;
                return nullptr;
            }
        }
        // The pointer holds until a later call fills or replaces the buffer; what is needed longer
        // has to be copied first.
        const std::byte* bytes = m_buffer.get() + (m_at - m_start);
        m_at += static_cast<Place>(size);
        return bytes;
    }

    bool Kind(char& kind) {
        const std::byte* bytes = Take(1);
        kind = bytes ? static_cast<char>(*bytes) : '\0';
        return bytes != nullptr;
    }
    bool Count(std::uint32_t& count) {
        const std::byte* bytes = Take(sizeof count);
        count = bytes ? Load<std::uint32_t>(bytes) : 0;
        return bytes != nullptr;
    }
    // After the kind 'S'.
    bool ReadHead(Head& head, std::uint32_t& attributeBytes) {
        // The kind is already taken, so offsets are one less than in the head as written: the name
        // is at 12 here and at 13 in StartElement.
        const std::byte* bytes = Take(kHeadSize - 1);
        if (!bytes) {
            return false;
        }
        head = {.end = Load<std::int64_t>(bytes),
                .below = Load<std::uint32_t>(bytes + 8),
                .name = Load<std::uint32_t>(bytes + 12),
                .isEmpty = bytes[16] != std::byte{0},
                .attributes = Load<std::uint32_t>(bytes + 17)};
        attributeBytes = Load<std::uint32_t>(bytes + 21);
        return true;
    }
    bool Text(std::u16string& text) {
        std::uint32_t length = 0;
        if (!Count(length)) {
            return false;
        }
        const std::byte* bytes = Take(std::size_t{length} * sizeof(char16_t));
        if (!bytes) {
            return false;
        }
        text.resize(length);
        std::memcpy(text.data(), bytes, std::size_t{length} * sizeof(char16_t));
        return true;
    }
    bool SkipText() {
        std::uint32_t length = 0;
        if (!Count(length)) {
            return false;
        }
        // The characters are not read; if the new place lies outside the buffer, the next Take
        // reads there.
        m_at += static_cast<Place>(std::size_t{length} * sizeof(char16_t));
        return true;
    }

private:
    const os::Descriptor& m_file;
    std::size_t m_piece;
    Place m_limit = INT64_MAX;
    Place m_at = 0;
    Place m_start = 0;
    std::unique_ptr<std::byte[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    bool m_failed = false;
};

CVunXmlSpool::CVunXmlSpool(CVunXmlTreeFilter filter)
    : m_filter(filter), m_piece(std::make_unique_for_overwrite<char[]>(kRoom)) {}

// Gives equal names the same number, trying the quick ways first: the addresses of the texts, then
// for attributes a short list, then the map by key. A number is an index into m_names and stays
// good, as names are added at the end and not removed.
std::uint32_t CVunXmlSpool::Intern(const char16_t* qualified, const char16_t* local, const char16_t* uri,
                                   bool lasting) {
    // The parser hands out the same texts again for the same element; an attribute's name lies in a buffer used
    // again, so its text is still compared, and the two are remembered apart: such a buffer, given up, may come
    // back as an element's name. Each place holds two, the one found last first: names that meet at one place would
    // otherwise push each other out for every element, and where they meet depends on where the texts lie.
    const auto at = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(qualified));
    Recent* const pair =
        (lasting ? m_recent : m_recentAttributes) + ((at * 0x9E3779B97F4A7C15U) >> (64 - kRecentBits)) * 2;
    for (Recent* known = pair; known != pair + 2; ++known) {
        // An entry not yet filled holds null texts and the number 0; without the test of
        // `qualified`, a null name could match it and be taken for the first name.
        if (known->qualified == qualified && known->uri == uri && qualified &&
            (lasting || Equals(m_names[known->name].qualified, qualified))) {
            const std::uint32_t id = known->name;
            std::swap(*known, pair[0]);
            return id;
        }
    }
    pair[1] = pair[0];
    Recent& recent = pair[0];
    // A document has few attribute names, each found by its texts sooner than by the key made of them.
    if (!lasting) {
        for (const std::uint32_t id : m_attributeNames) {
            const Name& name = m_names[id];
            if (Equals(name.qualified, qualified ? qualified : u"") && Equals(name.uri, uri ? uri : u"") &&
                (local ? name.name.local && Equals(name.local, local) : !name.name.local)) {
                recent = {.qualified = qualified, .uri = uri, .name = id};
                return id;
            }
        }
    }
    // A zero, which XML text cannot contain, parts the texts, so that u"ab" with u"c" and u"a"
    // with u"bc" give different keys.
    m_key.assign(qualified ? qualified : u"");
    m_key += u'\0';
    m_key.append(uri ? uri : u"");
    m_key += u'\0';
    m_key.append(local ? local : u"");
    // The last letter keeps an empty local name apart from none, as both add no characters.
    m_key += local ? u'l' : u'-';
    auto [known, added] = m_nameIds.try_emplace(m_key, static_cast<std::uint32_t>(m_names.size()));
    if (added) {
        // The pointers set below lead into the stored strings, so the name must have its final
        // address first. A deque leaves its elements in place when it grows at the end; a vector
        // would move short strings and leave the pointers hanging.
        Name& name = m_names.emplace_back(Name{.qualified = qualified ? qualified : u"",
                                               .local = local ? local : u"",
                                               .uri = uri ? uri : u"",
                                               .name = {}});
        // As the tree builder names them.
        name.name = {.qualified = name.qualified.c_str(),
                     .local = local ? name.local.c_str() : nullptr,
                     .uri = uri && *uri ? name.uri.c_str() : nullptr,
                     .localOrQualified = local ? std::u16string_view(name.local) : std::u16string_view(name.qualified)};
    }
    if (!lasting && m_attributeNames.size() < kAttributeNames) {
        m_attributeNames.push_back(known->second);
    }
    recent = {.qualified = qualified, .uri = uri, .name = known->second};
    return known->second;
}

std::u16string_view CVunXmlSpool::LocalOrQualified(std::uint32_t name) const {
    return m_names[name].name.localOrQualified;
}

// What does not fit behind the piece: the piece goes out first, and what is larger than a piece goes out as it is.
void CVunXmlSpool::PutLarge(const void* bytes, std::size_t size) {
    Drain();
    // The piece is empty now, so what fits goes to its start in one stretch; Close relies on that
    // for an element's head.
    if (size <= kRoom) {
        std::memcpy(m_piece.get(), bytes, size);
        m_used = size;
        return;
    }
    WriteOut(std::string_view(static_cast<const char*>(bytes), size));
}

void CVunXmlSpool::PutText(char kind, std::u16string_view text) {
    // Five bytes, then the characters, whose length is counted in characters: u"ab" takes 5 + 4 =
    // 9 bytes.
    std::byte head[5] = {std::byte(kind)};
    const auto length = static_cast<std::uint32_t>(text.size());
    std::memcpy(head + 1, &length, sizeof length);
    Put(head, sizeof head);
    Put(text.data(), text.size() * sizeof(char16_t));
}

void CVunXmlSpool::Drain() {
    WriteOut(std::string_view(m_piece.get(), m_used));
    m_used = 0;
}

void CVunXmlSpool::WriteOut(std::string_view bytes) {
    // The file is made at the first write. After an error nothing more is written, and the first
    // reason is kept.
    if (m_error == 0 && !m_file) {
        m_file = os::OpenNamelessFile(std::filesystem::temp_directory_path());
        if (!m_file) {
            m_error = errno != 0 ? errno : EIO;
        }
    }
    if (m_error == 0 && !m_file.Write(bytes)) {
        m_error = errno != 0 ? errno : EIO;
    }
    // Counted after a failure too, so that Close can still tell a head in the piece from one that
    // has left it.
    m_written += static_cast<std::int64_t>(bytes.size());
}

void CVunXmlSpool::StartElement(const char16_t* qualified, const char16_t* local, const char16_t* uri,
                                const std::vector<AttributeInput>& attributes, bool isEmpty) {
    // Left out is what lies inside an element left out, follows the root or has a namespace the
    // filter refuses. The depth counts such elements while they are open, so that EndElement can
    // match their ends; an empty one has no end event and is not counted.
    if (m_skipDepth > 0 || m_rootDone || !Keeps(uri)) {
        m_skipDepth += isEmpty ? 0 : 1;
        if (m_open.empty()) {
            m_rootDone = true;
        }
        return;
    }
    // Counts from the start of the spool through file and piece together, so a drain does not
    // change it. The root's place is 0, because nothing is recorded before the root.
    const Place at = m_written + static_cast<std::int64_t>(m_used);
    // Lets a walk step over the attributes unread: 9 bytes each for name, mark and length, and the
    // characters. A single attribute with the value u"ab" gives 13.
    std::uint32_t attributeBytes = 0;
    for (const AttributeInput& attribute : attributes) {
        attributeBytes +=
            4 + 1 + 4 +
            static_cast<std::uint32_t>(std::char_traits<char16_t>::length(attribute.value ? attribute.value : u"") *
                                       sizeof(char16_t));
    }
    // The end and the count below are not known yet and stay zero until Close.
    std::byte head[kHeadSize] = {};
    head[0] = std::byte{'S'};
    const std::uint32_t name = Intern(qualified, local, uri, true);
    std::memcpy(head + 13, &name, 4);
    head[17] = std::byte{isEmpty};
    const auto count = static_cast<std::uint32_t>(attributes.size());
    std::memcpy(head + 18, &count, 4);
    std::memcpy(head + 22, &attributeBytes, 4);
    Put(head, sizeof head);
    for (const AttributeInput& attribute : attributes) {
        PutCount(Intern(attribute.qualified, attribute.local, attribute.uri, false));
        const std::byte specified{attribute.specified};
        Put(&specified, 1);
        const std::u16string_view value = attribute.value ? attribute.value : u"";
        PutCount(static_cast<std::uint32_t>(value.size()));
        Put(value.data(), value.size() * sizeof(char16_t));
    }
    m_hasRoot = true;
    // The count includes the element itself, so that Close gets those below by subtraction: for a
    // root counted as 1 with two elements below it, 3 - 1 = 2.
    m_open.push_back({.at = at, .elementsBefore = ++m_elements});
    if (isEmpty) {
        Close(m_written + static_cast<std::int64_t>(m_used));
    }
}

void CVunXmlSpool::EndElement() {
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return;
    }
    if (m_open.empty()) {
        return;
    }
    // The end put into the head lies behind this mark, so a reader that jumps there does not meet
    // it. An empty element has no such mark.
    Put("E", 1);
    Close(m_written + static_cast<std::int64_t>(m_used));
}

// Puts the end and the count below into the head of the element last opened.
void CVunXmlSpool::Close(std::int64_t end) {
    const OpenElement open = m_open.back();
    m_open.pop_back();
    m_rootDone = m_rootDone || m_open.empty();
    std::byte patch[12];
    const auto below = static_cast<std::uint32_t>(m_elements - open.elementsBefore);
    std::memcpy(patch, &end, 8);
    std::memcpy(patch + 8, &below, 4);
    // A head is put in one call and a drain empties the whole piece, so the head lies either
    // wholly in the piece, from m_written on, or wholly in the file.
    if (open.at >= m_written) {
        std::memcpy(m_piece.get() + (open.at - m_written) + kEndAt, patch, sizeof patch);
    } else if (m_error == 0 && !m_file.WriteAt(open.at + kEndAt,
                                               std::string_view(reinterpret_cast<const char*>(patch), sizeof patch))) {
        m_error = errno != 0 ? errno : EIO;
    }
}

void CVunXmlSpool::Characters(std::u16string_view text, bool isCdata) {
    if (m_skipDepth > 0 || m_open.empty()) {
        return;
    }
    // Pieces of one text become records of their own; the tree builder joins neighbouring 'T'
    // records when they are played back.
    PutText(isCdata ? 'D' : 'T', text);
}

void CVunXmlSpool::Comment(std::u16string_view text) {
    if (m_skipDepth > 0 || m_open.empty()) {
        return;
    }
    PutText('C', text);
}

void CVunXmlSpool::ProcessingInstruction(std::u16string_view target, std::u16string_view data) {
    if (m_skipDepth > 0 || m_open.empty()) {
        return;
    }
    PutText('P', target);
    // The data follow without a kind of their own, so a reader has to take or skip two texts for
    // this record.
    PutCount(static_cast<std::uint32_t>(data.size()));
    Put(data.data(), data.size() * sizeof(char16_t));
}

bool CVunXmlSpool::Finish() {
    Drain();
    return m_error == 0;
}

std::int64_t CVunXmlSpool::CountBelow(Place element) const {
    // One read of 26 bytes brings the kind and the whole head.
    Reader reader(m_file, kHeadSize);
    reader.Seek(element);
    char kind = 0;
    Head head{};
    std::uint32_t attributeBytes = 0;
    return reader.Kind(kind) && kind == 'S' && reader.ReadHead(head, attributeBytes) ? head.below : 0;
}

bool CVunXmlSpool::BuildTree(Place element, CVunXmlTreeBuilder& builder, std::span<const std::u16string_view> bare,
                             std::vector<Bare>& bareAt, Walk* along) const {
    builder.Reset();
    bareAt.clear();
    // Which names are bare is worked out again when names were added or another list is given. The
    // list is recognised by its address and length, not by its texts, so a caller must not change
    // it in place between calls.
    if (m_bare.size() != m_names.size() || bare.data() != m_bareNames.data() || bare.size() != m_bareNames.size()) {
        m_bareNames = bare;
        m_bare.resize(m_names.size());
        for (std::size_t name = 0; name < m_names.size(); ++name) {
            m_bare[name] = std::ranges::count(bare, LocalOrQualified(static_cast<std::uint32_t>(name))) > 0;
        }
    }
    // Most elements that a reader takes whole lie in the first piece.
    std::optional<Reader> own;
    // A walk's reader is moved and limited here; Walk::Next sets both anew before it goes on.
    Reader& reader = along ? *along->m_reader : own.emplace(m_file, 4096);
    reader.Seek(element);
    std::vector<CVunXmlTreeBuilder::NamedAttribute> attributes;
    std::vector<std::u16string> values;
    std::u16string text;
    std::u16string data;
    int depth = 0;
    do {
        const Place at = reader.At();
        char kind = 0;
        if (!reader.Kind(kind)) {
            return false;
        }
        switch (kind) {
            case 'S': {
                Head head{};
                std::uint32_t attributeBytes = 0;
                if (!reader.ReadHead(head, attributeBytes)) {
                    return false;
                }
                // With the end known, larger pieces are read, but reading ahead stops at the
                // element's end, where the following content is not wanted.
                if (depth == 0) {
                    reader.Limit(head.end, kReadSize);
                }
                attributes.clear();
                // Sized before the loop because the attributes hold views into these strings:
                // growing the vector in between would move short ones and leave the views hanging.
                values.resize(std::max<std::size_t>(values.size(), head.attributes));
                for (std::uint32_t i = 0; i < head.attributes; ++i) {
                    std::uint32_t name = 0;
                    const std::byte* specified = nullptr;
                    // The mark is taken before the value, whose reading may fill the reader's buffer anew.
                    if (!reader.Count(name) || !(specified = reader.Take(1))) {
                        return false;
                    }
                    const bool isSpecified = *specified != std::byte{0};
                    if (!reader.Text(values[i])) {
                        return false;
                    }
                    // The tree keeps the address of the spool's own name, so the spool must
                    // outlive the trees built from it.
                    attributes.push_back({.name = &m_names[name].name, .value = values[i], .specified = isSpecified});
                }
                // The element asked for keeps its content even if its own name is in the list.
                const bool leftBare = depth > 0 && m_bare[head.name];
                builder.StartElement(m_names[head.name].name, attributes, head.isEmpty || leftBare);
                if (leftBare) {
                    bareAt.push_back({.element = builder.LastStarted(), .place = at});
                    // The builder was told that the element is empty and expects no end event, so
                    // the jump passes the 'E' as well as the content.
                    reader.Seek(head.end);
                } else if (!head.isEmpty) {
                    ++depth;
                }
                break;
            }
            case 'E':
                builder.EndElement();
                --depth;
                break;
            case 'T':
            case 'D':
                if (!reader.Text(text)) {
                    return false;
                }
                builder.Characters(text, kind == 'D');
                break;
            case 'C':
                if (!reader.Text(text)) {
                    return false;
                }
                builder.Comment(text);
                break;
            case 'P':
                if (!reader.Text(text) || !reader.Text(data)) {
                    return false;
                }
                builder.ProcessingInstruction(text, data);
                break;
            default: return false;
        }
    } while (depth > 0);
    return true;
}

CVunXmlSpool::Walk::Walk(const CVunXmlSpool& spool, Place start)
    : m_spool(spool), m_reader(std::make_unique<Reader>(spool.m_file, kReadSize)), m_at(start), m_end(start) {
    Reader& reader = *m_reader;
    reader.Seek(start);
    char kind = 0;
    Head head{};
    std::uint32_t attributeBytes = 0;
    // kNowhere gives a walk that ends at once without a failure; a place that cannot be read, or
    // where no element begins, gives a failed one.
    if (start == kNowhere || !reader.Kind(kind) || kind != 'S' || !reader.ReadHead(head, attributeBytes)) {
        m_failed = start != kNowhere;
        return;
    }
    m_at = reader.At() + attributeBytes;
    m_end = head.end;
    reader.Limit(m_end, kReadSize);
    m_ancestors.push_back(head.name);
}

// Defined here, where Reader is complete, as the unique_ptr needs that to delete it.
CVunXmlSpool::Walk::~Walk() = default;

std::u16string_view CVunXmlSpool::Walk::LocalName() const {
    return m_spool.LocalOrQualified(m_name);
}

bool CVunXmlSpool::Walk::Next() {
    if (m_failed) {
        return false;
    }
    // The last element's content is entered now, so its name joins the ancestors until its 'E'
    // takes it off. An empty or skipped element neither adds a name nor meets an 'E', which keeps
    // the list in step.
    if (m_open) {
        m_ancestors.push_back(m_name);
        m_open = false;
    }
    Reader& reader = *m_reader;
    // BuildTree may have moved and limited the reader since the last step.
    reader.Limit(m_end, kReadSize);
    reader.Seek(m_at);
    while (reader.At() < m_end) {
        char kind = 0;
        if (!reader.Kind(kind)) {
            break;
        }
        if (kind == 'E') {
            m_ancestors.pop_back();
            continue;
        }
        if (kind == 'S') {
            Head head{};
            std::uint32_t attributeBytes = 0;
            if (!reader.ReadHead(head, attributeBytes)) {
                break;
            }
            m_current = reader.At() - static_cast<Place>(kHeadSize);
            m_currentEnd = head.end;
            m_below = head.below;
            m_name = head.name;
            m_open = !head.isEmpty;
            m_at = reader.At() + attributeBytes;
            return true;
        }
        if (kind == 'P' ? !reader.SkipText() || !reader.SkipText() : !reader.SkipText()) {
            break;
        }
    }
    // Tells a failed read from the plain end. With m_at at the end, further calls return false as
    // well.
    m_failed = reader.Failed();
    m_at = m_end;
    m_current = kNowhere;
    return false;
}

std::uint32_t CVunXmlSpool::Walk::SkipContent() {
    // An empty element counts 0, and so does a second call for the same element.
    if (!m_open) {
        return 0;
    }
    m_open = false;
    m_at = m_currentEnd;
    return m_below;
}
