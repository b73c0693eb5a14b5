// What the reader leaves to Xerces-C: a start or a file that its plain reading does not take, a file to validate, a
// date of another form and the markup of a text. It lives in a library of its own, loaded the first time that one
// of them comes, so that a run that the plain reading takes whole neither loads nor starts Xerces-C and the
// libraries behind it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/xml/tree/xml_date.h"
#include "framework/xml/tree/xml_root.h"
#include "framework/xml/tree/xml_tree.h"

namespace onorm_xml {

class ErrorList;

// The schema files of an edition: it is validated only where its folder holds all of them.
inline constexpr std::u16string_view kSchemaFiles[] = {u"onlv.xsd", u"onlb.xsd", u"ontypdef.xsd", u"onformel.xsd",
                                                       u"ontext.xsd"};

// What Xerces-C threw, with its message, which the guard of the flat interface names as it named the exception.
struct ParserFault {
    std::u16string message;
};

// A file that Xerces-C parsed whole: it holds the tree.
class XercesTree {
public:
    virtual ~XercesTree() = default;
    virtual const CVunXmlElement* Root() const = 0;
};

struct XercesLoad {
    std::unique_ptr<XercesTree> tree;  // null where the file was not read whole
    // What the parser threw, empty where it said nothing; none where its messages, in the list, say why.
    std::optional<std::u16string> failure;
};

// Keeps Xerces-C started while it lives; every tree that it loads must go before it.
class XercesSide {
public:
    virtual ~XercesSide() = default;

    // The name and namespace of the root, read no further; none where the file has none that Xerces-C can read.
    virtual std::optional<VunXmlRoot> Root(const std::filesystem::path& file) = 0;
    // The whole file; with an edition folder, validated against the schema `top` there and its companions, which
    // the folder must hold. The parser's messages go to `errors`.
    virtual XercesLoad Load(const std::filesystem::path& file, const std::filesystem::path& editionFolder,
                            std::u16string_view edition, std::u16string_view top, const CVunXmlTreeFilter& filter,
                            ErrorList& errors) = 0;
    // A date or a date and time as the schema's types take them.
    virtual std::optional<VunXmlDateParts> Date(std::u16string_view value, bool withTime) = 0;
    // The markup of an element as Xerces-C writes it, its ancestors' namespaces in scope.
    virtual std::u16string Markup(const CVunXmlElement& element) = 0;
};

using MakeXercesSide = XercesSide*();

inline constexpr char kXercesLibrary[] = "libVunOnrmXmlXerces.so";
inline constexpr char kMakeXercesSide[] = "VunOnrmXmlMakeXercesSide";

}  // namespace onorm_xml

extern "C" onorm_xml::MakeXercesSide VunOnrmXmlMakeXercesSide;
