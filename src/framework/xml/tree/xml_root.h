// The root of a file whose start is in the plain form, read without Xerces.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct VunXmlRoot {
    std::u16string localName;
    std::u16string namespaceUri;  // empty for none
};

// The root element's name and namespace, bound as Xerces binds them with namespaces on, where the file begins in the
// plain form: UTF-8 without a byte order mark, at most an XML declaration of version 1.0 and white space before the
// root, and a start tag of ASCII names and values without references, line breaks or tabs, each prefix bound on the
// root itself. Nothing for any other start, however well-formed: the caller then asks Xerces, which names the fault.
std::optional<VunXmlRoot> VunXmlPlainRoot(const std::filesystem::path& file);
