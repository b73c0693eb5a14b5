// Writes the keyword syntax of GAEB 2000, in Windows-1252 with CR LF.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <pugixml.hpp>

#include "platform/gaeb/syntax/output.h"
#include "platform/gaeb/syntax/pieces.h"

namespace gaeb {

void WriteGaeb2000(pugi::xml_node root, const ByteSink& sink, const Splice* splice = nullptr);

// Writes pieces of the same file.
std::unique_ptr<PieceWriter> MakeGaeb2000PieceWriter(ByteSink sink);

// The lines of a value and of a block's start and end, for an exporter that composes an element's content itself
// (GaebNode::AddComposed). `depth` is that of the value or block. The text must be followed by a NUL, as the text of
// a std::string is.
void PutGaeb2000Value(std::string_view name, std::string_view ansiText, std::size_t depth, Output& out);
void PutGaeb2000Begin(std::string_view name, std::size_t depth, Output& out);
void PutGaeb2000End(std::string_view name, std::size_t depth, Output& out);

}  // namespace gaeb
