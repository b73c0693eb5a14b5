#include "platform/gaeb/gaeb_tree.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "platform/os/code_page.h"
#include "platform/os/xml_node_view.h"

GaebLineIndex::GaebLineIndex(std::string_view text) : m_starts{0} {
    for (auto end = text.find('\n'); end != text.npos; end = text.find('\n', end + 1)) {
        m_starts.push_back(end + 1);
    }
}

GaebPlace GaebLineIndex::PlaceOf(std::size_t offset) const {
    const auto next = std::ranges::upper_bound(m_starts, offset);
    if (next == m_starts.begin()) {
        return {};
    }
    return {.line = static_cast<int>(next - m_starts.begin()), .column = static_cast<int>(offset - next[-1] + 1)};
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
        list.lengths |= std::uint64_t{1} << std::min<std::size_t>(length, 63);
    }
    return true;
}

}  // namespace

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

void GaebTree::Reset() {
    ahead.reset();
    late = {};
    document.reset();
    Release(source);
    sourcePages.Clear();
    isInSourceOrder = true;
    lines = {};
    Release(valuePlaces);
    Release(messages);
    Release(findings);
    Release(nodesWithFinding);
    Release(identities);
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
    XmlNodeView following(node);
    while (following && !following.NextSibling()) {
        following = following.Parent();
    }
    const std::ptrdiff_t begin = node.offset_debug();
    const std::ptrdiff_t end =
        following ? following.NextSibling().Node().offset_debug() : static_cast<std::ptrdiff_t>(source.size());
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

void GaebTree::AddFinding(pugi::xml_node node, GaebMessageNumber number, std::optional<double> taken) {
    if (!nodesWithFinding.insert(node.internal_object()).second) {
        return;
    }
    constexpr std::size_t kShownLength = 40;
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
    GaebMessage message{.number = number, .text = chain(text + '!')};

    const std::less<const char*> before;
    if (!before(node.name(), source.data()) && before(node.name(), source.data() + source.size())) {
        const GaebPlace place = lines.PlaceOf(node.name() - source.data() - 1);
        message.line = place.line;
        message.column = place.column;
    }
    findings.push_back({node.internal_object(), std::move(message)});
}

void GaebTree::MoveFindingsToMessages() {
    std::unordered_map<pugi::xml_node_struct*, GaebPlace> places;
    for (const auto& [node, place] : valuePlaces) {
        if (!findings.empty() && nodesWithFinding.contains(node)) {
            places.emplace(node, place);
        }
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
