// Reads the common file of the format and checks it against the format's schema as it goes, without Xerces: UTF-8,
// no document type, no prefixes, comments, processing instructions or character data sections, and only the
// elements, attributes and values that the schema admits where they stand. It hands the sink what Xerces' validating
// parse hands it for such a file: the same elements, attributes and texts, with the texts of normalised strings as
// the schema normalises them and no white space between elements that hold elements alone.
//
// Whatever it cannot prove valid, and whatever lies outside that kind of file, it leaves to Xerces, which then reads
// the file as it always did and names what it finds: the result is then false, and what the sink got is of no use.
#pragma once

#include <filesystem>

#include "framework/xml/tree/xml_tree.h"

bool VunLvReadPlain(const std::filesystem::path& path, CVunXmlEventSink& sink);
