// The content of a loaded file: header, totals, the identification of a standard service description and the elements
// of the body, into the records.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <xercesc/framework/psvi/XSValue.hpp>

#include "base/number_text.h"
#include "lvmodel/values/date_time.h"
#include "lvmodel/values/oz_value.h"
#include "onorm/a2063/import_context.h"
#include "platform/os/code_page.h"

using onorm_xml::Cut;
using onorm_xml::TrimXmlSpace;
using onorm_xml::U16;
using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

// getLocalName is null for nodes made without a namespace, so the node name stands in. The view
// points into the node's own string and is valid as long as the document.
std::u16string_view LocalName(const DOMNode* node) {
    const char16_t* name = node->getLocalName() ? node->getLocalName() : node->getNodeName();
    return name ? std::u16string_view(name) : std::u16string_view();
}

// Blanks and line breaks between tags are text nodes in the DOM, so the first child is often no
// element; they and comments are passed over.
const DOMElement* FirstChildElement(const DOMNode* node) {
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
            return static_cast<const DOMElement*>(child);
        }
    }
    return nullptr;
}

const DOMElement* NextSiblingElement(const DOMNode* node) {
    for (const DOMNode* sibling = node->getNextSibling(); sibling; sibling = sibling->getNextSibling()) {
        if (sibling->getNodeType() == DOMNode::ELEMENT_NODE) {
            return static_cast<const DOMElement*>(sibling);
        }
    }
    return nullptr;
}

// As atoi: a sign and the digits that follow it; 0 where there are none.
int ToInt(std::u16string_view text) {
    // Text without a number becomes 0, which the callers' range check reports where their minimum
    // is 1.
    const std::string ansi = Utf16ToAnsi(TrimXmlSpace(text));
    return VunStrToInt(ansi);
}

// The whole text has to be a number: an optional sign, digits and at most one point, with at least
// one digit on either side of it. "5." and ".5" pass; "", "-", "1e3" and "1,5" do not. Blanks are
// not allowed, so callers trim first.
bool IsDecimal(std::u16string_view text) {
    std::size_t at = !text.empty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    std::size_t digits = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at, ++digits) {
    }
    if (at < text.size() && text[at] == u'.') {
        for (++at; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at, ++digits) {
        }
    }
    return digits > 0 && at == text.size();
}

// The elements at which NextStop halts. Pos takes each stop it does not test by name for a
// position, so a name added here needs a branch there, and CountElements counts it.
constexpr std::u16string_view kStops[] = {
    u"hg", u"og", u"lg", u"ulg", u"grundtextnr", u"grundtext", u"ungeteilteposition", u"folgeposition", u"position"};

bool IsStop(const DOMNode* element) {
    return std::ranges::count(kStops, LocalName(element)) > 0;
}

// The walk does not look inside the properties of groups and positions.
bool IsOpaque(const DOMNode* element) {
    // hg-eigenschaften and og-eigenschaften are not in this list: the walk passes through them
    // like through any other element.
    const std::u16string_view name = LocalName(element);
    return name == u"pos-eigenschaften" || name == u"lg-eigenschaften" || name == u"ulg-eigenschaften";
}

// Ties the name of the child element of the root to the code that Header puts into wLvArt and
// m_docKind.
struct LvKind {
    std::u16string_view element;
    std::uint16_t code;
};

// Header compares these codes by size as well, as in art >= kLvAngebot, so their numeric order
// matters and not just that they differ.
constexpr LvKind kLvKinds[] = {
    {u"entwurfs-lv", kLvEntwurf},
    {u"kostenschaetzungs-lv", kLvKostenschaetzung},
    {u"ausschreibungs-lv", kLvAusschreibung},
    {u"angebots-lv", kLvAngebot},
    {u"alternativangebots-lv", kLvAlternativangebot},
    {u"abaenderungsangebot-lv", kLvAbaenderungsangebot},
    {u"vertrags-lv", kLvVertrag},
    {u"abrechnungs-lv", kLvAbrechnung},
    {u"zusatzangebots-lv", kLvZusatzangebot},
    {u"vertragsanpassungs-lv", kLvVertragsanpassung},
};

// Ties the name of a structure element to its code and to the mask text from which Header builds
// m_mask.
struct Structure {
    std::u16string_view element;
    std::uint16_t code;
    const char* mask;
};

// Header takes the entry at index 2 for a file with the root onlb, so the order of the entries
// must be kept.
constexpr Structure kStructures[] = {
    {u"gliederung-hg", kGliederungHg, "aabbccddQQII"},
    {u"gliederung-og", kGliederungOg, "aabbccQQII"},
    {u"gliederung-lg", kGliederungLg, "aabbQQII"},
    {u"gliederung-posfrei", kGliederungPosfrei, "QQQQQQQQQQQQ"},
};

}  // namespace

// ---- Element readers ----

const DOMElement* COnrmXmlImp::ChildElement(const Element* parent, std::u16string_view name, bool mandatory) {
    // A missing parent gives null without a message. Callers can so read on through an element
    // that is absent, and a missing mandatory element is told once and not again for each of its
    // children.
    if (!parent) {
        return nullptr;
    }
    // Direct children alone are searched, and the first of the name is taken; further ones of the
    // same name go unnoticed.
    for (const DOMElement* child = FirstChildElement(parent); child; child = NextSiblingElement(child)) {
        if (LocalName(child) == name) {
            return child;
        }
    }
    if (mandatory) {
        // The message is tied to the parent, as there is no element of its own to point to.
        AddError(parent, u"Das Element " + std::u16string(name) + u" fehlt.");
    }
    return nullptr;
}

std::u16string COnrmXmlImp::AttributeText(const Element* element, std::u16string_view name, bool mandatory) {
    // Xerces wants a string that ends in a null character, which a view does not promise.
    const std::u16string key(name);
    // A missing attribute and an empty one both give an empty text; only the missing one is told,
    // and only where it is mandatory.
    if (!element || !element->hasAttribute(key.c_str())) {
        if (element && mandatory) {
            AddError(element, u"Das Attribut " + key + u" fehlt.");
        }
        return {};
    }
    return element->getAttribute(key.c_str());
}

bool COnrmXmlImp::ReadText(const Element* parent, std::u16string_view name, bool mandatory, std::u16string& target,
                           std::size_t limit) {
    // Cleared first, so that a missing element leaves no older text in the target.
    target.clear();
    const Element* child = ChildElement(parent, name, mandatory);
    if (child) {
        // A text longer than the limit is shortened without a message.
        target = Cut(VunXmlGetText(child), limit);
    }
    // Tells whether the element is there, not whether it has text; callers choose between
    // alternative elements by this.
    return child != nullptr;
}

bool COnrmXmlImp::ReadIntElement(const Element* parent, std::u16string_view name, bool mandatory, int& target,
                                 int minimum, int maximum) {
    // Without the element the target keeps its value, so callers hand in a field that already
    // holds its default.
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    target = ToInt(VunXmlGetText(child));
    // A value out of range is reported but stays in the target, and the call still returns true
    // because the element was found.
    if (target < minimum || target > maximum) {
        AddError(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
    }
    return true;
}

bool COnrmXmlImp::ReadIntAttribute(const Element* element, std::u16string_view name, bool mandatory, int& target,
                                   int minimum, int maximum) {
    if (!element || !element->hasAttribute(std::u16string(name).c_str())) {
        // Called for its message alone: it tells of the missing attribute if that is mandatory.
        AttributeText(element, name, mandatory);
        return false;
    }
    target = ToInt(AttributeText(element, name, mandatory));
    if (target < minimum || target > maximum) {
        AddError(element, U16("Unzulässiger Wert im Attribut ") + std::u16string(name) + u".");
    }
    return true;
}

// Returns the place of the text among `choices`, or -1 if the element is missing or its text is
// none of them. Callers use the number, so the order of their list has a meaning. Case counts in
// the comparison.
int COnrmXmlImp::ReadChoice(const Element* parent, std::u16string_view name, bool mandatory,
                            std::initializer_list<std::u16string_view> choices) {
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return -1;
    }
    const std::u16string_view value = TrimXmlSpace(VunXmlGetText(child));
    const auto found = std::ranges::find(choices, value);
    if (found == choices.end()) {
        AddError(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
        return -1;
    }
    return static_cast<int>(found - choices.begin());
}

bool COnrmXmlImp::ReadNumber(const Element* parent, std::u16string_view name, bool mandatory,
                             VunOnrmXmlBetrag& target) {
    target = {};
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    const std::u16string_view value = TrimXmlSpace(VunXmlGetText(child));
    // An empty element is no error: the call returns true, but bGesetzt stays false and tells that
    // no value was given.
    if (value.empty()) {
        return true;
    }
    // A comma is no decimal sign here, and what it is meant as cannot be known: the estimator must see it.
    std::string ansi = Utf16ToAnsi(value);
    // "1,5" is read as 15 and reported, because IsDecimal below tests the text with its comma;
    // without erasing it, reading would end at the comma.
    std::erase(ansi, ',');
    const double number = LeadingDouble(ansi);
    // Beyond this no amount of an LV is meant, and a double no longer holds its cents: such a value is not taken.
    constexpr double kLargest = 1e15;
    const bool held = std::isfinite(number) && std::abs(number) < kLargest;
    if (!IsDecimal(value) || !held) {
        AddError(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
    }
    // A number that was reported for its form alone is still kept; one that is not finite or
    // reaches 1e15 leaves 0 and bGesetzt false.
    target.dWert = held ? number : 0;
    target.bGesetzt = held;
    return true;
}

bool COnrmXmlImp::ReadPrice(const Element* parent, std::u16string_view name, bool mandatory, VunOnrmXmlPreis& target) {
    target = {};
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    // Set as soon as the element is there. Whether a part has a value is told by the bGesetzt of
    // that part.
    target.bGesetzt = true;
    ReadNumber(child, u"preisanteil1", false, target.Preisanteil1);
    ReadNumber(child, u"preisanteil2", false, target.Preisanteil2);
    ReadNumber(child, u"gesamt", true, target.Gesamt);
    return true;
}

bool COnrmXmlImp::ReadDate(const Element* parent, std::u16string_view name, bool mandatory, std::u16string& target,
                           bool withTime) {
    target.clear();
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    // Copied into a string, since getActualValue needs a null character at the end.
    const std::u16string value(TrimXmlSpace(VunXmlGetText(child)));
    LvDateTime date;
    if (!value.empty()) {
        xercesc::XSValue::Status status = xercesc::XSValue::st_Init;
        // getActualValue hands its result over to the caller, hence the unique_ptr, and gives null
        // for text that is not of the type. The type follows withTime: a date without a time is no
        // valid dateTime.
        const std::unique_ptr<xercesc::XSValue> parsed(xercesc::XSValue::getActualValue(
            value.c_str(), withTime ? xercesc::XSValue::dt_dateTime : xercesc::XSValue::dt_date, status));
        if (parsed) {
            const auto& when = parsed->fData.fValue.f_datetime;
            // Without a time its fields are set to 0 and not taken from the parser; with one,
            // fractions of a second are cut off.
            date = LvDateTime::FromOleDate({when.f_year, when.f_month, when.f_day, withTime ? when.f_hour : 0,
                                            withTime ? when.f_min : 0, withTime ? static_cast<int>(when.f_second) : 0});
        }
        // One message serves both cases: text that did not parse, and a parsed date that
        // LvDateTime leaves empty.
        if (date.IsEmpty()) {
            AddError(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
        }
    }
    if (withTime) {
        std::string iso(date.FormatIso());
        iso[10] = ' ';
        target = U16(iso);
    } else {
        target = U16(date.GetIsoDate());
    }
    return true;
}

void COnrmXmlImp::ReadCommunication(const Element* parent, VunOnrmXmlKommunikation& target) {
    const Element* data = ChildElement(parent, u"kommunikation", false);
    // The target is not cleared here, so it has to come from a record that the caller has just
    // emptied.
    if (!data) {
        return;
    }
    target.bGesetzt = true;
    // Town, postal code and country are mandatory within an address, but the address itself may be
    // missing; so they are asked for inside this branch.
    if (const Element* address = ChildElement(data, u"adresse", false)) {
        target.bAdresse = true;
        ReadText(address, u"strasse", false, target.szStrasse, 60);
        ReadText(address, u"ort", true, target.szOrt, 60);
        ReadText(address, u"plz", true, target.szPlz, 10);
        ReadText(address, u"land", true, target.szLand, 3);
    }
    ReadText(data, u"telefon", false, target.szTelefon, 30);
    ReadText(data, u"fax", false, target.szFax, 30);
    ReadText(data, u"email", false, target.szEmail, 80);
    ReadText(data, u"www", false, target.szWww, 255);
    ReadText(data, u"zusatzinfo", false, target.szZusatzinfo, 80);
}

void COnrmXmlImp::ReadFirma(const Element* parent, std::u16string_view name, bool mandatory, VunOnrmXmlFirma& target) {
    const Element* element = ChildElement(parent, name, mandatory);
    if (!element) {
        return;
    }
    target.bGesetzt = true;
    // A firm is tried first, and a person is looked for only without one. bFirma tells the two
    // apart afterwards, since the name of either ends in szName.
    if (const Element* firm = ChildElement(element, u"firma", false)) {
        target.bFirma = true;
        ReadText(firm, u"name", true, target.szName, 60);
        ReadCommunication(firm, target.Kommunikation);
        // The contact person has fields of its own, including its own communication data, so
        // nothing of the firm is overwritten.
        if (const Element* contact = ChildElement(firm, u"kontaktperson", false)) {
            ReadText(contact, u"nachname", true, target.szKontaktNachname, 60);
            ReadText(contact, u"vorname", false, target.szKontaktVorname, 60);
            ReadCommunication(contact, target.KontaktKommunikation);
        }
    } else if (const Element* person = ChildElement(element, u"person", false)) {
        ReadText(person, u"nachname", true, target.szName, 60);
        ReadText(person, u"vorname", false, target.szVorname, 60);
        ReadCommunication(person, target.Kommunikation);
    } else {
        // bGesetzt is already true at this point, though neither a firm nor a person was found.
        AddError(element, u"Element firma oder person erwartet.");
    }
}

void COnrmXmlImp::ReadSums(const Element* parent, std::u16string_view name, VunOnrmXmlSumme& target) {
    const Element* sums = ChildElement(parent, name, false);
    if (!sums) {
        return;
    }
    target.bGesetzt = true;
    ReadPrice(sums, u"summe", true, target.Summe);
    if (const Element* discount = ChildElement(sums, u"nachlass", false)) {
        // Discounts come as percentages of the two price shares or as one of the sum. ReadNumber
        // returns whether the element exists, so a pa1-prozent makes pa2-prozent mandatory, and
        // summe-prozent is then not looked at.
        if (ReadNumber(discount, u"pa1-prozent", false, target.Pa1Prozent)) {
            ReadNumber(discount, u"pa2-prozent", true, target.Pa2Prozent);
        } else if (!ReadNumber(discount, u"summe-prozent", false, target.SummeProzent)) {
            AddError(discount, u"Element pa1-prozent oder summe-prozent erwartet.");
        }
        ReadPrice(discount, u"ergebnis", true, target.Ergebnis);
    }
    ReadPrice(sums, u"summe-inkl-na", true, target.SummeInklNa);
}

void COnrmXmlImp::ReadTotals(const Element* element) {
    // Emptied first, because the shares below are added to m_vat and the next free entry is taken
    // from its size.
    m_totals = {};
    m_vat.clear();
    ReadNumber(element, u"summe-des-lv", true, m_totals.SummeDesLv);
    ReadNumber(element, u"summe-nachlaesse", true, m_totals.SummeNachlaesse);
    ReadNumber(element, u"gesamtpreis", true, m_totals.Gesamtpreis);
    if (const Element* vat = ChildElement(element, u"ust", false)) {
        ReadNumber(vat, u"ustsatz", true, m_totals.UstSatz);
        ReadNumber(vat, u"ustbetrag", true, m_totals.UstBetrag);
    } else if (const Element* shares = ChildElement(element, u"ustanteile", true)) {
        for (const DOMElement* share = FirstChildElement(shares); share; share = NextSiblingElement(share)) {
            const std::u16string name(LocalName(share));
            if (name != u"ustanteil") {
                AddError(shares, u"Element " + name + u" unbekannt.");
                continue;
            }
            // The schema allows ten rates, one for each code.
            const std::size_t n = m_vat.size();
            // Keeps the writes below within the arrays of the record, whatever number of shares
            // the file has.
            if (n == kOnrmXmlVatShares) {
                AddError(shares, U16("Mehr als 10 Elemente ustanteil; das weitere wird übergangen."));
                continue;
            }
            ReadNumber(share, u"netto", true, m_totals.Netto[n]);
            ReadNumber(share, u"ustsatz", true, m_totals.UstSatzAnteil[n]);
            ReadNumber(share, u"ustbetrag", true, m_totals.UstBetragAnteil[n]);
            ReadNumber(share, u"brutto", true, m_totals.Brutto[n]);
            int code = 0;
            ReadIntAttribute(share, u"ustkennzeichen", true, code, 0, 9);
            // Pairs the code with its rate, so that ReadPositionProperties can later find the rate
            // of a position by its code.
            m_vat.emplace_back(code, m_totals.UstSatzAnteil[n].dWert);
        }
        m_totals.nUstAnteile = static_cast<int>(m_vat.size());
    }
    ReadNumber(element, u"angebotspreis", true, m_totals.Angebotspreis);
}

void COnrmXmlImp::ReadPriceMethod(const Element* parent) {
    const int method = ReadChoice(parent, u"preiserstellungsverfahren", true,
                                  {u"Preisangebotsverfahren", u"Preisaufschlags- und -nachlassverfahren"});
    // ReadChoice gives -1, 0 or 1, which becomes 0, 1 or 2: 0 stands for a method that is missing
    // or unknown.
    m_priceMethod = static_cast<std::uint16_t>(method + 1);
}

void COnrmXmlImp::ReadOriginMark(const Element* parent, std::u16string& target) {
    const int mark = ReadChoice(parent, u"herkunftskennzeichen", false, {u"+", u"Z"});
    // A missing or unknown mark, -1, becomes an empty text.
    target = mark == 0 ? u"+" : mark == 1 ? u"Z" : u"";
}

void COnrmXmlImp::CollectLinks(const Element* parent) {
    // Adds to m_links without clearing it; Header and Pos empty the list before they read an
    // element.
    const Element* links = ChildElement(parent, u"grafiklinks", false);
    for (const DOMElement* link = links ? FirstChildElement(links) : nullptr; link; link = NextSiblingElement(link)) {
        if (LocalName(link) == u"grafiklink") {
            // A link without linkid is reported and still takes its place in the list, with an
            // empty text.
            m_links.push_back(AttributeText(link, u"linkid", true));
        }
    }
}

// ---- Header ----

bool COnrmXmlImp::Header(VunOnrmXmlHeader& header) {
    header = {};
    // The slots and links belong to the element read last, so those of an earlier call must go
    // before anything else is read.
    slot1.Reset();
    slot2.Reset();
    m_links.clear();
    m_linkIndex = 0;
    if (!m_root) {
        return AddFailure(u"XML-Dokument ist nicht inititalisiert.");
    }
    const std::u16string_view rootName = LocalName(m_root);
    if (rootName != u"onlv" && rootName != u"onlb") {
        return AddFailure(U16("Datei ist kein Leistungsverzeichnis nach der ÖNORM A 2063."));
    }
    // Shared by both kinds of file, whose metadaten element has the same form.
    const auto readMeta = [&] {
        const Element* meta = ChildElement(m_root, u"metadaten", true);
        ReadDate(meta, u"erstelltam", true, header.szErstelltAm, true);
        ReadText(meta, u"dateiname", true, header.szDateiname, 60);
        ReadText(meta, u"programmsystem", true, header.szProgrammsystem, 60);
        ReadText(meta, u"programmversion", true, header.szProgrammversion, 60);
    };
    // Sets the structure in the header and in the context together. Pos later formats each number
    // with m_mask, so the mask has to be known before the walk.
    const auto setStructure = [&](const Structure& structure) {
        m_structure = structure.code;
        m_mask = LvOzMask::FromMaskText(structure.mask);
        header.wLvGliederung = structure.code;
        header.szOzMaske = Cut(AnsiToUtf16(m_mask.ToMaskText()), 12);
    };
    const auto finish = [&] {
        // CountElements looks for lv-summe below m_kindElement, so finish has to run after that
        // element is found.
        header.nAnzahlElemente = CountElements();
        m_firstPending = true;
        return true;
    };

    // In an onlb file the lg-liste serves both as kind and as structure element, so Pos walks it
    // like a bill. Its own data are not read here but by LbKenndaten.
    if (rootName == u"onlb") {
        header.wLvArt = m_docKind = kLvLeistungsbeschreibung;
        readMeta();
        m_kindElement = m_structureElement = ChildElement(m_root, u"lg-liste", true);
        if (!m_kindElement) {
            return false;
        }
        setStructure(kStructures[2]);
        return finish();
    }

    readMeta();
    if (const Element* discounts = ChildElement(m_root, u"zugelassenenachlaesse", false)) {
        if (ChildElement(discounts, u"aufsummen", false)) {
            header.bAufSummen = true;
        } else if (ChildElement(discounts, u"aufpreisanteile", false)) {
            header.bAufPreisanteile = true;
        } else {
            AddError(discounts, u"Element aufsummen oder aufpreisanteile erwartet.");
        }
        const Element* levels = ChildElement(discounts, u"hierarchiestufen", true);
        // If hierarchiestufen is missing, `levels` is null, each search below finds nothing, and
        // all five flags are false with a single message.
        header.bAufLvSumme = ChildElement(levels, u"auflvsumme", false);
        header.bAufHgSummen = ChildElement(levels, u"aufhgsummen", false);
        header.bAufOgSummen = ChildElement(levels, u"aufogsummen", false);
        header.bAufLgSummen = ChildElement(levels, u"auflgsummen", false);
        header.bAufUlgSummen = ChildElement(levels, u"aufulgsummen", false);
    }

    // Cleared before the search, so that Pos refuses to read when no known kind is found. The
    // first matching child of the root ends the loop.
    m_kindElement = nullptr;
    for (const DOMElement* child = FirstChildElement(m_root); child && !m_kindElement;
         child = NextSiblingElement(child)) {
        const auto kind = std::ranges::find(kLvKinds, LocalName(child), &LvKind::element);
        if (kind != std::end(kLvKinds)) {
            m_kindElement = child;
            header.wLvArt = m_docKind = kind->code;
        }
    }
    if (!m_kindElement) {
        return AddFailure(u"Die Art des Leistungsverzeichnisses kann nicht ermittelt werden.");
    }
    const std::uint16_t art = header.wLvArt;
    // In a contract or a settlement these numbers may be given; in an alternative or amending
    // offer the one of that kind must be. The flag so both opens the two branches and makes the
    // attribute optional.
    const bool optionalNumbers = art == kLvVertrag || art == kLvAbrechnung;
    if (art == kLvAlternativangebot || optionalNumbers) {
        ReadIntAttribute(m_kindElement, u"alternativangebotsnummer", !optionalNumbers, header.nAlternativangebotsnummer,
                         1, 99);
    }
    if (art == kLvAbaenderungsangebot || optionalNumbers) {
        ReadIntAttribute(m_kindElement, u"abaenderungsangebotsnummer", !optionalNumbers,
                         header.nAbaenderungsangebotsnummer, 1, 99);
    }
    if (art == kLvZusatzangebot) {
        ReadIntAttribute(m_kindElement, u"zusatzangebotslvnummer", true, header.nZusatzangebotsLvNummer, 1, 999);
    }
    if (art == kLvVertragsanpassung) {
        ReadIntAttribute(m_kindElement, u"vertragsanpassungslvnummer", true, header.nVertragsanpassungsLvNummer, 1,
                         999);
    }

    // Missing kenndaten are reported, but reading goes on, because the elements can be found
    // without them.
    if (const Element* data = ChildElement(m_kindElement, u"kenndaten", true)) {
        ReadText(data, u"lvcode", true, header.szLvCode, 60);
        ReadText(data, u"vorhaben", true, header.szVorhaben, 60);
        ReadText(data, u"lvbezeichnung", true, header.szLvBezeichnung, 60);
        ReadFirma(data, u"auftraggeber", true, header.Auftraggeber);
        ReadFirma(data, u"vergebendestelle", false, header.VergebendeStelle);
        ReadFirma(data, u"lversteller", false, header.LvErsteller);
        ReadDate(data, u"bearbeitungsstand", false, header.szBearbeitungsstand, false);
        if (const Element* model = ChildElement(data, u"preisanteilmodell", true)) {
            if (const Element* shares = ChildElement(model, u"preisanteile", false)) {
                header.bPreisanteile = true;
                if (const Element* names = ChildElement(shares, u"preisanteilbez", false)) {
                    ReadText(names, u"preisanteil1bez", true, header.szPreisanteil1Bez, 10);
                    ReadText(names, u"preisanteil2bez", true, header.szPreisanteil2Bez, 10);
                } else {
                    // Price shares without names of their own get these default names.
                    header.szPreisanteil1Bez = u"Lohn";
                    header.szPreisanteil2Bez = u"Sonstiges";
                }
            } else if (!ChildElement(model, u"keinepreisanteile", false)) {
                AddError(model, u"Element preisanteile oder keinepreisanteile erwartet.");
            }
        }
        ReadText(data, u"wkz", true, header.szWkz, 3);
        if (art == kLvKostenschaetzung) {
            ReadDate(data, u"preisbasis", true, header.szPreisbasis, false);
        } else if (art >= kLvAusschreibung) {
            const bool basis = ReadDate(data, u"preisbasis", false, header.szPreisbasis, false);
            const bool deadline = ReadDate(data, u"angebotsfrist", false, header.szAngebotsfrist, true);
            // Exactly one of the two is allowed. The results are equal if both are there or both
            // are missing, and either case is an error.
            if (basis == deadline) {
                AddError(data, u"Element preisbasis oder angebotsfrist erwartet.");
            }
        }
        // From here on the data depend on the order of the codes: a bidder from kLvAngebot on, an
        // order code from kLvVertrag on.
        if (art >= kLvAngebot) {
            ReadFirma(data, u"bieter_auftragnehmer", true, header.BieterAuftragnehmer);
            ReadIntElement(data, u"bieternummer", false, header.nBieternummer, 1, 999);
        }
        if (art >= kLvVertrag) {
            ReadText(data, u"auftragcode", true, header.szAuftragcode, 60);
        }
        if (art == kLvVertragsanpassung) {
            ReadIntElement(data, u"zusatzangebotslvnummer", true, header.nZusatzangebotsLvNummer, 1, 999);
        }
    }

    // Cleared like the kind before it: while it is null, Pos fails with a message instead of
    // walking.
    m_structureElement = nullptr;
    for (const DOMElement* child = FirstChildElement(m_kindElement); child && !m_structureElement;
         child = NextSiblingElement(child)) {
        const auto structure = std::ranges::find(kStructures, LocalName(child), &Structure::element);
        if (structure != std::end(kStructures)) {
            m_structureElement = child;
            setStructure(*structure);
        }
    }
    if (!m_structureElement) {
        return AddFailure(u"Die Gliederung des Leistungsverzeichnisses kann nicht ermittelt werden.");
    }
    // In these two structures one price method holds for the whole file. In the others each og
    // tells its own, which Pos reads on its way.
    if (m_structure == kGliederungLg || m_structure == kGliederungPosfrei) {
        ReadPriceMethod(m_structureElement);
    }
    if (m_structure == kGliederungLg) {
        if (const Element* svb = ChildElement(m_structureElement, u"svb", true)) {
            // The opening remarks of the whole file are offered through slot1, as those of a group
            // are after a call of Pos.
            slot1.element = ChildElement(svb, u"vorbemerkung", false);
            CollectLinks(svb);
        }
    }
    const Element* totals = ChildElement(m_kindElement, u"summenormalausfuehrung", false);
    // Totals needs this to tell a file without totals from one whose totals are zero.
    m_totalsFound = totals != nullptr;
    if (totals) {
        ReadTotals(totals);
    }
    return finish();
}

bool COnrmXmlImp::Totals(VunOnrmXmlGesamtsumme& totals) const {
    // Without totals in the file an empty record is handed out, so the caller never sees what an
    // earlier file left in m_totals.
    totals = m_totalsFound ? m_totals : VunOnrmXmlGesamtsumme{};
    return m_totalsFound;
}

bool COnrmXmlImp::LbKenndaten(int which, VunOnrmXmlLbKenndaten& data) {
    // For a file of the other kind the caller's record is left untouched; past this test it is
    // emptied first.
    if (!IsLb()) {
        return false;
    }
    data = {};
    // 0 asks for the data that must be there, any other number for the supplementary ones, whose
    // absence is no error.
    const Element* element =
        which == 0 ? ChildElement(m_root, u"lbkenndaten", true) : ChildElement(m_root, u"erglbkenndaten", false);
    if (!element) {
        return false;
    }
    ReadText(element, u"bezeichnung", true, data.szBezeichnung, 60);
    ReadFirma(element, u"herausgeber", true, data.Herausgeber);
    ReadText(element, u"lbkennung", true, data.szLbKennung, 10);
    ReadIntElement(element, u"versionsnummer", true, data.nVersionsnummer, 1, 999);
    ReadDate(element, u"versionsdatum", true, data.szVersionsdatum, false);
    // Only "freigegeben", at index 1, counts as released; a draft and a missing or unknown status
    // all give false.
    data.bFreigegeben = ReadChoice(element, u"status", true, {u"Entwurf", u"freigegeben"}) == 1;
    ReadText(element, u"downloadurl", false, data.szDownloadUrl, 512);
    ReadText(element, u"bezeichnungteilausgabe", false, data.szBezeichnungTeilausgabe, 60);
    return true;
}

// ---- Walk ----

// The next stop in document order after `from`, below `start`; null at the end.
const DOMElement* COnrmXmlImp::NextStop(const Element* from, const Element* start) const {
    // Walks without recursion or a stack: from `from` alone the next place is found, so Pos can
    // stop after each record. `from` has to be null or lie below `start`, and `start` itself is
    // not returned.
    const DOMElement* node = from ? from : start;
    for (;;) {
        const DOMElement* next = IsOpaque(node) ? nullptr : FirstChildElement(node);
        while (!next) {
            // Tested before the siblings are looked at; the walk would otherwise leave `start` and
            // go on behind it.
            if (node == start) {
                return nullptr;
            }
            next = NextSiblingElement(node);
            if (!next) {
                // No sibling is left, so the parent's next sibling is tried, as many levels up as
                // it takes. Behind the last position of one lg this leads to the next lg.
                node = static_cast<const DOMElement*>(node->getParentNode());
            }
        }
        node = next;
        if (IsStop(node)) {
            return node;
        }
    }
}

int COnrmXmlImp::CountElements() {
    // Follows what Pos hands out: lv-summe is a record of its own, while a grundtextnr is none, as
    // Pos just takes its number and goes on.
    int count = ChildElement(m_kindElement, u"lv-summe", false) ? 1 : 0;
    for (const DOMElement* stop = NextStop(nullptr, m_root); stop; stop = NextStop(stop, m_root)) {
        count += LocalName(stop) != u"grundtextnr" ? 1 : 0;
    }
    return count;
}

// ---- Elements ----

void COnrmXmlImp::SetOzColumns(const Element* element, std::size_t first, std::size_t width, bool withMfv) {
    std::u16string value;
    if (width > 0) {
        // A width of 1 is read from ftnr, any other from nr; with 0 the element has no number of
        // its own, and the mfv alone may follow.
        value = AttributeText(element, width == 1 ? u"ftnr" : u"nr", true);
        // A number of the wrong length is reported but still entered.
        if (value.size() != width) {
            AddError(element, U16("Die Positionsnummer (Ordnungszahl) ist unzulässig."));
        }
    }
    if (withMfv) {
        // Added after the length was tested, since the mfv may be missing and does not count
        // towards the width.
        value += AttributeText(element, u"mfv", false);
    }
    // Blanks everything from `first` on, or the lower levels of the element before would stay.
    // With "010203041A  ", an lg 07 at column 4 first leaves "0102" and eight blanks, then gives
    // "010207" and six.
    m_oz.replace(first, std::u16string::npos, std::u16string(12 - first, u' '));
    // Cuts the value to the columns left and replaces just as many, so m_oz stays twelve
    // characters wide.
    m_oz.replace(first, std::min(value.size(), 12 - first), value.substr(0, 12 - first));
}

void COnrmXmlImp::ReadPositionProperties(const Element* position, VunOnrmXmlPosition& record) {
    const Element* properties = ChildElement(position, u"pos-eigenschaften", true);
    if (!properties) {
        return;
    }
    // A short keyword comes with a mandatory gap text; the full keyword is asked for only where
    // there is no short one.
    if (ReadText(properties, u"stichwort-kurz", false, record.szStichwort, 60)) {
        ReadText(properties, u"stichwort-luecke", true, record.szStichwortLuecke, 10);
    } else {
        ReadText(properties, u"stichwort", true, record.szStichwort, 60);
    }
    slot1.element = ChildElement(properties, u"langtext", false);
    CollectLinks(properties);
    slot2.element = ChildElement(properties, IsLb() ? u"kommentar" : u"notiz", false);
    ReadOriginMark(properties, record.szHerkunftskennzeichen);
    ReadText(properties, u"einheit", false, record.szEinheit, 3);
    // A service description has neither quantities nor prices nor kinds of position, so its record
    // is complete here.
    if (IsLb()) {
        return;
    }
    // The unit decides: a position that has one must also have kind, share of work, quantity and
    // price, while one without may leave them out.
    const bool priced = ChildElement(properties, u"einheit", false) != nullptr;
    if (const Element* kind = ChildElement(properties, u"pzzv", priced)) {
        for (const DOMElement* child = FirstChildElement(kind); child; child = NextSiblingElement(child)) {
            // Relies on the record that Pos has emptied: anything but 0 means that a kind was
            // taken already. The first known kind stays, and further elements are reported.
            if (record.wPositionsart != 0) {
                AddError(kind, u"Es ist nur ein Element zugelassen.");
                continue;
            }
            const std::u16string name(LocalName(child));
            if (name == u"normalposition" || name == u"eventualposition") {
                record.wPositionsart = name == u"normalposition" ? 1 : 4;
                ReadText(child, u"zz", false, record.szZz, 2);
            } else if (name == u"normalposition_einer_variante" || name == u"wahlposition") {
                // Both kinds of variant need zz and the number of the variant, from 0 to 9; for
                // the two kinds above zz may be missing and there is no such number.
                record.wPositionsart = name == u"wahlposition" ? 3 : 2;
                ReadText(child, u"zz", true, record.szZz, 2);
                ReadIntElement(child, u"variantennummer", true, record.nVariantennummer, 0, 9);
            } else {
                AddError(kind, u"Element " + name + u" unbekannt.");
            }
        }
    }
    // The list has one entry, so 0 means that the mark is set. A missing mark gives -1 and so
    // false; another text does too, but is reported.
    record.bWesentlichePosition = ReadChoice(properties, u"wesentlicheposition", false, {u"W"}) == 0;
    record.bGarantierteAngebotssumme = ReadChoice(properties, u"garantierteangebotssumme", false, {u"G"}) == 0;
    ReadIntElement(properties, u"teilangebotskennzeichen", false, record.nTeilangebotskennzeichen, 1, 99);
    ReadIntElement(properties, u"leistungsteil", priced, record.nLeistungsteil, 1, 99);
    ReadIntElement(properties, u"teilsummenkennzeichen", false, record.nTeilsummenkennzeichen, 1, 9999);
    ReadNumber(properties, u"lvmenge", priced, record.Lvmenge);
    // Leaves before the price is read, as a position that is not offered would otherwise be
    // reported for lacking one.
    if (ChildElement(properties, u"nichtangeboten", false)) {
        record.bNichtAngeboten = true;
        return;
    }
    ReadPrice(properties, u"preis", priced, record.Preis);
    ReadNumber(properties, u"pospreis", priced, record.Pospreis);
    int code = 0;
    if (ReadIntElement(properties, u"ustkennzeichen", false, code, 0, 9)) {
        // m_vat was filled by Header from the shares in the totals, so Header has to run first. Of
        // two shares with the same code the first counts. An unknown code gives a warning, and the
        // position stays without a rate.
        const auto entry = std::ranges::find(m_vat, code, &std::pair<int, double>::first);
        if (entry != m_vat.end()) {
            record.dUstSatz = entry->second;
            record.bUstKennzeichen = true;
        } else {
            AddWarning(U16("Definition für UST-Kennzeichen ") + U16(std::to_string(code)) + u" nicht gefunden.");
        }
    }
}

// Hands out one record for each call, in document order, and returns false at the end or if there
// is no usable head. The slots and links filled here are those of this record until the next call.
bool COnrmXmlImp::Pos(VunOnrmXmlPosition& record) {
    record = {};
    slot1.Reset();
    slot2.Reset();
    m_links.clear();
    m_linkIndex = 0;
    // Without its structure the head tells no place where the elements begin.
    if (!m_kindElement || !m_structureElement) {
        return AddFailure(u"Die Kopfinformationen sind nicht erfolgreich eingelesen worden.");
    }
    if (m_firstPending) {
        // Cleared whether or not there is an lv-summe, so that the sum is offered once, before the
        // walk begins.
        m_firstPending = false;
        if (ChildElement(m_kindElement, u"lv-summe", false)) {
            ReadSums(m_kindElement, u"lv-summe", record.Summe);
            record.wTyp = kTypLvSumme;
            return true;
        }
    }
    for (;;) {
        // At the end m_walker is null, just as before the first step. Without this flag the next
        // call would start again from the beginning.
        if (m_walkEnded) {
            return false;
        }
        m_walker = NextStop(m_walker, m_structureElement);
        if (!m_walker) {
            m_walkEnded = true;
            return false;
        }
        const std::u16string_view name = LocalName(m_walker);
        const Element* element = m_walker;
        // lg and ulg keep heading, remarks, mark, links and note in the same form, under
        // properties elements of different names.
        const auto groupProperties = [&](std::u16string_view properties) {
            const Element* own = ChildElement(element, properties, true);
            if (own) {
                ReadText(own, u"ueberschrift", true, record.szStichwort, 60);
                slot1.element = ChildElement(own, u"vorbemerkung", false);
                ReadOriginMark(own, record.szHerkunftskennzeichen);
                CollectLinks(own);
                slot2.element = ChildElement(own, IsLb() ? u"kommentar" : u"notiz", false);
            }
        };
        if (name == u"hg") {
            record.wTyp = kTypHg;
            SetOzColumns(element, 0, 2, false);
            const Element* own = ChildElement(element, u"hg-eigenschaften", true);
            ReadText(own, u"ueberschrift", true, record.szStichwort, 60);
            ReadSums(element, u"hg-summe", record.Summe);
            // Below an hg each og brings its own price method, so the one of the last og must not
            // stay in force.
            m_priceMethod = 0;
        } else if (name == u"og") {
            record.wTyp = kTypOg;
            SetOzColumns(element, 2, 2, false);
            if (const Element* own = ChildElement(element, u"og-eigenschaften", true)) {
                ReadText(own, u"ueberschrift", true, record.szStichwort, 60);
            }
            // Kept in m_priceMethod, and so valid for all records that follow until the next og or
            // hg.
            ReadPriceMethod(element);
            if (const Element* svb = ChildElement(element, u"svb", true)) {
                slot1.element = ChildElement(svb, u"vorbemerkung", false);
                slot2.element = ChildElement(svb, u"notiz", false);
                CollectLinks(svb);
            }
            ReadSums(element, u"og-summe", record.Summe);
        } else if (name == u"lg") {
            record.wTyp = kTypLg;
            SetOzColumns(element, 4, 2, false);
            groupProperties(u"lg-eigenschaften");
            ReadSums(element, u"lg-summe", record.Summe);
        } else if (name == u"ulg") {
            record.wTyp = kTypUlg;
            SetOzColumns(element, 6, 2, false);
            groupProperties(u"ulg-eigenschaften");
            ReadSums(element, u"ulg-summe", record.Summe);
        } else if (name == u"grundtextnr") {
            // Its number goes into columns 8 and 9 and stays there for the stops below it. After
            // 01, 02, 03 and 04 on the levels above, a 05 here and a folgeposition with ftnr A
            // give "0102030405A".
            SetOzColumns(element, 8, 2, false);
            continue;
        } else if (name == u"grundtext") {
            record.wTyp = kTypGrundtext;
            // Sets no columns, so it carries the number of the grundtextnr read before it.
            slot1.element = ChildElement(element, u"langtext", false);
            if (IsLb()) {
                slot2.element = ChildElement(element, u"kommentar", false);
            }
        } else if (name == u"ungeteilteposition") {
            record.wTyp = kTypUngeteiltePosition;
            // Leaves columns 0 to 9 as the stops before have set them and enters just the mfv, at
            // column 10.
            SetOzColumns(element, 10, 0, true);
            ReadPositionProperties(element, record);
        } else if (name == u"folgeposition") {
            record.wTyp = kTypFolgeposition;
            SetOzColumns(element, 10, 1, true);
            ReadPositionProperties(element, record);
        } else {
            record.wTyp = kTypPosition;
            // The nr holds the whole number here, so m_oz is replaced and not built up level by
            // level.
            const std::u16string number = AttributeText(element, u"nr", true);
            if (number.empty() || number.size() > 12) {
                AddError(element, U16("Die Positionsnummer (Ordnungszahl) ist unzulässig."));
            }
            m_oz = Cut(number, 12);
            // Filled up with blanks because SetOzColumns works with a width of twelve.
            m_oz.resize(12, u' ');
            ReadPositionProperties(element, record);
        }
        // Takes the blank columns off at both ends: with columns 0 to 3 blank, an lg 07 gives
        // "07".
        record.szOz = Cut(TrimXmlSpace(m_oz), 12);
        const LvOzValue oz = LvOzValue::FromTextAndMask(Utf16ToAnsi(record.szOz), m_mask);
        record.szOzText = Cut(AnsiToUtf16(oz.formatted), 19);
        // The method read last, from the structure element or from an og; 0 if none is in force.
        record.wPreisverfahren = m_priceMethod;
        return true;
    }
}
