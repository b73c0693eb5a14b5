/*
 * Writes small A2063 files into a temporary folder, reads them through the VunOnrmXmlImp functions
 * and checks the elements, texts and messages that come out. Document sets the properties a test
 * is about into the one position of a complete frame. The calls have a fixed order: open, header,
 * then one element after another, with texts asked for while the walk stands on their element, and
 * a close when the file is done with. Messages gather in the handle and are fetched with
 * ImpMessages. ReadAll turns a whole reading into lines, so that the reader's own way and the way
 * through Xerces can be compared.
 */
#include <gmock/gmock.h>

#include <ranges>

#include "onorm/a2063/error_list.h"
#include "onorm/a2063/onorm_xml.h"
#include "onorm_xml_test.h"
#include "support/files.h"

using namespace onorm_test;

namespace {

// Ends inside the open pos-eigenschaften of the only position, right behind its keyword P.
// Whatever a test adds therefore follows that keyword, and a stichwort of its own is already the
// second. The three nr="01" of group, subgroup and base text make up the OZ 010101 that messages
// name.
constexpr std::string_view kHead =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<onlv xmlns="http://www.oenorm.at/schema/A2063/2015-07-15">
<metadaten><erstelltam>2026-12-28T10:00:00</erstelltam><dateiname>a</dateiname><programmsystem>p</programmsystem>
<programmversion>1</programmversion></metadaten>
<ausschreibungs-lv><kenndaten><lvcode>c</lvcode><vorhaben>v</vorhaben><lvbezeichnung>b</lvbezeichnung>
<auftraggeber><firma><name>AG</name></firma></auftraggeber><preisanteilmodell><keinepreisanteile/></preisanteilmodell>
<wkz>EUR</wkz><preisbasis>2026-12-28</preisbasis></kenndaten>
<gliederung-lg><preiserstellungsverfahren>Preisangebotsverfahren</preiserstellungsverfahren><svb/><lg-liste>
<lg nr="01"><lg-eigenschaften><ueberschrift>L</ueberschrift></lg-eigenschaften><ulg-liste>
<ulg nr="01"><ulg-eigenschaften><ueberschrift>U</ueberschrift></ulg-eigenschaften><positionen>
<grundtextnr nr="01"><ungeteilteposition mfv=""><pos-eigenschaften><stichwort>P</stichwort>)";

// Closes in reverse order what kHead opened; a change to one needs the matching change in the
// other. The totals stand behind the structure but still inside ausschreibungs-lv.
constexpr std::string_view kTail = R"(</pos-eigenschaften></ungeteilteposition></grundtextnr></positionen></ulg>
</ulg-liste></lg></lg-liste></gliederung-lg>__TOTALS__</ausschreibungs-lv></onlv>
)";

std::string Document(std::string_view properties, std::string_view totals = {}) {
    std::string tail(kTail);
    // The placeholder is 10 characters long. With no totals given it is simply taken out.
    tail.replace(tail.find("__TOTALS__"), 10, totals);
    return std::string(kHead) + std::string(properties) + tail;
}

// Each test gets a folder, a file name and an import handle of its own, so no message or open file
// carries over from one test to the next.
class OnrmReader : public testing::Test {
protected:
    // Opens the file and delivers its first position.
    bool Position(std::string_view bytes, VunOnrmXmlPosition& element) {
        test::WriteFile(m_file, bytes);
        // The header has to be read before the walk, which otherwise delivers nothing.
        if (!VunOnrmXmlImpOpen(m_imp.handle, m_file) || !VunOnrmXmlImpHeader(m_imp.handle, &m_header)) {
            return false;
        }
        // Groups and subgroups come first and are passed over. On success the file stays open with
        // the walk on the position, so that m_imp.Text() gives its text; a caller that goes on to
        // another file closes it first.
        while (VunOnrmXmlImpPos(m_imp.handle, &element)) {
            if (element.wTyp == kTypUngeteiltePosition) {
                return true;
            }
        }
        return false;
    }

    // What a reader sees of the whole file: each element's OZ, keyword, texts and the values of its properties, then
    // the messages.
    std::vector<std::u16string> ReadAll(std::string_view bytes) {
        test::WriteFile(m_file, bytes);
        std::vector<std::u16string> seen;
        // An amount that is not set reads "-" and one of zero "0.000000", so a comparison tells
        // the two apart.
        const auto amount = [](const VunOnrmXmlBetrag& value) {
            return value.bGesetzt ? onorm_xml::U16(std::to_string(value.dWert)) : std::u16string(u"-");
        };
        const auto number = [](auto value) { return onorm_xml::U16(std::to_string(value)); };
        // If the file is refused here, the result holds nothing but the messages, which is what
        // the comparisons of refused files rest on.
        if (VunOnrmXmlImpOpen(m_imp.handle, m_file) && VunOnrmXmlImpHeader(m_imp.handle, &m_header)) {
            VunOnrmXmlPosition e;
            while (VunOnrmXmlImpPos(m_imp.handle, &e)) {
                seen.push_back(e.szOz + u"|" + e.szStichwort + u"|" + e.szStichwortLuecke + u"|" + e.szEinheit + u"|" +
                               m_imp.Text() + u"|" + m_imp.Text(false) + u"|" + e.szHerkunftskennzeichen + u"|" +
                               number(e.wPositionsart) + e.szZz + number(e.nVariantennummer) + u"|" +
                               number(e.bWesentlichePosition) + number(e.bGarantierteAngebotssumme) +
                               number(e.bNichtAngeboten) + number(e.bUstKennzeichen) + u"|" +
                               number(e.nTeilangebotskennzeichen) + u" " + number(e.nLeistungsteil) + u" " +
                               number(e.nTeilsummenkennzeichen) + u"|" + amount(e.Lvmenge) + u" " +
                               number(e.Preis.bGesetzt) + amount(e.Preis.Preisanteil1) + u" " +
                               amount(e.Preis.Preisanteil2) + u" " + amount(e.Preis.Gesamt) + u" " +
                               amount(e.Pospreis) + u" " + number(e.dUstSatz));
            }
        }
        // Line and column go in as well, so two readings are equal only if they also report the
        // same place.
        for (const Message& message : ImpMessages(m_imp.handle)) {
            seen.push_back(onorm_xml::U16(std::to_string(message.code)) + u" " + message.text + u" " +
                           onorm_xml::U16(std::to_string(message.line) + ":" + std::to_string(message.column)));
        }
        // Lets a test call this again on the same handle, as the comparisons do.
        VunOnrmXmlImpClose(m_imp.handle);
        return seen;
    }

    // The order counts: m_file is built from m_dir, and m_imp, declared after both, is released
    // before the folder goes.
    test::TempDir m_dir;
    std::filesystem::path m_file = m_dir / "a.onlv";
    Importer m_imp;
    VunOnrmXmlHeader m_header;
};

TEST_F(OnrmReader, TellsTheKindAndEditionOfAFileFromItsRoot) {
    struct Case {
        std::string_view bytes;
        std::uint16_t kind;
    };
    // The low byte follows the root, 1 for onlv and 2 for onlb, and the high byte the edition in
    // its namespace, 1 for 2009 and 2 for 2015. An onlv of another namespace thus gives 0x0001,
    // and a foreign root or no XML gives 0. The onlb is never closed: the start tag of the root is
    // enough.
    const Case cases[] = {
        {R"(<onlv xmlns="http://www.oenorm.at/schema/A2063/2009-06-01"><a/></onlv>)", 0x0101},
        {R"(<onlb xmlns="http://www.oenorm.at/schema/A2063/2015-07-15">)", 0x0202},
        {R"(<onlv xmlns="urn:other"/>)", 0x0001},
        {R"(<GAEB/>)", 0},
        {"no xml", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VunOnrmXmlImpTestFile(m_imp.handle, test::WriteFile(m_file, c.bytes)), c.kind) << c.bytes;
    }
    // A file that is not there gives 0 like a foreign one, but leaves an error that names it.
    EXPECT_EQ(VunOnrmXmlImpTestFile(m_imp.handle, m_dir / "missing.onlv"), 0);
    EXPECT_TRUE(Has(ImpMessages(m_imp.handle), kCodeError, u"missing.onlv ist nicht vorhanden."));
}

TEST_F(OnrmReader, RefusesAFileThatEndsEarlyAndCanOpenTheNextOne) {
    const std::string whole = Document("<langtext><p>Text</p></langtext>");
    // The 200 bytes take away all closing tags of the frame and the text before them, so the root
    // is never closed and the file must fail at opening, before any element is delivered.
    test::WriteFile(m_file, whole.substr(0, whole.size() - 200));
    EXPECT_FALSE(VunOnrmXmlImpOpen(m_imp.handle, m_file));
    const std::vector<Message> messages = ImpMessages(m_imp.handle);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().code, kCodeError);

    // Opened on the same handle with no close in between: a failed open must leave nothing behind
    // that disturbs the next file or its text.
    VunOnrmXmlPosition element;
    ASSERT_TRUE(Position(whole, element));
    EXPECT_EQ(m_imp.Text(), u"Text\n");
}

TEST_F(OnrmReader, ReadsNothingThatAFileNamesOutsideItself) {
    const std::filesystem::path secret = test::WriteFile(m_dir / "secret.txt", "GEHEIM");
    // The reference stands in the text of the position, where its replacement would show up if the
    // entity were loaded.
    std::string bytes = Document("<langtext><p>&x;</p></langtext>");
    bytes.insert(bytes.find("<onlv"), "<!DOCTYPE onlv [<!ENTITY x SYSTEM \"file://" + secret.string() + "\">]>\n");
    test::WriteFile(m_file, bytes);
    // Both outcomes are allowed, refusing the file or reading it without the entity. What counts
    // is that the word from the other file turns up neither in a text nor, below, in a message.
    if (VunOnrmXmlImpOpen(m_imp.handle, m_file)) {
        VunOnrmXmlPosition element;
        ASSERT_TRUE(VunOnrmXmlImpHeader(m_imp.handle, &m_header));
        while (VunOnrmXmlImpPos(m_imp.handle, &element)) {
            EXPECT_EQ(m_imp.Text(false).find(u"GEHEIM"), std::u16string::npos);
        }
    }
    for (const Message& message : ImpMessages(m_imp.handle)) {
        EXPECT_EQ(message.text.find(u"GEHEIM"), std::u16string::npos);
    }
}

TEST_F(OnrmReader, RefusesTheElementsOfAHeadWithoutKindOrStructure) {
    // Start and end tag are renamed together, so the file stays well-formed and opens. Only the
    // header then finds no known structure in one file and no known kind of LV in the other.
    std::string noStructure = Document("");
    noStructure.replace(noStructure.find("<gliederung-lg>"), 15, "<gliederung-xy>");
    noStructure.replace(noStructure.find("</gliederung-lg>"), 16, "</gliederung-xy>");
    std::string noKind = Document("");
    noKind.replace(noKind.find("<ausschreibungs-lv>"), 19, "<irgendein-lv>");
    noKind.replace(noKind.find("</ausschreibungs-lv>"), 20, "</irgendein-lv>");
    for (const std::string& bytes : {noStructure, noKind}) {
        ASSERT_TRUE(VunOnrmXmlImpOpen(m_imp.handle, test::WriteFile(m_file, bytes)));
        EXPECT_FALSE(VunOnrmXmlImpHeader(m_imp.handle, &m_header));
        VunOnrmXmlPosition element;
        // The walk is tried although the header failed: it has to refuse and say so itself. That
        // is why two errors are expected, one from the header and one from this call.
        EXPECT_FALSE(VunOnrmXmlImpPos(m_imp.handle, &element));
        const std::vector<Message> messages = ImpMessages(m_imp.handle);
        EXPECT_TRUE(Has(messages, kCodeError, u"kann nicht ermittelt werden."));
        EXPECT_TRUE(Has(messages, kCodeError, u"Die Kopfinformationen sind nicht erfolgreich eingelesen worden."));
        VunOnrmXmlImpClose(m_imp.handle);
    }
}

TEST_F(OnrmReader, ReadsAStandardServiceDescription) {
    // An onlb has its groups directly under the root and its own block of data instead of the head
    // of an LV. Two dates are bad on purpose: erstelltam is empty and versionsdatum names 30
    // February.
    test::WriteFile(m_file, R"(<onlb xmlns="http://www.oenorm.at/schema/A2063/2015-07-15">
<metadaten><erstelltam></erstelltam><dateiname>lb</dateiname><programmsystem>p</programmsystem>
<programmversion>1</programmversion></metadaten>
<lbkenndaten><bezeichnung>LB Hochbau</bezeichnung><herausgeber><firma><name>Herausgeber</name></firma></herausgeber>
<lbkennung>HB</lbkennung><versionsnummer>21</versionsnummer><versionsdatum>2015-02-30</versionsdatum>
<status>freigegeben</status></lbkenndaten>
<lg-liste><lg nr="02"><lg-eigenschaften><ueberschrift>L</ueberschrift><kommentar><p>Zur LG</p></kommentar>
</lg-eigenschaften><ulg-liste><ulg nr="03"><ulg-eigenschaften><ueberschrift>U</ueberschrift></ulg-eigenschaften>
<positionen><grundtextnr nr="01"><grundtext><langtext><p>Grund</p></langtext><kommentar><p>K</p></kommentar>
</grundtext><folgeposition ftnr="A"><pos-eigenschaften><stichwort>F</stichwort><einheit>m</einheit>
</pos-eigenschaften></folgeposition></grundtextnr></positionen></ulg></ulg-liste></lg></lg-liste></onlb>)");
    ASSERT_TRUE(VunOnrmXmlImpOpen(m_imp.handle, m_file));
    ASSERT_TRUE(VunOnrmXmlImpHeader(m_imp.handle, &m_header));
    EXPECT_EQ(m_header.wLvArt, kLvLeistungsbeschreibung);
    EXPECT_EQ(m_header.wLvGliederung, kGliederungLg);
    // An empty date becomes the zero date without a message. The impossible one further down
    // becomes the zero date too, but is reported.
    EXPECT_EQ(m_header.szErstelltAm, u"0000-01-01 00:00:00");
    // Counts the group, the subgroup, the base text and the follow-up position.
    EXPECT_EQ(m_header.nAnzahlElemente, 4);

    VunOnrmXmlLbKenndaten data;
    ASSERT_TRUE(VunOnrmXmlImpGetLbKenndaten(m_imp.handle, 0, &data));
    EXPECT_EQ(data.szBezeichnung, u"LB Hochbau");
    EXPECT_EQ(data.Herausgeber.szName, u"Herausgeber");
    EXPECT_EQ(data.nVersionsnummer, 21);
    EXPECT_EQ(data.szVersionsdatum, u"0000-01-01");
    EXPECT_TRUE(data.bFreigegeben);
    // There is one block of data, at index 0; an index beyond it returns false.
    EXPECT_FALSE(VunOnrmXmlImpGetLbKenndaten(m_imp.handle, 1, &data));

    const auto comment = [&] {
        char16_t buffer[40] = {};
        const int length = VunOnrmXmlImpGetKommentar(m_imp.handle, kTextPlain, buffer, 40, false);
        // A negative length on failure would turn into a huge count when cast, so it is raised to
        // 0.
        return std::u16string(buffer, static_cast<std::size_t>(std::max(length, 0)));
    };
    VunOnrmXmlPosition element;
    std::vector<std::u16string> seen;
    while (VunOnrmXmlImpPos(m_imp.handle, &element)) {
        seen.push_back(element.szOz + u"|" + m_imp.Text() + u"|" + comment());
        EXPECT_EQ(VunOnrmXmlImpGetNotiz(m_imp.handle, kTextPlain, nullptr, 0, false), 0);
    }
    // The OZ grows by the number of each level: 02, 0203, 020301 and, with the follow-up letter,
    // 020301A. Text and comment belong to the element that holds them, so the follow-up position
    // does not take over those of its base text.
    EXPECT_THAT(seen, testing::ElementsAre(u"02||Zur LG\n", u"0203||", u"020301|Grund\n|K\n", u"020301A||"));
    // The call that ends the walk also resets the element, so nothing of the last position is left
    // in it.
    EXPECT_EQ(element.wTyp, 0);
    const std::vector<Message> messages = ImpMessages(m_imp.handle);
    // Only the impossible date is reported; the empty one and the missing notes leave no message.
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages.front().text, u"Unzulässiger Wert im Element versionsdatum. (Bei Element <lbkenndaten>)");
}

TEST_F(OnrmReader, TurnsTextMarkupIntoPlainText) {
    struct Case {
        std::string_view markup;
        std::u16string plain;
    };
    // Gaps are numbered through both kinds: in the bl and al case the bidder's gap is 01 and the
    // client's 02. An empty bidder's gap is filled with ten dots, an empty client's gap stays
    // empty. Line feeds count exactly: a single paragraph ends with one, a list with none.
    const Case cases[] = {
        // A paragraph ends with an empty line, of which the end of the text takes one line feed.
        {"<p>Beton</p>", u"Beton\n"},
        {"<p>a</p><p>b</p>", u"a\n\nb\n"},
        {"<p>ab <b>cd</b></p>", u"ab cd\n"},
        {"<p>a<![CDATA[ <b> ]]>c</p>", u"a <b> c\n"},
        {"<p>a<!-- x -->b</p>", u"ab\n"},
        {"<p>x<br/>y</p>", u"x\ny\n"},
        {"<ul><li>eins</li><li>zwei</li></ul>", u"- eins\n- zwei"},
        {"<p>Betrag <al>10</al> EUR</p>", u"Betrag [TA01:[10]] EUR\n"},
        {"<p><bl/><al/></p>", u"[TB01:[..........]][TA02:[]]\n"},
        // White space of every kind and length, in texts longer than what is looked at at once; an opening bracket
        // takes no blank after it.
        {"<p>  Beton  der\tG\xC3\xBCte   C25/30 [ nach Wahl ] mit \xE6\xBC\xA2\xE5\xAD\x97 und\r\nmehr W\xC3\xB6rtern "
         "am Ende  </p>",
         u"Beton der Güte C25/30 [nach Wahl ] mit 漢字 und mehr Wörtern am Ende\n"},
    };
    for (const Case& c : cases) {
        VunOnrmXmlPosition element;
        ASSERT_TRUE(Position(Document("<langtext>" + std::string(c.markup) + "</langtext>"), element)) << c.markup;
        EXPECT_EQ(m_imp.Text(), c.plain) << c.markup;
        // The markup form comes with the langtext element around it, not just its content.
        EXPECT_TRUE(m_imp.Text(false).starts_with(u"<langtext")) << c.markup;
        // The next case opens another file on the same handle.
        VunOnrmXmlImpClose(m_imp.handle);
    }
}

TEST_F(OnrmReader, RefusesTextNestedTooDeeply) {
    // 200000 levels are too many for the parse, so opening fails and no position is delivered. A
    // reader that went down by calling itself for each level could run out of stack here.
    std::string nested;
    for (int i = 0; i < 200000; ++i) {
        nested += "<b>";
    }
    nested += "x";
    for (int i = 0; i < 200000; ++i) {
        nested += "</b>";
    }
    VunOnrmXmlPosition element;
    EXPECT_FALSE(Position(Document("<langtext><p>" + nested + "</p></langtext>"), element));
    EXPECT_TRUE(Has(ImpMessages(m_imp.handle), kCodeError, u"verschachtelt"));

    // What the parse lets through is still too deep for a text.
    nested = std::string(300 * 3, ' ');
    for (int i = 0; i < 300; ++i) {
        nested.replace(i * 3, 3, "<b>");
    }
    for (int i = 0; i < 300; ++i) {
        nested += "</b>";
    }
    // Opening and walking succeed here, because the depth of a text shows only when the text is
    // asked for. Both forms then return -1, which differs from the 0 of an element without text.
    ASSERT_TRUE(Position(Document("<langtext><p>" + nested + "</p></langtext>"), element));
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, kTextPlain, nullptr, 0, false), -1);
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, kTextMarkup, nullptr, 0, false), -1);
    EXPECT_TRUE(Has(ImpMessages(m_imp.handle), kCodeError, u"verschachtelt"));
}

TEST_F(OnrmReader, HandsOutALongTextInPieces) {
    VunOnrmXmlPosition element;
    ASSERT_TRUE(Position(Document("<langtext><p>abcdef</p></langtext>"), element));
    // Room for three characters and the closing zero.
    char16_t buffer[4];
    // Six letters and the line feed of the paragraph; the closing zero is not counted.
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, kTextPlain, nullptr, 0, false), 7);
    // With false as the last argument the text starts from its beginning, with true it goes on
    // where the last piece ended: "abc", "def", the line feed, and then 0 for nothing left.
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, kTextPlain, buffer, 4, false), 3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, kTextPlain, buffer, 4, true), 3);
    EXPECT_EQ(std::u16string(buffer), u"def");
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, kTextPlain, buffer, 4, true), 1);
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, kTextPlain, buffer, 4, true), 0);
    // An unknown form is no failure: it gives 0 and a warning that names the argument.
    EXPECT_EQ(VunOnrmXmlImpGetText(m_imp.handle, 3, buffer, 4, false), 0);
    EXPECT_TRUE(Has(ImpMessages(m_imp.handle), kCodeWarning, u"wTargetType"));
}

TEST_F(OnrmReader, ReportsValuesThatAreNoNumbersAndVatSharesBeyondTen) {
    std::string shares;
    for (int i = 0; i < 11; ++i) {
        // The eleventh share takes the mark 0 again, which keeps every mark at one digit.
        shares += "<ustanteil ustkennzeichen=\"" + std::to_string(i % 10) +
                  "\"><netto>1</netto><ustsatz>20</ustsatz><ustbetrag>0.2</ustbetrag><brutto>1.2</brutto>"
                  "</ustanteil>";
    }
    const std::string totals =
        "<summenormalausfuehrung><summe-des-lv>1</summe-des-lv><summe-nachlaesse>0"
        "</summe-nachlaesse><gesamtpreis>1</gesamtpreis><ustanteile>" +
        shares + "</ustanteile><angebotspreis>1.2</angebotspreis></summenormalausfuehrung>";
    VunOnrmXmlPosition element;
    // The comma in 12,5 makes it no number, which is reported, while the blanks around 2.50 are
    // allowed and do not matter.
    ASSERT_TRUE(Position(Document("<einheit>m</einheit><pzzv><normalposition/></pzzv><leistungsteil>1</leistungsteil>"
                                  "<lvmenge>12,5</lvmenge><preis><gesamt> 2.50 </gesamt></preis>"
                                  "<pospreis>31.25</pospreis>",
                                  totals),
                         element));
    EXPECT_DOUBLE_EQ(element.Preis.Gesamt.dWert, 2.5);
    VunOnrmXmlGesamtsumme read;
    ASSERT_TRUE(VunOnrmXmlImpGetGesamtSumme(m_imp.handle, &read));
    // The eleventh share is left out with a notice; the first ten and the rest of the totals
    // remain readable.
    EXPECT_EQ(read.nUstAnteile, 10);
    const std::vector<Message> messages = ImpMessages(m_imp.handle);
    EXPECT_TRUE(Has(messages, kCodeNotice, u"Wert im Element lvmenge."));
    EXPECT_TRUE(Has(messages, kCodeNotice, u"Mehr als 10 Elemente ustanteil"));
}

// Without the schemas nothing else tells that a property is one the reader passes over.
TEST_F(OnrmReader, NamesAPropertyOfAPositionThatItDoesNotReadOnce) {
    VunOnrmXmlPosition element;
    // The unknown element stands before and between known ones, and all that follow it must still
    // be read. It occurs twice but may be named only once.
    ASSERT_TRUE(Position(Document("<fremd>1</fremd><einheit>m</einheit><fremd>2</fremd><pzzv><normalposition/></pzzv>"
                                  "<leistungsteil>1</leistungsteil><lvmenge>2</lvmenge>"),
                         element));
    EXPECT_DOUBLE_EQ(element.Lvmenge.dWert, 2);
    const std::vector<Message> messages = ImpMessages(m_imp.handle);
    EXPECT_TRUE(Has(messages, kCodeWarning, u"Das Element <fremd> in den Eigenschaften einer Position wird nicht"));
    EXPECT_EQ(std::ranges::count_if(messages, [](const Message& m) { return m.text.find(u"<fremd>") != m.text.npos; }),
              1);
}

// More names than the reader keeps what it knows of: each is still told apart, before and after it forgets them.
TEST_F(OnrmReader, KnowsThePropertiesAmongMoreNamesThanItKeeps) {
    // The 300 names come twice, once before the unit and once after it. The known properties
    // therefore have to be found after 300 and again after 600 foreign elements.
    std::string foreign;
    for (int i = 0; i < 300; ++i) {
        foreign += "<fremd" + std::to_string(i) + "/>";
    }
    VunOnrmXmlPosition element;
    ASSERT_TRUE(Position(Document(foreign + "<einheit>m</einheit><pzzv><normalposition/></pzzv>" + foreign +
                                  "<leistungsteil>1</leistungsteil><lvmenge>2</lvmenge>"),
                         element));
    EXPECT_EQ(element.szEinheit, u"m");
    EXPECT_EQ(element.wPositionsart, 1);
    EXPECT_DOUBLE_EQ(element.Lvmenge.dWert, 2);
    const std::vector<Message> messages = ImpMessages(m_imp.handle);
    const auto unread = [](const Message& m) { return m.text.find(u"<fremd") != m.text.npos; };
    // 300 and not 600: the second round of the same names brings no further message, even though
    // the reader can't remember them all at once.
    EXPECT_EQ(std::ranges::count_if(messages, unread), 300);
    EXPECT_TRUE(Has(messages, kCodeWarning, u"Das Element <fremd299> in den Eigenschaften einer Position"));
}

// Outside a position's properties, too: in the head, in a group and between the stops of the walk. The format's
// tables and blocks that the reader passes over are no such elements.
TEST_F(OnrmReader, NamesTheElementsOfItsHeadAndStructureThatItDoesNotReadOnce) {
    std::string file = Document(
        "<einheit>m</einheit><pzzv><normalposition/></pzzv><leistungsteil>1</leistungsteil>"
        "<lvmenge>2</lvmenge>");
    // Each insertion goes in front of the text it names and so lands in the element around it:
    // before "<name>AG" that is firma. "<ueberschrift>L" picks the heading of the group, not the U
    // of the subgroup.
    for (const auto& [before, inserted] :
         {std::pair{"<metadaten>", "<fremd-a/><grafiktabelle/><leistungsteiltabelle/>"},
          {"<name>AG", "<fremd-b/>"},
          {"<ueberschrift>L", "<fremd-c/>"},
          {"<ulg-liste>", "<fremd-d/>"},
          {"<grundtextnr", "<fremd-e/><fremd-a/>"},
          {"<svb/>", "<lb><bezeichnung>frei</bezeichnung></lb>"}}) {
        file.insert(file.find(before), inserted);
    }
    VunOnrmXmlPosition element;
    ASSERT_TRUE(Position(file, element));
    EXPECT_DOUBLE_EQ(element.Lvmenge.dWert, 2);
    // Goes through to the end, so that messages that come up only later in the walk are there too.
    while (VunOnrmXmlImpPos(m_imp.handle, &element)) {
    }
    const std::vector<Message> messages = ImpMessages(m_imp.handle);
    for (const std::u16string_view named :
         {u"<fremd-a> in <onlv>", u"<fremd-b> in <firma>", u"<fremd-c> in <lg-eigenschaften>", u"<fremd-d> in <lg>",
          u"<fremd-e> in <positionen>"}) {
        EXPECT_TRUE(Has(messages, kCodeWarning, u"Das Element " + std::u16string(named) + u" wird nicht gelesen."))
            << std::string(named.begin(), named.end());
    }
    const auto unread = [](const Message& m) { return m.text.find(u"wird nicht gelesen") != m.text.npos; };
    // One for each of the five foreign names. The second fremd-a, now in positionen, adds none,
    // and neither do the two tables or the lb block.
    EXPECT_EQ(std::ranges::count_if(messages, unread), 5);
    // The element that holds it is the place, not the position read last.
    for (const Message& message : messages | std::views::filter(unread)) {
        EXPECT_EQ(message.text.find(u"Bei OZ"), std::u16string::npos);
    }
}

TEST_F(OnrmReader, ValidatesAgainstTheSchemasOfACompleteEdition) {
    const std::filesystem::path folder = m_dir / "schema";
    // The folder of an edition is named like the date at the end of the namespace.
    const std::filesystem::path edition = folder / "2015-07-15";
    // A schema of our own that wants nothing but an empty root.
    test::WriteFile(edition / "onlv.xsd",
                    R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified"
 targetNamespace="http://www.oenorm.at/schema/A2063/2015-07-15"><xs:include schemaLocation="ontypdef.xsd"/>
<xs:element name="onlv" type="leer"/></xs:schema>)");
    test::WriteFile(edition / "ontypdef.xsd",
                    R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
 targetNamespace="http://www.oenorm.at/schema/A2063/2015-07-15"><xs:complexType name="leer"/></xs:schema>)");
    const std::filesystem::path file = test::WriteFile(m_file, Document(""));
    // Set once for both openings below. The second one finds the file added in between, so the
    // folder is looked at anew for each file.
    VunOnrmXmlImpSetSchemaFolder(m_imp.handle, folder);

    // All but ontext.xsd are there now. As long as one is lacking, the edition is passed over
    // without a message, although this document does not fit the schema.
    for (const char* name : {"onlb.xsd", "onformel.xsd"}) {
        test::WriteFile(edition / name, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    }
    ASSERT_TRUE(VunOnrmXmlImpOpen(m_imp.handle, file));
    EXPECT_TRUE(ImpMessages(m_imp.handle).empty()) << "an edition without ontext.xsd is not validated";
    VunOnrmXmlImpClose(m_imp.handle);

    test::WriteFile(edition / "ontext.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    // The document has children where the schema wants none, yet it still opens: what validation
    // finds are notices and does not keep a file from being read.
    ASSERT_TRUE(VunOnrmXmlImpOpen(m_imp.handle, file));
    const std::vector<Message> messages = ImpMessages(m_imp.handle);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().code, kCodeNotice);
    EXPECT_GT(messages.front().text.find(u"metadaten"), 0U)
        << std::string(messages.front().text.begin(), messages.front().text.end());
}

// Where it can, the reader takes the file without Xerces and reads each position's properties again as it gets to
// them; a document type leaves the file to Xerces. Both read the same.
TEST_F(OnrmReader, ReadsTheCommonFileAsXercesDoes) {
    std::string file = Document(
        "<langtext><p>Erster <b>Absatz</b><![CDATA[ <roh> ]]></p>\r\n<!-- k --><p>zweiter&#x20AC;</p></langtext>"
        "<einheit>m</einheit><pzzv><normalposition/></pzzv><leistungsteil>1</leistungsteil>"
        "<lvmenge>2</lvmenge><preis><gesamt>3</gesamt><fremd-p/></preis><pospreis>6</pospreis><fremd-q/>");
    // A second position under the same base text, with fremd-p once more and fremd-r for the first
    // time, to show what is remembered from one position to the next.
    const std::string second =
        "<ungeteilteposition mfv=\"\"><pos-eigenschaften><stichwort>Q</stichwort><langtext><p>L2</p></langtext>"
        "<preis><fremd-p/><fremd-r/></preis></pos-eigenschaften></ungeteilteposition>";
    file.insert(file.find("</grundtextnr>"), second);
    file.insert(file.find("<grundtextnr"), "<fremd-e/>");
    file.insert(file.find("</ulg>"), "<fremd-z/>");
    const auto read = [&](const std::string& bytes) { return ReadAll(bytes); };
    const std::vector<std::u16string> plain = read(file);
    std::string withType = file;
    withType.insert(withType.find("<onlv"), "<!DOCTYPE onlv>\n");
    // The document type sends the same content through Xerces, and the lines of both readings must
    // be equal, messages included.
    EXPECT_EQ(plain, read(withType));
    // As other programs write it: where its schemas lie, and other namespaces, in and around the properties.
    std::string withSchema = file;
    // The 5 is the length of "<onlv", so the declarations land right behind the name of the root
    // and apply to the whole file.
    withSchema.insert(withSchema.find("<onlv") + 5,
                      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:x=\"urn:x\""
                      " xsi:schemaLocation=\"http://www.oenorm.at/schema/A2063/2015-07-15 ONLV.xsd\"");
    withSchema.insert(withSchema.find("<stichwort>Q"), "<x:fremd x:a=\"1\"/>");
    // Replaces the 19 characters of "<ungeteilteposition" in the first position and leaves its mfv
    // behind the new prefixed attribute.
    withSchema.replace(withSchema.find("<ungeteilteposition mfv"), 19, "<ungeteilteposition x:b=\"2\"");
    std::string withSchemaAndType = withSchema;
    withSchemaAndType.insert(withSchemaAndType.find("<onlv"), "<!DOCTYPE onlv>\n");
    EXPECT_EQ(read(withSchema), read(withSchemaAndType));
    // The index of the first line that holds the part. A part found nowhere gives plain.size(),
    // which is what the last check compares with.
    const auto at = [&](std::u16string_view part) {
        return std::ranges::find_if(plain, [&](const std::u16string& line) { return line.find(part) != line.npos; }) -
               plain.begin();
    };
    // Named once each, in the order of the file.
    EXPECT_LT(at(u"<fremd-e> in <positionen>"), at(u"<fremd-p> in <preis>"));
    EXPECT_LT(at(u"<fremd-p> in <preis>"), at(u"<fremd-r> in <preis>"));
    EXPECT_LT(at(u"<fremd-r> in <preis>"), at(u"<fremd-z> in <ulg>"));
    // It stands in both positions, but the second one is not named again.
    EXPECT_EQ(std::ranges::count_if(plain, [](const std::u16string& l) { return l.find(u"<fremd-p>") != l.npos; }), 1);
    EXPECT_LT(at(u"Erster Absatz <roh>"), static_cast<std::ptrdiff_t>(plain.size()));
}

// The first reading checks what the properties hold, in one pass where they hold only elements, texts and references,
// and the walk reads them again: a file that Xerces refuses there is refused with its message and place, and any
// other is read as Xerces reads it.
TEST_F(OnrmReader, ChecksThePropertiesAsXercesDoes) {
    // Deeper than the one pass of a second reading follows: the steps read it again.
    std::string deep = "<langtext><p>";
    for (int i = 0; i < 40; ++i) {
        deep.insert(13 + 3 * i, "<b>x</b>");
    }
    deep += "</p></langtext>";
    // Each entry goes in behind the keyword P of the frame, so one with a stichwort of its own
    // holds that property twice. An entry moves to another group when the reader learns to take
    // its shape itself; the expected result stays the same, since it always comes from Xerces.
    const std::string_view contents[] = {
        // Read by the reader of its own.
        "<einheit>m\xC2\xB3</einheit>",
        "<stichwort>Ma\xC3\x9F</stichwort><langtext><p>Ausf\xC3\xBChrung nach Werkplan und Angabe der Bauleitung, "
        "einschlie\xC3\x9Flich Lieferung &amp; Ma\xC3\x9F\xC3\xA4\xC3\xB6</p><p>\xC3\xBC</p></langtext>",
        deep,
        // Characters of two bytes on either side of where sixteen bytes are taken at once.
        "<stichwort>abcdefghijklmn\xC3\xA4"
        "abcdefghijklmno\xC3\xB6"
        "abcdefghijklmnop\xC3\xBC\xC3\x9F</stichwort>"
        "<langtext><p>abcdefghijklmnopq\xC3\xA4\xC3\xB6"
        "abcdefghijklmnopqrstuvwxyzabcde\xC3\x9F</p></langtext>",
        // The common shape, which is read without a tree but for its texts.
        "<stichwort-kurz>K</stichwort-kurz><stichwort-luecke>L</stichwort-luecke><herkunftskennzeichen> Z "
        "</herkunftskennzeichen><einheit>m</einheit><pzzv><normalposition><zz>A</zz></normalposition></pzzv>"
        "<wesentlicheposition>W</wesentlicheposition><garantierteangebotssumme>G</garantierteangebotssumme>"
        "<teilangebotskennzeichen>3</teilangebotskennzeichen><leistungsteil>2</leistungsteil>"
        "<teilsummenkennzeichen>12</teilsummenkennzeichen><lvmenge>\r\n 1.5 </lvmenge><preis><preisanteil1>1"
        "</preisanteil1><preisanteil2>2</preisanteil2><gesamt>3</gesamt></preis><pospreis>4.5</pospreis>"
        "<ustkennzeichen>1</ustkennzeichen><notiz><p>N</p></notiz><kommentar>K</kommentar><grafiklinks> </grafiklinks>",
        "<stichwort-kurz>K</stichwort-kurz><einheit>m</einheit><pzzv/><preis/>",
        "<einheit>m</einheit><herkunftskennzeichen>X</herkunftskennzeichen><leistungsteil>100</leistungsteil>"
        "<lvmenge>1,5</lvmenge><wesentlicheposition>w</wesentlicheposition><ustkennzeichen>x</ustkennzeichen>",
        "<einheit/><pzzv><wahlposition/></pzzv><teilsummenkennzeichen>0</teilsummenkennzeichen>",
        "<pzzv><normalposition_einer_variante><zz>B</zz><variantennummer>12</variantennummer>"
        "</normalposition_einer_variante></pzzv><nichtangeboten/><preis><gesamt>1</gesamt></preis>",
        "<pzzv><eventualposition/></pzzv><lvmenge/><preis><preisanteil1>1</preisanteil1></preis><pospreis> </pospreis>",
        // Read from the tree, as the shape leaves them.
        "<einheit>m</einheit><einheit>n</einheit>",
        "<stichwort>Q</stichwort><lvmenge>1</lvmenge><preis><gesamt>1</gesamt><gesamt>2</gesamt></preis><lvmenge/>",
        "<pzzv><normalposition><variantennummer>1</variantennummer></normalposition></pzzv>",
        "<pzzv><normalposition/><wahlposition/></pzzv><preis><gesamt>1</gesamt><fremd/></preis>",
        "<einheit>m<b/></einheit><grafiklinks><grafiklink linkid=\"g\"/></grafiklinks>",
        "<einheit >m</einheit ><pzzv><normalposition /></pzzv>",
        "<langtext><p>a\r\nb\rc \"q\" 'a' &amp;&lt;&#x20AC;&#228; ] x]] \xE2\x82\xAC\xF0\x9F\x98\x80</p></langtext>",
        "<langtext><!-- k --><p>x<![CDATA[<y>]]></p></langtext>",
        "<preis a=\"1\"><gesamt>3</gesamt></preis><einheit>m</einheit>",
        // Refused.
        "<einheit>m\x01</einheit>",
        "<einheit>m\xC3</einheit>",
        "<einheit>m\xC0\xAF</einheit>",
        "<einheit>m\xED\xA0\x80</einheit>",
        "<einheit>m&foo;</einheit>",
        "<einheit>m&#1;</einheit>",
        "<einheit>m]]>x</einheit>",
        "<einheit>m</einheiten>",
        "<einheit>m<einheit>",
        "<einheit>m</einheit",
        "<x:einheit>m</x:einheit>",
        "<1a/><einheit>m</einheit>",
        "<a/ ><einheit>m</einheit>",
    };
    for (const std::string_view content : contents) {
        std::string plain = Document(content);
        std::string xerces = plain;
        // A comment of the length of the document type, which leaves every place of the file where it was.
        plain.insert(plain.find("<onlv"), "<!--abcdefgh-->");
        xerces.insert(xerces.find("<onlv"), "<!DOCTYPE onlv>");
        // For a content that is refused at opening both sides hold only messages, so this compares
        // their wording, line and column. For any other it compares every value delivered.
        EXPECT_EQ(ReadAll(plain), ReadAll(xerces)) << content;
    }
}

// Two positions run into one, as where a damaged file lost what stood between them: of what the reader takes once the
// first counts, and each further one is named.
TEST_F(OnrmReader, ReadsTheFirstOfAPropertyTakenOnceAndNamesEachFurtherOne) {
    VunOnrmXmlPosition element;
    ASSERT_TRUE(Position(Document("<stichwort>Q</stichwort><einheit>m</einheit><pzzv><normalposition><zz>A</zz>"
                                  "<zz>B</zz></normalposition></pzzv><leistungsteil>1</leistungsteil><lvmenge>2"
                                  "</lvmenge><lvmenge>3</lvmenge><einheit>St</einheit><preis><gesamt>4</gesamt>"
                                  "<gesamt>5</gesamt></preis><pospreis>8</pospreis>"),
                         element));
    // The keyword P comes from the frame, so the Q given here is already the second and is passed
    // over.
    EXPECT_EQ(element.szStichwort, u"P");
    EXPECT_EQ(element.szEinheit, u"m");
    EXPECT_EQ(element.szZz, u"A");
    EXPECT_EQ(element.Lvmenge.dWert, 2);
    EXPECT_EQ(element.Preis.Gesamt.dWert, 4);
    std::vector<std::u16string> named;
    for (const Message& message : ImpMessages(m_imp.handle)) {
        named.push_back(message.text);
    }
    // Converted from UTF-8 because the sentence is shared by all five messages, each of which puts
    // its element's name in front and its place behind.
    const std::u16string more = onorm_xml::U16(" steht ein weiteres Mal und wird übergangen; gelesen wird das erste.");
    const std::u16string at = u" (Bei Element <pos-eigenschaften>) (Bei OZ 010101)";
    // Not purely the order of the file: the repeats directly in pos-eigenschaften come first,
    // stichwort, lvmenge and einheit, and then those inside normalposition and preis, although zz
    // stands before the second lvmenge.
    EXPECT_THAT(named,
                testing::ElementsAre(u"Das Element stichwort" + more + at, u"Das Element lvmenge" + more + at,
                                     u"Das Element einheit" + more + at,
                                     u"Das Element zz" + more + u" (Bei Element <normalposition>) (Bei OZ 010101)",
                                     u"Das Element gesamt" + more + u" (Bei Element <preis>) (Bei OZ 010101)"));
}

// The properties of a position are read again from the file as the walk gets there: a file changed meanwhile ends
// the reading with a failure instead of properties from elsewhere.
TEST_F(OnrmReader, RefusesAFileThatChangesWhileItIsRead) {
    const std::string file = Document(
        "<einheit>m</einheit><pzzv><normalposition/></pzzv><leistungsteil>1"
        "</leistungsteil><lvmenge>2</lvmenge>");
    // The first change cuts the file off in the middle of the start tag, at "<pos-eigen". The
    // second swaps four characters for four others, so the length and all later places stay the
    // same and only the name of the tag differs.
    for (const std::string& changed : {file.substr(0, file.find("<pos-eigenschaften") + 10),
                                       std::string(file).replace(file.find("<pos-eigenschaften"), 4, "<abc")}) {
        test::WriteFile(m_file, file);
        ASSERT_TRUE(VunOnrmXmlImpOpen(m_imp.handle, m_file));
        ASSERT_TRUE(VunOnrmXmlImpHeader(m_imp.handle, &m_header));
        // Written between the header and the walk: by now the file has been checked once, and the
        // walk goes back to the places it noted.
        test::WriteFile(m_file, changed);
        VunOnrmXmlPosition element;
        // Group and subgroup may still be delivered, as they don't need the properties; the
        // position itself must not be.
        while (VunOnrmXmlImpPos(m_imp.handle, &element)) {
            EXPECT_NE(element.wTyp, kTypUngeteiltePosition);
        }
        // The walk just ends with false, as at the end of any file, so this message is what tells
        // the failure apart.
        EXPECT_TRUE(Has(ImpMessages(m_imp.handle), kCodeError, u"a.onlv kann nicht gelesen werden."));
        VunOnrmXmlImpClose(m_imp.handle);
    }
}

}  // namespace
