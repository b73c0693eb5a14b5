/*
 * Imports XC4 files built from strings and checks how the driver orders and numbers objects and
 * items, which texts and values it takes, and which messages it gives. Items are nested into
 * groups and these into the building that Xc4 wraps with its root; contents are pasted in
 * unescaped. The fixture keeps one receiver for all imports of a test, so each result is checked
 * before the next import. The last test does without the fixture and runs the program itself in
 * batch mode, from the input file to the exported one.
 */
#include "import/lv/xc4/xc4_driver.h"

#include <gmock/gmock.h>

#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/lv_receiver.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The price 1,000.5 has a comma that groups thousands and is read as 1000.5. The quantity 2.5 is
// searched for and replaced by a later test, so no text before it may contain the same characters.
// Extra elements go behind the price.
std::string Item(const std::string& mark, int sequence, const std::string& more = {}) {
    return "<polozka><znacka>" + mark + "</znacka><por_cislo>" + std::to_string(sequence) + "</por_cislo><nazev>Pol " +
           mark + "</nazev><id_mj>m2</id_mj><mnozstvi>2.5</mnozstvi><joc>1,000.5</joc>" + more + "</polozka>";
}

// The element name is a parameter because objects (objekt) and construction parts (stavDil) have
// the same shape. It also goes into the title, as in "objekt 1".
std::string Group(const std::string& element, const std::string& mark, const std::string& content) {
    return "<" + element + "><znacka>" + mark + "</znacka><nazev>" + element + " " + mark + "</nazev>" + content +
           "</" + element + ">";
}

std::string Object(const std::string& mark, const std::string& content) {
    return Group("objekt", mark, content);
}

// The building's mark S-1 becomes the name in the header and Schule its label. Another root name
// gives a file that the driver must not claim.
std::string Xc4(const std::string& content, const std::string& root = "XC4") {
    return "<?xml version='1.0' encoding='UTF-8'?>\n<" + root + "><stavba><znacka>S-1</znacka><nazev>Schule</nazev>" +
           content + "</stavba></" + root + ">";
}

class Xc4Import : public testing::Test {
protected:
    Xc4Import() { m_lv.RegisterDriver(CreateXC4ImpDriver(CVunLvXC4ImpDriver::kName), CVunLvXC4ImpDriver::kName); }

    bool Import(const std::string& xml) { return m_lv.Import(test::WriteFile(m_folder / "lv.xml", xml)); }
    // The long text is held in the ANSI code page; converting it lets the tests compare it with
    // their UTF-8 literals.
    std::string LongText(std::size_t position) const {
        return AnsiToUtf8(m_lv.positions.at(position).description.text.longAscii);
    }

    // Must stay declared before the receiver, whose profile path is built from this folder.
    test::TempDir m_folder;
    test::LvReceiver m_lv{{.profile = m_folder / "profile.ini"}};
};

TEST_F(Xc4Import, NumbersObjectsAndItemsInTheirOrder) {
    // Objects and items both stand in reverse in the file. Objects are expected by their mark and
    // items by their running number, so object 1 with item x comes first. Groups are numbered in
    // steps of two (2, 4) and items in steps of ten (10, 20), starting again in each group.
    ASSERT_TRUE(Import(Xc4(Object("2", Item("b", 2) + Item("a", 1)) + Object("1", Item("x", 1) + Item("y", 2)))))
        << m_lv.host.Transcript();
    EXPECT_EQ(m_lv.outline, "G2 P2.10 P2.20 G4 P4.10 P4.20");
    // One group level followed by two places for the position.
    EXPECT_EQ(m_lv.header.ozMask.ToSimpleMaskText(), "1PP");
    EXPECT_EQ(m_lv.header.lvName, "S-1");
    EXPECT_EQ(m_lv.header.lvLabel, "Schule");
    EXPECT_EQ(AnsiToUtf8(m_lv.groups.at(0).title.shortAscii), "objekt 1\n#OZ: 1");
    EXPECT_EQ(m_lv.positions.at(0).description.text.shortAscii, "Pol x");
    // The empty first line is there because the item has no description. "#OZ:" joins the marks of
    // object and item with a bar, and "#LOZ:" gives the running number.
    EXPECT_EQ(LongText(0), "\n#OZ: 1|x\n#LOZ: 1");
    EXPECT_EQ(m_lv.positions[0].description.Details().stlnrText, "x");
    EXPECT_EQ(m_lv.positions[0].unit, "m2");
    EXPECT_EQ(m_lv.positions[0].quantity.GetValue(), 2.5);
    EXPECT_EQ(m_lv.positions[0].unitPrice.GetValue(), 1000.5);
}

TEST_F(Xc4Import, GivesConstructionPartsTheDeepestGroupLevel) {
    // Part z stands last in the file and outside any object. It is still expected first, as group
    // 0.2 below an implied level 0, which the outline shows with a small g. Parts a and b become
    // 2.2 and 2.4 below their object, so a part is on level 2 with or without an object above it.
    const std::string parts = Group("stavDil", "a", Item("1", 1)) + Group("stavDil", "b", Item("1", 1) + Item("2", 2));
    ASSERT_TRUE(Import(Xc4(Object("1", parts) + Group("stavDil", "z", Item("9", 1)))));
    // The part directly below the building has no object, so its level 1 is implied.
    EXPECT_EQ(m_lv.outline, "g0 G0.2 P0.2.10 G2 G2.2 P2.2.10 G2.4 P2.4.10 P2.4.20");
    EXPECT_EQ(m_lv.header.ozMask.ToSimpleMaskText(), "12PP");
}

TEST_F(Xc4Import, KeepsTheOrderOfItemsWithEqualNumbers) {
    // All three share the running number 1. The order c, a, b of the file must survive the
    // sorting, and the marks must not serve as a second key.
    ASSERT_TRUE(Import(Xc4(Object("1", Item("c", 1) + Item("a", 1) + Item("b", 1)))));
    EXPECT_EQ(m_lv.positions.at(0).description.Details().stlnrText, "c");
    EXPECT_EQ(m_lv.positions.at(1).description.Details().stlnrText, "a");
    EXPECT_EQ(m_lv.positions.at(2).description.Details().stlnrText, "b");
}

TEST_F(Xc4Import, AnElementWithoutMarkKeepsItsChildrenApart) {
    // The second object has no mark. It still gets a group of its own, number 4, and stands as an
    // underscore in the "#OZ:" line of its item, so its items do not slip into object A.
    ASSERT_TRUE(Import(Xc4(Object("A", Item("1", 1)) + "<objekt><nazev>ohne</nazev>" + Item("2", 1) + "</objekt>")));
    EXPECT_EQ(m_lv.outline, "G2 P2.10 G4 P4.10");
    EXPECT_THAT(LongText(0), HasSubstr("#OZ: A|1"));
    EXPECT_THAT(LongText(1), HasSubstr("#OZ: _|2"));
    EXPECT_THAT(m_lv.MessageTexts(), testing::StartsWith("Das Element <znacka> fehlt.\nPosition"));
}

TEST_F(Xc4Import, AssemblesTheLongText) {
    const std::string variant = "<varianta>1.2</varianta>";
    // The tags inside vymera are escaped, so they reach the reader as text: the value in vy turns
    // into "[6]", while the r and x tags vanish and leave their content. That gives "2*3 [6]a".
    const std::string full =
        "<popis>Beton</popis><specifikace>C25/30</specifikace>"
        "<vymera>&lt;r&gt;2*3&lt;vy&gt;6&lt;/vy&gt;&lt;x&gt;a&lt;/x&gt;</vymera>"
        "<typ_polozky>HSV</typ_polozky>";
    ASSERT_TRUE(
        Import(Xc4(Object("1.1", Item("5", 1, full + variant) + Item("6", 2, "<specifikace>nur</specifikace>")))));
    // A blank line parts the description from the specification. The variant is appended to the
    // mark, with a bar in "#OZ:" and with a dot in the catalogue number below, 5.1.2.
    EXPECT_EQ(LongText(0), "Beton\n\nC25/30\n#VV: 2*3 [6]a\n#OZ: 1.1|5|1.2\n#LOZ: 1\n#POSTYP: HSV");
    EXPECT_EQ(m_lv.positions[0].description.Details().stlnrText, "5.1.2");
    // With a specification alone, the text starts at once, without the blank line that would part
    // it from a description.
    EXPECT_EQ(LongText(1), "nur\n#OZ: 1.1|6\n#LOZ: 2");
}

// Values are the first text of an element, which a character data section or a comment must not cut short.
TEST_F(Xc4Import, TakesTextsWrittenAsCharacterDataOrAroundComments) {
    // A comment or a character data section splits the content into several nodes. Reading just
    // the first would give "m" for the unit and "Wand" for the text.
    ASSERT_TRUE(
        Import(Xc4(Object("1",
                          "<polozka><znacka>1</znacka><por_cislo>1</por_cislo><nazev><![CDATA[Beton & Stahl]]></nazev>"
                          "<popis>Wand <![CDATA[d < 20]]> cm<!-- geprüft --> hoch</popis><id_mj>m<!-- x -->2</id_mj>"
                          "<mnozstvi>2.5</mnozstvi><joc>1</joc></polozka>"))));
    EXPECT_EQ(m_lv.positions.at(0).description.text.shortAscii, "Beton & Stahl");
    EXPECT_EQ(LongText(0), "Wand d < 20 cm hoch\n#OZ: 1|1\n#LOZ: 1");
    EXPECT_EQ(m_lv.positions[0].unit, "m2");
}

// A value that is no number, or too large for one, is not taken, and the note says which and where.
TEST_F(Xc4Import, NamesTheNumbersItCannotTake) {
    // A comma that groups no thousands may be meant as the decimal sign.
    for (const std::string& value : std::vector<std::string>{"1e400", "NaN", "12x", std::string(40, '9'), "12,5"}) {
        std::string item = Item("1", 1);
        // The first 2.5 in the item is its quantity, so this changes nothing else.
        item.replace(item.find("2.5"), 3, value);
        ASSERT_TRUE(Import(Xc4(Object("1", item)))) << value;
        EXPECT_FALSE(m_lv.positions.at(0).quantity.IsSet()) << value;
        EXPECT_THAT(m_lv.MessageTexts(),
                    HasSubstr("Position 1|1: Der Wert \"" + value + "\" von \"mnozstvi\" ist keine gültige Zahl"));
    }
}

// Within an object the running numbers give the order; a mark or number that repeats leaves it to the file.
TEST_F(Xc4Import, NamesTheMarksAndNumbersThatRepeat) {
    // Running number 1 repeats within the first object, mark b repeats under the numbers 2 and 5,
    // and the object mark 1 is used twice. All five items must still arrive, as repetitions are
    // only reported.
    ASSERT_TRUE(Import(
        Xc4(Object("1", Item("a", 1) + Item("a", 1) + Item("b", 2) + Item("b", 5)) + Object("1", Item("c", 3)))));
    EXPECT_EQ(m_lv.positions.size(), 5U);
    EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Die laufende Nummer (por_cislo) 1 kommt in 1 mehrfach vor, zuletzt "
                                               "bei 1|a."));
    EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Das Zeichen (znacka) 1 kommt mehrfach vor."));
    EXPECT_THAT(m_lv.MessageTexts(), Not(HasSubstr("(por_cislo) 2")));
    // The same mark twice, under other numbers too.
    EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Das Zeichen (znacka) 1|a einer Position kommt mehrfach vor."));
    EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Das Zeichen (znacka) 1|b einer Position kommt mehrfach vor."));
    EXPECT_THAT(m_lv.MessageTexts(), Not(HasSubstr("(znacka) 1|c")));
}

// A running number that is none orders its item by what its start reads as, and says so.
TEST_F(Xc4Import, NamesARunningNumberThatIsNone) {
    // Each value comes with the number it is ordered by: 1x counts as 1, x as 0, and forty nines
    // as the largest 32-bit integer. -3 keeps its value but is reported all the same.
    for (const auto& [number, read] :
         {std::pair{"1x", 1}, {"x", 0}, {"-3", -3}, {"9999999999999999999999999999999999999999", 2147483647}}) {
        std::string item = Item("a", 1);
        // The opening tag is 11 characters long, so this replaces just the digit behind it.
        item.replace(item.find("<por_cislo>1<") + 11, 1, number);
        ASSERT_TRUE(Import(Xc4(Object("1", Item("b", 2) + item)))) << number;
        EXPECT_THAT(m_lv.MessageTexts(),
                    HasSubstr("Die laufende Nummer (por_cislo) \"" + std::string(number) +
                              "\" bei 1|a ist keine ganze Zahl; die Position wird mit der Nummer " +
                              std::to_string(read) + " geordnet."));
    }
    // The counter-check: ordinary numbers, including one with two digits and a gap before it,
    // cause no such message.
    ASSERT_TRUE(Import(Xc4(Object("1", Item("a", 1) + Item("b", 20)))));
    EXPECT_THAT(m_lv.MessageTexts(), Not(HasSubstr("keine ganze Zahl")));
}

// An element that the reader does not take is named once, with the element that holds it; what stands inside a value
// is the value's.
TEST_F(Xc4Import, NamesEachElementItDoesNotReadOnce) {
    // Here vymera holds real child elements and not escaped ones. They belong to the value and
    // must not be reported as unread. The element cena is in both items, to show that it is named
    // once.
    const std::string item = Item("a", 1, "<cena>12</cena><vymera><r/>2*3<vy>6</vy></vymera>");
    std::string file = Xc4(Object("1", "<poznamka/>" + item + Item("b", 2, "<cena>1</cena>")) + "<rozpocet/>");
    // Puts a second rozpocet directly below the root; the first is in the building and comes
    // earlier in the file. The single message names the root as its holder.
    file.insert(file.find("</XC4>"), "<rozpocet/>");
    ASSERT_TRUE(Import(file)) << m_lv.MessageTexts();
    EXPECT_EQ(m_lv.positions.size(), 2U);
    const std::string messages = m_lv.MessageTexts();
    for (const char* name : {"<cena> in <polozka>", "<poznamka> in <objekt>", "<rozpocet> in <XC4>"}) {
        EXPECT_THAT(messages, HasSubstr(std::string("Das Element ") + name + " wird nicht gelesen."));
        EXPECT_EQ(messages.find(name), messages.rfind(name)) << messages;
    }
    EXPECT_THAT(messages, Not(HasSubstr("<rozpocet> in <stavba>")));  // once for each name
    for (const char* read : {"<vymera>", "<vy>", "<r>", "<joc>", "<znacka>"}) {
        EXPECT_THAT(messages, Not(HasSubstr(read))) << messages;
    }
}

TEST_F(Xc4Import, ClaimsOnlyItsRootAndReadsNothingElse) {
    CVunLvImpDriver& driver = *m_lv.GetDriver(LvImportSlot::kBuiltInCount + 1);
    const auto probe = [&](const std::string& xml) { return driver.Probe(test::WriteFile(m_folder / "p.xml", xml)); };
    EXPECT_NE(probe(Xc4("")), 0);
    // With a namespace prefix the local name decides. The next two lines show that it must match
    // in full and in case.
    EXPECT_NE(probe("<x:XC4 xmlns:x='urn:x'/>"), 0);
    EXPECT_EQ(probe(Xc4("", "XC40")), 0);
    EXPECT_EQ(probe(Xc4("", "xc4")), 0);
    EXPECT_EQ(driver.Probe(m_folder / "none.xml"), 0);

    const std::string secret = test::WriteFile(m_folder / "secret.txt", "GEHEIM").string();
    // The mark refers to an external entity that names an existing file. The import succeeds, but
    // the name stays empty, so none of that file's content gets into the header.
    ASSERT_TRUE(Import("<!DOCTYPE XC4 [<!ENTITY s SYSTEM '" + secret +
                       "'>]>\n<XC4><stavba><znacka>&s;</znacka>"
                       "<nazev>n</nazev></stavba></XC4>"));
    EXPECT_EQ(m_lv.header.lvName, "");

    const std::string whole = Xc4(Object("1", Item("1", 1)));
    // Half a file is not well-formed and has to fail as a whole, even though complete elements
    // stand before the cut.
    EXPECT_FALSE(Import(whole.substr(0, whole.size() / 2)));
    EXPECT_FALSE(Import(Xc4("", "XC4").replace(40, 8, "<nic>")));
}

TEST_F(Xc4Import, RefusesAHierarchyDeeperThanItsMask) {
    // Wraps the item from the inside out, so object 10 is the innermost and object 1 the
    // outermost. Ten levels are one more than the mask can number.
    std::string content = Item("1", 1);
    for (int level = 10; level >= 1; --level) {
        content = Object(std::to_string(level), content);
    }
    EXPECT_FALSE(Import(Xc4(content)));
    // Both sources are joined, so the check holds whether the refusal is given to the host or kept
    // as a message.
    EXPECT_THAT(m_lv.host.Transcript() + m_lv.MessageTexts(), HasSubstr("tiefer als 9 Ebenen"));

    // After the refusal the same receiver must take a normal file. Nested objects each get a
    // level, here 2 and 2.2.
    EXPECT_TRUE(Import(Xc4(Object("1", Object("2", Item("1", 1))))));
    EXPECT_EQ(m_lv.outline, "G2 G2.2 P2.2.10");
}

// The whole way, with the export driver that the format asks for in the export list.
TEST(Xc4Batch, ConvertsToGaebDaXmlWhereTheExportListAsksForIt) {
    const std::filesystem::path supplement = test::HomePath() / ".local/share/VUN/VUN-Kavro";
    const std::string exportList = test::ReadFile(test::SourcePath("data/supplement/Export.lst"));
    test::TempDir folder;
    const std::filesystem::path input =
        test::WriteFile(folder / "rozpocet.xml",
                        Xc4(Object("1", Item("1", 1) + Item("2", 2)) + Object("2", Item("1", 1) + Item("2", 2))));
    const std::filesystem::path output = folder / "d.x83";

    // The list as delivered comes first and must lead to a refusal. Only then is the entry for XC4
    // added, so the success that follows is due to that entry alone.
    test::WriteFile(supplement / "Export.lst", exportList);
    const test::ProcessResult refused = test::RunKavro({"-b", "-i", input, "-o", output, "-O", "GAEBDAXML"});
    EXPECT_NE(refused.status, 0);

    test::WriteFile(supplement / "Export.lst", exportList + "XC4=x\r\n");
    const test::ProcessResult run = test::RunKavro({"-b", "-i", input, "-o", output, "-O", "GAEBDAXML"});
    ASSERT_EQ(run.status, 0);
    // Stands behind the check of the exit status, so the conversion is still tested where the
    // checking tool is not available.
    SKIP_WITHOUT_LVCHECK();
    const test::ProcessResult dump = test::RunLvCheck({"dump", output});
    // Two objects with two items each must turn up in the exported file in this order, under the
    // numbers that the import gives them.
    EXPECT_THAT(dump.output, testing::ContainsRegex("2\\.10.*\n.*2\\.20.*\n.*4\\.10.*\n.*4\\.20"));
}

}  // namespace
