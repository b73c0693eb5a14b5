// Packs a print template at build time: kavro_pack_template <template.dvl> <identity stream> <layout> [<options>]
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/storage/compound_file.h"

namespace {

bool ReadFile(const char* path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    bytes = text.str();
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "usage: kavro_pack_template <template.dvl> <identity stream> <layout> [<options>]\n";
        return 2;
    }
    CompoundStorage root;
    const std::int32_t identity = 100;  // little-endian, as the file format is
    std::string layout;
    std::string options;
    if (!ReadFile(argv[3], layout) || (argc == 5 && !ReadFile(argv[4], options))) {
        std::cerr << "cannot read the layout or the options\n";
        return 1;
    }
    root.WriteStream(argv[2], std::string(reinterpret_cast<const char*>(&identity), sizeof identity));
    root.WriteStream("VORLAGE-LST", layout);
    if (argc == 5) {
        root.WriteStream("OPTIONEN-INI", options);
    }
    if (!WriteCompoundFile(argv[1], root)) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
