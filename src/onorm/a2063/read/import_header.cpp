// The header of a loaded file: its kind of LV, key data and structure, its totals and its standard descriptions.
#include "onorm/a2063/read/import_context.h"

#include <algorithm>

#include "onorm/a2063/read/import_dom.h"
#include "platform/os/code_page.h"

using namespace std::string_view_literals;

using onorm_xml::Cut;
using onorm_xml::FirstChildElement;
using onorm_xml::LocalName;
using onorm_xml::NextSiblingElement;
using onorm_xml::U16;

namespace {

// Pairs the name of a child of the root with the code that Header stores in header.wLvArt and
// m_docKind.
struct LvKind {
    std::u16string_view element;
    std::uint16_t code;
};

// Header looks a name up by exact comparison, so the order of the rows has no effect. The numeric
// order of the codes does: Header tests ranges such as art >= kLvAngebot, and a new kind's code
// decides which key data it must carry.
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

// Ties a structure element to its code and to the mask text from which LvOzMask is built.
struct Structure {
    std::u16string_view element;
    std::uint16_t code;
    const char* mask;
};

// The order matters here: Header takes the row for gliederung-lg by its index 2 when the root is
// onlb. A row put in before it would give such files another structure and mask. The longest masks
// have 12 characters, which is also the length setStructure cuts to.
constexpr Structure kStructures[] = {
    {u"gliederung-hg", kGliederungHg, "aabbccddQQII"},
    {u"gliederung-og", kGliederungOg, "aabbccQQII"},
    {u"gliederung-lg", kGliederungLg, "aabbQQII"},
    {u"gliederung-posfrei", kGliederungPosfrei, "QQQQQQQQQQQQ"},
};

}  // namespace

// Must run before Totals, GetText and GrafikInfo, as it sets the state they answer from. Mistakes
// inside the data are noted with AddError and reading goes on; a missing root, an unknown root
// name, or no known kind or structure ends it early.
bool COnrmXmlImp::Header(VunOnrmXmlHeader& header) {
    // The reset comes before the checks, so a call that ends early leaves no text slots or picture
    // links of an earlier reading behind.
    header = {};
    m_containersKnown = false;
    ForgetNames();
    slot1.Reset();
    slot2.Reset();
    m_links.clear();
    m_linkIndex = 0;
    if (!m_root) {
        return AddFailure(u"XML-Dokument ist nicht inititalisiert.");
    }
    const std::u16string_view rootName = LocalName(m_root);
    if (rootName != u"onlv"sv && rootName != u"onlb"sv) {
        return AddFailure(U16("Datei ist kein Leistungsverzeichnis nach der ÖNORM A 2063."));
    }
    // Shared by both root names. If metadaten is missing, meta is null and the four readers below
    // do nothing but clear their targets, so one error is noted instead of five.
    const auto readMeta = [&] {
        const Element* meta = ChildElement(m_root, u"metadaten", true);
        ReadDate(meta, u"erstelltam", true, header.szErstelltAm, true);
        ReadText(meta, u"dateiname", true, header.szDateiname, 60);
        ReadText(meta, u"programmsystem", true, header.szProgrammsystem, 60);
        ReadText(meta, u"programmversion", true, header.szProgrammversion, 60);
    };
    // Sets the member and the header together so that both name the same structure. The header
    // gets the mask as LvOzMask writes it back, not the literal of the table.
    const auto setStructure = [&](const Structure& structure) {
        m_structure = structure.code;
        m_mask = LvOzMask::FromMaskText(structure.mask);
        header.wLvGliederung = structure.code;
        header.szOzMaske = Cut(AnsiToUtf16(m_mask.ToMaskText()), 12);
    };
    const auto finish = [&] {
        header.nAnzahlElemente = CountElements();
        m_firstPending = true;
        return true;
    };

    // An onlb has no child that names a kind or a structure: lg-liste stands for both, and the
    // structure is fixed to that of gliederung-lg. The part for discounts, key data and totals
    // further down is not reached.
    if (rootName == u"onlb"sv) {
        header.wLvArt = m_docKind = kLvLeistungsbeschreibung;
        readMeta();
        m_kindElement = m_structureElement = ChildElement(m_root, u"lg-liste", true);
        // ChildElement has already noted the missing element, so nothing is added here.
        if (!m_kindElement) {
            return false;
        }
        setStructure(kStructures[2]);
        return finish();
    }

    readMeta();
    if (const Element* discounts = ChildElement(m_root, u"zugelassenenachlaesse", false)) {
        // One of the two is expected. With both present aufsummen wins, and aufpreisanteile is not
        // even looked up.
        if (ChildElement(discounts, u"aufsummen", false)) {
            header.bAufSummen = true;
        } else if (ChildElement(discounts, u"aufpreisanteile", false)) {
            header.bAufPreisanteile = true;
        } else {
            AddError(discounts, u"Element aufsummen oder aufpreisanteile erwartet.");
        }
        const Element* levels = ChildElement(discounts, u"hierarchiestufen", true);
        // The mere presence of an element sets its flag; its content is not read. If
        // hierarchiestufen is missing, levels is null and the five flags become false.
        header.bAufLvSumme = ChildElement(levels, u"auflvsumme", false);
        header.bAufHgSummen = ChildElement(levels, u"aufhgsummen", false);
        header.bAufOgSummen = ChildElement(levels, u"aufogsummen", false);
        header.bAufLgSummen = ChildElement(levels, u"auflgsummen", false);
        header.bAufUlgSummen = ChildElement(levels, u"aufulgsummen", false);
    }

    m_kindElement = nullptr;
    // The first child with a known name decides the kind, and the loop ends there. Other children,
    // metadaten for instance, are passed over.
    for (const CVunXmlElement* child = FirstChildElement(m_root); child && !m_kindElement;
         child = NextSiblingElement(child)) {
        const auto kind = std::ranges::find(kLvKinds, LocalName(child), &LvKind::element);
        if (kind != std::end(kLvKinds)) {
            Take(m_root, child);
            m_kindElement = child;
            header.wLvArt = m_docKind = kind->code;
        }
    }
    if (!m_kindElement) {
        return AddFailure(u"Die Art des Leistungsverzeichnisses kann nicht ermittelt werden.");
    }
    const std::uint16_t art = header.wLvArt;
    // A contract or an account may stem from an alternative or an amending offer, so both numbers
    // are read there but may be absent. In the offer itself its own number is mandatory: for
    // kLvAlternativangebot the first call gets true and the second is skipped.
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

    // Without kenndaten an error is noted and the structure below is still read.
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
                    // Shares without names of their own get these defaults, so the header has two
                    // names whenever bPreisanteile is set and the names are left out.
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
            // Both reads run before the comparison, so that both targets are filled and both
            // elements marked. ReadDate tells whether the element exists, not whether its date is
            // valid. Exactly one is wanted: equal results mean none or both, and either case is an
            // error.
            const bool basis = ReadDate(data, u"preisbasis", false, header.szPreisbasis, false);
            const bool deadline = ReadDate(data, u"angebotsfrist", false, header.szAngebotsfrist, true);
            if (basis == deadline) {
                AddError(data, u"Element preisbasis oder angebotsfrist erwartet.");
            }
        }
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

    m_structureElement = nullptr;
    // Same search as for the kind, now among the children of the kind element; the first known
    // structure wins.
    for (const CVunXmlElement* child = FirstChildElement(m_kindElement); child && !m_structureElement;
         child = NextSiblingElement(child)) {
        const auto structure = std::ranges::find(kStructures, LocalName(child), &Structure::element);
        if (structure != std::end(kStructures)) {
            Take(m_kindElement, child);
            m_structureElement = child;
            setStructure(*structure);
        }
    }
    if (!m_structureElement) {
        return AddFailure(u"Die Gliederung des Leistungsverzeichnisses kann nicht ermittelt werden.");
    }
    if (m_structure == kGliederungLg || m_structure == kGliederungPosfrei) {
        ReadPriceMethod(m_structureElement);
    }
    if (m_structure == kGliederungLg) {
        // The introductory text goes to slot1 for GetText, and the links to m_links for
        // GrafikInfo. Without vorbemerkung the slot's element stays null, for which GetText
        // returns 0.
        if (const Element* svb = ChildElement(m_structureElement, u"svb", true)) {
            slot1.element = ChildElement(svb, u"vorbemerkung", false);
            CollectLinks(svb);
        }
    }
    const Element* totals = ChildElement(m_kindElement, u"summenormalausfuehrung", false);
    // Set whether or not the element exists, because Totals relies on it to tell a sum of zero
    // from no sums.
    m_totalsFound = totals != nullptr;
    if (totals) {
        ReadTotals(totals);
    }
    return finish();
}

bool COnrmXmlImp::Totals(VunOnrmXmlGesamtsumme& totals) const {
    // Without sums the caller's structure is emptied, so no values of an earlier call stay in it.
    totals = m_totalsFound ? m_totals : VunOnrmXmlGesamtsumme{};
    return m_totalsFound;
}

// A `which` of 0 asks for the mandatory lbkenndaten, any other value for the optional
// erglbkenndaten. For a document that is no LB, data is left as it was; after that check it is
// emptied even if the element is missing.
bool COnrmXmlImp::LbKenndaten(int which, VunOnrmXmlLbKenndaten& data) {
    if (!IsLb()) {
        return false;
    }
    data = {};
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
    // The order of the choices counts: "freigegeben" has index 1. "Entwurf" gives 0 and a missing
    // or unknown status gives -1, both of which leave the flag false.
    data.bFreigegeben = ReadChoice(element, u"status", true, {u"Entwurf", u"freigegeben"}) == 1;
    ReadText(element, u"downloadurl", false, data.szDownloadUrl, 512);
    ReadText(element, u"bezeichnungteilausgabe", false, data.szBezeichnungTeilausgabe, 60);
    return true;
}
