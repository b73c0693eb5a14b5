// SIA 451 files as scanned LVs.
#include "importing_app.h"

namespace {

// Keeps the items that carry an OZ, which includes headings such as 011, and drops the lines of
// remarks and notes without one.
std::vector<ScannedItem> Positions(const ImportingApp& s) {
    std::vector<ScannedItem> items = s.Items();
    std::erase_if(items, [](const ScannedItem& item) { return !item.line.Has(ScanLineFlags::Oz); });
    return items;
}

// A record from its texts, each under its first column.
std::string Record(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line;
    for (const auto& [column, text] : fields) {
        // Columns count from 1, so text for column 8 is preceded by 7 characters. The fields have
        // to come in ascending order without overlap: resize to a smaller length would cut off
        // what an earlier field wrote.
        line.resize(column - 1, ' ');
        line += text;
    }
    return line + "\r\n";
}

TEST(Sia451Import, GivesAPositionForEachRunOfRecordsOfOneOz) {
    // The digit in column 42 tells what a G record holds: 2 short text, 3 long text, 5 the unit
    // and 6 a quantity with its price. Quantities have three implied decimals and prices two, so
    // 2000 is 2 and 1000 is 10.00. The Z record names the 10 records before it.
    const std::string file =
        Record({{1, "A010324"}, {8, "451-92"}, {42, "1"}, {93, "Schulhaus"}}) +
        Record({{1, "G011189"}, {42, "1"}, {93, "Baumeister"}}) +
        Record({{1, "G011"}, {8, "000100"}, {42, "2"}, {93, "Aushub"}}) +
        Record({{1, "G011"}, {8, "000100"}, {42, "2"}, {93, "maschinell"}}) +
        Record({{1, "G011"}, {8, "000100"}, {14, "0001"}, {42, "3"}, {93, "in Bauklasse 3"}}) +
        Record({{1, "G011"}, {8, "000100"}, {42, "5"}, {59, "m3 lose"}}) +
        Record({{1, "G011"},
                {8, "000100"},
                {18, "Haus"},
                {24, "A"},
                {42, "6"},
                {44, "A+0000000002000"},
                {62, "+000000001000"}}) +
        Record({{1, "G011"}, {8, "000100"}, {42, "6"}, {44, "Q+0000000003000"}, {62, "+000000002000"}}) +
        Record({{1, "G011"}, {8, "000200"}, {42, "2"}, {93, "Abfuhr"}}) +
        Record({{1, "G011"}, {8, "000200"}, {42, "6"}, {44, "J+0000000001500"}, {62, "+000000001000"}}) +
        Record({{1, "Z"}, {46, "0000000000010"}});
    ImportingApp s;
    ASSERT_TRUE(s.Open(file, "SIA451.01s"));
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Sia451);

    const std::vector<ScannedItem> items = Positions(s);
    ASSERT_EQ(items.size(), 3U);
    // The heading record G011189 gives the group 011 alone; its last three digits are not part of
    // the OZ.
    EXPECT_EQ(Trimmed(items[0].line.oz), "011");
    EXPECT_EQ(Trimmed(items[1].line.oz), "011.000100");
    // The two quantity records of the position are added up: 2 + 3.
    EXPECT_EQ(items[1].line.quantity, 5);
    EXPECT_EQ(std::string_view(items[1].line.unit), "m3 lose");
    // The total of the quantities at their prices, 20 and 60, makes the unit price.
    EXPECT_EQ(items[1].line.unitPrice, 16);
    EXPECT_EQ(items[1].shortText, "Aushub\nmaschinell\n");
    EXPECT_EQ(items[1].longText, "in Bauklasse 3\n");
    EXPECT_EQ(items[2].line.quantity, 1.5);
    EXPECT_EQ(items[2].line.unitPrice, 10);

    const std::string words = s.Words();
    // The date comes from the head record, where 010324 follows the A.
    EXPECT_TRUE(Contains(words, "\n<LVDatum> 01.03.2024\n"));
    // Columns 18 and 24 of the quantity record become the label of the partial quantity.
    EXPECT_TRUE(Contains(words, "\n<Teilmenge> 2,000 | Haus A"));
    // The letter in column 44 makes the difference: the Q in the second quantity record of
    // 011.000100 gives the first note, the J of 011.000200 the second.
    EXPECT_TRUE(Contains(words, "\n*** Bedarfsposition ohne GB\n011.000100"));
    EXPECT_TRUE(Contains(words, "\n*** Bedarfsposition mit GB\n011.000200"));
}

// A file that broke off in transfer is a shorter LV that looks whole; a number that is none is no quantity of 0.
TEST(Sia451Import, SaysWhatItCouldNotRead) {
    // Five records, of which the third has a letter in its quantity and the fifth one in its
    // price.
    const std::string head = Record({{1, "A010324"}, {8, "451-92"}, {42, "1"}}) +
                             Record({{1, "G011"}, {8, "000100"}, {42, "2"}, {93, "Aushub"}}) +
                             Record({{1, "G011"}, {8, "000100"}, {42, "6"}, {44, "A+00000000x2000"}}) +
                             Record({{1, "G011"}, {8, "000200"}, {42, "2"}, {93, "Abfuhr"}}) +
                             Record({{1, "G011"}, {8, "000200"}, {42, "6"}, {62, "+0000000010x0"}});
    // Without its end record, the file may have lost records after its last one, which is said.
    const struct {
        std::string_view end;
        bool whole;
        std::string_view said;
    } cases[] = {
        {"0000000000005", true, ""},
        {"0000000000006", false, "Der Schlusssatz Z fehlt oder nennt mehr Zeilen als die 5 vor ihm."},
        {"", true, "Nach 5 Zeilen fehlt der Schlusssatz Z. Zuletzt gelesen: Position \"011.000200\"."},
    };
    for (const auto& [end, whole, said] : cases) {
        SCOPED_TRACE(end);
        ImportingApp s;
        ASSERT_TRUE(s.Open(head + (end.empty() ? "" : Record({{1, "Z"}, {46, end}})), "SIA451.01s"));
        // A number that cannot be read does not cost the position.
        EXPECT_EQ(Positions(s).size(), 2U);
        const std::string words = s.Words();
        EXPECT_TRUE(Contains(words, "Fehler in der Zeile 3. Ungültige Zeichen in \"+00000000x2000\" (Zahl)."));
        EXPECT_TRUE(Contains(words, "Fehler in der Zeile 5. Ungültige Zeichen in \"+0000000010x0\" (Zahl)."));
        EXPECT_TRUE(Contains(words, said));
        // The empty text of the first case is found in any string, so the check above proves
        // nothing there; this one makes sure that no message about the end record was given.
        EXPECT_EQ(Contains(words, "Schlusssatz Z"), !said.empty());
        EXPECT_EQ(Contains(words, "nicht vollständig eingelesen"), !whole);
    }
}

// NUL bytes and other control characters read as blanks, yet a number field of them is no empty field: it is named
// as one of letters is, and a number before them is not taken either.
TEST(Sia451Import, NamesANumberOfControlCharactersAsOneOfLetters) {
    // In each case exactly one of the two numbers is bad. The quantity field is 14 characters wide
    // and the price field 13; fields of NUL bytes are given with their length, as the literal
    // would otherwise end at its first NUL. The message quotes the text up to the first control
    // character, so it shows +2, or nothing for a field of NULs.
    const struct {
        std::string_view quantity;
        std::string_view price;
        std::string_view shown;  // in the message
    } cases[] = {
        {"+00000000x2000", "+000000001000", "+00000000x2000"},
        {std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 14), "+000000001000", ""},
        {"+2\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01", "+000000001000", "+2"},
        {"+0000000002000", "+0000000010x0", "+0000000010x0"},
        {"+0000000002000", std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0", 13), ""},
        {"+0000000002000", std::string_view("+1\0\0\0\0\0\0\0\0\0\0\0", 13), "+1"},
    };
    for (const auto& [quantity, price, shown] : cases) {
        // PrintToString makes the control characters readable in the trace.
        SCOPED_TRACE(testing::PrintToString(std::string(quantity)) + " " + testing::PrintToString(std::string(price)));
        ImportingApp s;
        ASSERT_TRUE(s.Open(Record({{1, "A010324"}, {8, "451-92"}, {42, "1"}}) +
                               Record({{1, "G011"}, {8, "000100"}, {42, "2"}, {93, "Aushub"}}) +
                               Record({{1, "G011"}, {8, "000100"}, {42, "6"}, {44, "A"}, {45, quantity}, {62, price}}) +
                               Record({{1, "Z"}, {46, "0000000000003"}}),
                           "SIA451.01s"));
        const std::vector<ScannedItem> items = Positions(s);
        ASSERT_EQ(items.size(), 1U);
        EXPECT_TRUE(
            Contains(s.Words(), "Fehler in der Zeile 3. Ungültige Zeichen in \"" + std::string(shown) + "\" (Zahl)."));
        const bool badQuantity = quantity != "+0000000002000";
        // A bad quantity leaves 0 and keeps the price, which is good in those cases; a bad price
        // leaves the quantity of 2 and no unit price at all.
        EXPECT_EQ(items[0].line.quantity, badQuantity ? 0 : 2);
        EXPECT_EQ(items[0].line.Has(ScanLineFlags::UnitPrice), badQuantity);
    }
}

TEST(Sia451Import, TakesAFileByTheFormatInItsHead) {
    ImportingApp s;
    // CRBX17 in column 8 of the head is accepted like 451-92. The 28 blanks bring the 2 of the
    // second record to column 42.
    ASSERT_TRUE(s.Open(
        "A      CRBX17\r\nG011   000100" + std::string(28, ' ') + "2\r\n" + Record({{1, "Z"}, {46, "0000000000002"}}),
        "a.01s"));
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Sia451);
    // With one blank more, 451-92 begins in column 9, and the file opens as another type.
    ASSERT_TRUE(s.Open("A       451-92\r\n", "b.01s"));
    EXPECT_NE(s.Doc().GetDocType().current, DocTypeCode::Sia451);
}

}  // namespace
