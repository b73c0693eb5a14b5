// Also covers what the three GAEB drivers share.
#include "support/driver_test.h"

#include "drivers/gaeb90/gaeb90_driver.h"
#include "lvmodel/elements/typed_elements.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Field = GaebSheetField;

class Gaeb90Driver : public test::DriverTest {
protected:
    // The user makes the changes of m_edit and presses OK.
    void Load(Gaeb90Dialect dialect = Gaeb90Dialect::Standard) {
        // The copy is taken before the changes, so m_shown holds what the driver proposed and not
        // what the user made of it. The callback reads m_edit at each start, so a test may replace
        // it after Load. Confirm reports the field to be corrected through m_focus.
        DriverTest::Load(std::make_unique<CGAEB90ExportDriver>(kSection, dialect, [this](Gaeb90Sheet& sheet) {
            m_shown = sheet;
            m_edit(sheet);
            return sheet.Confirm([this](Field field) { m_focus = field; });
        }));
    }

    // Does nothing by default, since calling an empty std::function would throw.
    std::function<void(Gaeb90Sheet&)> m_edit = [](Gaeb90Sheet&) {};
    Gaeb90Sheet m_shown;
    std::optional<Field> m_focus;
};

TEST_F(Gaeb90Driver, UnusableSettingsGiveTheDefaults) {
    Set("OZ-Maske01", "XYZ");
    // The list has the automatic entry at 0 and five masks after it, so 6 is just past the end and
    // falls back to 0. The unreadable first mask is replaced by its default.
    Set("OZ-MaskenNr", "6");
    Set("WaehrungNr", "1");
    Load();
    EXPECT_EQ(Setting("OZ-Maske01"), "1122PPPPI");
    EXPECT_EQ(Setting("WaehrungNr"), "-");
    ASSERT_TRUE(Start());
    EXPECT_THAT(m_shown.masks,
                ElementsAre("(automatisch)", "1122PPPPI", "1111PPPPI", "PPPPPPPPI", "11PPPPI", "122PPPPI"));
    EXPECT_EQ(m_shown.maskNumber, 0);
    EXPECT_EQ(m_shown.file, m_folder / "Turnhalle Nord.d81");
    EXPECT_FALSE(m_shown.fillWithZeros);
    EXPECT_THAT(m_shown.currencies, ElementsAre(GaebCurrency{"DM", "Deutsche Mark"}, GaebCurrency{"EUR", "EURO"}));
}

TEST_F(Gaeb90Driver, AnLvReadFromAGaebFileIsNotProposedAsItsOwnExport) {
    // The LV and its source are the same file, so the usual proposal would write over what was
    // read. The name with _1 is taken by an older export, which leaves _2.
    m_start.lvPath = m_start.sourcePath = test::WriteFile(m_folder / "Turnhalle Nord.d81", "00");
    test::WriteFile(m_folder / "Turnhalle Nord_1.d81", "older export");
    Load();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_shown.file, m_folder / "Turnhalle Nord_2.d81");
}

TEST_F(Gaeb90Driver, WhatTheLvSaysIsProposedButOnlyTheUsersChangesAreStored) {
    m_elements = {CScanLvElementInt(ScanLvCode::DP, 83), CScanLvElement(ScanLvCode::OZMaske, "PPPP"),
                  CScanLvElementKurzLang(ScanLvCode::Textfassung, ScanTextVersion::Lang),
                  CScanLvElementWaehrung(ScanLvCode::Waehrung, "CHF", "Franken")};
    // The user changes the text version and only the label of the currency, not its short name.
    m_edit = [](Gaeb90Sheet& sheet) {
        sheet.textVersion = ScanTextVersion::Kurz;
        sheet.currency.label = "Schweizer Franken";
    };
    Load();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_shown.dataKind, 83);
    EXPECT_EQ(m_shown.textVersion, ScanTextVersion::Lang);
    EXPECT_EQ(m_shown.currencies.back(), (GaebCurrency{"CHF", "Franken"}));
    // The mask of four places is filled up with zeros to nine.
    EXPECT_THAT(Export(), HasSubstr("PPPP00000"));

    m_start.firstExport = false;
    m_edit = [](Gaeb90Sheet&) {};
    m_host.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(Start());
    // From the second export on, the choice made last time counts more than the text version of
    // the LV.
    EXPECT_EQ(m_shown.textVersion, ScanTextVersion::Kurz);
    // The settings are read after unloading. The data kind 83 and "CHF" came from the LV and were
    // not touched by the user, so the stored 81 and EUR remain; the text version and the currency
    // label were changed and are stored.
    Unload();
    EXPECT_EQ(Setting("Datenart"), "81");
    EXPECT_EQ(Setting("KurzLangText"), "2");
    EXPECT_EQ(Setting("WaehrungKurz"), "EUR");
    EXPECT_EQ(Setting("WaehrungLang"), "Schweizer Franken");
    EXPECT_EQ(Setting("OZ-MaskenNr"), "0");
}

TEST_F(Gaeb90Driver, ABatchRunNeitherUsesNorChangesTheSettings) {
    Set("Datenart", "86");
    Set("Hinweistext", "0");
    m_start.batch = true;
    m_start.exportPath = m_folder / "out.d86";
    Load();
    ASSERT_TRUE(Start());
    // The file shows data kind 83 and a note line beginning with 20, although the settings say 86
    // and no notes, and the path ends in d86.
    EXPECT_THAT(Export(), testing::AllOf(HasSubstr("00        83L"), HasSubstr("\n20  ")));
    Unload();
    EXPECT_EQ(Setting("Datenart"), "86");
    EXPECT_EQ(Setting("MaxLinesKurzText"), "-");
    EXPECT_EQ(Setting("WaehrungLang1"), "Deutsche Mark");
}

TEST_F(Gaeb90Driver, TheSheetsValuesReachTheFile) {
    m_elements = {CScanLvElement(ScanLvCode::AGBez, "Stadt Kassel")};
    m_edit = [](Gaeb90Sheet& sheet) {
        sheet.info = {.date = LvDateTime("20240305000000"), .project = "Turnhalle", .client = "", .bidder = ""};
        sheet.lvLabel = "Rohbau";
        sheet.notesWanted = false;
        sheet.remarkWidth = {true, 10};
    };
    Load();
    ASSERT_TRUE(Start());
    const std::string file = Export("Erste Zeile");
    for (const char* text : {"01Rohbau", "05.03.24", "02Turnhalle", "03Stadt Kassel", "T1Zeile", "26   Erste Zeile"}) {
        EXPECT_THAT(file, HasSubstr(text));
    }
    EXPECT_THAT(file, Not(HasSubstr("\n20  ")));
}

TEST_F(Gaeb90Driver, OkIsRefusedWithAReasonAndTouchesNoFile) {
    struct Case {
        std::function<void(Gaeb90Sheet&)> edit;
        std::string message;
        std::optional<Field> focus;
    };
    // Stands at the proposed path with known content. The last case, which changes nothing, is
    // refused because of it, and reading it at the end shows that no refused start wrote to it.
    const std::filesystem::path file = test::WriteFile(m_folder / "Turnhalle Nord.d81", "old");
    const Case cases[] = {
        {[](auto& s) { s.file = s.lvPath; }, "identisch mit dem des Leistungsverz", Field::FileName},
        {[](auto& s) { s.protocolExtension = "d81"; }, "identisch mit dem der Protokolldatei", Field::FileName},
        {[](auto& s) { s.protocolExtension = "txt"; }, "Der Name der Protokolldatei", Field::ProtocolExtension},
        {[](auto& s) { s.dataKind = 86; }, "Es sind keine Preise definiert", {}},
        {[](auto& s) {
             // Three lines of short text cannot fit into a limit of two lines in all.
             s.shortTextLines = 3, s.lineLimit = {true, 2};
         },
         "Anzahl Kurzzeilen", Field::ShortTextLines},
        {[](auto& s) {
             s.longTextWidth = {true, 56};
         },
         "höchstens 70 Zeichen", Field::LongTextWidth},
        {[](auto& s) {
             s.remarkWidth = {true, 0};
         },
         "nicht alle notwendigen Felder", Field::RemarkWidth},
        {[](auto& s) { s.longIndexAllowed = true; }, "ausserhalb des GAEB90-Standards", Field::OzPage},
        {[](auto& s) { s.longOz = true; }, "max. 14 Stellen", {}},
        {[](auto& s) { s.file /= "below a file"; }, "below a file", Field::FileName},
        {[](auto&) {}, "ist bereits vorhanden", Field::FileName},
    };
    Load();
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.message);
        m_edit = refused.edit;
        // Some refusals point to no field, and for these the field of the case before would
        // otherwise remain.
        m_focus.reset();
        m_host.messages.clear();
        // Some cases are questions that a Yes would let pass; the No turns them into refusals.
        m_host.answers = {MessageAnswer::No};
        EXPECT_FALSE(Start());
        EXPECT_THAT(m_host.Transcript(), HasSubstr(refused.message));
        EXPECT_EQ(m_focus, refused.focus);
    }
    EXPECT_EQ(test::ReadFile(file), "old");
}

TEST_F(Gaeb90Driver, ThePartnersDialectAlwaysHasLongOzs) {
    Set("OZErweiterungZA77", "0");
    // The standard dialect has to run first, while the setting is still 0, because the partner's
    // leaves it at 1. The long form widens an OZ without index from 8 to 13 places and one with
    // index from 9 to 14.
    for (const auto& [dialect, widths] :
         {std::pair{Gaeb90Dialect::Standard, ScanExpLevelWidths{0, 0, 0, 0, 8, 8, 8, 8, 9, 1}},
          {Gaeb90Dialect::Ostrel, {0, 0, 0, 13, 13, 13, 13, 13, 14, 1}}}) {
        Load(dialect);
        ASSERT_TRUE(Start());
        ScanExpOzDimRec found;
        found.ozCount = 1;
        ScanExpOzFormRec form;
        ASSERT_TRUE(m_driver->CheckOzForm(found, form, ScanExpOzFormStep::Init));
        EXPECT_EQ(form.maxWidths, widths);
        Unload();
    }
    // The long OZs belong to this dialect, so no question about them may appear.
    EXPECT_EQ(m_host.Transcript(), "");
    EXPECT_EQ(Setting("OZErweiterungZA77"), "1");
}

TEST_F(Gaeb90Driver, ALosIsOfferedBeforeTheLevelsOfTheOzs) {
    // Names two levels, one to a line. "Los" brings a width of 2 just before the OZ levels, where
    // the standard widths have 0.
    m_elements = {{ScanLvCode::LVStufenBez, "Los\nTitel"}};
    Load();
    ASSERT_TRUE(Start());
    ScanExpOzDimRec found;
    found.ozCount = 1;
    ScanExpOzFormRec form;
    ASSERT_TRUE(m_driver->CheckOzForm(found, form, ScanExpOzFormStep::Init));
    EXPECT_EQ(form.maxWidths, (ScanExpLevelWidths{0, 0, 0, 2, 8, 8, 8, 8, 9, 1}));
}

TEST(Gaeb90MaskList, TakesEachValidMaskOnceUntilItIsFull) {
    Gaeb90MaskList masks;
    // The number returned counts from 1. Spellings in small and capital letters are separate
    // entries with the same mask behind them, and a repeated spelling gives back its old number.
    // The mask with six group levels is refused.
    EXPECT_EQ(masks.AddOzMask("1122pppp"), 1);
    EXPECT_EQ(masks.AddOzMask("1122PPPP"), 2);
    EXPECT_EQ(masks.AddOzMask("1122pppp"), 1);
    EXPECT_EQ(masks.GetMask(1), masks.GetMask(2));
    EXPECT_EQ(masks.AddOzMask("123456P"), std::nullopt);
    for (int i = 0; i < 27; ++i) {
        // Combines one to three group digits with one to nine position digits, from "1P" as number
        // 3 to "111PPPPPPPPP" as number 29. The list is then full, so the valid "PPP" is turned
        // away.
        EXPECT_EQ(masks.AddOzMask(chain('1', i / 9 + 1) + chain('P', i % 9 + 1)), i + 3);
    }
    EXPECT_EQ(masks.AddOzMask("PPP"), std::nullopt);
}

TEST(TypedDate, IsCompletedFromToday) {
    // Missing parts come from the given day, 17 June 2025, so "5" is 5 June. Blanks around the
    // text are ignored, as is a fourth number, and a two-digit year 24 becomes 2024. "31" gives no
    // date, because June has only 30 days.
    const std::pair<const char*, const char*> cases[] = {{"5", "05.06.2025"},
                                                         {" 5/3 ", "05.03.2025"},
                                                         {"5,3,24", "05.03.2024"},
                                                         {"1.2.2025.7", "01.02.2025"},
                                                         {"31", ""},
                                                         {"", ""}};
    for (const auto& [typed, expected] : cases) {
        const auto date = ParseTypedDate(typed, {.year = 2025, .month = 6, .day = 17});
        EXPECT_EQ(date ? date->GetDisplayDate() : "", expected) << typed;
    }
}

}  // namespace
