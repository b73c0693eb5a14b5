/*
 * Holds the plain reader of the format against Xerces: both read the same file, both trees are
 * dumped to text, and the dumps must be equal. The rule runs one way: what the plain reader takes,
 * Xerces must accept without an error and turn into the same tree, while a file the plain reader
 * declines is left to Xerces. The files come from a table of single changes with known outcomes,
 * from random edits of bytes and elements, and from large documents. A reader that declined
 * everything would satisfy the rule, so the tests also check that files are taken.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "import/lv/xml/vunlv/vunlv_driver.h"
#include "import/lv/xml/vunlv/vunlv_plain_read.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"

namespace {

// Writes a null pointer as a word of its own, so that a missing name or value and an empty one
// differ in the dump and a reader that confuses them is caught.
std::string Wide(const char16_t* text) {
    return text ? Utf16ToUtf8(text) : "(null)";
}

// Every node of the tree with its names, attributes and texts, one line each.
void Dump(const CVunXmlNode* node, int depth, std::string& out) {
    // The indentation makes the nesting part of the comparison: the same nodes at another depth
    // give another text.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    // Nodes other than elements are written with the number of their type, so two kinds of node
    // with the same text still differ. The brackets make blanks and line ends at the edges of a
    // text visible.
    if (node->getNodeType() != CVunXmlNode::ELEMENT_NODE) {
        out += std::to_string(node->getNodeType()) + " [" + Wide(node->getNodeValue()) + "]\n";
        return;
    }
    // Sound because the node type was checked above; other nodes have already returned.
    const auto* element = static_cast<const CVunXmlElement*>(node);
    out += Wide(element->getTagName()) + " " + Wide(element->getLocalName()) + " " + Wide(element->getNamespaceURI());
    // Attributes are written in the order in which the tree stores them, so both readers must
    // agree on that order too.
    for (std::size_t i = 0; i < element->AttributeCount(); ++i) {
        const CVunXmlAttribute& attribute = element->Attributes()[i];
        // The question mark sets apart an attribute that is not marked as specified, so the two
        // readers must also agree on that flag.
        out += " @" + Wide(attribute.name->qualified) + "|" + Wide(attribute.name->local) + "|" +
               Wide(attribute.name->uri) + "=[" + Wide(attribute.value) + "]" + (attribute.specified ? "" : "?");
    }
    out += "\n";
    // Children follow in document order. The recursion goes as deep as the elements are nested.
    for (const CVunXmlNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
        Dump(child, depth + 1, out);
    }
}

// What both readers made of one file. The trees are kept as text, so they can be compared and
// printed after the builders and their nodes are gone.
struct Reading {
    bool plain = false;     // the plain reader took the file
    int xercesErrors = -1;  // -1: Xerces made no document of it
    std::string plainTree;  // what each handed out
    std::string xercesTree;
};

// Reads the file twice, each time into a builder of its own, so that nothing of the plain reading
// can reach the other tree. The dumps are made in here because the nodes are reached through the
// builders, which end with this function.
Reading ReadBoth(const std::filesystem::path& file) {
    Reading reading;
    CVunXmlTreeBuilder plain;
    reading.plain = VunLvReadPlain(file, plain);
    // The plain reader may give up in the middle of a file, so its tree is dumped only if it took
    // the whole; otherwise plainTree stays empty.
    if (reading.plain && plain.Root()) {
        Dump(plain.Root(), 0, reading.plainTree);
    }
    CVunXmlTreeBuilder checked;
    // Xerces reads the file whatever the plain reader said, since the tests also need its verdict
    // on declined files.
    reading.xercesErrors = VunLvReadChecked(file, checked);
    if (checked.Root()) {
        Dump(checked.Root(), 0, reading.xercesTree);
    }
    return reading;
}

// Changes the first occurrence only. A piece that is not found fails the test instead of passing
// the text on in silence, because a variant that changes nothing would prove nothing.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    // EXPECT and not ASSERT, because the latter returns without a value and so cannot stand in a
    // function that returns a string. The line below therefore has to cope with a failed search
    // itself.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A file that uses most of what the schema admits.
const std::string kLv = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<VUNLV xmlns="http://vun.example/VUN-Kavro/VUNLV">
  <kennung>VUN-Kavro XML</kennung>
  <progsystem>P</progsystem>
  <quelle><datei>a.x86</datei><erstellt_am>2026-03-02T00:00:00</erstellt_am></quelle>
  <projekt><name>Halle</name><beschreibung/><waehrung>EUR</waehrung><auftraggeber><name>A</name><strasse>S</strasse><plz>1</plz><ort>O</ort></auftraggeber><baubeginn>2024-02-29</baubeginn></projekt>
  <vorbemerkung><kurztext><ascii><text>V</text></ascii></kurztext></vorbemerkung>
  <lv>
    <dp>86</dp>
    <lvinfo><lvname>01</lvname><lvbezeichnung>Halle</lvbezeichnung><lvdatum>2026-12-30</lvdatum><ozmaske><gaeb90>11PPPP</gaeb90></ozmaske><anz_epanteile>2</anz_epanteile><bez_epanteil1 typ="Wages">Lohn</bez_epanteil1><bez_epanteil2>Stoff</bez_epanteil2><summen><summe>10.00</summe><nachlass_proz>1.5</nachlass_proz><summe_nach_nachlass>9.85</summe_nach_nachlass><mwst>19.00</mwst></summen></lvinfo>
    <gruppe>
      <oz><formatiert>01</formatiert></oz>
      <bezeichnung><rtf>e1xydGYx</rtf><ascii><text>Rohbau</text></ascii></bezeichnung>
      <art><grund/></art>
      <positionsliste>
        <hinweistext id="h1"><beschreibung><langtext><unicode><text>Hinweis &amp; mehr &lt;b&gt; &#xE4;&#228;</text></unicode></langtext></beschreibung></hinweistext>
        <position>
          <oz><formatiert>01.0010</formatiert></oz>
          <art><kein_alternativ/><bedarf_mit_gb></bedarf_mit_gb></art>
          <beschreibung ID="0f8fad5b-d9cb-469f-a165-70867728950e"><stlnr>1</stlnr><kurztext><ascii><text>
            Wand   streichen<br/>  zweite Zeile</text><bild typ='image/png'>iVBORw0=</bild></ascii></kurztext></beschreibung>
          <menge>-12.500</menge>
          <einheit>m²</einheit>
          <ep>4.5</ep><ep_anteil1>2</ep_anteil1><ep_anteil2/>
          <gb>56.25</gb>
          <pauschal>No</pauschal>
          <unterbeschreibung><nr>1</nr><menge>1</menge><ep>2.000</ep><ep_anteil1>1</ep_anteil1></unterbeschreibung>
          <unterbeschreibung><nr>99</nr></unterbeschreibung>
        </position>
        <ausfbeschreibung id="a1"><nr>0</nr><bezeichnung>A</bezeichnung></ausfbeschreibung>
        <zuschlagsposition><oz><formatiert>01.0020</formatiert></oz><zuschlagsart>Liste</zuschlagsart><zuschlagsliste><oz><formatiert>01.0010</formatiert></oz><teilmenge>1</teilmenge></zuschlagsliste><zuschlag_proz>5</zuschlag_proz></zuschlagsposition>
      </positionsliste>
    </gruppe>
    <gruppe><oz><formatiert>02</formatiert></oz><bezeichnung/><summen><summe/><summe_pauschal>3</summe_pauschal></summen></gruppe>
  </lv>
</VUNLV>
)";

// The second sample, with ww in place of lv: it brings identifiers as element content, dates with
// a time and repeated elements. The variants look for pieces of this text literally and change the
// first match, so an edit here can break or redirect them. The text starts right behind the
// bracket because an XML declaration must be the very first thing in a file.
const std::string kWw = R"(<?xml version="1.0"?>
<VUNLV xmlns="http://vun.example/VUN-Kavro/VUNLV"><kennung>K</kennung><progsystem>P</progsystem><projekt/>
<ww><dp>93</dp><wwinfo><anfrageart>immediate needs</anfrageart><lieferwoche>53</lieferwoche><nachlass><name>N</name><multiplikator>0.5</multiplikator></nachlass><Skonto><tage>14</tage><skonto_proz>2</skonto_proz></Skonto><Skonto><datum>2026-01-31</datum><skonto_proz>3</skonto_proz></Skonto></wwinfo>
<material_position><id>m1</id><art>bedarf</art><menge>2</menge><lvoz>1</lvoz><lvoz>2</lvoz><ean>4006381333931</ean><liefertermin>2026-12-31T23:59:59</liefertermin></material_position>
<material_position><id>m2</id></material_position></ww></VUNLV>
)";

// What a variant must lead to. Between kValid and kInvalid the plain reader behaves alike, it
// declines; the verdict of Xerces tells the two apart.
enum class Expect {
    kPlain,    // read by the plain reader as Xerces reads it
    kValid,    // valid, but read by Xerces
    kInvalid,  // refused by the schema, and so read by Xerces
};

// One change to one of the samples: the first occurrence of from becomes to. An empty from leaves
// the sample as it is. The members are views and a reference, so they must point at literals and
// at the constants above, which outlive the table.
struct Variant {
    std::string_view name;
    const std::string& base;
    std::string_view from;
    std::string_view to;
    Expect expect;
};

class PlainRead : public testing::Test {
protected:
    // Writes to the same file name on each call, so a failing text must be reported by the test
    // itself; the next call replaces it.
    Reading Read(const std::string& text) { return ReadBoth(test::WriteFile(m_folder / "lv.xml", text)); }

    // What the plain reader takes, Xerces takes alike and without a fault.
    static void ExpectAsXerces(const Reading& reading, std::string_view name) {
        // A declined file passes here without any check, so a test that relies on this function
        // has to make sure in another way that files are taken at all.
        if (reading.plain) {
            EXPECT_EQ(reading.xercesErrors, 0) << name;
            EXPECT_EQ(reading.plainTree, reading.xercesTree) << name;
        }
    }

    test::TempDir m_folder;
};

// Goes through single changes whose outcome is known and checks both verdicts, so it also notices
// when the plain reader begins to decline a kind of file it used to take.
TEST_F(PlainRead, TakesOnlyWhatTheSchemaAdmitsAndHandsItOutAsXerces) {
    // Some rows mark a border. Four umlauts fit einheit though they are eight bytes, while the
    // five characters of the row "maximal length" do not: characters count, not bytes. 1234.56 has
    // too many digits for mwst, but 19000.0 is valid because a trailing zero does not count in the
    // value; the plain reader declines it all the same and leaves it to Xerces, as it does with
    // 56.2500. 2000-02-29 is a date, as 2000 is divisible by 400, and 2026-02-29 is none.
    const Variant variants[] = {
        {"lv", kLv, "", "", Expect::kPlain},
        {"ww", kWw, "", "", Expect::kPlain},
        {"no declaration", kLv, R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)", "", Expect::kPlain},
        {"byte order mark", kLv, "<?xml", "\xEF\xBB\xBF<?xml", Expect::kPlain},
        {"line ends", kLv, "\n    <dp>", "\r\n    <dp>", Expect::kPlain},
        {"line ends in text", kLv, "\n            Wand", "\r\n            Wand\r", Expect::kPlain},
        {"normalised string", kLv, "<name>Halle</name>", "<name>\tHal\r\nle&#10;</name>", Expect::kPlain},
        {"empty", kLv, "<rtf>e1xydGYx</rtf><ascii><text>Rohbau</text></ascii>", "<rtf></rtf><ascii></ascii>",
         Expect::kPlain},
        {"pieces of text", kLv, "<text>Rohbau</text>", "<text>  <br/>Roh<br/><br/>bau\n</text>", Expect::kPlain},
        {"bracket", kLv, "Rohbau", "Roh]]bau]", Expect::kPlain},
        {"leap day", kWw, "2026-01-31", "2000-02-29", Expect::kPlain},
        {"zuschlag choice", kWw, "<multiplikator>0.5</multiplikator>", "<zuschlag_abs>-1</zuschlag_abs>",
         Expect::kPlain},
        {"width", kLv, "<einheit>m²</einheit>", "<einheit>ÄÖÜß</einheit>", Expect::kPlain},
        {"blanks in the tags", kLv, "<bild typ='image/png'>", "<bild\n typ = 'image/png' >", Expect::kPlain},

        {"comment", kLv, "<dp>", "<!-- c --><dp>", Expect::kValid},
        {"character data", kLv, "<rtf>e1xydGYx</rtf>", "<rtf><![CDATA[e1xy]]></rtf>", Expect::kValid},
        {"processing instruction", kLv, "<lv>", "<lv><?pi x?>", Expect::kValid},
        {"other encoding", kLv, "UTF-8", "ISO-8859-1", Expect::kValid},
        {"prefix", kWw, "<projekt/>", "<v:projekt xmlns:v=\"http://vun.example/VUN-Kavro/VUNLV\"/>", Expect::kValid},
        {"schema location", kWw, "<VUNLV ",
         "<VUNLV xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"http://vun.example/VUN-Kavro/VUNLV VUNLV.xsd\" ",
         Expect::kValid},
        {"collapsed blanks", kLv, "<lvdatum>2026-12-30</lvdatum>", "<lvdatum> 2026-12-30\n</lvdatum>", Expect::kValid},
        {"trailing zeros", kLv, "<gb>56.25</gb>", "<gb>56.2500</gb>", Expect::kValid},
        {"plus", kLv, "<gb>56.25</gb>", "<gb>+56.25</gb>", Expect::kValid},
        {"tab in a value", kLv, "id=\"h1\"", "id=\"h1\t\"", Expect::kValid},
        {"far plane", kLv, "zweite Zeile", "zweite \xF0\x9F\x98\x80", Expect::kValid},

        {"order", kLv, "<menge>-12.500</menge>\n          <einheit>m²</einheit>",
         "<einheit>m²</einheit>\n          <menge>-12.500</menge>", Expect::kInvalid},
        {"required element", kLv, "<oz><formatiert>01.0010</formatiert></oz>", "", Expect::kInvalid},
        {"twice", kLv, "<pauschal>No</pauschal>", "<pauschal>No</pauschal><pauschal>No</pauschal>", Expect::kInvalid},
        {"too often", kWw, "</Skonto></wwinfo>",
         "</Skonto><Skonto><tage>1</tage><skonto_proz>2</skonto_proz></Skonto>"
         "<Skonto><tage>1</tage><skonto_proz>2</skonto_proz></Skonto></wwinfo>",
         Expect::kInvalid},
        {"choice twice", kLv, "<summe_pauschal>3</summe_pauschal>",
         "<nachlass_abs>1</nachlass_abs><summe_pauschal>3</summe_pauschal>", Expect::kInvalid},
        {"sequence cut", kLv, "<summe_nach_nachlass>9.85</summe_nach_nachlass>", "", Expect::kInvalid},
        {"empty choice", kLv, "<art><grund/></art>", "<art/>", Expect::kInvalid},
        {"required attribute", kLv, " id=\"a1\"", "", Expect::kInvalid},
        {"undeclared attribute", kLv, "<stlnr>", "<stlnr x='1'>", Expect::kInvalid},
        {"attribute enumeration", kLv, "image/png", "image/bmp", Expect::kInvalid},
        {"enumeration", kLv, "<pauschal>No</pauschal>", "<pauschal>no</pauschal>", Expect::kInvalid},
        {"enumeration blank", kWw, "<art>bedarf</art>", "<art>bedarf </art>", Expect::kInvalid},
        {"fraction digits", kLv, "<ep>4.5</ep>", "<ep>4.5001</ep>", Expect::kInvalid},
        {"total digits", kLv, "<mwst>19.00</mwst>", "<mwst>1234.56</mwst>", Expect::kInvalid},
        {"total digits written", kLv, "<mwst>19.00</mwst>", "<mwst>19000.0</mwst>", Expect::kValid},
        {"no number", kLv, "<gb>56.25</gb>", "<gb>5e1</gb>", Expect::kInvalid},
        {"no integer digits", kLv, "<gb>56.25</gb>", "<gb>-</gb>", Expect::kInvalid},
        {"no date", kWw, "2026-01-31", "2026-02-29", Expect::kInvalid},
        {"month", kWw, "2026-01-31", "2026-13-01", Expect::kInvalid},
        {"short date", kWw, "2026-01-31", "2026-1-31", Expect::kInvalid},
        {"hour", kWw, "2026-12-31T23:59:59", "2026-12-31T24:59:59", Expect::kInvalid},
        {"week", kWw, "<lieferwoche>53</lieferwoche>", "<lieferwoche>54</lieferwoche>", Expect::kInvalid},
        {"positive", kWw, "<tage>14</tage>", "<tage>0</tage>", Expect::kInvalid},
        {"integer range", kLv, "<nr>99</nr>", "<nr>100</nr>", Expect::kInvalid},
        {"maximal length", kLv, "<einheit>m²</einheit>", "<einheit>m²²²²</einheit>", Expect::kInvalid},
        {"text where none", kLv, "<art><grund/></art>", "<art><grund>x</grund></art>", Expect::kInvalid},
        {"text between elements", kLv, "<dp>86</dp>", "x<dp>86</dp>", Expect::kInvalid},
        {"element in a value", kLv, "<lvname>01</lvname>", "<lvname>0<br/>1</lvname>", Expect::kInvalid},
        {"identifier twice", kLv, " id=\"a1\"", " id=\"h1\"", Expect::kInvalid},
        {"identifier twice in elements", kWw, "<id>m2</id>", "<id>m1</id>", Expect::kInvalid},
        {"identifier no name", kLv, " id=\"a1\"", " id=\"1a\"", Expect::kInvalid},
        {"unknown element", kLv, "<lvdatum>", "<lvtag/><lvdatum>", Expect::kInvalid},
        {"other namespace", kLv, "<lvdatum>", "<lvdatum xmlns='http://vun.example/other'/><lvdatum>", Expect::kInvalid},
        {"content at the end", kWw, "</ww></VUNLV>", "</ww><lv/></VUNLV>", Expect::kInvalid},
    };
    for (const Variant& variant : variants) {
        // An empty from must not reach Replaced: it would be found at the start and to would be
        // inserted there.
        const std::string text = variant.from.empty() ? variant.base : Replaced(variant.base, variant.from, variant.to);
        const Reading reading = Read(text);
        ExpectAsXerces(reading, variant.name);
        // Checked in both directions: a variant taken against expectation fails, and so does one
        // declined that should be taken.
        EXPECT_EQ(reading.plain, variant.expect == Expect::kPlain) << variant.name;
        if (variant.expect == Expect::kInvalid) {
            // The count must be above 0, so a file of which Xerces made no document, reported as
            // -1, passes neither here nor in the branch below. The variants must therefore stay
            // well-formed.
            EXPECT_GT(reading.xercesErrors, 0) << variant.name;
        } else {
            EXPECT_EQ(reading.xercesErrors, 0) << variant.name;
        }
    }
}

// Random changes of valid files: whatever of them the plain reader takes, Xerces takes alike.
TEST_F(PlainRead, TakesNoMutantThatXercesRefuses) {
    // A fixed seed repeats the same changes on each run. The generator is fixed by the standard
    // but the distribution is not, so another standard library may produce other files.
    std::mt19937 random(38);
    // Draws from 0 to n - 1. The argument must not be 0, as n - 1 would then wrap round to the
    // largest value.
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // Mostly signs that mean something in markup, numbers or white space. The last two bytes form
    // one letter in UTF-8 but are drawn singly, so a change can also leave half a letter.
    constexpr std::string_view kSigns = "<>/&;#x\"'=. \t\n\r-0129aAbYN:]\xC3\xA4";
    int taken = 0;
    int left = 0;
    for (int round = 0; round < 700; ++round) {
        // Every third round starts from kWw, the others from kLv.
        std::string text = round % 3 == 2 ? kWw : kLv;
        // One or two small changes: with more, hardly a file would remain that the plain reader
        // takes, and only those are compared.
        for (std::size_t changes = 1 + below(2); changes > 0; --changes) {
            const std::size_t at = below(text.size());
            switch (below(5)) {
                // An erase that reaches beyond the end is cut off there. Two changes remove at
                // most sixteen bytes of a sample, so the text never becomes empty and below always
                // has a range.
                case 0: text.erase(at, 1 + below(8)); break;
                case 1: text.insert(at, 1, kSigns[below(kSigns.size())]); break;
                case 2: text[at] = kSigns[below(kSigns.size())]; break;
                case 3: {
                    // An element, or what lies between two tags, once more or somewhere else.
                    const std::size_t from = text.rfind('<', at);
                    const std::size_t to = text.find('<', at + 1);
                    // Near the start or the end there may be no bracket on one side; such a draw
                    // changes nothing.
                    if (from != std::string::npos && to != std::string::npos) {
                        const std::string piece = text.substr(from, to - from);
                        // Either directly behind the original or before a bracket picked at
                        // random. If no bracket follows the random place, find returns npos, and
                        // the remainder by the size turns that into some valid position, so insert
                        // does not throw.
                        text.insert(below(2) ? to : text.find('<', below(text.size())) % text.size(), piece);
                    }
                    break;
                }
                default: {
                    // A digit of a number another.
                    const std::size_t digit = text.find_first_of("0123456789", at);
                    // There may be no digit from here to the end. The new digit may equal the old
                    // one, in which case the text stays as it was.
                    if (digit != std::string::npos) {
                        text[digit] = static_cast<char>('0' + below(10));
                    }
                }
            }
        }
        const Reading reading = Read(text);
        // The whole text serves as the name, so a failure prints the file that caused it.
        ExpectAsXerces(reading, text);
        (reading.plain ? taken : left) += 1;
        // Stops at the first failing file, since each failure prints a whole document and two
        // trees.
        if (HasFailure()) {
            break;
        }
    }
    // Both ways are taken often.
    EXPECT_GT(taken, 50);
    // Of 700 rounds more than 50 must be taken and more than 100 declined. Without the first bound
    // the comparison could run on next to nothing, and without the second the changes would be too
    // tame.
    EXPECT_GT(left, 100);
}

// The elements of a file by where they begin and end, found by their tags alone.
struct Span {
    std::size_t begin = 0;
    // Stays 0 while no end tag has been found, by which Elements recognises what was never closed.
    std::size_t end = 0;  // behind the end tag
    std::size_t contentBegin = 0;
    std::size_t contentEnd = 0;
    std::size_t nameEnd = 0;  // behind the name in the start tag
    bool leaf = true;         // holds no element
};

// Scans for angle brackets and does not parse, so it also copes with texts that earlier changes
// have broken. The result is ordered by start tag. An end tag closes the innermost open element
// whatever its name, so renamed or crossing tags still give usable spans.
std::vector<Span> Elements(const std::string& text) {
    std::vector<Span> spans;
    // Holds indices and not pointers, because spans moves its elements when it grows.
    std::vector<std::size_t> open;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t close = text.find('>', at);
        // A bracket with nothing behind it, or a tag that is never closed, ends the scan; what was
        // found up to there is still used.
        if (close == std::string::npos || at + 1 >= text.size()) {
            break;
        }
        const char kind = text[at + 1];
        // Declarations, comments and processing instructions are passed over and are no elements.
        if (kind == '?' || kind == '!') {
            continue;
        }
        if (kind == '/') {
            if (!open.empty()) {
                Span& span = spans[open.back()];
                span.contentEnd = at;
                span.end = close + 1;
                open.pop_back();
            }
            continue;
        }
        // Any element inside, even an empty one such as br, makes the parent no leaf, so its
        // content is not replaced as a single value.
        if (!open.empty()) {
            spans[open.back()].leaf = false;
        }
        Span span;
        span.begin = at;
        span.nameEnd = text.find_first_of(" \t\r\n/>", at + 1);
        // For an empty tag both content positions lie behind the tag. A br at 10 has its name end
        // at 13 and its content begin, content end and end at 15, so inserting at the content puts
        // text behind the element and not into it.
        if (text[close - 1] == '/') {
            span.end = span.contentBegin = span.contentEnd = close + 1;
            spans.push_back(span);
            continue;
        }
        span.contentBegin = close + 1;
        open.push_back(spans.size());
        spans.push_back(span);
    }
    // Removed only now, because the indices in open refer to places in spans as long as the scan
    // runs.
    std::erase_if(spans, [](const Span& span) { return span.end == 0; });
    return spans;
}

// Changes that writers and editors make to a file, and values at and beyond the limits of the schema's types.
class Mutator {
public:
    // The seed settles the draws of the whole run. The state carries on from one file to the next,
    // so a single round can be repeated only by running the rounds before it too.
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    // Takes the text by value and applies one to three changes. It stops once the text is empty,
    // since Change draws a position below its size, and there is none in an empty text.
    std::string Mutate(std::string text) {
        for (std::size_t changes = 1 + Below(3); changes > 0 && !text.empty(); --changes) {
            Change(text);
        }
        return text;
    }

private:
    // The argument must be above 0, as n - 1 would wrap otherwise.
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
    // Takes the table as an array, so its length is deduced and a new row is drawn without a count
    // to adjust.
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

    // One table for contents and attribute values alike, so a date may land in a number and a name
    // in a date. Many rows come in pairs on both sides of a border, such as 53 and 54, 99 and 100
    // or the two days of February. The rows are inserted unescaped: "&amp;" arrives as a reference
    // and the comment as a comment.
    static constexpr std::string_view kValues[] = {"",
                                                   " ",
                                                   "\t",
                                                   "0",
                                                   "-0",
                                                   "+0",
                                                   "+1",
                                                   "1.",
                                                   ".5",
                                                   "-.5",
                                                   "1e3",
                                                   "00000000000001",
                                                   "99999999999",
                                                   "9999999999999",
                                                   "99999999999999",
                                                   "1.000000",
                                                   "1.0000000",
                                                   "0.0000001",
                                                   "12345678.9",
                                                   "-1234567890.12",
                                                   "1,5",
                                                   "0x1",
                                                   "NaN",
                                                   "INF",
                                                   "2026-02-29",
                                                   "2024-02-29",
                                                   "0000-01-01",
                                                   "0001-01-01",
                                                   "9999-12-31",
                                                   "10000-01-01",
                                                   "-2026-01-01",
                                                   "2026-12-31Z",
                                                   "2026-12-31+01:00",
                                                   "2026-12-31T00:00:00",
                                                   "2026-12-31T24:00:00",
                                                   "2026-12-31T23:59:60",
                                                   "2026-12-31T23:59:59.5",
                                                   "2026-12-31T23:59:59Z",
                                                   "2026-12-31T23:59:59+14:00",
                                                   "2026-1-1",
                                                   "Yes",
                                                   "No",
                                                   "yes",
                                                   " Yes",
                                                   "Yes ",
                                                   "80",
                                                   "80 ",
                                                   " 80",
                                                   "86",
                                                   "93",
                                                   "0",
                                                   "6",
                                                   "7",
                                                   "53",
                                                   "54",
                                                   "99",
                                                   "100",
                                                   "9999",
                                                   "10000",
                                                   "999999999",
                                                   "1000000000",
                                                   "&#x41;",
                                                   "&#65;",
                                                   "&amp;",
                                                   "&lt;",
                                                   "&gt;",
                                                   "&quot;",
                                                   "&apos;",
                                                   "&#13;",
                                                   "&#10;",
                                                   "&#9;",
                                                   "&#0;",
                                                   "&#xD800;",
                                                   "&#xFFFE;",
                                                   "&#x1F600;",
                                                   "&nbsp;",
                                                   "&unknown;",
                                                   "<![CDATA[x]]>",
                                                   "<![CDATA[]]>",
                                                   "<!--c-->",
                                                   "<?pi x?>",
                                                   "a\tb",
                                                   "a\r\nb",
                                                   "a\rb",
                                                   " a  b ",
                                                   "\xC3\xA4",
                                                   "\xF0\x9F\x98\x80",
                                                   "\xC3",
                                                   "\xC0\x80",
                                                   "\xED\xA0\x80",
                                                   "\xEF\xBF\xBE",
                                                   "\x7F",
                                                   "\x01",
                                                   "]]>",
                                                   "]",
                                                   "]]",
                                                   "iVBORw0=",
                                                   "==",
                                                   "a==b",
                                                   "m1",
                                                   "1a",
                                                   "_a",
                                                   "a:b",
                                                   "a b",
                                                   "h1",
                                                   "a1",
                                                   "image/png",
                                                   "image/bmp",
                                                   "Wages",
                                                   "Liste",
                                                   "info",
                                                   "fixed",
                                                   "immediate needs",
                                                   "immediate  needs",
                                                   "normal",
                                                   "lump",
                                                   "\xC2\xA0",
                                                   "\xE2\x80\xA8",
                                                   "\xC2\x85"};
    // The last row needs its length spelled out. Built from the literal alone, the view would end
    // before the zero byte and be empty.
    static constexpr std::string_view kInserts[] = {"<!-- c -->",
                                                    "<?pi x?>",
                                                    "<![CDATA[x]]>",
                                                    " ",
                                                    "\n",
                                                    "\r",
                                                    "\t",
                                                    "&#32;",
                                                    "&#10;",
                                                    "x",
                                                    "&amp;",
                                                    "<br/>",
                                                    "<x/>",
                                                    "\xEF\xBB\xBF",
                                                    "<!DOCTYPE VUNLV>",
                                                    "<?xml version=\"1.0\"?>",
                                                    "</",
                                                    ">",
                                                    std::string_view("\0", 1)};
    // Each row starts with a blank because it is inserted right behind the element's name; without
    // the blank it would lengthen the name.
    static constexpr std::string_view kAttributes[] = {
        " id=\"X1\"",
        " ID=\"abc\"",
        " typ=\"image/png\"",
        " typ=\"Wages\"",
        " xsi:nil=\"true\"",
        " xmlns=\"\"",
        " xmlns=\"http://vun.example/VUN-Kavro/VUNLV\"",
        " xmlns:v=\"http://vun.example/VUN-Kavro/VUNLV\"",
        " foo=\"1\"",
        " xml:lang=\"de\"",
        " xml:space=\"preserve\"",
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"tgOZ\"",
        " id='m1'",
        " id=\"a b\"",
        " ID=\"0123456789012345678901234567890123456\"",
        " typ=\"\""};

    // Makes one change, drawn from fourteen, to the text in place. The text must not be empty.
    void Change(std::string& text) {
        // Scanned anew for each change, because the one before has moved the positions.
        const std::vector<Span> spans = Elements(text);
        // Where no element is left, one bit of a random byte is flipped, so that the round still
        // changes something.
        if (spans.empty()) {
            text[Below(text.size())] ^= static_cast<char>(1 << Below(8));
            return;
        }
        const Span& span = spans[Below(spans.size())];
        // May be the same element, or lie within the first or around it; the cases below have to
        // allow for that.
        const Span& other = spans[Below(spans.size())];
        // Copied before the text changes, since the positions hold for the unchanged text only.
        const std::string element = text.substr(span.begin, span.end - span.begin);
        switch (Below(14)) {
            case 0: text.erase(span.begin, span.end - span.begin); break;
            // Puts a copy right behind the original, which tries the bounds on repetition and
            // brings identifiers in twice.
            case 1: text.insert(span.end, element); break;
            // Moves the element. If one of the two contains the other, or both are the same,
            // neither branch applies and the text stays as it is.
            case 2:
                // Before another element, or after it.
                if (other.begin >= span.end) {
                    // The target lies behind, so the insertion comes first and leaves the front
                    // positions valid. An element from 100 to 120 moved to 300 is inserted there,
                    // erased at 100, and ends up at 280.
                    const std::size_t to = Below(2) ? other.begin : other.end;
                    text.insert(to, element);
                    text.erase(span.begin, element.size());
                } else if (other.end <= span.begin) {
                    // The target lies in front, so the order is reversed: erasing first leaves the
                    // earlier positions valid, while inserting first would shift the element about
                    // to be erased.
                    text.erase(span.begin, element.size());
                    text.insert(Below(2) ? other.begin : other.end, element);
                }
                break;
            case 3:
            case 4:
                if (span.leaf) {
                    // Replaces the whole content. Cases 3 and 4 share this branch, which makes a
                    // changed value twice as likely as most other changes.
                    text.replace(span.contentBegin, span.contentEnd - span.contentBegin, LimitValue());
                } else {
                    // In an element with children the value becomes stray content before the first
                    // child and nothing is removed.
                    text.insert(span.contentBegin, std::string(Pick(kValues)));
                }
                break;
            case 5: {
                // An attribute added, or one removed.
                const auto [quote, closing] = FirstValue(text, span);
                if (closing != std::string::npos && Below(2)) {
                    // Removes from behind the name up to and including the closing quote, thus the
                    // blank, the name and the value of the first attribute. Attributes behind it
                    // remain.
                    text.erase(span.nameEnd, closing + 1 - span.nameEnd);
                } else {
                    // The element may already have an attribute of this name; the file is then not
                    // well-formed.
                    text.insert(span.nameEnd, std::string(Pick(kAttributes)));
                }
                break;
            }
            case 6: {
                // An attribute's value another.
                const auto [quote, closing] = FirstValue(text, span);
                if (closing != std::string::npos) {
                    std::string value(Pick(kValues));
                    // Takes out the quote that encloses the value, which would otherwise end it
                    // early. The other kind of quote may stay.
                    std::erase(value, text[quote]);
                    text.replace(quote + 1, closing - quote - 1, value);
                }
                break;
            }
            case 7: {
                // Something between two tags or inside a value.
                const std::size_t at = Below(2) ? (Below(2) ? span.begin : span.end) : span.contentBegin;
                // Half of the draws hit the start of the content, a quarter each the places before
                // and behind the element.
                text.insert(at, std::string(Pick(kInserts)));
                break;
            }
            // Both tags are renamed together, so the file stays well-formed and the change tests
            // the names and not the nesting.
            case 8: {
                // The element under the name of another, or with a prefix.
                const std::string name = text.substr(span.begin + 1, span.nameEnd - span.begin - 1);
                std::string renamed = text.substr(other.begin + 1, other.nameEnd - other.begin - 1);
                const bool selfClosing = span.contentBegin == span.end;
                // One draw in three adds a prefix instead, bound to the same namespace, so the
                // element keeps its meaning and only its spelling changes.
                if (Below(3) == 0) {
                    renamed = "v:" + name;
                    const std::size_t root = text.find("<VUNLV") + 6;
                    // If the root is not found, npos + 6 wraps round to 5 and the first test
                    // catches it. The second leaves out the root itself, whose begin lies 6 before
                    // this position.
                    if (root < 6 || span.begin < root) {
                        break;
                    }
                    if (!selfClosing) {
                        // The end tag first, then the start tag, then the declaration in the root:
                        // working from back to front keeps the positions still to be used valid.
                        // The 2 skips the bracket and the slash of the end tag.
                        text.replace(span.contentEnd + 2, name.size(), renamed);
                    }
                    text.replace(span.begin + 1, name.size(), renamed);
                    text.insert(root, " xmlns:v=\"http://vun.example/VUN-Kavro/VUNLV\"");
                    break;
                }
                if (!selfClosing) {
                    text.replace(span.contentEnd + 2, name.size(), renamed);
                }
                text.replace(span.begin + 1, name.size(), renamed);
                break;
            }
            // Cuts the file off at a random place, possibly down to nothing, which ends the loop
            // in Mutate.
            case 9: text.resize(Below(text.size())); break;
            case 10: {
                // The declaration or what stands before the root.
                static constexpr std::string_view kHeads[] = {
                    "",
                    "\xEF\xBB\xBF",
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n",
                    "<?xml version=\"1.1\"?>",
                    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>",
                    "<?xml version='1.0' encoding='UTF-16'?>",
                    "<!DOCTYPE VUNLV [<!ENTITY e \"x\">]>\n",
                    " ",
                    "<?xml  version = \"1.0\"   ?>",
                    "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>",
                    "<!-- c -->"};
                const std::size_t root = text.find("<VUNLV");
                if (root != std::string::npos) {
                    // Either replaces what stands before the root or is put in front of it; the
                    // latter can leave two declarations, or something ahead of the declaration.
                    text.replace(0, Below(2) ? root : 0, std::string(Pick(kHeads)));
                }
                break;
            }
            case 11:
                // A value edited in place, which keeps most of them valid: a digit another, or a character more.
                if (span.leaf && span.contentEnd > span.contentBegin) {
                    // An empty leaf was left out above, so the range drawn from is never 0.
                    const std::size_t at = span.contentBegin + Below(span.contentEnd - span.contentBegin);
                    static constexpr std::string_view kEdits = "0123456789 -.x\xC3\xA4\t";
                    // Digit for digit keeps the length of a number or date, so many such files
                    // stay valid and reach the comparison.
                    if (text[at] >= '0' && text[at] <= '9') {
                        text[at] = static_cast<char>('0' + Below(10));
                    } else {
                        // Inserts a single byte, which from the two-byte letter in the table is
                        // half a character.
                        text.insert(at, 1, kEdits[Below(kEdits.size())]);
                    }
                }
                break;
            // The two draws left over flip one bit anywhere in the file, in tags and texts alike.
            default: text[Below(text.size())] ^= static_cast<char>(1 << Below(8)); break;
        }
    }

    // Where the value of the first attribute of the element's start tag opens and closes; npos where it has none.
    static std::pair<std::size_t, std::size_t> FirstValue(const std::string& text, const Span& span) {
        constexpr std::pair<std::size_t, std::size_t> kNone{std::string::npos, std::string::npos};
        const std::size_t tagEnd = text.find('>', span.begin);
        const std::size_t quote = text.find_first_of("\"'", span.nameEnd);
        // With no quote at all the first test holds, since npos is not below the end of the tag.
        // The second asks for an equals sign before the quote, without which the quote belongs to
        // no attribute.
        if (quote >= tagEnd || text.find('=', span.nameEnd) > quote) {
            return kNone;
        }
        const std::size_t closing = text.find(text[quote], quote + 1);
        // The value must close within the tag with the same kind of quote. A value that itself
        // holds a closing angle bracket is treated as none, as the tag's end was found by that
        // bracket.
        return closing < tagEnd ? std::pair{quote, closing} : kNone;
    }

    // A value for a leaf: one of the table, or one of a length at a limit of the schema's.
    std::string LimitValue() {
        // Two draws in three take a row of the table, the rest build a text of a chosen length.
        if (Below(3) > 0) {
            return std::string(Pick(kValues));
        }
        // Mostly pairs of neighbours such as 15 and 16 or 40 and 41, so that a text just within a
        // limit is tried as well as one just beyond it.
        static constexpr std::size_t kLengths[] = {4,  5,  15, 16, 20, 21, 25, 26,  30,  31, 36,
                                                   37, 40, 41, 55, 56, 60, 61, 100, 101, 300};
        const std::size_t length = Pick(kLengths);
        // The length counts repetitions, each of which is one character to a parser but up to five
        // bytes in the file: 5 times "&amp;" is 25 bytes and 5 characters. A reader that measured
        // bytes would show itself here.
        static constexpr std::string_view kFills[] = {"x", "\xC3\xA4", " ", "\t", "&amp;", "\xE2\x82\xAC", "9"};
        const std::string_view fill = Pick(kFills);
        std::string value;
        for (std::size_t i = 0; i < length; ++i) {
            value += fill;
        }
        return value;
    }

    std::mt19937 m_random;
};

// Files changed in the ways of Mutator, from our own and from those in the folder that VUNLV_MUTATION_SEEDS names:
// whatever of them the plain reader takes, Xerces takes alike and reads alike. VUNLV_MUTATION_ROUNDS sets how many.
TEST_F(PlainRead, TakesNoChangedFileThatXercesRefusesOrReadsOtherwise) {
    // The two samples are always among the seeds, so the test also works without any setting in
    // the environment.
    std::vector<std::string> seeds{kLv, kWw};
    if (const char* folder = std::getenv("VUNLV_MUTATION_SEEDS")) {
        // The order of the entries is not specified, so which file a round starts from can differ
        // between folders with the same content. A folder that cannot be opened throws and fails
        // the test.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".xml") {
                seeds.push_back(test::ReadFile(entry.path()));
            }
        }
    }
    const char* rounds = std::getenv("VUNLV_MUTATION_ROUNDS");
    // Without a setting 200 rounds are run. A text that is no number gives 0 rounds, and the last
    // check then fails, as 0 is not above 0.
    const int total = rounds ? std::atoi(rounds) : 200;
    const char* seedText = std::getenv("VUNLV_MUTATION_SEED");
    // The default seed is fixed, so runs without a setting repeat each other; another seed
    // explores other changes.
    Mutator mutator(seedText ? static_cast<std::uint32_t>(std::atol(seedText)) : 3838U);
    int taken = 0;
    for (int round = 0; round < total; ++round) {
        const std::string text = mutator.Mutate(seeds[static_cast<std::size_t>(round) % seeds.size()]);
        const Reading reading = Read(text);
        // Compared here and not by ExpectAsXerces, so that a mismatch prints the file once and not
        // two whole trees, and the run goes on to find further ones.
        if (reading.plain && (reading.xercesErrors != 0 || reading.plainTree != reading.xercesTree)) {
            ADD_FAILURE() << "round " << round << ": " << reading.xercesErrors << " errors\n"
                          << (text.size() < 20000 ? text : text.substr(0, 20000));
            // Keeps the complete file, which the message cuts after 20000 bytes and the next round
            // overwrites in the temporary folder.
            if (const char* keep = std::getenv("VUNLV_MUTATION_KEEP")) {
                test::WriteFile(std::filesystem::path(keep) / ("mismatch-" + std::to_string(round) + ".xml"), text);
            }
        }
        taken += reading.plain ? 1 : 0;
    }
    if (rounds) {
        std::cerr << taken << " of " << total << " taken by the plain reader\n";
    }
    // More than one file in twenty must be taken, for 200 rounds at least 11, as declined files
    // are not compared.
    EXPECT_GT(taken, total / 20);
}

// Texts and tags that cross the pieces in which the file is read, and a text longer than such a piece.
TEST_F(PlainRead, ReadsALargeFileAsXerces) {
    std::string positions;
    for (int i = 0; i < 3000; ++i) {
        // The run of 0 to 96 letters gives neighbouring positions different lengths, so the
        // borders between pieces fall on changing places: in tags, in references, in the two bytes
        // of an umlaut or between the carriage return and the line feed.
        positions += "\r\n        <position><oz><formatiert>01." + std::to_string(1000 + i) +
                     "</formatiert></oz><beschreibung><kurztext><ascii><text>Stück\r\n" + std::string(i % 97, 'x') +
                     " &amp; ä</text></ascii></kurztext></beschreibung><menge>" + std::to_string(i) +
                     ".5</menge><einheit>m²</einheit></position>";
    }
    // Set before the first ausfbeschreibung, which lies inside the list of positions and behind
    // the existing one.
    std::string text = Replaced(kLv, "<ausfbeschreibung", positions + "<ausfbeschreibung");
    // One text of 700,000 characters, to be put together from several pieces and still handed out
    // as Xerces does.
    text = Replaced(text, "<rtf>e1xydGYx</rtf>", "<rtf>" + std::string(700'000, 'r') + "</rtf>");
    const Reading reading = Read(text);
    // Required separately, because the comparison below checks nothing if the plain reader has
    // declined.
    EXPECT_TRUE(reading.plain);
    ExpectAsXerces(reading, "large");
}

// A list has no bound to the positions it holds.
TEST_F(PlainRead, TakesAListOfAnyLength) {
    std::string positions;
    // 70,000 is more than the 65,535 that a 16-bit counter can hold, so a reader that counted
    // repetitions in one would be noticed here.
    for (int i = 0; i < 70'000; ++i) {
        positions += "<position><oz><formatiert>" + std::to_string(i) + "</formatiert></oz></position>";
    }
    const std::filesystem::path file =
        test::WriteFile(m_folder / "lv.xml", Replaced(kLv, "<ausfbeschreibung", positions + "<ausfbeschreibung"));
    CVunXmlTreeBuilder tree;
    // Only the verdict matters here, so Xerces is not asked and no tree is dumped.
    EXPECT_TRUE(VunLvReadPlain(file, tree));
}

}  // namespace
