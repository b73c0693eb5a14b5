#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/gaeb_sniffer.h"
#include "platform/os/code_page.h"

namespace {

// A failed load is only an EXPECT, because ASSERT returns without a value and cannot stand in a
// function that returns the document; the calling test then goes on with what was read. Text right
// behind the bracket of the closing #end[GAEB] has to pass without a message, since callers count
// messages exactly.
GaebDocument Loaded(std::string_view body) {
    GaebDocument document(GaebSyntax::Gaeb2000);
    EXPECT_TRUE(document.LoadBytes("#begin[GAEB]\r\n" + std::string(body) + "\r\n#end[GAEB]43|109"));
    return document;
}

// Keys and block names are found whatever their case, remarks are passed over, and a value may run
// over several lines.
TEST(Gaeb2000, ReadsFreeLayout) {
    auto document = Loaded(
        "## remark\n#BEGIN [LV] remark\n"
        "  [TEXT]a [b]\r\n   c\r\n\r\n  [END]\n"
        "  [Text]d\n e[end][Leer][end][Cr]f\rg[end]\n"
        "lost]5[end]\n"
        "#end[lv]");
    const GaebNode text = document.Root().Child("Lv").Child("Text");
    // A continued line loses the indentation of its key's line, here two blanks: "   c" keeps one
    // of its three, and the blanks before [END] vanish. The line " e" further down has fewer than
    // two and keeps its blank.
    EXPECT_EQ(text.Text(), "a [b]\n c\n\n");
    EXPECT_EQ(document.Root().Child("lv").Child("tExt"), text);  // asked again, from the element's list
    EXPECT_EQ(text.NextSibling("Text").Text(), "d\n e");
    EXPECT_TRUE(text.NextSibling("Leer"));
    EXPECT_EQ(text.NextSibling("Cr").Text(), "f\ng");
    ASSERT_EQ(document.Messages().size(), 1U);
    EXPECT_EQ(document.Messages()[0].number, GaebMessageNumber::StrayText);
    // Nine line feeds come before the stray text, the first from the line that Loaded adds. The
    // lone \r in [Cr] becomes a line break in the value but does not count as a line of the file,
    // or this would be 11.
    EXPECT_EQ(document.Messages()[0].line, 10);
}

TEST(Gaeb2000, ReadsNumbers) {
    // An empty optional stands for text that must give no number. Comma and point can each be the
    // decimal sign, with the other one grouping thousands, so "1.234,5" and "1,234.5" both give
    // 1234.5, but "1.5,3" is refused. An exponent is refused even where a double could hold the
    // value, as in "1e308".
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"1,5", 1.5},        {" -1.5 ", -1.5},    {"+2", 2},
        {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {"1,2,3", {}},
        {"1.5,3", {}},       {"12 m", {}},        {"inf", {}},
        {"1e999", {}},       {"1e308", {}},       {"+1,5", 1.5},
        {"-0,25", -0.25},    {"+-1,5", {}},       {"1234567890123,456", 1234567890123.456}};
    for (const auto& [text, value] : cases) {
        auto document = Loaded(" [Menge]" + text + "[end]");
        EXPECT_EQ(document.Root().Child("Menge").Number(), value) << text;
        document.Check();
        ASSERT_EQ(document.Messages().size(), value ? 0U : 1U) << text;
        // The place is that of the key's bracket, not of the value: one blank stands before
        // [Menge], hence column 2. For a good number the left side is true, and the empty message
        // list is not touched.
        EXPECT_TRUE(value || (document.Messages()[0].line == 2 && document.Messages()[0].column == 2));
    }
}

TEST(Gaeb2000, PlacesEachFaultyValueWhereItStands) {
    auto document = Loaded(" [Menge]x[end]\r\n[Text]a\r\nb[end] [EP]y[end]\r\n\r\n  [GB]z[end][Ep2]w[end]");
    for (const char* name : {"Menge", "EP", "GB", "Ep2"}) {
        EXPECT_FALSE(document.Root().Child(name).Number()) << name;
    }
    document.Check();
    const std::pair<int, int> places[] = {{2, 2}, {4, 8}, {6, 3}, {6, 13}};
    ASSERT_EQ(document.Messages().size(), std::size(places));
    for (std::size_t i = 0; i < std::size(places); ++i) {
        EXPECT_EQ(std::pair(document.Messages()[i].line, document.Messages()[i].column), places[i]) << i;
    }
}

TEST(Gaeb2000, FollowsTheDeclaredCharacterSet) {
    const std::string_view word = "Tür"_ansi;
    // The last three names all go with the same UTF-8 bytes, so UNICODE has to be read as UTF-8
    // here. The header block must come before [Bez], whose bytes depend on it.
    const std::pair<std::string, std::string> cases[] = {
        {"ANSI", std::string(word)}, {"OEM", AnsiToOem(word)}, {"UNICODE", "Tür"}, {"UTF-8", "Tür"}, {"utf8", "Tür"}};
    for (const auto& [name, bytes] : cases) {
        auto document =
            Loaded("#begin[GAEBInfo]\n[Zeichensatz]" + name + "[end]\n#end[GAEBInfo]\n[Bez]" + bytes + "[end]");
        EXPECT_EQ(document.Root().Text("Bez"), word) << name;
        // The code page concerns what Text returns, not how the file is read: the document already
        // loaded gives the same word in OEM bytes, without a second load.
        document.SetTextCodePage(GaebTextCodePage::Oem);
        EXPECT_EQ(document.Root().Text("Bez"), AnsiToOem(word)) << name;
    }
}

TEST(Gaeb2000, RefusesWhatWouldLosePositions) {
    std::string deep;
    for (int i = 0; i < 1000; ++i) {
        deep += "#begin[A]";
    }
    const std::pair<std::string, int> cases[] = {
        {"#begin[Vergabe]\n#begin[LV]\n#end[LV]", 4},
        {"#begin[LV]\n#end[GAEB]", 3},
        {"[Text]cut", 2},
        {"[Text]cut[EN", 2},
        {"#begin[Position]\n[ME]m #end[Position]\n#begin[Position]\n[OZ]2[end]\n#end[Position]\n#end[GAEB]", 3},
        {"#begin[Position]\n[end[Position]\n#begin[Position]\n[OZ]2[end]\n#end[Position]\n#end[GAEB]", 7},
        {"#end[GAEB]\n#begin[GAEB]\n#begin[Position]\n[OZ]2[end]\n#end[Position]\n#end[GAEB]", 3},
        {"#end[GAEB]\n\n  [Text]a\n#begin[Position]\n[OZ]2[end]", 4},
        {deep, 2}};
    for (const auto& [body, line] : cases) {
        GaebDocument document(GaebSyntax::Gaeb2000);
        ASSERT_FALSE(document.LoadBytes("#begin[GAEB]\n" + body)) << body;
        EXPECT_EQ(document.Messages().at(0).number, GaebMessageNumber::CannotRead);
        EXPECT_EQ(document.Messages().at(0).line, line) << body;
    }
}

// A value without its [end] ends before the next line that holds a whole value or a block's bracket, and is named.
TEST(Gaeb2000, AValueWithoutItsEndLeavesTheNextKeysAlone) {
    const auto document = Loaded(
        "#begin[Position]\n[ME]m2\n[Menge]1,000[end]\n[Langtext]a\n b\n  [Kurztext]Tor[end]\n"
        "[EP]10[end][Bez]x\n[Zahl]\n[1] d[end]\n#end[Position]\n"
        "#begin[Position]\n[Menge]2\n#end[Position]\n#begin[Position]\n[OZ]2[end]\n#end[Position]");
    const GaebNode position = document.Root().Child("Position");
    EXPECT_EQ(position.Text("ME"), "m2");
    EXPECT_EQ(position.Text("Menge"), "1,000");
    EXPECT_EQ(position.Text("Langtext"), "a\n b");
    EXPECT_EQ(position.Text("Kurztext"), "Tor");
    EXPECT_EQ(position.Text("EP"), "10");
    // "[Zahl]" alone on a line is no whole value and cuts nothing, and the line "[1] d[end]"
    // closes [Bez] instead of starting a value of its own.
    EXPECT_EQ(position.Text("Bez"), "x\n[Zahl]\n[1] d");
    EXPECT_EQ(position.NextSibling("Position").Text("Menge"), "2");
    EXPECT_EQ(position.NextSibling("Position").NextSibling("Position").Text("OZ"), "2");
    std::string named;
    for (const GaebMessage& message : document.Messages()) {
        EXPECT_EQ(message.number, GaebMessageNumber::ValueWithoutEnd);
        // Keeps the message up to its first closing bracket, which is enough to show the key.
        // Without a bracket, npos + 1 wraps to 0 and only the line number would remain.
        named +=
            std::to_string(message.line) + ' ' + message.text.Str().substr(0, message.text.Str().find(']') + 1) + ' ';
    }
    EXPECT_EQ(named, "3 Zum Wert [ME] 5 Zum Wert [Langtext] 13 Zum Wert [Menge] ");
}

// A quantity of NUL bytes would read as an empty field, and so as no quantity at all.
TEST(Gaeb2000, NamesTheNulBytesOfAValue) {
    // The length 58 is that of the whole literal and has to change with it: without a length, the
    // string would end at the first NUL. The three NULs are read as three blanks and give one
    // message, not three.
    const auto document = Loaded(std::string("#begin[Position]\n[OZ]1[end]\n[Menge]\0\0\0[end]\n#end[Position]", 58));
    EXPECT_EQ(document.Root().Child("Position").Text("Menge"), "   ");
    ASSERT_EQ(document.Messages().size(), 1U);
    EXPECT_EQ(document.Messages()[0].number, GaebMessageNumber::NulInValue);
    EXPECT_EQ(document.Messages()[0].line, 4);
}

// A file of megabytes is let go of as the parse walks through it: what comes late is read and placed as well as what
// comes early, in either character set, and so is the end of the last block where #end[GAEB] is missing, though text
// follows it.
TEST(Gaeb2000, ALargeFileIsReadAndPlacedToItsEnd) {
    const std::string longText = "T\xFCr " + std::string(300, 'x') + "\r\n  und Tor";  // in Windows-1252
    for (const bool oem : {false, true}) {
        std::string file = "#begin[GAEB]\r\n#begin[GAEBInfo]\r\n[Zeichensatz]" + std::string(oem ? "OEM" : "ANSI") +
                           "[end]\r\n#end[GAEBInfo]\r\n#begin[Vergabe]\r\n";
        // Gives the line that the next append will start on, so it has to be called before that
        // append.
        const auto lineHere = [&file] { return static_cast<int>(std::ranges::count(file, '\n')) + 1; };
        std::vector<std::tuple<GaebMessageNumber, int, int>> faultyQuantities;
        for (int i = 1; i <= 5000; ++i) {
            file += "#begin[Position]\r\n[OZ]" + std::to_string(i) + "[end]\r\n";
            if (i % 700 == 0) {
                faultyQuantities.emplace_back(GaebMessageNumber::NotANumber, lineHere(), i / 700);
                // The blanks make the column differ from fault to fault: for i = 2100 two of them
                // put [Menge] at column 3, which is i / 700, the column noted above.
                file += std::string(i / 700 - 1, ' ') + "[Menge]" + std::to_string(i) + "x[end]\r\n";
            }
            file += "[Langtext]" + (oem ? AnsiToOem(longText) : longText) + "[end]\r\n#end[Position]\r\n";
        }
        file += "#begin[Position]\r\n[OZ]last[end]\r\n";
        faultyQuantities.emplace_back(GaebMessageNumber::NotANumber, lineHere(), 3);
        file += "  [Menge]1,5x[end]\r\n";
        const int unitLine = lineHere();
        file += "[ME]m2\r\n#end[Position]\r\n";
        const int endLine = lineHere();
        file += "#end[Vergabe]\r\nstray\r\n";

        GaebDocument document(GaebSyntax::Gaeb2000);
        ASSERT_TRUE(document.LoadBytes(file)) << oem;
        const GaebNode first = document.Root().Child("Vergabe").Child("Position");
        GaebNode last = first;
        // Takes 4999 steps, from the first item to the 5000th. Items without a [Menge] and those
        // with a faulty one both give no number.
        for (int i = 1; i < 5000; ++i) {
            EXPECT_EQ(last.Child("Menge").Number(), std::nullopt) << i;
            last = last.NextSibling("Position");
        }
        EXPECT_EQ(first.Text("Langtext"), "T\xFCr " + std::string(300, 'x') + "\n  und Tor") << oem;
        EXPECT_EQ(last.Text("OZ"), "5000") << oem;
        EXPECT_EQ(last.Text("Langtext"), first.Text("Langtext")) << oem;
        const GaebNode cut = last.NextSibling("Position");
        EXPECT_EQ(cut.Text("ME"), "m2") << oem;
        EXPECT_FALSE(cut.Child("Menge").Number()) << oem;
        document.Check();
        std::vector<std::tuple<GaebMessageNumber, int, int>> places;
        for (const GaebMessage& message : document.Messages()) {
            places.emplace_back(message.number, message.line, message.column);
        }
        // Messages of the load come first, then the faulty quantities in the order of the file.
        // The missing document end is placed at the last block's end, not at the stray line after
        // it.
        std::vector<std::tuple<GaebMessageNumber, int, int>> expected = {
            {GaebMessageNumber::ValueWithoutEnd, unitLine, 1},
            {GaebMessageNumber::StrayText, endLine + 1, 1},
            {GaebMessageNumber::NoDocumentEnd, endLine, 1}};
        expected.insert(expected.end(), faultyQuantities.begin(), faultyQuantities.end());
        EXPECT_EQ(places, expected) << oem;
    }
}

TEST(Gaeb2000, WhatFollowsTheEndWithoutABlockIsOnlyWarnedOf) {
    // \x1A, the old DOS mark for the end of a file, passes silently, alone or repeated. A value or
    // a second #end[GAEB] is warned of, one warning for each stray line; a new block there would
    // make the load fail.
    const std::pair<std::string, std::size_t> cases[] = {
        {"\x1A", 0}, {"\r\n\x1A\x1A\r\n", 0}, {"\n[Pruefsumme]1234[end]", 1}, {"\n#end[GAEB]\nx", 2}};
    for (const auto& [trailer, warnings] : cases) {
        GaebDocument document(GaebSyntax::Gaeb2000);
        ASSERT_TRUE(document.LoadBytes("#begin[GAEB]\n[Version]1.2[end]\n#end[GAEB]" + trailer)) << trailer;
        EXPECT_EQ(document.Messages().size(), warnings) << trailer;
        for (const GaebMessage& message : document.Messages()) {
            EXPECT_EQ(message.number, GaebMessageNumber::StrayText) << trailer;
        }
    }
}

TEST(Gaeb2000, WritesTheUsualSpelling) {
    const GaebDocument document(GaebSyntax::Gaeb2000);
    const GaebNode position = document.Root().AddChild("Position");
    const GaebNode anchor = position.AddText("_Leer]", "");
    position.AddNumber("Menge", 2.5, 3).MoveBefore(anchor);
    // Written as it stands, "[end]" would end the value early, so a blank goes into each bracket
    // form that could be taken for structure. Continued lines get the indentation of their key,
    // which reading takes off again.
    position.AddText("Text", "ä[end]\n#end[Position]\n#begin[LV]"_ansi);
    // In RTF a blank could not be slipped in unseen, so the bracket becomes \'5b, RTF's own escape
    // for that character. These lines get no indentation: the two blanks before #BEGIN come from
    // the text, and the closing brace stays at the margin.
    position.AddText("Rtf", "{\\rtf1 [END]\n  #BEGIN[LV]\n}");
    EXPECT_EQ(document.ToBytes(),
              "#begin[GAEB]\r\n #begin[Position]\r\n  [Menge]2,500[end]\r\n  [_Leer_][end]\r\n"
              "  [Text]ä[ end]\r\n  #end [Position]\r\n  #begin [LV][end]\r\n"
              "  [Rtf]{\\rtf1 \\'5bEND]\r\n  #BEGIN\\'5bLV]\r\n}[end]\r\n"
              " #end[Position]\r\n#end[GAEB]\r\n"_ansi);
}

TEST(Gaeb2000, SnifferGivesTheFirstKey) {
    // Blank lines, a remark and the blank in "#begin [GAEB]" do not hinder the sniffer, and the
    // first key comes back without its brackets.
    const auto found = SniffGaebBytes("\r\n #begin [GAEB]\r\n## remark\r\n\r\n [_MARK][end]");
    EXPECT_EQ(found.format, GaebFormat::Gaeb2000);
    EXPECT_EQ(found.firstKey, "_MARK");
    EXPECT_EQ(SniffGaebBytes("#begin[LV]").format, GaebFormat::Unknown);
    EXPECT_EQ(SniffGaebBytes("00        83L").format, GaebFormat::Gaeb90);
}

}  // namespace
