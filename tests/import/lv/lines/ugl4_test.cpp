#include <gmock/gmock.h>

#include "import/lv/lines/ugl4_driver.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/lv_receiver.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Ugl4 : public test::LvReceiver {
public:
    Ugl4() : LvReceiver({.profile = test::HomePath() / "profile.ini"}) {
        acceptOrderData = true;
        slot = RegisterDriver(CreateUgl4ImpDriver("UGL4"), "UGL4");
    }

    bool ImportLines(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        return Import(test::WriteFile(m_folder / "a.001", text));
    }

    int slot = 0;
    test::TempDir m_folder;
};

// The fields at their 1-based columns.
std::string Record(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line(225, ' ');
    for (const auto& [column, text] : fields) {
        line.replace(column - 1, text.size(), text);
    }
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

std::string Head(const std::string& kind = "AN", const std::string& version = "04.00") {
    return Record({{1, "KOP"},
                   {4, "K1"},
                   {24, kind},
                   {26, "ANF-1"},
                   {41, "Neubau"},
                   {106, "20240315"},
                   {114, "EUR"},
                   {117, version}});
}

std::string Item(const std::string& quantity, const std::string& type = "H",
                 std::initializer_list<std::pair<int, std::string>> more = {}) {
    std::string line = Record({{1, "POA"}, {24, "ART"}, {39, quantity}, {50, "Kabel"}, {182, type}});
    line.resize(225, ' ');
    for (const auto& [column, text] : more) {
        line.replace(column - 1, text.size(), text);
    }
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST(Ugl4Import, ReadsAnOfferItemByItem) {
    Ugl4 lv;
    ASSERT_TRUE(lv.ImportLines({Head(), "", Item("00000012500", "H", {{130, "00000000250"}, {141, "2"}}),
                                Item("00000001000", "U", {{130, "00000000500"}, {141, "1"}}), Item("00000001000", "U"),
                                "XYZ anderer Satz", Item("00000002000", "J", {{181, "A"}})}));
    EXPECT_THAT(lv.MessageTexts(), IsEmpty());
    EXPECT_EQ(lv.header.dp, 94);
    EXPECT_EQ(lv.header.currency, "EUR");
    ASSERT_TRUE(lv.header.order);
    EXPECT_EQ(lv.header.order->inquiryNo, "ANF-1");
    EXPECT_EQ(lv.header.order->deliveryDate.GetText(), "20240315000000");
    EXPECT_EQ(lv.outline, "P     1 U01 U02 P     2");
    ASSERT_EQ(lv.positions.size(), 2U);
    EXPECT_DOUBLE_EQ(lv.positions[0].quantity.GetValue(), 12.5);
    // 2,50 per 100 m is the net price of the trade data; the LV's unit price is for one metre.
    EXPECT_DOUBLE_EQ(lv.positions[0].order->netPrice.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(lv.positions[0].order->priceBasis.GetValue(), 100);
    EXPECT_DOUBLE_EQ(lv.positions[0].unitPrice.GetValue(), 0.025);
    EXPECT_DOUBLE_EQ(lv.positions[0].total.GetValue(), 0.31);
    ASSERT_EQ(lv.subDescriptions.size(), 2U);
    EXPECT_DOUBLE_EQ(lv.subDescriptions[0].order->netPrice.GetValue(), 5);
    EXPECT_DOUBLE_EQ(lv.subDescriptions[0].unitPrice.GetValue(), 0.5);
    EXPECT_EQ(lv.positions[0].order->itemType, "articel-main");
    EXPECT_EQ(lv.positions[1].order->itemKind, "alternate");
}

TEST(Ugl4Import, NamesEachFaultyFieldAndTakesTheRest) {
    Ugl4 lv;
    ASSERT_TRUE(lv.ImportLines({Head("XX"), Item("    12500", "H", {{141, "x"}})}));
    EXPECT_THAT(lv.MessageTexts(), AllOf(HasSubstr("Unzulässiger Feldinhalt."), HasSubstr("Fehlerhafter Zahlenwert.")));
    ASSERT_EQ(lv.positions.size(), 1U);
    EXPECT_TRUE(lv.positions[0].quantity.IsNull());
    EXPECT_EQ(lv.GetMessages()[0].line, 1);
    EXPECT_EQ(lv.GetMessages()[0].column, 24);
}

// A second head and invoice data among the items belong to another file: they are named, and the items all read.
TEST(Ugl4Import, NamesASecondHeadAndInvoiceDataAmongTheItems) {
    Ugl4 lv;
    ASSERT_TRUE(
        lv.ImportLines({Head(), Item("00000001000"), Head(), Record({{1, "RGD"}, {4, "R-1"}}), Item("00000002000")}));
    EXPECT_THAT(lv.MessageTexts(), AllOf(HasSubstr("Der weitere Kopfsatz KOP in Zeile 3 wird übergangen."),
                                         HasSubstr("Der Satz RGD in Zeile 4 enthält Rechnungsdaten")));
    EXPECT_EQ(lv.positions.size(), 2U);
}

// The format has no end record: a last line without its end is named, in the words of the message table.
TEST(Ugl4Import, NamesALastLineWithoutItsEnd) {
    Ugl4 lv;
    ASSERT_TRUE(lv.Import(test::WriteFile(lv.m_folder / "a.001", Head() + "\r\n" + Item("00000012500").substr(0, 60))));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("hat kein Zeilenende und ist womöglich abgeschnitten."));
}

// A last record that ends before its position type broke off, though its line ends; a record alike the one before it
// may be a transfer's double; a head alone may have lost all behind it. Each is named, and every item is read.
TEST(Ugl4Import, NamesACutLastRecordAndARecordThatDoublesTheOneBeforeIt) {
    Ugl4 lv;
    const std::string item = Item("00000012500");
    ASSERT_TRUE(lv.Import(test::WriteFile(
        lv.m_folder / "a.001", Head() + "\r\n" + item + "\r\n" + item + "\r\n" + item.substr(0, 120) + "\r\n")));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("Der Satz in Zeile 3 gleicht dem Positionssatz vor ihm."));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("Der letzte Satz der Datei in Zeile 4 endet vor dem Positionstyp in "
                                             "Spalte 182 und ist womöglich abgeschnitten."));
    EXPECT_EQ(lv.positions.size(), 3U);
    ASSERT_TRUE(lv.Import(test::WriteFile(lv.m_folder / "b.001", Head() + "\r\n" + item + "\r\n")));
    EXPECT_EQ(lv.MessageTexts(), "");
    // A head alone.
    ASSERT_TRUE(lv.Import(test::WriteFile(lv.m_folder / "c.001", Head() + "\r\n")));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("Die Datei enthält keinen Positionssatz POA; sie ist womöglich hinter "
                                             "Zeile 1 abgeschnitten."));
}

// NUL bytes and other control characters read as blanks, yet a field of them is no empty field: it is named as a
// field of letters is, and a number before them is not taken either.
TEST(Ugl4Import, NamesAFieldOfControlCharactersAsOneOfLetters) {
    const struct {
        int line;
        int column;
        int width;
        std::string_view message;
    } fields[] = {
        {1, 106, 8, "Fehlerhafter Datumswert."},   // the delivery date
        {2, 39, 11, "Fehlerhafter Zahlenwert."},   // the quantity, which must be given
        {2, 130, 11, "Fehlerhafter Zahlenwert."},  // the unit price, which may be left out
        {2, 183, 1, "Unzulässiger Feldinhalt."},   // J or N
    };
    for (const auto& [line, column, width, message] : fields) {
        for (const std::string& content : {std::string(width, 'x'), std::string(width, '\0'),
                                           std::string(width, '\x01'), "1" + std::string(width - 1, '\0')}) {
            SCOPED_TRACE(testing::Message() << column << ": " << testing::PrintToString(content));
            std::vector<std::string> lines = {Head(), Item("00000001000")};
            std::string& record = lines[line - 1];
            record.resize(std::max<std::size_t>(record.size(), column + width - 1), ' ');
            record.replace(column - 1, width, content);
            Ugl4 lv;
            ASSERT_TRUE(lv.ImportLines(lines));
            // Control characters are named once more at the end, with the record that held them.
            ASSERT_EQ(lv.GetMessages().size(), content.find_first_not_of("x1") == std::string::npos ? 1U : 2U);
            EXPECT_EQ(AnsiToUtf8(lv.GetMessages()[0].text), message);
            EXPECT_EQ(lv.GetMessages()[0].line, line);
            EXPECT_EQ(lv.GetMessages()[0].column, column);
        }
    }
    // A text keeps its blanks, and its record is named.
    Ugl4 lv;
    ASSERT_TRUE(lv.ImportLines({Head(), Item("00000001000", "H", {{50, std::string("Ka\0bel\x01", 7)}})}));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("Der Satz in Zeile 2 enthält Steuerzeichen"));
    ASSERT_EQ(lv.positions.size(), 1U);
    EXPECT_EQ(lv.positions[0].description.text.shortAscii, "Ka bel");
}

TEST(Ugl4Import, TheWagesAndMaterialsOfOneFileStayWithIt) {
    Ugl4 lv;
    const std::string item = Item("00000001000", "H", {{189, "KAT-9"}, {199, "00000000200"}, {210, "00000000100"}});
    ASSERT_TRUE(lv.ImportLines({Head("MO"), item}));
    EXPECT_EQ(lv.header.upShareNames, "Lohn\nMaterial");
    EXPECT_DOUBLE_EQ(lv.positions[0].Details().upShares[0].GetValue(), 1);
    EXPECT_DOUBLE_EQ(lv.positions[0].Details().upShares[1].GetValue(), 2);
    EXPECT_EQ(lv.positions[0].order->catalogArticleNo, "KAT-9");

    ASSERT_TRUE(lv.ImportLines({Head("AN"), item}));
    EXPECT_EQ(lv.header.upShareCount, 0);
    EXPECT_TRUE(lv.positions.back().Details().upShares[0].IsNull());
}

TEST(Ugl4Import, RefusesInvoicesOtherVersionsAndFilesWithoutAHead) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{Record({{1, "RGD"}}), Head()}, "Rechnungsdaten"},
        {{Item("00000001000"), Head()}, "Kopfdatensatz KOP"},
    };
    for (const auto& [lines, refusal] : cases) {
        Ugl4 lv;
        EXPECT_FALSE(lv.ImportLines(lines));
        EXPECT_THAT(lv.host.Transcript(), HasSubstr(refusal));
    }
    Ugl4 other;
    EXPECT_FALSE(other.ImportLines({Head("AN", "03.00"), Item("00000001000")}));
    EXPECT_THAT(other.positions, IsEmpty());
}

// The probe passes over a file whose lines cannot begin with the head, but finds the head wherever the reading does.
TEST(Ugl4Import, ProbesForTheHeadWhereverALineBeginsWithIt) {
    Ugl4 lv;
    auto& driver = const_cast<CVunLvImpDriver&>(*lv.GetDriver(lv.slot));
    const auto probe = [&](const std::string& bytes) {
        return driver.Probe(test::WriteFile(lv.m_folder / "a.xml", bytes));
    };
    const std::string xml = "<?xml version=\"1.0\"?>";
    const std::pair<std::string, std::string> cases[] = {
        {"ahead of a mark of the end", "\x1A" + Head()},
        {"after a byte order mark", "\xEF\xBB\xBF" + Head()},
        {"among lines that end in CR", xml + "\r" + Head() + "\r"},
        {"after dropped CRs and marks of the end", xml + "\n\r\x1A\r" + Head()},
        {"at the start of a second block of the reading", std::string(65535, 'x') + "\n" + Head()},
        {"in a second block, after a CR at the end of the first", std::string(65535, 'x') + "\r\n\x1A" + Head()},
    };
    for (const auto& [where, bytes] : cases) {
        EXPECT_EQ(probe(bytes), lv.slot) << where;
    }
    // Wherever the line end lies among the blocks that the probe looks at, and whatever stands around it.
    for (const std::size_t offset : {0,  1,   14,  15,    16,    17,    31,    32,    33,    62,    63,    64,
                                     65, 127, 128, 65470, 65471, 65472, 65518, 65519, 65520, 65534, 65535, 65536}) {
        const std::string ahead = std::string(offset, 'x');
        EXPECT_EQ(probe(ahead + "\n" + Head()), lv.slot) << offset;
        EXPECT_EQ(probe(ahead + "\r\x1A\r" + Head()), lv.slot) << offset;
        EXPECT_EQ(probe(ahead + "\f" + std::string(40, ' ') + "\n\t<x>\f\n"), 0) << offset;
    }
    EXPECT_EQ(probe(xml + "\r\n" + Head("AN", "03.00") + "\r\n"), 0);
    std::string lines = xml + "\r\n<lv>\r\n";
    for (int n = 0; n < 5000; ++n) {
        lines += "  <position><kurztext>KOP" + std::string(120, 'x') + "</kurztext></position>\r\n";
    }
    EXPECT_EQ(probe(lines + "</lv>\r\n"), 0);
    EXPECT_EQ(probe(lines + "</lv>\r\n" + Head() + "\r\n"), lv.slot);
}

TEST(Ugl4Import, SaysWhyAFileCouldNotBeRead) {
    Ugl4 lv;
    // The first page of a process is never mapped: reading its memory from there fails.
    EXPECT_FALSE(lv.Import("/proc/self/mem", lv.slot));
    const std::string messages = lv.MessageTexts();
    EXPECT_THAT(messages, HasSubstr("Lesefehler in Importdatei\n"));
    EXPECT_THAT(messages, Not(HasSubstr("Importdatei\nin Zeile")));  // the file layer's reason stands between
}

}  // namespace
