// How a syntax writes the part of a document that is written ahead, while the rest of the tree still grows.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <pugixml.hpp>

#include "platform/gaeb/syntax/output.h"

namespace gaeb {

// Whole elements, and the start and end of one whose content follows later. Depths count from the root, which is 0;
// an element is written as a child of the innermost element that was started and not ended.
class PieceWriter {
public:
    virtual ~PieceWriter() = default;

    // The children of an element in the order that the file gives them.
    virtual void ChildrenInOrder(pugi::xml_node parent, std::size_t depth, std::vector<pugi::xml_node>& children) = 0;

    virtual void Whole(pugi::xml_node element, std::size_t depth) = 0;
    virtual void Start(pugi::xml_node element, std::size_t depth) = 0;
    virtual void End(pugi::xml_node element, std::size_t depth) = 0;

    // Hands what is written on to the sink.
    virtual void Flush() = 0;
};

// Where the bytes that were written ahead go when the whole document is written: they are the content of `element`,
// which the tree holds without children by then.
struct Splice {
    pugi::xml_node element;
    std::function<void(const ByteSink&)> write;
    pugi::xml_node head;  // a child of the element that stayed in the tree and stands before those bytes; GAEB 2000
};

}  // namespace gaeb
