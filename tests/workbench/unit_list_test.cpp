/*
 * Tests the list of measuring units kept in a text file: loading, lookup, adding, and the messages
 * when the file is missing. FindUnit gives the length of the unit it matched, not its line, and 0
 * when nothing fits. The supplied unit file is checked by the same rule.
 */
#include "workbench/units/unit_list.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"

namespace {

class Units : public testing::Test {
protected:
    void Load(std::string_view bytes) {
        units.SetFile(test::WriteFile(file, bytes));
        ASSERT_TRUE(units.LoadUnits());
    }

    ScriptedHost host;
    test::TempDir folder;
    // Built from folder, which therefore has to be declared before it.
    std::filesystem::path file = folder / "Einheit.fmt";
    UnitList units;
};

TEST_F(Units, TheFirstUnitThatFitsWins) {
    Load("m\r\n\r\n  m2 \r\nm Rohr\nStück"_ansi);
    EXPECT_EQ(units.FindUnit(" M2 ", false), 2);
    EXPECT_EQ(units.FindUnit("STÜCK"_ansi, false), 5);
    EXPECT_EQ(units.FindUnit("m2 Wand", false), 0);
    EXPECT_EQ(units.FindUnit("m2 Wand", true), 2);
    // With true, text may follow the unit after a break: "m" in the first line fits before "m
    // Rohr" is reached, so the result is 1 and not 6.
    EXPECT_EQ(units.FindUnit("m Rohr", true), 1);
    EXPECT_EQ(units.FindUnit("m23", true), 0);
}

TEST_F(Units, AreAddedOnALineOfTheirOwnInTheFilesEncoding) {
    // A last line without an end gets one first. The byte order mark makes the second file UTF-8,
    // though units are passed in ANSI.
    for (const auto& [before, after] :
         {std::pair<std::string_view, std::string_view>{"m", "m\r\nm³\r\n"_ansi}, {"\uFEFFm²\n", "\uFEFFm²\nm³\r\n"}}) {
        Load(before);
        EXPECT_TRUE(units.AddUnit(" m³ "_ansi));
        // A blank unit succeeds without changing the file.
        EXPECT_TRUE(units.AddUnit(" "));
        EXPECT_EQ(test::ReadFile(file), after);
        EXPECT_EQ(units.FindUnit("m³"_ansi, false), 2);
    }
    EXPECT_EQ(units.FindUnit("m²"_ansi, false), 2);
}

TEST_F(Units, AMissingFileIsOfferedAndAFailedLoadKeepsTheList) {
    EXPECT_FALSE(units.LoadUnits());
    EXPECT_EQ(host.Transcript(), "Für die Einheiten-Datei ist kein Name eingetragen!");

    Load("m");
    std::filesystem::remove(file);
    host.answers = {MessageAnswer::No};
    EXPECT_FALSE(units.LoadUnits());
    EXPECT_EQ(units.FindUnit("m", false), 1);

    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(units.LoadUnits());
    EXPECT_EQ(units.FindUnit("psch", false), 4);
}

TEST_F(Units, NoneOfTheSuppliedOnesHidesAnother) {
    const std::string bytes = test::ReadFile(test::SourcePath("data/supplement/Einheit.fmt"));
    Load(bytes);
    const std::string text = Utf8ToAnsi(bytes);
    for (const std::string_view line : Split(text, '\n')) {
        const std::string_view unit = Trimmed(line, "\r");
        // A shorter unit listed earlier would give a smaller length here.
        EXPECT_EQ(units.FindUnit(unit, true), std::ssize(unit)) << unit;
    }
}

}  // namespace
