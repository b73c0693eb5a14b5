/*
 * Checks how XML trees are read, changed and written, with small inputs built in the tests
 * themselves. Bytes go in through LoadBytes(), often by way of Loaded(); GaebNode handles reached
 * from Root() read or change the tree, and ToBytes() or Save() turn it back into bytes. Faults
 * gather in Messages(), to which Check() adds those of numbers that were read, so a test calls
 * Number() before it. Text() answers in ANSI and the Utf8 methods in UTF-8, which decides how an
 * expected value has to be spelt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/gaeb_sniffer.h"
#include "platform/gaeb/gaeb_xml_values.h"
#include "platform/os/code_page.h"
#include "support/files.h"

namespace {

// Takes an EXPECT and no ASSERT, because an ASSERT returns without a value and cannot stand in a
// function that gives one back. After a failed load the test therefore goes on, with the document
// as the load left it.
GaebDocument Loaded(std::string bytes) {
    GaebDocument document(GaebSyntax::DaXml);
    EXPECT_TRUE(document.LoadBytes(std::move(bytes)));
    return document;
}

// Splits each UTF-16 unit into two bytes: '<' is 0x003C and gives 3C 00 in little endian, 00 3C in
// big endian. No byte order mark is added; a caller that wants one puts U+FEFF before the text.
std::string Utf16Bytes(std::string_view utf8, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : Utf8ToUtf16(utf8)) {
        bytes += static_cast<char>(bigEndian ? unit >> 8 : unit);
        bytes += static_cast<char>(bigEndian ? unit : unit >> 8);
    }
    return bytes;
}

TEST(GaebXml, ReadsAndSniffsEveryEncoding) {
    const auto file = [](const std::string& encoding) {
        return "<?xml version='1.0' encoding='" + encoding + "'?><GAEB><Name>Tür 5 €</Name></GAEB>";
    };
    // Some of these files contradict themselves and must read all the same: ANSI bytes behind a
    // UTF-8 mark, and ANSI bytes that are declared as UTF-8. ISO 8859-1 has no euro sign, so the
    // file labelled with it reads right only if the label is taken more widely than its standard.
    // UTF-16 is tried in both byte orders, with and without a mark.
    for (const std::string& bytes :
         {file("UTF-8"), "\uFEFF" + file("UTF-8"), Utf16Bytes("\uFEFF" + file("UTF-16"), false),
          Utf16Bytes("\uFEFF" + file("UTF-16"), true), Utf16Bytes(file("UTF-16"), false),
          Utf16Bytes(file("UTF-16"), true), "\uFEFF" + Utf8ToAnsi(file("UTF-8")), Utf8ToAnsi(file("ISO-8859-1")),
          Utf8ToAnsi(file("windows-1252")), Utf8ToAnsi(file("UTF-8"))}) {
        EXPECT_EQ(SniffGaebBytes(bytes).format, GaebFormat::DaXml) << bytes;
        EXPECT_EQ(Loaded(bytes).Root().Text("Name"), "Tür 5 €"_ansi) << bytes;
    }
}

TEST(GaebXml, ReadsTheEuroSignOfLatin9) {
    // In Latin-9 these bytes are the euro sign, S with caron and a umlaut. Windows-1252 has other
    // characters at the first two places and the same one at the third, so a reader that mixed up
    // the two code pages would fail on the first two.
    const char latin9[] = {static_cast<char>(0xA4), static_cast<char>(0xA6), static_cast<char>(0xE4), 0};
    for (const std::string encoding : {"ISO-8859-15", "latin9"}) {
        EXPECT_EQ(Loaded("<?xml version='1.0' encoding='" + encoding + "'?><GAEB><Name>" + latin9 + "</Name></GAEB>")
                      .Root()
                      .Text("Name"),
                  "€Šä"_ansi)
            << encoding;
    }
}

TEST(GaebXml, SnifferFindsTheRootAndItsPrefix) {
    const std::string declaration = "<?xml version='1.0'?>";
    // The comment, the instruction and the document type stand before the root and hold brackets
    // of their own, none of which may be taken for the root's tag. A line break ends the root's
    // name just as a closing bracket does.
    const auto found = SniffGaebBytes(declaration + "<!-- <x> --><?style a='<b>'?><!DOCTYPE GAEB>\n<qvo:GAEB\n>");
    EXPECT_EQ(found.format, GaebFormat::DaXml);
    EXPECT_EQ(found.rootPrefix, "qvo");
    // In turn: a declaration that is not at the very start, a longer name, the wrong case, a root
    // that stands only in an unclosed comment, a root tag that never ends, and no bytes at all.
    for (const std::string& other : {" " + declaration + "<GAEB>", declaration + "<GAEBX>", declaration + "<gaeb>",
                                     declaration + "<!-- <GAEB>", declaration + "<GAEB", std::string()}) {
        EXPECT_EQ(SniffGaebBytes(other).format, GaebFormat::Unknown) << other;
    }
}

// A prefix bound to the standard's namespace is no dialect: the file reads, and is written, as if it had none.
TEST(GaebXml, AStandardPrefixIsDropped) {
    const std::string file =
        "<?xml version='1.0'?><g:GAEB xmlns:g='http://www.gaeb.de/GAEB_DA_XML/DA86/3.3' xmlns:x='urn:x'>"
        "<g:GAEBInfo><g:Version>3.3</g:Version><x:Own>1</x:Own></g:GAEBInfo></g:GAEB>";
    const auto found = SniffGaebBytes(file);
    EXPECT_EQ(found.format, GaebFormat::DaXml);
    EXPECT_EQ(found.rootPrefix, "");
    const GaebDocument document = Loaded(file);
    EXPECT_EQ(document.Root().Child("GAEBInfo").Text("Version"), "3.3");
    const std::string written = document.ToBytes();
    // The prefix has to vanish from the element names while its namespace becomes the default one.
    // The foreign prefix x is bound to another namespace and stays as it was.
    EXPECT_EQ(written.find("g:"), written.npos) << written;
    EXPECT_NE(written.find("xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA86/3.3\""), written.npos) << written;
    EXPECT_NE(written.find("<x:Own>"), written.npos) << written;

    // A partner binds it for the root alone; a prefix of another namespace is no standard one either.
    for (const std::string_view dialect :
         {"<?xml version='1.0'?><g:GAEB xmlns:g='http://www.gaeb.de/GAEB_DA_XML/DA86/3.3'><GAEBInfo/></g:GAEB>",
          "<?xml version='1.0'?><g:GAEB xmlns:g='urn:g'><g:GAEBInfo/></g:GAEB>"}) {
        // In the first file the child of the root has no prefix although the root has one; in the
        // second the prefix means something else. Both times it remains part of the root's name,
        // and callers have to ask for "g:GAEB".
        EXPECT_EQ(SniffGaebBytes(dialect).rootPrefix, "g") << dialect;
        EXPECT_EQ(Loaded(std::string(dialect)).Root().Name(), "g:GAEB") << dialect;
    }
}

TEST(GaebXml, AFatalFaultIsTheFirstMessageAndLeavesNothing) {
    // Well-formed markup with 100,000 elements inside one another, all on the second line. Nothing
    // but its depth can be the reason for refusing it.
    std::string deep = "<GAEB>\n";
    for (const char* tag : {"<a>", "</a>"}) {
        for (int i = 0; i < 100000; ++i) {
            deep += tag;
        }
    }
    // Each file comes with the line that its message has to name, counted from one. A missing end
    // tag shows where the wrong one stands or where the file ends. Character references to what
    // XML 1.0 forbids, such as 0, 1 and FFFE, are fatal in texts, attributes and entity
    // declarations alike, and so is 99999999999, which is more than 32 bits can hold.
    const std::pair<std::string, int> cases[] = {{"<GAEB>\n<Award>\n</GAEB>", 3},
                                                 {"<GAEB>\n<Award/>", 2},
                                                 {"", 1},
                                                 {"<html/>", 1},
                                                 {"<GAEB/>\n<GAEB/>", 2},
                                                 {deep + "</GAEB>", 2},
                                                 {"<GAEB>\n<T>a&#0;b</T></GAEB>", 2},
                                                 {"<GAEB>\n\n<T a='&#x0;'/></GAEB>", 3},
                                                 {"<GAEB>\n<T>&#xFFFE;&#1;</T></GAEB>", 2},
                                                 {"<GAEB><T>&#99999999999;</T></GAEB>", 1},
                                                 {"<!DOCTYPE GAEB [\n<!ENTITY z '&#0;'>]><GAEB/>", 2}};
    for (const auto& [bytes, line] : cases) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_FALSE(document.LoadBytes(bytes));
        EXPECT_EQ(document.Messages().at(0).number, GaebMessageNumber::CannotRead);
        EXPECT_EQ(document.Messages().at(0).line, line);
        // What was parsed before the fault must not remain: in the first case Award had been read
        // already, and the root still has no child.
        EXPECT_FALSE(document.Root().FirstChild());
    }
}

TEST(GaebXml, LoadsNoEntity) {
    // An entity that points to an outside file is treated as an undefined one: the reference stays
    // in the text as it was written, and a single message tells of it.
    const auto document = Loaded("<!DOCTYPE GAEB [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><GAEB>&x;</GAEB>");
    EXPECT_EQ(document.Root().Text(), "&x;");
    ASSERT_EQ(document.Messages().size(), 1U);
    EXPECT_EQ(document.Messages()[0].number, GaebMessageNumber::UndefinedEntity);
}

// Declared entities stand for their text and never for markup; undefined ones stay and are named.
TEST(GaebXml, ResolvesTheEntitiesOfTheInternalSubset) {
    // The second entity's value holds markup, which has to arrive as plain characters. Its "&amp;"
    // is therefore text as well and is escaped once more on writing, which gives "&amp;amp;". In
    // the CDATA section the reference is no reference and stays unresolved. The third is a
    // parameter entity, which does not define "&p;" for use in content.
    const auto document = Loaded(
        "<!DOCTYPE GAEB [<!ENTITY euro '&#8364;'><!ENTITY m \"<b>&amp;x</b>\"><!ENTITY % p 'q'>]>\n"
        "<GAEB><T a='&euro;'>5 &euro; &m; &lt;&#65;<![CDATA[&euro;]]></T>\n<U>&nbsp;&p;</U></GAEB>");
    EXPECT_EQ(Utf16ToUtf8(document.Root().Child("T").Markup()),
              "<T a=\"€\">5 € &lt;b&gt;&amp;amp;x&lt;/b&gt; &lt;A&amp;euro;</T>");
    EXPECT_EQ(document.Root().Text("U"), "&nbsp;&p;");
    ASSERT_EQ(document.Messages().size(), 2U);
    EXPECT_NE(document.Messages()[0].text.Str().find("&nbsp;"), std::string::npos);
    // The document type ends the first line and T the second, so U and its references stand on the
    // third.
    EXPECT_EQ(document.Messages()[0].line, 3);
    EXPECT_NE(document.Messages()[1].text.Str().find("&p;"), std::string::npos);
}

// Only private elements come back out of their instruction, and only within an element; any other is named.
TEST(GaebXml, TakesBackOnlyPrivateElementsFromTheirInstruction) {
    struct Case {
        std::string file;
        std::string item;  // the item's children after loading
        bool refused;
    };
    const std::string ns = " xmlns:g='http://www.gaeb.de/GAEB_DA_XML/DA86/3.3'";
    // An instruction is refused as a whole if anything in it is not private: an element of the
    // standard, one nested in a private element, or loose text behind it. With the standard's own
    // prefix g, which is dropped on loading, "g:Qty" would become an ordinary quantity and is
    // refused too. In CDATA sections and comments the same characters are no instruction, so
    // nothing is taken back and nothing is reported.
    const Case cases[] = {
        {"<GAEB><Item><?vun-private <VUN:FremdOz>A-1</VUN:FremdOz> ?><Qty>1</Qty></Item></GAEB>",
         "<Item><VUN:FremdOz>A-1</VUN:FremdOz><Qty>1</Qty></Item>", false},
        {"<GAEB><Item><?vun-private <Qty>777</Qty> ?><Qty>1</Qty></Item></GAEB>", "<Item><Qty>1</Qty></Item>", true},
        {"<GAEB><Item><?vun-private <VUN:A><Qty>7</Qty></VUN:A> ?></Item></GAEB>", "<Item/>", true},
        {"<GAEB><Item><?vun-private <VUN:A/>x ?></Item></GAEB>", "<Item/>", true},
        {"<g:GAEB" + ns + "><g:Item><?vun-private <g:Qty>7</g:Qty> ?></g:Item></g:GAEB>", "<Item/>", true},
        {"<?vun-private <VUN:A/> ?><GAEB><Item/></GAEB>", "<Item/>", true},
        {"<GAEB><Item><![CDATA[<?vun-private <VUN:A/> ?>]]></Item></GAEB>",
         "<Item>&lt;?vun-private &lt;VUN:A/&gt; ?&gt;</Item>", false},
        {"<GAEB><Item><!-- <?vun-private <VUN:A/> ?> --></Item></GAEB>", "<Item/>", false},
    };
    for (const Case& test : cases) {
        const auto document = Loaded(test.file);
        EXPECT_EQ(Utf16ToUtf8(document.Root().Child("Item").Markup()), test.item) << test.file;
        const auto& messages = document.Messages();
        // A refused instruction leaves exactly one message, and one that is accepted or only looks
        // like an instruction leaves none.
        ASSERT_EQ(messages.size(), test.refused ? 1U : 0U) << test.file;
        if (test.refused) {
            EXPECT_EQ(messages[0].number, GaebMessageNumber::RefusedInstruction);
            EXPECT_NE(messages[0].text.Str().find("<?vun-private <"), std::string::npos);
            EXPECT_EQ(messages[0].line, 1);
        }
    }
}

TEST(GaebXml, KeepsWhiteSpaceInTextsAndAddsNone) {
    const std::string text = "<Text><p><span> a </span> <span>b</span><span> </span><br/></p></Text>";
    const auto document = Loaded(
        "<GAEB>\n <Text>\n  <p>\n   <span> a </span> <span>b</span>\n   <span> </span> <br/>\n  </p>\n </Text></GAEB>");
    EXPECT_EQ(document.Root().Child("Text").Utf8Markup(), text);
    // The writer indents the Text element by one space and ends its line, but breaks no line
    // inside it, where added white space could be read back as text.
    EXPECT_NE(document.ToBytes().find("\n " + text + "\r\n"), std::string::npos);
}

// Indentation goes before the parse; what it cannot tell from its neighbours stays for the reader to weigh.
TEST(GaebXml, IndentationGoesAndWhiteSpaceThatMayBeTextStays) {
    // White space with a line break between two tags goes, while a single space between two spans
    // stays, as it may part two words. A span keeps white space that is all it holds, even a line
    // break; a table cell keeps a lone space but not a lone line break. A bracket or a line break
    // inside a quoted attribute does not end the tag, and the line break is read as a space there,
    // as XML demands.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<p>\n  <span>a</span>\n  <span>b</span>\n</p>", "<Text><p><span>a</span><span>b</span></p></Text>"},
        {"<p>\r\n\t<span>a</span>\r<span> </span>\r\n</p>", "<Text><p><span>a</span><span> </span></p></Text>"},
        {"<p><span>\n</span><span>  \n </span><span>x<br/>\n<br/> <br/></span></p>",
         "<Text><p><span>\n</span><span>  \n </span><span>x<br/><br/> <br/></span></p></Text>"},
        {"<p><span>a <b>x</b>\n<i>y</i></span>\n<b>z</b>\t<span>w</span> <span>v</span></p>",
         "<Text><p><span>a <b>x</b><i>y</i></span><b>z</b><span>w</span> <span>v</span></p></Text>"},
        {"<p><span>a</span> <!-- c -->\n<span>b</span></p>\n<!-- c -->\n<p>\n<!-- c -->\n</p><p><?pi x?>\n</p>",
         "<Text><p><span>a</span><span>b</span></p><p/><p/></Text>"},
        {"<p><span>a</span><![CDATA[ c ]]>\n  <span>b</span><![CDATA[d]]> <span>e</span>\n</p>",
         "<Text><p><span>a</span> c <span>b</span>d<span>e</span></p></Text>"},
        {"<table>\n <tr>\n  <td> <span>1</span> </td>\n  <td>\n</td>\n  <td> </td>\n </tr>\n</table>",
         "<Text><table><tr><td><span>1</span></td><td/><td> </td></tr></table></Text>"},
        {"<p><span a=\">\n\" b='<'>x</span>\n\n  <span/>\n<span />\n<x:span> </x:span>\n</p>",
         "<Text><p><span a=\"&gt; \" b=\"&lt;\">x</span><span/><span/><x:span> </x:span></p></Text>"},
        {"<p>&#10;<span>a</span>&#32;\n<span>b</span></p>", "<Text><p><span>a</span><span>b</span></p></Text>"},
    };
    for (const auto& [text, markup] : cases) {
        const std::string bytes = "<GAEB>\n <Text>" + std::string(text) + "</Text>\n</GAEB>\n";
        EXPECT_EQ(Loaded(bytes).Root().Child("Text").Utf8Markup(), markup) << text;
    }
}

// Every line that the indentation broke still counts, and so does each character on the line before a place.
TEST(GaebXml, PlacesInAnIndentedFileAreThoseOfTheFile) {
    std::string indented = "<GAEB>\n";
    for (int line = 2; line < 300; ++line) {
        indented += std::string(static_cast<std::size_t>(line % 90), ' ') + "<a>" +
                    std::string(line % 7 == 0 ? 200 : 1, 'x') + "</a>\n";
    }
    const std::string_view unclosed = "Ein Element wird nicht richtig geschlossen, oder die Datei ist unvollständig!";
    // Lines and columns count from one. For a wrong number the place is the bracket that opens its
    // element: two spaces before "<UP>" give column 3. For an undefined entity it is the
    // ampersand: two spaces and the five characters of "<Qty>" give column 8. For a wrong end tag
    // it is the name, here behind three spaces, "<" and "/", so column 6.
    const struct {
        std::string bytes;
        int line;
        int column;
        std::string_view fault = "";
    } cases[] = {
        {indented + "  <UP>\r\n   1,5</UP>\n</GAEB>", 300, 3},
        {indented + "\t\n\n\n   <UP a='\n'>1,5</UP>\n</GAEB>", 303, 4},
        {indented + "  <Qty>&nbsp;</Qty>\n</GAEB>", 300, 8},
        {indented + "  <x>\n   </y>\n</GAEB>", 301, 6, unclosed},
        {indented + "  <x>\n   \n", 301, 4, unclosed},
        // A bracket at the end is read as the end of a text, which the white space before it is.
        {indented + "  <x>\n   <y", 301, 5, unclosed},
        {indented + "  <x>\n   <", 301, 4, unclosed},
    };
    for (const auto& [bytes, line, column, fault] : cases) {
        GaebDocument document(GaebSyntax::DaXml);
        // A file that loads may still have a wrong number, which only shows once the value is read
        // as one and Check() is called. The broken files have their message from the load itself.
        if (document.LoadBytes(bytes)) {
            if (const GaebNode up = document.Root().Child("UP")) {
                // The value is read although a line break and spaces stand before it and a comma
                // stands where XML wants a point.
                EXPECT_EQ(up.Number(), 1.5);
            }
            document.Check();
        }
        ASSERT_FALSE(document.Messages().empty()) << bytes.substr(indented.size());
        EXPECT_EQ(document.Messages()[0].line, line) << bytes.substr(indented.size());
        EXPECT_EQ(document.Messages()[0].column, column) << bytes.substr(indented.size());
        // Messages are held in ANSI while the expected words are written in UTF-8 here, so they
        // are converted before the search. Cases that give no words are compared by their place
        // alone.
        if (!fault.empty()) {
            EXPECT_NE(std::string_view(document.Messages()[0].text).find(Utf8ToAnsi(fault)), std::string_view::npos)
                << bytes.substr(indented.size());
        }
    }
}

TEST(GaebXml, MarkupEscapesEveryCharacterWhereverItStandsInTheText) {
    struct Escape {
        char c;
        std::string_view content;
        std::string_view attribute;
    };
    // A parser turns a raw line break or tab in an attribute into a space, and a raw carriage
    // return anywhere into a line feed; as character references they survive. In content, line
    // feeds, tabs and quotes can stand as they are. XML 1.0 has no way to hold most control
    // characters, so they become spaces, but 7F is allowed and stays.
    constexpr Escape kEscapes[] = {
        {'&', "&amp;", "&amp;"}, {'<', "&lt;", "&lt;"}, {'>', "&gt;", "&gt;"}, {'\r', "&#13;", "&#13;"},
        {'"', "\"", "&quot;"},   {'\n', "\n", "&#10;"}, {'\t', "\t", "&#9;"},  {'\x01', " ", " "},
        {'\x1f', " ", " "},      {' ', " ", " "},       {'=', "=", "="},       {'\x7f', "\x7f", "\x7f"},
    };
    // A plain model of the writer, one character at a time: what the table does not list stands
    // for itself. It is slow and simple on purpose of comparison, as the writer searches whole
    // blocks.
    const auto escaped = [&](std::string_view text, bool attribute) {
        std::string out;
        for (const char c : text) {
            const auto escape = std::ranges::find(kEscapes, c, &Escape::c);
            out += escape == std::end(kEscapes) ? std::string_view(&c, 1)
                                                : (attribute ? escape->attribute : escape->content);
        }
        return out;
    };
    const GaebDocument document(GaebSyntax::DaXml);
    const GaebNode element = document.Root().AddChild("T");
    // Uses one element for all texts, so each call also relies on the new text and the new
    // attribute replacing the former ones completely.
    const auto check = [&](const std::string& text) {
        element.SetUtf8Text(text);
        element.SetAttribute("a", text);
        EXPECT_EQ(element.Utf8Markup(), "<T a=\"" + escaped(text, true) + "\">" + escaped(text, false) + "</T>")
            << testing::PrintToString(text);
    };
    // One character at each place of texts shorter than, as long as and longer than the blocks that are searched.
    for (const std::size_t length : {1, 7, 15, 16, 17, 31, 32, 33, 47}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const Escape& escape : kEscapes) {
                std::string text(length, 'x');
                text[at] = escape.c;
                check(text);
            }
        }
    }
    // Several in one block, in the last one, which overlaps the one before, and in a text of nothing else.
    check("&<>\r\"\n\t\x01 x&<>\r\"\n\t\x01 x&<>\r\"\n\t\x01 x&<");
    check(std::string(40, '&'));
}

TEST(GaebXml, MarkupFillsItsElementOrBecomesAChild) {
    const GaebDocument document(GaebSyntax::DaXml);
    const GaebNode text = document.Root().AddChild("AddText");
    // Markup whose outermost element has the name of the receiving one fills it, attributes
    // included. Other markup is added as children behind what is there, and may have several
    // outermost elements.
    EXPECT_TRUE(text.AppendMarkup(u"<AddText a='1'><b>Ω</b></AddText>"));
    EXPECT_TRUE(text.AppendUtf8Markup("<c/><c/>"));
    // Markup that is not well-formed is refused as a whole: not even the complete "<d/>" before
    // the fault may reach the tree, as the next line shows.
    EXPECT_FALSE(text.AppendUtf8Markup("<d/><e>"));
    EXPECT_EQ(text.Markup(), u"<AddText a=\"1\"><b>Ω</b><c/><c/></AddText>");
}

TEST(GaebXml, CheckReportsWhatWasReadAsANumberAndIsNone) {
    // Holds one of each kind: a number with spaces around it, which is fine; one with a comma,
    // which is read but reported; an empty element, which has no number and no message; and a text
    // that no one reads as a number, which is not reported either.
    auto document = Loaded("<GAEB>\n<Qty> 1.5 </Qty>\n <UP>1,5</UP><IT/><x:Flag>YES</x:Flag><Other>z</Other></GAEB>");
    const GaebNode root = document.Root();
    EXPECT_EQ(root.Child("Qty").Number(), 1.5);
    EXPECT_FALSE(root.Child("IT").Number());
    EXPECT_EQ(root.Child("UP").Number(), 1.5);
    EXPECT_EQ(GaebXmlNodeInt(root.Child("UP")), 1);
    EXPECT_TRUE(GaebXmlNodeIsYes(GaebXmlVendorChild(root, "x", "Flag")));
    // Without a prefix the search finds "x:Flag" by the name behind the colon; with a prefix it
    // has to match, so "y" finds nothing and gives an empty value.
    EXPECT_EQ(GaebXmlNamedChildValue(root, "Flag"), "YES");
    EXPECT_EQ(GaebXmlNamedChildValue(root, "Flag", "y"), "");

    document.Check();
    // UP was read twice, by Number() and by GaebXmlNodeInt(), and is still reported just once.
    ASSERT_EQ(document.Messages().size(), 1U);
    EXPECT_EQ(document.Messages()[0].line, 3);
    EXPECT_EQ(document.Messages()[0].column, 2);
    // The value is used, so the message must not let it pass for one that was dropped.
    EXPECT_EQ(document.Messages()[0].text, "Der Wert \"1,5\" von UP ist keine Zahl und wird als 1,5 gelesen!");
}

// Plain decimals are read without the library's parser; each must come out bit for bit as the library reads it.
TEST(GaebXml, ReadsNumbersAsTheLibraryDoes) {
    // The list covers what a short way may take and what it must leave to the library. The digits
    // of 0.30000000000000004 make an integer above 2 to the 53rd, about 9.007e15, which a double
    // cannot be relied on to hold exactly. The last entries are no numbers, or have something left
    // over behind one.
    const std::string_view cases[] = {"0.1",
                                      "-0.000",
                                      "0.30000000000000004",
                                      "123456789012345",
                                      "1234567890.12345",
                                      "123456789012.3456",
                                      "9.999999999999999",
                                      "0.000000000000001",
                                      "007.50",
                                      "1.",
                                      ".5",
                                      "-.5",
                                      "1.2.3",
                                      "--1",
                                      "-",
                                      "1-"};
    for (const std::string_view text : cases) {
        auto document = Loaded("<GAEB><Qty>" + std::string(text) + "</Qty></GAEB>");
        double expected = 0;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<double> read = document.Root().Child("Qty").Number();
        // The library stops at the first character that does not fit and reports success for what
        // came before, as for "1.2.3" and "1-". Only a text used up to its end counts as a number.
        ASSERT_EQ(read.has_value(), fault == std::errc() && end == text.data() + text.size()) << text;
        if (read) {
            // Comparing bits also tells minus zero from zero, which "==" takes for equal; "-0.000"
            // needs that.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected)) << text;
        }
    }
}

TEST(GaebXml, WritesChildrenInOrderAndStaysWellFormed) {
    const GaebDocument document(GaebSyntax::DaXml);
    const GaebNode body = document.Root().AddChild("BoQBody");
    // The item list is added first and has to be written last. The other three stay in the order
    // in which they were added, with BoQCtgy between the two remarks.
    for (const char* name : {"Itemlist", "Remark", "BoQCtgy", "Remark"}) {
        body.AddChild(name);
    }
    const GaebNode item = body.Child("Itemlist").AddChild("Item");
    // The nearest double to 1.005 lies slightly below it, yet commercial rounding has to give
    // 1.01. The quantity -0.0001 rounds to zero at three decimals and must lose its sign. UP is
    // added before Qty and written after it, and the private element comes last.
    item.AddNumber("UP", 1.005, 2);
    item.AddText("VUN:1 a", "<&\x01");
    item.AddNumber("Qty", -0.0001, 3);
    item.SetAttribute("ID", "\"");
    EXPECT_EQ(Loaded(document.ToBytes()).Root().Child("BoQBody").Utf8InnerMarkup(),
              "<Remark/><BoQCtgy/><Remark/><Itemlist><Item ID=\"&quot;\"><Qty>0.000</Qty><UP>1.01</UP>"
              "<VUN:_1_a>&lt;&amp; </VUN:_1_a></Item></Itemlist>");
}

// Names of private data come from other formats: what XML cannot hold in a name becomes an underscore.
TEST(GaebXml, NamesAreTakenAsTheyAreWhereXmlHoldsThemAndRepairedElsewhere) {
    const std::string longName(70, 'L');
    // The first colon parts prefix and name, and any later one becomes an underscore. Each part
    // needs a valid first character: a digit, a point or a hyphen gets an underscore put before it
    // and is kept, as in "1a" to "_1a", while an empty part becomes an underscore itself. Other
    // characters that are not allowed are replaced one for one, as in "a b" to "a_b". Names come
    // in as ANSI, which the last pair shows.
    const std::pair<std::string, std::string> cases[] = {{"Item", "Item"},
                                                         {"VUN:OZ", "VUN:OZ"},
                                                         {"_a-1.b", "_a-1.b"},
                                                         {longName, longName},
                                                         {"1a", "_1a"},
                                                         {"-a", "_-a"},
                                                         {"a:.b", "a:_.b"},
                                                         {":a", "_:a"},
                                                         {"a:", "a:_"},
                                                         {"a:b:c", "a:b_c"},
                                                         {"a b", "a_b"},
                                                         {"", "_"},
                                                         {longName + " ", longName + "_"},
                                                         {"T\xFCr", "Tür"}};
    const GaebDocument document(GaebSyntax::DaXml);
    for (const auto& [name, written] : cases) {
        const GaebNode element = document.Root().AddChild(name);
        EXPECT_EQ(element.Name(), written) << name;
        // Attribute names have to go through the same repair as element names.
        element.SetAttribute(name, "v");
        EXPECT_EQ(element.Utf8Markup(), "<" + written + " " + written + "=\"v\"/>") << name;
    }
}

// Names that differ only in a character or two, or in their length, each keep their own place.
TEST(GaebXml, WritesChildrenOfLikeNamesInOrder) {
    const std::vector<std::string> inOrder = {"QtyTBD",  "Qty",     "QtySplit", "PredQty", "BillQty",    "QU",
                                              "UP",      "UP110",   "UPComp1",  "UPComp2", "UPComp3",    "UPComp4",
                                              "UPComp5", "UPComp6", "UPFrom",   "UPAvg",   "UPTo",       "UPWgFrom",
                                              "UPWgAvg", "UPWgTo",  "IT",       "VAT",     "Description"};
    const GaebDocument document(GaebSyntax::DaXml);
    const GaebNode item = document.Root().AddChild("BoQBody").AddChild("Itemlist").AddChild("Item");
    std::string expected;
    for (const std::string& name : inOrder) {
        expected += "<" + name + "/>";
    }
    // The names go in backwards, so the right order cannot come from the order of adding.
    for (auto name = inOrder.rbegin(); name != inOrder.rend(); ++name) {
        item.AddChild(*name);
    }
    EXPECT_EQ(Loaded(document.ToBytes()).Root().Child("BoQBody").Child("Itemlist").Child("Item").Utf8InnerMarkup(),
              expected);
}

TEST(GaebXml, WritesNumbersCorrectlyRounded) {
    // Halves go away from zero: 2.5 gives 3, and 123456789.125, which a double holds exactly,
    // gives .13 where rounding to even would give .12. The double for 2.675 lies a little below it
    // and still has to give 2.68. The value 1e20 is beyond any 64-bit integer, so its digits
    // cannot be taken from one.
    const std::tuple<double, int, const char*> cases[] = {{2.675, 2, "2.68"},
                                                          {2.5, 0, "3"},
                                                          {-1234.5678, 3, "-1234.568"},
                                                          {0.1 + 0.2, 2, "0.30"},
                                                          {1e20, 2, "100000000000000000000.00"},
                                                          {123456789.125, 2, "123456789.13"},
                                                          {7, 3, "7.000"},
                                                          {0.0125, 4, "0.0125"},
                                                          {-0.5, 1, "-0.5"},
                                                          {0.001, 6, "0.001000"},
                                                          {98765432.1234567, 8, "98765432.12345670"}};
    const GaebDocument document(GaebSyntax::DaXml);
    for (const auto& [value, decimals, text] : cases) {
        EXPECT_EQ(document.Root().AddNumber("Qty", value, decimals).Utf8Text(), text) << value;
    }
}

// Every value is written as the library writes the value that commercial rounding gives, whichever way the writer
// takes to its digits: across magnitudes, both signs, every count of decimals, and values at the edges of rounding.
TEST(GaebXml, WritesEachNumberAsTheLibraryWritesItsRoundedValue) {
    const auto expected = [](double value, int decimals) {
        std::array<char, 400> room;
        // Adding 0.0 turns minus zero into zero, so a small negative value such as -0.0049 at two
        // decimals is expected as "0.00" without a sign.
        const auto end = std::to_chars(room.data(), room.data() + room.size(), VunRound(value, decimals) + 0.0,
                                       std::chars_format::fixed, decimals)
                             .ptr;
        return std::string(room.data(), end);
    };
    std::vector<double> values = {0,
                                  -0.0,
                                  0.5,
                                  0.005,
                                  -0.0049,
                                  2.675,
                                  1.005,
                                  9.995,
                                  999999999999.995,
                                  9999999999999.995,
                                  99999999999999.95,
                                  999999999999999.5,
                                  1e15,
                                  4.35,
                                  0.145};
    // The seed is fixed, so every run tries the same values and a failure can be repeated.
    std::uint64_t seed = 38;
    for (int index = 0; index < 4000; ++index) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 53 bits, divided by 2 to the 53rd, give a fraction from 0 up to but not
        // including 1. The power of ten runs from -6 to 16, as the remainder is 0 to 22, and the
        // lowest bit decides the sign.
        const double fraction = static_cast<double>(seed >> 11) / 0x1p53;
        const double magnitude = PowerOfTen(static_cast<int>(seed % 23) - 6);
        values.push_back((seed & 1) ? -fraction * magnitude : fraction * magnitude);
        values.push_back(std::round(fraction * 1e7) / 1000);  // thousandths, as quantities are
    }
    const GaebDocument document(GaebSyntax::DaXml);
    for (const double value : values) {
        for (int decimals = 0; decimals <= 16; ++decimals) {
            const std::string text = expected(value, decimals);
            // An ASSERT ends the test at the first difference; with some 8,000 values and 17
            // counts of decimals each, an error in the rounding could otherwise fill the output.
            ASSERT_EQ(document.Root().AddNumber("Qty", value, decimals).Utf8Text(), text) << value << " " << decimals;
            std::string withComma = text;
            std::ranges::replace(withComma, '.', ',');
            // The older syntax has to show the same digits and differ only in its decimal comma.
            ASSERT_EQ(GaebNumberText(value, decimals, GaebSyntax::Gaeb2000), withComma) << value << " " << decimals;
        }
    }
}

TEST(GaebXml, FindsAChildByItsWholeName) {
    const std::string longName(70, 'L');
    // UPComp1 stands before UP, so a search that compared only the beginning of names would find
    // the wrong one. The text, the comment, the lower-case name and the prefixed one must not be
    // taken for UP either.
    const auto document = Loaded("<GAEB>text<UPComp1>1</UPComp1><!-- note --><UP>2</UP><up>3</up><" + longName +
                                 ">4</" + longName + "><vun:UP>5</vun:UP></GAEB>");
    const GaebNode root = document.Root();
    EXPECT_EQ(root.Child("UP").Utf8Text(), "2");
    EXPECT_EQ(root.Child("UPComp1").Utf8Text(), "1");
    EXPECT_EQ(root.Child("vun:UP").Utf8Text(), "5");
    EXPECT_EQ(root.Child(longName).Utf8Text(), "4");
    for (const std::string_view missing : {"U", "UPComp", "", "Up"}) {
        EXPECT_FALSE(root.Child(missing)) << missing;
    }
}

// An element that is asked for children again keeps a list of them, which every change of the tree must renew.
TEST(GaebXml, AChildAskedForAgainSeesEveryChange) {
    auto document = Loaded("<GAEB><Award><DP>83</DP><BoQ/></Award></GAEB>");
    const GaebNode award = document.Root().Child("Award");
    const GaebNode boq = award.Child("BoQ");
    // This first question comes before the changes, so that a list made by it could already be out
    // of date in the steps that follow.
    EXPECT_EQ(award.Text("DP"), "83");

    const GaebNode info = award.AddChild("AwardInfo");
    EXPECT_EQ(award.Child("AwardInfo"), info);
    // With two elements of one name the first one answers. The new DP is therefore not seen until
    // the old one is removed.
    award.AddText("DP", "84");
    EXPECT_EQ(award.Text("DP"), "83");
    award.Child("DP").Remove();
    EXPECT_EQ(award.Text("DP"), "84");
    // A prefix becomes part of the name, so the same element is no longer found under its old name
    // and only under the new one.
    info.SetPrefix("VUN");
    EXPECT_FALSE(award.Child("AwardInfo"));
    EXPECT_EQ(award.Child("VUN:AwardInfo"), info);
    // A move changes two parents at once: the former one must forget the child and the new one
    // must find it. Moving it back before info makes it a child of award again.
    boq.MoveInto(info);
    EXPECT_FALSE(award.Child("BoQ"));
    EXPECT_EQ(info.Child("BoQ"), boq);
    boq.MoveBefore(info);
    EXPECT_EQ(award.Child("BoQ"), boq);
    EXPECT_TRUE(award.AppendUtf8Markup("<Award><OWN/></Award>"));
    EXPECT_TRUE(award.Child("OWN"));

    // Loading replaces the whole tree, so the element is fetched anew from the root instead of
    // using award any further. It is asked twice, so that both the first answer and a repeated one
    // come from the new tree.
    ASSERT_TRUE(document.LoadBytes("<GAEB><Award><DP>85</DP></Award></GAEB>"));
    const GaebNode loaded = document.Root().Child("Award");
    EXPECT_EQ(loaded.Text("DP"), "85");
    EXPECT_EQ(loaded.Text("DP"), "85");
}

TEST(GaebXml, SavingStampsTheVersion) {
    // The namespace and the date follow from the version and from the phase in DP: 3.3 has one
    // date for phase 83 and another for 31, while the namespace of 3.1 does not name the phase.
    // The file name is the same in all cases and has no say in it.
    const std::tuple<GaebXmlVersion, const char*, const char*, std::string> cases[] = {
        {GaebXmlVersion::V31, "83", "2009-12", "200407"},
        {GaebXmlVersion::V32, "89B", "2013-10", "DA89B/3.2"},
        {GaebXmlVersion::V33, "83", "2021-05", "DA83/3.3"},
        {GaebXmlVersion::V33, "31", "2023-01", "DA31/3.3"}};
    const test::TempDir folder;
    for (const auto& [version, phase, date, space] : cases) {
        auto document = Loaded("<GAEB><GAEBInfo><ProgSystem>Mine / Old</ProgSystem></GAEBInfo><Award/></GAEB>");
        document.Root().Child("Award").AddText("DP", phase);
        document.Root().AddText("VUN:OZ", "1");
        document.SetXmlVersion(version);
        ASSERT_TRUE(document.Save(folder / "a.x83"));
        ASSERT_TRUE(document.Load(folder / "a.x83"));

        const GaebNode root = document.Root();
        EXPECT_EQ(root.Attribute("xmlns"), "http://www.gaeb.de/GAEB_DA_XML/" + space);
        // The private element added above needs its prefix declared, which saving does without
        // being asked.
        EXPECT_TRUE(root.HasAttribute("xmlns:VUN"));
        EXPECT_EQ(root.Child("GAEBInfo").Text("VersDate"), date);
        // Only the part behind the slash is replaced, and the name of the program that made the
        // file stays before it.
        EXPECT_EQ(root.Child("GAEBInfo").Text("ProgSystem"), "Mine / VUN GAEB-Modul");
    }
}

TEST(GaebXml, SavingDeclaresEachPrefixOnceInTheOrderMet) {
    const test::TempDir folder;
    // Only the prefix old is declared in this file, and with a value of its own. The others are
    // met in document order: g at the root, then a, then b.
    auto document = Loaded("<g:GAEB xmlns:old='mine'><a:X><b:Y/><a:Z xml:lang='de'/></a:X><old:W/></g:GAEB>");
    ASSERT_TRUE(document.Save(folder / "a.x83"));
    const std::string saved = test::ReadFile(folder / "a.x83");
    EXPECT_NE(saved.find("<g:GAEB xmlns:old=\"mine\" xmlns=\"http://www.gaeb.de/GAEB_DA_XML/"), saved.npos);
    const auto declaration = [&](const std::string& prefix) { return saved.find(" xmlns:" + prefix + "="); };
    EXPECT_LT(declaration("g"), declaration("a"));
    EXPECT_LT(declaration("a"), declaration("b"));
    // The search goes on behind the first declaration, because a second one for the same prefix
    // would make the root ill-formed.
    EXPECT_EQ(saved.find(" xmlns:old=", declaration("old") + 1), saved.npos);
    // XML itself binds the prefix xml, so it needs no declaration although an attribute uses it.
    EXPECT_EQ(declaration("xml"), saved.npos);
    EXPECT_NE(saved.find("xmlns:g=\"http://www.gaeb.de/GAEB_DA_XML/"), saved.npos);
}

TEST(GaebXml, FileFaultsLeaveAMessage) {
    const test::TempDir folder;
    GaebDocument document(GaebSyntax::DaXml);
    EXPECT_FALSE(document.Load(folder / "absent.x83"));
    EXPECT_FALSE(document.Save(folder / "absent/a.x83"));
    // On Linux this device can be opened but fails each write for lack of space, so the fault
    // shows up while writing and not while opening.
    EXPECT_FALSE(document.Save("/dev/full"));
    // The message of the failed load is still the first one after two failed saves, so saving does
    // not clear what was there.
    EXPECT_EQ(document.Messages().at(0).number, GaebMessageNumber::CannotRead);
    EXPECT_EQ(document.Messages().at(1).number, GaebMessageNumber::CannotWrite);
}

// A loaded element keeps its first characters itself where nothing stands before them; it reads, walks, changes and
// writes as the same markup does in a tree that was built.
TEST(GaebXml, AnElementsOwnCharactersActAsARunOfTheirOwn) {
    // The contents vary what stands first in an element: characters, a CDATA section, nothing,
    // white space alone or another element. Comments and instructions between characters split
    // them, and some texts go on behind a child.
    constexpr std::string_view kContents[] = {
        "<Qty>12</Qty>",
        "<Qty> 1.5 </Qty>",
        "<Qty></Qty>",
        "<Qty><![CDATA[7]]>8</Qty>",
        "<Qty>7<![CDATA[8]]></Qty>",
        "<Qty>1<!-- c -->2<?pi x?>3</Qty>",
        "<Qty>a &amp; b &lt; c</Qty>",
        "<Item>vorne<Qty>1</Qty>hinten</Item>",
        "<Text><p>a<span>b</span>c<span>d<b>e</b>f</span></p></Text>",
        "<Text><p><span> </span> <span>x</span></p>frei<p/></Text>",
        "<Text><p><span>\n  </span><span>\n</span></p></Text>",
        "<Text><p><image Type=\"image/png\">QUI=</image></p></Text>",
    };
    // The content of each run of characters, and "<name>" for each element, as the walk of content meets them.
    const auto walk = [](GaebNode element) {
        std::string seen;
        for (GaebNode run = element.FirstContent(); run; run = run.NextContent()) {
            seen += run.IsCharacters() ? "[" + run.Utf8Text() + "]" : "<" + std::string(run.Name()) + ">";
        }
        return seen;
    };
    for (const std::string_view content : kContents) {
        const auto loaded = Loaded("<GAEB>" + std::string(content) + "</GAEB>");
        // The same markup is added to an empty document here, which gives the tree that the loaded
        // one has to match in every answer.
        const GaebDocument built(GaebSyntax::DaXml);
        ASSERT_TRUE(built.Root().AppendUtf8Markup(content));
        const GaebNode a = loaded.Root().FirstChild();
        const GaebNode b = built.Root().FirstChild();
        EXPECT_EQ(a.Utf8Markup(), b.Utf8Markup()) << content;
        EXPECT_EQ(a.Utf8Text(), b.Utf8Text()) << content;
        EXPECT_EQ(a.HasText(), b.HasText()) << content;
        EXPECT_EQ(a.Number(), b.Number()) << content;
        EXPECT_EQ(loaded.ToBytes(), built.ToBytes()) << content;
        std::string markup;
        std::string builtMarkup;
        EXPECT_TRUE(a.Utf8MarkupInto(markup) == b.Utf8MarkupInto(builtMarkup)) << content;
        EXPECT_EQ(markup, builtMarkup) << content;
        EXPECT_EQ(a.Utf8InnerMarkup(), b.Utf8InnerMarkup()) << content;
        // Goes on while either side has an element left, so a tree that ends too early is compared
        // with nothing and fails, instead of cutting the comparison short.
        for (GaebNode x = a, y = b; x || y; x = x.NextBelow(a), y = y.NextBelow(b)) {
            EXPECT_EQ(walk(x), walk(y)) << content << " at " << x.Name();
        }
        // Asking for the content hands out an element's own characters as a run, and that must not
        // change what is written afterwards.
        EXPECT_EQ(a.Utf8Markup(), b.Utf8Markup()) << content << " after the walk";
        a.RepairFormattedText();
        b.RepairFormattedText();
        EXPECT_EQ(a.Utf8Markup(), b.Utf8Markup()) << content << " repaired";
        // Comes last because it replaces all content, child elements included, after which nothing
        // of the case would be left to compare.
        a.SetUtf8Text("neu");
        b.SetUtf8Text("neu");
        EXPECT_EQ(a.Utf8Markup(), b.Utf8Markup()) << content << " with a new text";
        EXPECT_EQ(a.Utf8Text(), "neu") << content;
    }
    // The null node still answers with nothing.
    const auto loaded = Loaded("<GAEB><Qty>1</Qty></GAEB>");
    // A child that does not exist gives a null node, on which questions answer with nothing and
    // changes do nothing. The last line makes sure that the tree itself was not touched by them.
    const GaebNode none = loaded.Root().Child("Nothing");
    EXPECT_FALSE(none.FirstContent());
    EXPECT_EQ(none.Utf8InnerMarkup(), "");
    none.SetUtf8Text("x");
    EXPECT_FALSE(none.RepairFormattedText());
    EXPECT_EQ(loaded.Root().Utf8Markup(), "<GAEB><Qty>1</Qty></GAEB>");
}

}  // namespace
