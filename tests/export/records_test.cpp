// Which records a driver gets, and what they hold.
#include "export/export_fixture.h"
#include "lvmodel/objects/position.h"

namespace {

using Records = ExportFixture;

TEST_F(Records, GoOutInTheOrderOfTheText) {
    Scan(
        "         <LVName> Halle\n"
        "         Vorwort\n"
        "         Hinweis oben\n"
        "1        Rohbau\n"
        "1.10     Boden abtragen und seitlich lagern\n"
        "         <StLNr> 11\n"
        "         5 m2      EP 2,50\n"
        "         7 m3      EP 9,00\n"
        "         <StLNr> 22\n"
        "\n"
        "         Erster Hinweis\n"
        "         geht weiter\n"
        "         Rest\n"
        "         Beschreibung\n"
        "         <Unterbeschreibung> 01\n"
        "         Teil\n"
        "*        kein Titel\n");
    for (const int line : {3, 11, 12}) {
        Mark(line, {10, 30}, ScanMarkCode::Hinweistext);
    }
    Mark(14, {10, 30}, ScanMarkCode::Ausfuehrungstext);
    Start();
    EXPECT_EQ(Finish(),
              "1 <Halle>\n"
              "6 L[Vorwort]\n"
              "5 L[Hinweis oben]\n"
              "2 1 K[Rohbau]\n"
              "3 1.10 5 m2 EP 2.5 K[Boden abtragen und] L[seitlich lagern] L[Rest] <11>\n"
              "5 L[Erster Hinweis] L[geht weiter] <22>\n"
              "7 L[Beschreibung]\n"
              "4 K[Teil] L[kein Titel] <01>\n"
              "153\n");
    EXPECT_EQ(Doc().GetLine(5)->FindMarkRun(ScanMarkCode::KurztextGenerated, ScanMarkMask::Exact),
              (ColumnRange{10, 28}));

    Doc().Format().Record().SetOption(ScanFormatOption::TakeLastPrice, true);
    Start();
    EXPECT_THAT(Finish(), testing::AllOf(testing::StartsWith("again"), testing::HasSubstr("5 m2 EP 9 K[Boden")));
}

TEST_F(Records, AKindBelongsToThePositionWhosePricesFollowIt) {
    Scan(
        "         Alternative\n"
        "1        5 m       EP 1,00\n"
        "2\n"
        "         Alternative\n"
        "         5 m       EP 1,00\n"
        "3        5 m       EP 1,00\n"
        "         Alternative\n"
        "         <Unterbeschreibung> 01\n"
        "4\n"
        "5        Textposition\n"
        "6\n");
    Start();
    EXPECT_EQ(Finish(),
              "1\n3 1 type 2 5 m EP 1\n3 2 type 2 5 m EP 1\n3 3 5 m EP 1\n4 <01>\n3 4 type 2\n3 5 type 16\n3 6\n153\n");
}

// In a print the prices often stand in the OZ line, above a kind in the text. A kind that no price follows and that
// has nothing but empty lines below it announces the next record, a group too.
TEST_F(Records, AKindInsideTheTextBelowThePricesIsThePositionsOwnAndAKindLeftOverAnnouncesTheNextRecord) {
    Scan(
        "1        Erdarbeiten\n"
        "1.10     5 m       EP 1,00\n"
        "         Alternative\n"
        "         Boden abtragen\n"
        "1.20     5 m       EP 2,00\n"
        "         Boden lagern\n"
        "         Alternative\n"
        "\n"
        "2        Rohbau\n"
        "2.10     5 m       EP 3,00\n"
        "2.20     5 m       EP 4,00\n"
        "3        Ausbau\n"
        "         Alternative\n"
        "         alle Gewerke\n"
        "3.10     5 m       EP 5,00\n");
    Start();
    EXPECT_EQ(Finish(),
              "1\n2 1 K[Erdarbeiten]\n3 1.10 type 2 5 m EP 1 K[Boden abtragen]\n3 1.20 5 m EP 2 K[Boden lagern]\n"
              "2 2 type 2 K[Rohbau]\n3 2.10 5 m EP 3\n3 2.20 5 m EP 4\n2 3 K[Ausbau] L[alle Gewerke]\n"
              "3 3.10 type 2 5 m EP 5\n153\n");
}

// An import marks the kind of a base or alternative section above its group: it is the group's, and no position's.
TEST_F(Records, AMarkedKindAboveAGroupStaysWithTheGroup) {
    Scan(
        "         *** Grundbereich\n"
        "1        Ziegel\n"
        "1.10     5 m       EP 1,00\n"
        "         **** Alternativbereich\n"
        "2        Schiefer\n"
        "2.10     5 m       EP 2,00\n");
    Mark(1, {10, 25}, ScanMarkCode::Grundposition | ScanMarkCode::Fixed);
    Mark(4, {10, 31}, ScanMarkCode::Alternativposition | ScanMarkCode::Fixed);
    Start();
    EXPECT_EQ(Finish(), "1\n2 1 type 1 K[Ziegel]\n3 1.10 5 m EP 1\n2 2 type 2 K[Schiefer]\n3 2.10 5 m EP 2\n153\n");
}

// A print says "Nur E.P." where the total would stand.
TEST_F(Records, AKindBesideThePricesIsNoText) {
    Scan(
        "1        Wasserhaltung\n"
        "         5 m       EP 1,00      Nur E.P.\n");
    Start();
    EXPECT_EQ(Finish(), "1\n3 1 type 4 5 m EP 1 K[Wasserhaltung]\n153\n");
}

// Where text runs on into the price columns, the driver learns which prices may have been taken from it.
TEST_F(Records, PricesAmidTextAreNamed) {
    Scan(
        "1        Boden lagern\n"
        "         5 m       EP 2,00\n"
        "2        Boden lagern, EP 3,00 je m und mehr\n"
        "         5 m\n");
    Start();
    EXPECT_EQ(Finish(),
              "1\n3 1 5 m EP 2 K[Boden lagern]\n3 2 5 m EP 3 amid[EP 3,00] K[Boden lagern,   je m] L[und mehr]\n153\n");
}

TEST_F(Records, TheChosenShortTextIsMarkedAroundWhatIsNoText) {
    Scan("1        Rohr XX verlegen und dichten\n");
    Mark(1, {15, 17}, ScanMarkCode::TextIgnore | ScanMarkCode::Fixed);
    Start();
    EXPECT_EQ(Finish(), "1\n3 1 K[Rohr verlegen und] L[dichten]\n153\n");
    const ScanLineRecord& line = *Doc().GetLine(1);
    EXPECT_EQ(line.FindMarkRun(ScanMarkCode::KurztextGenerated, ScanMarkMask::Exact), (ColumnRange{10, 14}));
    EXPECT_EQ(line.GetMarkRun(15), (ColumnRange{15, 17}));
    EXPECT_EQ(line.FindMarkRun(ScanMarkCode::KurztextGenerated, ScanMarkMask::Exact, 15), (ColumnRange{18, 30}));
    EXPECT_EQ(line.FindMark(ScanMarkCode::PosText, ScanMarkMask::Group), 31);
}

// A marked line without text is an empty line of the text, which goes out as a no-break space; once the user has
// written into it, it gives what was written.
TEST_F(Records, AMarkedLineWithoutTextIsAnEmptyLineUntilTheUserWritesIntoIt) {
    Scan(
        "1        Boden abtragen\n"
        "\n"
        "         und lagern\n");
    Mark(2, {10, 40}, ScanMarkCode::PosText | ScanMarkCode::Fixed);
    Start();
    EXPECT_EQ(Finish(), "1\n3 1 K[Boden abtragen] L[\xA0] L[und lagern]\n153\n");

    ScanLineRecord& line = *Doc().GetLine(2);
    line.SetText("         seitlich");
    Doc().PutLine(line);
    Start();
    EXPECT_EQ(Finish(), "again\n1\n3 1 K[Boden abtragen] L[seitlich] L[und lagern]\n153\n");
}

TEST_F(Records, ADocumentWithoutOzOrLinesStillEnds) {
    Scan("         Nur Text\n");
    Start();
    EXPECT_EQ(Finish(), "1\n6 L[Nur Text]\n153\n");

    Doc().DeleteLine(*Doc().GetLine(1));
    Start();
    EXPECT_EQ(run.Percent(), 0);
    EXPECT_EQ(Finish(), "again\n1\n153\n");
}

// Only a run that ends the program lets go of what the LV import kept: in the window, the next export needs it too.
TEST_F(Records, AnExportInTheWindowKeepsTheImportedObjects) {
    Scan("1        Boden lagern\n");
    CVunLvPosition imported;
    imported.id = "ID_1";
    ScanLineRecord line = *Doc().GetLine(1);
    const CScanLvObjects::Handle handle = line.lvObject = Doc().LvObjects().Add(imported);
    Doc().PutLine(line);
    for (int exports = 0; exports < 2; ++exports) {
        Start();
        EXPECT_THAT(Finish(), testing::HasSubstr("3 1 K[Boden lagern]"));
    }
    const auto* kept = dynamic_cast<const CVunLvPosition*>(Doc().LvObjects().Get(handle));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, "ID_1");
}

}  // namespace
