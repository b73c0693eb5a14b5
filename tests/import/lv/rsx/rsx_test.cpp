/*
 * Builds RSX files as strings, imports them and compares what the receiver recorded: outline,
 * header, texts, quantities and messages. The helpers nest: a quantity and texts go into a
 * position, positions into a group, and the result is the body that Rsx wraps into a whole
 * document. Their arguments are pasted in unescaped, so they must be well-formed markup
 * themselves. The fixture uses one receiver and one file name for all imports of a test, so
 * results are checked right after the import they belong to.
 */
#include "import/lv/rsx/rsx_driver.h"

#include <gmock/gmock.h>

#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/lv_receiver.h"

namespace {

using testing::HasSubstr;

std::string Section(const std::string& name, const std::string& title, const std::string& more = {}) {
    return "<" + name + "><dlx.deel.naam>" + title + "</dlx.deel.naam>" + more + "</" + name + ">";
}

// A bestek (or, with ro, a framework agreement) whose section dl22 holds the body.
constexpr std::string_view kEmptyForms =
    "<dlx.inschrijvingsbiljet><inschrijvingsbiljet/></dlx.inschrijvingsbiljet>"
    "<dlx.voorblad.inschrijvingsstaat><inschrijvingsstaat/></dlx.voorblad.inschrijvingsstaat>";

// Only the root, dl2.compleet and dl22.compleet change their names for a framework agreement; the
// other parts keep theirs. Part 0 is written whatever the version says, and the test with version
// 1.6 relies on that.
std::string Rsx(const std::string& body, bool ro = false, const std::string& version = "1.5",
                const std::string& forms = std::string(kEmptyForms)) {
    const std::string suffix = ro ? ".ro" : "";
    const std::string root = ro ? "raw.raamovereenkomst" : "raw.bestek";
    // The numbers 0 and 01 are expected as the heading "0.01 Werk". The em element and the two
    // blanks after it are there on purpose: the text must come out as "Het hele werk", without the
    // markup and with single blanks.
    const std::string paragraph =
        "<dlx.paragraafvoorloopnr>0</dlx.paragraafvoorloopnr><dlx.deel.naam>Algemeen</dlx.deel.naam>"
        "<dlx.paragraaf><dlx.paragraafnummer>01</dlx.paragraafnummer><dlx.paragraafnaam>Werk</dlx.paragraafnaam>"
        "<dlx.paragraaftekst><alinea.paragraaf>Het <em>hele</em>  werk</alinea.paragraaf></dlx.paragraaftekst>"
        "</dlx.paragraaf>";
    // The contract data reappears in the header: B-7 as the name, A3 and 12 together as the remark
    // "#RAW: A3-12".
    return "<?xml version='1.0' encoding='UTF-8'?>\n<" + root + "><raw.contractinfo><raw.xml.versie>" + version +
           "</raw.xml.versie><raw.bestek.nr>B-7</raw.bestek.nr><raw.bestek.omschrijving>Brug</raw.bestek.omschrijving>"
           "<raw.reg.nr>12</raw.reg.nr><raw.overeenkomst.nr>A3</raw.overeenkomst.nr></raw.contractinfo>"
           "<dl0.compleet>" +
           paragraph + "</dl0.compleet>" + Section("dl1.compleet", "Deel 1") + "<dl2.compleet" + suffix +
           "><dlx.deel.naam>Deel 2</dlx.deel.naam>" + Section("dl21.compleet", "Deel 21") + "<dl22.compleet" + suffix +
           "><dlx.deel.naam>Deel 22</dlx.deel.naam>" + Section("dl22.verkl.compleet", "Verklaring") + body +
           "</dl22.compleet" + suffix + "></dl2.compleet" + suffix + ">" + Section("dl3.compleet", "Deel 3") + forms +
           "</" + root + ">";
}

std::string Group(const std::string& number, const std::string& content = {}) {
    return "<dl22.bpost.tussenhoofd><dl22.bpost.tussenhoofdnr>" + number +
           "</dl22.bpost.tussenhoofdnr><romptekst>Grondwerk</romptekst>"
           "<dl22.tussenhfd.tekst>ontgraven</dl22.tussenhfd.tekst>" +
           content + "</dl22.bpost.tussenhoofd>";
}

// The quantity is a whole element as Quantity returns it, not a bare number; an empty string
// leaves the element out. For a framework agreement both helpers need the suffix ".ro". The number
// element carries no suffix in either case.
std::string Position(const std::string& number, const std::string& quantity, const std::string& text,
                     const std::string& unit = "m3", const std::string& suffix = {}) {
    return "<dl22.bpost.6cijfer.0" + suffix + "><dl22.bpost.nr6.0>" + number +
           "</dl22.bpost.nr6.0><dl22.eenheid.res.verpl" + suffix + ">" + unit + "</dl22.eenheid.res.verpl" + suffix +
           ">" + quantity + text + "</dl22.bpost.6cijfer.0" + suffix + ">";
}

// The attribute value V is what the short text shows behind "#MEKZ:". An empty value still writes
// the element, which is a different case from leaving it out.
std::string Quantity(const std::string& value, const std::string& suffix = {}) {
    return "<dl22.hoev.res.verpl" + suffix + " kenmerk='V'>" + value + "</dl22.hoev.res.verpl" + suffix + ">";
}

class RsxImport : public testing::Test {
protected:
    RsxImport() { m_lv.RegisterDriver(CreateRSXImpDriver(CVunLvRSXImpDriver::kName), CVunLvRSXImpDriver::kName); }

    bool Import(const std::string& xml) { return m_lv.Import(test::WriteFile(m_folder / "lv.rsx", xml)); }

    // The folder must stay declared before the receiver, whose profile path is built from it;
    // members are initialised in the order of their declaration.
    test::TempDir m_folder;
    test::LvReceiver m_lv{{.profile = m_folder / "profile.ini"}};
};

TEST_F(RsxImport, ReadsABestek) {
    // One fixed and two free pieces of head text, to be joined by blanks into one line, then two
    // codes that stand in the file as 9 before 10.
    const std::string text =
        "<hoofdcode.hoofdtekst><hoofdcode.vastetekst>Grond</hoofdcode.vastetekst>"
        "<hoofdcode.vrijetekst>ontgraven</hoofdcode.vrijetekst><hoofdcode.vrijetekst>en afvoeren"
        "</hoofdcode.vrijetekst></hoofdcode.hoofdtekst>"
        "<deficode><positie.nr>9</positie.nr><alinea.hoofdcode><hoofdcode.vastetekst>negen</hoofdcode.vastetekst>"
        "</alinea.hoofdcode></deficode>"
        "<deficode><positie.nr>10</positie.nr><alinea.hoofdcode hoev.bouwstof='1234.5' eenheid.bouwstof='m3' "
        "aard='beton'><hoofdcode.vastetekst>tien</hoofdcode.vastetekst></alinea.hoofdcode></deficode>";
    // A follow-up item with the unit EUR and no number in its quantity element. It is put behind
    // the closed group, not inside it.
    const std::string sub =
        "<dl22.bpost.6cijfer.volg><dl22.bpost.nr6.volg>123456</dl22.bpost.nr6.volg>"
        "<dl22.eenheid.res.verpl>EUR</dl22.eenheid.res.verpl><dl22.hoev.ter.inl kenmerk='S'/>"
        "<romptekst>Stelpost</romptekst></dl22.bpost.6cijfer.volg>";
    ASSERT_TRUE(Import(Rsx(Group("01", Position("010010", Quantity("12.5"), text)) + sub)))
        << m_lv.host.Transcript() << m_lv.MessageTexts();

    // Each digit of a position number becomes a level of its own: 010010 reads as 0.1.0.0.1.0 and
    // group 01 as 0.1. Of the follow-up number 123456 the outline shows the last digit, 6.
    EXPECT_EQ(m_lv.outline, "G0.1 P0.1.0.0.1.0 U6");
    EXPECT_EQ(m_lv.MessageTexts(), "");
    EXPECT_EQ(m_lv.header.lvName, "B-7");
    EXPECT_EQ(m_lv.header.source.version, "1.5");
    // Stops the test before the subscripts below could reach past the end of a shorter list.
    ASSERT_GE(m_lv.header.preliminaryRemarks.size(), 3U);
    EXPECT_EQ(m_lv.header.preliminaryRemarks[0].longAscii, "#RAW: A3-12");
    EXPECT_EQ(m_lv.header.preliminaryRemarks[1].longAscii, "Algemeen\n0.01 Werk\nHet hele werk\n\n");

    // The romptekst stands twice, as the first line and behind "#RTX:". The position below has no
    // such element and therefore no "#RTX:" line.
    EXPECT_EQ(m_lv.groups.at(0).title.shortAscii, "Grondwerk\nontgraven\n#RTX: Grondwerk\n#OZ: 01");
    const CVunLvPosition& position = m_lv.positions.at(0);
    EXPECT_EQ(position.quantity.GetValue(), 12.5);
    EXPECT_EQ(position.unit, "m3");
    EXPECT_EQ(position.description.text.shortAscii, "Grond ontgraven en afvoeren\n#OZ: 010010\n#MEKZ: V");
    // Code 10 is expected before code 9, so the result follows neither the order in the file nor
    // the numeric one. The amount 1234.5 is written in German style with two decimals, as
    // 1.234,50.
    EXPECT_EQ(position.description.text.longAscii, "tien #QTY: 1.234,50 m3 (beton)\nnegen");

    const CVunLvUB& subDescription = m_lv.subDescriptions.at(0);
    EXPECT_EQ(subDescription.quantity.GetValue(), 1);  // a sum of money
    EXPECT_EQ(subDescription.description.text.shortAscii, "Stelpost\n#RTX: Stelpost\n#OZ: 123456\n#MEKZ: S");
}

TEST_F(RsxImport, ReadsAFrameworkAgreementByItsOwnNames) {
    ASSERT_TRUE(Import(Rsx(Position("020020", Quantity("", ".ro"), "", "eur", ".ro"), true, "1.6")))
        << m_lv.MessageTexts();
    EXPECT_EQ(m_lv.outline, "P0.2.0.0.2.0");
    EXPECT_FALSE(m_lv.positions.at(0).quantity.IsSet());  // only EUR in capitals is money
    // Version 1.6 has no part 0: it is not missed, and one that a file still holds is named as not read.
    EXPECT_THAT(m_lv.MessageTexts(), testing::Not(HasSubstr("<dl0.compleet> fehlt")));
    EXPECT_THAT(m_lv.MessageTexts(),
                HasSubstr("Das Element <dl0.compleet> in <raw.raamovereenkomst> wird nicht gelesen."));
}

// An element that the reader does not know is named once, with the element of the head, the structure or the text
// that holds it.
TEST_F(RsxImport, NamesEachElementItDoesNotReadOnce) {
    // The text goes into two positions, so prijs and b each occur twice in the file and the check
    // for a single message means something.
    const std::string text =
        "<hoofdcode.hoofdtekst><hoofdcode.vastetekst>Grond <b>hard</b></hoofdcode.vastetekst>"
        "</hoofdcode.hoofdtekst><prijs>12</prijs>";
    std::string file = Rsx(
        Group("01", Position("010010", Quantity("1"), text) + "<notitie/>" + Position("010020", Quantity("2"), text)));
    // Each insertion goes in front of the first match. The closing bracket belongs to the search
    // text: without it, the end of raw.bestek would be found at raw.bestek.nr. The bijlage element
    // lands twice in the root, before part 1 and at the end.
    for (const auto& [before, inserted] : {std::pair{"<raw.reg.nr>", "<opdrachtgever>Gemeente</opdrachtgever>"},
                                           {"<dl1.compleet>", "<bijlage/>"},
                                           {"<dlx.paragraafnaam>", "<datum>2024</datum>"},
                                           {"</raw.bestek>", "<bijlage/>"}}) {
        file.insert(file.find(before), inserted);
    }
    ASSERT_TRUE(Import(file));
    EXPECT_EQ(m_lv.outline, "G0.1 P0.1.0.0.1.0 P0.1.0.0.2.0");
    const std::string messages = m_lv.MessageTexts();
    for (const char* name : {"<prijs> in <dl22.bpost.6cijfer.0>", "<notitie> in <dl22.bpost.tussenhoofd>",
                             "<b> im Text <hoofdcode.vastetekst>", "<opdrachtgever> in <raw.contractinfo>",
                             "<bijlage> in <raw.bestek>", "<datum> in <dlx.paragraaf>"}) {
        EXPECT_THAT(messages, HasSubstr(std::string("Das Element ") + name + " wird nicht gelesen."));
        // The first and the last match coincide only if the text occurs once; the check above has
        // made sure that it occurs at all.
        EXPECT_EQ(messages.find(name), messages.rfind(name)) << messages;
    }
    // The head's texts, parts and tender forms are all read.
    for (const char* read : {"dl1.compleet", "dl3.compleet", "inschrijvingsbiljet", "dlx.deel.naam"}) {
        EXPECT_THAT(messages, testing::Not(HasSubstr(std::string("<") + read + ">"))) << messages;
    }
}

TEST_F(RsxImport, AMissingQuantityLeavesAnEmptyMark) {
    // Leaves the quantity element out and gives an unknown version. Both only cause messages, in
    // this order, and the import still succeeds.
    ASSERT_TRUE(Import(Rsx(Position("010010", "", "<romptekst>r</romptekst>"), false, "2.0")));
    EXPECT_EQ(m_lv.positions.at(0).description.text.shortAscii, "r\n#RTX: r\n#OZ: 010010\n#MEKZ: ");
    EXPECT_EQ(m_lv.MessageTexts(), "Unbekannte Versionsnummer \"2.0\".\nDas Element <dl22.hoev.res.verpl> fehlt.\n");
}

TEST_F(RsxImport, WritesTenderFormsAsRtfWithTheirTabStopsAndEscapes) {
    // Three tab stops, of which X5 has a letter that yields no stop. The positions count in tenths
    // of a millimetre: R200 is 20 mm, or 1134 twips, and D50 is 5 mm, or 283 twips.
    const std::string forms =
        "<dlx.inschrijvingsbiljet tabposities='R200;X5;D50'><dlx.koptekst>Kop<br/>regel</dlx.koptekst>"
        "<inschrijvingsbiljet>prijs {a} \\ b<tabel.eenvoudig/></inschrijvingsbiljet></dlx.inschrijvingsbiljet>"
        "<dlx.voorblad.inschrijvingsstaat><inschrijvingsstaat/></dlx.voorblad.inschrijvingsstaat>";
    ASSERT_TRUE(Import(Rsx("", false, "1.5", forms)));
    const LvText* form = nullptr;
    for (const LvText& remark : m_lv.header.preliminaryRemarks) {
        // Keeps the first remark that has RTF; once the pointer is set, later remarks no longer
        // change it. It points into the header, so it must not be used after another import.
        form = !form && remark.Has(LvTextForm::Rtf) ? &remark : form;
    }
    ASSERT_TRUE(form);
    EXPECT_THAT(form->Rtf(LvTextPart::Long).Str(), HasSubstr("#Inschrijvingsbiljet"));
    EXPECT_THAT(form->Rtf(LvTextPart::Long).Str(), HasSubstr("#Zeile2: regel"));
    // Braces and the backslash are escaped in the RTF, while the plain text checked below keeps
    // them as they are. Where the simple table stood, a new paragraph starts with ACHTUNG.
    EXPECT_THAT(form->Rtf(LvTextPart::Long).Str(),
                HasSubstr("{\\tqr\\tx1134\\tqdec\\tx283 prijs \\{a\\} \\\\ b\\par ACHTUNG"));
    EXPECT_THAT(AnsiToUtf8(form->longAscii), HasSubstr("prijs {a} \\ b"));
}

// A value that is no number, or too large for one, is not taken, and the note says which and where.
TEST_F(RsxImport, NamesTheQuantitiesItCannotTake) {
    // 1e400 exceeds the range of a double, but forty nines would fit into one, so the accepted
    // range is narrower than that. 12x shows that a leading number is not enough. The position
    // itself is kept, without a quantity.
    for (const std::string& value : std::vector<std::string>{"1e400", "NaN", "12x", std::string(40, '9')}) {
        ASSERT_TRUE(Import(Rsx(Group("01", Position("010010", Quantity(value), ""))))) << value;
        EXPECT_FALSE(m_lv.positions.at(0).quantity.IsSet()) << value;
        // Named by the number the file gives it, not by the OZ it is read as.
        EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Position 010010: Der Wert \"" + value +
                                                   "\" von \"dl22.hoev.res.verpl\" ist keine gültige Zahl"));
    }
}

TEST_F(RsxImport, ClaimsOnlyItsRoots) {
    // Takes the fixture's driver itself, since Probe is asked directly here and not through an
    // import.
    CVunLvImpDriver& driver = *m_lv.GetDriver(LvImportSlot::kBuiltInCount + 1);
    EXPECT_NE(driver.Probe(test::WriteFile(m_folder / "a.rsx", Rsx(""))), 0);
    EXPECT_NE(driver.Probe(test::WriteFile(m_folder / "b.rsx", Rsx("", true))), 0);
    EXPECT_EQ(driver.Probe(test::WriteFile(m_folder / "c.rsx", "<raw.other/>")), 0);
    const std::string whole = Rsx(Position("010010", Quantity("1"), ""));
    // Cutting 30 characters removes the end tag of the root and part of the one before it. The
    // import must fail and not pass off the readable part as a whole file.
    EXPECT_FALSE(Import(whole.substr(0, whole.size() - 30)));
    // Well-formed and with the right root, but with nothing in it besides an empty contract
    // element: a matching root alone does not make a successful import.
    EXPECT_FALSE(Import("<raw.bestek><raw.contractinfo/></raw.bestek>"));
}

}  // namespace
