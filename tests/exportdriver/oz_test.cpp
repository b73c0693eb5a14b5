// The checks of the first pass, and how scanned OZs are fitted to the export mask.
#include "platform/os/code_page.h"
#include "recording_driver.h"

namespace test {
namespace {

using ExportOz = ExportTest;

TEST_F(ExportOz, ChecksCharactersAndOrder) {
    // Calls the check directly, without an export; an empty result means that the OZ passed.
    const auto check = [&](std::string_view previous, std::string_view oz) {
        ScanExpOzRec record{.parts = SplitOz(oz, '.'), .previousParts = SplitOz(previous, '.')};
        const ScanExpOzResult result = ScanExpCheckOz(handle, &record);
        return result == ScanExpOzResult::NoOz ? "none" : AnsiToUtf8(record.message);
    };
    EXPECT_EQ(check("1", ""), "none");
    // One letter may stand alone as the last level below another. Two letters, a letter within a
    // level, or one as the only level are refused.
    EXPECT_EQ(check("", "01.A"), "");
    EXPECT_EQ(check("", "01.AB"), "unzulässiges Zeichen \"A\" in Ordnungszahl");
    EXPECT_NE(check("", "0A.1"), "");
    EXPECT_NE(check("", "A"), "");
    EXPECT_EQ(check("", "1.__.1"), "");
    // Levels are compared as numbers: 02 equals 2, and 9 comes before 10.
    EXPECT_EQ(check("1.02", "1.2"), "Ordnungszahl ist gleich der vorherigen");
    EXPECT_EQ(check("1.10", "1.9"), "Ordnungszahl ist kleiner als vorherige");

    Options().checkAscending = false;
    Driver().m_omittedLevelsAllowed = false;
    EXPECT_EQ(check("1.10", "1.9"), "");
    EXPECT_EQ(check("", "1.__.1"), "unzulässiges Zeichen \"_\" in Ordnungszahl");
    // Admits letters within a level, but still no other characters such as "-".
    Driver().m_alphanumericOzAllowed = true;
    EXPECT_EQ(check("", "0A.1"), "");
    EXPECT_NE(check("", "0-.1"), "");
}

TEST(OzMaskParse, ReadsTheWidths) {
    const OzLayout full = OzMaskParse(" 1122ppppI");
    // Blanks and lower case do not matter.
    EXPECT_EQ(full.widths, (ScanExpLevelWidths{2, 2, 4, 1}));
    EXPECT_TRUE(full.hasIndex && full.levels == 4);
    // The digit names the level: level 2 is missing and has width 0, and the stray 1 after the 3s
    // is not added to level 1.
    EXPECT_EQ(OzMaskParse("1331PP").widths, (ScanExpLevelWidths{1, 0, 2, 2}));
    EXPECT_EQ(OzMaskParse("110PP").levels, 1);
    EXPECT_FALSE(OzMaskParse("123456789PI").hasIndex);
}

TEST_F(ExportOz, OpensMissingGroupsAndPassesOverOmittedOnes) {
    Options().ozFiller = '0';
    ASSERT_TRUE(Export({2, 2, 3}, {{.oz = "1.1.10", .shortText = "Aushub\nlagern", .elements = {"<FremdOz> ' 7'"}},
                                   {.oz = "2", .shortText = "Dach"},
                                   {.oz = "2._.10"}}));
    // Group 01 is never sent and is opened for the position below it. The omitted level of 2._.10
    // opens no group, but keeps its place in the OZ.
    EXPECT_EQ(Outline(), "G 01|G 01.01|P 01.01.010|G 02|P 02.__.010");
    EXPECT_EQ(At<CVunLvGruppe>(1).title.shortAscii, "Aushub\n");
    // The foreign OZ belongs to the position, not to the groups opened for it.
    EXPECT_EQ(At<CVunLvGruppe>(2).oz.raw, "");
    EXPECT_EQ(At<CVunLvPosition>(3).oz.raw, " 7");
}

TEST_F(ExportOz, ALargerMaskAddsLevelsAtTheTop) {
    Options().presetMask = LvOzMask::FromMaskText("1122PPPPI");
    ASSERT_TRUE(Export({1, 2}, {{.oz = "3"}, {.oz = "3.10", .total = 5}}, {.elements = {"<LVStufenBez> Titel"}}));
    // The mask has two group levels and the list has one, so a group 1 is put above everything.
    // The scanned group 3 moves to level 2, and its level name goes with it.
    EXPECT_EQ(Outline(), "G  1|G  1. 3|P  1. 3.  10");
    EXPECT_EQ(At<CVunLvHeader>(0).ozMask.GetLevelName(2), "Titel");
    // If "Gesamtsumme" is missing, the inner search gives npos, from which the outer one finds
    // nothing either.
    EXPECT_NE(Protocol().find("5,00", Protocol().find("Gesamtsumme")), std::string::npos);
}

TEST_F(ExportOz, ASmallerMaskSkipsLevelsOnlyWhenTheUserInsists) {
    Options().presetMask = LvOzMask::FromMaskText("11PPP");
    EXPECT_FALSE(Begin({1, 2, 3}));
    EXPECT_TRUE(found.message.View().starts_with("Die vorgegebene OZ-Maske"));

    ScanExpOzFormRec form;
    ScanExpCheckOzForm(handle, &found, &form, ScanExpOzFormStep::Init);
    // The widths are aligned to the right: the last two places are position and index, the groups
    // end before them.
    EXPECT_EQ(form.widths, (ScanExpLevelWidths{0, 0, 0, 0, 0, 0, 0, 2, 3, 0}));
    ScanExpOzFormRec tooLong{.widths = {0, 0, 0, 0, 0, 0, 0, 9, 9, 0}};
    EXPECT_FALSE(ScanExpCheckOzForm(handle, &found, &tooLong, ScanExpOzFormStep::Adopt));
    // The same form is refused after No and adopted after Yes.
    host.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(ScanExpCheckOzForm(handle, &found, &form, ScanExpOzFormStep::Adopt));
    ASSERT_TRUE(ScanExpCheckOzForm(handle, &found, &form, ScanExpOzFormStep::Adopt));

    ASSERT_TRUE(Send({{.oz = "1"}, {.oz = "1.01"}, {.oz = "1.01.010"}, {.oz = "2.02.010"}}));
    EXPECT_EQ(Outline(), "G 01|P 01.010|G 02|P 02.010");
}

TEST_F(ExportOz, AnIndexThatIsNotAllowedIsAPosition) {
    Options().indexAllowed = false;
    ASSERT_TRUE(Begin({1, 2, 1}, true) && Send({{.oz = "1.10.1"}}));
    // The last level becomes the position, and so 1.10, which would have been a position with an
    // index, becomes a group.
    EXPECT_EQ(Outline(), "G 1|G 1.10|P 1.10.1");
}

}  // namespace
}  // namespace test
