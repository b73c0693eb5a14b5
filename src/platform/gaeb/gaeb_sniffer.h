// Tells the GAEB formats apart by the start of a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

enum class GaebFormat { Unknown, Gaeb90, Gaeb2000, DaXml };

struct GaebSniffResult {
    GaebFormat format = GaebFormat::Unknown;
    std::string rootPrefix;  // DA XML: the prefix by which partners mark their dialects; none for the standard's own
    std::string firstKey;    // GAEB 2000: the key of a value that opens the root block, used in the same way
};

// Reads no more than the first 64 KiB. DA XML needs its declaration at the very start, in UTF-16 or an 8-bit encoding,
// with or without a byte-order mark; comments, processing instructions and a document type may precede the root.
GaebSniffResult SniffGaebFile(const std::filesystem::path& path);
GaebSniffResult SniffGaebBytes(std::string_view start);
