#include <gmock/gmock.h>

#include <random>

#include "import/lv/xml/vunlv/vunlv_driver.h"
#include "import/lv/xml/vunlv/vunlv_plain_read.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"

namespace {

std::string Wide(const char16_t* text) {
    return text ? Utf16ToUtf8(text) : "(null)";
}

// Every node of the tree with its names, attributes and texts, one line each.
void Dump(const CVunXmlNode* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    if (node->getNodeType() != CVunXmlNode::ELEMENT_NODE) {
        out += std::to_string(node->getNodeType()) + " [" + Wide(node->getNodeValue()) + "]\n";
        return;
    }
    const auto* element = static_cast<const CVunXmlElement*>(node);
    out += Wide(element->getTagName()) + " " + Wide(element->getLocalName()) + " " + Wide(element->getNamespaceURI());
    for (std::size_t i = 0; i < element->AttributeCount(); ++i) {
        const CVunXmlAttribute& attribute = element->Attributes()[i];
        out += " @" + Wide(attribute.name->qualified) + "|" + Wide(attribute.name->local) + "|" +
               Wide(attribute.name->uri) + "=[" + Wide(attribute.value) + "]" + (attribute.specified ? "" : "?");
    }
    out += "\n";
    for (const CVunXmlNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
        Dump(child, depth + 1, out);
    }
}

struct Reading {
    bool plain = false;     // the plain reader took the file
    int xercesErrors = -1;  // -1: Xerces made no document of it
    std::string plainTree;  // what each handed out
    std::string xercesTree;
};

Reading ReadBoth(const std::filesystem::path& file) {
    Reading reading;
    CVunXmlTreeBuilder plain;
    reading.plain = VunLvReadPlain(file, plain);
    if (reading.plain && plain.Root()) {
        Dump(plain.Root(), 0, reading.plainTree);
    }
    CVunXmlTreeBuilder checked;
    reading.xercesErrors = VunLvReadChecked(file, checked);
    if (checked.Root()) {
        Dump(checked.Root(), 0, reading.xercesTree);
    }
    return reading;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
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

const std::string kWw = R"(<?xml version="1.0"?>
<VUNLV xmlns="http://vun.example/VUN-Kavro/VUNLV"><kennung>K</kennung><progsystem>P</progsystem><projekt/>
<ww><dp>93</dp><wwinfo><anfrageart>immediate needs</anfrageart><lieferwoche>53</lieferwoche><nachlass><name>N</name><multiplikator>0.5</multiplikator></nachlass><Skonto><tage>14</tage><skonto_proz>2</skonto_proz></Skonto><Skonto><datum>2026-01-31</datum><skonto_proz>3</skonto_proz></Skonto></wwinfo>
<material_position><id>m1</id><art>bedarf</art><menge>2</menge><lvoz>1</lvoz><lvoz>2</lvoz><ean>4006381333931</ean><liefertermin>2026-12-31T23:59:59</liefertermin></material_position>
<material_position><id>m2</id></material_position></ww></VUNLV>
)";

enum class Expect {
    kPlain,    // read by the plain reader as Xerces reads it
    kValid,    // valid, but read by Xerces
    kInvalid,  // refused by the schema, and so read by Xerces
};

struct Variant {
    std::string_view name;
    const std::string& base;
    std::string_view from;
    std::string_view to;
    Expect expect;
};

class PlainRead : public testing::Test {
protected:
    Reading Read(const std::string& text) { return ReadBoth(test::WriteFile(m_folder / "lv.xml", text)); }

    // What the plain reader takes, Xerces takes alike and without a fault.
    static void ExpectAsXerces(const Reading& reading, std::string_view name) {
        if (reading.plain) {
            EXPECT_EQ(reading.xercesErrors, 0) << name;
            EXPECT_EQ(reading.plainTree, reading.xercesTree) << name;
        }
    }

    test::TempDir m_folder;
};

TEST_F(PlainRead, TakesOnlyWhatTheSchemaAdmitsAndHandsItOutAsXerces) {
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
        const std::string text = variant.from.empty() ? variant.base : Replaced(variant.base, variant.from, variant.to);
        const Reading reading = Read(text);
        ExpectAsXerces(reading, variant.name);
        EXPECT_EQ(reading.plain, variant.expect == Expect::kPlain) << variant.name;
        if (variant.expect == Expect::kInvalid) {
            EXPECT_GT(reading.xercesErrors, 0) << variant.name;
        } else {
            EXPECT_EQ(reading.xercesErrors, 0) << variant.name;
        }
    }
}

// Random changes of valid files: whatever of them the plain reader takes, Xerces takes alike.
TEST_F(PlainRead, TakesNoMutantThatXercesRefuses) {
    std::mt19937 random(38);
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    constexpr std::string_view kSigns = "<>/&;#x\"'=. \t\n\r-0129aAbYN:]\xC3\xA4";
    int taken = 0;
    int left = 0;
    for (int round = 0; round < 700; ++round) {
        std::string text = round % 3 == 2 ? kWw : kLv;
        for (std::size_t changes = 1 + below(2); changes > 0; --changes) {
            const std::size_t at = below(text.size());
            switch (below(5)) {
                case 0: text.erase(at, 1 + below(8)); break;
                case 1: text.insert(at, 1, kSigns[below(kSigns.size())]); break;
                case 2: text[at] = kSigns[below(kSigns.size())]; break;
                case 3: {
                    // An element, or what lies between two tags, once more or somewhere else.
                    const std::size_t from = text.rfind('<', at);
                    const std::size_t to = text.find('<', at + 1);
                    if (from != std::string::npos && to != std::string::npos) {
                        const std::string piece = text.substr(from, to - from);
                        text.insert(below(2) ? to : text.find('<', below(text.size())) % text.size(), piece);
                    }
                    break;
                }
                default: {
                    // A digit of a number another.
                    const std::size_t digit = text.find_first_of("0123456789", at);
                    if (digit != std::string::npos) {
                        text[digit] = static_cast<char>('0' + below(10));
                    }
                }
            }
        }
        const Reading reading = Read(text);
        ExpectAsXerces(reading, text);
        (reading.plain ? taken : left) += 1;
        if (HasFailure()) {
            break;
        }
    }
    // Both ways are taken often.
    EXPECT_GT(taken, 50);
    EXPECT_GT(left, 100);
}

// Texts and tags that cross the pieces in which the file is read, and a text longer than such a piece.
TEST_F(PlainRead, ReadsALargeFileAsXerces) {
    std::string positions;
    for (int i = 0; i < 3000; ++i) {
        positions += "\r\n        <position><oz><formatiert>01." + std::to_string(1000 + i) +
                     "</formatiert></oz><beschreibung><kurztext><ascii><text>Stück\r\n" + std::string(i % 97, 'x') +
                     " &amp; ä</text></ascii></kurztext></beschreibung><menge>" + std::to_string(i) +
                     ".5</menge><einheit>m²</einheit></position>";
    }
    std::string text = Replaced(kLv, "<ausfbeschreibung", positions + "<ausfbeschreibung");
    text = Replaced(text, "<rtf>e1xydGYx</rtf>", "<rtf>" + std::string(700'000, 'r') + "</rtf>");
    const Reading reading = Read(text);
    EXPECT_TRUE(reading.plain);
    ExpectAsXerces(reading, "large");
}

// A list has no bound to the positions it holds.
TEST_F(PlainRead, TakesAListOfAnyLength) {
    std::string positions;
    for (int i = 0; i < 70'000; ++i) {
        positions += "<position><oz><formatiert>" + std::to_string(i) + "</formatiert></oz></position>";
    }
    const std::filesystem::path file =
        test::WriteFile(m_folder / "lv.xml", Replaced(kLv, "<ausfbeschreibung", positions + "<ausfbeschreibung"));
    CVunXmlTreeBuilder tree;
    EXPECT_TRUE(VunLvReadPlain(file, tree));
}

}  // namespace
