/*
 * Builds the same document twice, once with markup parsed into nodes and once with markup kept as
 * text for the writer, and demands that both save the same bytes. Build makes either kind, and the
 * tests compare its results before and after UnfoldKeptText turns the kept text into nodes. A
 * further path starts from a loaded document: Utf8MarkupInto hands out the markup together with a
 * finding about its form, and that finding is passed on when the markup is kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/syntax/written_texts.h"

namespace {

// The node in text belongs to the document beside it; wellFormed holds what the append call
// answered, which is false for some of the markup on purpose.
struct Built {
    GaebDocument document{GaebSyntax::DaXml};
    GaebNode text;
    bool wellFormed = false;
};

// A text where the exporter puts one: the description of an item, or a group's label; `deeper` levels below that.
void Build(Built& built, std::string_view markup, bool description, bool toWrite, gaeb::AllTextsWritten written = {},
           int deeper = 0) {
    // Below the root, BoQBody is the fourth element counting GAEB as the first. Each further level
    // adds two, a BoQCtgy and its BoQBody, so three levels put the text six elements deeper.
    GaebNode body = built.document.Root().AddChild("Award").AddChild("BoQ").AddChild("BoQBody");
    for (int level = 0; level < deeper; ++level) {
        body = body.AddChild("BoQCtgy").AddChild("BoQBody");
    }
    // A description takes the markup itself, while a label gets an element of its own inside the
    // group. So parent is the same node as text in the first case and the node above it in the
    // second.
    const GaebNode parent =
        description ? body.AddChild("Itemlist").AddChild("Item").AddChild("Description") : body.AddChild("BoQCtgy");
    built.text = description ? parent : parent.AddChild("LblTx");
    built.wellFormed =
        toWrite ? built.text.AppendUtf8MarkupToWrite(markup, {}, written) : built.text.AppendUtf8Markup(markup);
    // Added after the markup, so that the kept text has to hold its place with a later element
    // behind it: inside the same element for a description, beside the label for a group.
    parent.AddText(description ? "WICNo" : "CtlgAssign", "1");
}

// Wraps from the inside out: two levels of "span" around "x" give <span><span>x</span></span>.
// With levels 0 the inner text comes back unchanged.
std::string Nested(std::string_view name, int levels, std::string_view inner) {
    std::string markup(inner);
    for (int level = 0; level < levels; ++level) {
        markup = "<" + std::string(name) + ">" + markup + "</" + std::string(name) + ">";
    }
    return markup;
}

// A span in lists in lists, two levels for each.
std::string NestedLists(int lists, std::string_view text) {
    // The innermost span adds one level to the two of each list, so 93 lists are 187 elements
    // deep.
    std::string markup = "<span>" + std::string(text) + "</span>";
    for (int level = 0; level < lists; ++level) {
        markup = "<ul><li>" + markup + "</li></ul>";
    }
    return markup;
}

// Uses the writer's own spelling: in text only &, < and > are escaped and quotes stand bare, while
// in an attribute the double quote is escaped and the apostrophe is not. Other spellings of the
// same characters are left to the table below.
constexpr std::string_view kPlainText =
    "<CompleteText><DetailTxt><Text><p><span>a &amp; b &lt;c&gt; \"d\" 'e'</span></p><p><span>\tx\ny</span><br/>"
    "<image Name=\"&quot;p&amp;q&quot;\" Type=\"image/png\" "
    "hspace=\"'1'\"/></p></Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p>"
    "<span>kurz</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText>";

// Markup that the writer gives back as it stands, and markup in any other form, which has to be parsed.
TEST(GaebKeptText, WritesWhatTheParsedMarkupWrites) {
    // Elements 194 levels below a group's label lie as deep as a tree may go.
    const std::string deepest = Nested("span", 194, "");
    // A group's label is the sixth element from the root, so 194 levels end at depth 200 and this
    // one at 201. Both strings are named variables because the table holds only views, which would
    // dangle on temporaries.
    const std::string tooDeep = Nested("span", 195, "");
    // Some entries are broken or too deep on purpose, such as the span left open. The loop
    // therefore demands the same answer from both ways, not success.
    const struct {
        std::string_view markup;
        bool description;
    } cases[] = {
        {kPlainText, true},
        {"<p><span>Gruppe</span></p>plain", false},
        {"<p><span>&apos;x&quot;</span><span b=\"&apos;&quot;\"></span></p>", false},
        {"<p><span>&#65;&#x27;&#x3C;&#34;</span><span a=\"&#34;&#X41;\">&#x20AC;</span></p>", false},
        {"<p><span>&#13;</span></p>", false},
        {"<p><span> </span><span>a</span> <span>b</span><span>\n</span>\t</p>", false},
        {"<CompleteText><DetailTxt><Text></Text></DetailTxt></CompleteText>", true},
        {"<p><span>a > b</span><span>\r\n</span></p>", false},
        {"<p><span></span><br /><span a='1' b=\"&#9;\">x</span><span c=\"&gt;>\"/></p>", false},
        {"<p> <span>a</span>\n</p><p>\n  </p>", false},
        {"<p>          <span>a</span></p><p>         x<span>b</span></p><p><span>          </span></p>", false},
        {"<p><span>a</span></p>   <br/>", false},
        {"<p><![CDATA[<x>]]><!-- note --><?pi x?></p>", false},
        {"<LblTx Kind=\"a\"><p><span>own name</span></p></LblTx>", false},
        {"<LblTx a=\"1\"/><p><span>x</span></p><LblTx b=\"2\"><br/></LblTx>", false},
        {"<CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>k</span></p></TextOutlTxt></OutlTxt>"
         "</OutlineText><DetailTxt><Text><p><span>l</span></p></Text></DetailTxt></CompleteText>",
         true},
        {"<CompleteText><DetailTxt>mixed<Text><p><span>x</span><Qty>1</Qty></p><TextComplement Kind=\"Bidder\">"
         "<ComplBody><p><span>y</span></p></ComplBody></TextComplement></Text></DetailTxt></CompleteText>",
         true},
        {"<CompleteText><DetailTxt><Text><p><span>open</p></Text></DetailTxt></CompleteText>", true},
        {"<x:p><span>prefixed</span></x:p><p \xc3\xa4=\"1\">name</p>", false},
        {deepest, false},
        {tooDeep, false},
    };
    for (const auto& [markup, description] : cases) {
        Built parsed;
        Built kept;
        Build(parsed, markup, description, false);
        Build(kept, markup, description, true);
        EXPECT_EQ(kept.wellFormed, parsed.wellFormed) << markup;
        EXPECT_EQ(kept.document.ToBytes(), parsed.document.ToBytes()) << markup;
        // Has to come after the bytes were compared: once unfolded, the text is written from nodes
        // like the parsed one, and the kept form would no longer be tested.
        kept.text.UnfoldKeptText();
        EXPECT_EQ(kept.text.Utf8Markup(), parsed.text.Utf8Markup()) << markup;
    }
}

// The import keeps the markup of a loaded description as the element writes it, and says whether the content of all
// its texts is in the writer's form; the export then takes that content unread, with the same bytes.
TEST(GaebKeptText, KeptMarkupOfALoadedTextIsWrittenAsTheParsedMarkupIs) {
    // Adds a short outline text that is itself in the writer's form, so where known is false the
    // cause lies in the content passed in.
    const auto detail = [](std::string_view content) {
        return "<CompleteText><DetailTxt>" + std::string(content) +
               "</DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p><span>kurz</span></p></TextOutlTxt></OutlTxt>"
               "</OutlineText></CompleteText>";
    };
    // The first entry cuts kPlainText before its image, where p, Text, DetailTxt and CompleteText
    // are still open, and closes these four. What counts is the text after loading, not its
    // spelling in the file: &#34; and CDATA can still be known, whereas a blank between two spans
    // or a &#13; cannot.
    const struct {
        std::string description;
        bool known;  // all texts in the writer's form
    } cases[] = {
        {std::string(kPlainText.substr(0, kPlainText.find("<image"))) + "</p></Text></DetailTxt></CompleteText>", true},
        {detail("<Text><p><span>&#34;q&#x27; &#62; &amp;amp; &#xE4;</span><span> </span><span>\t</span></p></Text>"),
         true},
        {detail("<Text>\n  <p>\n    <span>eingerückt</span>\n    <span>b</span>\n  </p>\n</Text>"), true},
        {detail("<Text><p><span>a</span> <span>b</span></p><p>\n</p></Text>"), false},
        {detail("<Text><p><span>a&#13;b</span></p></Text>"), false},
        {detail("<Text><p><span><![CDATA[<x> & ]]></span><span>a<!-- weg -->b<?pi x?>c</span></p></Text>"), true},
        {detail("<Text><p><span></span><span/><br/></p></Text>"), true},
        {detail("<Text><p><span style=\"a&#10;b\">x</span></p></Text>"), false},
        {detail("<Text><p><span style=\"a:b; 'c'\" class=\"&quot;\">x</span></p></Text>"), true},
        {detail("<Text><p><span xml:lang=\"de\">x</span></p></Text>"), false},
        {detail("<Text><p><span>x</span><Qty>1</Qty></p></Text>"), false},
        {detail("<Text><p><span>x</span></p><TextComplement Kind=\"Bidder\"><ComplBody><p><span>y</span></p>"
                "</ComplBody><ComplCaption><p><span>z</span></p></ComplCaption></TextComplement></Text>"),
         false},
        {detail("<Text><p><x:span xmlns:x=\"urn:x\">x</x:span></p></Text>"), false},
        {detail("<DetailTxt><p>innen</p></DetailTxt>"), false},
        {"<CompleteText><DetailTxt/><OutlineText><OutlTxt> </OutlTxt></OutlineText></CompleteText>", false},
        {"<CompleteText><DetailTxt/><OutlineText><OutlTxt><p/></OutlTxt></OutlineText></CompleteText>", true},
        // Lists in lists are the deep formatted text that the schema allows; a span in a span it forbids.
        {detail("<Text>" + NestedLists(90, "tief") + "</Text>"), true},
        {detail("<Text>" + NestedLists(93, "zu tief") + "</Text>"), true},
        {detail("<Text><p><span>a<span>b</span></span></p></Text>"), false},
        {detail("<Text><p>ohne span</p></Text>"), false},
    };
    for (const auto& [description, known] : cases) {
        GaebDocument loaded(GaebSyntax::DaXml);
        ASSERT_TRUE(loaded.LoadBytes("<GAEB><Award><BoQ><BoQBody><Itemlist><Item><Description>" + description +
                                     "</Description></Item></Itemlist></BoQBody></BoQ></Award></GAEB>"))
            << description;
        // Walks down the same path that Build lays for a description, so the markup goes back to
        // an element of the same kind.
        const GaebNode element = loaded.Root()
                                     .Child("Award")
                                     .Child("BoQ")
                                     .Child("BoQBody")
                                     .Child("Itemlist")
                                     .Child("Item")
                                     .Child("Description");
        // The string is not empty beforehand, so the comparison below fails if Utf8MarkupInto
        // appends instead of replacing.
        std::string markup = "room of the text before";
        const gaeb::AllTextsWritten written = element.Utf8MarkupInto(markup);
        EXPECT_EQ(markup, element.Utf8Markup()) << description;
        EXPECT_EQ(written.IsKnown(), known) << markup;
        // Three levels deeper in the export's tree, the deepest text lies too deep for it.
        for (const int deeper : {0, 3}) {
            // With 93 lists the span lies at depth 197: Description is 7, CompleteText, DetailTxt
            // and Text make 10, and the lists add 187. Three levels more give 203, above the limit
            // of 200. The finding speaks of form only, so even known markup has to be refused here
            // as the parsed one is.
            Built parsed;
            Built kept;
            Build(parsed, markup, true, false, {}, deeper);
            Build(kept, markup, true, true, written, deeper);
            EXPECT_EQ(kept.wellFormed, parsed.wellFormed) << deeper << ": " << markup;
            EXPECT_EQ(kept.document.ToBytes(), parsed.document.ToBytes()) << deeper << ": " << markup;
        }
    }
}

// CompleteText and DetailTxt exist as nodes from the start; what lies inside DetailTxt appears
// only with the unfolding. The ASSERT keeps a missing DetailTxt from passing as one that is merely
// folded.
TEST(GaebKeptText, AWalkSeesTheTextOnlyOnceItIsUnfolded) {
    Built kept;
    Build(kept, kPlainText, true, true);
    const GaebNode detail = kept.text.Child("CompleteText").Child("DetailTxt");
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail.FirstChild());
    kept.text.UnfoldKeptText();
    // The node fetched before the unfolding is still good and now shows the children, with the
    // entities of the markup resolved.
    EXPECT_EQ(detail.Child("Text").FirstChild().Child("span").Utf8Text(), "a & b <c> \"d\" 'e'");
}

}  // namespace
