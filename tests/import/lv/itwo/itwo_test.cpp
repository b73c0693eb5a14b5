/*
 * Builds small XML exports from strings, imports them through the iTwo driver and checks what
 * reaches the receiver. Pl() makes a value, Fmb() a record around values and Export() the file
 * around records, and the fixture writes the result to a temporary folder and imports it. One
 * receiver serves several imports within a test. The tests cover values that are derived from
 * others, what is reported instead of read, and what makes an import fail.
 */
#include "import/lv/itwo/itwo_driver.h"

#include <gmock/gmock.h>

#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/lv_receiver.h"

namespace {

using testing::HasSubstr;

// The value goes in as it is, so a caller has to write entities such as &amp; itself and can also
// pass elements.
std::string Pl(const std::string& id, const std::string& value) {
    return "<Pl ID='" + id + "'>" + value + "</Pl>";
}

std::string Fmb(const std::string& id, const std::string& values) {
    return "<FMB ID='" + id + "' Hierarchie='1'>" + values + "</FMB>";
}

std::string Export(const std::string& records, const std::string& version = "1.0") {
    return "<?xml version='1.0' encoding='UTF-8'?>\n<XMLExportData2><Type>RechFmbInfo</Type><VersionNr>" + version +
           "</VersionNr>" + records + "</XMLExportData2>";
}

class ITwoImport : public testing::Test {
protected:
    // The driver is not among the built-in ones and has to be registered before the first import.
    ITwoImport() {
        m_lv.RegisterDriver(CreateITwoImpDriver(CVunLviTwoXmlExpData2Imp::kName), CVunLviTwoXmlExpData2Imp::kName);
    }

    bool Import(const std::string& xml) { return m_lv.Import(test::WriteFile(m_folder / "lv.xml", xml)); }

    // The folder has to be declared before the receiver, since members are initialised in this
    // order and the receiver's profile path is made from it.
    test::TempDir m_folder;
    test::LvReceiver m_lv{{.profile = m_folder / "profile.ini"}};
};

TEST_F(ITwoImport, ReadsHeaderGroupsAndPositions) {
    // The period starts on the day after StichtagBefore, so 31.01.2020 gives 01.02.2020, and it
    // ends on Stichtag itself.
    const std::string head = Fmb("lvKopf", Pl("PL.LVName", "07") + Pl("PL.LVBez", "Rohbau") + Pl("PL.AZNr", "R-3") +
                                               Pl("PL.StichtagBefore", "31.01.2020") + Pl("PL.Stichtag", "29.02.2020") +
                                               Pl("PL.G.AG.AdresseRolle", "Bauherr"));
    // The text tests two things at once: the entity is decoded, and the line break stays. The
    // value under CZ_TBCC is expected in slot 2 of CzTbc, counted from 0.
    const std::string group = Fmb("hierarchie", Pl("PL.OZ", "01") + Pl("PL.Kurztext", "Erd &amp; Bau\nTeil") +
                                                    Pl("PLDyn(M).CZ_TBCC.DynMerkmalWert", "c"));
    const std::string inner = Fmb("hierarchie", Pl("PL.OZ", "01.02"));
    // The quantity is the difference of Menge and AltMenge, here 10 - 4 = 6. The total of 15 in
    // PL.GB fits this, as 6 times 2.5.
    const std::string position = Fmb("position", Pl("PL.OZ", "01.02.0010") + Pl("PL.Kurztext", "Aushub") +
                                                     "<Pl ID='PL.Langtext'><Text>lösen</Text></Pl>" +
                                                     Pl("PL.Menge", "10") + Pl("PL.AltMenge", "4") + Pl("PL.ME", "m3") +
                                                     Pl("PL.EP", "2.5") + Pl("PL.GB", "15") + Pl("PL.Unbekannt", "x"));
    // This record is not a direct child of the root, so its OZ must not turn up in the outline.
    const std::string nested = "<Gruppe>" + Fmb("position", Pl("PL.OZ", "09.09.0090")) + "</Gruppe>";
    ASSERT_TRUE(Import(Export(head + group + inner + position + Fmb("andere", "") + nested)))
        << m_lv.host.Transcript() << m_lv.MessageTexts();

    EXPECT_EQ(m_lv.outline, "G01 G01.02 P01.02.0010");
    // The mask is derived from the numbers that occur: 01 and 01.02 give two levels of two digits,
    // and 0010 gives four places for the position.
    EXPECT_EQ(m_lv.header.ozMask.ToSimpleMaskText(), "1122PPPP");
    EXPECT_EQ(m_lv.header.lvLabel, "Rohbau");
    ASSERT_TRUE(m_lv.header.invoice);
    EXPECT_EQ(m_lv.header.invoice->invoiceNo, "R-3");
    EXPECT_EQ(m_lv.header.invoice->periodFrom.GetDisplayDate(), "01.02.2020");
    EXPECT_EQ(m_lv.header.invoice->periodTo.GetDisplayDate(), "29.02.2020");
    // The extension is reached through a base pointer. The cast yields null for another type,
    // which the assertion catches before the pointer is used.
    const auto* headerExtension = dynamic_cast<const CVunLvTypeSpeciTwoXmlExpData2_Hdr*>(m_lv.header.typeSpec.Get());
    ASSERT_TRUE(headerExtension);
    EXPECT_EQ(headerExtension->AgAdresseRolle, "Bauherr");

    EXPECT_EQ(m_lv.groups.at(0).title.shortAscii, "Erd & Bau\nTeil");
    const auto* groupExtension = dynamic_cast<const CVunLvTypeSpeciTwoXmlExpData2_Grp*>(m_lv.groups[0].typeSpec.Get());
    ASSERT_TRUE(groupExtension);
    EXPECT_EQ(groupExtension->CzTbc[2], "c");

    const CVunLvPosition& read = m_lv.positions.at(0);
    EXPECT_EQ(read.quantity.GetValue(), 6);
    EXPECT_EQ(read.unit, "m3");
    EXPECT_EQ(read.unitPrice.GetValue(), 2.5);
    EXPECT_EQ(read.description.text.shortAscii, "Aushub");
    EXPECT_EQ(AnsiToUtf8(read.description.text.longAscii), "lösen");
}

TEST_F(ITwoImport, StartsThePeriodWithTheMonthAndNotesWhatItDoesNotKnow) {
    // Without StichtagBefore the period starts on the first of Stichtag's month, so 15.03.2021
    // gives 01.03.2021. An unknown version is reported but does not stop the import.
    ASSERT_TRUE(Import(Export(
        Fmb("lvKopf", Pl("PL.Stichtag", "15.03.2021")) + Fmb("position", Pl("PL.OZ", "1.10") + Pl("PL.AltMenge", "4")),
        "2.0")));
    EXPECT_EQ(m_lv.header.invoice->periodFrom.GetDisplayDate(), "01.03.2021");
    // AltMenge alone gives no quantity, and in particular not -4.
    EXPECT_FALSE(m_lv.positions.at(0).quantity.IsSet());
    EXPECT_EQ(m_lv.MessageTexts(), "Unbekannte Versions-Nummer: \"2.0\"\n");

    // A record without ID and a missing header record are both just reported, and the import still
    // succeeds.
    ASSERT_TRUE(Import(Export("<FMB Hierarchie='1'/>" + Fmb("position", Pl("PL.OZ", "1.10")))));
    EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Das Attribut \"ID\" zum Element <FMB> fehlt."));
    EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Kopfinformationen ID=\"lvKopf\" nicht gefunden"));
}

// An element beside the records and values, or a record of a kind it does not read, is named once; so is a record
// that stands deeper down, where the records are a flat list. Values of other keys are the export's many properties.
TEST_F(ITwoImport, NamesTheElementsAndRecordsItDoesNotRead) {
    const std::string position = Fmb("position", Pl("PL.OZ", "1.10") + "<Notiz>a</Notiz>" + Pl("PL.Unbekannt", "x"));
    // Notiz stands in two records and "andere" occurs twice, so a message per occurrence would
    // show up as a repetition.
    ASSERT_TRUE(Import(Export(Fmb("lvKopf", "<Notiz/>") + position + Fmb("andere", "") + Fmb("andere", "") +
                              "<Gruppe>" + Fmb("position", Pl("PL.OZ", "9.90")) + "</Gruppe>")));
    EXPECT_EQ(m_lv.outline, "P1.10");
    const std::string messages = m_lv.MessageTexts();
    for (const char* named : {"Das Element <Notiz> in <FMB> wird nicht gelesen.",
                              "Das Element <Gruppe> in <XMLExportData2> wird nicht gelesen.",
                              "Der Satz <FMB ID=\"andere\"> wird nicht gelesen."}) {
        EXPECT_THAT(messages, HasSubstr(named));
        // Equal first and last places mean a single occurrence. They would also be equal if the
        // text were absent, which the check before this rules out.
        EXPECT_EQ(messages.find(named), messages.rfind(named)) << messages;
    }
    // The default version 1.0 matters here, since the message about an unknown version contains
    // the same word.
    EXPECT_THAT(messages, testing::Not(HasSubstr("Unbekannt")));
    EXPECT_THAT(messages, testing::Not(HasSubstr("<Type>")));
}

// A record without its OZ gets none, which the export refuses; what is missing is named first.
TEST_F(ITwoImport, NamesARecordWithoutItsOz) {
    // The result is left unchecked, as this test is about the messages.
    Import(Export(Fmb("lvKopf", "") + Fmb("hierarchie", Pl("PL.Kurztext", "Rohbau")) +
                  Fmb("position", Pl("PL.Kurztext", "Aushub"))));
    const std::string messages = m_lv.MessageTexts();
    const std::string named = "Das Element <Pl ID=\"PL.OZ\"> fehlt.";
    EXPECT_THAT(messages, HasSubstr(named));
    // Different first and last places show that the message came at least twice, for two records
    // that lack their OZ.
    EXPECT_NE(messages.find(named), messages.rfind(named)) << messages;

    ASSERT_TRUE(Import(Export(Fmb("lvKopf", "") + Fmb("position", Pl("PL.OZ", "1.10")))));
    EXPECT_THAT(m_lv.MessageTexts(), testing::Not(HasSubstr("PL.OZ")));
}

// A value that is no number, or too large for one, is not taken, and the note says which and where.
TEST_F(ITwoImport, NamesTheNumbersItCannotTake) {
    // 1e400 is beyond the range of a double, NaN is a word that number parsers may accept, and 12x
    // starts like a number. Forty nines would fit into a double but are still refused. The import
    // goes on each time, and the price stays unset.
    for (const std::string& value : std::vector<std::string>{"1e400", "NaN", "12x", std::string(40, '9')}) {
        ASSERT_TRUE(Import(Export(Fmb("lvKopf", "") + Fmb("position", Pl("PL.OZ", "1.10") + Pl("PL.EP", value)))))
            << value;
        EXPECT_FALSE(m_lv.positions.at(0).unitPrice.IsSet()) << value;
        EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Der Wert \"" + value + "\" von \"PL.EP\" ist keine gültige Zahl"));
        EXPECT_THAT(m_lv.MessageTexts(), HasSubstr("Position 1.10"));
    }
}

TEST_F(ITwoImport, RefusesWhatItCannotReadWhole) {
    const std::string whole = Export(Fmb("position", Pl("PL.OZ", "1.10")));
    // The closing tag of the root has 17 characters, so cutting 20 also breaks the end tag of the
    // record, and the file stops in the middle of a tag.
    EXPECT_FALSE(Import(whole.substr(0, whole.size() - 20)));
    // This OZ has ten parts, one more than the nine levels that are possible.
    EXPECT_FALSE(Import(Export(Fmb("position", Pl("PL.OZ", "1.2.3.4.5.6.7.8.9.10")))));
    EXPECT_THAT(m_lv.host.Transcript() + m_lv.MessageTexts(), HasSubstr("mehr als 9 Stufen"));

    // The driver registered by the fixture is found in this slot, behind the built-in ones.
    CVunLvImpDriver& driver = *m_lv.GetDriver(LvImportSlot::kBuiltInCount + 1);
    EXPECT_NE(driver.Probe(test::WriteFile(m_folder / "a.xml", whole)), 0);
    // The root name lacks its final 2, which is enough for the driver not to claim the file.
    EXPECT_EQ(driver.Probe(test::WriteFile(m_folder / "b.xml", "<XMLExportData/>")), 0);
}

}  // namespace
