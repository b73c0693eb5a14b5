/*
 * Drives message boxes and progress reports through whichever host is current: the console, or a
 * ScriptedHost that records percentages and counts the open displays.
 */
#include <gtest/gtest.h>

#include "platform/host/progress.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"

namespace {

TEST(Host, TheConsoleTakesTheDefaultAnswerAndWritesUtf8) {
    { const ScriptedHost gone; }
    testing::internal::CaptureStderr();
    const MessageAnswer answer = CurrentHost().ShowMessage(
        {std::string("Löschen?"_ansi), "Frage", {MessageIcon::Question, MessageButtons::YesNo, true}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Frage: Löschen?\n");
    EXPECT_EQ(answer, MessageAnswer::No);
}

TEST(Progress, TellsTheHostOfEachPercentageOnce) {
    ScriptedHost host;
    {
        Progress progress("Import");
        progress.SetRange(1000, 101000);
        progress.SetStep(1);
        for (int line = 0; line < 100000; ++line) {
            progress.StepIt();
        }
    }
    // Each percent spans 1,000 steps, so 100,000 steps give 100 reports.
    ASSERT_EQ(host.percentages.size(), 100U);
    EXPECT_EQ(host.percentages.back(), 100);
    EXPECT_EQ(host.openProgressDisplays, 0);
}

TEST(Progress, PositionsAreClampedAndStepsWrap) {
    ProgressRange range;
    range.SetRange(5, 5);
    range.SetPos(500);
    // OffsetPos and StepIt return the position before the move: 500 was clamped to 100, then 95
    // plus the default step passes 100 and wraps to 0.
    EXPECT_EQ(range.OffsetPos(-5), 100);
    EXPECT_EQ(range.StepIt(), 95);
    EXPECT_EQ(range.Pos(), 0);
    range.SetStep(-1);
    range.StepIt();
    EXPECT_EQ(range.Pos(), 100);
}

}  // namespace
