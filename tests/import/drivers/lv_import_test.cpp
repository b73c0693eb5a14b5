// From an exchange file to the lines of the document.
#include <dlfcn.h>

#include <cstring>

#include "base/files/profile.h"
#include "import/drivers/xml_import.h"
#include "importing_app.h"
#include "log/log.h"
#include "platform/os/paths.h"
#include "support/folders.h"
#include "support/gaeb90_lines.h"
#include "support/lb_records.h"
#include "support/process.h"
#include "workbench/document/line_iterator.h"

namespace {

// Each line becomes a paragraph of its own, and an empty line one that holds a mere break:
// "lösen\n\nund laden" gives three, the middle one without text. Nothing is escaped, so a caller
// must not pass characters that XML reserves.
std::string Paragraphs(std::string_view text) {
    std::string markup;
    for (const std::string_view line : Split(text, '\n')) {
        markup += line.empty() ? "<p><br/></p>" : "<p><span>" + std::string(line) + "</span></p>";
    }
    return markup;
}

// The detail text stands before the outline text in the markup, the reverse of the parameters. The
// long text may be left out; its elements are written all the same.
std::string Description(std::string_view shortText, std::string_view longText = {}) {
    return "<Description><CompleteText><DetailTxt><Text>" + Paragraphs(longText) +
           "</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt>" + Paragraphs(shortText) +
           "</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>";
}

// The number goes in without leading zeros. Under the OZ mask of XmlLv item 1 then reads "1.01. 1"
// once Words() has drawn the blanks together.
std::string Item(int number, const std::string& content) {
    return "<Item RNoPart=\"" + std::to_string(number) + "\">" + content + "</Item>";
}

// A lot with one unnamed section, which holds the items.
std::string XmlLv(const std::string& items, const std::string& version = "3.3", int itemWidth = 4) {
    // The version goes into the namespace as well as into the Version element, so the two agree
    // for whatever a test passes. The lengths 1, 2 and itemWidth make up the OZ mask: with the
    // default of 4 the import shows 122PPPP.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA86/" + version +
           "\"><GAEBInfo><Version>" + version +
           "</Version><VersDate>2021-05</VersDate></GAEBInfo><PrjInfo><NamePrj>Schule</NamePrj></PrjInfo>"
           "<Award><DP>86</DP><AwardInfo><Cur>EUR</Cur></AwardInfo><BoQ><BoQInfo><Name>07</Name><LblBoQ>Rohbau</LblBoQ>"
           "<BoQBkdn><Type>Lot</Type><Length>1</Length><Num>Yes</Num></BoQBkdn>"
           "<BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
           "<BoQBkdn><Type>Item</Type><Length>" +
           std::to_string(itemWidth) +
           "</Length><Num>Yes</Num></BoQBkdn></BoQInfo><BoQBody><BoQCtgy RNoPart=\"1\"><LblTx>" + Paragraphs("Los") +
           "</LblTx><BoQBody><BoQCtgy RNoPart=\"01\"><LblTx>" + Paragraphs("Erdbau") + "</LblTx><BoQBody><Itemlist>" +
           items + "</Itemlist></BoQBody></BoQCtgy></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>";
}

// Numbers run from 1 without gaps, and the items carry a quantity and a short text but neither
// price nor long text. Tests that need a price or a long text build it with Item().
std::string ManyItems(int count) {
    std::string items;
    for (int number = 1; number <= count; ++number) {
        items += Item(number, "<Qty>1</Qty><QU>m</QU>" + Description("Graben"));
    }
    return items;
}

// Whether every character of the line stands under a fixed mark; a blank line too.
bool IsUnderFixedMarks(const ScanLineRecord& line) {
    // Columns count from 1, as GetMark() expects them, while the text is indexed from 0.
    for (int column = 1; column <= kScanLineColumns; ++column) {
        if (line.text[column - 1] != ' ' && !IsFixed(line.GetMark(column))) {
            return false;
        }
    }
    return true;
}

// An LV of two positions. The tests that cut it at 6 * 82 bytes count on records of 82 bytes each,
// line end included, and on the record 99 being the last.
std::string Gaeb90Lv() {
    return test::Gaeb90File({test::Gaeb90Opening(), "01Rohbau", "1101       N", "12Erdbau",
                             test::Gaeb90Record({{1, "2101010010 NNN"}, {24, "00000001000m"}}), "25Graben",
                             test::Gaeb90Record({{1, "2101010020 NNN"}, {24, "00000002000m"}}), "25Grube", "3101",
                             test::Gaeb90Record({{1, "99"}, {70, "00002"}})});
}

TEST(LvImport, WritesTheHeaderAndAPricedPositionInTheirColumns) {
    ImportingApp s;
    // The figures agree with each other: 1234.5 * 2.5 = 3086.25. A total that did not fit might
    // bring up a message and spoil the check for an empty transcript.
    ASSERT_TRUE(s.Open(XmlLv(Item(10, "<Qty>1234.5</Qty><QU>m3</QU><UP>2.5</UP><IT>3086.25</IT>" +
                                          Description("Aushub", "lösen\n\nund laden"))),
                       "lv.x86"));
    EXPECT_EQ(s.host.Transcript(), "");
    EXPECT_TRUE(Contains(s.Text(), " 1.234,500 m3            Ep:              2,500 Gp:             3.086,25\n"));
    // These are looked up in Words(), where runs of blanks are drawn together, so columns do not
    // matter here. The text begins with a line feed, so a leading "\n" in the pattern pins it to
    // the start of a line, even the first.
    for (const char* line : {"\nVUN LV-Info: Datei-Typ GAEB DA XML\n", " GAEB-Version 3.3 05.2021\n", "\n<DP> 86\n",
                             "\n<OZMaske> 122PPPP\n", "\n<LVStufenBez> Los\n", "\n<ProjektName> Schule\n"}) {
        EXPECT_TRUE(Contains(s.Words(), line));
    }
    // The unit price in the item decides for the format with prices; the page break test below has
    // none and gets "ohne Preise".
    EXPECT_EQ(s.Doc().Format().GetName(), "Import Kavro mit Preisen");
    EXPECT_EQ(s.Doc().Identification().lvDescription, "Rohbau");

    const ScannedItem position = s.Positions().at(0);
    EXPECT_EQ(position.line.quantity, 1234.5);
    EXPECT_EQ(position.line.totalPrice, 3086.25);
    // The empty paragraph is stored as a no-break space. Trimmed() leaves that in place, so the
    // line between the two others survives.
    EXPECT_EQ(position.longText, "lösen\n\u00A0\nund laden\n");
}

TEST(LvImport, ShowsWhatKindEachPositionIs) {
    // 80 m at 2 each make 160, so "Gp: 160,00" in an expectation means that the total is shown,
    // and a bare "Gp:" at the end of a line that it is left out.
    const std::string priced = "<Qty>80</Qty><QU>m</QU><UP>2</UP><IT>160</IT>";
    const std::string alternative = "<ALNGroupNo>1</ALNGroupNo><ALNSerNo>1</ALNSerNo>";
    // Each pair holds what stands in the item before its description and a piece of the words
    // expected from it. Some results are worked out: 25 percent of 80 is a part of 20,000,
    // sub-description 3 is shown as 03, and a quantity without a unit gets "----" in its place.
    const std::pair<std::string, std::string> cases[] = {
        {"<Provis>WithoutTotal</Provis>" + priced, "*** Bedarfsposition ohne GB\n1.01. 1 80,000 m Ep: 2,000 Gp:"},
        {"<Provis>WithTotal</Provis>" + priced, "*** Bedarfsposition mit GB\n1.01. 1 80,000 m Ep: 2,000 Gp: 160,00\n"},
        {alternative + priced, "*** Alternativposition\n1.01. 1 80,000 m Ep: 2,000 Gp: \n<Zuordnungszahl> 1 | 1\n"},
        {alternative + "<Accepted>AltAccept</Accepted>" + priced, "Gp: 160,00\n<Beauftragt>\n"},
        {alternative + "<Provis>WithTotal</Provis>" + priced, "Sie wird als Alternativposition markiert!"},
        {"", "*** Textposition\n1.01. 1\n"},
        {"<LumpSumItem>Yes</LumpSumItem><Qty>1</Qty><QU>pau</QU>", "1,000 pau\n<Pauschalposition>\n"},
        {"<Qty>3</Qty>", "3,000 ----\n"},
        {"<UPBkdn>Yes</UPBkdn>" + priced, "\n<EPAufgliederung>\n"},
        {priced + "<QtySplit><QtyPcnt>25</QtyPcnt></QtySplit>", "\n<Teilmenge> 20,000 |"},
        {priced + "<SubDescr><SubDNo>3</SubDNo><Qty>2</Qty><QU>m</QU></SubDescr>",
         "\n<Unterbeschreibung> 03\n2,000 m\n"},
    };
    ImportingApp s;
    // One application serves all the cases, and each Open() replaces the document of the case
    // before it.
    for (const auto& [content, expected] : cases) {
        ASSERT_TRUE(s.Open(XmlLv(Item(1, content + Description("Graben"))), "lv.x86"));
        EXPECT_TRUE(Contains(s.Words(), expected));
    }
    // The file says which positions are lump sums; the unit does not.
    ASSERT_TRUE(s.Open(XmlLv(Item(1, "<Qty>1</Qty><QU>psch</QU>" + Description("Graben"))), "lv.x86"));
    // The item differs from the lump sum among the cases in that it lacks LumpSumItem, and its
    // unit psch must not make up for that.
    EXPECT_FALSE(Contains(s.Words(), "<Pauschalposition>"));
}

// From 1500 for 2 m a unit price of 750 could be worked out. The import must not do so: the line
// keeps its total, and the flag for a unit price stays unset.
TEST(LvImport, ATotalWithoutAUnitPriceStaysATotal) {
    ImportingApp s;
    ASSERT_TRUE(s.Open(XmlLv(Item(1, "<Qty>2</Qty><QU>m</QU><IT>1500</IT>")), "lv.x86"));
    const ScanLineRecord line = s.Positions().at(0).line;
    EXPECT_FALSE(line.Has(ScanLineFlags::UnitPrice));
    EXPECT_EQ(line.totalPrice, 1500);
}

TEST(LvImport, PageBreaksNeitherLoseNorAddText) {
    // Texts of every length up to a page, so that a break falls on every kind of line.
    std::string items;
    // The empty first entry is the seed from which the texts grow, each by one line: texts[n] has
    // n lines and belongs to item n. That is why the comparison below reads texts[index + 1].
    std::vector<std::string> texts{""};
    for (int number = 1; number <= 70; ++number) {
        texts.push_back(texts.back() + "Zeile " + std::to_string(number) + '\n');
        // The last line feed is taken off so that it does not turn into an empty paragraph.
        // Items() sets one behind each line again, which makes the result comparable with texts.
        items += Item(number, "<Qty>1</Qty><QU>m</QU>" + Description("Graben", WithoutTrailing(texts.back(), "\n")));
    }
    ImportingApp s;
    for (const bool pageHeaders : {true, false}) {
        // The setting has to be in the user's INI file before Open(), as it governs how the import
        // lays out its pages.
        VunProfilePutInt("Import", "SeitenKopfEinfuegen", pageHeaders, s.app.GetUserIni());
        ASSERT_TRUE(s.Open(XmlLv(items), "lv.x86"));
        const std::vector<ScannedItem> positions = s.Positions();
        // An assertion rather than an expectation, because the loop below uses the index for texts
        // too, which has just 71 entries.
        ASSERT_EQ(positions.size(), 70U);
        for (std::size_t index = 0; index < positions.size(); ++index) {
            EXPECT_EQ(positions[index].shortText, "Graben\n");
            EXPECT_EQ(positions[index].longText, texts[index + 1]);
        }
        // A page has 65 lines, and a page begun counts as a whole one: 130 lines give (130 + 64) /
        // 65 = 2 pages, 131 give 3. Without headers the document remains a single page.
        EXPECT_EQ(s.Doc().GetPageCount(), pageHeaders ? (s.Doc().GetLineCount() + 64) / 65 : 1);
        EXPECT_EQ(s.Doc().GetLine(66)->Text().starts_with("Leistungsverzeichnis: 07 Rohbau aus Datei "), pageHeaders);
        EXPECT_EQ(s.Doc().GetLine(4)->Text().empty(), !pageHeaders);
        EXPECT_EQ(s.Doc().Format().GetName(), "Import Kavro ohne Preise");
    }
}

// Lines that recognition leaves as they are stored are neither recognised again nor written back by the export's
// first pass.
TEST(LvImport, StoresTextLinesAndPageHeadersAsRecognitionLeavesThem) {
    ImportingApp s;
    // The first item brings a long text with a blank line in it, and the 40 behind it fill more
    // lines, so that body lines of several kinds and page headers are compared.
    ASSERT_TRUE(s.Open(XmlLv(Item(1, Description("Aushub", "lösen\n\nund laden")) + ManyItems(40)), "lv.x86"));
    int headerLines = 0;
    ScanLineFlags textFlags = ScanLineFlags::None;
    for (CScanDbLvIter lines(s.Doc().SequentialAccess()); !lines.End(); lines.Next()) {
        const ScanLineRecord& stored = lines.Line();
        const bool isHeader = stored.pageLine <= 4;
        const bool isKnown = s.Doc().IsRecognizedAsStored(stored);
        // Checked in both directions: a header line or one under fixed marks must be reported as
        // known, and a line with a character under a free mark must not.
        EXPECT_EQ(isKnown, isHeader || IsUnderFixedMarks(stored)) << stored.lineNo << ": " << stored.Text();
        // A line with free text, such as one with a quantity, may be changed by recognition, so it
        // is not held to the comparison below.
        if (!isHeader && !IsUnderFixedMarks(stored)) {
            continue;
        }
        ScanLineRecord recognized = stored;
        s.Doc().RecognizeLine(recognized);
        // The copy starts out equal to the stored line, so a difference comes from
        // RecognizeLine(). The whole record is compared, not just its text, because marks and
        // flags have to come out the same as well.
        EXPECT_EQ(std::memcmp(&recognized, &stored, sizeof stored), 0) << stored.lineNo << ": " << stored.Text();
        headerLines += isHeader;
        textFlags |= stored.lineFlags;
    }
    // Four header lines on each page, none missed and none counted twice.
    EXPECT_EQ(headerLines, 4 * s.Doc().GetPageCount());
    // Equality and not a mere test for the two flags: text of both kinds must have been compared,
    // and none of the compared lines may carry another flag.
    EXPECT_EQ(textFlags, ScanLineFlags::LongText | ScanLineFlags::ShortText);
}

// The writer's word holds for the line as it wrote it, and for a page as the import formats lay it out.
TEST(LvImport, ALineWrittenAgainOrPlacedOtherwiseIsRecognisedAgain) {
    ImportingApp s;
    ASSERT_TRUE(s.Open(XmlLv(ManyItems(3)), "lv.x86"));
    // Asks the store anew at each call, once with the whole line and once with its head, and
    // expects the same answer from both. The steps below change a line or the format and then call
    // it again.
    const auto isKnown = [&s](int lineNo) {
        ScanDbLvtxtAccess& store = s.Doc().SequentialAccess();
        // The iterator is a temporary and is gone at the end of this statement, before the
        // transaction on the same store begins.
        const bool byLine = s.Doc().IsRecognizedAsStored(CScanDbLvIter(store, LvtxtMode::Read, lineNo).Line());
        // The export's first pass asks with the head of the line alone, and must be told the same.
        const LvtxtTransaction transaction(store, LvtxtMode::Read);
        ScanLineHead head;
        EXPECT_TRUE(transaction && store.ReadHead(lineNo, head));
        EXPECT_EQ(s.Doc().IsRecognizedAsStored(head), byLine) << lineNo;
        return byLine;
    };
    // Finds the first line of a short text; 0 stands for none yet and ends the loop as soon as it
    // is replaced.
    int textLine = 0;
    for (int lineNo = 1; lineNo <= s.Doc().GetLineCount() && textLine == 0; ++lineNo) {
        textLine = s.Doc().GetLine(lineNo)->Has(ScanLineFlags::ShortText) ? lineNo : 0;
    }
    ASSERT_GT(textLine, 5);
    // The starting point: all four are known now, so a later "not known" is the effect of the step
    // before it.
    ASSERT_TRUE(isKnown(textLine) && isKnown(textLine + 1) && isKnown(4) && isKnown(5));

    // Edited in the window: without its mark the text is free, and recognition has to find it.
    ScanLineRecord edited = *s.Doc().GetLine(textLine);
    edited.ClearMarks();
    ASSERT_TRUE(s.Doc().PutLine(edited));
    // isKnown() reads through the sequential access to the store, so the edited line has to be
    // written out first.
    ASSERT_TRUE(s.Doc().FlushLines());
    EXPECT_FALSE(isKnown(textLine));
    // With the mark gone, recognition can tell that there is text but has to work out the flag by
    // itself.
    EXPECT_TRUE(s.Doc().GetLine(textLine)->Has(ScanLineFlags::Text));
    // Written by a pass over the lines, even unchanged.
    {
        CScanDbLvIter lines(s.Doc().SequentialAccess(), LvtxtMode::ReadRewrite, textLine + 1);
        ASSERT_TRUE(lines.Rewrite());
    }
    EXPECT_FALSE(isKnown(textLine + 1));

    // A format whose header is one line longer takes the first line of the body for a header line, and one without a
    // header the header lines for text.
    ScanFormRecord form = s.Doc().Format().Record();
    form.headerLines = 5;
    s.Doc().SetFormatRecord(&form);
    EXPECT_TRUE(isKnown(4));
    EXPECT_FALSE(isKnown(5));
    form.headerLines = 0;
    s.Doc().SetFormatRecord(&form);
    EXPECT_FALSE(isKnown(4));
    EXPECT_TRUE(isKnown(5));
}

TEST(LvImport, NewUnitsAreListedOnceAndTheirQuantitiesRecognised) {
    ImportingApp s;
    // The file is kept as it was before the import, so that cutting off its length below leaves
    // just what the import has added.
    const std::string before = test::ReadFile(s.app.Units().GetFile());
    // Four cases in one file: a new unit, the same unit in other case, a unit too long for its
    // place, and a quantity of twelve digits before the point with a known unit.
    ASSERT_TRUE(s.Open(XmlLv(Item(1, "<Qty>2</Qty><QU>Fäß</QU>") + Item(2, "<Qty>3</Qty><QU>FÄß</QU>") +
                             Item(3, "<Qty>4</Qty><QU>Tagewerke je Kolonne</QU><UP>1</UP>") +
                             Item(4, "<Qty>123456789012.345</Qty><QU>m</QU>")),
                       "lv.x86"));
    // Fäß and FÄß count as one unit, entered as first met. The long one is cut to 14 characters,
    // "Tagewerke je K", and "m" is not added since it is listed already.
    EXPECT_EQ(test::ReadFile(s.app.Units().GetFile()).substr(before.size()), "Fäß\r\nTagewerke je K\r\n");
    std::vector<double> quantities;
    for (const ScannedItem& position : s.Positions()) {
        quantities.push_back(position.line.quantity);
    }
    // The third quantity shows that a shortened unit is still recognised in its line, the fourth
    // that a long number comes back without loss.
    EXPECT_EQ(quantities, (std::vector<double>{2, 3, 4, 123456789012.345}));
}

TEST(LvImport, AnOzBeyondItsColumnsIsReported) {
    ImportingApp s;
    // Items of 15 places make OZs of 20 characters, as long as a GAEB OZ may be.
    ASSERT_TRUE(s.Open(XmlLv(ManyItems(1), "3.3", 15), "lv.x86"));
    EXPECT_EQ(s.host.Transcript(), "");
    // One place more: 1 + 2 + 16 digits and two points make 21 characters. The position is still
    // written, with its quantity on a line of its own, and a message goes both into the document
    // and to the user.
    ASSERT_TRUE(s.Open(XmlLv(ManyItems(1), "3.3", 16), "lv.x86"));
    EXPECT_TRUE(Contains(s.Words(), "\n1.01. 1\n1,000 m\n"));
    EXPECT_TRUE(Contains(s.Words(), "ist länger als 20 Zeichen"));
    EXPECT_TRUE(Contains(s.host.Transcript(), "am Ende des LVs aufgelistet"));
}

TEST(LvImport, AFourthDecimalIsNotDroppedSilently) {
    ImportingApp s;
    // What counts is whether digits are lost, not how many are written: 0.0070 has four decimals
    // but equals 0.007, so no message appears.
    ASSERT_TRUE(s.Open(XmlLv(Item(1, "<Qty>98765432.101</Qty><QU>m</QU><UP>0.0070</UP>"))));
    EXPECT_EQ(s.host.Transcript(), "");
    // 0.0125 cannot be held in three decimals, so the document has to say that it was rounded.
    ASSERT_TRUE(s.Open(XmlLv(Item(1, "<Qty>1000</Qty><QU>m</QU><UP>0.0125</UP>"))));
    EXPECT_TRUE(Contains(s.Words(), "gerundet"));
}

TEST(LvImport, RoundedPositionsAreNamedInOneMessage) {
    ImportingApp s;
    std::string items;
    for (int number = 1; number <= 6; ++number) {
        // Item 4 fits into three decimals and splits the rounded ones into the runs 1 to 3 and 5
        // to 6, which the message names by their ends.
        items += Item(number, std::string("<Qty>") + (number == 4 ? "1.5" : "1.2345") + "</Qty><QU>m</QU>");
    }
    ASSERT_TRUE(s.Open(XmlLv(items), "lv.x86"));
    std::string words = s.Words();
    EXPECT_TRUE(Contains(words,
                         "\nVUN LV-Info: Mengen oder Einheitspreise der Positionen 1.01. 1 bis 1.01. 3, 1.01. 5 "
                         "bis 1.01. 6 wurden auf drei Nachkommastellen gerundet!\n"))
        << words;
    // First and last place of the word are the same, so there is one message and not one for each
    // position.
    EXPECT_EQ(words.find("gerundet"), words.rfind("gerundet"));

    // Every other position rounded: twenty runs are named, the rest counted.
    items.clear();
    // The odd numbers from 1 to 43 are rounded, which makes 22 runs of one position each. The
    // twentieth is 39, so 41 and 43 are left for "2 weitere".
    for (int number = 1; number <= 44; ++number) {
        items += Item(number, std::string("<Qty>") + (number % 2 == 1 ? "2.0001" : "2") + "</Qty><QU>m</QU>");
    }
    ASSERT_TRUE(s.Open(XmlLv(items), "lv.x86"));
    words = s.Words();
    EXPECT_TRUE(Contains(words, ", 1.01. 37, 1.01. 39 und 2 weitere wurden auf drei Nachkommastellen gerundet!\n"))
        << words;
    EXPECT_EQ(words.find("gerundet"), words.rfind("gerundet"));
}

TEST(LvImport, OpensOrdersInvoicesAndQuantityDeterminations) {
    const std::filesystem::path fixtures = test::SourcePath("tests/import/lv/gaebxml/fixtures");
    ImportingApp s;
    // The order matters: the two checks behind the loop look at the document opened last, which is
    // order.x93.
    for (const char* name : {"invoice.x89", "takeoff.x31", "order.x93"}) {
        ASSERT_TRUE(s.Doc().OpenFile(fixtures / name, {})) << name;
        EXPECT_FALSE(s.Positions().empty()) << name;
        EXPECT_FALSE(Contains(s.Words(), "nicht vollständig eingelesen"));
    }
    EXPECT_TRUE(Contains(s.Words(), "\nVUN LV-Info: Kunde Müller Bau GmbH\n"));
    EXPECT_TRUE(Contains(s.Words(), "\n<FremdOz> '010010'\n"));
}

TEST(LvImport, EscKeepsTheLinesSoFarAndSaysSo) {
    ImportingApp s;
    // Esc is simulated at the 40th time the import asks for it, well before the 200 positions are
    // through. The bounds below leave room for how often it asks.
    s.host.escapeAtPoll = 40;
    ASSERT_TRUE(s.Open(XmlLv(ManyItems(200)), "lv.x86"));
    EXPECT_GT(s.Positions().size(), 10U);
    // Open() still succeeds, and the positions read so far stay in the document; the notice must
    // be its last line. The progress display has to be closed on this way out too.
    EXPECT_LT(s.Positions().size(), 40U);
    EXPECT_TRUE(s.Words().ends_with("wurde nicht vollständig eingelesen!\n"));
    EXPECT_EQ(s.host.openProgressDisplays, 0);
}

TEST(LvImport, ObjectsAreCollectedWithoutTheDocumentAndOutliveTheBridge) {
    ImportingApp s;
    // Declared outside the block on purpose: the bridge is destroyed at its end, and the objects
    // are looked at after that.
    LvObjectList objects;
    LvMessages messages;
    {
        CGenericImportDriver bridge("GENERIC", AllLvImportDrivers());
        ASSERT_TRUE(bridge.Init());
        ASSERT_TRUE(bridge.ImportObjects(test::WriteFile(s.folder / "lv.x86", XmlLv(ManyItems(2))), DocTypeCode::Auto,
                                         objects, messages));
    }
    // The header, the lot, its section and the two positions. The cast below relies on the header
    // being the first of them.
    ASSERT_EQ(objects.size(), 5U);
    EXPECT_EQ(static_cast<const CVunLvHeader&>(*objects[0]).source.userObject, nullptr);
    for (const auto& object : objects) {
        // No document takes part in this import, so none of the objects may be tied to one, and
        // the document of the application stays empty.
        EXPECT_EQ(object->userObject, nullptr);
    }
    EXPECT_EQ(s.Doc().GetLineCount(), 0);
}

// Runs the program as a process of its own, so a test sees its output, its status and the files
// left behind. The input has no extension that could tell its format. Input and output keep their
// names, so a second run in the same folder overwrites the input.
test::ProcessResult ConvertInBatch(const test::TempDir& folder, std::string_view bytes) {
    return test::RunKavro(
        {"-b", "-i", test::WriteFile(folder / "lv", bytes), "-o", folder / "out.d83", "-O", "GAEB90"});
}

TEST(LvImport, ABatchRunEndsOnAFileThatCannotBeReadWhole) {
    const std::string xml = XmlLv(ManyItems(30));
    // The sections LV, Vergabe and GAEB are opened but not closed, so the text ends in the middle
    // of the LV although its position is complete.
    const std::string gaeb2000 =
        "#begin[GAEB]\r\n#begin[GAEBInfo]\r\n[Version]1.2[end]\r\n#end[GAEBInfo]\r\n#begin[Vergabe]\r\n[DP]83[end]\r\n"
        "#begin[LV]\r\n#begin[LVInfo]\r\n#begin[LVGlied]\r\n[Typ]Position[end]\r\n[Laenge]4[end]\r\n#end[LVGlied]\r\n"
        "#end[LVInfo]\r\n#begin[Position]\r\n[OZ]0010[end]\r\n[Menge]1[end]\r\n#end[Position]\r\n";
    // Four ways of not being readable whole: a version that is refused, XML cut in half, sections
    // left open, and an RTF text without its closing brace. Each must name its reason in the
    // output.
    const std::pair<std::string, const char*> cases[] = {
        {XmlLv(ManyItems(1), "3.4"), "3.4"},
        {xml.substr(0, xml.size() / 2), "E: "},
        {gaeb2000, "E: "},
        {"{\\rtf1 abc\\par def", "W: Unerwartete Dateiende"},
    };
    const test::TempDir folder;
    for (const auto& [bytes, message] : cases) {
        const test::ProcessResult run = ConvertInBatch(folder, bytes);
        EXPECT_EQ(run.status, kExitFailure);
        EXPECT_TRUE(Contains(run.output, message));
        // The run must have ended in the import, and not at some later step.
        EXPECT_FALSE(Contains(run.output, "im Batch-Modus"));
        // The folder is shared by the cases, so a file written by one of them would show in those
        // after it as well.
        EXPECT_FALSE(std::filesystem::exists(folder / "out.d83"));
    }
}

TEST(LvImport, ABatchRunLogsThatAGaeb90FileIsCut) {
    const test::TempDir folder;
    // The whole file is converted first, to show that the warning below comes from the cut and not
    // from the LV itself.
    EXPECT_FALSE(Contains(ConvertInBatch(folder, Gaeb90Lv()).output, "W: Fehler"));
    const std::string log = ConvertInBatch(folder, Gaeb90Lv().substr(0, 6 * 82)).output;
    EXPECT_TRUE(Contains(log, "W: Fehler"));
    EXPECT_TRUE(Contains(log, "\nW: Zeile 6, Zeilenart 99"));
}

// An ÖNORM A2063 LV of one position, in the plain form that its reader takes without Xerces-C.
std::string SmallOnlv() {
    // The text starts right behind the opening parenthesis, since an XML declaration may stand
    // nowhere but at the very beginning of a file.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<onlv xmlns="http://www.oenorm.at/schema/A2063/2015-07-15">
<metadaten><erstelltam>2026-12-28T10:00:00</erstelltam><dateiname>a</dateiname><programmsystem>Ausschreibung</programmsystem>
<programmversion>7.1</programmversion></metadaten>
<angebots-lv><kenndaten><lvcode>C-1</lvcode><vorhaben>Halle</vorhaben><lvbezeichnung>Rohbau</lvbezeichnung>
<auftraggeber><firma><name>Gemeinde</name></firma></auftraggeber><preisanteilmodell><keinepreisanteile/></preisanteilmodell>
<wkz>EUR</wkz></kenndaten>
<gliederung-lg><preiserstellungsverfahren>Preisangebotsverfahren</preiserstellungsverfahren><svb/><lg-liste>
<lg nr="01"><lg-eigenschaften><ueberschrift>L</ueberschrift></lg-eigenschaften><ulg-liste><ulg nr="02">
<ulg-eigenschaften><ueberschrift>U</ueberschrift></ulg-eigenschaften><positionen><grundtextnr nr="03">
<ungeteilteposition mfv="A"><pos-eigenschaften><stichwort>P</stichwort><einheit>m</einheit>
<leistungsteil>1</leistungsteil><lvmenge>2.00</lvmenge></pos-eigenschaften></ungeteilteposition>
</grundtextnr></positionen></ulg></ulg-liste></lg></lg-liste></gliederung-lg></angebots-lv></onlv>
)";
}

// Loading Xerces-C or ODBC costs a run more than reading a small LV, so the drivers that need them come when a file
// gets to them.
TEST(LvImport, LoadsTheDriversOfXercesAndOdbcOnlyForAFileThatGetsToThem) {
    // RTLD_NOLOAD makes dlopen() report a library that is already in the process without loading
    // it, so asking does not bring about what is being tested.
    const auto loaded = [](const char* plugin) {
        return dlopen((os::LibraryFolder() / plugin).c_str(), RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    };
    ImportingApp s;
    // The steps go from files that need few libraries to those that need more. A library that is
    // loaded remains visible to later checks, so a file that brings one must come after the checks
    // that it is absent.
    ASSERT_TRUE(s.Open(Gaeb90Lv(), "lv.d83"));
    ASSERT_TRUE(s.Open(XmlLv(ManyItems(1)), "lv.x86"));
    // A text is probed by every driver, and these tell without their libraries that it is none of theirs.
    ASSERT_TRUE(s.Open("01.10  Aushub <Boden>\n", "lv.txt"));
    EXPECT_FALSE(loaded("KavroXmlImport.so"));
    EXPECT_FALSE(loaded("KavroKjeImport.so"));
    EXPECT_FALSE(loaded("KavroOnrmXmlImport.so"));

    // The A2063 driver is a plug-in of its own, whose reader takes a plain file whole without Xerces-C.
    ASSERT_TRUE(s.Open(SmallOnlv(), "lv.onlv")) << s.host.Transcript();
    // The plug-in must be there now, while its part for Xerces-C must not: this separates reading
    // by its own reader from falling back on the library.
    EXPECT_TRUE(loaded("KavroOnrmXmlImport.so"));
    EXPECT_FALSE(loaded("libVunOnrmXmlXerces.so"));
    EXPECT_FALSE(loaded("libframework_xml.so"));
    EXPECT_FALSE(loaded("KavroXmlImport.so"));

    // Our XML reads a file that is valid by its schema by itself; Xerces-C comes only for one that is left to it, as
    // a file under _VUNLV is, and the drivers of Xerces-C do not come for either.
    const std::string content =
        "<kennung>VUN-Kavro XML</kennung><progsystem>P</progsystem><projekt/><lv><dp>83</dp><lvinfo><lvname>N"
        "</lvname><lvbezeichnung>B</lvbezeichnung><ozmaske><gaeb90>1122PPPP</gaeb90></ozmaske></lvinfo>"
        "<positionsliste><position><oz><formatiert>01.01.0010</formatiert></oz></position></positionsliste></lv>";
    // Both files get the same content and namespace and differ in the name of the root element
    // alone, so what is loaded for the second and not for the first is due to that name.
    const auto vunXml = [&](std::string_view root) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + std::string(root) +
               " xmlns=\"http://vun.example/VUN-Kavro/VUNLV\">" + content + "</" + std::string(root) + ">";
    };
    ASSERT_TRUE(s.Open(vunXml("VUNLV"), "lv.xml")) << s.host.Transcript();
    EXPECT_EQ(s.Positions().size(), 1U);
    EXPECT_TRUE(loaded("KavroVunXmlImport.so"));
    EXPECT_FALSE(loaded("KavroVunXmlXerces.so"));
    EXPECT_FALSE(loaded("libframework_xml.so"));
    EXPECT_FALSE(loaded("KavroXmlImport.so"));

    ASSERT_TRUE(s.Open(vunXml("_VUNLV"), "unchecked.xml")) << s.host.Transcript();
    EXPECT_EQ(s.Positions().size(), 1U);
    EXPECT_TRUE(loaded("KavroVunXmlXerces.so"));
    EXPECT_FALSE(loaded("KavroXmlImport.so"));
    EXPECT_FALSE(loaded("KavroKjeImport.so"));
}

// A record of an LB StB-By catalogue with its line end.
std::string LbRecord(int number, std::string_view key, std::string_view text = {}) {
    return test::LbRecord(number, key, text) + "\r\n";
}

TEST(LvImport, NamesTheSourceOfEachFormat) {
    ImportingApp s;
    // The type, the version, the time of creation and the program come from the file's metadata.
    // The time is shown in German order and without seconds, the program with its version in
    // brackets.
    ASSERT_TRUE(s.Open(SmallOnlv(), "lv.onlv")) << s.host.Transcript();
    EXPECT_TRUE(Contains(s.Words(), "Datei-Typ ÖNORM A2063\n"));
    EXPECT_TRUE(Contains(s.Words(), "\nVUN LV-Info: Version "));
    EXPECT_TRUE(Contains(s.Words(), " Datei erstellt am 28.12.2026 10:00\n"));
    EXPECT_TRUE(Contains(s.Words(), " von Programm Ausschreibung [7.1]\n"));

    // Our own format is named by the program that wrote it.
    const std::string vunXml =
        "<?xml version='1.0' encoding='UTF-8'?><_VUNLV xmlns='http://vun.example/VUN-Kavro/VUNLV'><kennung>VUN-Kavro "
        "XML</kennung><progsystem>Kalkulation 9</progsystem><projekt/><lv><dp>83</dp><lvinfo><lvname>N</lvname>"
        "<ozmaske><gaeb90>1122PPPP</gaeb90></ozmaske></lvinfo><positionsliste><position><oz>"
        "<formatiert>01.01.0010</formatiert></oz></position></positionsliste></lv></_VUNLV>";
    ASSERT_TRUE(s.Open(vunXml, "lv.xml")) << s.host.Transcript();
    // The name is taken from progsystem, not from kennung, which says "VUN-Kavro XML" here.
    EXPECT_TRUE(Contains(s.Words(), "\nVUN LV-Info: Datei-Typ Kalkulation 9\n"));
    EXPECT_TRUE(Contains(s.Words(), " Programm Kalkulation 9\n"));
}

TEST(LvImport, AnLbStBByCatalogueKeepsNoLvObjects) {
    ImportingApp s;
    ASSERT_TRUE(s.Open(LbRecord(0, "         010599", "Katalog") + LbRecord(1, "000", "Vorbemerkung") +
                           LbRecord(2, "123", "Wand") + LbRecord(3, "99999999999"),
                       "lb.txt"))
        << s.host.Transcript();
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::LbStbBy);
    EXPECT_TRUE(Contains(s.Words(), "\nWand\n"));
    // The text has reached the document, as "Wand" shows, yet no LV object was kept for it.
    EXPECT_TRUE(s.Doc().LvObjects().All().empty());

    // The next import keeps its objects again.
    ASSERT_TRUE(s.Open(Gaeb90Lv(), "lv.d83"));
    EXPECT_FALSE(s.Doc().LvObjects().All().empty());
}

// The drivers behind the GAEB ones are asked in a fixed order: LB StB-By before UGL, whose probe looks for its head
// record anywhere in the file.
TEST(LvImport, OfTwoDriversThatClaimAFileTheFirstInTheOrderReadsIt) {
    // A UGL head record: KOP at the start, blanks up to place 116 and the version behind them. It
    // goes behind the records of the catalogue, so both drivers have something to recognise.
    std::string ugl(116, ' ');
    ugl.replace(0, 3, "KOP").append("04.00\r\n");
    ImportingApp s;
    s.Open(LbRecord(0, "         010599", "Katalog") + LbRecord(1, "000", "Vorbemerkung") + ugl, "lv.001");
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::LbStbBy);
}

TEST(LvImport, TellsWhatCannotBeXmlByItsFirstBytes) {
    const test::TempDir folder;
    // True means that XML cannot be ruled out, not that the file is XML. An empty file and one of
    // blanks count as possible; a first character other than "<" after a byte order mark and white
    // space rules it out. The texts with NUL bytes need their length given, as a string_view would
    // otherwise end at the first one.
    const std::pair<std::string_view, bool> cases[] = {
        {"<?xml version='1.0'?><a/>", true},
        {"\xEF\xBB\xBF \r\n\t<a/>", true},
        {std::string_view("\xFF\xFE<\0a\0/\0>\0", 8), true},
        {std::string_view("\0<\0a", 4), true},
        {"\x4C\x6F\xA7\x94", true},
        {"", true},
        {"   ", true},
        {"LV Rohbau\n<a/>", false},
        {"{\\rtf1 <a/>}", false},
        {"\xEF\xBB\xBFx<a/>", false},
        {"00GAEB90 ...", false},
    };
    for (const auto& [bytes, mayBe] : cases) {
        EXPECT_EQ(MayBeXml(test::WriteFile(folder / "lv", bytes)), mayBe) << bytes;
    }
    // A folder and a missing file give false, unlike an empty file, so a path that cannot be read
    // is not passed on as possible XML.
    EXPECT_FALSE(MayBeXml(folder.Path()));
    EXPECT_FALSE(MayBeXml(folder / "missing"));
}

TEST(LvImport, EachLineOfAFaultIsAnInformationLine) {
    ImportingApp s;
    // The same cut as in the batch test above, here opened in the application: Open() succeeds,
    // and the message of several lines is split so that each has the prefix of an information
    // line.
    ASSERT_TRUE(s.Open(Gaeb90Lv().substr(0, 6 * 82), "lv.d83"));
    EXPECT_TRUE(Contains(s.Words(), "\nVUN LV-Info: Fehler"));
    EXPECT_TRUE(Contains(s.Words(), "\nVUN LV-Info: Zeile 6, Zeilenart 99"));
}

}  // namespace
