// Records of LB StB-By catalogues for tests.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace test {

// A record of 105 characters: the LB number, the key from column 4, the text and the running number.
inline std::string LbRecord(int number, std::string_view key, std::string_view text = {}) {
    std::string line(105, ' ');
    line.replace(0, 3, "001");
    line.replace(3, key.size(), key);
    line.replace(18, text.size(), text);
    line.replace(78, std::min<std::size_t>(text.size(), 1), text.substr(0, 1));
    line.replace(100, 5, std::to_string(100000 + number).substr(1));
    return line;
}

}  // namespace test
