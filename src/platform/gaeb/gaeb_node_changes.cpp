// The changes of a GAEB tree's elements, texts and attributes, and the numbers written into it.
#include "platform/gaeb/gaeb_node.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "base/number_text.h"
#include "base/rounded_units.h"
#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/gaeb/syntax/text_repair.h"
#include "platform/gaeb/syntax/xml_hidden.h"
#include "platform/gaeb/syntax/xml_kept_text.h"
#include "platform/gaeb/syntax/xml_reader.h"
#include "platform/os/code_page.h"
#include "platform/os/xml_node_view.h"

namespace {

using Node = pugi::xml_node;

// Reads go through the view, without a call into the library for each step; changes go through the library.
using View = XmlNodeView;

// Room for a number written without the formatting library: the longest double, written without an exponent, has
// 326 characters.
using NumberRoom = std::array<char, 400>;

// The digits of a number of units of the last of `decimals` places, with zeros up to one before the point, at the
// end of the room.
std::string_view TextOfUnits(std::uint64_t units, bool negative, int decimals, NumberRoom& room) {
    char* const end = room.data() + room.size();
    char* start = end;
    for (int place = 0; units != 0 || place <= decimals; ++place) {
        if (place == decimals && decimals > 0) {
            *--start = '.';
        }
        *--start = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (negative) {
        *--start = '-';
    }
    return {start, end};
}

// A value that rounding made a whole number of units of its last place is written from that number. Below 1e15
// units the double lies nearer to that number of units than half a unit, so this is what the formatting library
// writes for it too. Empty where the rule does not hold.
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
    const auto units = static_cast<long long>(std::llround(scaled));
    if (static_cast<double>(units) / factor != std::abs(value)) {
        return {};
    }
    return TextOfUnits(static_cast<std::uint64_t>(units), std::signbit(value), decimals, room);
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
    // Mostly the rounded units are below 1e15, and the rounded value, which is so many units divided by a power of
    // ten, lies within a quarter unit of them: FixedTextOfUnits would find the same number again. Adding zero turns a
    // negative zero into a plain one.
    const std::optional<RoundedUnits> rounded = VunRoundToUnits(value, decimals);
    const std::string_view text = rounded ? TextOfUnits(rounded->units, rounded->negative, decimals, room)
                                          : FixedTextIn(VunRound(value, decimals) + 0.0, decimals, room);
    if (syntax == GaebSyntax::Gaeb2000) {
        char* const first = room.data() + (text.data() - room.data());  // the text lies in the room
        std::replace(first, first + text.size(), '.', ',');
    }
    return text;
}

// The same, to be changed through the library.
pugi::xml_attribute FindAttributeToChange(Node node, std::string_view name) {
    auto attribute = node.first_attribute();
    // The tree's names end at a NUL, so a name with a NUL in it matches none.
    while (attribute && std::string_view(attribute.name()) != name) {
        attribute = attribute.next_attribute();
    }
    return attribute;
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
    UnfoldOwnText(m_node);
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
    if (m_node && m_tree && m_tree->hasOwnTexts) {
        UnfoldOwnTextBelow(m_node);
    }
    if (!m_node || !gaeb::RepairFormattedText(Node(m_node))) {
        return false;
    }
    Changed(m_tree);
    return true;
}

void GaebNode::UnfoldKeptText() const {
    if (m_node) {
        Changed(m_tree);
        if (m_tree && m_tree->hasOwnTexts) {
            UnfoldOwnTextBelow(m_node);
        }
        gaeb::UnfoldKeptText(Node(m_node));
    }
}
