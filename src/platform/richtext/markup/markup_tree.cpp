#include "platform/richtext/markup_tree.h"

#include <array>
#include <cstring>

#include "platform/richtext/markup/markup_syntax.h"

namespace richtext {
namespace {

// 1 for a character that may start a name, 2 for one that may only follow, 3 for the colon, which ends a prefix.
constexpr auto kNameCharacters = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        table[c] = letter ? 1 : other ? 2 : c == ':' ? 3 : 0;
    }
    return table;
}();

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

}  // namespace

// Reads the copy of the markup in place, through pointers of its own: the tree's string is not looked at again
// while its bytes change.
class MarkupTree::Parser {
public:
    explicit Parser(MarkupTree& tree)
        : m_tree(tree), m_at(tree.m_text.data()), m_end(tree.m_text.data() + tree.m_text.size()) {}

    bool Parse() {
        if (std::string_view(m_tree.m_text).starts_with("\xEF\xBB\xBF")) {
            return false;  // the library drops a byte order mark
        }
        m_tree.m_nodes.reserve(m_tree.m_text.size() / 16 + 4);
        m_tree.m_nodes.push_back({.type = pugi::node_document});
        while (m_at != m_end) {
            const bool read = *m_at != '<'                          ? ReadCharacters()
                              : m_at + 1 != m_end && m_at[1] == '/' ? ReadEndTag()
                                                                    : ReadStartTag();
            if (!read) {
                return false;
            }
        }
        return m_open == 0;
    }

private:
    bool Skip(char c) {
        if (m_at != m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    static bool IsNameStart(char c) { return kNameCharacters[static_cast<unsigned char>(c)] == 1; }

    // `localStart`: where the name behind its prefix (up to the first colon) starts.
    bool ReadName(std::string_view& name, std::size_t& localStart) {
        const char* end = m_at;
        if (end == m_end || !IsNameStart(*end)) {
            return false;
        }
        localStart = 0;
        for (unsigned char kind = 0;
             ++end != m_end && (kind = kNameCharacters[static_cast<unsigned char>(*end)]) != 0;) {
            if (kind == 3 && localStart == 0) {
                localStart = static_cast<std::size_t>(end + 1 - m_at);
            }
        }
        name = {m_at, static_cast<std::size_t>(end - m_at)};
        m_at += name.size();
        return true;
    }

    // Moves past the reference at the ampersand and gives its character.
    bool ReadReference(char& character) {
        const Reference* reference = FindReference({m_at + 1, static_cast<std::size_t>(m_end - m_at - 1)});
        if (reference == nullptr) {
            return false;
        }
        m_at += 1 + reference->name.size();
        character = reference->character;
        return true;
    }

    // Characters up to the next tag, their references resolved in place.
    bool ReadCharacterValue(std::string_view& value) {
        char* const begin = m_at;
        char* written = m_at;
        for (;;) {
            char* const end = m_at + FindSpecial({m_at, static_cast<std::size_t>(m_end - m_at)}, 0);
            if (written != m_at) {
                std::memmove(written, m_at, static_cast<std::size_t>(end - m_at));
            }
            written += end - m_at;
            m_at = end;
            if (m_at == m_end || *m_at == '<') {
                break;
            }
            char c = *m_at;
            if (c == '&') {
                if (!ReadReference(c)) {
                    return false;
                }
            } else if (c == '\t' || c == '\n') {
                ++m_at;
            } else {
                return false;
            }
            *written++ = c;
        }
        value = {begin, static_cast<std::size_t>(written - begin)};
        return true;
    }

    // The value of an attribute up to its quote, its references resolved in place. The library makes blanks of tab
    // and line feed there, so the value holds no control character at all.
    bool ReadAttributeValue(std::string_view& value) {
        char* const begin = m_at;
        char* written = m_at;
        for (; m_at != m_end && *m_at != '"'; ++written) {
            char c = *m_at;
            if (c == '<' || IsControl(c)) {
                return false;
            }
            if (c != '&') {
                ++m_at;
            } else if (!ReadReference(c)) {
                return false;
            }
            *written = c;
        }
        value = {begin, static_cast<std::size_t>(written - begin)};
        return Skip('"');
    }

    bool ReadCharacters() {
        std::string_view value;
        if (!ReadCharacterValue(value)) {
            return false;
        }
        if (m_open == 0) {
            // The reader looks at no white space of the top; there is no other text at the top of such markup.
            return IsBlank(value);
        }
        Append({.type = pugi::node_pcdata, .value = value});
        return true;
    }

    bool ReadStartTag() {
        ++m_at;
        std::string_view name;
        std::size_t localStart = 0;
        if (!ReadName(name, localStart)) {
            return false;
        }
        char* const nameEnd = m_at;
        const std::uint32_t element =
            Append({.type = pugi::node_element,
                    .name = name.data(),
                    .nameSize = static_cast<std::uint32_t>(name.size()),
                    .localStart = static_cast<std::uint32_t>(localStart),
                    .firstAttribute = static_cast<std::uint32_t>(m_tree.m_attributes.size())});
        std::uint32_t attributes = 0;
        while (Skip(' ')) {
            Attribute attribute;
            if (!ReadName(attribute.name, localStart) || attribute.name == "start" || !Skip('=') || !Skip('"') ||
                !ReadAttributeValue(attribute.value)) {
                return false;
            }
            m_tree.m_attributes.push_back(attribute);
            ++attributes;
        }
        const bool empty = Skip('/');
        if (!Skip('>')) {
            return false;
        }
        *nameEnd = '\0';  // a blank, `/` or `>`, read already
        m_tree.m_nodes[element].attributeCount = attributes;
        if (!empty) {
            m_open = element;
        }
        return true;
    }

    // The end tag of the open element, whose name is known, so its name is compared and not read.
    bool ReadEndTag() {
        m_at += 2;
        const Node& open = m_tree.m_nodes[m_open];
        if (m_open == 0 || static_cast<std::size_t>(m_end - m_at) <= open.nameSize ||
            std::memcmp(m_at, open.name, open.nameSize) != 0 || m_at[open.nameSize] != '>') {
            return false;
        }
        m_at += open.nameSize + 1;
        m_open = open.parent;
        return true;
    }

    // As the last child of the open element.
    std::uint32_t Append(Node node) {
        const auto index = static_cast<std::uint32_t>(m_tree.m_nodes.size());
        Node& parent = m_tree.m_nodes[m_open];
        node.parent = m_open;
        node.previousSibling = parent.lastChild;
        if (parent.lastChild == kNone) {
            parent.firstChild = index;
        } else {
            m_tree.m_nodes[parent.lastChild].nextSibling = index;
        }
        parent.lastChild = index;
        m_tree.m_nodes.push_back(node);
        return index;
    }

    MarkupTree& m_tree;
    char* m_at;
    char* const m_end;
    std::uint32_t m_open = 0;  // the element whose content is read: the document at first
};

bool MarkupTree::Read(std::string_view markup) {
    m_text.assign(markup);
    m_nodes.clear();
    m_attributes.clear();
    if (Parser(*this).Parse()) {
        return true;
    }
    m_nodes.clear();
    m_attributes.clear();
    return false;
}

}  // namespace richtext
