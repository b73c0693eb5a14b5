// Real tenders through the suite's own XML format and back, on the built program.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "base/strings.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// The tests run the built program as a process and judge it by its exit status, its messages and
// the files it leaves. Most go out to m_xml first and then feed that file to a second run.
// googletest makes a new fixture object for each test, so no test sees the files of another.
class VunXmlRoundTrip : public testing::Test {
protected:
    // The extra arguments go behind the fixed ones. Tests that look for notes pass no -log and
    // find them in the output of the result.
    static test::ProcessResult Convert(const fs::path& input, const fs::path& output, const std::string& driver,
                                       const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments{"-b", "-i", input, "-o", output, "-O", driver};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::RunKavro(arguments);
    }

    // Lines whose text begins with two blanks: the blanks must come back.
    static int IndentedTexts(const fs::path& file) {
        // A line counts once if a ">" is directly followed by two blanks. Indentation in front of
        // a tag does not count: "  <a>x</a>" adds nothing, "  <a>  x</a>" adds one.
        int count = 0;
        // The loop walks through string_views, so the bytes need a named string that lives until
        // the loop ends.
        const std::string text = test::ReadFile(file);
        for (const std::string_view line : Split(text, '\n')) {
            count += line.find(">  ") != std::string_view::npos ? 1 : 0;
        }
        return count;
    }

    // Must stay declared before m_xml, whose initializer uses it: members are initialized in the
    // order of their declaration.
    test::TempDir m_folder;
    fs::path m_xml = m_folder / "r.xml";
};

// Each tender reaches GAEB DA XML on two roads, directly and by way of the suite's XML. The two
// results are compared with each other, not with the input, so what the GAEB export itself changes
// does not count as a loss of the XML format.
TEST_F(VunXmlRoundTrip, RealTendersComeBackAsTheyWere) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const char* name : {"lv39656.d83", "rohbau.p83", "texterstellung.x81", "bauausfuehrung.x84"}) {
        SCOPED_TRACE(name);
        // The copy keeps the name of the sample and with it the extension, which differs from
        // sample to sample.
        const fs::path input = test::WriteFile(m_folder / name, test::ReadFile(test::ReferenceSample(name)));
        // The output names are the same in every round. The ASSERTs on the status end the test
        // when a run fails, so a file of the round before is not taken for a new one.
        const fs::path direct = m_folder / "d.x83";
        const fs::path back = m_folder / "b.x83";
        const fs::path again = m_folder / "r2.xml";
        ASSERT_EQ(Convert(input, direct, "GAEBDAXML").status, 0);
        const test::ProcessResult exported = Convert(input, m_xml, "XML");
        ASSERT_EQ(exported.status, 0);

        // xmllint ends with 0 only if the file is well-formed and valid against the schema;
        // --noout keeps it from printing the document. A failure is recorded, but the way back is
        // still tried.
        const test::ProcessResult valid = test::RunProcess(
            {"xmllint", "--noout", "--schema", test::SourcePath("src/import/lv/xml/vunlv/VUNLV.xsd"), m_xml});
        EXPECT_EQ(valid.status, 0);

        const fs::path log = m_folder / "b.log";
        ASSERT_EQ(Convert(m_xml, back, "GAEBDAXML", {"-log", log}).status, 0);
        // A missing log counts as an empty one, so a run that writes no log passes here.
        EXPECT_THAT(fs::exists(log) ? test::ReadFile(log) : "", Not(HasSubstr("Fehler")));
        const test::ProcessResult comparison = test::RunLvCheck({"compare", direct, back});
        EXPECT_EQ(comparison.status, 0);

        // A second export from the XML itself shows whether import and export keep leading blanks.
        // If the import trimmed them, the new file would have fewer such lines than the first.
        ASSERT_EQ(Convert(m_xml, again, "XML").status, 0);
        EXPECT_EQ(IndentedTexts(again), IndentedTexts(m_xml));
    }
}

// An input that breaks off must end the run with status 3 and an error line, and must not leave a
// partial result under the output name.
TEST_F(VunXmlRoundTrip, HalfAFileEndsTheRun) {
    ASSERT_EQ(Convert(test::SourcePath("tests/app/fixtures/discounts.x86"), m_xml, "XML").status, 0);
    const std::string whole = test::ReadFile(m_xml);
    // Cut in the middle, the document lacks the end tag of its root element, so it cannot be
    // well-formed XML.
    const fs::path half = test::WriteFile(m_folder / "half.xml", whole.substr(0, whole.size() / 2));
    const test::ProcessResult result = Convert(half, m_folder / "h.x83", "GAEBDAXML");
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.output, HasSubstr("E: "));
    EXPECT_FALSE(fs::exists(m_folder / "h.x83"));
}

// The document names a file as its document type and a local address as the place of its schema.
// Both really exist and are observed, so an attempt to open the one or to connect to the other
// would leave a trace.
TEST_F(VunXmlRoundTrip, ReadsNoFileAndNoAddressThatTheDocumentNames) {
    ASSERT_EQ(Convert(test::SourcePath("tests/app/fixtures/discounts.x86"), m_xml, "XML").status, 0);
    // Written before the watch is set, so that this write causes no event of its own.
    const fs::path named = test::WriteFile(m_folder / "s", "<!ENTITY x 'y'>");
    // Without IN_NONBLOCK the read at the end would wait forever in the good case, in which there
    // is no event.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(inotify_add_watch(watch, named.c_str(), IN_OPEN), 0);
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // The port is not named and is therefore 0, which lets the system choose a free one.
    // getsockname then writes the chosen port into the same structure, from which the schema
    // address below takes it.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // The system completes connections to a listening socket without an accept. One made during
    // the conversion would wait in the queue and be found afterwards.
    ASSERT_EQ(listen(server, 8), 0);

    std::string text = test::ReadFile(m_xml);
    const std::size_t root = text.find("<VUNLV ");
    // Seven characters are the length of "<VUNLV ", so the attributes land directly behind the
    // name of the root element. The edits go from back to front: this one leaves root valid for
    // the document type, and the declaration at the start, whose length may change, comes last.
    text.insert(root + 7,
                "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:schemaLocation='"
                "http://vun.example/VUN-Kavro/VUNLV http://127.0.0.1:" +
                    std::to_string(ntohs(address.sin_port)) + "/VUNLV.xsd' ");
    // './s' is relative to the document, and named.xml lies in the same folder as the watched
    // file.
    text.insert(root, "<!DOCTYPE VUNLV SYSTEM './s'>\r\n");
    text.replace(0, text.find("?>") + 2, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const fs::path input = test::WriteFile(m_folder / "named.xml", text);
    const test::ProcessResult result = Convert(input, m_folder / "n.x83", "GAEBDAXML");
    // The document type does not make the file unreadable: the run succeeds, and a note says that
    // the check against the schema was left out for it.
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("Dokumenttyp und wird deshalb nicht gegen das Schema VUNLV.xsd geprüft"));

    char event[1024];
    // Watch and socket were set up under ASSERTs, so a negative result here means that no event
    // and no connection is waiting.
    EXPECT_LT(read(watch, event, sizeof event), 0);
    EXPECT_LT(accept(server, nullptr, nullptr), 0);
    close(watch);
    close(server);
}

TEST_F(VunXmlRoundTrip, AUglOfferBecomesATradeDocument) {
    // Builds a record of fixed columns, counted from 1. Each text replaces as many blanks as it is
    // long, so later columns do not move: {24, "ART-1"} fills columns 24 to 28.
    const auto record = [](std::initializer_list<std::pair<int, std::string>> fields) {
        std::string line(200, ' ');
        for (const auto& [column, text] : fields) {
            line.replace(column - 1, text.size(), text);
        }
        // Blanks at the end are cut off, so a record ends with its last filled column.
        return line.substr(0, line.find_last_not_of(' ') + 1) + "\r\n";
    };
    // Numbers stand without a decimal point: 00000012500 has to come out as 12.500 and 00000012345
    // as 123.45. Only the second item has a field in column 181, and it has no price.
    const fs::path offer = test::WriteFile(
        m_folder / "angebot.001", record({{1, "KOP"}, {24, "AN"}, {26, "ANF-1"}, {114, "EUR"}, {117, "04.00"}}) +
                                      // 123,45 per 100 m
                                      record({{1, "POA"},
                                              {24, "ART-1"},
                                              {39, "00000012500"},
                                              {50, "Kabel NYM"},
                                              {130, "00000012345"},
                                              {141, "2"},
                                              {142, "00000001543"},
                                              {182, "H"},
                                              {184, "m"}}) +
                                      record({{1, "POA"},
                                              {24, "ART-2"},
                                              {39, "00000001000"},
                                              {50, "Kabel NYY"},
                                              {181, "A"},
                                              {182, "H"},
                                              {184, "m"}}));
    const test::ProcessResult result = Convert(offer, m_xml, "XML");
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(test::ReadFile(m_xml),
                AllOf(HasSubstr("<dp>94</dp>"), HasSubstr("<menge>12.500</menge>"), HasSubstr("<material_position>"),
                      HasSubstr("<netto_preis>123.45</netto_preis>"), HasSubstr("<preisbasis>100.00</preisbasis>"),
                      HasSubstr("<artikelnr>ART-1</artikelnr>"), HasSubstr("<art>alternativ</art>")));

    // The supplier's article number and the alternative item come through the format as they go directly.
    const fs::path direct = m_folder / "direct.x94";
    const fs::path back = m_folder / "back.x94";
    ASSERT_EQ(Convert(offer, direct, "GAEBDAXML").status, 0);
    ASSERT_EQ(Convert(m_xml, back, "GAEBDAXML").status, 0);
    // Both roads must meet the same expectations. "<ArtNo>" with its opening bracket does not
    // match inside "<SupplierArtNo>", so the last condition fails only if the number also turns up
    // in the other element.
    for (const fs::path& file : {direct, back}) {
        SCOPED_TRACE(file.filename().string());
        const std::string lv = test::ReadFile(file);
        EXPECT_THAT(lv, AllOf(HasSubstr("<SupplierArtNo>ART-1</SupplierArtNo>"),
                              HasSubstr("<SupplierArtNo>ART-2</SupplierArtNo>"),
                              HasSubstr("<ItemChara>alternate</ItemChara>"), Not(HasSubstr("<ArtNo>"))));
    }
}

// The format has no numbers of alternative groups, leaves out positions that are not applicable, has no mark for a
// group that is not, no change orders and no catalogue assignments (also of sub-descriptions and partial quantities,
// named by their position; of notes and execution descriptions, named by their group; of the head, with its change
// order and its catalogues), no partial quantities, and has fields of a fixed width: one note for each, naming the
// positions as their file shows them, also where they skip a level.
TEST_F(VunXmlRoundTrip, WhatTheFormatCannotHoldIsNamed) {
    // The marks are raw XML placed in front of the quantity. The ID is "P" and the number, which
    // is how the IDRef values further down name a position.
    const auto item = [](std::string_view number, std::string_view marks, std::string_view text,
                         std::string_view unit = "St") {
        return "<Item ID=\"P" + std::string(number) + "\" RNoPart=\"" + std::string(number) + "\">" +
               std::string(marks) + "<Qty>1.000</Qty><QU>" + std::string(unit) +
               "</QU><Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>" + std::string(text) +
               "</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>";
    };
    const std::string level = "<BoQBkdn><Type>BoQLevel</Type><Length>2</Length></BoQBkdn>";
    // Declares the catalogue K to which each copy of assign refers.
    const std::string ctlg =
        "<Ctlg><CtlgID>K</CtlgID><CtlgType>DIN 276-1:2008-12</CtlgType><CtlgName>Kostengruppen</CtlgName></Ctlg>";
    const std::string assign = "<CtlgAssign><CtlgID>K</CtlgID><CtlgCode>363</CtlgCode></CtlgAssign>";
    // In the second round two group levels are declared, but the positions still stand directly in
    // a group of the first. The expected notes are the same for both, so a skipped level must
    // leave no gap in a number: 01.001.
    for (const std::string& levels : {level, level + level}) {
        SCOPED_TRACE(levels);
        // Most positions carry one thing that the format cannot hold. 004 carries two, a reference
        // and the unit "Stueck", which is too long for its field, and so appears in two notes. 009
        // has its assignment only on the partial quantity, and is still to be named for it.
        const fs::path input = test::WriteFile(
            m_folder / "alt.x83",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA83/3.3\">"
            "<GAEBInfo><Version>3.3</Version></GAEBInfo><PrjInfo><NamePrj>P</NamePrj>" +
                assign + "</PrjInfo><Award><DP>83</DP><BoQ><BoQInfo><Name>LV</Name><CONo>3</CONo>" + levels +
                "<BoQBkdn><Type>Item</Type><Length>3</Length></BoQBkdn>" + ctlg + assign +
                "</BoQInfo><BoQBody><BoQCtgy RNoPart=\"01\"><LblTx><p><span>Titel</span></p></LblTx>" + assign +
                "<BoQBody><Itemlist><Remark ID=\"R1\"><Description><CompleteText><DetailTxt><Text><p><span>Hinweis"
                "</span></p></Text></DetailTxt></CompleteText></Description>" +
                assign + "</Remark>" + item("001", "<ALNGroupNo>1</ALNGroupNo><ALNSerNo>0</ALNSerNo>", "Grund") +
                item("002", "<ALNGroupNo>1</ALNGroupNo><ALNSerNo>2</ALNSerNo>", "Alternative") +
                item("003", "<NotAppl>Yes</NotAppl>", "Entfallen") +
                item("004", "<RefDescr>Rep</RefDescr><RefRNo IDRef=\"P001\"/>", "Normal", "Stueck") +
                "<MarkupItem RNoPart=\"005\"><MarkupType>ListInSubQty</MarkupType><MarkupSubQty><RefItem "
                "IDRef=\"P004\"/></MarkupSubQty></MarkupItem><MarkupItem RNoPart=\"006\"><MarkupType>AllInCat"
                "</MarkupType></MarkupItem>" +
                item("007", "<CONo>1</CONo><COStatus>Offered</COStatus>", "Nachtrag") +
                "<Item RNoPart=\"008\"><Qty>1.000</Qty><QU>St</QU>" + assign +
                "<Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>Zugeordnet</span></p>"
                "</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description><SubDescr><SubDNo>1</SubDNo>"
                "<Description><CompleteText><DetailTxt><Text><p><span>Teil</span></p></Text></DetailTxt>"
                "</CompleteText></Description>" +
                assign + "</SubDescr></Item><Item RNoPart=\"009\"><Qty>2.000</Qty><QtySplit><Qty>2.000</Qty>" + assign +
                "</QtySplit><QU>m</QU><Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>"
                "Geteilt</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>"
                "</Itemlist></BoQBody></BoQCtgy><BoQCtgy RNoPart=\"02\"><LblTx><p><span>Rest</span></p></LblTx>"
                "<CONo>2</CONo><COStatus>Offered</COStatus><NotApplBoQ>Yes</NotApplBoQ><BoQBody><Itemlist>" +
                item("001", "", "Bleibt") +
                "<PerfDescr ID=\"A1\"><PerfNo>1</PerfNo><PerfLbl>Art</PerfLbl><Description><CompleteText><DetailTxt>"
                "<Text><p><span>Ausführung</span></p></Text></DetailTxt></CompleteText>" +
                assign + "</Description></PerfDescr></Itemlist></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>");
        const test::ProcessResult result = Convert(input, m_xml, "XML");
        // Losses are notes, not errors: the run still ends with 0.
        ASSERT_EQ(result.status, 0);
        // Each expected text runs from the wording to the line break, so its list must be
        // complete: a further number, such as 01.006 behind 01.005, would break the match.
        EXPECT_THAT(result.output,
                    AllOf(HasSubstr("Das XML-Format kennt keine Nummern von Alternativgruppen; sie werden beim "
                                    "Einlesen neu vergeben: 01.001, 01.002\n"),
                          HasSubstr("Entfallene Positionen werden im XML-Format nicht ausgegeben: 01.003\n"),
                          HasSubstr("Das XML-Format kennt keine entfallenden Gruppen; sie werden ohne die "
                                    "Kennzeichnung ausgegeben: 02\n"),
                          HasSubstr("Im XML-Format auf die Länge ihres Feldes gekürzt wurden: einheit 01.004\n"),
                          HasSubstr("Das XML-Format kennt keine Verweise auf eine Bezugsposition oder "
                                    "Ausführungsbeschreibung; sie werden nicht ausgegeben: 01.004\n"),
                          HasSubstr("Das XML-Format gibt die Liste der Positionen, auf die ein Zuschlag gilt, nicht "
                                    "aus; beim Einlesen gilt er für keine Position: 01.005\n"),
                          HasSubstr("Das XML-Format kennt keine Nachträge; Nachtragsnummer und -status werden nicht "
                                    "ausgegeben: 01.007, 02\n"),
                          HasSubstr("Das XML-Format kennt keine Katalogzuordnungen; sie werden nicht ausgegeben an "
                                    "(auch an Unterbeschreibungen und Teilmengen): 01, 01.008, 01.009\n"),
                          HasSubstr("Das XML-Format kennt keine Katalogzuordnungen an Hinweistexten und "
                                    "Ausführungsbeschreibungen; sie werden nicht ausgegeben an denen in (LV: außerhalb "
                                    "der Gruppen): 01 bis 02\n"),
                          HasSubstr("Das XML-Format kennt keine Teilmengen; sie werden nicht ausgegeben, die Menge der "
                                    "Position bleibt: 01.009\n"),
                          HasSubstr("Das XML-Format hat im Kopf keinen Platz für diese Angaben; sie werden nicht "
                                    "ausgegeben: Katalogzuordnungen des LV, Katalogzuordnungen des Projekts, "
                                    "Nachtragsnummer und -status des LV, Liste der Kataloge\n")));
        // Position 003 is gone with its text, while "Bleibt" shows that group 02, marked as not
        // applicable, keeps its position.
        EXPECT_THAT(test::ReadFile(m_xml),
                    AllOf(HasSubstr("Normal"), HasSubstr("Bleibt"), Not(HasSubstr("Entfallen"))));
    }
}

// The label of a partner file's unit-price shares is no unit of time.
TEST_F(VunXmlRoundTrip, ThePartnersShareLabelIsNoTimeUnit) {
    // The K06 record holds "EP" and behind it the names of two shares, Lohn and Material; its
    // other fields are empty.
    const fs::path offer =
        test::WriteFile(m_folder / "angebot.qvo",
                        "000;VUN;1.0\r\nK00;84;M;;;;;;1122PPPP;\r\nK06;EP;Lohn;Material;;\r\n"
                        "P01;01010010;;;;;12500;;m3;;01.0010\r\nP10;01010010;;56250;4500;1000;3500\r\n"
                        "999;;56250\r\n");
    const test::ProcessResult result = Convert(offer, m_xml, "XML");
    ASSERT_EQ(result.status, 0);
    // With the ">" in front, the name must be the whole content of its element. No zeiteinheit
    // element may appear at all, whatever its content.
    EXPECT_THAT(test::ReadFile(m_xml), AllOf(HasSubstr(">Lohn</bez_epanteil1>"), HasSubstr(">Material</bez_epanteil2>"),
                                             Not(HasSubstr("<zeiteinheit>"))));
}

}  // namespace
