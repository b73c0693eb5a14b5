#include "platform/gaeb/gaeb_node.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/gaeb/syntax/text_repair.h"
#include "platform/gaeb/syntax/xml_hidden.h"
#include "platform/gaeb/syntax/xml_kept_text.h"
#include "platform/gaeb/syntax/xml_reader.h"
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

// Room for a number written without the formatting library: the longest double, written without an exponent, has
// 326 characters.
using NumberRoom = std::array<char, 400>;

// A value that rounding made a whole number of units of its last place is written from that number. Below 1e15
// units the double lies nearer to that number of units than half a unit, so this is what the formatting library
// writes for it too. The digits go to the end of the room, from the last; empty where the rule does not hold.
std::string_view FixedTextOfUnits(double value, int decimals, NumberRoom& room) {
    constexpr int kMostDecimals = 15;
    constexpr double kMostUnits = 1e15;
    if (decimals < 0 || decimals > kMostDecimals) {
        return {};
    }
    const double factor = PowerOfTen(decimals);
    const double scaled = std::abs(value) * factor;
    if (!(scaled < kMostUnits)) {
        return {};
    }
    auto units = static_cast<long long>(std::llround(scaled));
    if (static_cast<double>(units) / factor != std::abs(value)) {
        return {};
    }
    char* const end = room.data() + room.size();
    char* start = end;
    // Zeros fill up to one before the point.
    for (int place = 0; units != 0 || place <= decimals; ++place) {
        if (place == decimals && decimals > 0) {
            *--start = '.';
        }
        *--start = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (std::signbit(value)) {
        *--start = '-';
    }
    return {start, end};
}

// Correctly rounded, as the formatting library writes it, at a fraction of its cost. Empty where only the library
// writes the number: a negative count of decimals or a value that is no number.
std::string_view FixedTextIn(double value, int decimals, NumberRoom& room) {
    if (const std::string_view text = FixedTextOfUnits(value, decimals, room); !text.empty()) {
        return text;
    }
    const auto [end, fault] =
        std::to_chars(room.data(), room.data() + room.size(), value, std::chars_format::fixed, decimals);
    if (decimals < 0 || !std::isfinite(value) || fault != std::errc()) {
        return {};
    }
    return {room.data(), end};
}

// The number as GaebNumberText writes it, in the room; empty where only the formatting library writes it.
std::string_view GaebNumberTextIn(double value, int decimals, GaebSyntax syntax, NumberRoom& room) {
    // Adding zero turns a negative zero into a plain one.
    const std::string_view text = FixedTextIn(VunRound(value, decimals) + 0.0, decimals, room);
    if (syntax == GaebSyntax::Gaeb2000) {
        char* const first = room.data() + (text.data() - room.data());  // the text lies in the room
        std::replace(first, first + text.size(), '.', ',');
    }
    return text;
}

XmlAttributeView FindAttribute(View node, std::string_view name) {
    XmlAttributeView attribute = node.FirstAttribute();
    while (attribute && !IsNamed(attribute.Name(), name)) {
        attribute = attribute.Next();
    }
    return attribute;
}

// The same, to be changed through the library.
pugi::xml_attribute FindAttributeToChange(Node node, std::string_view name) {
    auto attribute = node.first_attribute();
    while (attribute && !IsNamed(attribute.name(), name)) {
        attribute = attribute.next_attribute();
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
    if (*self.Value() == '\0' && !first.NextSibling()) {
        return first.Value();
    }
    joined = self.Value();
    for (View child = first; child; child = child.NextSibling()) {
        joined += child.Value();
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

// A name that the syntax can write, ending in the NUL that the library asks for. Our own names, which are most, need
// no repair and are only copied into room on the stack.
class SafeName {
public:
    SafeName(GaebSyntax syntax, std::string_view name) {
        if (syntax == GaebSyntax::DaXml && name.size() < m_room.size() && gaeb::IsPlainXmlName(name)) {
            std::memcpy(m_room.data(), name.data(), name.size());
            m_room[name.size()] = '\0';
            m_text = m_room.data();
        } else {
            m_repaired = syntax == GaebSyntax::DaXml ? gaeb::ToXmlName(name) : gaeb::ToKeyword(name);
            m_text = m_repaired.c_str();
        }
    }
    SafeName(const SafeName&) = delete;
    SafeName& operator=(const SafeName&) = delete;

    const char* c_str() const { return m_text; }

private:
    std::array<char, 64> m_room;
    std::string m_repaired;
    const char* m_text;
};

// Called by every change of the tree's elements or their names.
void Changed(GaebTree* tree) {
    if (tree) {
        tree->childIndex.Forget();
    }
}

void Moved(GaebTree* tree) {
    if (tree) {
        tree->isInSourceOrder = false;
    }
}

// Every text that goes into a tree asks how deep it lies: the parents are read through the node view.
int DepthOf(Node node) {
    int depth = 0;
    for (View view(node.internal_object()); (view = view.Parent());) {
        ++depth;
    }
    return depth;
}

void CopyContent(Node from, Node to) {
    for (const auto attribute : from.attributes()) {
        to.remove_attribute(attribute.name());
        to.append_copy(attribute);
    }
    for (const Node child : from.children()) {
        to.append_copy(child);
    }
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
        if (*child.Value() != '\0') {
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

std::string GaebNumberText(double value, int decimals, GaebSyntax syntax) {
    NumberRoom room;
    if (const std::string_view text = GaebNumberTextIn(value, decimals, syntax, room); !text.empty()) {
        return std::string(text);
    }
    std::string text = fmt::format("{:.{}f}", VunRound(value, decimals) + 0.0, decimals);
    if (syntax == GaebSyntax::Gaeb2000) {
        std::ranges::replace(text, '.', ',');
    }
    return text;
}

GaebNode GaebNode::AddChild(std::string_view name) const {
    if (!m_node) {
        return {};
    }
    Changed(m_tree);
    return Wrap(Node(m_node).append_child(SafeName(m_tree->syntax, name).c_str()).internal_object());
}

GaebNode GaebNode::AddChildBefore(std::string_view name, GaebNode sibling) const {
    if (!m_node) {
        return {};
    }
    Changed(m_tree);
    const Node child = Node(m_node).insert_child_before(SafeName(m_tree->syntax, name).c_str(), Node(sibling.m_node));
    return Wrap(child.internal_object());
}

GaebNode GaebNode::AddText(std::string_view name, std::string_view text) const {
    const GaebNode child = AddChild(name);
    if (!child) {
        return child;
    }
    // A new element has no characters to be replaced.
    Changed(m_tree);
    const Node characters = Node(child.m_node).append_child(pugi::node_pcdata);
    if (IsAscii(text)) {
        gaeb::SetCharacters(characters, text);
    } else {
        gaeb::SetCharacters(characters, AnsiToUtf8(text));
    }
    return child;
}

GaebNode GaebNode::AddInt(std::string_view name, long long value) const {
    return AddText(name, std::to_string(value));
}

GaebNode GaebNode::AddNumber(std::string_view name, double value, int decimals) const {
    if (!m_node) {
        return {};
    }
    NumberRoom room;
    const std::string_view text = GaebNumberTextIn(value, decimals, m_tree->syntax, room);
    if (text.empty()) {
        return AddText(name, GaebNumberText(value, decimals, m_tree->syntax));
    }
    // Digits, a sign and a separator: ASCII without a NUL, for the characters as they are.
    const GaebNode child = AddChild(name);
    Changed(m_tree);
    Node(child.m_node).append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    return child;
}

void GaebNode::AddComposed(std::string_view bytes) const {
    if (m_node) {
        Node(m_node).append_child(pugi::node_pi).set_value(bytes.data(), bytes.size());
    }
}

GaebNode GaebNode::EnsureChild(std::string_view name) const {
    const GaebNode child = Child(name);
    return child ? child : AddChild(name);
}

void GaebNode::SetText(std::string_view text) const {
    if (IsAscii(text)) {
        SetUtf8Text(text);
    } else {
        SetUtf8Text(AnsiToUtf8(text));
    }
}

void GaebNode::SetUtf8Text(std::string_view text) const {
    Changed(m_tree);
    Node self(m_node);
    for (Node child = self.first_child(); child;) {
        const Node current = std::exchange(child, child.next_sibling());
        if (::IsCharacters(current)) {
            self.remove_child(current);
        }
    }
    gaeb::SetCharacters(self.prepend_child(pugi::node_pcdata), text);
}

void GaebNode::SetAttribute(std::string_view name, std::string_view value) const {
    auto attribute = FindAttributeToChange(Node(m_node), name);
    if (!attribute) {
        attribute = Node(m_node).append_attribute(SafeName(GaebSyntax::DaXml, name).c_str());
    }
    // Most values are ASCII, the same in UTF-8. The value ends at a zero, as a C string does.
    if (IsAscii(value)) {
        attribute.set_value(value.data(), std::min(value.find('\0'), value.size()));
    } else {
        attribute.set_value(AnsiToUtf8(value).c_str());
    }
}

GaebLateValue GaebNode::SetLateAttribute(std::string_view name, std::size_t length) const {
    if (!m_node) {
        return 0;
    }
    const GaebLateValue value = m_tree->late.Add(length);
    SetLateAttribute(name, value);
    return value;
}

void GaebNode::SetLateAttribute(std::string_view name, GaebLateValue value) const {
    if (m_node) {
        SetAttribute(name, m_tree->late.Mark(value));
    }
}

std::optional<GaebLateValue> GaebNode::LateAttribute(std::string_view name) const {
    return m_node ? m_tree->late.Marked(FindAttribute(View(m_node), name).Value()) : std::nullopt;
}

void GaebNode::SetPrefix(std::string_view prefix) const {
    const std::string name = prefix.empty() ? std::string(LocalName()) : fmt::format("{}:{}", prefix, LocalName());
    Changed(m_tree);
    Node(m_node).set_name(gaeb::ToXmlName(name).c_str());
}

void GaebNode::MoveBefore(GaebNode other) const {
    Changed(m_tree);
    Moved(m_tree);
    Node(other.m_node).parent().insert_move_before(Node(m_node), Node(other.m_node));
}

void GaebNode::MoveInto(GaebNode parent) const {
    Changed(m_tree);
    Moved(m_tree);
    Node(parent.m_node).append_move(Node(m_node));
}

void GaebNode::HideFromSchema() const {
    Node(m_node).prepend_attribute(gaeb::kHiddenMark);
}

void GaebNode::Remove() const {
    Changed(m_tree);
    if (Parent()) {
        if (m_tree) {
            m_tree->LetGoOfSource(Node(m_node));
        }
        Node(m_node).parent().remove_child(Node(m_node));
    }
}

bool GaebNode::AppendMarkup(std::u16string_view markup) const {
    return AppendUtf8Markup(Utf16ToUtf8(markup));
}

bool GaebNode::AppendUtf8Markup(std::string_view markup) const {
    if (!m_node) {
        return false;
    }
    Changed(m_tree);
    // The library keeps the text of every parse until its document goes, so a text is parsed in a document of its
    // own and copied: the tree then lets go of it with the element.
    pugi::xml_document& fragment = m_tree->fragment;
    fragment.reset();
    Node self(m_node);
    const Node parsed = fragment.append_child(self.name());
    const bool wellFormed = gaeb::ParseXmlFragment(markup, parsed, kGaebMaxDepth - DepthOf(self));
    for (Node top = wellFormed ? parsed.first_child() : Node(); top; top = top.next_sibling()) {
        if (std::strcmp(top.name(), self.name()) == 0) {
            CopyContent(top, self);
        } else {
            self.append_copy(top);
        }
    }
    fragment.reset();
    return wellFormed;
}

bool GaebNode::AppendUtf8MarkupToWrite(std::string_view markup, gaeb::WrittenTexts written, gaeb::AllTextsWritten all,
                                       bool* mended) const {
    bool textNodes = true;
    bool wellFormed = false;
    if (!m_node || m_tree->syntax != GaebSyntax::DaXml) {
        wellFormed = AppendUtf8Markup(markup);
    } else {
        Changed(m_tree);
        const Node self(m_node);
        wellFormed = gaeb::AppendInWrittenForm(markup, self, kGaebMaxDepth - DepthOf(self), written, all, &textNodes) ||
                     AppendUtf8Markup(markup);
    }
    if (mended) {
        *mended = textNodes && RepairFormattedText();
    }
    return wellFormed;
}

bool GaebNode::RepairFormattedText() const {
    if (!m_node || !gaeb::RepairFormattedText(Node(m_node))) {
        return false;
    }
    Changed(m_tree);
    return true;
}

void GaebNode::UnfoldKeptText() const {
    if (m_node) {
        Changed(m_tree);
        gaeb::UnfoldKeptText(Node(m_node));
    }
}
