// The partner's CSV offer files as scanned LVs.
#include "import/scan/qvo/qvo_import_driver.h"
#include "importing_app.h"

namespace {

std::vector<ScannedItem> Positions(const ImportingApp& s) {
    std::vector<ScannedItem> items = s.Items();
    std::erase_if(items, [](const ScannedItem& item) { return !item.line.Has(ScanLineFlags::Oz); });
    return items;
}

// A group with a sub-group, whose positions show the records that a position may have.
constexpr std::string_view kOffer =
    "000;QVO;1.0\n"
    "001;C:\\\\Projekte\\\\Angebot.d83;GAEB90;F\n"
    "K00;84;M;AG-1;;;;;1122PPPP;\n"
    "K01;Neubau Halle;05032024;01042024;1030;30042024\n"
    "K02;Projekt Zeile 1\n"
    "K06;Anteile;Lohn;Material;;\n"
    "K23;Vorbemerkung eins\n"
    "K23;Vorbemerkung zwei\n"
    "E00;01;;01\n"
    "E12;Rohbau\n"
    "E00;0101;;01.01\n"
    "E12;Erdarbeiten\n"
    "P01;01010010;;;;;12500;;m3;;01.01.0010\n"
    "P10;01010010;;56250;4500;1000;3500\n"
    "P25;Aushub\n"
    "P26;1;Tiefe <TB>Angabe|2,5 m\n"
    "P01;01010020;;S;;;100;;m;;01.01.0020\n"
    "P30;01010020\n"
    "P31;01010020;;;;;100;;Stck;;D\n"
    "P39;01010020\n"
    "P01;01010030;;EA;;;200;;m;;01.01.0030\n"
    "P30;01010030\n"
    "P31;01010030;;;;;100;;Stck;;D\n"
    "P10;01010030;;;700\n"
    "P35;01010030;;;;;1500;D\n"
    "P01;01010040;;;;;300;;m;;01.01.0040\n"
    "P25;Rohr\n"
    "P20;;;\n"
    "P26;;Ein Hinweis\n"
    "P05;01010050;;;;;20000;01.01.0050\n"
    "P10;01010050;;1000\n"
    "X01;unbekannt\n"
    "E90;10000\n"
    "E99\n"
    "E90;250050\n"
    "E99\n"
    "K00;83\n"
    "999;;250050\n";

TEST(QvoImport, ReadsHeadGroupsAndPositionsInTheOrderOfTheFile) {
    ImportingApp s;
    ASSERT_TRUE(s.Open(kOffer, "angebot.qvo"));
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Qvo);
    // Only the name of the original counts: its folder lies on another machine.
    EXPECT_EQ(s.Doc().GetExportFilePath().filename(), "Angebot.d83");

    const std::vector<ScannedItem> items = Positions(s);
    std::vector<std::string> ozs;
    for (const ScannedItem& item : items) {
        ozs.emplace_back(Trimmed(item.line.oz));
    }
    // 0020 is marked to be left out, with the items of its breakdown; the breakdown of 0030 lacks its end, and the
    // position after it is still read.
    EXPECT_EQ(ozs, (std::vector<std::string>{"01", "01.01", "01.01.0010", "01.01.0030", "01.01.0040", "01.01.0050"}));
    EXPECT_EQ(items[2].line.quantity, 12.5);
    EXPECT_EQ(items[2].line.unitPrice, 45);
    EXPECT_EQ(items[2].shortText, "Aushub\n");
    EXPECT_EQ(items[2].longText, "Tiefe [TBAngabe:[2,5 m]]\n");

    const std::string words = s.Words();
    for (const std::string_view expected :
         {"\n<DP> 84\n", "\n<AGVergabeNr> AG-1\n", "\n<LVBez> Neubau Halle\n", "\n<LVDatum> 05.03.2024\n",
          "\n<Eröffnungstermin> 01.04.2024 10:30\n", "\n<EPAnteile> 2 | | Lohn | Material\n", "\n<LVSumme> 2.500,50\n",
          "\n<ÖNORM-LVForm> F\n", "\nVorbemerkung eins\nVorbemerkung zwei\n", "\n01 Gp: 2.500,50\nRohbau\n",
          "\n01.01 Gp: 100,00\nErdarbeiten\n", "\n*** Bedarfsposition ohne GB\n01.01.0030 ", "\nEin Hinweis\n",
          "\n<Zuschlagsposition> 200,00 | 5,00\n", "\n<Unterbeschreibung>\n<EKTArt> M\n0,100 Stck Ep: 7,000\n",
          "\n<Unterbeschreibung>\n15,000 %\n"}) {
        EXPECT_TRUE(Contains(words, expected)) << expected;
    }
    EXPECT_FALSE(Contains(words, "01.01.0020"));
    // The item of the position that is left out does not join the one before it.
    EXPECT_EQ(std::ranges::count(Split(words, '\n'), "<Unterbeschreibung>"), 2);
    EXPECT_TRUE(Contains(words, "VUN LV-Info: Fehler in der Zeile 32. Satzart ist unbekannt.\n"));
    EXPECT_TRUE(Contains(words, "VUN LV-Info: Fehler in der Zeile 37. Kopf Informationen sind bereits importiert.\n"));
}

TEST(QvoImport, TakesOnlyAFileThatSaysSoInItsFirstLine) {
    ImportingApp s;
    ASSERT_TRUE(s.Open("000;VUN;1\nP01;1;;;;;1000;;m\n", "a.csv"));
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Qvo);
    // A file without a head gets an empty one before its first position.
    EXPECT_TRUE(Contains(s.Words(), "Datei-Typ QVO-Ang-Schnitt.\n"));
    ASSERT_TRUE(s.Open("Kopf\n000;QVO\n", "b.csv"));
    EXPECT_NE(s.Doc().GetDocType().current, DocTypeCode::Qvo);
}

// The end record's total is checked against that of the positions; the head shows the total of the end record behind
// it.
TEST(QvoImport, ChecksTheTotalOfTheEndRecord) {
    constexpr std::string_view kPosition = "K00;84;M;;;;;;1122PPPP;\nP01;1;;;;;1000;;m\nP10;1;;12345;12345\n";
    constexpr std::string_view kDiffers = "Der Schlusssatz 999 nennt die Summe";
    const struct {
        std::string offer;
        std::string_view headTotal;
        std::string_view message;  // empty for none
    } cases[] = {
        {"000;QVO\n" + std::string(kPosition) + "999;;12345\n", "123,45", ""},
        {"000;QVO\n" + std::string(kPosition) + "999;;99999\n", "999,99",
         "Der Schlusssatz 999 nennt die Summe 999,99, die Positionen ergeben zusammen 123,45."},
        // The head looks behind itself, the check from the first line on.
        {"000;QVO\n999;;100\n" + std::string(kPosition) + "999;;12345\n", "123,45",
         "Der Schlusssatz 999 nennt die Summe 1,00, die Positionen ergeben zusammen 123,45."},
    };
    for (const auto& [offer, headTotal, message] : cases) {
        SCOPED_TRACE(offer);
        ImportingApp s;
        ASSERT_TRUE(s.Open(offer, "summe.qvo"));
        const std::string words = s.Words();
        EXPECT_TRUE(Contains(words, "\n<LVSumme> " + std::string(headTotal) + "\n")) << words;
        if (message.empty()) {
            EXPECT_FALSE(Contains(words, kDiffers)) << words;
        } else {
            EXPECT_TRUE(Contains(words, message)) << words;
        }
    }
}

// Esc stops the reading, and the user is told that the LV is cut.
TEST(QvoImport, StopsWhereALineCannotBeWritten) {
    std::string offer = "000;QVO\n";
    for (int position = 1; position <= 100; ++position) {
        offer += "P01;" + std::to_string(position) + ";;;;;1000;;m\nP25;Text\n";
    }
    ImportingApp s;
    s.host.escapeAtPoll = 1;
    ASSERT_TRUE(s.Open(offer, "lang.qvo"));
    EXPECT_LT(Positions(s).size(), 50U);
    EXPECT_TRUE(Contains(s.Words(), "nicht vollständig eingelesen"));
}

// NUL bytes and other control characters read as blanks, yet a number field of them is no empty field: it is named
// as one of letters is.
TEST(QvoImport, NamesANumberOfControlCharactersAsOneOfLetters) {
    using namespace std::string_literals;
    const struct {
        std::string quantity;
        std::string price;
        std::string_view message;
    } cases[] = {
        {"12x", "4500", "Fehler in der Zeile 2. Ungültige Zeichen in \"12x\" (Zahl)."},
        {"\0\0\0"s, "4500", "Fehler in der Zeile 2. Ungültige Zeichen in \" \" (Zahl)."},
        {"12\x01", "4500", "Fehler in der Zeile 2. Ungültige Zeichen in \"12 \" (Zahl)."},
        {"12500", "45x0", "Fehler in der Zeile 3. Ungültige Zeichen in \"45x0\" (Zahl)."},
        {"12500", "45\0\0"s, "Fehler in der Zeile 3. Ungültige Zeichen in \"45 \" (Zahl)."},
    };
    for (const auto& [quantity, price, message] : cases) {
        SCOPED_TRACE(message);
        ImportingApp s;
        ASSERT_TRUE(s.Open("000;QVO\nP01;1;;;;;" + quantity + ";;m\nP10;1;;;" + price + "\n", "a.qvo"));
        ASSERT_EQ(Positions(s).size(), 1U);
        EXPECT_TRUE(Contains(s.Words(), message));
    }
}

TEST(QvoImport, RemovesTheShortTextFromTheStartOfTheLongText) {
    const struct {
        std::string_view shortText;
        std::string_view longText;
        std::string_view left;
    } cases[] = {
        {"Aushub der\nBaugrube\n", "Aushub der Baugrube bis 2 m\n", "bis 2 m\n"},
        {"Aushub der Baugrube\n", "Aushub der\nBaugrube tief\n", "tief\n"},
        {"Aushub\n", "Abbruch der Mauer\n", "Abbruch der Mauer\n"},
        {"Aushub der Baugrube\n", "Aushub\n", "Aushub\n"},
    };
    for (const auto& [shortText, longText, left] : cases) {
        chain text(longText);
        CQvoImportDriver::RemoveShortText(chain(shortText), text);
        EXPECT_EQ(text.View(), left) << shortText;
    }
}

}  // namespace
