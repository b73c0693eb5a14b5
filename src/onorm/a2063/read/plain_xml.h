// Reads the common kind of file into the tree without Xerces: UTF-8, no document type and no processing
// instructions, with prefixes that it binds as Xerces binds them and of the schema instance only where the schemas
// lie. It builds the tree that Xerces' parse without a schema builds from such a file, in a fraction of its time.
//
// Whatever lies outside that kind, and every fault, it leaves to Xerces, which then reads the file as it always did
// and names what it finds: the result is then false, and the builder holds nothing of use.
#pragma once

#include <filesystem>

#include "framework/xml/tree/xml_tree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace onorm_xml {

// Where an element lies in the file, from its start tag to the end of its end tag.
struct PlainXmlPart {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// With `onPart`, the properties of each position (a `pos-eigenschaften` that is not empty) go into the tree without
// their content, which is checked as the rest but not kept: the file's bulk is read again, one position at a time,
// as its properties are read. `onPart` is told each such element and where it lies.
using PlainXmlParts = std::function<void(const CVunXmlElement& element, PlainXmlPart part)>;

// The names of the elements and attributes of the trees that it builds are its own: it outlives those trees.
class PlainXmlReader {
public:
    PlainXmlReader();
    ~PlainXmlReader();
    PlainXmlReader(const PlainXmlReader&) = delete;
    PlainXmlReader& operator=(const PlainXmlReader&) = delete;

    bool ReadFile(const std::filesystem::path& file, CVunXmlTreeBuilder& tree, const PlainXmlParts& onPart = {});
    // One element read again, from its bytes, into a new tree of the builder under `under` (see NewTree), in the
    // namespace `uri` that it inherits. The bytes are the reader's while it reads them.
    bool ReadPart(std::string& bytes, const CVunXmlElement* under, const char16_t* uri, CVunXmlTreeBuilder& tree);

private:
    class Reader;
    std::unique_ptr<Reader> m_reader;
};

}  // namespace onorm_xml
