// Writes GAEB DA XML in UTF-8.
#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "platform/gaeb/syntax/late_values.h"
#include "platform/gaeb/syntax/output.h"
#include "platform/gaeb/syntax/pieces.h"
#include "platform/gaeb/syntax/written_texts.h"

namespace gaeb {

// The whole file: children in the schema's order, indented everywhere but inside texts. Late values are written as
// they are settled, or as room for them.
void WriteXml(pugi::xml_node root, LateValues* late, const ByteSink& sink, const Splice* splice = nullptr);

// Writes pieces of the same file.
std::unique_ptr<PieceWriter> MakeXmlPieceWriter(pugi::xml_node root, LateValues& late, ByteSink sink);

// One node, with its children in the order they have and no white space added.
void AppendXmlAsItIs(pugi::xml_node node, std::string& out);
// The same, and what it wrote of all texts in it: whether their content is in the writer's own form.
AllTextsWritten AppendXmlAsItIsNotingTexts(pugi::xml_node node, std::string& out);
// The same as a string of its own, which holds no more room than the text needs.
std::string XmlAsItIs(pugi::xml_node node);

}  // namespace gaeb
