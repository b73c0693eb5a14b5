// The exporter's header: the LV's key data, its parties and its totals.
#include "drivers/onormxml/onormxml_exporter.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/system/version.h"
#include "base/texts/format.h"
#include "base/texts/texts.h"
#include "drivers/onormxml/driver_texts.h"
#include "drivers/onormxml/onormxml_values.h"
#include "lvmodel/objects/user_objects.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

using onormxml_export::Amount;
using onormxml_export::Firm;
using onormxml_export::HeadCuts;
using onormxml_export::JoinedText;
using onormxml_export::Sums;
using onormxml_export::Wide;
using onormxml_export::WideOr;

// Checks the OZ mask first, so an unusable one ends the export before the header is written. The
// header record goes out next, followed by the preliminary remarks and the totals. This must run
// before groups and positions: OutGruppe takes the kind of a group from m_mask, and SetAmounts
// decides by m_priceShares whether to write price shares.
bool CVunLvOnrmXmlExpDriver::OutHeader(const CVunLvHeader& header) {
    VunOnrmXmlHeader record;
    const CVunLvUserKavroFileInfo* info = header.source.FileInfo();
    // A missing file info and a kind of 0 or less both fall back to kLvAusschreibung.
    record.wLvArt = static_cast<std::uint16_t>(info && info->lvKind > 0 ? info->lvKind : int{kLvAusschreibung});

    m_mask = header.ozMask;
    m_headCatalogs = !header.catalogs.empty() || !header.catalogAssigns.empty() ||
                     !header.projectCatalogAssigns.empty() || !header.awardCatalogAssigns.empty();
    // The position follows the last group level, so levels 3 to 5 mean two to four group levels.
    const int positionLevel = m_mask.GetPositionLevel();
    if (positionLevel < 3 || positionLevel > 5) {
        AddError(
            "Die Anzahl der Gruppenstufen in der OZ-Maske ist unzulässig. Erlaubt sind 2, 3 oder 4 "
            "Gruppenstufen."_ansi);
        return false;
    }
    for (int level = 1; level <= positionLevel; ++level) {
        if (m_mask.GetLevelWidth(level) > 2) {
            AddError("Die Gruppenstufen und die Position dürfen jeweils nur bis zu 2 Stellen lang sein."_ansi);
            return false;
        }
        // Narrower levels are widened to two characters, in m_mask only; the header keeps its own
        // mask. The index below is checked but not widened, so one of a single character stays so.
        m_mask.SetLevelWidth(level, 2);
    }
    if (m_mask.HasIndexLevel() && m_mask.GetLevelWidth(positionLevel + 1) > 2) {
        AddError("Die Indexposition darf nur bis zu 2 Stellen lang sein.");
        return false;
    }
    // Position level 3 takes the first entry, 5 the last. The range check above keeps the
    // subscript inside the table.
    static constexpr std::uint16_t kStructures[] = {kGliederungLg, kGliederungOg, kGliederungHg};
    record.wLvGliederung = kStructures[positionLevel - 3];

    // Taken after the widening, so the file shows the two-character levels and not the LV's
    // original widths.
    record.szOzMaske = Wide(m_mask.ToSimpleMaskText(), 12);
    const LvDateTime created = header.source.created.IsEmpty() ? LvDateTime::Now() : header.source.created;
    record.szErstelltAm = Wide(created.FormatIso());
    record.szDateiname = AnsiToUtf16(PathForDisplay(GetExportPath().filename())).substr(0, 60);
    record.szProgrammsystem = WideOr(header.source.program, u"VUN-Kavro", 60);
    record.szProgrammversion = Wide(CVunProductVersion().GetExtern(), 60);
    record.bAufSummen = true;
    // Collects the shortened fields over all the calls below, and is read only once the header has
    // been written.
    HeadCuts cuts;
    record.szLvCode = cuts.CutOr("LV-Code", header.clientDpNo, u"kA", 60);
    record.szVorhaben = cuts.CutOr("Vorhaben", header.projectName, u"kA", 60);
    record.szLvBezeichnung = cuts.CutOr("LV-Bezeichnung", header.lvLabel, u"kA", 60);
    record.Auftraggeber = Firm(header.client, cuts, "Auftraggeber");

    // A single share is not a split. SetAmounts then writes none and lists positions with a share
    // other than zero as losing it.
    m_priceShares = header.upShareCount > 1;
    if (m_priceShares) {
        record.bPreisanteile = true;
        std::vector<std::string_view> names;
        // Splits the names at line feeds. The last name has no line feed, so both the end and the
        // removed length are limited to the remaining text; "A\nB" gives "A" and "B", and a
        // trailing line feed adds no empty name.
        for (std::string_view rest = header.upShareNames; !rest.empty();) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            names.push_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        // Both fields below are read by subscript, so missing names are filled up with empty ones.
        names.resize(std::max<std::size_t>(names.size(), 2));
        record.szPreisanteil1Bez = cuts.Cut("Bezeichnung eines Preisanteils", names[0], 10);
        record.szPreisanteil2Bez = cuts.Cut("Bezeichnung eines Preisanteils", names[1], 10);
        // Further shares do not stop the export: the error is recorded and the first two are
        // written.
        if (header.upShareCount > 2) {
            AddError("Es werden nur max. 2 Preisanteile unterstützt."_ansi);
        }
    }
    record.szWkz = cuts.CutOr("Währung"_ansi, header.currency, u"kA", 3);
    const std::u16string today = Wide(LvDateTime::Now().GetIsoDate());
    // A cost estimate gets today as its price basis and a draft gets no date at all. Other kinds
    // carry the opening date as the bid deadline or, when it is empty, today as the price basis.
    if (record.wLvArt == kLvKostenschaetzung) {
        record.szPreisbasis = today;
    } else if (record.wLvArt != kLvEntwurf) {
        if (!header.openingDate.IsEmpty()) {
            record.szAngebotsfrist = Wide(header.openingDate.FormatIso());
        } else {
            record.szPreisbasis = today;
        }
    }
    record.BieterAuftragnehmer = Firm(header.bidder, cuts, "Bieter");
    if (const std::string_view bidderNo = Trimmed(header.bidderNo); !bidderNo.empty()) {
        // The standard holds a number of 1 to 999; any other text would come out as a number it never said.
        const bool isPlain =
            bidderNo.size() <= 3 && std::ranges::all_of(bidderNo, [](char c) { return c >= '0' && c <= '9'; });
        // "007" passes and is written as 7. "000" fails here because it is not above zero, "1000"
        // for its length and "12a" for its letter; these go into a note.
        if (isPlain && VunStrToInt(bidderNo) > 0) {
            record.nBieternummer = VunStrToInt(bidderNo);
        } else {
            AddNote(VunResChainArgGet(OnrmXmlDriverMsg::BidderNoDropped, chain(bidderNo)));
        }
    }
    record.szAuftragcode = cuts.CutOr("Auftragscode", header.clientAwardNo, u"k.A.", 61);
    // Only these kinds carry a running number, set to 1; a contract adjustment sets two of them.
    switch (record.wLvArt) {
        case kLvAlternativangebot: record.nAlternativangebotsnummer = 1; break;
        case kLvAbaenderungsangebot: record.nAbaenderungsangebotsnummer = 1; break;
        case kLvZusatzangebot: record.nZusatzangebotsLvNummer = 1; break;
        case kLvVertragsanpassung:
            record.nVertragsanpassungsLvNummer = 1;
            record.nZusatzangebotsLvNummer = 1;
            break;
        default: break;
    }
    if (!VunOnrmXmlExpHeader(m_handle, &record)) {
        return false;
    }
    if (const chain cut = cuts.Text(); !cut.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::HeaderTextsCut, cut));
    }

    chain remarks;
    // All remarks are joined into one text and written once. Their formatting losses are recorded
    // with an empty group, since they belong to no group.
    for (const LvText& remark : header.preliminaryRemarks) {
        remarks += JoinedText(remark);
        m_formatLosses.AddInGroup({}, remark);
    }
    if (!remarks.IsEmpty()) {
        PutText(remarks);
    }

    const LvSums& sums = header.sums;
    // Without a sum for the LV neither the sum record nor the totals are written.
    if (sums.summe.IsSet()) {
        VunOnrmXmlPosition lvSum;
        lvSum.wTyp = kTypLvSumme;
        lvSum.Summe = Sums(sums);
        Put(lvSum);

        const double sum = sums.summe.GetValue();
        double discount = 0;
        // An absolute discount takes precedence over a percentage. A sum of 1000 with 5 percent
        // gives 50.
        if (sums.nachlass_abs.IsSet()) {
            discount = sums.nachlass_abs.GetValue();
        } else if (sums.nachlass_proz.IsSet()) {
            discount = VunRound(sum * sums.nachlass_proz.GetValue() / 100, 2);
        }
        // The totals of the standard hold the VAT rate and amount; without the rate they would say what the LV
        // does not, and they are left out.
        if (sums.mwst.IsNull()) {
            AddNote(VunResChainArgGet(OnrmXmlDriverMsg::TotalsWithoutVat));
            return true;
        }
        VunOnrmXmlGesamtsumme totals;
        totals.SummeDesLv = Amount(sum);
        // The discount is written as a negative amount: 1000 and -50 lead to a total price of 950
        // when the LV holds no discounted sum of its own.
        totals.SummeNachlaesse = Amount(-discount);
        totals.Gesamtpreis =
            Amount(sums.summe_nach_nachlass.IsSet() ? sums.summe_nach_nachlass.GetValue() : sum - discount);
        totals.UstSatz = Amount(sums.mwst);
        // Reads the two fields set just before, so the order matters: 950 at 20 percent gives 190.
        // Without a gross sum in the LV the bid price is then 1140.
        totals.UstBetrag = Amount(VunRound(totals.Gesamtpreis.dWert * totals.UstSatz.dWert / 100, 2));
        totals.Angebotspreis = sums.summe_brutto.IsSet() ? Amount(sums.summe_brutto)
                                                         : Amount(totals.Gesamtpreis.dWert + totals.UstBetrag.dWert);
        VunOnrmXmlExpPutGesamtSumme(m_handle, &totals);
    }
    return true;
}
