// Writes the keyword syntax of GAEB 2000, in Windows-1252 with CR LF.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "platform/gaeb/syntax/output.h"
#include "platform/gaeb/syntax/pieces.h"

namespace gaeb {

void WriteGaeb2000(pugi::xml_node root, const ByteSink& sink, const Splice* splice = nullptr);

// Writes pieces of the same file.
std::unique_ptr<PieceWriter> MakeGaeb2000PieceWriter(ByteSink sink);

}  // namespace gaeb
