// DATANORM 5 article files as scanned LVs.
#include "import/scan/datanorm/datanorm_import_driver.h"
#include "importing_app.h"
#include "support/folders.h"

namespace {

std::filesystem::path DatanormSample(std::string_view name) {
    return test::SourcePath("../shared/datanorm") / name;
}

// A line file's positions carry no LV object.
std::vector<ScannedItem> Positions(const ImportingApp& s) {
    std::vector<ScannedItem> items = s.Items();
    std::erase_if(items, [](const ScannedItem& item) { return !item.line.Has(ScanLineFlags::Oz); });
    return items;
}

// Two articles. A text that is shown at once stands between them, and the file ends as the wholesalers' do.
constexpr std::string_view kCatalogue =
    "V;050;A;20250408;EUR;Katalog 2025;Firma;Herr Muster;\r\n"
    "T;N;K1;1;01;Erste Zeile des Bausteins;\r\n"
    "T;N;K1;1;02;zweite Zeile;\r\n"
    "T;N;K1;1;03;noch eine;\r\n"
    "T;N;K2;1;01;Baustein mit $$$$ und $$;\r\n"
    "A;N;4711;Melder;Typ 420;Stck;1;1;12400;001;;;;;;;;;;;0;;3;K1;\r\n"
    "T;N;H1;0;01;Hinweis zum Sortiment;\r\n"
    "D;N;4711;01;F;Nachsatz zum Melder;\r\n"
    "D;N;4711;02;E;12$ab;K2;\r\n"
    "X;N;unbekannt;\r\n"
    "A;N;4712;Sockel;weiss;m;1;1;12a;001;;;;;;;;;;;;;;;\r\n"
    "D;N;4712;01;F;angehängt;\r\n"
    "E;N;Ende;\r\n"
    "\x1A\r\n";

TEST(DatanormImport, GivesAPositionForEachArticleWithItsTexts) {
    ImportingApp s;
    // DATANORM files are in code page 850.
    ASSERT_TRUE(s.Open(chain(Utf8ToAnsi(kCatalogue)).CharToOemA().View(), "katalog.001"));
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Datanorm);

    const std::vector<ScannedItem> positions = Positions(s);
    ASSERT_EQ(positions.size(), 2U);
    EXPECT_EQ(std::string_view(positions[0].line.oz), "1");
    EXPECT_EQ(positions[0].line.quantity, 1);
    EXPECT_EQ(std::string_view(positions[0].line.unit), "Stck");
    EXPECT_EQ(positions[0].line.unitPrice, 124);
    EXPECT_EQ(positions[0].shortText, "Melder\nTyp 420\n");
    EXPECT_EQ(positions[0].longText,
              "Erste Zeile des Bausteins\nzweite Zeile\nnoch eine\nNachsatz zum Melder\n"
              "Baustein mit 12   und ab\n");

    // The flag 0 text ends without a line feed, and what a D record adds follows on a line of its own.
    EXPECT_EQ(std::string_view(positions[1].line.oz), "2");
    EXPECT_FALSE(positions[1].line.Has(ScanLineFlags::UnitPrice));
    EXPECT_EQ(positions[1].longText, "Sockel\nweiss\nangehängt\n");

    const std::string words = s.Words();
    // The hint stands after the first A record, which is written only when the second one completes it.
    EXPECT_LT(words.find("Hinweis zum Sortiment"), words.find("Melder"));
    EXPECT_TRUE(Contains(words, "\n<FremdOz> '4711'\n"));
    EXPECT_TRUE(Contains(words, "\n<LVBez> Katalog 2025\n"));
    EXPECT_TRUE(Contains(words,
                         "\nVUN LV-Info: Fehler in der Zeile 10. Satzart ist unbekannt.\n"
                         "VUN LV-Info: Fehler in der Zeile 11. Ungültige Zeichen in \"12a\" (Zahl).\n"));
    EXPECT_FALSE(Contains(words, "Zeile 14"));
}

// NUL bytes and other control characters read as blanks, yet a price of them is no empty field: it is named as one
// of letters is.
TEST(DatanormImport, NamesAPriceOfControlCharactersAsOneOfLetters) {
    using namespace std::string_literals;
    const struct {
        std::string price;
        std::string_view shown;
    } cases[] = {{"12a", "12a"}, {"\0\0\0"s, " "}, {"12\0"s, "12 "}, {"\x01", " "}};
    for (const auto& [price, shown] : cases) {
        SCOPED_TRACE(shown);
        ImportingApp s;
        ASSERT_TRUE(s.Open("V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;Typ 420;Stck;1;1;" + price + ";001;\r\n",
                           "katalog.001"));
        const std::vector<ScannedItem> positions = Positions(s);
        ASSERT_EQ(positions.size(), 1U);
        EXPECT_FALSE(positions[0].line.Has(ScanLineFlags::UnitPrice));
        EXPECT_TRUE(
            Contains(s.Words(), "Fehler in der Zeile 2. Ungültige Zeichen in \"" + std::string(shown) + "\" (Zahl)."));
    }
}

TEST(DatanormImport, WritesNoPositionWithoutAnArticle) {
    ImportingApp s;
    ASSERT_TRUE(s.Open("V;050;A;20250408;EUR;Nur Texte;\r\nT;N;K1;1;01;Text;\r\n", "texte.001"));
    EXPECT_TRUE(Positions(s).empty());
    EXPECT_FALSE(Contains(s.Words(), "OZ fehlt"));
}

TEST(DatanormImport, TakesOnlyAFileWhoseFirstLineIsADatanorm5Head) {
    ImportingApp s;
    ASSERT_TRUE(s.Open("Vorspann V;050;A;20250408;EUR;\r\nA;N;1;Text;;Stck;1;1;100;\r\n", "a.001"));
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Datanorm);
    ASSERT_TRUE(s.Open("Kopf\r\nV;050;A;20250408;EUR;\r\n", "b.001"));
    EXPECT_NE(s.Doc().GetDocType().current, DocTypeCode::Datanorm);
}

TEST(DatanormImport, FillsPlaceholdersInTheirOrder) {
    const struct {
        std::string_view text;
        std::string_view values;
        std::string_view filled;
    } cases[] = {
        {"a $$$$ b $$ c", "12$ab", "a 12   b ab c"},
        {"$$", "12345", "12"},
        {"$$ $", "1$2$3", "1  2"},
        {"$$", "", "$$"},
        {"$$ $$", "$12$34", "12 34"},  // a leading separator is no empty value
        {"$$", "a\\$b", "a$"},
    };
    for (const auto& [text, values, filled] : cases) {
        chain block(text);
        CDatanormImportDriver::FillPlaceholders(block, values);
        EXPECT_EQ(block.View(), filled) << values;
    }
}

TEST(DatanormImport, ReadsTheWholesalersFiles) {
    if (!std::filesystem::exists(DatanormSample(""))) {
        GTEST_SKIP() << KAVRO_REFERENCE_DATA_ABSENT "../shared/datanorm";
    }
    ImportingApp s;
    // Its thousands of text lines before the articles once made the import read the same line for ever.
    ASSERT_TRUE(s.Doc().OpenFile(DatanormSample("sicherheitstechnik.001"), {}));
    EXPECT_EQ(Positions(s).size(), 5U);
    EXPECT_FALSE(Contains(s.Words(), "Satzart"));
    EXPECT_TRUE(Contains(s.Words(), "Sockelsirene"));

    ASSERT_TRUE(s.Doc().OpenFile(DatanormSample("dachbahnen.001"), {}));
    const std::vector<ScannedItem> positions = Positions(s);
    ASSERT_EQ(positions.size(), 310U);
    EXPECT_EQ(positions[0].line.unitPrice, 8.94);
    EXPECT_EQ(std::string_view(positions[6].line.unit), "Stck");

    ASSERT_TRUE(s.Doc().OpenFile(DatanormSample("version4.001"), {}));
    EXPECT_NE(s.Doc().GetDocType().current, DocTypeCode::Datanorm);
}

}  // namespace
