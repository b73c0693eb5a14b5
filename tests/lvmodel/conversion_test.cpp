#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lvmodel/driver/driver.h"
#include "platform/gaeb/gaeb_document.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

using enum LvTextForm;
using enum LvTextPart;
using enum LvTextContext;

// The text with that form alone.
LvText Only(LvTextForm form, LvText text, LvTextContext context = Description, LvTextPart parts = Both) {
    CVunLvDriver driver("Test");
    driver.ConvertText(text, context, form, parts);
    EXPECT_TRUE(driver.GetMessages().empty());
    text.forms = form;
    return text;
}

LvText Plain(std::string_view longText, std::string_view shortText = {}) {
    LvText text;
    text.SetAscii(longText, Long);
    text.SetAscii(shortText, Short);
    return text;
}

LvText FromMarkup(std::u16string markup) {
    LvText text;
    text.SetMarkup(std::move(markup));
    return text;
}

std::string Tagged(const LvText& text, LvTextPart part = Long) {
    return Only(Ascii, text).GetAsciiWithFields(part).Str();
}

std::string MarkupOf(const LvText& text, LvTextContext context, LvTextPart parts = Both) {
    return Only(Markup, text, context, parts).Markup();
}

// A line feed at the very end of the plain form ends the last line, which the markup ends with its text: routes through
// the markup may drop it, and everything else goes round unchanged.
TEST(TextConversion, GoesRoundUnchangedInEveryOrder) {
    const auto withoutFinalLineFeed = [](std::string_view text) {
        return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    };
    const std::vector<std::vector<LvTextForm>> routes = {{Rtf},         {Markup},           {Rtf, Markup},
                                                         {Markup, Rtf}, {Rtf, Markup, Rtf}, {Markup, Rtf, Markup}};
    for (const std::string_view tagged : {
             "a\\b {c} <d> & [TB01:Fabrikat[x]]",
             "a\n[TA12:Bieter's [so\nist's] o. glw.]\n",
             "a\n\n\nb [TA01:[1]] mal [TB02:[2]][TB03:[3]] cm\n\n[TB04:[4]]\n\nc\n",
         }) {
        for (const std::vector<LvTextForm>& route : routes) {
            LvText text = Plain(tagged);
            for (const LvTextForm form : route) {
                text = Only(form, text);
            }
            const std::string result = Tagged(text);
            EXPECT_EQ(withoutFinalLineFeed(result), withoutFinalLineFeed(tagged)) << testing::PrintToString(route);
            EXPECT_TRUE(route != std::vector{Rtf} || result == tagged);
        }
    }
}

TEST(TextConversion, PlainToRtf) {
    EXPECT_EQ(Only(Rtf, Plain("a\t{b}\n[TA07:F[x\ny]]")).Rtf(LvTextPart::Long),
              "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fmodern Courier New;}\na\\tab \\{b\\}\\par \n"
              "{\\*\\bkmkstart TA07}\nF\n{\\*\\bkmkstart Feld07}\nx\\par y\n{\\*\\bkmkend Feld07}\n\n"
              "{\\*\\bkmkend TA07}}");
    EXPECT_EQ(Only(Rtf, Plain("a")).Rtf(LvTextPart::Short), "");
}

// Plain text is looked at sixteen characters at a time: each special character also stands behind the first sixteen, at
// the end of a block and in the bytes after the last whole one.
TEST(TextConversion, PlainToRtfEscapesWhereverTheCharactersStand) {
    const std::pair<std::string_view, std::string_view> kCases[] = {
        {"0123456789abcde\\", "0123456789abcde\\\\"},
        {"0123456789abcdef{x}", "0123456789abcdef\\{x\\}"},
        {"0123456789abcdef0123\t45\x01"
         "6789abcde\x1F\x7F\x80\xE4\r\xFF {\x1E",
         "0123456789abcdef0123\\tab 456789abcde\x7F\x80\xE4\r\xFF \\{"},
        {"0123456789abcdef\n0123456789abcdef\r\n\\", "0123456789abcdef\\par \n0123456789abcdef\\par \n\\\\"},
    };
    for (const auto& [plain, escaped] : kCases) {
        EXPECT_EQ(Only(Rtf, Plain(plain)).Rtf(Long),
                  "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fmodern Courier New;}\n" + std::string(escaped) + "\\par }")
            << plain;
    }
}

TEST(TextConversion, MarkupHasTheElementOfItsContext) {
    const LvText text = Plain("a<b\nc\n", "k'");
    const std::string outline =
        "<OutlineText><OutlTxt><TextOutlTxt><span>k&#x27;</span></TextOutlTxt></OutlTxt></OutlineText>";
    EXPECT_EQ(MarkupOf(text, ProjectDescription), "<Descrip><span>a&lt;b</span><br/><span>c</span></Descrip>");
    EXPECT_EQ(MarkupOf(text, GroupLabel), "<LblTx><span>k&#x27;</span></LblTx>");
    EXPECT_EQ(MarkupOf(text, Description, Short), "<Description>" + outline + "</Description>");
    // A line ends in a break only where another line follows it.
    EXPECT_EQ(MarkupOf(Plain("a\nb\n", "c\n"), Description),
              "<Description><CompleteText><DetailTxt><Text><span>a</span><br/><span>b</span></Text></DetailTxt>"
              "<OutlineText><OutlTxt><TextOutlTxt><span>c</span></TextOutlTxt></OutlTxt></OutlineText></CompleteText>"
              "</Description>");
    EXPECT_EQ(MarkupOf(Plain("a\n[TB01:[x]]\n"), Description, Long),
              "<Description><CompleteText><ComplTSB>Yes</ComplTSB><DetailTxt><Text><span>a</span><br/></Text>"
              "<TextComplement MarkLbl=\"01\" Kind=\"Bidder\"><ComplCaption></ComplCaption><ComplBody><span>x</span>"
              "</ComplBody><ComplTail></ComplTail></TextComplement></DetailTxt></CompleteText></Description>");
    EXPECT_EQ(MarkupOf(Plain("[TB01:[x]]"), Description, Long),
              "<Description><CompleteText><ComplTSB>Yes</ComplTSB><DetailTxt><TextComplement MarkLbl=\"01\" "
              "Kind=\"Bidder\"><ComplCaption></ComplCaption><ComplBody><span>x</span></ComplBody><ComplTail>"
              "</ComplTail></TextComplement></DetailTxt></CompleteText></Description>");

    EXPECT_EQ(MarkupOf({}, Description),
              "<Description><CompleteText><DetailTxt><Text></Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt>"
              "</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>");
    EXPECT_EQ(MarkupOf({}, AddText),
              "<AddText><OutlineAddText></OutlineAddText><DetailAddText></DetailAddText></AddText>");
    EXPECT_EQ(MarkupOf({}, BidderComment), "");
}

// Plain text is looked at sixteen characters at a time: each kind of character also stands behind the first sixteen,
// at the end of a block and in the bytes after the last whole one.
TEST(TextConversion, MarkupEscapesAndConvertsPlainTextWhereverTheCharactersStand) {
    const std::pair<std::string_view, std::string_view> kCases[] = {
        {"0123456789abcde&", "0123456789abcde&amp;"},
        {"0123456789abcdef<x>", "0123456789abcdef&lt;x&gt;"},
        {"Fl\xE4"
         "che 12,5 m\xB2 und \"mehr\" 's' \x80",
         "Fläche 12,5 m² und &quot;mehr&quot; &#x27;s&#x27; €"},
        {"0123456789abcdef0123\t45\x01"
         "6789abcdef\x9F",
         "0123456789abcdef0123\t456789abcdefŸ"},
    };
    for (const auto& [plain, escaped] : kCases) {
        EXPECT_EQ(MarkupOf(Plain(plain), ProjectDescription),
                  "<Descrip><span>" + std::string(escaped) + "</span></Descrip>")
            << plain;
    }
}

TEST(TextConversion, MarkupToPlain) {
    const auto detail = [](std::u16string content) {
        return Tagged(FromMarkup(u"<Description><CompleteText><DetailTxt>" + content +
                                 u"</DetailTxt></CompleteText></Description>"));
    };
    EXPECT_EQ(detail(u"<Text><span>x</span><br/><image/><p>y</p></Text>"), "x\n [Bild] \ny\n");
    EXPECT_EQ(detail(u"<Text><span>x</span><br/><br/><p>y<br/></p><p/><p>z</p></Text>"), "x\n\ny\n\nz\n");
    EXPECT_EQ(detail(u"<Text><p><span/></p><p>a</p><p><span/></p><p>b</p><p/></Text>"), "a\n\nb\n");
    EXPECT_EQ(detail(u"<TextComplement MarkLbl='3'><ComplBody><span>' '</span></ComplBody></TextComplement>"),
              "[TB03:[..........]]");

    const LvText label = Only(Ascii, FromMarkup(u"<LblTx><span>Türen</span></LblTx>"), GroupLabel);
    EXPECT_EQ(label.shortAscii, "Türen"_ansi);
}

TEST(TextConversion, PlainTextBesideRtfIsKept) {
    LvText text;
    text.SetShortRtf("a {b}");
    text.SetLongRtf("{\\rtf1 c}");
    EXPECT_EQ(Tagged(text, Short), "a {b}");
    EXPECT_EQ(Tagged(Only(Markup, text), Short), "a {b}\n");
}

TEST(TextConversion, BrokenMarkupIsReportedOnce) {
    CVunLvDriver driver("Test");
    driver.SetCurrentElement(LvElement::Position, "01.0010");
    LvText text = FromMarkup(u"<Description><CompleteText>");
    driver.ConvertText(text, Description, All);
    EXPECT_EQ(text.forms, All);
    ASSERT_EQ(driver.GetMessages().size(), 1U);
    EXPECT_TRUE(
        driver.GetMessages()[0].text.View().starts_with("Position 01.0010: Der Text kann nicht konvertiert werden:\n"));
}

LvTextContext ContextOf(std::string_view element) {
    return element == "Description" ? Description : element == "AddText" ? AddText : GroupLabel;
}

// Every text element below `top` gives the same lines, read from the loaded tree or from its markup.
void ExpectLoadedLinesAsMarkupLines(GaebNode top, std::string_view where) {
    for (GaebNode node = top.NextBelow(top); node; node = node.NextBelow(top)) {
        if (!node.Is("Description") && !node.Is("AddText") && !node.Is("LblTx")) {
            continue;
        }
        const LvTextContext context = ContextOf(node.Name());
        LvText loaded;
        loaded.SetMarkup(node.Utf8Markup());
        LvText parsed = loaded;
        CVunLvDriver driver("Test");
        driver.ConvertLoadedText(loaded, context, Ascii, node.Handle());
        driver.ConvertText(parsed, context, Ascii);
        EXPECT_TRUE(driver.GetMessages().empty()) << where;
        for (const LvTextPart part : {Short, Long}) {
            EXPECT_EQ(loaded.GetAsciiWithFields(part), parsed.GetAsciiWithFields(part))
                << where << ": " << node.Utf8Markup();
        }
    }
}

TEST(TextConversion, LinesReadFromTheLoadedTreeAreThoseOfTheMarkup) {
    // Breaks before, inside and behind paragraphs and completions, blank and padding paragraphs, lists, a table,
    // pictures, page breaks; a CDATA run beside text, where the tree is given up for the markup.
    constexpr std::string_view kElements[] = {
        "<LblTx><p>a<br/></p><p/><p/><p>b<br/><br/></p><page/><p>c</p><p><span/></p></LblTx>",
        "<LblTx><br/><p><br/></p><span>d</span><br/></LblTx>",
        "<Description><CompleteText><DetailTxt><Text><p/><p><span style='font-weight:bold'>e</span><span>f</span>"
        "<br/><TextComplement Kind='Owner' MarkLbl='x12'><ComplCaption><p>g</p><p>h<br/></p></ComplCaption>"
        "<ComplBody><span>Bieter's</span><br/></ComplBody><ComplTail><br/><span>i</span></ComplTail>"
        "</TextComplement><br/></p><ol start='3'><li>j</li><li><ul><li>k</li></ul></li></ol>"
        "<table><tr><td>l</td><td><p>m</p><p>n</p></td></tr></table><p>o<image Type='image/png'>QUI=</image>"
        "<page/>p</p><TextComplement><ComplBody><span> </span></ComplBody></TextComplement></Text></DetailTxt>"
        "<OutlineText><OutlTxt><TextOutlTxt><p>q<br/></p><p/></TextOutlTxt></OutlTxt></OutlineText></CompleteText>"
        "</Description>",
        "<AddText><OutlineAddText><p>r</p></OutlineAddText><DetailAddText><p><span>s<![CDATA[t]]></span></p>"
        "</DetailAddText></AddText>",
    };
    for (const std::string_view element : kElements) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_TRUE(document.LoadBytes("<GAEB>" + std::string(element) + "</GAEB>")) << element;
        ExpectLoadedLinesAsMarkupLines(document.Root(), element);
    }
}

TEST(TextConversion, LinesOfRealTendersReadFromTheLoadedTreeAreThoseOfTheMarkup) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const char* name : test::kDaXmlTenders) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_TRUE(document.Load(test::ReferenceSample(name))) << name;
        ExpectLoadedLinesAsMarkupLines(document.Root(), name);
    }
}

// The descriptions of a real tender, in the form that its file has.
std::vector<LvText> SampleTexts(const std::string& name) {
    const bool isXml = name.find(".x8") != std::string::npos;
    GaebDocument document(isXml ? GaebSyntax::DaXml : GaebSyntax::Gaeb2000);
    EXPECT_TRUE(document.Load(test::ReferenceSample(name)));
    std::vector<LvText> texts;
    const GaebNode root = document.Root();
    for (GaebNode node = root.NextBelow(root); node; node = node.NextBelow(root)) {
        if (node.Is("Description")) {
            texts.push_back(FromMarkup(node.Markup()));
        } else if (node.Is("Beschreibung")) {
            texts.emplace_back().SetShortRtf(node.Text("Kurztext"));
            texts.back().SetLongRtf(node.Text("Langtext"));
        }
    }
    return texts;
}

// A word per line, so that a failure shows as a difference of lines.
std::string Words(const LvText& text) {
    std::string tagged = Tagged(text, Short) + " | " + Tagged(text, Long);
    // The program that wrote the samples has quotes around some plain words in its RTF only.
    std::erase(tagged, '\'');
    std::istringstream stream(tagged);
    std::string words;
    for (std::string word; stream >> word;) {
        words += word + '\n';
    }
    return words;
}

TEST(TextConversion, RealRtfAndMarkupGiveTheSameWordsAndCompletions) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const std::vector<LvText> rtf = SampleTexts("photovoltaik.p83");
    const std::vector<LvText> markup = SampleTexts("photovoltaik.x83");
    ASSERT_EQ(rtf.size(), 138U);
    ASSERT_EQ(markup.size(), rtf.size());
    std::size_t completions = 0;
    for (std::size_t index = 0; index < rtf.size(); ++index) {
        const std::string expected = Words(markup[index]);
        EXPECT_EQ(Words(rtf[index]), expected) << index;
        EXPECT_EQ(Words(Only(Markup, rtf[index])), expected) << index;
        EXPECT_EQ(Words(Only(Rtf, markup[index])), expected) << index;
        completions += Only(Ascii, rtf[index]).Fields(LvTextPart::Long).size();
    }
    EXPECT_EQ(completions, 8U);
}

// Where markup made from plain text says that a text is in the DA XML writer's form, it is written as the full
// reading of the markup writes it; where the writer would write it otherwise, the markup says nothing of it.
TEST(TextConversion, TextsMadeInTheWritersFormAreWrittenAsTheReadMarkupIs) {
    const struct {
        std::string_view longText;
        std::string_view shortText;
        std::size_t written;  // texts said to be in the writer's form
    } cases[] = {
        {"Beton liefern & einbauen <C25/30>\nFl\xE4"
         "che 12 m\xB2\t\n",
         "Beton", 2},
        {"a\n\nb\n", "k", 1},                // an empty line is an empty span
        {"Ma\xDF \"x\"\n", "Bieter's", 0},   // the writer writes quotes as they are
        {"\x01\x02\nb", " ", 1},             // a line of control characters alone is an empty span
        {"\t\n   \n", "", 1},                // blanks stay in their spans; no short text, its element is empty
        {"a [TB01:Fabrikat[x]] b", "k", 1},  // a completion
    };
    for (const auto& [longText, shortText, count] : cases) {
        // From 192 levels down, the spans lie too deep for a tree.
        for (const int depth : {0, 191, 192}) {
            CVunLvDriver driver("Test");
            std::string markup;
            std::vector<gaeb::WrittenText> written;
            driver.MakeXmlText(Plain(longText, shortText), Description, Both, markup, &written);
            EXPECT_EQ(written.size(), count) << markup;
            const auto write = [&](gaeb::WrittenTexts places) {
                GaebDocument document(GaebSyntax::DaXml);
                GaebNode parent = document.Root();
                for (int level = 0; level < depth; ++level) {
                    parent = parent.AddChild("Itemlist");
                }
                const bool wellFormed =
                    parent.AddChild("Item").AddChild("Description").AppendUtf8MarkupToWrite(markup, places);
                return std::to_string(wellFormed) + document.ToBytes();
            };
            EXPECT_EQ(write(written), write({})) << depth << ": " << markup;
        }
    }
}

LvText FromRtf(std::string_view longText, std::string_view shortText) {
    LvText text;
    text.SetRtf(longText, Long);
    text.SetRtf(shortText, Short);
    text.forms = Rtf;
    return text;
}

// Only the RTF's bookmarks make completions, which the complete text names before its texts.
TEST(TextConversion, MarkupFromRtfHasTheElementOfItsContext) {
    constexpr std::string_view kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n";
    const std::string own = std::string(kHead) + "a {\\b b}\\par\n}";
    EXPECT_EQ(MarkupOf(FromRtf(own, std::string(kHead) + "k\\par\n}"), Description),
              "<Description><CompleteText><DetailTxt><Text><p><span>a </span><span style=\"font-weight:bold;\">b"
              "</span></p></Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p><span>k</span></p></TextOutlTxt>"
              "</OutlTxt></OutlineText></CompleteText></Description>");
    EXPECT_EQ(MarkupOf(FromRtf("", own), GroupLabel),
              "<LblTx><p><span>a </span><span style=\"font-weight:bold;\">b"
              "</span></p></LblTx>");
    const std::string completions =
        std::string(kHead) +
        "{\\*\\bkmkstart TA1}{\\*\\bkmkstart Feld1}x{\\*\\bkmkend Feld1}{\\*\\bkmkend TA1}"
        "{\\*\\bkmkstart TB2}{\\*\\bkmkstart Feld2}y{\\*\\bkmkend Feld2}{\\*\\bkmkend TB2}}";
    for (const std::string_view rtf :
         {std::string_view(completions), std::string_view("{\\rtf1 {\\bkmkstart TB3}z}")}) {
        const std::string markup = MarkupOf(FromRtf(rtf, ""), Description, Long);
        EXPECT_EQ(markup.find("<ComplTSA>Yes</ComplTSA>") != markup.npos, rtf == completions) << markup;
        EXPECT_NE(markup.find("<ComplTSB>Yes</ComplTSB><DetailTxt>"), markup.npos) << markup;
    }
}

// The same for markup made from RTF, whose texts hold paragraphs.
TEST(TextConversion, TextsMadeFromRtfInTheWritersFormAreWrittenAsTheReadMarkupIs) {
    constexpr std::string_view kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n";
    const struct {
        std::string longText;
        std::string shortText;
        std::size_t written;
    } cases[] = {
        {std::string(kHead) + "Ausf\\'fchrung & <C25/30>\\par\n{\\b fett}\\tab x\\line y\\par\n\\qr rechts\\par\n}",
         std::string(kHead) + "Kurz\\par\n}", 2},
        {std::string(kHead) + "a\\par\n\\par\nb\\par\n}", "k",
         1},  // an empty paragraph, which the writer closes in its start tag
        {std::string(kHead) + "Ma\\'df \"x\"\\par\n}", "Bieter's", 0},                           // quotes
        {std::string(kHead) + "\\'01\\'02\\par\n}", std::string(kHead) + "{\\i  }\\par\n}", 1},  // nothing left
        {std::string(kHead) + "a {\\*\\bkmkstart TB01}F{\\*\\bkmkstart Feld01}x{\\*\\bkmkend Feld01}"
                              "{\\*\\bkmkend TB01} b\\par\n}",
         "k", 1},                                                                    // a completion
        {std::string(kHead) + "{\\pict\\pngblip 89504e470d0a1a0a}\\par\n}", "", 0},  // a picture; no short text
    };
    for (const auto& [longText, shortText, count] : cases) {
        for (const int depth : {0, 191, 192}) {
            CVunLvDriver driver("Test");
            std::string markup;
            std::vector<gaeb::WrittenText> written;
            driver.MakeXmlText(FromRtf(longText, shortText), Description, Both, markup, &written);
            EXPECT_EQ(written.size(), count) << markup;
            const auto write = [&](gaeb::WrittenTexts places) {
                GaebDocument document(GaebSyntax::DaXml);
                GaebNode parent = document.Root();
                for (int level = 0; level < depth; ++level) {
                    parent = parent.AddChild("Itemlist");
                }
                const bool wellFormed =
                    parent.AddChild("Item").AddChild("Description").AppendUtf8MarkupToWrite(markup, places);
                return std::to_string(wellFormed) + document.ToBytes();
            };
            EXPECT_EQ(write(written), write({})) << depth << ": " << markup;
        }
    }
}

// What the import knew of the texts of a kept markup holds for that markup alone: a copy keeps it with the markup,
// and every way of changing the markup forgets it, so that the export reads the changed markup whole.
TEST(TextConversion, KeptMarkupForgetsWhatWasKnownOfItsTextsWithAnyChange) {
    const gaeb::AllTextsWritten known = gaeb::AllTextsWritten::WithLevels(3);
    const std::string markup = MarkupOf(Plain("a"), Description);
    const std::function<void(LvText&)> changes[] = {
        [&](LvText& text) { text.SetMarkup(markup + " "); },
        [](LvText& text) { text.SetMarkup(u"<Description/>"); },
        [](LvText& text) { text.TakeMarkup(); },
        [](LvText& text) {  // made anew from another form
            text.forms = Ascii;
            CVunLvDriver("Test").ConvertText(text, Description, Markup, Both);
        },
    };
    for (const auto& change : changes) {
        LvText text = Plain("b");
        text.SetMarkup(markup, known);
        const LvText copy = text;
        EXPECT_EQ(copy.Markup(), markup);
        EXPECT_EQ(copy.MarkupTextsWritten(), known);
        change(text);
        EXPECT_FALSE(text.MarkupTextsWritten().IsKnown()) << text.Markup();
    }
}

TEST(TextConversion, WrittenMarkupPassesTheSchema) {
    SKIP_WITHOUT_REFERENCE_DATA();
    LvText everything;
    everything.SetLongRtf(R"({\rtf1\qr{\b\i\ul a}\page{\pict\pngblip 41}\par{\pict\pngblip 41}{\bkmkstart TA1})"
                          R"({\pict\pngblip 41}\par{\bkmkend TA1}\par})");
    everything.SetShortRtf(everything.Rtf(LvTextPart::Long));
    std::vector<LvText> texts = SampleTexts("photovoltaik.p83");
    texts.insert(texts.end(), {everything, Only(Ascii, everything), LvText()});
    std::string remarks;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        remarks += "<Remark ID=\"R" + std::to_string(index) + "\">" + MarkupOf(texts[index], Description) + "</Remark>";
    }

    const test::TempDir folder;
    const std::filesystem::path path = folder / "lv.x86";
    ASSERT_EQ(test::RunLvCheck({"make", "1", path}).status, 0);
    std::string file = test::ReadFile(path);
    file.insert(file.find("</Itemlist>"), remarks);
    file.insert(file.find("<BoQ "), MarkupOf(everything, AddText));
    const std::size_t label = file.find("<LblTx>");
    file.replace(label, file.find("<BoQBody>", label) - label, MarkupOf(everything, GroupLabel));
    const test::ProcessResult result = test::RunLvCheck({"validate", test::WriteFile(path, file)});
    EXPECT_EQ(result.status, 0);
}

}  // namespace
