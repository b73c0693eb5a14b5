/*
 * Builds small documents through CXmlStreamDocument, catches the bytes it hands to a callback and
 * compares them with the expected output. Nodes are first appended in memory; WriteAhead passes on
 * what the held nodes can no longer change, WriteLater keeps a node's place open, and Finish
 * writes the rest, so whole outputs are compared after it. Two tests call xml_escaping directly,
 * to try a special character at many places and names of several lengths.
 */
#include "framework/xml/stream/xml_stream.h"

#include <gtest/gtest.h>

#include "framework/xml/stream/xml_escaping.h"

#include "support/files.h"

namespace {

using Node = CXmlStreamDocument::Node;

// The calls are counted beside the joined bytes because the bytes alone can't tell output handed
// on in parts from a single write.
struct Written {
    std::string bytes;
    std::size_t pieces = 0;
};

// The callback keeps a reference to written, which must outlive the document. Elements named in
// verbatim get no line breaks or indentation of the writer's own.
CXmlStreamDocument MakeDocument(Written& written, std::vector<std::u16string> verbatim = {u"text"}) {
    return {u"urn:x", u"root", std::move(verbatim), [&written](std::string_view piece) {
                written.bytes += piece;
                ++written.pieces;
            }};
}

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";

TEST(XmlStream, EscapesAndIndentsAsTheFormatsHaveAlwaysBeenWritten) {
    Written written;
    CXmlStreamDocument document = MakeDocument(written);
    Node& root = document.Root();
    // Set as zeta, alpha, Mid and expected as Mid, alpha, zeta: attributes are sorted by character
    // code, capitals before small letters, behind xmlns.
    document.SetAttribute(root, u"zeta", u"1");
    // Tab, line feed and carriage return must become character references here, since an XML
    // reader turns bare ones in an attribute into blanks.
    document.SetAttribute(root, u"alpha", u"a<b>&\"'\t\n\r c");
    document.SetAttribute(root, u"Mid", u"\u00e4\U0001F600");
    // In content the quotes and the tab stay, while the greater-than sign is escaped. A line feed
    // becomes CR LF, which a reader turns back into a line feed; a carriage return of the text's
    // own needs a reference to survive that. U+0001, not allowed in XML 1.0, becomes a blank.
    document.AppendText(document.AppendElement(root, u"t"), u"a<b>&\"'\t\n\r c ]]> \u00e4\u0085\u2028\U0001F600 \x01");
    // Bytes are read as Windows-1252: 0x80 gives the euro sign, and 0x9D, unassigned there,
    // U+009D. The two blanks before the last digits are no indentation but the replaced 0x01 and
    // the blank behind it.
    document.AppendAnsiText(document.AppendElement(root, u"ansi"),
                            "0123456789&abcdefgh<ijklm\x80\xE4\x9D\tz\r\n\x01 0123456789");
    document.AppendText(document.AppendElement(root, u"wide"),
                        u"0123456789abcdefg<hijklmnopq\u00e4rstuvwxyz01234&5678");
    // Even an empty text counts as content and gives a start and an end tag; an element without
    // any gets the short form, as x does below.
    document.AppendText(document.AppendElement(root, u"empty"), u"");
    document.AppendText(document.AppendElement(root, u"blank"), u"  ");
    // Blank text doesn't switch the layout off: the line feed between x and y is written, then the
    // writer's own line break and indentation, hence the empty line expected.
    Node& mixed = document.AppendElement(root, u"mixed");
    document.AppendText(mixed, u" ");
    document.AppendElement(mixed, u"x");
    document.AppendText(mixed, u"\n");
    document.AppendElement(mixed, u"y");
    Node& lines = document.AppendElement(root, u"text");
    document.AppendElement(lines, u"x");
    // Layout would alter a text that isn't blank, so mark gets none, and neither do inner and deep
    // below it.
    Node& mark = document.AppendElement(root, u"mark");
    document.AppendAnsiText(mark, "a");
    document.AppendElement(document.AppendElement(mark, u"inner"), u"deep");
    // The second value for a replaces the first, and the empty b is still written.
    Node& sorted = document.AppendElement(root, u"s");
    document.SetAttribute(sorted, u"b", u"");
    document.SetAttribute(sorted, u"a", u"old");
    document.SetAttribute(sorted, u"a", u"q");
    Node& gone = document.AppendElement(root, u"gone");
    document.AppendElement(document.AppendElement(root, u"outer"), u"inner");
    document.Remove(gone);
    document.Finish();

    EXPECT_EQ(written.bytes,
              std::string(kHead) +
                  "<root xmlns=\"urn:x\" Mid=\"\xC3\xA4\xF0\x9F\x98\x80\" alpha=\"a&lt;b>&amp;&quot;'&#x9;&#xA;&#xD; "
                  "c\" zeta=\"1\">\r\n"
                  "  <t>a&lt;b&gt;&amp;\"'\t\r\n&#xD; c ]]&gt; \xC3\xA4\xC2\x85\xE2\x80\xA8\xF0\x9F\x98\x80  </t>\r\n"
                  "  <ansi>0123456789&amp;abcdefgh&lt;ijklm\xE2\x82\xAC\xC3\xA4\xC2\x9D\tz&#xD;\r\n  "
                  "0123456789</ansi>\r\n"
                  "  <wide>0123456789abcdefg&lt;hijklmnopq\xC3\xA4rstuvwxyz01234&amp;5678</wide>\r\n"
                  "  <empty></empty>\r\n"
                  "  <blank>  </blank>\r\n"
                  "  <mixed> \r\n    <x/>\r\n\r\n    <y/>\r\n  </mixed>\r\n"
                  "  <text><x/></text>\r\n"
                  "  <mark>a<inner><deep/></inner></mark>\r\n"
                  "  <s a=\"q\" b=\"\"/>\r\n"
                  "  <outer>\r\n    <inner/>\r\n  </outer>\r\n"
                  "</root>\r\n");
}

// A text is looked at in blocks, and its last characters through a copy: a special one is found wherever it stands,
// in a text shorter than a block as in a longer one, and the plain ones around it are kept.
TEST(XmlStream, EscapesATextWhereverItsSpecialCharacterStands) {
    // The line feed grows to two bytes, U+0001 is replaced and the tab passes unchanged.
    const std::pair<char16_t, std::string_view> kSpecials[] = {{u'&', "&amp;"},
                                                               {u'<', "&lt;"},
                                                               {u'\r', "&#xD;"},
                                                               {u'\n', "\r\n"},
                                                               {u'\x01', " "},
                                                               {u'\xE4', "\xC3\xA4"},
                                                               {u'\u20AC', "\xE2\x82\xAC"},
                                                               {u'\t', "\t"}};
    for (const auto& [special, escaped] : kSpecials) {
        // Sizes 1 to 40 with each position make 820 texts for each special character.
        for (std::size_t size = 1; size <= 40; ++size) {
            for (std::size_t at = 0; at < size; ++at) {
                // For '&' at 1 of 3 this is "kepta&amp;a"; the "kept" in front shows that the
                // function appends and does not overwrite.
                const std::string expected =
                    "kept" + std::string(at, 'a') + std::string(escaped) + std::string(size - at - 1, 'a');
                std::u16string wide(size, u'a');
                wide[at] = special;
                std::string out = "kept";
                xml_escaping::AppendEscapedText(out, std::u16string_view(wide));
                EXPECT_EQ(out, expected) << "character " << static_cast<int>(special) << " at " << at << " of " << size;
                // The euro sign, U+20AC, doesn't fit into a byte and is tried only as wide text.
                if (special < 0x100) {
                    std::string ansi(size, 'a');
                    ansi[at] = static_cast<char>(special);
                    out = "kept";
                    xml_escaping::AppendEscapedText(out, std::string_view(ansi));
                    EXPECT_EQ(out, expected) << "byte " << static_cast<int>(special) << " at " << at << " of " << size;
                }
            }
        }
    }
}

// A name goes over in blocks while it is ASCII; one that is not, whatever its length, in UTF-8 all the same.
TEST(XmlStream, WritesNamesOfAnyLength) {
    for (const auto& [name, text] : {std::pair<std::u16string_view, std::string_view>{u"p", "p"},
                                     {u"ungeteilteposition", "ungeteilteposition"},
                                     {u"positions\u00e4nderung", "positions\xC3\xA4nderung"},
                                     {u"\u00e4nderung", "\xC3\xA4nderung"}}) {
        // Longer than the names, so that a rest of the old content would show: AssignName
        // replaces, it doesn't append.
        std::string out = "a longer name written before";
        xml_escaping::AssignName(out, name);
        EXPECT_EQ(out, text);
    }
}

// What is appended to a held element after its later siblings comes before them, and each element keeps the form
// that its whole content gives it.
TEST(XmlStream, WritesAheadOnlyWhatNoHeldElementCanChange) {
    Written written;
    CXmlStreamDocument document = MakeDocument(written, {u"langtext"});
    Node& root = document.Root();
    Node& group = document.AppendElement(root, u"group");
    Node& list = document.AppendElement(group, u"list");
    // Held are the nodes that will still be appended to; null entries are allowed and hold
    // nothing.
    Node* held[] = {&list, nullptr};
    document.WriteAhead(held);  // the list is empty: its form is not known yet
    Node& first = document.AppendElement(list, u"item");
    document.AppendAnsiText(document.AppendElement(first, u"name"), "one");
    held[1] = &first;
    document.WriteAhead(held);
    // Appended before the list's second item but expected behind it: the held list must keep its
    // later sibling waiting.
    document.AppendText(document.AppendElement(group, u"note"), u"after the list");
    // langtext is on the verbatim list. Its content arrives in three steps with WriteAhead between
    // them, and must still come out as one run without layout.
    Node& text = document.AppendElement(first, u"langtext");
    held[1] = &text;
    document.WriteAhead(held);
    document.AppendText(text, u"line");
    document.WriteAhead(held);
    document.AppendElement(text, u"br");
    document.AppendText(text, u"next");
    held[1] = nullptr;
    document.WriteAhead(held);
    document.AppendElement(list, u"item");
    // With nothing held, the root still takes a further element until Finish.
    Node* none[] = {static_cast<Node*>(nullptr)};
    document.WriteAhead(none);
    document.AppendElement(root, u"end");
    document.Finish();

    EXPECT_EQ(written.bytes, std::string(kHead) +
                                 "<root xmlns=\"urn:x\">\r\n"
                                 "  <group>\r\n"
                                 "    <list>\r\n"
                                 "      <item>\r\n"
                                 "        <name>one</name>\r\n"
                                 "        <langtext>line<br/>next</langtext>\r\n"
                                 "      </item>\r\n"
                                 "      <item/>\r\n"
                                 "    </list>\r\n"
                                 "    <note>after the list</note>\r\n"
                                 "  </group>\r\n"
                                 "  <end/>\r\n"
                                 "</root>\r\n");
}

TEST(XmlStream, HandsALongListOnWhileItIsStillOpen) {
    Written written;
    CXmlStreamDocument document = MakeDocument(written);
    Node& list = document.AppendElement(document.Root(), u"list");
    Node* held[] = {&list};
    for (int i = 0; i < 10'000; ++i) {
        document.AppendAnsiText(document.AppendElement(list, u"item"), "a position of the list");
        document.WriteAhead(held);
    }
    // Checked before Finish, when output held back to the end would still be missing. An item
    // takes 41 bytes with its indentation and line end, so the list makes about 410,000; the limit
    // of 300,000 leaves room for a part not yet handed on.
    EXPECT_GT(written.pieces, 4U);
    EXPECT_GT(written.bytes.size(), 300'000U);
    document.Finish();
    EXPECT_TRUE(written.bytes.ends_with("<item>a position of the list</item>\r\n  </list>\r\n</root>\r\n"));
}

// A table at the head that may take entries until the end is written then, and what came behind it meanwhile waits
// on disk; an element that was written elsewhere takes the place of one that was not.
TEST(XmlStream, WritesALateElementInItsPlaceAtTheEnd) {
    test::TempDir folder;
    Written written;
    CXmlStreamDocument document(
        u"urn:x", u"root", {u"text"},
        [&written](std::string_view piece) {
            written.bytes += piece;
            ++written.pieces;
        },
        folder / "out.xml");
    Node& root = document.Root();
    document.AppendElement(root, u"head");
    Node& table = document.AppendElement(root, u"table");
    // Output follows document order, so from here on all that comes behind the table has to wait,
    // whatever WriteAhead is told.
    document.WriteLater(table);
    Node& empty = document.AppendElement(root, u"empty");
    // Gets no content before the end and is then written in the short form.
    document.WriteLater(empty);
    Node& list = document.AppendElement(root, u"list");
    Node* held[] = {&list};
    for (int i = 0; i < 5'000; ++i) {
        Node& item = document.AppendElement(list, u"item");
        Node& text = document.AppendElement(item, u"text");
        // The replacement is finished XML and goes out unescaped, br included. The node counts as
        // having children from then on, though none was appended to it.
        if (i == 1) {
            document.Replace(text, "<text>taken<br/>over</text>", false);
            EXPECT_TRUE(CXmlStreamDocument::HasChildNodes(text));
        }
        document.AppendAnsiText(document.AppendElement(item, u"name"), "an item of the list");
        // True for 0, 1000 and so on to 4000, which gives the entries "for 0" to "for 4". The
        // digit is computed as one character, so i must stay below 10,000.
        if (i % 1'000 == 0) {
            document.AppendText(document.AppendElement(table, u"entry"), u"for " + std::u16string(1, u'0' + i / 1'000));
        }
        document.WriteAhead(held);
    }
    // What came before the table is handed on, the rest waits.
    EXPECT_EQ(written.bytes, std::string(kHead) + "<root xmlns=\"urn:x\">\r\n  <head/>\r\n  ");
    ASSERT_TRUE(document.Finish());

    const std::string head = std::string(kHead) + "<root xmlns=\"urn:x\">\r\n  <head/>\r\n  <table>\r\n";
    // The output is some 400,000 bytes long, so a failure shows only its start. The check has to
    // end the test, as substr below relies on this head.
    ASSERT_TRUE(written.bytes.starts_with(head)) << written.bytes.substr(0, 200);
    EXPECT_TRUE(
        written.bytes.substr(head.size())
            .starts_with(
                "    <entry>for 0</entry>\r\n    <entry>for 1</entry>\r\n    <entry>for 2</entry>\r\n"
                "    <entry>for 3</entry>\r\n    <entry>for 4</entry>\r\n  </table>\r\n  <empty/>\r\n  <list>\r\n"
                "    <item>\r\n      <text/>\r\n      <name>an item of the list</name>\r\n    </item>\r\n"
                "    <item>\r\n      <text>taken<br/>over</text>\r\n      <name>an item of the list</name>\r\n"
                "    </item>\r\n"));
    EXPECT_TRUE(written.bytes.ends_with("</item>\r\n  </list>\r\n</root>\r\n"));
    // Counting shows that no item was lost or doubled on its way through the disk. The step of at
    // moves past each match, without which find would return the same one for ever.
    std::size_t items = 0;
    for (std::size_t at = 0; (at = written.bytes.find("<item>", at)) != std::string::npos; ++at) {
        ++items;
    }
    EXPECT_EQ(items, 5'000U);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));  // what waited leaves nothing behind
}

}  // namespace
