// GAEB 90 files for tests, written down without their filling.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace test {

// A record from its texts, each under its first column.
inline std::string Gaeb90Record(const std::map<int, std::string>& fields) {
    std::string line;
    for (const auto& [column, text] : fields) {
        line.resize(column - 1, ' ');
        line += text;
    }
    return line;
}

// Record 00 of a file with long texts.
inline std::string Gaeb90Opening(const std::string& mask = "1122PPPPI", int dataKind = 83) {
    return Gaeb90Record({{1, "00"}, {11, std::to_string(dataKind) + "L"}, {63, mask}, {72, "90"}});
}

// Fills each line to 80 columns with blanks and its running number.
inline std::string Gaeb90File(const std::vector<std::string>& lines) {
    std::string file;
    int number = 1'000'000;
    for (std::string line : lines) {
        line.resize(74, ' ');
        file += line + std::to_string(++number).substr(1) + "\r\n";
    }
    return file;
}

}  // namespace test
