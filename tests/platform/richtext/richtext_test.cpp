/*
 * Checks the conversions between RTF, markup, plain text and the Document that stands between
 * them. Most tests flatten a result into one string and compare it with a written expectation or
 * with the string of a second route to the same result. The shortcuts, which turn RTF or markup
 * into output without building a Document, are held against the general readers and writers in
 * this way. Random bodies come from fixed seeds, so a failure can be repeated. Tests on real
 * tenders are skipped where the reference data is absent.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/gaeb/gaeb_document.h"
#include "platform/os/code_page.h"
#include "platform/richtext/document_builder.h"
#include "platform/richtext/markup.h"
#include "platform/richtext/plain.h"
#include "platform/richtext/plain_markup.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf_tokenizer.h"
#include "support/folders.h"

namespace {

using namespace richtext;

// The document in one line: ¶ ends a paragraph, ↵ a line, *b:…* is styled, [B01:caption[body]tail] a completion.
std::string Show(const Document& document) {
    std::string shown;
    for (const Paragraph& paragraph : document.paragraphs) {
        // Only centring shows; left and right aligned paragraphs look the same here. ShowExactly
        // tells them apart.
        shown += paragraph.format.alignment == Alignment::Center ? "^" : "";
        for (const Run& run : document.Runs(paragraph)) {
            const std::string style = std::string(run.style.bold ? "b" : "") + (run.style.italic ? "i" : "") +
                                      (run.style.underline ? "u" : "");
            switch (run.kind) {
                case RunKind::Text:
                    // Plain text stands bare, so two unstyled runs side by side look like one.
                    // Styled runs keep their own marks: bold a before bold italic b gives
                    // *b:a**bi:b*.
                    shown += style.empty() ? Utf16ToUtf8(document.Text(run))
                                           : "*" + style + ":" + Utf16ToUtf8(document.Text(run)) + "*";
                    break;
                case RunKind::LineBreak: shown += "↵"; break;
                case RunKind::PageBreak: shown += "§"; break;
                case RunKind::Picture: shown += "<" + document.pictures[run.index].bytes + ">"; break;
                case RunKind::CaptionStart:
                    // The party's value is itself the letter shown, A or B in the cases below, and
                    // the label follows it: [B01: for party B and label 01.
                    shown += std::string("[") + static_cast<char>(document.completions[run.index].party) +
                             document.completions[run.index].label + ":";
                    break;
                case RunKind::BodyStart: shown += "["; break;
                // The kinds left over close a bracket, so the end of a body and the end of a
                // completion both show as ]. A completion without caption, body and tail is
                // therefore [A02:[]].
                default: shown += "]"; break;
            }
        }
        shown += paragraph.terminated ? "¶" : "";
    }
    return shown;
}

Document ReadDetail(std::string_view content) {
    const std::string markup = "<DetailTxt>" + std::string(content) + "</DetailTxt>";
    // The error is dropped here; markup that cannot be read shows up as a text that differs from
    // the expected one.
    return ReadMarkup(markup, MarkupKind::Description).detail;
}

std::string MarkupOf(const Document& document, MarkupContent content = MarkupContent::Detail) {
    std::string markup;
    AppendMarkup(markup, document, content);
    return markup;
}

struct Case {
    std::string_view input;
    std::string_view expected;
};

TEST(RichText, ReadsRtf) {
    constexpr Case kCases[] = {
        {R"({\rtf1 a\par\par b\line c\tab d})", "a¶¶b↵c\td"},
        {R"({\rtf1\qc {\b a\i b}\ul c\ulnone d\b e\b0 f\i\plain g})", "^*b:a**bi:b**u:c*d*b:e*fg"},
        {R"({\rtf1 \'fc\'80 \u8804?\uc2\u-3\'3f\'3fx{\uc0\u269}a\-b\~10\endash 20})", "ü€ ≤\uFFFDxčab\u00A010–20"},
        {R"({\rtf1{\info{\title t}}{\*\x \}{y}}{\header h}{\field{\*\fldinst X}{\fldrslt a}}{\deleted b}})", "a"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2{\*\panose 05}Symbol;}}{\pntext\f1\'b7\tab}5 {\f1 m}m})",
         "•\t5 µm"},
        {R"({\rtf1\trowd\cellx9\intbl a\cell\cell c\cell\row d})", "a\t\tc¶d"},
        {R"({\rtf1{\*\shppict{\pict{\*\blipuid ff}\pngblip 4142}}{\nonshppict{\pict\wmetafile8 00}}})", "<AB>"},
        {R"({\rtf1{\*\x\bin2 }}}a})", "a"},
        // Damage loses no text.
        {R"({\rtf1 a\'x b}c} d\bin99 )", "ax bc d"},
        {R"({\rtf1 a{\bkmkstart TB1}b\par c)", "a[B1:b↵c[]]"},
        {R"({\rtf1{\bkmkend TB1}{\bkmkstart Feld1}a{\bkmkstart TAX}})", "a"},
        // The quotes lie outside the bookmarks.
        {R"({\rtf1 x\line Nr '{\bkmkstart TA11}{\bkmkstart Feld11}\par y{\bkmkend Feld11}{\bkmkend TA11}'.\par z})",
         "x↵[A11:Nr ['↵y'].]¶z"},
        {R"({\rtf1 '{\bkmkstart TB1}{\bkmkstart Feld1}{\bkmkend TB1}' x '{\bkmkstart TB2}{\bkmkstart Feld2})"
         R"({\bkmkend TB2}'})",
         "[B1:['']][B2: x ['']]"},
    };
    for (const Case& test : kCases) {
        // A caption reaches back to the start of its line: in x\line Nr '{...} the completion
        // begins at Nr, behind the line break, and the quote before the bookmark goes into the
        // body. A \par inside a completion becomes a line break, because a completion does not
        // span paragraphs.
        EXPECT_EQ(Show(ReadRtf(test.input)), test.expected) << test.input;
    }
}

// Every member of the document, so that two readings compare whole.
std::string ShowExactly(const Document& document) {
    std::string shown;
    for (const Paragraph& paragraph : document.paragraphs) {
        const ParagraphFormat& format = paragraph.format;
        // Numbers are followed by separators, so that indents 1 and 23 cannot be mistaken for 12
        // and 3.
        shown += std::to_string(static_cast<int>(format.alignment)) + "," + std::to_string(format.leftIndent) + "," +
                 std::to_string(format.rightIndent) + "," + std::to_string(format.firstLineIndent) + ",";
        for (const int stop : format.tabStops) {
            shown += std::to_string(stop) + ";";
        }
        // The position and count of the runs are part of the comparison, so two readings must also
        // cut the text into the same runs, which Show would not notice for unstyled text.
        shown += "," + std::to_string(paragraph.firstRun) + "," + std::to_string(paragraph.runCount) +
                 (paragraph.terminated ? "t" : "") + (paragraph.endedByBreak ? "b" : "") + "|";
    }
    for (const Run& run : document.runs) {
        const Style& style = run.style;
        shown += std::to_string(static_cast<int>(run.kind)) + (style.bold ? "b" : "") + (style.italic ? "i" : "") +
                 (style.underline ? "u" : "") + (style.strikeOut ? "s" : "") +
                 std::to_string(static_cast<int>(style.script)) + "," + std::to_string(style.halfPoints) + "," +
                 std::to_string(style.font) + "," + std::to_string(style.color) + "," + std::to_string(run.index) +
                 "," + std::to_string(run.length) + "|";
    }
    for (const Font& font : document.fonts) {
        shown += font.name + (font.fixedPitch ? "!" : "") + "|";
    }
    // Completions and pictures enter by their number. What stands inside a completion is still
    // compared, through the runs and the text.
    return shown + std::to_string(document.completions.size()) + std::to_string(document.pictures.size()) +
           Utf16ToUtf8(document.text);
}

// Where its own plain RTF goes to markup as it is read, for every content, that markup and what it tells are those of
// the document.
void ExpectMarkupAsOfTheReadDocument(const std::string& rtf, const Document& document) {
    for (const MarkupContent content :
         {MarkupContent::Detail, MarkupContent::Outline, MarkupContent::Formatted, MarkupContent::MultiLine}) {
        // The output starts with something in it, since both functions append: one that cleared or
        // overwrote the string would lose the <x/> and fail.
        std::string expected = "<x/>";
        const bool written = AppendMarkup(expected, document, content);
        std::string markup = "<x/>";
        // The optional carries two answers: no value means that the RTF was refused, and a value
        // is what AppendMarkup returns for the same content. Refused RTF is not compared here, so
        // callers that need a certain outcome must check it themselves.
        if (const std::optional<bool> ownWritten = AppendOwnRtfAsMarkup(markup, rtf, content)) {
            EXPECT_EQ(markup, expected) << rtf;
            EXPECT_EQ(*ownWritten, written) << rtf;
        }
    }
}

// The RTF that this program writes for plain and simply styled text is read without the reader's state; anything else
// in it, or any other head, is read by the reader. Both make the same document of it. The other head differs only in a
// blank that ends a control word.
TEST(RichText, ReadsItsOwnPlainRtfAsTheFullReadingDoes) {
    std::string otherHead(kOwnRtfHead);
    // \deff0 has six characters, so the blank lands right behind it. The meaning stays the same,
    // but the head no longer equals kOwnRtfHead, which sends the text to the full reader.
    otherHead.insert(otherHead.find("\\deff0") + 6, " ");
    const std::vector<std::string_view> pieces = {"Wort",
                                                  " ",
                                                  "\\par\n",
                                                  "\\par ",
                                                  "\\par",
                                                  "\\line\n",
                                                  "\\tab ",
                                                  "\\tab",
                                                  "\\'e4",
                                                  "\\'fc",
                                                  "\\'01",
                                                  "\\'0a",
                                                  "\\'09",
                                                  "\\\\",
                                                  "\\{",
                                                  "\\}",
                                                  "\r\n",
                                                  "\n",
                                                  "'",
                                                  "\"",
                                                  "-",
                                                  "{\\b fett}",
                                                  "{\\i\\ul kursiv}",
                                                  "{",
                                                  "}",
                                                  "\\b ",
                                                  "\\i",
                                                  "\\ul ",
                                                  "{\\b\\i\\ul ",
                                                  "\\par1 ",
                                                  "\\qr ",
                                                  "\\u8364\\'80",
                                                  "\\~",
                                                  "\\'e",
                                                  "\\-",
                                                  "\\\n",
                                                  "\\pard",
                                                  "\\linex",
                                                  "\\b0 ",
                                                  "\\plain ",
                                                  "{\\*\\bkmkstart TB01}",
                                                  "{{"};
    const std::vector<std::string_view> ends = {"}", "}\r\n", "", "} x", "}}", "}\n\n"};
    // The generator's sequence is fixed by the standard, so this seed gives the same 3000 rounds
    // on each run.
    std::mt19937 random(38);
    for (int round = 0; round < 3000; ++round) {
        std::string body;
        // Most bodies hold only what is read without the reader; some hold one piece of another kind.
        const std::size_t plainPieces = round % 4 == 0 ? pieces.size() : 29;
        // The count runs from 0 to 11 and the loop includes 0, so a body has 1 to 12 pieces.
        for (int piece = static_cast<int>(random() % 12); piece >= 0; --piece) {
            body += pieces[random() % plainPieces];
        }
        // Two rounds of three close properly with a single brace; the third draws from the six
        // endings, among them a missing brace, one too many and text behind the end.
        body += ends[round % 3 == 0 ? random() % ends.size() : 0];
        const Document own = ReadRtf(std::string(kOwnRtfHead) + body);
        // The same body is read behind both heads. The first comparison covers the document's
        // structure; the next ones cover the markup written from it and the markup written without
        // a document.
        EXPECT_EQ(ShowExactly(own), ShowExactly(ReadRtf(otherHead + body))) << body;
        EXPECT_EQ(MarkupOf(own), MarkupOf(ReadRtf(otherHead + body))) << body;
        ExpectMarkupAsOfTheReadDocument(std::string(kOwnRtfHead) + body, ReadRtf(otherHead + body));
    }
}

// RTF in this program's own plain form goes to markup as it is read; any other RTF is refused, and then the markup is
// as it was. What it appends, and what it tells, is what the document that the full reader reads of it makes.
TEST(RichText, WritesItsOwnPlainRtfAsMarkupAsItsDocumentIsWritten) {
    const std::string head(kOwnRtfHead);
    std::string otherHead = head;
    otherHead.insert(otherHead.find("\\deff0") + 6, " ");
    // The flag says whether the shortcut takes the body. Plain text, \par, \line, \tab, simple
    // bold, italic and underlined groups and bytes such as \'e4 are taken; nested groups,
    // parameters, control characters and an unclosed end are not. The literal behind \x01 is split
    // because a hex escape runs on through hex digits: "\x01b" would be the one character 0x1B.
    const struct {
        std::string_view body;  // behind the head
        bool taken;
    } cases[] = {
        {"}", true},
        {"Wort\\par\n}", true},
        {"a\\line b\\tab c\\par\nd}", true},  // the last paragraph without its mark
        {"{\\b fett} normal {\\i\\ul beides}\\par\n\\b a\\b b{\\i c}\\tab\\par\n}", true},
        {"{\\b\\i\\ul  }\\par\n}", true},
        {"\\'e4\\'fc\\'80\\'81\\'9f\\'a0 \\\\ \\{ \\}\\par\n}", true},
        {"\"x\" & 'y' <C25/30>\\par\n}", true},  // quotes, which the DA XML writer writes as they are
        {"\\par\n\\par\n}", true},               // empty paragraphs
        {"a\tb\r\nc\\line\n\\line}\r\n", true},
        {"{{\\b a}}\\par\n}", false},  // a group in a group
        {"\\qc a\\par\n}", false},     // an unknown control word
        {"\\b0 a\\par\n}", false},     // a parameter
        {"\\u8364? a\\par\n}", false},
        {"a\\'0ab\\'01c\\par\n}", false},  // control characters
        {"a\x01"
         "b}",
         false},
        {"\\~a\\-b\\\nc}", false},  // control symbols
        {"\\trowd\\cellx900 a\\cell b\\cell\\row\n}", false},
        {"{\\fonttbl{\\f1\\fswiss Arial;}}\\f1 a\\par\n}", false},
        {"{\\colortbl;\\red255\\green0\\blue0;}\\cf1 a\\par\n}", false},
        {"{\\pict\\pngblip 89504e47}\\par\n}", false},
        {"a {\\*\\bkmkstart TB01}F{\\*\\bkmkstart Feld01}x{\\*\\bkmkend Feld01}{\\*\\bkmkend TB01} b\\par\n}", false},
        {"a\\par\n", false},  // not closed
        {"a} b", false},
        {"a\\", false},
    };
    for (const auto& [body, taken] : cases) {
        const std::string rtf = head + std::string(body);
        std::string markup = "<x/>";
        // has_value is asked and not the value itself, since a taken text may still yield false.
        EXPECT_EQ(AppendOwnRtfAsMarkup(markup, rtf, MarkupContent::Detail).has_value(), taken) << body;
        // Refusal may come only after part of the body was read, as with a\par and no closing
        // brace, and even then nothing may stay behind in the output.
        EXPECT_TRUE(taken || markup == "<x/>") << body;
        // This runs for refused bodies too, where it compares nothing, and for taken ones it tries
        // the other kinds of content besides Detail.
        ExpectMarkupAsOfTheReadDocument(rtf, ReadRtf(otherHead + std::string(body)));
    }
    // Another code page, or any other head.
    for (const std::string_view rtf :
         {"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n\\'e4}", "{\\rtf1 a\\par}"}) {
        std::string markup;
        // Here the optional itself is tested: it must hold no value. The first RTF is like the
        // program's own in form but names code page 1250, under which its \'e4 could not be read
        // by the Windows-1252 table.
        EXPECT_FALSE(AppendOwnRtfAsMarkup(markup, rtf, MarkupContent::Detail)) << rtf;
    }
}

TEST(RichText, ReadsMarkup) {
    // Blanks that only indent are dropped, while a span holding one blank keeps it: a, blank, b
    // gives "a b". A span's font-weight:normal overrides the bold of its paragraph, and property
    // names match in any case. In the list that starts at 3, the second paragraph of an item gets
    // no number, the empty item prints no number but uses up 4, and the next one is 5. Nested
    // items are indented by two blanks. Cells are parted by tabs, so an empty one leaves two tabs
    // in a row.
    constexpr Case kCases[] = {
        {"<Text>\n <p>\n  <span>a</span>\n  <span> </span><span>b</span>\n </p>\n <p/></Text>", "a b¶¶"},
        {R"(<Text><p style="Font-Weight: bold;text-align:center"><span>a</span>)"
         R"(<span style="font-weight:normal;font-style:italic">b</span></p></Text>)",
         "^*b:a**i:b*¶"},
        {"<Text><span>x</span><ul><li><p><span>a</span></p></li><li><span>b</span></li></ul></Text>", "x¶- a¶- b¶"},
        {"<Text><ol start='3'><li><p>a</p><p>b</p><ul><li>c</li></ul></li><li/><li>d</li></ol><p>e</p></Text>",
         "3. a¶b¶  - c¶¶5. d¶e¶"},
        {"<Text><table><tr><td><p><span>a</span></p></td><td/><td><p><span>b</span></p><p><span>c</span></p></td>"
         "</tr><tr><th><span>d</span></th></tr></table></Text>",
         "a\t\tb¶c¶d¶"},
        {R"(<Text><p><span>a</span><TextComplement Kind="Owner" MarkLbl="7"><ComplBodyDec Value="1"/><ComplBody>)"
         "<p><span>1</span></p><p><span>2</span></p></ComplBody></TextComplement><span>b</span></p></Text>",
         "a[A7:[1↵2]]b¶"},
        {"<Style>p{}</Style><Text><span>a</span></Text><qvo:Text2>a</qvo:Text2><attachment>b</attachment>", "a"},
        // The prefix ends at the first colon: y:p is no paragraph.
        {"<Text><x:p>a</x:p><x:y:p>b</x:y:p><span>c</span></Text>", "a¶bc"},
        // Each element that has a tag, in the form this program writes and in another.
        {R"(<Text><div><span>a</span></div><Image Type="image/png">QUI=</Image><image Type="image/png">QkM=</image>)"
         "<page/><Style>x</Style><ul><li>b</li></ul><ol><li>c</li></ol><table><tr><td>d</td><th>e</th></tr></table>"
         "<p>f<br/>g</p></Text>",
         "a¶<AB><BC>§¶- b¶1. c¶d\te¶f↵g¶"},
        {"<Text><div><span>a</span></div><Image Type='image/png'>QUI=</Image><image Type='image/png'>QkM=</image>"
         "<page/><Style>x</Style><ul><li>b</li></ul><ol><li>c</li></ol><table><tr><td>d</td><th>e</th></tr></table>"
         "<p>f<br/>g</p></Text>",
         "a¶<AB><BC>§¶- b¶1. c¶d\te¶f↵g¶"},
    };
    for (const Case& test : kCases) {
        // The last two inputs differ only in the quotes around the attributes and expect the same
        // text. Double quotes are in the form that MarkupTree reads itself; single quotes are not,
        // so the library parses that one.
        EXPECT_EQ(Show(ReadDetail(test.input)), test.expected) << test.input;
    }
}

TEST(RichText, RefusesBrokenAndBottomlessMarkup) {
    // The inner p is never closed, so the end tag does not match.
    EXPECT_NE(ReadMarkup("<LblTx><p></LblTx>", MarkupKind::SingleText).error, "");
    std::string deep;
    // The first pass appends 100,000 opening tags and the second as many closing ones. The markup
    // is therefore well formed, and its depth is the only reason to refuse it.
    for (const std::string_view tag : {"<div>", "</div>"}) {
        for (int level = 0; level < 100'000; ++level) {
            deep += tag;
        }
    }
    EXPECT_NE(ReadMarkup(deep, MarkupKind::SingleText).error, "");
}

// Of the process.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a peak and never falls, so the difference of two
    // calls is the growth beyond the highest use so far and not the memory held at the moment.
    return usage.ru_maxrss / 1024;
}

TEST(RichText, BottomlessRtfKeepsItsTextInLittleMemory) {
    // Four million open groups within 50 megabytes leave about 13 bytes for each, so a reader that
    // stored its full state for each group or called itself for each would not pass.
    constexpr std::size_t kDepth = 4'000'000;
    const std::string deep = "{\\rtf1{\\b a" + std::string(kDepth, '{') + "\\i b" + std::string(kDepth, '}') + "c}d}";
    // Taken after the input is built, so that the eight megabytes of braces and the copies made
    // while joining them do not count against the reader.
    const long before = PeakMegabytes();
    // b stands in the innermost group, bold from outside and italic by its own \i. When the groups
    // close, the italic ends and c is only bold; behind the bold group d is plain. The styles must
    // come back right although the nesting is so deep.
    EXPECT_EQ(Show(ReadRtf(deep)), "*b:a**bi:b**b:c*d");
    EXPECT_LT(PeakMegabytes() - before, 50);
}

TEST(RichText, EverythingSurvivesRtfAndMarkup) {
    const Document document = ReadRtf(
        R"({\rtf1\qc{\b fett}{\i\ul  \'e4\u8804?}\line x\par\ql\par a\\b \{c\} <d> & {\*\bkmkstart TB01}Fabrikat)"
        R"({\*\bkmkstart Feld01}x\line y{\*\bkmkend Feld01} o.glw.{\*\bkmkend TB01}\par)"
        R"({\*\bkmkstart TA02}{\*\bkmkend TA02} Rest\par{\pict\jpegblip 4142}\tab z\par})");
    const std::string expected =
        "^*b:fett**iu: ä≤*↵x¶¶a\\b {c} <d> & [B01:Fabrikat[x↵y] o.glw.]¶[A02:[]] Rest¶<AB>\tz¶";
    EXPECT_EQ(Show(document), expected);
    // Written as RTF and read again, the document must show the same, with no exception for
    // completions.
    EXPECT_EQ(Show(ReadRtf(WriteRtf(document))), expected);

    // Between two completions the paragraph mark can only be written as a break.
    std::string throughMarkup = expected;
    // The search finds the mark and the completion behind it, but only the mark is replaced. Its
    // length is taken in bytes, because ¶ is two bytes in UTF-8.
    throughMarkup.replace(throughMarkup.find("¶[A02"), std::string_view("¶").size(), "↵");
    EXPECT_EQ(Show(ReadDetail(MarkupOf(document))), throughMarkup);
}

TEST(RichText, ACompletionStandsOnAPlainLineOfItsOwn) {
    const Document document = ReadRtf(
        R"({\rtf1 a {\bkmkstart TB01}F {\bkmkstart Feld01}x\par y{\bkmkend Feld01}.{\bkmkend TB01}\par\par b\par})");
    const std::vector<PlainLine> lines = ToPlainLines(document);
    // The four lines are "a ", the completion, an empty one and b. The last \par ends b and does
    // not open a fifth.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_TRUE(lines[1].isCompletion);
    // The \par inside the body has become a line feed within this one line, so a PlainLine may
    // hold several lines of text. The quotes are added by the plain form; the RTF has none.
    EXPECT_EQ(lines[1].body, "'x\ny'");
    EXPECT_EQ(ToPlainText(document), "a \nF 'x\ny'.\n\nb");
}

// Both parts, as lines and as RTF, which keeps every style, picture and completion.
std::string Show(const MarkupTexts& texts) {
    // The error comes last, behind a separator. ShowPlain builds the same layout and ends with
    // that separator, so the two agree only where the general reader reports no error.
    return Show(texts.outline) + "|" + Show(texts.detail) + "|" + WriteRtf(texts.outline) + "|" +
           WriteRtf(texts.detail) + "|" + texts.error;
}

MarkupKind KindOf(std::string_view element) {
    // A name other than Description and AddText counts as a single text, such as LblTx or BidComm.
    // Callers pick the elements first, so this does not check whether the name is a text element
    // at all.
    return element == "Description" ? MarkupKind::Description
           : element == "AddText"   ? MarkupKind::AddText
                                    : MarkupKind::SingleText;
}

// Every text element below `top` reads from the loaded tree as its markup reads; the count of those it gave up on.
int ExpectLoadedReadsAsMarkup(GaebNode top, const std::string& where) {
    // Giving up is no failure here, since an empty result tells the caller to read the markup
    // instead. The count lets a test say how often that may happen.
    int gaveUp = 0;
    for (GaebNode node = top.NextBelow(top); node; node = node.NextBelow(top)) {
        static constexpr std::string_view kTextElements[] = {"Description", "AddText", "LblTx",     "Descrip",
                                                             "COReas",      "BidComm", "ArtOutline"};
        if (std::ranges::find(kTextElements, node.Name()) == std::end(kTextElements)) {
            continue;
        }
        const MarkupKind kind = KindOf(node.Name());
        const std::optional<MarkupTexts> loaded = ReadLoadedMarkup(node.Handle(), kind);
        if (loaded) {
            // The markup that is read for comparison is written from the same node, so both
            // readings start from one tree.
            EXPECT_EQ(Show(*loaded), Show(ReadMarkup(node.Utf8Markup(), kind))) << where << ": " << node.Utf8Markup();
        }
        gaveUp += loaded ? 0 : 1;
    }
    return gaveUp;
}

TEST(RichText, ReadsALoadedTextAsItsMarkup) {
    struct LoadedCase {
        std::string_view element;
        bool readsAsMarkup;  // else the written markup holds one text where the tree has two, or blanks for controls
    };
    // In l<![CDATA[m]]> the tree holds two text nodes, but written out they become the one text
    // lm, so the loaded reading would differ and must give up. The same goes for control
    // characters, which are written as blanks. The literal behind \x02 is split because the b of
    // bold is a hex digit and would join the escape.
    constexpr LoadedCase kCases[] = {
        {"<LblTx><p style='font-weight:bold'>a<br/>b</p><p/><ul><li>c</li></ul></LblTx>", true},
        {"<Description><CompleteText><DetailTxt>\n <Text><p style='text-align:center'><span>d</span></p>"
         "<table><tr><td>e</td><td/><td><span style='font-style:italic'>f</span></td></tr></table>"
         "<p><span>g</span><image Type='image/png'>QUI=</image></p></Text><TextComplement Kind='Owner' MarkLbl='3'>"
         "<ComplCaption><span>h</span></ComplCaption><ComplBody><span>i</span></ComplBody><ComplTail/>"
         "</TextComplement></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><span>j &amp; k</span>"
         "</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>",
         true},
        {"<AddText><DetailAddText><p><span>l<![CDATA[m]]></span></p></DetailAddText></AddText>", false},
        {"<LblTx><p><span>n\x01o</span></p></LblTx>", false},
        {"<LblTx><p style='font-weight:\x02"
         "bold'><span>p</span></p></LblTx>",
         false},
    };
    for (const LoadedCase& test : kCases) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_TRUE(document.LoadBytes("<GAEB>" + std::string(test.element) + "</GAEB>")) << test.element;
        // Each case holds exactly one of the listed text elements, so the number given up is 0 or
        // 1.
        EXPECT_EQ(ExpectLoadedReadsAsMarkup(document.Root(), std::string(test.element)), test.readsAsMarkup ? 0 : 1)
            << test.element;
    }
}

TEST(RichText, ReadsTheTextsOfRealTendersFromTheLoadedTree) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const char* name : test::kDaXmlTenders) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_TRUE(document.Load(test::ReferenceSample(name))) << name;
        // No text of a real tender may fall back to its markup; otherwise the direct reading would
        // be correct but of little use.
        EXPECT_EQ(ExpectLoadedReadsAsMarkup(document.Root(), name), 0);
    }
}

// Each part of every text element below `top`, written as RTF straight from the reader, is the RTF of its document.
void ExpectRtfFlowWritesTheDocument(GaebNode top, std::string_view where) {
    for (GaebNode node = top.NextBelow(top); node; node = node.NextBelow(top)) {
        // Fewer elements than in ExpectLoadedReadsAsMarkup, but they cover the three kinds of
        // markup, with LblTx for the single text.
        if (!node.Is("Description") && !node.Is("AddText") && !node.Is("LblTx")) {
            continue;
        }
        const MarkupKind kind = KindOf(node.Name());
        // Kept in a variable of its own, so that the text is still there while `parsed` is read
        // for both parts.
        const std::string markup = node.Utf8Markup();
        const MarkupTexts texts = ReadMarkup(markup, kind);
        const ParsedMarkup parsed(markup, kind);
        for (const TextPart part : {TextPart::Outline, TextPart::Detail}) {
            // A fresh flow for each part, as Finish closes the RTF; the parse itself is shared, so
            // reading one part must not spoil the other.
            RtfFlow flow;
            std::string error;
            parsed.Read(part, flow, error);
            // A single text has no outline of its own. Its one text stands in `detail`, and asking
            // for either part must give that.
            const bool outline = part == TextPart::Outline && kind != MarkupKind::SingleText;
            EXPECT_EQ(flow.Finish(), WriteRtf(outline ? texts.outline : texts.detail)) << where << ": " << markup;
        }
    }
}

TEST(RichText, WritesRtfStraightFromTheMarkupAsFromItsDocument) {
    // Runs of one style side by side, styles and alignments that change, breaks before, inside and behind
    // paragraphs and completions, pictures, page breaks, an empty text.
    constexpr std::string_view kElements[] = {
        "<LblTx><p><span style='font-weight:bold'>a</span><span style='font-weight:bold'>b</span>c<br/></p><p/>"
        "<p style='text-align:right'>d<br/><br/></p><page/><p>e<span style='font-style:italic'>f</span></p></LblTx>",
        "<LblTx><br/><p><br/></p><span>g</span><br/></LblTx>",
        "<LblTx/>",
        // Long enough that characters that do not stand as they are come far into a run.
        "<LblTx><p>0123456789abcdefghij{k}0123456789abcdef\\0123456789abcdefghij\t0123456789abcdefghij\u00e4"
        "0123456789abcdefghijklmn</p></LblTx>",
        "<Description><CompleteText><DetailTxt><Text><p style='text-align:center'><span>h</span><br/>"
        "<TextComplement Kind='Owner' MarkLbl='x12'><ComplCaption><p>i</p><p>j<br/></p></ComplCaption>"
        "<ComplBody><span>k{l}\\m\tn</span><br/></ComplBody><ComplTail><br/><span>o</span></ComplTail>"
        "</TextComplement><br/></p><ol><li>p</li></ol><table><tr><td>q</td><td><p>r</p><p>s</p></td></tr></table>"
        "<p>t<image Type='image/png'>QUI=</image><image Type='image/gif'>QUI=</image>u\u00e4\u20ac\u0107\U0001F600</p>"
        "</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p>v<br/></p></TextOutlTxt></OutlTxt></OutlineText>"
        "</CompleteText></Description>",
    };
    for (const std::string_view element : kElements) {
        GaebDocument document(GaebSyntax::DaXml);
        // The element is loaded inside a GAEB document and written out again before it is read, so
        // the readers get markup in the form that Utf8Markup gives, not as typed above.
        ASSERT_TRUE(document.LoadBytes("<GAEB>" + std::string(element) + "</GAEB>")) << element;
        ExpectRtfFlowWritesTheDocument(document.Root(), element);
    }
}

TEST(RichText, WritesRtfStraightFromTheTextsOfRealTenders) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const char* name : test::kDaXmlTenders) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_TRUE(document.Load(test::ReferenceSample(name))) << name;
        ExpectRtfFlowWritesTheDocument(document.Root(), name);
    }
}

// Both parts of markup taken as plain, shown as Show(MarkupTexts) shows what the general reader makes of it.
std::string ShowPlain(const PlainMarkup& plain) {
    // Places 0 and 1 take the documents and 2 and 3 the RTF, by the number of the part. This
    // relies on Outline being 0 and Detail 1, and gives the order that Show(MarkupTexts) uses.
    std::string shown[4];
    for (const TextPart part : {TextPart::Outline, TextPart::Detail}) {
        DocumentBuilder builder;
        // The same Read serves two receivers, one that builds a Document and one that writes RTF.
        // It is called twice for each part, so reading must leave the taken markup as it was.
        plain.Read(part, builder);
        RtfFlow rtf;
        plain.Read(part, rtf);
        shown[static_cast<int>(part)] = Show(builder.Finish());
        shown[2 + static_cast<int>(part)] = rtf.Finish();
    }
    return shown[0] + "|" + shown[1] + "|" + shown[2] + "|" + shown[3] + "|";
}

// Whether the markup of a description is taken as plain; where it is, it reads as the general reader reads it.
bool ExpectPlainReadsAsMarkup(const std::string& markup) {
    PlainMarkup plain;
    // Refusing is a valid answer, since the general reader can take over; reading something
    // differently is not. The comparison is therefore made only for markup that was taken, and the
    // caller decides whether it should have been.
    const bool taken = plain.Take(markup, MarkupKind::Description);
    if (taken) {
        EXPECT_EQ(ShowPlain(plain), Show(ReadMarkup(markup, MarkupKind::Description))) << markup;
    }
    return taken;
}

TEST(RichText, ReadsPlainParagraphsStraightFromTheMarkup) {
    struct PlainCase {
        std::string_view texts;  // the DetailTxt and OutlineText inside CompleteText
        bool taken;
    };
    // Parts may be missing, empty or in either order, and plain text may stand in a p with or
    // without a span. An attribute, a br or a nested span leads to refusal, and so does a single
    // blank between Text and its first p. &amp;amp; is taken but &amp;#228; is not. A second
    // DetailTxt is refused even when it is empty.
    constexpr PlainCase kCases[] = {
        {"<DetailTxt><Text><p><span>Höhe bis 3,50 m</span></p><p><span>Maße</span><span> gemäß Plan</span></p>"
         "</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p><span>Mauerwerk</span></p></TextOutlTxt>"
         "</OutlTxt></OutlineText>",
         true},
        // Tabs, RTF's syntax, references, characters outside Windows-1252 and a broken sequence before a reference.
        {"<DetailTxt><Text><p><span>a\tb {c}\\d &amp; &lt;e&gt; &quot;f&apos;</span></p>"
         "<p><span>\u0107\u20ac\U0001F600 \u00a0\u00ff\u0080\u0081 \xC3&amp;\xE2\x82</span></p></Text></DetailTxt>",
         true},
        // Empty and blank paragraphs and spans; characters outside spans, whose blanks are indentation.
        {"<OutlineText><OutlTxt><TextOutlTxt><p/><p></p><p><span/><span></span></p><p><span> </span></p>"
         "<p>  a <span>b</span>\t</p><p> \t</p><p/></TextOutlTxt></OutlTxt></OutlineText>"
         "<DetailTxt><Text/></DetailTxt>",
         true},
        {"", true},
        {"<DetailTxt/><OutlineText/>", true},
        {"<DetailTxt></DetailTxt><OutlineText><OutlTxt/></OutlineText>", true},
        {"<OutlineText><OutlTxt><TextOutlTxt/></OutlTxt></OutlineText>", true},
        // Formatting, breaks, other elements, controls, other references, text between paragraphs, two details.
        {"<DetailTxt><Text><p><span style=\"font-weight:bold\">a</span></p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p style=\"text-align:center\"><span>a</span></p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p><span>a</span><br/></p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p><span>a\nb</span></p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p><span>a\x01</span></p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p><span>&#228;</span></p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p><span><span>a</span></span></p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><span>a</span></Text></DetailTxt>", false},
        {"<DetailTxt><Text> <p>a</p></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p>a</p><pre>b</pre></Text></DetailTxt>", false},
        {"<DetailTxt><Text><p>a</p></Text><TextComplement Kind=\"Owner\" MarkLbl=\"1\"/></DetailTxt>", false},
        {"<DetailTxt><Text><p>a</p></Text></DetailTxt><DetailTxt/>", false},
        {"<DetailTxt><Text><p>a</p></Text></DetailTxt><ComplTSA>Yes</ComplTSA>", false},
    };
    for (const PlainCase& test : kCases) {
        // The frame is added here, so the empty case becomes a CompleteText with nothing in it,
        // which is still taken.
        const std::string markup =
            "<Description><CompleteText>" + std::string(test.texts) + "</CompleteText></Description>";
        EXPECT_EQ(ExpectPlainReadsAsMarkup(markup), test.taken) << markup;
    }
    PlainMarkup plain;
    for (const std::string_view markup :
         {"<Description/>", "<Description ID=\"a\"><CompleteText/></Description>",
          "<Description><CompleteText/></Description> ", "<Description><OutlineText/></Description>",
          "<Description><CompleteText><DetailTxt><Text><p><span>a</span></p>"}) {
        // These fail in the frame and not in the text: no CompleteText, an attribute on
        // Description, a blank behind the end, or markup that breaks off. One object is used for
        // several attempts, so a refusal must not affect the next Take.
        EXPECT_FALSE(plain.Take(markup, MarkupKind::Description)) << markup;
    }
    // The content is as plain as that of the accepted cases; the kind alone rules it out.
    EXPECT_FALSE(plain.Take("<AddText><DetailAddText><p>a</p></DetailAddText></AddText>", MarkupKind::AddText));
}

TEST(RichText, ReadsThePlainTextsOfRealTendersStraightFromTheMarkup) {
    SKIP_WITHOUT_REFERENCE_DATA();
    int taken = 0;
    for (const char* name : test::kDaXmlTenders) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_TRUE(document.Load(test::ReferenceSample(name))) << name;
        // Starts at the root itself, and the name is tested first, so markup is written only for
        // descriptions.
        for (GaebNode node = document.Root(); node; node = node.NextBelow(document.Root())) {
            taken += node.Is("Description") && ExpectPlainReadsAsMarkup(node.Utf8Markup()) ? 1 : 0;
        }
    }
    // Without this the test would pass even if no text were ever taken and so nothing compared.
    EXPECT_GT(taken, 0);
}

TEST(RichText, EscapesEveryCharacterOfWindows1252AsItsUtf8) {
    // The upper half of the code page is tried byte by byte. Each byte stands both before and
    // behind an ASCII letter, so the change from one sort of character to the other is met in both
    // directions, and the a already in the output must stay.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const std::string ansi(1, static_cast<char>(byte));
        std::string markup = "a";
        AppendAnsiXmlEscaped(markup, ansi + "b" + ansi);
        EXPECT_EQ(markup, "a" + AnsiToUtf8(ansi) + "b" + AnsiToUtf8(ansi)) << byte;
    }
    // Texts of every byte, long runs of plain ASCII among them, as long as several pieces that the escaping writes.
    const auto oneByOne = [](std::string_view text) {
        // The slow way, one character at a time, serves as the measure for the function that
        // writes whole pieces.
        std::string markup = "a";
        for (const char c : text) {
            switch (c) {
                case '&': markup += "&amp;"; break;
                case '<': markup += "&lt;"; break;
                case '>': markup += "&gt;"; break;
                case '"': markup += "&quot;"; break;
                case '\'': markup += "&#x27;"; break;
                default:
                    // Controls are dropped except tab and line feed, so a carriage return
                    // vanishes. The cast is needed where char is signed: 0xE4 would be negative
                    // there, compare as less than a blank and be dropped.
                    if (static_cast<unsigned char>(c) >= ' ' || c == '\t' || c == '\n') {
                        AppendUtf8(markup, AnsiToUnicode(c));
                    }
            }
        }
        return markup;
    };
    std::mt19937 random(22);
    for (int round = 0; round < 5000; ++round) {
        // Lengths run from 0 to 699, so the empty text is among them.
        std::string text(random() % 700, 'x');
        for (char& c : text) {
            const unsigned kind = random() % 8;
            // One character in eight is any byte, one in eight is from the five that need
            // escaping, and the other six are lower-case letters. That leaves runs of plain ASCII
            // of very different lengths between the special ones.
            c = kind == 0   ? static_cast<char>(random() % 256)
                : kind == 1 ? "&<>\"'"[random() % 5]
                            : 'a' + random() % 26;
        }
        std::string markup = "a";
        AppendAnsiXmlEscaped(markup, text);
        // ASSERT stops at the first text that differs, where EXPECT could print thousands of them.
        ASSERT_EQ(markup, oneByOne(text)) << text;
    }
}

// Plain ASCII goes out as its bytes, the rest as UTF-8; runs of either lie between the characters replaced or dropped.
TEST(RichText, EscapesUtf16TextsAsTheirUtf8) {
    const auto oneByOne = [](std::u16string_view text) {
        // The two ranges are the halves of a surrogate pair. A character above 0xFFFF needs a high
        // unit directly followed by a low one.
        const auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
        const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
        std::string markup = "a";
        for (std::size_t index = 0; index < text.size(); ++index) {
            const char16_t unit = text[index];
            switch (unit) {
                case u'&': markup += "&amp;"; break;
                case u'<': markup += "&lt;"; break;
                case u'>': markup += "&gt;"; break;
                case u'"': markup += "&quot;"; break;
                case u'\'': markup += "&#x27;"; break;
                default:
                    if (isHigh(unit) && index + 1 < text.size() && isLow(text[index + 1])) {
                        // substr gets the old index and the increment skips the low half, so the
                        // loop goes on behind the pair. 0xD83D with 0xDE00 becomes one character
                        // of four bytes, not two.
                        markup += Utf16ToUtf8(text.substr(index++, 2));
                    } else if (!isHigh(unit) && !isLow(unit) && unit < 0xFFFE &&
                               (unit >= u' ' || unit == u'\t' || unit == u'\n')) {
                        // Reached only by a unit that stands for a character alone. A lone
                        // surrogate half, 0xFFFE, 0xFFFF and controls other than tab and line feed
                        // add nothing, as XML does not allow them.
                        markup += Utf16ToUtf8(text.substr(index, 1));
                    }
            }
        }
        return markup;
    };
    // Both halves of a pair are listed apart, so chance puts them alone, in the wrong order or
    // properly together. A proper pair has a chance of 1 in 88 * 88 = 7744 at a given place, which
    // makes about a hundred in the 5000 texts.
    constexpr char16_t kOthers[] = {u'\x01',   u'\r',  u'\t',  u'\n',  u'\x7F', u'\xE4',
                                    u'\x20AC', 0xD83D, 0xDE00, 0xFFFE, 0xFFFF};
    std::mt19937 random(38);
    for (int round = 0; round < 5000; ++round) {
        std::u16string text(random() % 300, u'x');
        for (char16_t& unit : text) {
            const unsigned kind = random() % 8;
            // As with the ANSI texts, three quarters are letters, so the special units stand
            // between runs that can go out as they are.
            unit = kind == 0   ? kOthers[random() % std::size(kOthers)]
                   : kind == 1 ? u"&<>\"'"[random() % 5]
                               : static_cast<char16_t>(u'a' + random() % 26);
        }
        std::string markup = "a";
        AppendXmlEscaped(markup, text);
        ASSERT_EQ(markup, oneByOne(text)) << Utf16ToUtf8(text);
    }
}

TEST(RichText, MarkupHoldsNothingThatXmlForbids) {
    EXPECT_EQ(MarkupOf(ReadRtf(R"({\rtf1 a\'01\u-1?\u-10179?b})"), MarkupContent::MultiLine), "<p><span>ab</span></p>");
}

}  // namespace
