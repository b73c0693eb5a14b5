// RTF to and from documents.
#pragma once

#include "platform/richtext/document.h"

namespace richtext {

// Never fails: of damaged RTF it keeps all the text there is.
// A completion is a bookmark "TA<n>" or "TB<n>" with its body in a bookmark "Feld<n>".
Document ReadRtf(std::string_view rtf);

// Writes paragraphs, alignment, breaks, bold, italic, underline, pictures and completions. Empty for an empty document.
std::string WriteRtf(const Document& document);

}  // namespace richtext
