#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/packed_texts.h"

namespace {

// Each text is new exactly when a map of all before it does not hold it, whether it comes in order or not, and keeps
// the value it came with first.
void ExpectSameAsAMap(PackedTexts<int>& texts, const std::vector<std::string>& added) {
    std::map<std::string, int> all;
    for (int number = 0; const std::string& text : added) {
        EXPECT_EQ(texts.Contains(text), all.contains(text)) << text;
        const auto [expected, expectedIsNew] = all.try_emplace(text, ++number);
        const auto [value, isNew] = texts.Insert(text, number);
        EXPECT_EQ(isNew, expectedIsNew) << text;
        EXPECT_EQ(*value, expected->second) << text;
        EXPECT_EQ(texts.Size(), all.size());
    }
    for (const auto& [text, number] : all) {
        ASSERT_TRUE(texts.Find(text)) << text;
        EXPECT_EQ(*texts.Find(text), number) << text;
        EXPECT_FALSE(texts.Insert(text, -1).second) << text;
    }
}

TEST(PackedTexts, TellsARepeatedTextWhateverTheOrder) {
    PackedTexts<int> texts;
    ExpectSameAsAMap(texts, {"01.0010", "01.0020", "01.0020", "01.0015", "01.0015", "01.0010", "01", "02", "01.0030",
                             "01.0030", "02.0010", "01.0012", "1", "01.001", "01.0010.A", "", "", "02.0010"});
    EXPECT_FALSE(texts.Find("01.0011"));
    EXPECT_FALSE(texts.Contains("03"));

    texts.Clear();
    EXPECT_EQ(texts.Size(), 0U);
    EXPECT_FALSE(texts.Contains("01.0010"));
    EXPECT_TRUE(texts.Insert("01.0010", 7).second);

    // Runs up and down, with repeats among both the ascending ones and the others.
    std::mt19937 random(38);
    std::vector<std::string> added;
    for (int i = 0; i < 3000; ++i) {
        const unsigned number = random() % 7 < 5 ? static_cast<unsigned>(i) : random() % 3000;
        added.push_back(std::to_string(number % 40) + "." + std::to_string(number));
    }
    PackedTexts<int> others;
    ExpectSameAsAMap(others, added);

    PackedTexts<> seen;
    EXPECT_TRUE(seen.Insert("2").second);
    EXPECT_TRUE(seen.Insert("1").second);
    EXPECT_FALSE(seen.Insert("2").second);
    EXPECT_FALSE(seen.Insert("1").second);
    EXPECT_TRUE(seen.Contains("1"));
}

}  // namespace
