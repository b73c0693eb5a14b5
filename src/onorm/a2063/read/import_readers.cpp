// The element readers of the import: texts, numbers, amounts, dates, prices, firms, sums, totals and links.
#include "onorm/a2063/read/import_context.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/number_text.h"
#include "framework/xml/tree/xml_date.h"
#include "lvmodel/values/date_time.h"
#include "onorm/a2063/read/import_dom.h"
#include "platform/os/code_page.h"

using namespace std::string_view_literals;

using onorm_xml::Cut;
using onorm_xml::FirstChildElement;
using onorm_xml::LocalName;
using onorm_xml::NextSiblingElement;
using onorm_xml::TrimXmlSpace;
using onorm_xml::U16;

namespace {

// The ANSI text of a value, without its commas where asked. A short value of ASCII alone, as values mostly are, is
// the same bytes, which stay in `room`.
class AnsiValue {
public:
    // The text is a view into this object's own m_room or m_other and ends with the object. Its
    // uses below read it within one expression, while the temporary still lives.
    AnsiValue(std::u16string_view value, bool withoutCommas) {
        std::size_t size = 0;
        for (const char16_t c : value) {
            // At the first unit outside ASCII, or when a 41st character would have to be kept, the
            // whole value is converted anew and what m_room holds so far is dropped. So the result
            // does not depend on where the switch happens.
            if (c >= 0x80 || size == m_room.size()) {
                m_other = Utf16ToAnsi(value);
                if (withoutCommas) {
                    std::erase(m_other, ',');
                }
                m_text = m_other;
                return;
            }
            // Commas left out take no room: "1,234" becomes "1234" with size 4.
            if (c != u',' || !withoutCommas) {
                m_room[size++] = static_cast<char>(c);
            }
        }
        m_text = std::string_view(m_room.data(), size);
    }
    std::string_view Text() const { return m_text; }

private:
    // Left uninitialised: m_text covers just the first `size` bytes, which the constructor has
    // written.
    std::array<char, 40> m_room;
    std::string m_other;
    std::string_view m_text;
};

// As atoi: a sign and the digits that follow it; 0 where there are none.
int ToInt(std::u16string_view text) {
    return VunStrToInt(AnsiValue(TrimXmlSpace(text), false).Text());
}

// Accepts a sign, digits and one point, with at least one digit on either side of the point, and
// the whole text must be used up. So "-12.50", "5." and ".5" pass, while ".", "1,5" and "1e3" do
// not.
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

}  // namespace

// Finds the first direct child of that name, with or without a prefix. A null parent gives null
// without an error, so that lookups can be chained and a missing parent is reported just once,
// where it was looked up.
const CVunXmlElement* COnrmXmlImp::ChildElement(const Element* parent, std::u16string_view name, bool mandatory) {
    if (!parent) {
        return nullptr;
    }
    // Marked even if the child turns out to be missing, since the reader has looked inside either
    // way.
    parent->SetMark(onorm_xml::kLookedInto);
    for (const CVunXmlElement* child = FirstChildElement(parent); child; child = NextSiblingElement(child)) {
        if (LocalName(child) == name) {
            child->SetMark(onorm_xml::kTaken);
            return child;
        }
    }
    if (mandatory) {
        NameMissing(LocalName(parent), name);
    }
    return nullptr;
}

// Compares the qualified name, so a prefix counts here, unlike with elements. An absent and an
// empty attribute both give an empty text; the error for a mandatory one is noted just when it is
// absent.
std::u16string COnrmXmlImp::AttributeText(const Element* element, std::u16string_view name, bool mandatory) {
    const std::size_t count = element ? element->AttributeCount() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (const CVunXmlAttribute& attribute = element->Attributes()[i]; name == attribute.name->qualified) {
            return attribute.value;
        }
    }
    if (element && mandatory) {
        AddError(element, u"Das Attribut " + std::u16string(name) + u" fehlt.");
    }
    return {};
}

// The result tells whether the element exists, not whether it holds text. The target is emptied
// first, so a missing element leaves no old value in it.
bool COnrmXmlImp::ReadText(const Element* parent, std::u16string_view name, bool mandatory, std::u16string& target,
                           std::size_t limit) {
    target.clear();
    const Element* child = ChildElement(parent, name, mandatory);
    if (child) {
        target = Cut(VunXmlGetText(child), limit);
    }
    return child != nullptr;
}

void COnrmXmlImp::NameMissing(std::u16string_view parent, std::u16string_view name) {
    AddErrorIn(parent, u"Das Element " + std::u16string(name) + u" fehlt.");
}

// ChildElement takes the first of several equal names without a word; this makes the others
// visible. One error is noted for each further occurrence.
void COnrmXmlImp::NameRepeated(const Element* parent, std::span<const std::u16string_view> names) {
    constexpr std::size_t kMost = 32;
    std::array<bool, kMost> seen{};
    for (const CVunXmlElement* child = parent ? FirstChildElement(parent) : nullptr; child;
         child = NextSiblingElement(child)) {
        const std::u16string_view name = LocalName(child);
        const auto index = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
        // A name that is not in the list has the index names.size() and is passed over. The limit
        // also keeps the index inside `seen`, so names after the 32nd of a list would go
        // unchecked.
        if (index >= std::min(names.size(), kMost)) {
            continue;
        }
        if (bool& before = seen[index]; !before) {
            before = true;
        } else {
            AddError(parent, u"Das Element " + std::u16string(name) +
                                 U16(" steht ein weiteres Mal und wird übergangen; gelesen wird das erste."));
        }
    }
}

// A missing element leaves the target as it was, unlike in ReadText and ReadNumber, so callers
// start from a value of their own.
bool COnrmXmlImp::ReadIntElement(const Element* parent, std::u16string_view name, bool mandatory, int& target,
                                 int minimum, int maximum) {
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    TakeInt(LocalName(parent), name, VunXmlGetText(child), target, minimum, maximum);
    return true;
}

void COnrmXmlImp::TakeInt(std::u16string_view parent, std::u16string_view name, std::u16string_view value, int& target,
                          int minimum, int maximum) {
    // A value out of range is reported but still stored: 1000 with a range of 1 to 999 gives an
    // error and the target 1000. A text without digits gives 0, which a range starting at 1
    // reports as well.
    target = ToInt(value);
    if (target < minimum || target > maximum) {
        AddErrorIn(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
    }
}

bool COnrmXmlImp::ReadIntAttribute(const Element* element, std::u16string_view name, bool mandatory, int& target,
                                   int minimum, int maximum) {
    // The attribute is asked for first because AttributeText cannot tell an absent one from an
    // empty one. In this branch it is called just to note the error; the target keeps its value.
    if (!element || !element->hasAttribute(std::u16string(name).c_str())) {
        AttributeText(element, name, mandatory);
        return false;
    }
    target = ToInt(AttributeText(element, name, mandatory));
    if (target < minimum || target > maximum) {
        AddError(element, U16("Unzulässiger Wert im Attribut ") + std::u16string(name) + u".");
    }
    return true;
}

// Gives the index of the value in `choices`, or -1 if the element is missing or its value unknown.
// Callers turn the index into codes, so the order of the list is part of their meaning.
int COnrmXmlImp::ReadChoice(const Element* parent, std::u16string_view name, bool mandatory,
                            std::initializer_list<std::u16string_view> choices) {
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return -1;
    }
    return TakeChoice(LocalName(parent), name, VunXmlGetText(child), choices);
}

int COnrmXmlImp::TakeChoice(std::u16string_view parent, std::u16string_view name, std::u16string_view text,
                            std::initializer_list<std::u16string_view> choices) {
    const std::u16string_view value = TrimXmlSpace(text);
    // White space around the value is ignored, but upper and lower case must agree.
    const auto found = std::ranges::find(choices, value);
    if (found == choices.end()) {
        AddErrorIn(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
        return -1;
    }
    return static_cast<int>(found - choices.begin());
}

// True means that the element exists. Whether it held a usable number is told by target.bGesetzt.
bool COnrmXmlImp::ReadNumber(const Element* parent, std::u16string_view name, bool mandatory,
                             VunOnrmXmlBetrag& target) {
    target = {};
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    TakeNumber(LocalName(parent), name, VunXmlGetText(child), target);
    return true;
}

void COnrmXmlImp::TakeNumber(std::u16string_view parent, std::u16string_view name, std::u16string_view text,
                             VunOnrmXmlBetrag& target) {
    target = {};
    const std::u16string_view value = TrimXmlSpace(text);
    // An empty element counts as not set and is no error.
    if (value.empty()) {
        return;
    }
    // A comma is no decimal sign here, and what it is meant as cannot be known: the estimator must see it.
    const double number = LeadingDouble(AnsiValue(value, true).Text());
    // Beyond this no amount of an LV is meant, and a double no longer holds its cents: such a value is not taken.
    constexpr double kLargest = 1e15;
    // Tested before the value is stored: an infinite, undefined or too large number becomes 0 with
    // bGesetzt false.
    const bool held = std::isfinite(number) && std::abs(number) < kLargest;
    // The original text is checked here, commas included, while the number came from the text
    // without them. So "1,234.50" is read from "1234.50", is taken as 1234.5 with bGesetzt true,
    // and is reported all the same.
    if (!IsDecimal(value) || !held) {
        AddErrorIn(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
    }
    target.dWert = held ? number : 0;
    target.bGesetzt = held;
}

bool COnrmXmlImp::ReadPrice(const Element* parent, std::u16string_view name, bool mandatory, VunOnrmXmlPreis& target) {
    target = {};
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    // Set for the element itself, even if its parts are missing or invalid; each part has a
    // bGesetzt of its own.
    target.bGesetzt = true;
    constexpr std::u16string_view kParts[] = {u"preisanteil1", u"preisanteil2", u"gesamt"};
    NameRepeated(child, kParts);
    ReadNumber(child, u"preisanteil1", false, target.Preisanteil1);
    ReadNumber(child, u"preisanteil2", false, target.Preisanteil2);
    ReadNumber(child, u"gesamt", true, target.Gesamt);
    return true;
}

// True means that the element exists, even if its value is no date. With withTime false the time
// parts are set to 0 and the target gets the date alone.
bool COnrmXmlImp::ReadDate(const Element* parent, std::u16string_view name, bool mandatory, std::u16string& target,
                           bool withTime) {
    target.clear();
    const Element* child = ChildElement(parent, name, mandatory);
    if (!child) {
        return false;
    }
    const std::u16string value(TrimXmlSpace(VunXmlGetText(child)));
    LvDateTime date;
    if (!value.empty()) {
        // The plain form is tried first, and Xerces is asked just for what that does not accept.
        std::optional<VunXmlDateParts> parts = VunXmlPlainDate(value, withTime);
        if (!parts) {
            parts = Xerces().Date(value, withTime);
        }
        if (parts) {
            date = LvDateTime::FromOleDate({parts->year, parts->month, parts->day, withTime ? parts->hour : 0,
                                            withTime ? parts->minute : 0, withTime ? parts->second : 0});
        }
        // Stands after the block so that one test covers an element without text, a value neither
        // parser accepts, and parts that make no date.
        if (date.IsEmpty()) {
            AddError(parent, U16("Unzulässiger Wert im Element ") + std::u16string(name) + u".");
        }
    }
    if (withTime) {
        std::string iso(date.FormatIso());
        // The date as yyyy-mm-dd fills the places 0 to 9, so place 10 is the separator before the
        // time, which becomes a blank. This needs at least eleven characters from FormatIso, for
        // an empty date too.
        iso[10] = ' ';
        target = U16(iso);
    } else {
        target = U16(date.GetIsoDate());
    }
    return true;
}

// Serves firms, their contacts and persons alike. It does not empty the target, so the caller has
// to pass a fresh one. Place, postcode and country are mandatory just where there is an address.
void COnrmXmlImp::ReadCommunication(const Element* parent, VunOnrmXmlKommunikation& target) {
    const Element* data = ChildElement(parent, u"kommunikation", false);
    if (!data) {
        return;
    }
    target.bGesetzt = true;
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

// bFirma tells the two forms apart. For a firm szName is the firm's name and a contact has fields
// of its own; for a person szName holds the surname and szVorname the first name. With both
// present the firm is read.
void COnrmXmlImp::ReadFirma(const Element* parent, std::u16string_view name, bool mandatory, VunOnrmXmlFirma& target) {
    const Element* element = ChildElement(parent, name, mandatory);
    if (!element) {
        return;
    }
    target.bGesetzt = true;
    if (const Element* firm = ChildElement(element, u"firma", false)) {
        target.bFirma = true;
        ReadText(firm, u"name", true, target.szName, 60);
        ReadCommunication(firm, target.Kommunikation);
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
        // The discount is given either per price share or on the sum. If the first share has a
        // percentage the second must have one too; otherwise summe-prozent is expected. ReadNumber
        // goes by the element's existence, so an empty pa1-prozent still chooses the first form.
        if (ReadNumber(discount, u"pa1-prozent", false, target.Pa1Prozent)) {
            ReadNumber(discount, u"pa2-prozent", true, target.Pa2Prozent);
        } else if (!ReadNumber(discount, u"summe-prozent", false, target.SummeProzent)) {
            AddError(discount, u"Element pa1-prozent oder summe-prozent erwartet.");
        }
        ReadPrice(discount, u"ergebnis", true, target.Ergebnis);
    }
    // Mandatory with or without a discount.
    ReadPrice(sums, u"summe-inkl-na", true, target.SummeInklNa);
}

void COnrmXmlImp::ReadTotals(const Element* element) {
    // Both are emptied together, because the size of m_vat is the next free place in the arrays of
    // m_totals.
    m_totals = {};
    m_vat.clear();
    ReadNumber(element, u"summe-des-lv", true, m_totals.SummeDesLv);
    ReadNumber(element, u"summe-nachlaesse", true, m_totals.SummeNachlaesse);
    ReadNumber(element, u"gesamtpreis", true, m_totals.Gesamtpreis);
    // Either one rate for the whole or a list of shares. If both are missing, the error names
    // ustanteile, the last one looked up.
    if (const Element* vat = ChildElement(element, u"ust", false)) {
        ReadNumber(vat, u"ustsatz", true, m_totals.UstSatz);
        ReadNumber(vat, u"ustbetrag", true, m_totals.UstBetrag);
    } else if (const Element* shares = ChildElement(element, u"ustanteile", true)) {
        for (const CVunXmlElement* share = FirstChildElement(shares); share; share = NextSiblingElement(share)) {
            const std::u16string name(LocalName(share));
            Take(shares, share);
            if (name != u"ustanteil"sv) {
                AddError(shares, u"Element " + name + u" unbekannt.");
                continue;
            }
            // The schema allows ten rates, one for each code.
            const std::size_t n = m_vat.size();
            // Has to come before the reads below, as n is the index into arrays with that many
            // places.
            if (n == kOnrmXmlVatShares) {
                AddError(shares, U16("Mehr als 10 Elemente ustanteil; das weitere wird übergangen."));
                continue;
            }
            ReadNumber(share, u"netto", true, m_totals.Netto[n]);
            ReadNumber(share, u"ustsatz", true, m_totals.UstSatzAnteil[n]);
            ReadNumber(share, u"ustbetrag", true, m_totals.UstBetragAnteil[n]);
            ReadNumber(share, u"brutto", true, m_totals.Brutto[n]);
            // Stays 0 if the attribute is missing; the error is noted and the share is kept.
            int code = 0;
            ReadIntAttribute(share, u"ustkennzeichen", true, code, 0, 9);
            // Added for every share that got this far, even with an invalid code. Left out, the
            // next share would get the same n and overwrite this one.
            m_vat.emplace_back(code, m_totals.UstSatzAnteil[n].dWert);
        }
        m_totals.nUstAnteile = static_cast<int>(m_vat.size());
    }
    ReadNumber(element, u"angebotspreis", true, m_totals.Angebotspreis);
}

void COnrmXmlImp::ReadPriceMethod(const Element* parent) {
    const int method = ReadChoice(parent, u"preiserstellungsverfahren", true,
                                  {u"Preisangebotsverfahren", u"Preisaufschlags- und -nachlassverfahren"});
    // Gives 1 or 2 for the two methods, and 0 for a missing or unknown value, as -1 + 1.
    m_priceMethod = static_cast<std::uint16_t>(method + 1);
}

void COnrmXmlImp::ReadOriginMark(const Element* parent, std::u16string& target) {
    const int mark = ReadChoice(parent, u"herkunftskennzeichen", false, {u"+", u"Z"});
    // A missing mark gives an empty text. So does an unknown one, which ReadChoice has already
    // reported.
    target = mark == 0 ? u"+" : mark == 1 ? u"Z" : u"";
}

void COnrmXmlImp::CollectLinks(const Element* parent) {
    // Appends to m_links without emptying it, so emptying is up to the caller, as Header does
    // before it reads.
    const Element* links = ChildElement(parent, u"grafiklinks", false);
    for (const CVunXmlElement* link = links ? FirstChildElement(links) : nullptr; link;
         link = NextSiblingElement(link)) {
        if (LocalName(link) == u"grafiklink"sv) {
            Take(links, link);
            // A link without an id is kept as an empty entry, so the links after it keep their
            // numbers.
            m_links.push_back(AttributeText(link, u"linkid", true));
        }
    }
}
