// What the partner dialect QVO adds to a document. In any other dialect these functions write nothing.
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// The form letter of an ÖNORM source, which both partners want to know; empty for any other source.
chain OenormFormOf(const CVunLvHeader& header);

void WriteQvoInfo(const ExportContext& context, GaebNode gaebInfo);
void WriteQvoChangeFlags(const ExportContext& context, GaebNode element, const CVunLvObject& object);
void WriteQvoCapturedQuantity(const ExportContext& context, GaebNode element, const CVunLvObject& object);
// The OZs that the object had in its source.
void WriteQvoSourceOzs(const ExportContext& context, GaebNode element, const CVunLvObject& object, const LvOzValue& oz);

// The partner does not read markup, so every text has a plain copy beside it.
void WriteQvoTextContent(const ExportContext& context, GaebNode parent, std::string_view name, const LvText& text,
                         LvTextContext use, LvTextPart part);
void WriteQvoAddTextCopies(const ExportContext& context, GaebNode addText, const LvText& text);
void WriteQvoDescriptionCopies(const ExportContext& context, GaebNode description, const LvText& text);

}  // namespace gaebxml
