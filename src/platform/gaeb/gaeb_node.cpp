#include "platform/gaeb/gaeb_node.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/gaeb/syntax/xml_writer.h"
#include "platform/os/code_page.h"
#include "platform/os/xml_node_view.h"

namespace {

using Node = pugi::xml_node;

// Reads go through the view, without a call into the library for each step; changes go through the library.
using View = XmlNodeView;

// The null node is of no type, so one question tells both.
View ElementFrom(View node) {
    for (pugi::xml_node_type type = node.Type(); type != pugi::node_element && type != pugi::node_null;
         type = node.Type()) {
        node = node.NextSibling();
    }
    return node;
}

// The tree's names end at a NUL; these compare them without measuring them first. A NUL in `name` matches nothing.
bool IsNamed(const char* own, std::string_view name) {
    for (const char c : name) {
        if (*own != c || c == '\0') {
            return false;
        }
        ++own;
    }
    return *own == '\0';
}

bool IsNamedNoCase(const char* own, std::string_view name) {
    for (const char c : name) {
        if (*own == '\0' || AnsiLower(*own) != AnsiLower(c)) {
            return false;
        }
        ++own;
    }
    return *own == '\0';
}

// Asked for every child that a reader passes, so it is worth no call of its own.
[[gnu::always_inline]] inline bool HasName(const char* own, std::string_view name, GaebSyntax syntax) {
    // Most candidates differ in the first letter; bit 5 is all that tells the cases apart.
    if (name.empty() || ((own[0] ^ name[0]) & ~0x20) != 0) {
        return false;
    }
    return syntax == GaebSyntax::DaXml ? IsNamed(own, name) : IsNamedNoCase(own, name);
}

// Readers ask an element for one child after the other, so each step is a compare that mostly ends at the first
// letter.
View NamedFrom(View node, std::string_view name, GaebSyntax syntax) {
    if (name.empty()) {
        return {};
    }
    if (syntax == GaebSyntax::DaXml) {
        for (; node; node = node.NextSibling()) {
            if (const char* own = node.Name(); *own == name[0] && IsNamed(own, name)) {
                return node;
            }
        }
        return {};
    }
    for (; node; node = node.NextSibling()) {
        if (HasName(node.Name(), name, syntax)) {
            return node;
        }
    }
    return {};
}

XmlAttributeView FindAttribute(View node, std::string_view name) {
    XmlAttributeView attribute = node.FirstAttribute();
    while (attribute && !IsNamed(attribute.Name(), name)) {
        attribute = attribute.Next();
    }
    return attribute;
}

bool IsGroupedByThousands(std::string_view whole, char separator) {
    const std::size_t first = whole.find(separator);
    if (first == 0 || first == whole.npos || !IsDigit(whole[first - 1]) || (whole.size() - first) % 4 != 0) {
        return false;
    }
    for (std::size_t at = first; at < whole.size(); ++at) {
        if ((at - first) % 4 == 0 ? whole[at] != separator : !IsDigit(whole[at])) {
            return false;
        }
    }
    return true;
}

constexpr bool IsSeparator(char c) {
    return c == ',' || c == '.';
}

// A lone comma or point is the decimal separator. One that stands before another must group thousands.
void NormaliseSeparators(std::string& number) {
    // Found by plain loops: the string's searches for one of a set call the C library for every character.
    std::size_t first = 0;
    while (first < number.size() && !IsSeparator(number[first])) {
        ++first;
    }
    if (first == number.size()) {
        return;
    }
    std::size_t last = number.size() - 1;
    while (!IsSeparator(number[last])) {
        --last;
    }
    if (first != last) {
        const char separator = number[first];
        const std::size_t wholeLength = number[last] == separator ? number.size() : last;
        if (IsGroupedByThousands(std::string_view(number).substr(0, wholeLength), separator)) {
            std::erase(number, separator);
        }
    }
    std::ranges::replace(number, ',', '.');
}

// Digits with at most one point among them, and a minus before them: what nearly every value of a file looks like.
// Up to fifteen digits make a whole number of units of the last place that a double holds exactly, as it holds the
// power of ten, so that their quotient is the correctly rounded value that the library reads too.
// Appends the digits at the start of the text to the units, and tells how many there were.
std::size_t TakeDigits(std::string_view text, std::uint64_t& units) {
    std::size_t count = 0;
    for (; count < text.size() && IsDigit(text[count]); ++count) {
        units = units * 10 + static_cast<unsigned>(text[count] - '0');
    }
    return count;
}

std::optional<double> PlainDecimal(std::string_view text, char point = '.') {
    constexpr std::size_t kMostDigits = 15;
    static constexpr double kPowersOfTen[kMostDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative ? 1 : 0);
    std::uint64_t units = 0;
    const std::size_t whole = TakeDigits(text, units);
    std::size_t decimals = 0;
    if (whole < text.size() && text[whole] == point) {
        decimals = TakeDigits(text.substr(whole + 1), units);
        if (decimals == 0) {
            return std::nullopt;
        }
    }
    const std::size_t length = whole + (decimals > 0 ? 1 + decimals : 0);
    if (whole == 0 || length != text.size() || whole + decimals > kMostDigits) {
        return std::nullopt;
    }
    const double value = static_cast<double>(units) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

std::string_view WithoutPlus(std::string_view text) {
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

std::optional<double> ParseNumber(std::string_view text) {
    text = WithoutPlus(text);
    if (const std::optional<double> plain = PlainDecimal(text)) {
        return plain;
    }
    // From here on a double loses whole units, and no column of a document is wide enough.
    constexpr double kTooLarge = 1e15;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(std::abs(value) < kTooLarge)) {
        return std::nullopt;
    }
    return value;
}

// The element's own characters, without those of its children. Most values are one run of them, which is handed out
// where it lies; `joined` holds the others.
std::string_view OwnText(View self, std::string& joined) {
    const View first = self.FirstChild();
    const char* const own = self.Value();
    if (!first) {
        return own;
    }
    if (*own == '\0' && !first.NextSibling()) {
        return first.Type() == pugi::node_element ? "" : first.Value();
    }
    joined = own;
    for (View child = first; child; child = child.NextSibling()) {
        if (child.Type() != pugi::node_element) {
            joined += child.Value();
        }
    }
    return joined;
}

// The same as Trimmed(text, gaeb::kWhiteSpace), without a search of the set for every character.
std::string_view TrimmedWhiteSpace(std::string_view text) {
    const auto isWhiteSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string_view GaebNode::Name() const {
    return View(m_node).Name();
}

std::string_view GaebNode::LocalName() const {
    const std::string_view name = Name();
    const auto colon = name.find(':');
    return colon == name.npos ? name : name.substr(colon + 1);
}

std::string_view GaebNode::Prefix() const {
    const std::string_view name = Name();
    const auto colon = name.find(':');
    return name.substr(0, colon == name.npos ? 0 : colon);
}

std::vector<std::string_view> GaebNode::PrefixesBelow() const {
    // The library's own walk: a whole tree is asked, one element after the other.
    class Walker : public pugi::xml_tree_walker {
    public:
        bool for_each(Node& node) override {
            if (node.type() == pugi::node_element) {
                Add(node);
            }
            return true;
        }

        void Add(Node node) {
            const char* name = node.name();
            const char* colon = std::strchr(name, ':');
            Add(std::string_view(name, colon == nullptr ? 0 : colon - name));
            // What was written ahead stood first in the element.
            if (ahead && node == ahead->Element()) {
                for (const std::string& prefix : ahead->Prefixes()) {
                    Add(std::string_view(prefix));
                }
            }
        }

        void Add(std::string_view prefix) {
            if (!prefix.empty() && std::ranges::find(prefixes, prefix) == prefixes.end()) {
                prefixes.push_back(prefix);
            }
        }

        const gaeb::AheadFile* ahead = nullptr;
        std::vector<std::string_view> prefixes;
    } walker;
    walker.ahead = m_tree ? m_tree->ahead.get() : nullptr;
    if (m_node) {
        walker.Add(Node(m_node));
        Node(m_node).traverse(walker);
    }
    return std::move(walker.prefixes);
}

bool GaebNode::Is(std::string_view name) const {
    return m_node && HasName(View(m_node).Name(), name, m_tree->syntax);
}

GaebNode GaebNode::Parent() const {
    const View parent = View(m_node).Parent();
    return parent.Type() == pugi::node_element ? Wrap(parent.Handle()) : GaebNode();
}

GaebNode GaebNode::FirstChild() const {
    return Wrap(ElementFrom(View(m_node).FirstChild()).Handle());
}

GaebNode GaebNode::NextSibling() const {
    return Wrap(ElementFrom(View(m_node).NextSibling()).Handle());
}

GaebNode GaebNode::Child(std::string_view name) const {
    if (!m_node) {
        return *this;
    }
    const GaebChildIndex::List* list = m_tree->childIndex.Find(m_node);
    if (!list) {
        return Wrap(NamedFrom(View(m_node).FirstChild(), name, m_tree->syntax).Handle());
    }
    if (!list->MayHold(name.size())) {
        return Wrap(nullptr);
    }
    // Names of both syntaxes compare only with names of the same length.
    for (const auto& [own, length, node] : list->children) {
        if (length == name.size() && HasName(own, name, m_tree->syntax)) {
            return Wrap(node);
        }
    }
    return Wrap(nullptr);
}

GaebNode GaebNode::NextSibling(std::string_view name) const {
    return m_node ? Wrap(NamedFrom(View(m_node).NextSibling(), name, m_tree->syntax).Handle()) : *this;
}

GaebNode GaebNode::NextBelow(GaebNode top) const {
    if (const GaebNode child = FirstChild()) {
        return child;
    }
    for (GaebNode node = *this; node && node != top; node = node.Parent()) {
        if (const GaebNode sibling = node.NextSibling()) {
            return sibling;
        }
    }
    return {};
}

GaebNode GaebNode::FirstContent() const {
    UnfoldOwnText(m_node);
    return Wrap(View(m_node).FirstChild().Handle());
}

GaebNode GaebNode::NextContent() const {
    return Wrap(View(m_node).NextSibling().Handle());
}

bool GaebNode::IsCharacters() const {
    const pugi::xml_node_type type = View(m_node).Type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

chain GaebNode::Text() const {
    if (!m_node) {
        return {};
    }
    std::string joined;
    const std::string_view utf8 = OwnText(View(m_node), joined);
    if (IsAscii(utf8)) {
        return chain(utf8.data() == joined.data() ? std::move(joined) : std::string(utf8));
    }
    // Converted from the tree's own characters, without a copy of them first.
    std::string text = Utf8ToAnsi(utf8);
    if (m_tree->textCodePage == GaebTextCodePage::Oem) {
        text = AnsiToOem(text);
    }
    return chain(std::move(text));
}

std::string GaebNode::Utf8Text() const {
    if (!m_node) {
        return {};
    }
    std::string joined;
    const std::string_view text = OwnText(View(m_node), joined);
    return text.data() == joined.data() ? std::move(joined) : std::string(text);
}

bool GaebNode::HasText() const {
    if (!m_node) {
        return false;
    }
    const View self(m_node);
    for (View child = self.FirstChild(); child; child = child.NextSibling()) {
        if (child.Type() != pugi::node_element && *child.Value() != '\0') {
            return true;
        }
    }
    return *self.Value() != '\0';
}

std::optional<double> GaebNode::Number() const {
    if (!m_node) {
        return std::nullopt;
    }
    std::string joined;
    const std::string_view trimmed = TrimmedWhiteSpace(OwnText(View(m_node), joined));
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // No number that the library reads has a comma, and GAEB 2000 writes each with one: as the only separator, it is
    // the decimal point, as NormaliseSeparators would make it.
    if (trimmed.find(',') == trimmed.npos) {
        if (const auto plain = ParseNumber(trimmed)) {
            return plain;
        }
    } else if (m_tree->syntax == GaebSyntax::Gaeb2000) {
        if (const auto plain = PlainDecimal(WithoutPlus(trimmed), ',')) {
            return plain;
        }
    }
    std::string text(trimmed);
    NormaliseSeparators(text);
    const auto value = ParseNumber(text);
    if (!value || m_tree->syntax == GaebSyntax::DaXml) {
        m_tree->AddFinding(Node(m_node), GaebMessageNumber::NotANumber, value);
    }
    return value;
}

int GaebNode::Int() const {
    if (!m_node) {
        return 0;
    }
    Number();
    std::string joined;
    std::string_view digits = TrimmedWhiteSpace(OwnText(View(m_node), joined));
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

void GaebNode::ReportInvalidDate() const {
    if (m_node) {
        m_tree->AddFinding(Node(m_node), GaebMessageNumber::NotADate);
    }
}

void GaebNode::ReportRepeated() const {
    if (m_node) {
        m_tree->AddFinding(Node(m_node), GaebMessageNumber::RepeatedValue);
    }
}

bool GaebNode::HasAttributes() const {
    return static_cast<bool>(View(m_node).FirstAttribute());
}

bool GaebNode::HasAttribute(std::string_view name) const {
    return static_cast<bool>(FindAttribute(View(m_node), name));
}

chain GaebNode::Attribute(std::string_view name) const {
    const std::string_view value = Utf8Attribute(name);
    return chain(IsAscii(value) ? std::string(value) : Utf8ToAnsi(value));
}

std::string_view GaebNode::Utf8Attribute(std::string_view name) const {
    return FindAttribute(View(m_node), name).Value();
}

std::u16string GaebNode::Markup() const {
    return Utf8ToUtf16(Utf8Markup());
}

std::string GaebNode::Utf8Markup() const {
    return m_node ? gaeb::XmlAsItIs(Node(m_node)) : std::string();
}

gaeb::AllTextsWritten GaebNode::Utf8MarkupInto(std::string& markup) const {
    markup.clear();
    return m_node ? gaeb::AppendXmlAsItIsNotingTexts(Node(m_node), markup) : gaeb::AllTextsWritten();
}

std::string GaebNode::Utf8InnerMarkup() const {
    std::string markup;
    UnfoldOwnText(m_node);
    for (const Node child : Node(m_node).children()) {
        gaeb::AppendXmlAsItIs(child, markup);
    }
    return markup;
}

std::uint32_t GaebNode::Identity() const {
    if (!m_node) {
        return 0;
    }
    auto& identities = m_tree->identities;
    return identities.try_emplace(m_node, static_cast<std::uint32_t>(identities.size() + 1)).first->second;
}

std::optional<GaebLateValue> GaebNode::LateAttribute(std::string_view name) const {
    return m_node ? m_tree->late.Marked(FindAttribute(View(m_node), name).Value()) : std::nullopt;
}
