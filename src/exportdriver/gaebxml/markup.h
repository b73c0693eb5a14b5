// The formatted texts of a GAEB DA XML document.
#pragma once

#include "exportdriver/gaebxml/export_context.h"

namespace gaebxml {

// Adds the element that belongs to the context (`LblTx`, `AddText`, …) with the text in it, and returns it. The
// element stays empty when the text is.
GaebNode WriteMarkup(const ExportContext& context, GaebNode parent, const LvText& text, LvTextContext use);

void WriteAddText(const ExportContext& context, GaebNode parent, const LvText& text);
// Those of the header's additional texts that belong to that part of the file.
void WriteAddTexts(const ExportContext& context, GaebNode parent, LvTextOrigin origin);

void WriteDescription(ExportContext& context, GaebNode parent, const LvDescription& description);

}  // namespace gaebxml
