/*
 * Writes the content of a GAEB 2000 element straight into an output buffer and hands the bytes to
 * the tree node at the end. ComposedBlock is only a handle of element and depth; the state lies in
 * ComposedElement, whose stack of open names tells which end marks are still due. An addition
 * first ends the blocks below its own, so blocks must be filled in file order. A handle whose
 * block has been ended must not be used again.
 */
#include "exportdriver/gaeb2000/composed_block.h"

#include <algorithm>

#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/gaeb/syntax/gaeb2000_writer.h"

namespace gaeb2000_export {
namespace {

constexpr std::string_view kValueMarks = "[][end]\r\n";

std::size_t DepthOf(GaebNode element) {
    std::size_t depth = 0;
    for (GaebNode parent = element.Parent(); parent; parent = parent.Parent()) {
        ++depth;
    }
    return depth;
}

// Whether the tree would keep the name as it is.
bool IsPlainKeyword(std::string_view name) {
    // The cast keeps bytes above 127, such as umlauts, from being negative and thus counting as
    // control characters.
    return !name.empty() && std::ranges::none_of(name, [](char c) {
        return c == '[' || c == ']' || static_cast<unsigned char>(c) < ' ';
    });
}

}  // namespace

ComposedBlock ComposedBlock::AddChild(std::string_view name) const {
    m_element->EndBlocksBelow(m_depth);
    return m_element->PutBegin(m_depth + 1, name);
}

void ComposedBlock::AddText(std::string_view name, std::string_view text) const {
    m_element->EndBlocksBelow(m_depth);
    m_element->PutValue(m_depth + 1, name, text);
}

// A number's text holds no NUL, and its string ends in one.
void ComposedBlock::AddInt(std::string_view name, long long value) const {
    m_element->EndBlocksBelow(m_depth);
    m_element->PutEndedValue(m_depth + 1, name, std::to_string(value));
}

void ComposedBlock::AddNumber(std::string_view name, double value, int decimals) const {
    m_element->EndBlocksBelow(m_depth);
    m_element->PutEndedValue(m_depth + 1, name, GaebNumberText(value, decimals, GaebSyntax::Gaeb2000));
}

ComposedBlock ComposedElement::Begin(GaebNode element) {
    // Whatever an unfinished element has composed is discarded, so that it does not run into the
    // new one.
    Drop();
    m_element = element;
    m_depth = DepthOf(element);
    return {*this, m_depth};
}

void ComposedElement::Finish() {
    if (!m_element) {
        return;
    }
    EndBlocksBelow(m_depth);
    m_out.Flush([this](std::string_view bytes) { m_element.AddComposed(bytes); });
    m_element = {};
    ReleaseLargeRoom();
}

void ComposedElement::Drop() {
    m_element = {};
    m_open.clear();
    // The composed bytes go to a consumer that ignores them, which empties the output.
    m_out.Flush([](std::string_view) {});
}

void ComposedElement::ReleaseLargeRoom() {
    constexpr std::size_t kKeptRoom = 1024 * 1024;
    // Swapping with a new string gives the memory up, which clear() need not do.
    if (m_buffer.size() > kKeptRoom) {
        std::string().swap(m_buffer);
    }
    if (m_text.capacity() > kKeptRoom) {
        std::string().swap(m_text);
    }
}

void ComposedElement::EndBlocksBelow(std::size_t depth) {
    // With the element at depth 3 and two blocks open, the innermost is at 5; a call with 4 ends
    // that one and leaves the other open.
    while (m_depth + m_open.size() > depth) {
        gaeb::PutGaeb2000End(m_open.back(), m_depth + m_open.size(), m_out);
        m_open.pop_back();
    }
}

void ComposedElement::PutValue(std::size_t depth, std::string_view name, std::string_view text) {
    m_text.assign(text);
    if (m_text.find('\0') != m_text.npos) {
        std::ranges::replace(m_text, '\0', ' ');
    }
    PutEndedValue(depth, name, m_text);
}

void ComposedElement::PutEndedValue(std::size_t depth, std::string_view name, const std::string& text) {
    // Line ends and blanks make a text a little longer.
    m_out.Reserve(depth + name.size() + text.size() + text.size() / 8 + kValueMarks.size());
    if (IsPlainKeyword(name)) {
        gaeb::PutGaeb2000Value(name, text, depth, m_out);
    } else {
        gaeb::PutGaeb2000Value(gaeb::ToKeyword(name), text, depth, m_out);
    }
}

ComposedBlock ComposedElement::PutBegin(std::size_t depth, std::string_view name) {
    // The name is kept in the form written, since the end mark is made from it.
    m_open.emplace_back(IsPlainKeyword(name) ? std::string(name) : gaeb::ToKeyword(name));
    gaeb::PutGaeb2000Begin(m_open.back(), depth, m_out);
    return {*this, depth};
}

}  // namespace gaeb2000_export
