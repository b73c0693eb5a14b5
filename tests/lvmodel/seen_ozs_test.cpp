#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "lvmodel/driver/seen_ozs.h"

namespace {

// Each OZ is new exactly when a set of all before it does not hold it, whether it comes in order or not.
void ExpectSameAsASet(SeenOzs& seen, const std::vector<std::string>& ozs) {
    std::set<std::string> all;
    for (const std::string& oz : ozs) {
        EXPECT_EQ(seen.Contains(oz), all.contains(oz)) << oz;
        EXPECT_EQ(seen.Insert(oz), all.insert(oz).second) << oz;
        EXPECT_TRUE(seen.Contains(oz)) << oz;
    }
    for (const std::string& oz : all) {
        EXPECT_FALSE(seen.Insert(oz)) << oz;
    }
}

TEST(SeenOzs, TellsARepeatedOzWhateverTheOrder) {
    SeenOzs seen;
    ExpectSameAsASet(seen, {"01.0010", "01.0020", "01.0020", "01.0015", "01.0015", "01.0010", "01", "02", "01.0030",
                            "01.0030", "02.0010", "01.0012", "1", "01.001", "01.0010.A", "", "", "02.0010"});
    EXPECT_FALSE(seen.Contains("01.0011"));
    EXPECT_FALSE(seen.Contains("03"));

    seen.Clear();
    EXPECT_FALSE(seen.Contains("01.0010"));
    EXPECT_TRUE(seen.Insert("01.0010"));

    // Runs up and down, with repeats among both the ascending ones and the others.
    std::mt19937 random(38);
    std::vector<std::string> ozs;
    for (int i = 0; i < 3000; ++i) {
        const int run = static_cast<int>(random() % 7);
        const unsigned number = run < 5 ? static_cast<unsigned>(i) : random() % 3000;
        ozs.push_back(std::to_string(number % 40) + "." + std::to_string(number));
    }
    SeenOzs other;
    ExpectSameAsASet(other, ozs);
}

}  // namespace
