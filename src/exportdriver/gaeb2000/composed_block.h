// The content of an element composed in the bytes of the file as it is filled: a position's many small values cost
// far less so than as elements of the tree, which would convert each text to UTF-8 and back again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gaeb/gaeb_node.h"
#include "platform/gaeb/syntax/output.h"

namespace gaeb2000_export {

class ComposedElement;

// A block inside the composed content, with the calls of GaebNode that the element writers use. Blocks are filled in
// the order of the file: adding to a block ends the blocks begun inside it since.
class ComposedBlock {
public:
    ComposedBlock AddChild(std::string_view name) const;
    // As in the tree, a value with an empty text is written as a value.
    void AddText(std::string_view name, std::string_view text) const;
    void AddInt(std::string_view name, long long value) const;
    void AddNumber(std::string_view name, double value, int decimals) const;

private:
    friend class ComposedElement;
    ComposedBlock(ComposedElement& element, std::size_t depth) : m_element(&element), m_depth(depth) {}

    ComposedElement* m_element;
    std::size_t m_depth;  // of the block itself
};

// One element at a time: Begin, fill, Finish.
class ComposedElement {
public:
    ComposedElement() = default;
    ComposedElement(const ComposedElement&) = delete;
    ComposedElement& operator=(const ComposedElement&) = delete;

    // The content of `element`, which stays in the tree, where it stands.
    ComposedBlock Begin(GaebNode element);
    bool IsOpen() const { return static_cast<bool>(m_element); }
    // The content of the open element, to add more to it.
    ComposedBlock Content() { return {*this, m_depth}; }
    // Ends the blocks that are still open and puts the content into the element.
    void Finish();
    // Forgets the element without filling it.
    void Drop();

private:
    friend class ComposedBlock;

    // Ends the blocks below the one of that depth, which is to take a child.
    void EndBlocksBelow(std::size_t depth);
    void PutValue(std::size_t depth, std::string_view name, std::string_view text);
    // The writer's rules need the text to end in a NUL and hold none inside.
    void PutEndedValue(std::size_t depth, std::string_view name, const std::string& text);
    ComposedBlock PutBegin(std::size_t depth, std::string_view name);
    // Gives the room of an element with a huge text back rather than keep it for the small ones that follow; the
    // output holds no bytes then.
    void ReleaseLargeRoom();

    GaebNode m_element;
    std::size_t m_depth = 0;          // of the element
    std::vector<std::string> m_open;  // the names of the blocks begun and not ended, outermost first
    std::string m_text;               // a value's text, ended by a NUL and with none inside
    std::string m_buffer;
    gaeb::Output m_out{m_buffer};
};

}  // namespace gaeb2000_export
