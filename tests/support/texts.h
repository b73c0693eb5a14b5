// Making and examining texts in tests.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace test {

// Repeated("ab", 3) is "ababab"; a count of zero or less gives an empty text.
inline std::string Repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0) {
        all += text;
    }
    return all;
}

// An empty part is found in any text. On failure the message shows both.
inline testing::AssertionResult Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos ? testing::AssertionSuccess()
                                        : testing::AssertionFailure() << "no \"" << part << "\" in:\n"
                                                                      << text;
}

}  // namespace test
