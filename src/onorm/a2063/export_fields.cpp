// The export's element helpers: texts, numbers, amounts, dates, prices, sums, firms and their communication data.
#include "onorm/a2063/export_context.h"

#include <algorithm>

#include "base/number_text.h"
#include "onorm/a2063/export_values.h"

using onorm_xml::Number;
using onorm_xml::TrimTrailingXmlSpace;
using onorm_xml::U16;
using DOMElement = CXmlStreamDocument::Node;

// An empty mandatory value still yields an empty element, plus a notice; an empty optional value
// yields nothing. The limit counts UTF-16 units and cuts silently: with limit 3, "Stunde" becomes
// "Stu".
void COnrmXmlExp::TextElement(DOMElement& parent, std::u16string_view name, bool mandatory, std::u16string_view value,
                              std::size_t limit) {
    // Trimming comes before cutting, so trailing blanks do not use up the limit and a value of
    // blanks counts as empty.
    const std::u16string_view content = TrimTrailingXmlSpace(value).substr(0, limit);
    if (content.empty()) {
        if (mandatory) {
            Notice(u"Pflicht-Element " + std::u16string(name) + u" ist leer.", &parent);
            Child(parent, name);
        }
        return;
    }
    m_document->AppendText(*Child(parent, name), content);
}

// Zero is written like any other number. Callers for which 0 means "not given" test for it first.
void COnrmXmlExp::NumberElement(DOMElement& parent, std::u16string_view name, int value) {
    TextElement(parent, name, true, Number(value));
}

// Writes two decimals. Unlike TextElement, a missing mandatory amount gives a notice but no empty
// element.
void COnrmXmlExp::AmountElement(DOMElement& parent, std::u16string_view name, bool mandatory,
                                const VunOnrmXmlBetrag& amount) {
    if (amount.bGesetzt) {
        // The digits go in as they are: ASCII is the same in every code page.
        const std::string digits = FixedPointText(amount.dWert, 2);
        // The direct path needs visible ASCII without blanks. Anything else, including an empty
        // result, goes through TextElement, which trims it and reports it when empty.
        if (!digits.empty() && std::ranges::all_of(digits, [](char c) { return c > ' ' && c < '\x7F'; })) {
            m_document->AppendAnsiText(*Child(parent, name), digits);
        } else {
            TextElement(parent, name, true, U16(digits));
        }
    } else if (mandatory) {
        Notice(u"Pflicht-Element " + std::u16string(name) + u" ist leer.", &parent);
    }
}

// Turns "YYYY-MM-DD hh:mm:ss" into "YYYY-MM-DDThh:mm:ss" and drops whatever follows the seconds.
void COnrmXmlExp::DateTimeElement(DOMElement& parent, std::u16string_view name, bool mandatory,
                                  std::u16string_view value) {
    std::u16string date(value.substr(0, 19));
    // More than 11 characters means that a time follows the separator at index 10. A plain date of
    // 10 characters stays as it is, and with 11 a trailing blank is trimmed by TextElement.
    if (value.size() > 11) {
        date[10] = u'T';
    }
    TextElement(parent, name, mandatory, date);
}

// An empty optional attribute is omitted. An empty mandatory one is reported and still set.
void COnrmXmlExp::Attribute(DOMElement& element, std::u16string_view name, bool mandatory, std::u16string_view value) {
    const std::u16string_view content = TrimTrailingXmlSpace(value);
    if (content.empty()) {
        if (!mandatory) {
            return;
        }
        Notice(u"Pflicht-Attribut " + std::u16string(name) + u" ist leer.", &element);
    }
    m_document->SetAttribute(element, name, content);
}

// A price that is not set is reported, yet its element is still created. The amounts inside follow
// their own bGesetzt flags.
void COnrmXmlExp::PriceElement(DOMElement& parent, std::u16string_view name, const VunOnrmXmlPreis& price) {
    if (!price.bGesetzt) {
        Notice(u"Pflicht-Element " + std::u16string(name) + u" ist leer.", &parent);
    }
    DOMElement& element = *Child(parent, name);
    // The two shares belong together. If only one is set, there is a notice and that one is still
    // written.
    if (price.Preisanteil1.bGesetzt != price.Preisanteil2.bGesetzt) {
        Notice(U16("Beide Preisanteile müssen angegeben sein oder keiner."), &element);
    }
    AmountElement(element, u"preisanteil1", false, price.Preisanteil1);
    AmountElement(element, u"preisanteil2", false, price.Preisanteil2);
    AmountElement(element, u"gesamt", true, price.Gesamt);
}

void COnrmXmlExp::Sums(DOMElement& parent, std::u16string_view name, const VunOnrmXmlSumme& sums) {
    if (!sums.bGesetzt) {
        return;
    }
    // Element passes an empty name for the LV sum, whose element already exists; groups pass a
    // name and get a new child.
    DOMElement& element = name.empty() ? parent : *Child(parent, name);
    PriceElement(element, u"summe", sums.Summe);
    // The discount block depends on the result being set, not on the percentages.
    if (sums.Ergebnis.bGesetzt) {
        DOMElement& discount = *Child(element, u"nachlass");
        // The first share's flag chooses between percentages per share and one for the whole sum.
        // If only the first is set, the second is reported as missing.
        if (sums.Pa1Prozent.bGesetzt) {
            AmountElement(discount, u"pa1-prozent", true, sums.Pa1Prozent);
            AmountElement(discount, u"pa2-prozent", true, sums.Pa2Prozent);
        } else {
            AmountElement(discount, u"summe-prozent", true, sums.SummeProzent);
        }
        PriceElement(discount, u"ergebnis", sums.Ergebnis);
    }
    // Written without a discount too, so a set sum always ends with this element.
    PriceElement(element, u"summe-inkl-na", sums.SummeInklNa);
}

// Used for firms, contacts and persons alike; unset data leaves no element.
void COnrmXmlExp::Communication(DOMElement& parent, const VunOnrmXmlKommunikation& data) {
    if (!data.bGesetzt) {
        return;
    }
    DOMElement& element = *Child(parent, u"kommunikation");
    // Once an address is flagged, town, postcode and country are mandatory and appear even when
    // empty. Only the street may be left out.
    if (data.bAdresse) {
        DOMElement& address = *Child(element, u"adresse");
        TextElement(address, u"strasse", false, data.szStrasse, 60);
        TextElement(address, u"ort", true, data.szOrt, 60);
        TextElement(address, u"plz", true, data.szPlz, 10);
        TextElement(address, u"land", true, data.szLand, 4);
    }
    TextElement(element, u"telefon", false, data.szTelefon, 30);
    TextElement(element, u"fax", false, data.szFax, 30);
    TextElement(element, u"email", false, data.szEmail, 80);
    TextElement(element, u"www", false, data.szWww, 255);
    TextElement(element, u"zusatzinfo", false, data.szZusatzinfo, 80);
}

// A missing mandatory firm is reported but not skipped: the element is still built, and its empty
// name causes a second notice.
void COnrmXmlExp::Firm(DOMElement& parent, std::u16string_view name, bool mandatory, const VunOnrmXmlFirma& firm) {
    if (!firm.bGesetzt) {
        if (!mandatory) {
            return;
        }
        Notice(u"Pflicht-Element " + std::u16string(name) + u" ist leer.", &parent);
    }
    DOMElement& element = *Child(parent, name);
    if (firm.bFirma) {
        DOMElement& company = *Child(element, u"firma");
        TextElement(company, u"name", true, firm.szName, 60);
        Communication(company, firm.Kommunikation);
        // The last name decides whether there is a contact. A first name or contact data without
        // it is not written.
        if (!firm.szKontaktNachname.empty()) {
            DOMElement& contact = *Child(company, u"kontaktperson");
            TextElement(contact, u"nachname", true, firm.szKontaktNachname, 60);
            TextElement(contact, u"vorname", false, firm.szKontaktVorname, 60);
            Communication(contact, firm.KontaktKommunikation);
        }
    } else {
        DOMElement& person = *Child(element, u"person");
        // For a person, szName holds the last name.
        TextElement(person, u"nachname", true, firm.szName, 60);
        TextElement(person, u"vorname", false, firm.szVorname, 60);
        Communication(person, firm.Kommunikation);
    }
}
