// The OZ checks of the SIA 451 driver.
#include "support/driver_test.h"
#include "drivers/sia451/sia451_driver.h"
#include "platform/os/code_page.h"

namespace {

// Loads the driver and starts it in the constructor, so that a test body can go straight to the OZ
// checks.
class Sia451Driver : public test::DriverTest {
protected:
    Sia451Driver() {
        m_start.batch = true;
        Load(std::make_unique<CSIA451ExportDriver>(kSection, [](Sia451Sheet&) { return true; }));
        // The fatal assertions of gtest cannot stand in a constructor; a failed start is reported,
        // but the test body still runs.
        EXPECT_TRUE(Start());
    }
};

TEST_F(Sia451Driver, RefusesLevelsThatTheFileWouldCutIntoEachOther) {
    const struct {
        std::vector<int> widths;
        // Six places fit in the last level and three in the one before it. {4, 3} and {1, 7} are
        // one place over, and {2, 3, 1} has three levels.
        bool fits;
    } cases[] = {{{3, 6}, true}, {{6}, true}, {{4, 3}, false}, {{1, 7}, false}, {{2, 3, 1}, false}};
    for (const auto& [widths, fits] : cases) {
        ScanExpOzDimRec found;
        found.ozCount = 1;
        found.levels = static_cast<int>(widths.size());
        std::ranges::copy(widths, found.widths.begin());
        const ScanExpOzDimResult result = m_driver->CheckOzDim(found);
        EXPECT_EQ(result == ScanExpOzDimResult::Settled, fits) << widths.front() << ": " << found.message;
    }
}

TEST_F(Sia451Driver, TakesLettersAndOmittedLevelsButNoRepeatedOz) {
    // A part of underscores alone is an omitted level, but an underscore beside a digit is
    // refused, and so is a dot within a part. No parts at all give NoOz and not Rejected.
    const struct {
        OzParts parts;
        OzParts previous;
        ScanExpOzResult result;
    } cases[] = {
        {{"1", "__"}, {}, ScanExpOzResult::Accepted},        {{"1", "_1"}, {}, ScanExpOzResult::Rejected},
        {{chain("Ä1"_ansi)}, {}, ScanExpOzResult::Accepted}, {{"1.2"}, {}, ScanExpOzResult::Rejected},
        {{"1", "2"}, {"1", "3"}, ScanExpOzResult::Accepted},  // SIA 451 asks for no order
        {{"1", "2"}, {"1", "2"}, ScanExpOzResult::Rejected}, {{}, {}, ScanExpOzResult::NoOz},
    };
    for (const auto& [parts, previous, result] : cases) {
        ScanExpOzRec oz;
        oz.parts = parts;
        oz.previousParts = previous;
        // front() on an empty list is undefined, hence the choice.
        EXPECT_EQ(m_driver->CheckOz(oz), result) << (parts.empty() ? chain() : parts.front());
    }
}

}  // namespace
