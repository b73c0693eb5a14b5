/*
 * Checks the XML import mainly from end to end: small documents are built as strings, written to a
 * temporary folder, imported through the registered driver and judged by what a receiver has
 * collected. The helpers nest from the inside out, Oz into Position, Position into List, List into
 * Group, and Document wraps the result in the head that Frame describes. A root of _VUNLV leaves
 * out the schema check, so tests that want the reader's own messages use that root. Several tests
 * import twice into one receiver to see that nothing of the first file reaches the second.
 */
#include <gmock/gmock.h>

#include "import/lv/xml/vunlv/schema_resource.h"
#include "import/lv/xml/vunlv/vunlv_driver.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/lv_receiver.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class Receiver : public test::LvReceiver {
public:
    Receiver() : LvReceiver({.profile = test::HomePath() / "profile.ini"}) {
        // NumbersTheItemsOfATradeDocument reads the order part of a position and relies on this.
        acceptOrderData = true;
        // Texts are asked for in ASCII form, so a text that the file holds as unicode has to
        // arrive in longAscii as well.
        textForms = LvTextForm::Ascii;
        slot = RegisterDriver(CreateVunXmlImpDriver("VUN-XML"), "VUN-XML");
    }

    // Imports without naming a slot, so the driver has to recognise the file by itself. A second
    // call with the same name writes to the same path; pass another name where both files matter.
    bool ImportText(const std::string& text, const std::string& name = "lv.xml") {
        return Import(test::WriteFile(m_folder / name, text));
    }

    test::TempDir m_folder;
    // Kept so that a test can name the driver in Import and pass over the probing.
    int slot = 0;
};

const std::string kNamespace = "http://vun.example/VUN-Kavro/VUNLV";

// The parts of a document around its body. The default mask 1122PPPP fits numbers such as
// 01.01.0010: two digits, two digits, then four for the position. Tests override single fields by
// designated initialisers, which must follow the order of the members here, so reordering these
// breaks the callers.
struct Frame {
    std::string root = "VUNLV";
    std::string ns = kNamespace;
    std::string kennung = "VUN-Kavro XML";
    std::string info = "<ozmaske><gaeb90>1122PPPP</gaeb90></ozmaske>";
    // A switch rather than a text: with "lv" the body is set into an lv element behind its lvinfo,
    // with another value it stands directly under the root.
    std::string content = "lv";
};

std::string Document(const std::string& body, const Frame& frame = {}) {
    const std::string ns = frame.ns.empty() ? "" : " xmlns='" + frame.ns + "'";
    std::string content = frame.content == "lv" ? "<lv><dp>83</dp><lvinfo><lvname>N</lvname><lvbezeichnung>B"
                                                  "</lvbezeichnung>" +
                                                      frame.info + "</lvinfo>" + body + "</lv>"
                                                : body;
    return "<?xml version='1.0' encoding='UTF-8'?>\n<" + frame.root + ns + ">\n<kennung>" + frame.kennung +
           "</kennung><progsystem>P</progsystem><projekt/>\n" + content + "</" + frame.root + ">\n";
}

std::string Oz(const std::string& oz) {
    return "<oz><formatiert>" + oz + "</formatiert></oz>";
}

std::string Group(const std::string& oz, const std::string& body = {}) {
    return "<gruppe>" + Oz(oz) + "<bezeichnung/>" + body + "</gruppe>";
}

// The fields go behind the number just as given, so a caller whose file is checked has to pass
// them in the schema's order.
std::string Position(const std::string& oz, const std::string& fields = {}) {
    return "<position>" + Oz(oz) + fields + "</position>";
}

std::string List(const std::string& items) {
    return "<positionsliste>" + items + "</positionsliste>";
}

TEST(VunXmlImport, TheSchemaIsOfTheNamespaceThatWriterAndReaderUse) {
    EXPECT_EQ(kNamespace, Utf16ToUtf8(vunlv::kNamespace));
    // The quotes are part of the search, so a longer namespace that merely begins the same does
    // not pass.
    EXPECT_THAT(std::string(VunLvSchema()), HasSubstr("targetNamespace=\"" + kNamespace + "\""));
}

TEST(VunXmlImport, TakesOnlyItsOwnRootInItsOwnNamespace) {
    const std::pair<Frame, bool> cases[] = {
        {{}, true},
        {{.root = "_VUNLV"}, true},
        {{.ns = ""}, false},
        {{.ns = "http://vun.example/other"}, false},
        {{.root = "LV"}, false},
    };
    for (const auto& [frame, taken] : cases) {
        // A fresh receiver for each case, so that a position of one cannot be counted for the
        // next.
        Receiver lv;
        EXPECT_EQ(lv.ImportText(Document(List(Position("01.01.0010")), frame)), taken) << frame.root << frame.ns;
        EXPECT_EQ(lv.positions.size(), taken ? 1U : 0U);
    }
}

// An exponent is a number for the reader but not for the schema's decimal.
TEST(VunXmlImport, ChecksAgainstTheSchemaUnlessTheRootSaysNot) {
    const std::string body = Group("01", Group("01.01", List(Position("01.01.0010", "<menge>2e0</menge>"))));
    Receiver checked;
    ASSERT_TRUE(checked.ImportText(Document(body)));
    EXPECT_THAT(checked.MessageTexts(), HasSubstr("2e0"));
    EXPECT_GT(checked.GetMessages().front().line, 1);
    // A fault against the schema is reported but does not stop the import; both groups and the
    // position still arrive.
    EXPECT_EQ(checked.outline, "G01 G01.01 P01.01.0010");

    Receiver unchecked;
    ASSERT_TRUE(unchecked.ImportText(Document(body, {.root = "_VUNLV"})));
    EXPECT_THAT(unchecked.MessageTexts(), IsEmpty());
}

TEST(VunXmlImport, DecidesOnTheSchemaByEachFilesOwnRoot) {
    const std::string body = Group("01", Group("01.01", List(Position("01.01.0010", "<menge>2e0</menge>"))));
    Receiver lv;
    // The first file switches the check off. Were that decision kept for the next import, the
    // second file would pass in silence and the last expectation would fail.
    ASSERT_TRUE(lv.ImportText(Document(body, {.root = "_VUNLV"}), "a.xml"));
    EXPECT_THAT(lv.MessageTexts(), IsEmpty());
    // Named by its slot, the next file is not probed first.
    ASSERT_TRUE(lv.Import(test::WriteFile(lv.m_folder / "b.xml", Document(body)), lv.slot));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("2e0"));
}

// Without the schema the reader itself must say which value it did not take.
TEST(VunXmlImport, NamesTheNumbersItCannotTake) {
    // Four ways to fail: 1e400 is beyond the range of a double, NaN is a word that some number
    // parsers accept, 12x has a rest behind its digits, and forty nines are refused although a
    // double could hold their magnitude.
    for (const std::string& value : std::vector<std::string>{"1e400", "NaN", "12x", std::string(40, '9')}) {
        const std::string fields = "<menge>" + value + "</menge>";
        Receiver lv;
        ASSERT_TRUE(lv.ImportText(
            Document(Group("01", Group("01.01", List(Position("01.01.0010", fields)))), {.root = "_VUNLV"})))
            << value;
        // The quantity stays unset instead of becoming 0, which would pass for a real value, and
        // the position itself is kept.
        EXPECT_FALSE(lv.positions.at(0).quantity.IsSet()) << value;
        EXPECT_THAT(lv.MessageTexts(),
                    HasSubstr("Position 01.01.0010: Der Wert \"" + value + "\" von \"menge\" ist keine gültige Zahl"));
    }
}

TEST(VunXmlImport, RefusesWhatPrecedesAFatalError) {
    const std::string whole = Document(Group("01", Group("01.01", List(Position("01.01.0010")))));
    Receiver lv;
    // Half of the text leaves at least the root element open, which is a fatal error in XML. The
    // cause is then looked for in the host's transcript, under the name of the file.
    EXPECT_FALSE(lv.ImportText(whole.substr(0, whole.size() / 2)));
    EXPECT_THAT(lv.positions, IsEmpty());
    EXPECT_THAT(lv.host.Transcript(), HasSubstr("lv.xml"));
}

TEST(VunXmlImport, WalksEveryElementInFileOrder) {
    const std::string note = "<hinweistext id='n'/>";
    const std::string sub = "<unterbeschreibung><nr>1</nr></unterbeschreibung>";
    Receiver lv;
    // The element fremd has no meaning in the format, yet the group inside it must still be found
    // and walked.
    ASSERT_TRUE(lv.ImportText(Document(
        note + Group("01", note + "<fremd>" + Group("01.01", List(note + Position("01.01.0010", sub))) + "</fremd>") +
            Group("02", Group("02.01", List("<zuschlagsposition>" + Oz("02.01.0010") +
                                            "<zuschlagsart>Liste</zuschlagsart></zuschlagsposition>"))),
        {.root = "_VUNLV"})));
    // A level counts every element around, also one of no meaning.
    EXPECT_EQ(lv.outline, "H1 G01 H2 G01.01 H4 P01.01.0010 U1 G02 G02.01 Z02.01.0010");
    // The surcharge position, Z in the outline, is collected in a list of its own and not among
    // the positions.
    ASSERT_EQ(lv.surcharges.size(), 1U);
    EXPECT_EQ(lv.surcharges[0].surchargeKind, CVunLvZuschlagsPosition::Kind::Liste);
}

TEST(VunXmlImport, TakesTheSourceFromQuelleInsteadOfTheRoot) {
    // Frame has no field for a source, so it is set into the finished text, ahead of projekt.
    const auto withSource = [](const std::string& type) {
        std::string text = Document("", {.root = "_VUNLV"});
        text.insert(text.find("<projekt/>"), "<quelle><datei>C:\\LV\\a.d83</datei><typ>" + type + "</typ></quelle>");
        return text;
    };
    Receiver lv;
    ASSERT_TRUE(lv.ImportText(withSource("GAEB90")));
    EXPECT_THAT(lv.MessageTexts(), IsEmpty());
    EXPECT_EQ(lv.fileInfo.sourcePath, "C:\\LV\\a.d83");
    EXPECT_EQ(lv.fileInfo.docType, LvSourceDocType::Gaeb90);
    EXPECT_EQ(lv.header.source.program, "");  // the root's "P" does not stand in for what quelle leaves out

    // The receiver already holds Gaeb90 from the first file, so Unknown below also shows that the
    // old type does not linger. The unknown type costs a message, not the import.
    ASSERT_TRUE(lv.ImportText(withSource("GAEB88")));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("unbekannter Typ der Quelle \"GAEB88\" im Element <quelle>/<typ>"));
    EXPECT_EQ(lv.fileInfo.docType, LvSourceDocType::Unknown);
}

TEST(VunXmlImport, KeepsBlanksOfTheTextAndDropsOnlyTheLayoutAroundIt) {
    // White space that holds a line end is layout and goes: before Wand, between the first two
    // breaks and at the end. The two blanks straight behind the second break belong to the text,
    // as do those between Wand and streichen. Three breaks thus give three line feeds, with an
    // empty line in the middle.
    const std::string text =
        "<ascii><text>\n      Wand  streichen<br/>\n      <br/>  eingerückt<br/>\n   </text></ascii>";
    Receiver lv;
    ASSERT_TRUE(
        lv.ImportText(Document(List(Position("01.01.0010", "<beschreibung><kurztext>" + text +
                                                               "</kurztext><langtext><unicode><text>a &lt; b</text>"
                                                               "</unicode></langtext></beschreibung>")))));
    ASSERT_EQ(lv.positions.size(), 1U);
    const LvText& read = lv.positions[0].description.text;
    // The text arrives in the ANSI code page and is converted to be comparable with the UTF-8
    // literal.
    EXPECT_EQ(AnsiToUtf8(read.shortAscii), "Wand  streichen\n\n  eingerückt\n");
    EXPECT_EQ(read.longAscii, "a < b");
}

TEST(VunXmlImport, ReadsTheQuantitiesAndPricesOfAPositionAsTheFormatMeansThem) {
    Receiver lv;
    ASSERT_TRUE(lv.ImportText(Document(
        List(Position("01.01.0010", "<menge>12.5</menge><freie_menge>Yes</freie_menge>") +
             Position("01.01.0020", "<menge>3</menge><freie_menge>No</freie_menge><ep_anteil1>4</ep_anteil1>") +
             Position(
                 "01.01.0030",
                 "<ep>7.5</ep><ep_anteil1>4</ep_anteil1><ep_anteil2>3.5</ep_anteil2><nachlass_proz>2</nachlass_proz>")),
        {.root = "_VUNLV", .info = "<lvdatum>2020-13-01</lvdatum><ozmaske><gaeb90>1122PPPP</gaeb90></ozmaske>"})));
    // Month 13 costs the file its date alone; the three positions behind it are still read.
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("Unzulässiger Wert im Element <lvdatum>."));
    ASSERT_EQ(lv.positions.size(), 3U);
    const CVunLvPosition& free = lv.positions[0];
    EXPECT_TRUE(free.freeQuantity);
    EXPECT_DOUBLE_EQ(free.quantity.GetValue(), 12.5);
    // With freie_menge set to Yes the one menge of 12.5 serves twice, as the quantity and as the
    // bidder's quantity.
    EXPECT_DOUBLE_EQ(free.Details().bidderQuantity.GetValue(), 12.5);
    EXPECT_FALSE(lv.positions[1].freeQuantity);
    EXPECT_TRUE(lv.positions[1].Details().bidderQuantity.IsNull());
    EXPECT_TRUE(lv.positions[1].Details().upShares[0].IsNull());  // a share counts only beside a unit price
    // Here the unit price of 7.5 is present, so the share of 4 is kept.
    EXPECT_DOUBLE_EQ(lv.positions[2].Details().upShares[0].GetValue(), 4);
    EXPECT_DOUBLE_EQ(lv.positions[2].Details().discountPercent.GetValue(), 2);
}

TEST(VunXmlImport, KeepsTheNumbersOfTheShareNamesAcrossAGap) {
    Receiver lv;
    ASSERT_TRUE(lv.ImportText(Document("", {.info = "<ozmaske><gaeb90>1122PPPP</gaeb90></ozmaske>"
                                                    "<anz_epanteile>3</anz_epanteile>"
                                                    "<bez_epanteil1>Lohn</bez_epanteil1>"
                                                    "<bez_epanteil3>Stoffe</bez_epanteil3>"})));
    EXPECT_EQ(lv.header.upShareCount, 3);
    // A share's number is the line its name stands on. Without the empty second line Stoffe would
    // move from share 3 to share 2.
    EXPECT_EQ(lv.header.upShareNames, "Lohn\n\nStoffe\n");
}

TEST(VunXmlImport, DerivesTheMaskFromTheOzsWhenTheFileHasNone) {
    Receiver lv;
    ASSERT_TRUE(lv.ImportText(
        Document(Group("01", Group("01.02", List(Position("01.02.0010") + Position("01.02.0020.A")))), {.info = ""})));
    // Each level gives its piece: 01 gives 11, 02 gives 22, 0010 gives PPPP. The A of the second
    // position adds the I, although the first position has no such part.
    EXPECT_EQ(lv.header.ozMask.ToSimpleMaskText(), "1122PPPPI");
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("Die OZ-Maske fehlt."));
}

// A group's values may follow its positions, however many lie between; each position still brings its own values.
TEST(VunXmlImport, ReadsTheValuesOfAGroupBehindItsPositions) {
    std::string positions;
    for (int n = 1; n <= 3000; ++n) {
        // Adding 10000 and cutting the first digit pads to four places: 7 becomes 10007 and then
        // 0007.
        positions +=
            Position("01.01." + std::to_string(10000 + n).substr(1), "<menge>" + std::to_string(n) + "</menge>");
    }
    Receiver lv;
    ASSERT_TRUE(
        lv.ImportText(Document(Group("01", Group("01.01", List(positions) + "<summen><summe>12.5</summe></summen>") +
                                               "<summen><summe>7</summe></summen>"),
                               {.root = "_VUNLV", .info = "<ozmaske><gaeb90>1122PPPP</gaeb90></ozmaske>"})));
    ASSERT_EQ(lv.groups.size(), 2U);
    // Groups are listed by where they begin, so 01 is first although its sum of 7 is the last
    // value in the file. Swapped values would mean that a sum went to the wrong level.
    EXPECT_EQ(lv.groups[0].sums.summe.GetValue(), 7);
    EXPECT_EQ(lv.groups[1].sums.summe.GetValue(), 12.5);
    ASSERT_EQ(lv.positions.size(), 3000U);
    EXPECT_EQ(lv.positions.back().oz.formatted, "01.01.3000");
    EXPECT_EQ(lv.positions.back().quantity.GetValue(), 3000);
    EXPECT_THAT(lv.MessageTexts(), IsEmpty());
}

TEST(VunXmlImport, RefusesOzsDeeperThanAMaskBeforeTheyOverrunIt) {
    // Builds 1.2.3 and so on up to 12: twelve levels for the group, thirteen for the position. As
    // the file has no mask, one would have to be derived from these numbers.
    std::string deep = "1";
    for (int level = 2; level <= 12; ++level) {
        deep += "." + std::to_string(level);
    }
    Receiver lv;
    ASSERT_TRUE(lv.ImportText(Document(Group(deep) + List(Position(deep + ".1")), {.root = "_VUNLV", .info = ""})));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("mehr Stufen"));
}

TEST(VunXmlImport, TheSwitchesOfAKennungHoldForItsOwnFileOnly) {
    Receiver lv;
    const std::string body = List(Position("0010"));
    // Under Excel2Kavro a missing mask draws no message. The same body under the default name must
    // draw it, so the leniency may not outlive its file. An unknown name refuses the file
    // altogether.
    ASSERT_TRUE(lv.ImportText(Document(body, {.root = "_VUNLV", .kennung = "Excel2Kavro", .info = ""})));
    EXPECT_THAT(lv.MessageTexts(), IsEmpty());
    EXPECT_EQ(lv.header.source.format, "Excel2Kavro");
    ASSERT_TRUE(lv.ImportText(Document(body, {.root = "_VUNLV", .info = ""})));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("Die OZ-Maske fehlt."));
    EXPECT_FALSE(lv.ImportText(Document(body, {.root = "_VUNLV", .kennung = "Fremd"})));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("unbekannte Kennung \"Fremd\""));
}

TEST(VunXmlImport, FillsTheGroupLevelsThatExcelLeavesOut) {
    Receiver lv;
    // The mask has two group levels and these numbers fill one. 01.0010 leaves the second out,
    // 01._.0020 marks it with a single underscore; both come out with the level filled to its
    // width of two.
    ASSERT_TRUE(lv.ImportText(Document(Group("01", List(Position("01.0010") + Position("01._.0020"))),
                                       {.root = "_VUNLV", .kennung = "Excel2Kavro"})));
    ASSERT_EQ(lv.positions.size(), 2U);
    EXPECT_EQ(lv.positions[0].oz.formatted, "01.__.0010");
    EXPECT_EQ(lv.positions[1].oz.formatted, "01.__.0020");
}

TEST(VunXmlImport, NumbersTheItemsOfATradeDocument) {
    const std::string item =
        "<material_position><id>M1</id><art>bedarf</art><menge>2.5</menge>"
        "<lvoz>1.1.10</lvoz><lvoz>1.1.20</lvoz></material_position>";
    Receiver lv;
    // The items have no oz of their own and are numbered by their order, so the second becomes 2
    // although both carry the id M1.
    ASSERT_TRUE(lv.ImportText(
        Document("<ww><dp>96</dp><wwinfo/>" + item + item + "</ww>", {.root = "_VUNLV", .content = "ww"})));
    ASSERT_EQ(lv.positions.size(), 2U);
    EXPECT_EQ(test::BareOz(lv.positions[1].oz), "2");
    // ASSERT, because the lines below dereference order.
    ASSERT_TRUE(lv.positions[0].order);
    EXPECT_EQ(lv.positions[0].order->itemKind, "provis");
    ASSERT_EQ(lv.positions[0].order->ozReferences.size(), 2U);
    EXPECT_EQ(lv.positions[0].order->ozReferences[1].oz, "1.1.20");
    EXPECT_EQ(lv.header.dp, 96);
}

}  // namespace
