// The markup of a text in fewer bytes, for texts that are kept long and read once. Markup in the usual shape of a
// description, paragraphs of one span that hold the lines of the plain form, takes a few bytes; in other markup each
// of the usual tags takes a byte, and a run of characters that the plain form holds as well takes its place there.
#pragma once

#include <string>
#include <string_view>

namespace markup_pack {

// The plain parts that runs of characters may be taken from; they must stay as they are until the markup is
// unpacked. The short part is tried second.
struct PlainParts {
    std::string_view shortText;
    std::string_view longText;
};

// Empty where packing would not save the room of a heap block; otherwise bytes that Unpack turns back into
// `markup` exactly, whatever it holds.
std::string Pack(std::string_view markup, PlainParts plain);
std::string Unpack(std::string_view packed, PlainParts plain);

}  // namespace markup_pack
