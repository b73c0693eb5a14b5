/*
 * Keeps what belongs to a parsed document beside its nodes: the places in the source, lists of
 * children for quick lookup, and the messages about its content. GaebLineIndex and GaebValuePlaces
 * pack places as differences from the one before, so they are decoded in the order of writing.
 * AddMessage gives a message its place at once, while AddFinding gathers findings by node until
 * MoveFindingsToMessages looks up the places of the values. Nodes may point into the source text,
 * which governs the order in Reset and the care in LetGoOfSource.
 */
#include "platform/gaeb/gaeb_tree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "platform/os/code_page.h"
#include "platform/os/xml_node_view.h"

GaebLineIndex::GaebLineIndex(std::string_view text) {
    Mark(0, {.line = 1, .column = 1});
    int line = 1;
    for (auto end = text.find('\n'); end != text.npos; end = text.find('\n', end + 1)) {
        Mark(end + 1, {.line = ++line, .column = 1});
    }
    Finish();
}

namespace {

// Seven bits go into a byte, lowest first, and the high bit says that more follow: 300 becomes
// 0xAC 0x02. The caller provides the room, ten bytes at most for 64 bits.
unsigned char* PutNumber(unsigned char* byte, std::uint64_t number) {
    for (; number >= 0x80; number >>= 7) {
        *byte++ = static_cast<unsigned char>(number | 0x80);
    }
    *byte++ = static_cast<unsigned char>(number);
    return byte;
}

// Moves byte past the number. It knows no end of the data, so the caller must be sure that a whole
// number lies ahead.
std::uint64_t TakeNumber(const unsigned char*& byte) {
    std::uint64_t number = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char next = *byte++;
        number |= std::uint64_t{next & 0x7Fu} << shift;
        if (next < 0x80) {
            return number;
        }
    }
}

// A number of either sign, small in bytes when it is small in size.
std::uint64_t ZigZag(std::int64_t number) {
    // 0, -1, 1, -2 become 0, 1, 2, 3.
    return number < 0 ? ~(static_cast<std::uint64_t>(number) << 1) : static_cast<std::uint64_t>(number) << 1;
}

std::int64_t UnZigZag(std::uint64_t number) {
    return (number & 1) != 0 ? ~static_cast<std::int64_t>(number >> 1) : static_cast<std::int64_t>(number >> 1);
}

}  // namespace

// A mark mostly starts the next line at a small column: its distance and its column take a byte each.
void GaebLineIndex::Mark(std::size_t offset, GaebPlace place) {
    // The first mark of a block is kept whole, with the position in m_bytes where the differences
    // of the others begin, so PlaceOf can start at a block without decoding those before it.
    // Offsets must not descend, as the blocks are searched by them.
    if (m_count % kMarksPerBlock == 0) {
        m_blocks.push_back({.first = {offset, place}, .bytes = m_bytes.size()});
    } else {
        const auto lines = static_cast<std::int64_t>(place.line) - m_last.place.line;
        const auto column = static_cast<std::uint64_t>(static_cast<std::uint32_t>(place.column));
        unsigned char bytes[3 * 10];  // three numbers of ten bytes at most
        unsigned char* end = PutNumber(bytes, offset - m_last.offset);
        // The lowest bit tells whether a line distance follows. A mark 40 bytes on, at column 1 of
        // the next line, becomes 40, 2; at column 5 of the same line it becomes 40, 11, 0.
        end = PutNumber(end, column << 1 | (lines == 1 ? 0 : 1));
        if (lines != 1) {
            end = PutNumber(end, ZigZag(lines));
        }
        m_bytes.insert(m_bytes.end(), bytes, end);
    }
    m_last = {offset, place};
    ++m_count;
}

void GaebLineIndex::Finish() {
    m_blocks.shrink_to_fit();
    m_bytes.shrink_to_fit();
}

GaebPlace GaebLineIndex::PlaceOf(std::size_t offset) const {
    const auto next =
        std::ranges::upper_bound(m_blocks, offset, {}, [](const Block& block) { return block.first.offset; });
    if (next == m_blocks.begin()) {
        return {};
    }
    const Block& block = next[-1];
    // The last block may be partly filled, and the bytes have no end mark, so the number of its
    // marks comes from m_count.
    const std::size_t count =
        std::min(kMarksPerBlock, m_count - static_cast<std::size_t>(&block - m_blocks.data()) * kMarksPerBlock);
    Marked mark = block.first;
    const unsigned char* byte = m_bytes.data() + block.bytes;
    for (std::size_t taken = 1; taken < count; ++taken) {
        const std::size_t at = mark.offset + TakeNumber(byte);
        // The rest of this mark stays unread, as byte is not used again. Of several marks at the
        // same offset the last one wins.
        if (at > offset) {
            break;
        }
        const std::uint64_t column = TakeNumber(byte);
        std::int64_t lines = 1;
        if ((column & 1) != 0) {
            lines = UnZigZag(TakeNumber(byte));
        }
        mark = {at, {.line = static_cast<int>(mark.place.line + lines), .column = static_cast<int>(column >> 1)}};
    }
    // From the mark on, each byte counts as a column: with offset 100 marked as 7:1, offset 104 is
    // 7:5.
    return {.line = mark.place.line,
            .column = static_cast<int>(static_cast<std::size_t>(mark.place.column) + offset - mark.offset)};
}

// Written in place, where a call to insert them costs more than making them. A small file fills the first piece only.
void GaebValuePlaces::Add(pugi::xml_node_struct* node, GaebPlace place) {
    constexpr std::size_t kMost = 3 * 10;  // three numbers of ten bytes at most
    // An entry is never split between pieces, so a new piece starts as soon as the largest entry
    // might not fit. The old one is cut to the bytes used, so that its size tells where its
    // entries end. m_last runs on across pieces: the first entry of a piece builds on the last of
    // the piece before.
    if (m_pieces.empty() || m_pieces.back().size() - m_used < kMost) {
        if (!m_pieces.empty()) {
            m_pieces.back().resize(m_used);
        }
        m_pieces.emplace_back(m_pieces.empty() ? std::size_t{4096} : os::kMappedMemoryMinimum);
        m_used = 0;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(node);
    unsigned char* const start = m_pieces.back().data() + m_used;
    unsigned char* end = PutNumber(start, ZigZag(static_cast<std::int64_t>(address - m_last.node)));
    end = PutNumber(end, ZigZag(std::int64_t{place.line} - m_last.place.line));
    end = PutNumber(end, static_cast<std::uint32_t>(place.column));
    m_used += static_cast<std::size_t>(end - start);
    m_last = {address, place};
}

GaebValuePlaces::Last GaebValuePlaces::Next(const unsigned char*& byte, const Last& last) {
    // The numbers are taken in separate statements because they must be read in the order in which
    // Add wrote them.
    const auto node = last.node + static_cast<std::uintptr_t>(UnZigZag(TakeNumber(byte)));
    const auto line = static_cast<int>(last.place.line + UnZigZag(TakeNumber(byte)));
    const auto column = static_cast<int>(static_cast<std::uint32_t>(TakeNumber(byte)));
    return {node, {.line = line, .column = column}};
}

namespace {

// Assigning an empty value or clearing keeps the capacity, which may be that of a whole file.
template <class T>
void Release(T& value) {
    T().swap(value);
}

// False when the element has more children than a list holds.
bool ListChildren(pugi::xml_node_struct* parent, GaebChildIndex::List& list) {
    list.children.clear();
    list.lengths = 0;
    for (XmlNodeView child = XmlNodeView(parent).FirstChild(); child; child = child.NextSibling()) {
        const char* name = child.Name();
        if (*name == '\0') {
            continue;
        }
        if (list.children.size() == GaebChildIndex::kMaxListed) {
            return false;
        }
        const std::size_t length = std::strlen(name);
        list.children.push_back({name, length, child.Handle()});
        // Bit n stands for a name of n bytes, and lengths from 63 on share the last bit. An unset
        // bit rules out a name of that length without a comparison.
        list.lengths |= std::uint64_t{1} << std::min<std::size_t>(length, 63);
    }
    return true;
}

}  // namespace

// The first question about a parent just notes it in a slot, the second lists its children, and
// later ones reuse that list, so a parent asked about once costs no list. Null means that there is
// no list to use, also when the parent has too many children. A list is not checked against the
// tree again, so a change to the children calls for a new m_generation.
const GaebChildIndex::List* GaebChildIndex::FindInSlots(pugi::xml_node_struct* key) {
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        Slot& slot = m_slots[index];
        if (slot.parent != key || slot.generation != m_generation) {
            continue;
        }
        m_last = index;
        if (slot.state == State::AskedOnce) {
            slot.state = ListChildren(key, slot.list) ? State::Listed : State::TooMany;
        }
        return slot.state == State::Listed ? &slot.list : nullptr;
    }
    Slot& slot = m_slots[m_next];
    m_last = m_next;
    m_next = (m_next + 1) % m_slots.size();
    slot.parent = key;
    slot.generation = m_generation;
    slot.state = State::AskedOnce;
    return nullptr;
}

// Moves text that the parser stored in the element itself into a new first child. The string is
// handed over by pointer, not copied. An element without such text stays as it is, so a second
// call changes nothing.
void UnfoldOwnText(pugi::xml_node_struct* element) {
    using xml_node_layout::At;
    using Record = xml_node_layout::Node;
    // The library keeps in the header whether it allocated the value, which then goes along with it.
    constexpr std::uintptr_t kValueAllocated = 16;
    if (element == nullptr || XmlNodeView(element).Type() != pugi::node_element) {
        return;
    }
    const char* const value = At<const char*>(element, offsetof(Record, value));
    if (value == nullptr) {
        return;
    }
    pugi::xml_node_struct* const characters =
        pugi::xml_node(element).prepend_child(pugi::node_pcdata).internal_object();
    if (characters == nullptr) {
        return;
    }
    const auto header = At<std::uintptr_t>(element, offsetof(Record, header));
    const std::uintptr_t elementHeader = header & ~kValueAllocated;
    // Just this bit changes hands, as the others describe the node itself and its memory page. If
    // both nodes had it, the string would be freed twice; if neither had, not at all.
    const std::uintptr_t charactersHeader =
        At<std::uintptr_t>(characters, offsetof(Record, header)) | (header & kValueAllocated);
    const char* const none = nullptr;
    char* const elementRecord = reinterpret_cast<char*>(element);
    char* const charactersRecord = reinterpret_cast<char*>(characters);
    std::memcpy(charactersRecord + offsetof(Record, value), &value, sizeof value);
    std::memcpy(charactersRecord + offsetof(Record, header), &charactersHeader, sizeof charactersHeader);
    std::memcpy(elementRecord + offsetof(Record, value), &none, sizeof none);
    std::memcpy(elementRecord + offsetof(Record, header), &elementHeader, sizeof elementHeader);
}

// Walks the tree without recursion, so deep nesting does not use up the stack. A node is unfolded
// before its children are asked for; the new text child is then visited too, and left alone
// because it is no element.
void UnfoldOwnTextBelow(pugi::xml_node_struct* top) {
    const XmlNodeView start(top);
    if (!start) {
        return;
    }
    UnfoldOwnText(top);
    for (XmlNodeView node = start.FirstChild(); node;) {
        UnfoldOwnText(node.Handle());
        if (const XmlNodeView child = node.FirstChild()) {
            node = child;
            continue;
        }
        // Climbs to the nearest node with a next sibling, but stops at the top, whose own siblings
        // are no part of the walk.
        while (node && node != start && !node.NextSibling()) {
            node = node.Parent();
        }
        if (!node || node == start) {
            return;
        }
        node = node.NextSibling();
    }
}

void GaebTree::Reset() {
    ahead.reset();
    late = {};
    // The document goes before the source, as its nodes may point into that text.
    document.reset();
    Release(source);
    sourcePages.Clear();
    isInSourceOrder = true;
    hasOwnTexts = false;
    lines = {};
    valuePlaces = {};
    Release(messages);
    Release(findings);
    Release(nodesWithFinding);
    Release(identities);
    // The index goes by node addresses, which the next document may use again.
    childIndex.Forget();
}

// The strings of a node and of all below it lie from its start up to the start of the node that follows it in the
// document, as long as no node has moved since the parse; a string that was made longer lies in the tree's own
// memory. After the root element there is nothing. The library knows no offset once a name or value of the two nodes
// was made longer, or after markup was parsed into the tree.
void GaebTree::LetGoOfSource(pugi::xml_node node) {
    if (source.empty() || !isInSourceOrder) {
        return;
    }
    // The node must still be in the tree, as its siblings and ancestors lead to the end of its
    // strings. With the node at offset 100 and the following one at 180, the range let go runs
    // from 100 to 180.
    XmlNodeView following(node);
    while (following && !following.NextSibling()) {
        following = following.Parent();
    }
    const std::ptrdiff_t begin = node.offset_debug();
    const std::ptrdiff_t end =
        following ? following.NextSibling().Node().offset_debug() : static_cast<std::ptrdiff_t>(source.size());
    // An unknown offset comes as -1, and then the source is kept.
    if (begin >= 0 && end >= 0) {
        sourcePages.LetGo(source, static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
    }
}

void GaebTree::AddMessage(GaebMessageNumber number, std::size_t offset, std::string_view text) {
    AddMessage(number, lines.PlaceOf(offset), text);
}

void GaebTree::AddMessage(GaebMessageNumber number, GaebPlace place, std::string_view text) {
    messages.push_back({.number = number, .line = place.line, .column = place.column, .text = chain(text)});
}

namespace {

std::string FindingText(pugi::xml_node node, GaebMessageNumber number, std::optional<double> taken, GaebSyntax syntax) {
    if (number == GaebMessageNumber::RepeatedValue && syntax == GaebSyntax::DaXml) {
        return fmt::format(
            "Das Element <{}> steht in <{}> ein weiteres Mal und wird übergangen; gelesen wird das erste!"_ansi,
            node.name(), node.parent().name());
    }
    if (number == GaebMessageNumber::RepeatedValue) {
        const bool isValue = node.first_child().type() == pugi::node_pcdata;
        const std::string what =
            isValue ? fmt::format("Der Wert [{}]", node.name()) : fmt::format("#begin[{}]", node.name());
        return fmt::format("{} steht in #begin[{}] ein weiteres Mal und wird übergangen; gelesen wird der erste!"_ansi,
                           what, node.parent().name());
    }
    constexpr std::size_t kShownLength = 40;
    // The conversion comes before the cut, which could split a character in UTF-8.
    std::string value = Utf8ToAnsi(node.child_value()).substr(0, kShownLength);
    std::ranges::replace(value, '\n', ' ');
    const std::string_view fault =
        number == GaebMessageNumber::NotANumber ? std::string_view("keine Zahl") : "kein gültiges Datum"_ansi;
    std::string text = fmt::format("Der Wert \"{}\" von {} ist {}", value, node.name(), fault);
    if (taken) {
        std::string shown = fmt::format("{}", *taken);
        std::ranges::replace(shown, '.', ',');
        text += fmt::format(" und wird als {} gelesen", shown);
    }
    return text + '!';
}

}  // namespace

void GaebTree::AddFinding(pugi::xml_node node, GaebMessageNumber number, std::optional<double> taken) {
    if (!nodesWithFinding.insert(node.internal_object()).second) {
        return;
    }
    GaebMessage message{.number = number, .text = chain(FindingText(node, number, taken, syntax))};

    // std::less orders even pointers into different memory, for which the plain operator promises
    // nothing. A name outside the source leaves the message without a place for now.
    const std::less<const char*> before;
    if (!before(node.name(), source.data()) && before(node.name(), source.data() + source.size())) {
        const GaebPlace place = lines.PlaceOf(node.name() - source.data() - 1);
        message.line = place.line;
        message.column = place.column;
    }
    findings.push_back({node.internal_object(), std::move(message)});
}

// The places can be decoded only from front to back, so a single pass gathers those of the nodes
// concerned, and it is saved when there are no findings. A place found there replaces the one from
// AddFinding. nodesWithFinding stays filled here, so a later finding for the same node is still
// dropped.
void GaebTree::MoveFindingsToMessages() {
    std::unordered_map<pugi::xml_node_struct*, GaebPlace> places;
    if (!findings.empty()) {
        valuePlaces.ForEach([&](pugi::xml_node_struct* node, GaebPlace place) {
            if (nodesWithFinding.contains(node)) {
                places.emplace(node, place);
            }
        });
    }
    for (auto& [node, message] : findings) {
        if (const auto found = places.find(node); found != places.end()) {
            message.line = found->second.line;
            message.column = found->second.column;
        }
        messages.push_back(std::move(message));
    }
    findings.clear();
}
