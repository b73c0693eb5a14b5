/*
 * Checks the text helpers without opening a window. The line iterator runs over a table of texts
 * and widths, the RTF buffer is compared as one finished document, and the message classes talk to
 * a scripted host that records what they show and holds the answers.
 */
#include <gmock/gmock.h>

#include "framework/buffers.h"
#include "framework/line_iterator.h"
#include "framework/message.h"
#include "log/log.h"
#include "platform/host/scripted_host.h"

namespace {

// Width 0 turns wrapping off. At width 10, "abcdef-ghijkl" breaks after the hyphen, but "abcde
// -fghijk" breaks at the blank, because a hyphen that begins a word is no place to break.
TEST(LineIterator, SplitsAndWraps) {
    // The last line is marked with a full stop.
    const std::tuple<const char*, std::size_t, const char*> cases[] = {
        {"", 0, ""},
        {"a\r\nb", 0, "a|b."},
        {"a\n\nb\n", 0, "a||b."},
        {"abcdefgh  ijklmn\nx", 10, "abcdefgh|ijklmn|x."},
        {"abcdef-ghijkl", 10, "abcdef-|ghijkl."},
        {"abcde -fghijk", 10, "abcde|-fghijk."},
        {"abcdefghijk", 5, "abcde|fghij|k."},
        {"   abcdef", 5, " |abcde|f."},
        {"abcde   ", 5, "abcde."},
    };
    for (const auto& [text, width, expected] : cases) {
        std::string seen;
        for (IterLinesOfChain lines(text, width); !lines.IsEnd(); lines.Next()) {
            seen.append(lines.Line()).append(lines.IsLastLine() ? "." : "|");
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST(RtfBuffer, BuildsADocument) {
    CVunRTFBuffer buffer;
    // The braces and the bold command must come through unescaped, while the tab character turns
    // into a command.
    buffer.AppendText("{\\b a}\tb\f", true);
    EXPECT_EQ(buffer.Terminate(), "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fmodern Courier New;}\n{\\b a}\\tab b\\par }");
}

TEST(MessageObject, FillsOnlyItsOwnPlaceholdersAndShowsOnce) {
    ScriptedHost host;
    // Placeholders are filled by number, so %2 takes "x". The "%2" inside the first argument is
    // text and stays.
    CVunMessage("%2 in %1").Arg("/tmp/a%2b").Arg("x").Arg("spare").Show();
    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(CVunQuestion("Weiter?", false).Ask());
    EXPECT_EQ(host.Transcript(), "x in /tmp/a%2b\nWeiter?");
}

TEST(MessageObject, ALoggedQuestionTakesItsDefault) {
    ScriptedHost host;
    VunLogFileMemInit();
    // No answer is scripted: with the log open, the question returns its default, false, and never
    // reaches the host.
    EXPECT_FALSE(CVunQuestion("Weiter?", false).Ask());
    EXPECT_THAT(VunLogFileGetError().value_or(""), testing::HasSubstr("Weiter?: N"));
    EXPECT_THAT(VunLogFileGetError().value_or(""), testing::HasSubstr("Weiter?"));
    VunLogFileClose();
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
