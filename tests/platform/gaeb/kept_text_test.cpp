#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/gaeb/gaeb_document.h"

namespace {

struct Built {
    GaebDocument document{GaebSyntax::DaXml};
    GaebNode text;
    bool wellFormed = false;
};

// A text where the exporter puts one: the description of an item, or a group's label.
void Build(Built& built, std::string_view markup, bool description, bool toWrite) {
    const GaebNode body = built.document.Root().AddChild("Award").AddChild("BoQ").AddChild("BoQBody");
    const GaebNode parent =
        description ? body.AddChild("Itemlist").AddChild("Item").AddChild("Description") : body.AddChild("BoQCtgy");
    built.text = description ? parent : parent.AddChild("LblTx");
    built.wellFormed = toWrite ? built.text.AppendUtf8MarkupToWrite(markup) : built.text.AppendUtf8Markup(markup);
    parent.AddText(description ? "WICNo" : "CtlgAssign", "1");
}

constexpr std::string_view kPlainText =
    "<CompleteText><DetailTxt><Text><p><span>a &amp; b &lt;c&gt; \"d\" 'e'</span></p><p><span>\tx\ny</span><br/>"
    "<image Name=\"&quot;p&amp;q&quot;\" H=\"'1'\"/></p></Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p>"
    "<span>kurz</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText>";

// Markup that the writer gives back as it stands, and markup in any other form, which has to be parsed.
TEST(GaebKeptText, WritesWhatTheParsedMarkupWrites) {
    // Elements 194 levels below a group's label lie as deep as a tree may go.
    const auto nested = [](int levels) {
        std::string markup;
        for (int level = 0; level < levels; ++level) {
            markup = "<span>" + markup + "</span>";
        }
        return markup;
    };
    const std::string deepest = nested(194);
    const std::string tooDeep = nested(195);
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
        kept.text.UnfoldKeptText();
        EXPECT_EQ(kept.text.Utf8Markup(), parsed.text.Utf8Markup()) << markup;
    }
}

TEST(GaebKeptText, AWalkSeesTheTextOnlyOnceItIsUnfolded) {
    Built kept;
    Build(kept, kPlainText, true, true);
    const GaebNode detail = kept.text.Child("CompleteText").Child("DetailTxt");
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail.FirstChild());
    kept.text.UnfoldKeptText();
    EXPECT_EQ(detail.Child("Text").FirstChild().Child("span").Utf8Text(), "a & b <c> \"d\" 'e'");
}

}  // namespace
