// RTF documents as scanned text.
#include "importing_app.h"

namespace {

// Both a plain document and one with a hard page break are read; the line after \page carries page
// 2, checked on the last line, as GetLine counts from 1.
TEST(RtfImport, GivesTheTextAndItsPages) {
    ImportingApp s;
    ASSERT_TRUE(s.Open("{\\rtf1 abc}"));
    EXPECT_EQ(s.Text(), "abc\n");
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Rtf);

    ASSERT_TRUE(s.Open("{\\rtf1 abc\\page def\\par}"));
    EXPECT_EQ(s.Words(), "\nabc\ndef\n");
    EXPECT_EQ(s.Doc().GetLine(s.Doc().GetLineCount())->page, 2);

    // Ten blanks ahead of the signature are enough to lose the type: the file still opens, but not
    // as Rtf, and the host has said nothing.
    ASSERT_TRUE(s.Open("          {\\rtf1 abc}"));
    EXPECT_NE(s.Doc().GetDocType().current, DocTypeCode::Rtf);
    EXPECT_EQ(s.host.Transcript(), "");
}

TEST(RtfImport, ATableStandsInColumnsThatAFormatCanMark) {
    const std::string row = "\\trowd\\cellx1500\\cellx3500\\cellx9000\\intbl ";
    ImportingApp s;
    ASSERT_TRUE(s.Open("{\\rtf1" + row + "1.10\\cell 12,5 m3\\cell Aushub\\cell\\row" + row +
                       "1.200\\cell 7 m\\cell Rohr\\cell\\row}"));
    const std::string first(s.Doc().GetLine(1)->Text());
    ScanFormRecord format;
    format.ozFirst = 1;
    // find counts from 0 and the format columns from 1, hence the + 1. Quantity and unit share one
    // column, as 12,5 m3 stands in a single cell.
    format.quantityFirst = format.unitFirst = static_cast<int>(first.find("12,5")) + 1;
    format.textFirst = static_cast<int>(first.find("Aushub")) + 1;
    format.ozLast = format.quantityFirst - 1;
    format.quantityLast = format.unitLast = format.textFirst - 1;
    format.textLast = 100;
    format.quantityDecimal = ',';
    format.ozSeparator = '.';
    s.Doc().Format().SetRecord(format);
    // The record must be set and the document told of it before Items reads the lines by it.
    s.Doc().OnFormatChanged();

    const std::vector<ScannedItem> items = s.Items();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].line.quantity, 12.5);
    EXPECT_EQ(std::string_view(items[1].line.oz), "1.200");
    EXPECT_EQ(items[1].line.quantity, 7);
    EXPECT_EQ(Trimmed(items[1].line.GetPositionText()), "Rohr");
}

TEST(RtfImport, FaultsAreListedBehindTheText) {
    ImportingApp s;
    // Two faults in one text: zz is no hex number, and the closing brace is missing. Both are
    // listed, yet the host gets one message.
    ASSERT_TRUE(s.Open("{\\rtf1 a\\'zzb\\par def"));
    EXPECT_TRUE(Contains(s.Words(),
                         "\ndef\nVUN LV-Info: Unzulässiges Zeichen! Hex-Wert erwartet.\n"
                         "VUN LV-Info: Unerwartete Dateiende!"));
    EXPECT_EQ(s.host.messages.size(), 1U);
}

TEST(RtfImport, IsNotStoppedByEscAndKeepsTheScanFormat) {
    std::string rtf = "{\\rtf1 ";
    for (int line = 0; line < 200; ++line) {
        rtf += "Zeile\\par ";
    }
    ImportingApp s;
    s.host.escapeAtPoll = 1;
    ASSERT_TRUE(s.Open(rtf + '}'));
    EXPECT_EQ(s.Doc().GetLineCount(), 200);
    EXPECT_FALSE(s.Doc().Format().GetName().starts_with("Import"));
}

}  // namespace
