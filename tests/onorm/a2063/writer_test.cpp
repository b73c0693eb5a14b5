/*
 * Drives the exporter through its handle-based calls and checks the result as XML text, as
 * messages, or by reading the file back with the importer. Control runs open, header, elements,
 * close, and a text, total or picture goes to whatever was written last. The fixture holds the one
 * export handle and target path shared by its helpers. An element the writer only warns about
 * still reaches the file, while one without a place in the structure is refused with an error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "onorm/a2063/onorm_xml.h"
#include "onorm_xml_test.h"
#include "platform/os/code_page.h"
#include "support/files.h"

using namespace onorm_test;

namespace {

class OnrmWriter : public testing::Test {
protected:
    // Opens the file, writes the header and the service group 01, sub-group 01 for the positions to follow.
    void Begin(VunOnrmXmlHeader header = ServiceGroupHeader(), std::uint16_t edition = kOnrmXmlEdition2015) {
        ASSERT_TRUE(VunOnrmXmlExpOpen(m_exp.handle, m_file, edition));
        ASSERT_TRUE(VunOnrmXmlExpHeader(m_exp.handle, &header));
        const VunOnrmXmlPosition lg = Element(kTypLg, u"01", u"Erdarbeiten");
        const VunOnrmXmlPosition ulg = Element(kTypUlg, u"01.01", u"Aushub");
        ASSERT_TRUE(VunOnrmXmlExpPos(m_exp.handle, &lg));
        ASSERT_TRUE(VunOnrmXmlExpPos(m_exp.handle, &ulg));
    }
    // Adds a text only once the element has been accepted, since a text belongs to the element
    // written last. The result tells of the element alone; tests that care about the text's result
    // call VunOnrmXmlExpPutText themselves.
    bool Put(const VunOnrmXmlPosition& element, std::u16string_view text = {}) {
        const bool written = VunOnrmXmlExpPos(m_exp.handle, &element);
        if (written && !text.empty()) {
            VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, text, false);
        }
        return written;
    }
    // Closes with true, which is what puts the file on disk, then returns its bytes. It uses
    // EXPECT because gtest's ASSERT macros need a function returning void. The handle stays
    // usable, so messages can still be read afterwards or another file opened.
    std::string Finish() {
        EXPECT_TRUE(VunOnrmXmlExpClose(m_exp.handle, true));
        return test::ReadFile(m_file);
    }

    test::TempDir m_dir;
    // Built from m_dir, so it has to be declared after it.
    std::filesystem::path m_file = m_dir / "d.onlv";
    Exporter m_exp;
};

TEST_F(OnrmWriter, WritesWhatTheReaderReadsBack) {
    VunOnrmXmlHeader header = ServiceGroupHeader();
    ASSERT_TRUE(VunOnrmXmlExpOpen(m_exp.handle, m_file, kOnrmXmlEdition2015));
    ASSERT_TRUE(VunOnrmXmlExpHeader(m_exp.handle, &header));
    // Put after the header and before the first element, this text belongs to the bill as a whole;
    // the importer gives it back right after its own header call.
    EXPECT_TRUE(VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, u"Vorbemerkung zum LV", false));
    VunOnrmXmlGesamtsumme totals;
    // The sums agree with each other: 20 % of 460.80 is 92.16, and together they make 552.96. One
    // tax share is announced, so only index 0 of the arrays is filled.
    totals.SummeDesLv = {460.80, true};
    totals.SummeNachlaesse = {0, true};
    totals.Gesamtpreis = {460.80, true};
    totals.nUstAnteile = 1;
    totals.Netto[0] = {460.80, true};
    totals.UstSatzAnteil[0] = {20, true};
    totals.UstBetragAnteil[0] = {92.16, true};
    totals.Brutto[0] = {552.96, true};
    totals.Angebotspreis = {552.96, true};
    EXPECT_TRUE(VunOnrmXmlExpPutGesamtSumme(m_exp.handle, &totals));

    VunOnrmXmlPosition lg = Element(kTypLg, u"02", u"Baumeister");
    lg.Summe = {.bGesetzt = true,
                .Summe = {.bGesetzt = true, .Gesamt = {460.80, true}},
                .SummeInklNa = {.bGesetzt = true, .Gesamt = {460.80, true}}};
    EXPECT_TRUE(Put(lg, u"Zur Gruppe"));
    EXPECT_TRUE(Put(Element(kTypUlg, u"02.03", u"Beton")));
    EXPECT_TRUE(Put(Element(kTypGrundtext, u"02.03.01"), u"T\n"));
    // The quantity 96 at 4.80 gives the 460.80 that the reader later returns as the price of the
    // position.
    VunOnrmXmlPosition first = Priced(u"02.03.01.A", u"Platte", 96, 4.80, kTypFolgeposition);
    first.bUstKennzeichen = true;
    first.dUstSatz = 20;
    EXPECT_TRUE(Put(first, u"X"));
    // The suffix B1 has two characters, unlike the A before it, so that both forms of a follow-up
    // number make the round trip.
    VunOnrmXmlPosition second = Element(kTypFolgeposition, u"02.03.01.B1", u"Rest");
    second.szEinheit = u"Stk";
    second.wPositionsart = 3;
    second.szZz = u"01";
    second.nVariantennummer = 2;
    second.Lvmenge = {1, true};
    second.bNichtAngeboten = true;
    EXPECT_TRUE(Put(second, u"Y"));
    // Sums are passed in, not added up from the positions: 12.5 at 3 comes on top of the 460.80,
    // and still no message is expected.
    EXPECT_TRUE(Put(Priced(u"02.03.02", u"Schalung", 12.5, 3), u"Absatz 1\n\nAbsatz 2"));
    const std::string file = Finish();
    EXPECT_EQ(ExpMessages(m_exp.handle).size(), 0U);
    // The quantity went in as 96 and is written with two decimals.
    EXPECT_NE(file.find("<lvmenge>96.00</lvmenge>"), std::string::npos) << file;
    // A tax flag that is not set is written out as 0 and not left away.
    EXPECT_NE(file.find("<ustkennzeichen>0</ustkennzeichen>"), std::string::npos);

    Importer imp;
    EXPECT_EQ(VunOnrmXmlImpTestFile(imp.handle, m_file), 0x0201);
    ASSERT_TRUE(VunOnrmXmlImpOpen(imp.handle, m_file));
    VunOnrmXmlHeader read;
    ASSERT_TRUE(VunOnrmXmlImpHeader(imp.handle, &read));
    EXPECT_EQ(read.wLvArt, kLvAusschreibung);
    EXPECT_EQ(read.wLvGliederung, kGliederungLg);
    EXPECT_EQ(read.szErstelltAm, u"2026-12-28 10:11:12");
    EXPECT_EQ(read.szVorhaben, u"Doppelgarage");
    EXPECT_EQ(read.Auftraggeber.szName, u"Gemeinde");
    EXPECT_EQ(read.szPreisbasis, u"2026-12-28");
    // Counts the six elements put above, groups and base text included.
    EXPECT_EQ(read.nAnzahlElemente, 6);
    // The reader ends the last paragraph with a line feed, even where the text put in had none.
    EXPECT_EQ(imp.Text(), u"Vorbemerkung zum LV\n");
    VunOnrmXmlGesamtsumme readTotals;
    ASSERT_TRUE(VunOnrmXmlImpGetGesamtSumme(imp.handle, &readTotals));
    EXPECT_EQ(readTotals.nUstAnteile, 1);
    EXPECT_DOUBLE_EQ(readTotals.Angebotspreis.dWert, 552.96);

    struct Expected {
        std::uint16_t type;
        std::u16string oz, ozText, text;
    };
    // One row for each element, in the order written. The reader gives the number twice, without
    // dots and with them. In the dotted form a follow-up suffix fills two places, so A comes back
    // with a trailing space and B1 without one.
    const Expected expected[] = {
        {kTypLg, u"02", u"02", u"Zur Gruppe\n"},
        {kTypUlg, u"0203", u"02.03", u""},
        {kTypGrundtext, u"020301", u"02.03.01", u"T\n"},
        {kTypFolgeposition, u"020301A", u"02.03.01.A ", u"X\n"},
        {kTypFolgeposition, u"020301B1", u"02.03.01.B1", u"Y\n"},
        {kTypUngeteiltePosition, u"020302", u"02.03.02", u"Absatz 1\n\nAbsatz 2\n"},
    };
    VunOnrmXmlPosition element;
    // The text read is that of the current element, so it has to be compared before the next
    // VunOnrmXmlImpPos moves on.
    for (const Expected& wanted : expected) {
        ASSERT_TRUE(VunOnrmXmlImpPos(imp.handle, &element));
        EXPECT_EQ(element.wTyp, wanted.type);
        EXPECT_EQ(element.szOz, wanted.oz);
        EXPECT_EQ(element.szOzText, wanted.ozText);
        EXPECT_EQ(imp.Text(), wanted.text) << element.wTyp;
        if (element.wTyp == kTypFolgeposition && element.szOz.ends_with(u"A")) {
            EXPECT_EQ(element.szEinheit, u"m²");
            EXPECT_DOUBLE_EQ(element.Lvmenge.dWert, 96);
            EXPECT_DOUBLE_EQ(element.Preis.Gesamt.dWert, 4.80);
            EXPECT_DOUBLE_EQ(element.Pospreis.dWert, 460.80);
            EXPECT_TRUE(element.bUstKennzeichen);
            EXPECT_DOUBLE_EQ(element.dUstSatz, 20);
        }
        if (element.szOz.ends_with(u"B1")) {
            EXPECT_EQ(element.wPositionsart, 3);
            EXPECT_EQ(element.szZz, u"01");
            EXPECT_EQ(element.nVariantennummer, 2);
            EXPECT_TRUE(element.bNichtAngeboten);
        }
        if (element.wTyp == kTypLg) {
            EXPECT_DOUBLE_EQ(element.Summe.Summe.Gesamt.dWert, 460.80);
        }
    }
    // Running out of elements returns false without leaving a message, so the end differs from an
    // error only by the empty message list.
    EXPECT_FALSE(VunOnrmXmlImpPos(imp.handle, &element));
    EXPECT_EQ(ImpMessages(imp.handle).size(), 0U);
}

TEST_F(OnrmWriter, WritesTheFileOnlyWhenClosedToBeWritten) {
    // The earlier content makes any write before the close visible.
    test::WriteFile(m_file, "old");
    Begin();
    EXPECT_TRUE(Put(Priced(u"01.01.01", u"A", 1, 1)));
    EXPECT_EQ(test::ReadFile(m_file), "old");
    // Closing with false drops the export, which counts as success and leaves the existing file as
    // it was.
    EXPECT_TRUE(VunOnrmXmlExpClose(m_exp.handle, false));
    EXPECT_EQ(test::ReadFile(m_file), "old");

    // On Linux this device can be opened but fails writes for lack of space. The open therefore
    // succeeds, and the failure shows only in the result of the close and in an error naming the
    // path.
    ASSERT_TRUE(VunOnrmXmlExpOpen(m_exp.handle, "/dev/full", kOnrmXmlEdition2015));
    EXPECT_FALSE(VunOnrmXmlExpClose(m_exp.handle, true));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeError, u"/dev/full"));
}

TEST_F(OnrmWriter, WarnsAboutElementsOutOfOrderAndWritesThemAllTheSame) {
    Begin();
    EXPECT_TRUE(Put(Priced(u"01.01.01", u"A", 1, 1)));
    EXPECT_TRUE(Put(Priced(u"01.01.01.1", u"B", 1, 1)));
    // Empties the message list, so that the checks below see only what the next element causes.
    ExpMessages(m_exp.handle);
    // Number 01.01.01 is already in use by undivided positions, so a follow-up position brings two
    // warnings: one for the kind that came, one for the kind expected.
    EXPECT_TRUE(Put(Priced(u"01.01.01.A", u"C", 1, 1, kTypFolgeposition)));
    std::vector<Message> messages = ExpMessages(m_exp.handle);
    EXPECT_TRUE(Has(messages, kCodeWarning, u"Folgeposition sind an dieser Stelle unerwartet"));
    EXPECT_TRUE(Has(messages, kCodeWarning, u"Ungeteilte Position erwartet."));
    // A new number, 02, opens with a follow-up position although no base text came before it.
    EXPECT_TRUE(Put(Priced(u"01.01.02.A", u"D", 1, 1, kTypFolgeposition)));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeWarning, u"Folgeposition ohne vorausgegangenen Grundtext."));
    // The suffix is split after its first character, so 1A becomes ftnr 1 and mfv A. A digit in
    // first place draws the warning, yet the element is written as split.
    EXPECT_TRUE(Put(Priced(u"01.01.02.1A", u"E", 1, 1, kTypFolgeposition)));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeWarning, u"Nummer der Folgeposition \"1A\" unzulässig."));
    const std::string file = Finish();
    EXPECT_NE(file.find(R"(<ungeteilteposition mfv="1">)"), std::string::npos) << file;
    EXPECT_NE(file.find(R"(<folgeposition ftnr="A" mfv="">)"), std::string::npos);
    EXPECT_NE(file.find(R"(<folgeposition ftnr="1" mfv="A">)"), std::string::npos);
}

TEST_F(OnrmWriter, RefusesElementsWhereTheStructureHasNoPlaceForThem) {
    Begin();
    const VunOnrmXmlPosition lg = Element(kTypLg, u"02", u"L");
    EXPECT_TRUE(VunOnrmXmlExpPos(m_exp.handle, &lg));
    // Group 02 has no sub-group yet, so a position has no place to go. Unlike a wrong order, this
    // is an error and the call returns false.
    const VunOnrmXmlPosition position = Priced(u"02.01.01", u"P", 1, 1);
    EXPECT_FALSE(VunOnrmXmlExpPos(m_exp.handle, &position));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeError, u"ungeteilten Position sind an dieser Stelle nicht"));
    // The header set up a structure that starts at the service group, so a main group above it
    // cannot be placed.
    const VunOnrmXmlPosition hg = Element(kTypHg, u"01", u"H");
    EXPECT_FALSE(VunOnrmXmlExpPos(m_exp.handle, &hg));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeError, u"Hauptgruppe (HG) sind an dieser Stelle nicht"));
}

TEST_F(OnrmWriter, WritesTheBidNumbersOfAContractAdjustmentOnly) {
    for (const std::uint16_t kind : {kLvVertrag, kLvZusatzangebot, kLvVertragsanpassung}) {
        VunOnrmXmlHeader header = ServiceGroupHeader(kind);
        // Both numbers are set for all three kinds, so whether the tag appears depends on the kind
        // alone.
        header.nZusatzangebotsLvNummer = 1;
        header.nVertragsanpassungsLvNummer = 1;
        Begin(header);
        const std::string file = Finish();
        // The search starts at this tag, so a match earlier in the file does not count.
        const std::size_t kenndaten = file.find("<kenndaten>");
        EXPECT_EQ(file.find("<zusatzangebotslvnummer>", kenndaten) != std::string::npos, kind == kLvVertragsanpassung)
            << kind;
    }
    VunOnrmXmlHeader header = ServiceGroupHeader(kLvVertragsanpassung);
    // The 2009 edition does not know this kind of bill. Opening still succeeds; the header call is
    // the first to see kind and edition together.
    ASSERT_TRUE(VunOnrmXmlExpOpen(m_exp.handle, m_file, kOnrmXmlEdition2009));
    EXPECT_FALSE(VunOnrmXmlExpHeader(m_exp.handle, &header));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeError, u"Unbekannte Art des LVs"));
}

// A plain text comes in UTF-16 or, without its conversion, in Windows-1252: both give the same bytes.
TEST_F(OnrmWriter, TurnsPlainTextIntoParagraphsBreaksAndGaps) {
    struct Case {
        std::string text;  // Windows-1252
        std::string langtext;
    };
    // One line feed is a break, two start a new paragraph, and one at the very end adds nothing. A
    // TA or TB block gets a paragraph of its own, with its inner brackets as an al or bl gap;
    // without inner brackets, as in [TA01:x], it stays plain text. The character 0x01 is not
    // allowed in XML 1.0 and becomes a space. A carriage return is written as a reference, because
    // a parser would otherwise normalise it to a line feed. Byte 0x80 is the euro sign in
    // Windows-1252.
    const Case cases[] = {
        {"a\nb", "<langtext><p>a<br/>b</p></langtext>"},
        {"a\n\nb\n", "<langtext><p>a</p><p>b</p></langtext>"},
        {"vor [TA01:Betrag [10] EUR]\nnach",
         "<langtext><p>vor </p><p>Betrag <al>10</al> EUR</p><p>nach</p></langtext>"},
        {"[TB02:[]]", "<langtext><p><bl/></p></langtext>"},
        {"kurz [TA01:x]", "<langtext><p>kurz [TA01:x]</p></langtext>"},
        {"Steuer\x01zeichen", "<langtext><p>Steuer zeichen</p></langtext>"},
        {"\x80 & <b>\r\xE4\xA0\x81\t", "<langtext><p>\u20AC &amp; &lt;b&gt;&#xD;\u00E4\u00A0\u0081\t</p></langtext>"},
        {"  \n[TA01: [ ] ]\n\xDF", "<langtext><p>  </p><p> <al> </al> </p><p>\u00DF</p></langtext>"},
    };
    std::string files[2];
    for (const bool ansi : {false, true}) {
        Exporter exp;
        // Begin and Finish work on m_exp, so each pass lends it a fresh handle. The swap at the
        // end of the pass returns it, and each Exporter is destroyed with the handle it started
        // with.
        std::swap(m_exp.handle, exp.handle);
        Begin();
        int n = 0;
        for (const Case& c : cases) {
            // The eight cases take 01.01.01 to 01.01.08; a ninth would collide with the 01.01.09
            // used below.
            const std::u16string oz = u"01.01.0" + std::u16string(1, static_cast<char16_t>(u'1' + n++));
            const VunOnrmXmlPosition position = Priced(oz, u"P", 1, 1);
            ASSERT_TRUE(VunOnrmXmlExpPos(m_exp.handle, &position));
            EXPECT_TRUE(ansi ? VunOnrmXmlExpPutPlainText(m_exp.handle, c.text)
                             : VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, AnsiToUtf16(c.text), false));
        }
        // A text that waits for more takes the rest in either form; a second text has no place.
        const VunOnrmXmlPosition last = Priced(u"01.01.09", u"P", 1, 1);
        ASSERT_TRUE(VunOnrmXmlExpPos(m_exp.handle, &last));
        // The last argument, true, says that more follows, so the two parts end up in one
        // paragraph, "erst dann".
        EXPECT_TRUE(VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, u"erst ", true));
        EXPECT_TRUE(ansi ? VunOnrmXmlExpPutPlainText(m_exp.handle, "dann")
                         : VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, u"dann", false));
        EXPECT_FALSE(ansi ? VunOnrmXmlExpPutPlainText(m_exp.handle, "noch")
                          : VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, u"noch", false));
        // Both passes write to the same path, so the bytes are kept here before the next pass
        // replaces them.
        files[ansi] = Finish();
        // The one message comes from the refused third text; none of the cases, not even the
        // control character, causes another.
        EXPECT_EQ(ExpMessages(m_exp.handle).size(), 1U);
        std::swap(m_exp.handle, exp.handle);
    }
    for (const Case& c : cases) {
        EXPECT_NE(files[0].find(c.langtext), std::string::npos) << c.langtext << "\n" << files[0];
    }
    EXPECT_NE(files[0].find("<langtext><p>erst dann</p></langtext>"), std::string::npos) << files[0];
    // The cases were searched for in the UTF-16 result only; equality extends them to the
    // Windows-1252 one.
    EXPECT_EQ(files[1], files[0]);
}

TEST_F(OnrmWriter, TakesMarkupAsItIsUnderTheNameOfItsPlace) {
    Begin();
    ASSERT_TRUE(Put(Priced(u"01.01.01", u"P", 1, 1)));
    const std::u16string markup =
        u"<langtext xmlns=\"http://www.oenorm.at/schema/A2063/2015-07-15\"><p>fett "
        u"<b>da</b></p></langtext>";
    // The plain text is still waiting for more, so markup cannot continue it: a text keeps the
    // source format it began with.
    EXPECT_FALSE(VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, u"a", true) &&
                 VunOnrmXmlExpPutText(m_exp.handle, kTextMarkup, markup, false));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeWarning, u"Quellformat"));

    // A new element gives a new place for a text, free of the unfinished one before.
    const VunOnrmXmlPosition lg = Element(kTypLg, u"02", u"L");
    ASSERT_TRUE(VunOnrmXmlExpPos(m_exp.handle, &lg));
    EXPECT_TRUE(VunOnrmXmlExpPutText(m_exp.handle, kTextMarkup, markup, false));
    EXPECT_FALSE(VunOnrmXmlExpPutText(m_exp.handle, kTextPlain, u"noch", false));
    EXPECT_TRUE(Has(ExpMessages(m_exp.handle), kCodeWarning, u"bereits ein Langtext"));

    const VunOnrmXmlPosition ulg = Element(kTypUlg, u"02.01", u"U");
    ASSERT_TRUE(VunOnrmXmlExpPos(m_exp.handle, &ulg));
    // The p element is never closed, so the markup is not well-formed and is refused. The first
    // message is a notice that names the function called.
    EXPECT_FALSE(VunOnrmXmlExpPutText(m_exp.handle, kTextMarkup, u"<langtext><p>offen</langtext>", false));
    const std::vector<Message> messages = ExpMessages(m_exp.handle);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().code, kCodeNotice);
    EXPECT_TRUE(messages.front().text.starts_with(u"VunOnrmXmlExpPutText: "));

    const std::string file = Finish();
    // The outer langtext element was renamed for its place in a group and its namespace
    // declaration dropped, while the inner markup is unchanged.
    EXPECT_NE(file.find("<vorbemerkung><p>fett <b>da</b></p></vorbemerkung>"), std::string::npos) << file;
}

TEST_F(OnrmWriter, CutsTextsToTheLengthsOfTheirFields) {
    Begin();
    // Seventy characters go in and sixty are kept. The unit is cut to three characters, not bytes:
    // "Stü" takes four bytes in UTF-8.
    VunOnrmXmlPosition position = Priced(u"01.01.01", std::u16string(70, u'x'), 1, 1);
    position.szEinheit = u"Stück";
    ASSERT_TRUE(Put(position));
    const std::string file = Finish();
    EXPECT_NE(file.find("<stichwort>" + std::string(60, 'x') + "</stichwort>"), std::string::npos) << file;
    EXPECT_NE(file.find("<einheit>Stü</einheit>"), std::string::npos);
}

TEST_F(OnrmWriter, WritesAPictureOnceAndLinksItEachTime) {
    Begin();
    ASSERT_TRUE(Put(Priced(u"01.01.01", u"P", 1, 1)));
    const unsigned char png[] = {0x89, 'P', 'N', 'G'};
    VunOnrmXmlGrafikInfo info{.szBezeichnung = u"Skizze", .wFormat = kGrafikPng, .nSizeInBytes = 4};
    // The first call fills in szId, and the second passes the same info again, now with that id.
    EXPECT_TRUE(VunOnrmXmlExpPutGrafik(m_exp.handle, &info, png));
    EXPECT_EQ(info.szId.size(), 36U);
    EXPECT_TRUE(VunOnrmXmlExpPutGrafik(m_exp.handle, &info, png));
    const std::string file = Finish();
    // Starting one character past the first match finds a second one if there is any: none for the
    // picture itself, but one for the link.
    EXPECT_EQ(file.find("<grafikelement", file.find("<grafikelement") + 1), std::string::npos);
    EXPECT_NE(file.find("<grafiklink", file.find("<grafiklink ") + 1), std::string::npos);

    Importer imp;
    ASSERT_TRUE(VunOnrmXmlImpOpen(imp.handle, m_file));
    VunOnrmXmlHeader header;
    ASSERT_TRUE(VunOnrmXmlImpHeader(imp.handle, &header));
    VunOnrmXmlPosition element;
    // Pictures are asked for at the current element, so the loop skips the groups and stops at the
    // position.
    while (VunOnrmXmlImpPos(imp.handle, &element) && element.wTyp != kTypUngeteiltePosition) {
    }
    VunOnrmXmlGrafikInfo read;
    ASSERT_TRUE(VunOnrmXmlImpGetGrafikInfo(imp.handle, &read, false));
    EXPECT_EQ(read.nSizeInBytes, 4);
    EXPECT_EQ(read.wFormat, kGrafikPng);
    unsigned char bytes[4] = {};
    // A buffer of three bytes is too small for the four of the picture and is refused; the same
    // call with the full size then succeeds.
    EXPECT_FALSE(VunOnrmXmlImpGetGrafik(imp.handle, read.szId, bytes, 3));
    EXPECT_TRUE(VunOnrmXmlImpGetGrafik(imp.handle, read.szId, bytes, 4));
    EXPECT_EQ(bytes[1], 'P');
}

}  // namespace
