// The markup texts of the export are parsed by Xerces-C in a library of its own, which is loaded when the first one
// comes: a file of plain texts is written without loading or starting an XML parser.
#pragma once

#include <string>
#include <string_view>

struct COnrmXmlExp;

namespace onorm_xml {

enum class MarkupResult {
    kWritten,
    kRejected,  // no text of the standard, or not whole; told to the context where the parser found why
    kFaulted,   // the parser threw; its error is the context's
};

// Writes the markup text as the element `name` of the file's namespace: `inner` is what stands between its start
// and end tag, indented as in the file, and `empty` tells whether it has no content at all.
using WriteMarkup = MarkupResult(COnrmXmlExp& context, std::u16string_view markup, std::u16string_view name,
                                 std::string& inner, bool& empty);

inline constexpr char kMarkupLibrary[] = "libVunOnrmXmlXerces.so";
inline constexpr char kWriteMarkup[] = "VunOnrmXmlWriteMarkup";

}  // namespace onorm_xml

extern "C" onorm_xml::WriteMarkup VunOnrmXmlWriteMarkup;
