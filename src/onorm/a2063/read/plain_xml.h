// Reads the common kind of file into the tree without Xerces: UTF-8, no document type, no prefixed names and no
// processing instructions. It builds the tree that Xerces' parse without a schema builds from such a file, in a
// fraction of its time.
//
// Whatever lies outside that kind, and every fault, it leaves to Xerces, which then reads the file as it always did
// and names what it finds: the result is then false, and the builder holds nothing of use.
#pragma once

#include <filesystem>

#include "framework/xml/xml_tree.h"

namespace onorm_xml {

bool ReadPlainXml(const std::filesystem::path& file, CVunXmlTreeBuilder& tree);

}  // namespace onorm_xml
