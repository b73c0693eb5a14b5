/*
 * Builds ÖNORM A2063 bids as strings, imports them and checks what the receiver took over or what
 * the driver reported. Position and Choice write the inner elements, and Bid sets them into a
 * complete document with a head, two nested groups and sums. Several tests change one spot of a
 * finished position by searching for its literal text, so the wording in Position is part of what
 * they rely on.
 */
#include "import/lv/onormxml/driver.h"

#include <gmock/gmock.h>

#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/lv_receiver.h"

namespace {

using testing::HasSubstr;

constexpr std::string_view kName = "ÖNORM A2063";

// The mfv is the last part of the position's number, and kind is the element inside pzzv: a normal
// position or a Choice. Quantity 2.00 times price 3.00 gives the 6.00 of pospreis. Tests search
// for "<stichwort>P<", "<einheit>m<" and "2.00"; if one of these changes here, find returns npos
// and replace throws.
std::string Position(std::string_view mfv, std::string_view kind) {
    return std::string(R"(<ungeteilteposition mfv=")") + std::string(mfv) +
           R"("><pos-eigenschaften><stichwort>P</stichwort><einheit>m</einheit><pzzv>)" + std::string(kind) +
           "</pzzv><leistungsteil>1</leistungsteil><lvmenge>2.00</lvmenge><preis><gesamt>3.00</gesamt></preis>"
           "<pospreis>6.00</pospreis></pos-eigenschaften></ungeteilteposition>";
}

// Positions with the same zz are variants of one choice, told apart by the variant number.
std::string Choice(std::string_view zz, int variant) {
    return "<wahlposition><zz>" + std::string(zz) + "</zz><variantennummer>" + std::to_string(variant) +
           "</variantennummer></wahlposition>";
}

// A bid whose client's contact has a surname only, and whose bidder is a firm without one.
std::string Bid(std::string_view positions, std::string_view tail = "</positionen></ulg></ulg-liste></lg>") {
    // The positions stand inside grundtextnr 03, which is closed here; the tail must then close
    // positionen, ulg, ulg-liste and lg, and may add further groups before the list ends. The sums
    // agree with each other: 1000 less 150 is 850, and 20 percent tax of 170 makes 1020.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<onlv xmlns="http://www.oenorm.at/schema/A2063/2015-07-15">
<metadaten><erstelltam>2026-12-28T10:00:00</erstelltam><dateiname>a</dateiname><programmsystem>p</programmsystem>
<programmversion>1</programmversion></metadaten>
<angebots-lv><kenndaten><lvcode>C-1</lvcode><vorhaben>Halle</vorhaben><lvbezeichnung>Rohbau</lvbezeichnung>
<auftraggeber><firma><name>Gemeinde</name><kontaktperson><nachname>Huber</nachname></kontaktperson></firma>
</auftraggeber><preisanteilmodell><keinepreisanteile/></preisanteilmodell><wkz>EUR</wkz>
<angebotsfrist>2027-01-15T11:00:00</angebotsfrist><bieter_auftragnehmer><firma><name>Bau GmbH</name></firma>
</bieter_auftragnehmer></kenndaten>
<gliederung-lg><preiserstellungsverfahren>Preisangebotsverfahren</preiserstellungsverfahren><svb/><lg-liste>
<lg nr="01"><lg-eigenschaften><ueberschrift>L</ueberschrift><vorbemerkung><p>Zur Gruppe</p></vorbemerkung>
</lg-eigenschaften><ulg-liste><ulg nr="02"><ulg-eigenschaften><ueberschrift>U</ueberschrift></ulg-eigenschaften>
<positionen><grundtextnr nr="03">)") +
           std::string(positions) + "</grundtextnr>" + std::string(tail) + R"(</lg-liste></gliederung-lg>
<summenormalausfuehrung><summe-des-lv>1000.00</summe-des-lv><summe-nachlaesse>-150.00</summe-nachlaesse>
<gesamtpreis>850.00</gesamtpreis><ust><ustsatz>20.00</ustsatz><ustbetrag>170.00</ustbetrag></ust>
<angebotspreis>1020.00</angebotspreis></summenormalausfuehrung></angebots-lv></onlv>
)";
}

// GoogleTest builds a new fixture for each test, so folder, receiver and driver are shared only by
// the imports within one test.
class OnrmXmlImport : public testing::Test {
protected:
    OnrmXmlImport() { m_lv.RegisterDriver(CreateOnrmXmlImpDriver(kName), kName); }

    // Each import overwrites the same file; the test of the refusal expects its name in the
    // message.
    bool Import(const std::string& xml) { return m_lv.Import(test::WriteFile(m_folder / "lv.onlv", xml)); }

    // Must stay ahead of m_lv, whose initializer takes the profile's path from this folder.
    test::TempDir m_folder;
    test::LvReceiver m_lv{{.profile = m_folder / "profile.ini"}};
};

TEST_F(OnrmXmlImport, ReadsTheHeadTheGroupsWithTheirNotesAndTheChoices) {
    ASSERT_TRUE(
        Import(Bid(Position("1", Choice("A", 1)) + Position("2", Choice("A", 2)) + Position("3", Choice("B", 1)))))
        << m_lv.MessageTexts();
    const CVunLvHeader& header = m_lv.header;
    EXPECT_EQ(header.dp, 84);
    // Taken from the end of the namespace in the root element.
    EXPECT_EQ(header.source.version, "2015-07-15");
    EXPECT_EQ(header.clientDpNo, "C-1");
    EXPECT_EQ(header.client.Ansprechpartner, "Huber");
    // The bidder's firm has no contact, so the client's Huber must not turn up here.
    EXPECT_EQ(header.bidder.Ansprechpartner, "");
    EXPECT_EQ(header.bidderNo, "");
    EXPECT_EQ(header.openingDate.GetText(), "20270115110000");
    // The file writes the reduction as -150.00, while the header holds it as a positive amount.
    EXPECT_DOUBLE_EQ(header.sums.nachlass_abs.GetValue(), 150);
    // The gross sum is the angebotspreis, tax included, and not the 850.00 of gesamtpreis.
    EXPECT_DOUBLE_EQ(header.sums.summe_brutto.GetValue(), 1020);

    // Every group is followed by a note, which holds its preliminary remark.
    EXPECT_EQ(m_lv.outline, "G01 H0 G01.02 H0 P01.02.03.1  P01.02.03.2  P01.02.03.3 ");
    ASSERT_EQ(m_lv.positions.size(), 3U);
    // The letters A, A and B become the groups 1, 1 and 2; the variant number is kept within its
    // group.
    EXPECT_EQ(m_lv.positions[0].ausfArt.group, 1);
    EXPECT_EQ(m_lv.positions[1].ausfArt.group, 1);
    EXPECT_EQ(m_lv.positions[1].ausfArt.number, 2);
    EXPECT_EQ(m_lv.positions[2].ausfArt.group, 2);
    // The price of one unit from gesamt, not the 6.00 for the whole quantity.
    EXPECT_DOUBLE_EQ(m_lv.positions[0].unitPrice.GetValue(), 3);
}

TEST_F(OnrmXmlImport, RefusesAnLvThatBreaksOffAndReadsTheNextOne) {
    const std::string whole = Bid(Position("", "<normalposition/>"));
    // The cut falls in the closing tag of summe-nachlaesse, behind the complete position, and
    // still the import as a whole fails.
    EXPECT_FALSE(Import(whole.substr(0, whole.size() - 200)));
    // The box says in German which file is faulty and where the parser stopped.
    EXPECT_THAT(m_lv.host.Transcript(), testing::ContainsRegex("lv.onlv\" ist fehlerhaft und wird nicht gelesen.\n"
                                                               "Zeile [0-9]+, Spalte [0-9]+: expected end of tag"));
    // The refusal leaves the driver ready for the next file.
    EXPECT_TRUE(Import(whole)) << m_lv.MessageTexts();
}

// A short text is text however the file writes it: as character data, beside a processing instruction or a comment.
TEST_F(OnrmXmlImport, TakesAShortTextWrittenAsCharacterData) {
    // A processing instruction or comment outside CDATA drops out and the text around it is
    // joined; inside CDATA the same characters are text and stay. CDATA also lets the ampersand
    // stand unescaped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<![CDATA[PV-Module A&B]]>", "PV-Module A&B"},
        {"<?vendor x?><![CDATA[PV-Module A&B]]>", "PV-Module A&B"},
        {"<![CDATA[<?vendor x?>PV]]>", "<?vendor x?>PV"},
        {"PV-<!-- Typ -->Module <![CDATA[A&B]]>", "PV-Module A&B"},
    };
    for (const auto& [written, read] : cases) {
        std::string position = Position("", "<normalposition/>");
        // 13 is the length of the text searched for, which includes the "<" of the closing tag;
        // the replacement therefore ends in "<" again.
        position.replace(position.find("<stichwort>P<"), 13, "<stichwort>" + std::string(written) + "<");
        ASSERT_TRUE(Import(Bid(position))) << written;
        ASSERT_FALSE(m_lv.positions.empty());
        EXPECT_EQ(m_lv.positions.back().description.text.shortAscii, read) << written;
    }
}

// The standard's lump sum "PA" is the trade's "psch", which the other formats know; other units stay as they are.
TEST_F(OnrmXmlImport, ReadsTheStandardsLumpSumAsPsch) {
    // The comparison minds the case: PA is turned into psch, but Pa stays.
    for (const auto& [written, read] : {std::pair{"PA", "psch"}, {"Pa", "Pa"}, {"Stk", "Stk"}}) {
        std::string position = Position("", "<normalposition/>");
        // The 11 characters of "<einheit>m<", again with the "<" that the replacement puts back.
        position.replace(position.find("<einheit>m<"), 11, "<einheit>" + std::string(written) + "<");
        ASSERT_TRUE(Import(Bid(position))) << written;
        ASSERT_FALSE(m_lv.positions.empty());
        EXPECT_EQ(m_lv.positions.back().unit, read) << written;
    }
}

// A quantity that is no number or too large for one is not taken, and the log says where it stands.
TEST_F(OnrmXmlImport, NamesTheQuantitiesItCannotTake) {
    // 1e400 is beyond the range of a double, NaN is no number, and 12x has a letter behind its
    // digits. Forty nines do fit a double, but lie far above the limit of 1e15 checked below.
    for (const std::string& quantity : std::vector<std::string>{"1e400", "NaN", "12x", std::string(40, '9')}) {
        std::string position = Position("", "<normalposition/>");
        // Finds the lvmenge, the only 2.00 in the position.
        position.replace(position.find("2.00"), 4, quantity);
        ASSERT_TRUE(Import(Bid(position))) << quantity;
        ASSERT_FALSE(m_lv.positions.empty());
        const LvNumber& read = m_lv.positions.back().quantity;
        EXPECT_FALSE(read.IsSet() && read.GetValue() > 1e15) << quantity;
        EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Unzulässiger Wert im Element lvmenge.")) << quantity;
        // The parts 01, 02 and 03 from Bid without separators; the empty mfv adds nothing.
        EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("(Bei OZ 010203)")) << quantity;
    }
}

}  // namespace
