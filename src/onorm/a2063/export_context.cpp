#include "onorm/a2063/export_context.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <cerrno>
#include "base/base64.h"
#include "base/number_text.h"
#include "lvmodel/values/oz_value.h"
#include "platform/os/code_page.h"
#include "platform/os/guid.h"
#include "platform/os/safe_file.h"
#include "platform/os/trim.h"

using onorm_xml::Cut;
using onorm_xml::TrimTrailingXmlSpace;
using onorm_xml::TrimXmlSpace;
using onorm_xml::U16;
using xercesc::DOMElement;

namespace {

// Text elements whose content the writer must not indent.
const std::vector<std::u16string> kTextElements = {u"langtext", u"vorbemerkung", u"notiz", u"kommentar"};

struct LvKind {
    std::uint16_t code;
    std::u16string_view element;
};

constexpr std::array<LvKind, 10> kLvKinds{{
    {kLvEntwurf, u"entwurfs-lv"},
    {kLvKostenschaetzung, u"kostenschaetzungs-lv"},
    {kLvAusschreibung, u"ausschreibungs-lv"},
    {kLvAngebot, u"angebots-lv"},
    {kLvAlternativangebot, u"alternativangebots-lv"},
    {kLvAbaenderungsangebot, u"abaenderungsangebot-lv"},
    {kLvVertrag, u"vertrags-lv"},
    {kLvAbrechnung, u"abrechnungs-lv"},
    {kLvZusatzangebot, u"zusatzangebots-lv"},
    {kLvVertragsanpassung, u"vertragsanpassungs-lv"},
}};

std::u16string Number(int value) {
    return U16(std::to_string(value));
}

std::u16string Ansi16(std::string_view ansi) {
    return AnsiToUtf16(ansi);
}

bool IsGroupNumber(std::u16string_view number) {
    return number.size() == 2 &&
           std::ranges::all_of(number, [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); });
}

bool IsUndividedIndex(std::u16string_view index) {
    return index.empty() || (index.size() == 1 && index[0] >= u'1' && index[0] <= u'9');
}

bool IsFollowOnIndex(std::u16string_view index) {
    return (index.size() == 1 || index.size() == 2) && index[0] >= u'A' && index[0] <= u'Z' &&
           (index.size() == 1 || (index[1] >= u'1' && index[1] <= u'9'));
}

}  // namespace

COnrmXmlExp::COnrmXmlExp() = default;

COnrmXmlExp::~COnrmXmlExp() {
    text.Reset();
    m_document.reset();
    m_platform.reset();
}

DOMElement* COnrmXmlExp::Child(xercesc::DOMNode& parent, std::u16string_view name) {
    return m_document->AppendElement(parent, name);
}

void COnrmXmlExp::AddMessage(std::uint16_t code, std::u16string message, const DOMElement* element, int line,
                             int column) {
    onorm_xml::ErrorList::Item item{
        .code = code, .text = std::move(message), .oz = m_oz, .line = line, .column = column};
    if (element) {
        item.element = element->getLocalName() ? element->getLocalName() : element->getNodeName();
    }
    errors.Add(std::move(item));
}

void COnrmXmlExp::ClearCursors() {
    m_kindElement = m_structure = m_hgList = m_ogList = m_lgList = m_ulgList = nullptr;
    m_positions = m_basicText = m_ungroupedPositions = m_pictureTable = m_pictureLinks = nullptr;
    m_pendingPriceMethod = m_lvSum = m_totals = nullptr;
    m_basicTextNumber.clear();
}

// ---- Open ----

bool COnrmXmlExp::Open(const std::filesystem::path& file, std::uint16_t edition) {
    if (m_document) {
        return Warning(U16("Es ist bereits eine ÖNORM-Datei eröffnet."));
    }
    m_edition = edition == kOnrmXmlEdition2009 ? kOnrmXmlEdition2009 : kOnrmXmlEdition2015;
    m_file = file;
    m_platform = std::make_unique<CVunXmlPlatform>();
    m_document = std::make_unique<CXmlDomDocument>(
        m_platform->GetImplementation(),
        m_edition == kOnrmXmlEdition2009 ? onorm_xml::kNamespace2009 : onorm_xml::kNamespace2015, u"onlv");
    ClearCursors();
    text.Reset();
    m_vatTable.clear();
    m_oz.clear();
    m_lastKind = 0;
    m_pictureIds.clear();
    return true;
}

// ---- Element helpers ----

void COnrmXmlExp::TextElement(DOMElement& parent, std::u16string_view name, bool mandatory, std::u16string_view value,
                              std::size_t limit) {
    const std::u16string content = Cut(TrimTrailingXmlSpace(value), limit);
    if (content.empty()) {
        if (mandatory) {
            Notice(u"Pflicht-Element " + std::u16string(name) + u" ist leer.", &parent);
            Child(parent, name);
        }
        return;
    }
    Child(parent, name)->appendChild(m_document->CreateTextNode(content));
}

void COnrmXmlExp::NumberElement(DOMElement& parent, std::u16string_view name, int value) {
    TextElement(parent, name, true, Number(value));
}

void COnrmXmlExp::AmountElement(DOMElement& parent, std::u16string_view name, bool mandatory,
                                const VunOnrmXmlBetrag& amount) {
    if (amount.bGesetzt) {
        TextElement(parent, name, true, U16(FixedPointText(amount.dWert, 2)));
    } else if (mandatory) {
        Notice(u"Pflicht-Element " + std::u16string(name) + u" ist leer.", &parent);
    }
}

void COnrmXmlExp::DateTimeElement(DOMElement& parent, std::u16string_view name, bool mandatory,
                                  std::u16string_view value) {
    std::u16string date(value.substr(0, 19));
    if (value.size() > 11) {
        date[10] = u'T';
    }
    TextElement(parent, name, mandatory, date);
}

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

void COnrmXmlExp::PriceElement(DOMElement& parent, std::u16string_view name, const VunOnrmXmlPreis& price) {
    if (!price.bGesetzt) {
        Notice(u"Pflicht-Element " + std::u16string(name) + u" ist leer.", &parent);
    }
    DOMElement& element = *Child(parent, name);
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
    DOMElement& element = name.empty() ? parent : *Child(parent, name);
    PriceElement(element, u"summe", sums.Summe);
    if (sums.Ergebnis.bGesetzt) {
        DOMElement& discount = *Child(element, u"nachlass");
        if (sums.Pa1Prozent.bGesetzt) {
            AmountElement(discount, u"pa1-prozent", true, sums.Pa1Prozent);
            AmountElement(discount, u"pa2-prozent", true, sums.Pa2Prozent);
        } else {
            AmountElement(discount, u"summe-prozent", true, sums.SummeProzent);
        }
        PriceElement(discount, u"ergebnis", sums.Ergebnis);
    }
    PriceElement(element, u"summe-inkl-na", sums.SummeInklNa);
}

void COnrmXmlExp::Communication(DOMElement& parent, const VunOnrmXmlKommunikation& data) {
    if (!data.bGesetzt) {
        return;
    }
    DOMElement& element = *Child(parent, u"kommunikation");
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
        if (!firm.szKontaktNachname.empty()) {
            DOMElement& contact = *Child(company, u"kontaktperson");
            TextElement(contact, u"nachname", true, firm.szKontaktNachname, 60);
            TextElement(contact, u"vorname", false, firm.szKontaktVorname, 60);
            Communication(contact, firm.KontaktKommunikation);
        }
    } else {
        DOMElement& person = *Child(element, u"person");
        TextElement(person, u"nachname", true, firm.szName, 60);
        TextElement(person, u"vorname", false, firm.szVorname, 60);
        Communication(person, firm.Kommunikation);
    }
}

// ---- Header ----

bool COnrmXmlExp::Header(const VunOnrmXmlHeader& header) {
    if (!m_document) {
        return Failure(u"XML-Dokument ist nicht inititalisiert.");
    }
    m_lvArt = header.wLvArt;
    m_gliederung = header.wLvGliederung;
    text.Reset();
    m_pictureLinks = nullptr;
    m_pendingPriceMethod = nullptr;

    DOMElement& root = *m_document->GetRootElement();
    DOMElement& meta = *Child(root, u"metadaten");
    DateTimeElement(meta, u"erstelltam", true, header.szErstelltAm);
    TextElement(meta, u"dateiname", true, header.szDateiname, 60);
    TextElement(meta, u"programmsystem", true, header.szProgrammsystem, 60);
    TextElement(meta, u"programmversion", true, header.szProgrammversion, 60);

    m_pictureTable = Child(root, u"grafiktabelle");

    DOMElement& part = *Child(*Child(root, u"leistungsteiltabelle"), u"leistungsteil");
    Attribute(part, u"nr", true, u"1");
    if (m_edition == kOnrmXmlEdition2015) {
        TextElement(part, u"bezeichnung", true, u"kA");
    }
    if (header.bPreisanteile) {
        Child(*Child(part, u"definition-preisanteil1"), u"festpreise");
        Child(*Child(part, u"definition-preisanteil2"), u"festpreise");
    } else {
        Child(*Child(part, u"definition"), u"festpreise");
    }

    DOMElement& discounts = *Child(root, u"zugelassenenachlaesse");
    if (header.bAufSummen) {
        Child(discounts, u"aufsummen");
    } else if (header.bAufPreisanteile) {
        Child(discounts, u"aufpreisanteile");
    } else {
        Notice(u"Element aufsummen oder aufpreisanteile ist Pflicht.", &discounts);
    }
    DOMElement& levels = *Child(discounts, u"hierarchiestufen");
    const std::pair<bool, std::u16string_view> levelFlags[] = {{header.bAufLvSumme, u"auflvsumme"},
                                                               {header.bAufHgSummen, u"aufhgsummen"},
                                                               {header.bAufOgSummen, u"aufogsummen"},
                                                               {header.bAufLgSummen, u"auflgsummen"},
                                                               {header.bAufUlgSummen, u"aufulgsummen"}};
    for (const auto& [set, name] : levelFlags) {
        if (set) {
            Child(levels, name);
        }
    }

    const auto kind = std::ranges::find(kLvKinds, header.wLvArt, &LvKind::code);
    if (kind == kLvKinds.end() || (header.wLvArt == kLvVertragsanpassung && m_edition == kOnrmXmlEdition2009)) {
        return Failure(u"Unbekannte Art des LVs (VunOnrmXmlHeader::wLvArt)");
    }
    DOMElement& kindElement = *Child(root, kind->element);
    switch (header.wLvArt) {
        case kLvAlternativangebot:
            Attribute(kindElement, u"alternativangebotsnummer", true, Number(header.nAlternativangebotsnummer));
            break;
        case kLvAbaenderungsangebot:
            Attribute(kindElement, u"abaenderungsangebotsnummer", true, Number(header.nAbaenderungsangebotsnummer));
            break;
        case kLvVertrag:
        case kLvAbrechnung:
            if (header.nAlternativangebotsnummer > 0) {
                Attribute(kindElement, u"alternativangebotsnummer", true, Number(header.nAlternativangebotsnummer));
            }
            if (header.nAbaenderungsangebotsnummer > 0) {
                Attribute(kindElement, u"abaenderungsangebotsnummer", true, Number(header.nAbaenderungsangebotsnummer));
            }
            break;
        case kLvZusatzangebot:
            Attribute(kindElement, u"zusatzangebotslvnummer", true, Number(header.nZusatzangebotsLvNummer));
            break;
        case kLvVertragsanpassung:
            Attribute(kindElement, u"vertragsanpassungslvnummer", true, Number(header.nVertragsanpassungsLvNummer));
            break;
        default: break;
    }
    m_kindElement = &kindElement;

    Kenndaten(kindElement, header);
    if (!Structure(kindElement, header)) {
        m_kindElement = nullptr;
        return false;
    }
    m_lvSum = Child(kindElement, u"lv-summe");
    m_totals = Child(kindElement, u"summenormalausfuehrung");
    return true;
}

void COnrmXmlExp::Kenndaten(DOMElement& kind, const VunOnrmXmlHeader& header) {
    DOMElement& data = *Child(kind, u"kenndaten");
    TextElement(data, u"lvcode", true, header.szLvCode, 60);
    TextElement(data, u"vorhaben", true, header.szVorhaben, 60);
    TextElement(data, u"lvbezeichnung", true, header.szLvBezeichnung, 60);
    Firm(data, u"auftraggeber", true, header.Auftraggeber);
    Firm(data, u"vergebendestelle", false, header.VergebendeStelle);
    Firm(data, u"lversteller", false, header.LvErsteller);
    TextElement(data, u"bearbeitungsstand", false, header.szBearbeitungsstand, 11);

    DOMElement& model = *Child(data, u"preisanteilmodell");
    if (!header.bPreisanteile) {
        Child(model, u"keinepreisanteile");
    } else {
        DOMElement& names = *Child(*Child(model, u"preisanteile"), u"preisanteilbez");
        TextElement(names, u"preisanteil1bez", true, header.szPreisanteil1Bez, 10);
        TextElement(names, u"preisanteil2bez", true, header.szPreisanteil2Bez, 10);
    }
    TextElement(data, u"wkz", true, header.szWkz, 3);

    const std::uint16_t art = header.wLvArt;
    if (art == kLvEntwurf) {
        return;
    }
    if (art == kLvKostenschaetzung) {
        TextElement(data, u"preisbasis", true, header.szPreisbasis.substr(0, 10));
        return;
    }
    if (!header.szPreisbasis.empty()) {
        TextElement(data, u"preisbasis", false, header.szPreisbasis.substr(0, 10));
    } else if (!header.szAngebotsfrist.empty()) {
        DateTimeElement(data, u"angebotsfrist", false, header.szAngebotsfrist);
    } else {
        Notice(u"Element preisbasis oder angebotsfrist ist Pflicht.", &data);
    }
    if (art == kLvAusschreibung) {
        return;
    }
    Firm(data, u"bieter_auftragnehmer", true, header.BieterAuftragnehmer);
    const bool is2015 = m_edition == kOnrmXmlEdition2015;
    if (is2015 && art >= kLvAngebot && art <= kLvVertrag && header.nBieternummer > 0) {
        NumberElement(data, u"bieternummer", header.nBieternummer);
    }
    if (art >= kLvAngebot && art <= kLvAbaenderungsangebot) {
        return;
    }
    if (!is2015 && art != kLvZusatzangebot && header.nBieternummer > 0) {
        NumberElement(data, u"bieternummer", header.nBieternummer);
    }
    TextElement(data, u"auftragcode", true, header.szAuftragcode, 61);
    // Of the kinds that reach this point, the schema has the number for a contract adjustment only.
    if (is2015 && art == kLvVertragsanpassung) {
        NumberElement(data, u"zusatzangebotslvnummer", header.nZusatzangebotsLvNummer);
    }
}

void COnrmXmlExp::StandardDescription(DOMElement& parent) {
    DOMElement& lb = *Child(parent, u"lb");
    TextElement(lb, u"bezeichnung", true, u"frei formuliert");
    DOMElement& publisher = *Child(*Child(lb, u"herausgeber"), u"firma");
    TextElement(publisher, u"name", true, u"frei formuliert");
    TextElement(lb, u"lbkennung", true, u"FF");
    TextElement(lb, u"versionsnummer", true, u"999");
    TextElement(lb, u"versionsdatum", true, u"2009-06-01");
    TextElement(lb, u"status", true, u"freigegeben");
}

bool COnrmXmlExp::Structure(DOMElement& kind, const VunOnrmXmlHeader& header) {
    switch (header.wLvGliederung) {
        case kGliederungHg:
            m_mask = LvOzMask::FromMaskText("aabbccddQQII");
            m_hgList = Child(*(m_structure = Child(kind, u"gliederung-hg")), u"hg-liste");
            return true;
        case kGliederungOg:
            m_mask = LvOzMask::FromMaskText("aabbccQQII");
            m_ogList = Child(*(m_structure = Child(kind, u"gliederung-og")), u"og-liste");
            return true;
        case kGliederungLg: {
            m_mask = LvOzMask::FromMaskText("aabbQQII");
            m_structure = Child(kind, u"gliederung-lg");
            m_pendingPriceMethod = Child(*m_structure, u"preiserstellungsverfahren");
            StandardDescription(*m_structure);
            DOMElement& svb = *Child(*m_structure, u"svb");
            text.SetTarget(Child(svb, u"vorbemerkung"));
            m_pictureLinks = Child(svb, u"grafiklinks");
            m_lgList = Child(*m_structure, u"lg-liste");
            return true;
        }
        case kGliederungPosfrei: {
            const std::string maskText = Utf16ToAnsi(header.szOzMaske);
            m_mask = LvOzMask::FromMaskText(maskText);
            m_structure = Child(kind, u"gliederung-posfrei");
            m_pendingPriceMethod = Child(*m_structure, u"preiserstellungsverfahren");
            m_ungroupedPositions = Child(*m_structure, u"positionen");
            if (m_mask.GetLevelCount() == 0) {
                Warning(U16("Ungültige OZ-Maske: ") + header.szOzMaske);
            }
            return true;
        }
        default: return Failure(u"Unbekante Art der LV-Gliederung (VunOnrmXmlHeader::wLvGliederung)");
    }
}

void COnrmXmlExp::PriceMethod(DOMElement& element, std::uint16_t method) {
    if (method == 1) {
        element.appendChild(m_document->CreateTextNode(u"Preisangebotsverfahren"));
    } else if (method == 2) {
        element.appendChild(m_document->CreateTextNode(u"Preisaufschlags- und -nachlassverfahren"));
    }
}

void COnrmXmlExp::FillPendingPriceMethod(std::uint16_t method) {
    if (m_pendingPriceMethod) {
        PriceMethod(*m_pendingPriceMethod, method);
        m_pendingPriceMethod = nullptr;
    }
}

// ---- Totals ----

bool COnrmXmlExp::Totals(const VunOnrmXmlGesamtsumme& totals) {
    if (!m_totals) {
        return Failure(u"Kopfinformatonen sind nicht (erfolgreich) ausgegeben worden.");
    }
    AmountElement(*m_totals, u"summe-des-lv", true, totals.SummeDesLv);
    AmountElement(*m_totals, u"summe-nachlaesse", true, totals.SummeNachlaesse);
    AmountElement(*m_totals, u"gesamtpreis", true, totals.Gesamtpreis);
    m_vatTable.clear();
    if (totals.nUstAnteile > 0) {
        DOMElement& shares = *Child(*m_totals, u"ustanteile");
        for (int i = 0; i < std::min(totals.nUstAnteile, kOnrmXmlVatShares); ++i) {
            DOMElement& share = *Child(shares, u"ustanteil");
            Attribute(share, u"ustkennzeichen", true, Number(i));
            AmountElement(share, u"netto", true, totals.Netto[i]);
            AmountElement(share, u"ustsatz", true, totals.UstSatzAnteil[i]);
            AmountElement(share, u"ustbetrag", true, totals.UstBetragAnteil[i]);
            AmountElement(share, u"brutto", true, totals.Brutto[i]);
            m_vatTable.emplace_back(i, totals.UstSatzAnteil[i].dWert);
        }
    } else {
        DOMElement& vat = *Child(*m_totals, u"ust");
        AmountElement(vat, u"ustsatz", true, totals.UstSatz);
        AmountElement(vat, u"ustbetrag", true, totals.UstBetrag);
    }
    AmountElement(*m_totals, u"angebotspreis", true, totals.Angebotspreis);
    return true;
}

// ---- Elements ----

bool COnrmXmlExp::Element(const VunOnrmXmlPosition& element) {
    if (!m_structure) {
        return Failure(u"Kopfinformatonen sind nicht (erfolgreich) ausgegeben worden.");
    }
    text.Flush();
    text.Reset();
    m_pictureLinks = nullptr;
    m_oz = element.szOzText.empty() ? element.szOz : element.szOzText;

    if (element.wTyp <= kTypUlg && element.wTyp != kTypLvSumme) {
        if (element.wTyp == 0) {
            ClearCursors();
        }
        if (element.wTyp <= kTypHg) {
            m_ogList = nullptr;
        }
        if (element.wTyp <= kTypOg) {
            m_lgList = nullptr;
        }
        if (element.wTyp <= kTypLg) {
            m_ulgList = nullptr;
        }
        m_positions = m_basicText = nullptr;
        m_basicTextNumber.clear();
    }

    bool result = false;
    switch (element.wTyp) {
        case kTypLvSumme:
            if (m_lvSum) {
                Sums(*m_lvSum, {}, element.Summe);
            }
            result = true;
            break;
        case kTypHg:
        case kTypOg:
        case kTypLg:
        case kTypUlg: result = Group(element); break;
        case kTypUngeteiltePosition:
        case kTypGrundtext:
        case kTypFolgeposition: result = SubGroupPosition(element); break;
        case kTypPosition: result = UngroupedPosition(element); break;
        default: result = Failure(u"Unbekannter Typ der Positionsdaten (VunOnrmXmlPosition::wTyp)"); break;
    }
    m_lastKind = element.wTyp;
    return result;
}

COnrmXmlExp::Numbers COnrmXmlExp::ParseNumbers(const VunOnrmXmlPosition& element) {
    LvOzValue oz = LvOzValue::FromTextAndMask(Utf16ToAnsi(element.szOzText), m_mask);
    if (oz.IsEmpty() || oz.error) {
        std::u16string_view columns = element.szOz;
        if (m_gliederung == kGliederungOg && columns.starts_with(u"  ")) {
            columns.remove_prefix(2);
        } else if (m_gliederung == kGliederungLg && columns.starts_with(u"    ")) {
            columns.remove_prefix(4);
        } else if (m_gliederung == kGliederungPosfrei) {
            columns = TrimXmlSpace(columns);
        }
        oz = LvOzValue::FromTextAndMask(Utf16ToAnsi(columns), m_mask);
        if (oz.IsEmpty() || oz.error) {
            Warning(u"Die OZ " + (element.szOz.empty() ? element.szOzText : element.szOz) + u" ist nicht gültig.");
        }
    }
    Numbers numbers;
    const int position = m_mask.GetPositionLevel();
    numbers.group = Ansi16(oz.GetLevelText(oz.LevelsWithoutIndex(), true));
    numbers.basicText = Ansi16(oz.GetLevelText(position, true));
    if (m_mask.HasIndexLevel() && oz.levels > position) {
        numbers.index = Ansi16(WithoutTrailingBlanks(oz.GetLevelText(position + 1)));
    }
    return numbers;
}

void COnrmXmlExp::CheckNumber(std::u16string_view number, std::u16string_view label,
                              bool (*valid)(std::u16string_view)) {
    if (!valid(number)) {
        Warning(std::u16string(label) + u" \"" + std::u16string(number) + u"\" " + U16("unzulässig."));
    }
}

void COnrmXmlExp::OriginMark(DOMElement& parent, std::u16string_view mark) {
    const std::u16string_view trimmed = TrimXmlSpace(mark);
    if (trimmed == u"+" || trimmed == u"Z") {
        TextElement(parent, u"herkunftskennzeichen", false, trimmed);
    }
}

bool COnrmXmlExp::Group(const VunOnrmXmlPosition& element) {
    struct Level {
        DOMElement* COnrmXmlExp::*list;
        std::u16string_view refusal, name, properties, label, sums;
    };
    static const Level kLevels[] = {
        {&COnrmXmlExp::m_hgList, u"Hauptgruppe (HG)", u"hg", u"hg-eigenschaften", u"Hauptgruppe", u"hg-summe"},
        {&COnrmXmlExp::m_ogList, u"Obergruppe (OG)", u"og", u"og-eigenschaften", u"Obergruppe", u"og-summe"},
        {&COnrmXmlExp::m_lgList, u"Leistungsgruppe (LG)", u"lg", u"lg-eigenschaften", u"Leistungsgruppe", u"lg-summe"},
        {&COnrmXmlExp::m_ulgList, u"Unterleistungsgruppe (ULG)", u"ulg", u"ulg-eigenschaften", u"Unterleistungsgruppe",
         u"ulg-summe"},
    };
    const Level& level = kLevels[element.wTyp - kTypHg];
    DOMElement* list = this->*level.list;
    if (!list) {
        return Failure(u"Die Daten zu einer " + std::u16string(level.refusal) +
                       U16(" sind an dieser Stelle nicht zulässig."));
    }
    if (element.wTyp == kTypUlg) {
        FillPendingPriceMethod(element.wPreisverfahren);
    }
    const Numbers numbers = ParseNumbers(element);
    CheckNumber(numbers.group, u"Nummer der " + std::u16string(level.label), IsGroupNumber);
    DOMElement& group = *Child(*list, level.name);
    Attribute(group, u"nr", true, numbers.group);
    DOMElement& properties = *Child(group, level.properties);
    TextElement(properties, u"ueberschrift", true, element.szStichwort, 60);
    switch (element.wTyp) {
        case kTypHg: m_ogList = Child(group, u"og-liste"); break;
        case kTypOg: {
            PriceMethod(*Child(group, u"preiserstellungsverfahren"), element.wPreisverfahren);
            StandardDescription(group);
            DOMElement& svb = *Child(group, u"svb");
            text.SetTarget(Child(svb, u"vorbemerkung"));
            m_pictureLinks = Child(svb, u"grafiklinks");
            m_lgList = Child(group, u"lg-liste");
            break;
        }
        default:
            text.SetTarget(Child(properties, u"vorbemerkung"));
            OriginMark(properties, element.szHerkunftskennzeichen);
            m_pictureLinks = Child(properties, u"grafiklinks");
            if (element.wTyp == kTypLg) {
                m_ulgList = Child(group, u"ulg-liste");
            } else {
                m_positions = Child(group, u"positionen");
            }
            break;
    }
    Sums(group, level.sums, element.Summe);
    return true;
}

bool COnrmXmlExp::SubGroupPosition(const VunOnrmXmlPosition& element) {
    const std::uint16_t kind = element.wTyp;
    const auto follows = [&](std::initializer_list<std::uint16_t> kinds) {
        return std::ranges::count(kinds, m_lastKind) > 0;
    };
    if (kind == kTypUngeteiltePosition && !follows({kTypUlg, kTypUngeteiltePosition, kTypFolgeposition})) {
        Warning(u"Die Daten zu einer ungeteilten Position sind an dieser Stelle unerwartet.");
    } else if (kind == kTypGrundtext && !follows({kTypUlg, kTypUngeteiltePosition, kTypFolgeposition})) {
        Warning(u"Die Daten zu einem Grundtext sind an dieser Stelle unerwartet.");
    } else if (kind == kTypFolgeposition && !follows({kTypUlg, kTypGrundtext, kTypFolgeposition})) {
        Warning(u"Die Daten zu einer Folgeposition sind an dieser Stelle unerwartet.");
    }
    if (!m_positions) {
        return Failure(kind == kTypUngeteiltePosition
                           ? U16("Die Daten zu einer ungeteilten Position sind an dieser Stelle nicht zulässig.")
                           : U16("Die Daten zu einem Grundtext mit Folgepositionen sind an dieser Stelle nicht "
                                 "zulässig."));
    }
    const Numbers numbers = ParseNumbers(element);
    if (!m_basicText || numbers.basicText != m_basicTextNumber) {
        CheckNumber(numbers.basicText, u"Grundtextnummer", IsGroupNumber);
        m_basicText = Child(*m_positions, u"grundtextnr");
        Attribute(*m_basicText, u"nr", true, numbers.basicText);
        m_basicTextNumber = numbers.basicText;
        if (kind == kTypFolgeposition) {
            Warning(u"Folgeposition ohne vorausgegangenen Grundtext.");
        }
    } else if (m_lastKind == kTypUngeteiltePosition) {
        if (kind != kTypUngeteiltePosition) {
            Warning(u"Ungeteilte Position erwartet.");
        }
    } else if (kind != kTypFolgeposition) {
        Warning(u"Folgeposition erwartet.");
    }

    if (kind == kTypGrundtext) {
        text.SetTarget(Child(*Child(*m_basicText, u"grundtext"), u"langtext"));
        return true;
    }
    if (kind == kTypUngeteiltePosition) {
        CheckNumber(numbers.index, u"Nummer für Mehrfachverwendung der ungeteilten Position", IsUndividedIndex);
        DOMElement& position = *Child(*m_basicText, u"ungeteilteposition");
        m_document->SetAttribute(position, u"mfv", numbers.index);
        PositionContent(position, element);
        return true;
    }
    CheckNumber(numbers.index, u"Nummer der Folgeposition", IsFollowOnIndex);
    DOMElement& position = *Child(*m_basicText, u"folgeposition");
    Attribute(position, u"ftnr", true, numbers.index.substr(0, 1));
    m_document->SetAttribute(position, u"mfv", numbers.index.size() > 1 ? numbers.index.substr(1, 1) : u"");
    PositionContent(position, element);
    return true;
}

bool COnrmXmlExp::UngroupedPosition(const VunOnrmXmlPosition& element) {
    FillPendingPriceMethod(element.wPreisverfahren);
    if (m_lastKind != 0 && m_lastKind != kTypLvSumme && m_lastKind != kTypPosition) {
        Warning(u"Die Daten zu einer Position im LV ohne Gliederung sind an dieser Stelle unerwartet.");
    }
    if (!m_ungroupedPositions) {
        return Failure(U16("Die Daten zu einer Position im LV ohne Gliederung sind an dieser Stelle nicht zulässig."));
    }
    DOMElement& position = *Child(*m_ungroupedPositions, u"position");
    Attribute(position, u"nr", true, Cut(element.szOzText.empty() ? element.szOz : element.szOzText, 19));
    PositionContent(position, element);
    return true;
}

void COnrmXmlExp::PositionContent(DOMElement& position, const VunOnrmXmlPosition& element) {
    DOMElement& properties = *Child(position, u"pos-eigenschaften");
    if (element.szStichwortLuecke.empty()) {
        TextElement(properties, u"stichwort", true, element.szStichwort, 60);
    } else {
        TextElement(properties, u"stichwort-kurz", true, element.szStichwort.substr(0, 50));
        TextElement(properties, u"stichwort-luecke", true, element.szStichwortLuecke, 10);
    }
    text.SetTarget(Child(properties, u"langtext"));
    OriginMark(properties, element.szHerkunftskennzeichen);
    m_pictureLinks = Child(properties, u"grafiklinks");
    if (element.szEinheit.empty() && !element.Lvmenge.bGesetzt) {
        return;
    }
    TextElement(properties, u"einheit", true, element.szEinheit, 3);

    DOMElement& kind = *Child(properties, u"pzzv");
    switch (element.wPositionsart) {
        case 0: Warning(u"Positionsart ist nicht definiert."); [[fallthrough]];
        case 1: TextElement(*Child(kind, u"normalposition"), u"zz", false, element.szZz, 3); break;
        case 2:
        case 3: {
            DOMElement& variant =
                *Child(kind, element.wPositionsart == 2 ? u"normalposition_einer_variante" : u"wahlposition");
            TextElement(variant, u"zz", true, element.szZz, 3);
            NumberElement(variant, u"variantennummer", element.nVariantennummer);
            break;
        }
        case 4: TextElement(*Child(kind, u"eventualposition"), u"zz", false, element.szZz, 3); break;
        default: break;
    }
    if (element.bWesentlichePosition) {
        TextElement(properties, u"wesentlicheposition", true, u"W");
    }
    if (element.bGarantierteAngebotssumme) {
        TextElement(properties, u"garantierteangebotssumme", true, u"G");
    }
    if (element.nTeilangebotskennzeichen != 0) {
        NumberElement(properties, u"teilangebotskennzeichen", element.nTeilangebotskennzeichen);
    }
    NumberElement(properties, u"leistungsteil", element.nLeistungsteil);
    if (element.nTeilsummenkennzeichen != 0) {
        NumberElement(properties, u"teilsummenkennzeichen", element.nTeilsummenkennzeichen);
    }
    AmountElement(properties, u"lvmenge", true, element.Lvmenge);
    if (element.bNichtAngeboten) {
        Child(properties, u"nichtangeboten");
        return;
    }
    PriceElement(properties, u"preis", element.Preis);
    AmountElement(properties, u"pospreis", true, element.Pospreis);
    if (element.bUstKennzeichen && !m_vatTable.empty()) {
        const auto entry = std::ranges::find(m_vatTable, element.dUstSatz, &std::pair<int, double>::second);
        if (entry != m_vatTable.end()) {
            NumberElement(properties, u"ustkennzeichen", entry->first);
        } else {
            char rate[40];
            std::snprintf(rate, sizeof rate, "%.*g", 13, element.dUstSatz);
            Warning(u"UST-Satz " + U16(rate) + u" nicht in den Vorgaben zu VunOnrmXmlGesamtsumme gefunden.");
        }
    }
}

// ---- Pictures ----

bool COnrmXmlExp::Picture(VunOnrmXmlGrafikInfo& info, const unsigned char* data) {
    if (!m_pictureLinks) {
        return Warning(u"An dieser Stelle ist keine Grafik vorgesehen.");
    }
    if (data && info.nSizeInBytes <= 0) {
        return Warning(U16("Die Größenangabe für die Grafik fehlt (VunOnrmXmlGrafikInfo::nSizeInBytes)."));
    }
    static constexpr std::u16string_view kFormats[] = {u"image/jpeg", u"image/gif", u"image/png"};
    if (info.wFormat < kGrafikJpeg || info.wFormat > kGrafikPng) {
        return Warning(u"Unbekanter Wert für VunOnrmXmlGrafikInfo::wFormat.");
    }
    if (info.szId.empty()) {
        info.szId = U16(os::RandomGuidText(os::GuidStyle::Canonical));
    }
    info.szId = Cut(info.szId, 36);
    if (!m_pictureIds.contains(info.szId)) {
        if (!data) {
            return Warning(u"Die Grafik fehlt.");
        }
        const chain encoded = VunStrBase64Encode(
            std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(info.nSizeInBytes)));
        if (encoded.IsEmpty()) {
            return Warning(u"Fehler bei der Codierung der Grafik ins base64Binary-Format");
        }
        DOMElement& picture = *Child(*m_pictureTable, u"grafikelement");
        Attribute(picture, u"id", true, info.szId);
        TextElement(picture, u"bezeichnung", true, info.szBezeichnung, 60);
        TextElement(picture, u"format", true, kFormats[info.wFormat - 1]);
        TextElement(picture, u"daten", true, Ansi16(encoded));
        m_pictureIds.insert(info.szId);
    }
    Attribute(*Child(*m_pictureLinks, u"grafiklink"), u"linkid", true, info.szId);
    return true;
}

// ---- Close ----

bool COnrmXmlExp::Close(bool write) {
    if (!m_document) {
        return !write;
    }
    text.Flush();
    text.Reset();
    m_pictureIds.clear();
    for (DOMElement* empty : {m_lvSum, m_totals}) {
        if (empty && !empty->hasChildNodes()) {
            empty->getParentNode()->removeChild(empty)->release();
        }
    }
    m_oz.clear();
    bool written = !write;
    if (write) {
        const std::optional<std::string> bytes = m_document->SaveToMemory(kTextElements);
        written = bytes && os::WriteFileSafely(m_file, *bytes);
        if (!written) {
            const int error = errno;
            Failure(u"Die Datei " + Ansi16(PathForDisplay(m_file)) + u" kann nicht geschrieben werden: " +
                    Ansi16(os::ErrorText(error)));
        }
    }
    ClearCursors();
    m_document.reset();
    m_platform.reset();
    return written;
}
