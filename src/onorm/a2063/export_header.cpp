// The export's header: the kind of LV, its key data, its structure and the price method.
#include "onorm/a2063/export_context.h"

#include <algorithm>
#include <array>

#include "onorm/a2063/export_values.h"
#include "platform/os/code_page.h"

using onorm_xml::Number;
using onorm_xml::U16;
using DOMElement = CXmlStreamDocument::Node;

namespace {

// Pairs a kind code with the element that Header creates for it below the root.
struct LvKind {
    std::uint16_t code;
    std::u16string_view element;
};

// Searched by code, so the row order does not matter. The array size must follow the number of
// rows: a spare slot would be zero-filled and match code 0.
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

}  // namespace

// Builds everything that stands before the groups and positions, and leaves the pointers through
// which Element fills in the rest. It needs an existing document and has to succeed before the
// first call of Element.
bool COnrmXmlExp::Header(const VunOnrmXmlHeader& header) {
    if (!m_document) {
        return Failure(u"XML-Dokument ist nicht inititalisiert.");
    }
    m_lvArt = header.wLvArt;
    // Kept because ParseNumbers needs the structure to know how many blank columns to drop.
    m_gliederung = header.wLvGliederung;
    text.Reset();
    m_pictureLinks = nullptr;
    // Only two of the structures set this pointer again. One left from an earlier header would
    // otherwise take the price method of the next ULG or position.
    m_pendingPriceMethod = nullptr;

    DOMElement& root = m_document->Root();
    DOMElement& meta = *Child(root, u"metadaten");
    DateTimeElement(meta, u"erstelltam", true, header.szErstelltAm);
    TextElement(meta, u"dateiname", true, header.szDateiname, 60);
    TextElement(meta, u"programmsystem", true, header.szProgrammsystem, 60);
    TextElement(meta, u"programmversion", true, header.szProgrammversion, 60);

    // Pictures may come with any element; the table is written at the end.
    m_pictureTable = Child(root, u"grafiktabelle");
    m_document->WriteLater(*m_pictureTable);

    DOMElement& part = *Child(*Child(root, u"leistungsteiltabelle"), u"leistungsteil");
    Attribute(part, u"nr", true, u"1");
    // Only the 2015 edition gets this description; for the other edition the element would be
    // superfluous.
    if (m_edition == kOnrmXmlEdition2015) {
        TextElement(part, u"bezeichnung", true, u"kA");
    }
    // The same flag selects the price share model in Kenndaten, so both places must agree: two
    // definitions with shares, one without.
    if (header.bPreisanteile) {
        Child(*Child(part, u"definition-preisanteil1"), u"festpreise");
        Child(*Child(part, u"definition-preisanteil2"), u"festpreise");
    } else {
        Child(*Child(part, u"definition"), u"festpreise");
    }

    DOMElement& discounts = *Child(root, u"zugelassenenachlaesse");
    // The first flag wins if both are set. If neither is, a notice is given and the export
    // continues.
    if (header.bAufSummen) {
        Child(discounts, u"aufsummen");
    } else if (header.bAufPreisanteile) {
        Child(discounts, u"aufpreisanteile");
    } else {
        Notice(u"Element aufsummen oder aufpreisanteile ist Pflicht.", &discounts);
    }
    DOMElement& levels = *Child(discounts, u"hierarchiestufen");
    // The order of this array is the order of the elements in the output.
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
    // The end test must come first, since kind is dereferenced below. A contract adjustment is in
    // the table but is refused for the 2009 edition.
    if (kind == kLvKinds.end() || (header.wLvArt == kLvVertragsanpassung && m_edition == kOnrmXmlEdition2009)) {
        return Failure(u"Unbekannte Art des LVs (VunOnrmXmlHeader::wLvArt)");
    }
    DOMElement& kindElement = *Child(root, kind->element);
    // Alternative, amendment and supplementary offers and contract adjustments always carry their
    // own number, even when it is 0.
    switch (header.wLvArt) {
        case kLvAlternativangebot:
            Attribute(kindElement, u"alternativangebotsnummer", true, Number(header.nAlternativangebotsnummer));
            break;
        case kLvAbaenderungsangebot:
            Attribute(kindElement, u"abaenderungsangebotsnummer", true, Number(header.nAbaenderungsangebotsnummer));
            break;
        case kLvVertrag:
        case kLvAbrechnung:
            // For contracts and settlements the two numbers are optional, and 0 or less means
            // there is none. Both may be present at once.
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
    // Kenndaten comes first because its element stands before the structure. If the structure is
    // refused, the kind element is withdrawn so that nothing later builds on it.
    if (!Structure(kindElement, header)) {
        m_kindElement = nullptr;
        return false;
    }
    // Both elements are created after the still empty structure to follow it in the output.
    // Element fills the structure and the LV sum later through the stored pointers.
    m_lvSum = Child(kindElement, u"lv-summe");
    m_totals = Child(kindElement, u"summenormalausfuehrung");
    WriteAhead();
    return true;
}

// The kinds need more and more data, so the method returns as soon as a kind has its share. A
// draft stops before the price basis, a tender before the bidder, and the offers before the order
// code. The range tests on the kind depend on the numeric order of the codes.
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
        // Ten characters keep the date and drop a time behind it. A cost estimate must have this
        // date.
        TextElement(data, u"preisbasis", true, header.szPreisbasis.substr(0, 10));
        return;
    }
    // Price basis and offer deadline exclude each other. If both are given, the price basis is
    // written and the deadline is dropped.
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
    // The bidder number has a place per edition. In 2015 it follows the bidder for the kinds from
    // offer to contract; otherwise it is written further down, after the offers have returned. The
    // edition tests exclude each other, so it appears at most once.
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

// Writes fixed values that mark the description as freely worded. Group calls it for each OG, and
// Structure once for an LV that starts with LG.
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

// Chooses the mask for the numbers and opens only the topmost list. Group opens the deeper ones,
// so an element of a level above the top finds no list and is refused.
bool COnrmXmlExp::Structure(DOMElement& kind, const VunOnrmXmlHeader& header) {
    switch (header.wLvGliederung) {
        case kGliederungHg:
            // Each pair of letters is one level, with QQ for the position and II for the index.
            // "0102030405B2" splits into 01, 02, 03, 04, position 05 and index B2.
            m_mask = LvOzMask::FromMaskText("aabbccddQQII");
            // The inner assignment sets m_structure, which Element tests before it accepts
            // anything.
            m_hgList = Child(*(m_structure = Child(kind, u"gliederung-hg")), u"hg-liste");
            return true;
        case kGliederungOg:
            m_mask = LvOzMask::FromMaskText("aabbccQQII");
            m_ogList = Child(*(m_structure = Child(kind, u"gliederung-og")), u"og-liste");
            return true;
        case kGliederungLg: {
            m_mask = LvOzMask::FromMaskText("aabbQQII");
            m_structure = Child(kind, u"gliederung-lg");
            // The header does not bring the method, so the element is created empty to keep its
            // place before the description. FillPendingPriceMethod adds the text with the first
            // ULG.
            m_pendingPriceMethod = Child(*m_structure, u"preiserstellungsverfahren");
            StandardDescription(*m_structure);
            DOMElement& svb = *Child(*m_structure, u"svb");
            // Text that arrives between the header and the first element goes into these remarks.
            // Header resets the text before calling this method, so the target set here survives.
            text.SetTarget(Child(svb, u"vorbemerkung"));
            m_pictureLinks = Child(svb, u"grafiklinks");
            m_lgList = Child(*m_structure, u"lg-liste");
            return true;
        }
        case kGliederungPosfrei: {
            const std::string maskText = Utf16ToAnsi(header.szOzMaske);
            // Here the mask comes from the caller instead of being fixed by the structure.
            m_mask = LvOzMask::FromMaskText(maskText);
            m_structure = Child(kind, u"gliederung-posfrei");
            m_pendingPriceMethod = Child(*m_structure, u"preiserstellungsverfahren");
            m_ungroupedPositions = Child(*m_structure, u"positionen");
            // A mask without levels only warns, since UngroupedPosition writes the OZ without
            // splitting it.
            if (m_mask.GetLevelCount() == 0) {
                Warning(U16("Ungültige OZ-Maske: ") + header.szOzMaske);
            }
            return true;
        }
        default: return Failure(u"Unbekante Art der LV-Gliederung (VunOnrmXmlHeader::wLvGliederung)");
    }
}

// Codes other than 1 and 2 leave the element empty, without a message.
void COnrmXmlExp::PriceMethod(DOMElement& element, std::uint16_t method) {
    if (method == 1) {
        m_document->AppendText(element, u"Preisangebotsverfahren");
    } else if (method == 2) {
        m_document->AppendText(element, u"Preisaufschlags- und -nachlassverfahren");
    }
}

// Works once per header. If the first ULG brings method 1 and the second method 2, the text for 1
// stands, because the pointer is null by then.
void COnrmXmlExp::FillPendingPriceMethod(std::uint16_t method) {
    if (m_pendingPriceMethod) {
        PriceMethod(*m_pendingPriceMethod, method);
        m_pendingPriceMethod = nullptr;
    }
}
