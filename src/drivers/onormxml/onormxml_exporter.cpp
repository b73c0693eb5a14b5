#include "drivers/onormxml/onormxml_exporter.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/number_text.h"
#include "base/system/version.h"
#include "base/texts/format.h"
#include "drivers/onormxml/driver_texts.h"
#include "lvmodel/objects/user_objects.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"
#include "scanline/oz.h"

namespace {

constexpr std::size_t kOzColumns = 12;
constexpr std::size_t kOzTextLength = 19;

std::u16string Wide(std::string_view ansi, std::size_t limit = std::u16string::npos) {
    return AnsiToUtf16(ansi).substr(0, limit);
}

std::u16string WideOr(std::string_view ansi, std::u16string_view empty, std::size_t limit) {
    return Trimmed(ansi).empty() ? std::u16string(empty) : Wide(ansi, limit);
}

VunOnrmXmlBetrag Amount(const LvNumber& number) {
    return number.IsSet() ? VunOnrmXmlBetrag{number.GetValue(), true} : VunOnrmXmlBetrag{};
}

VunOnrmXmlBetrag Amount(double value) {
    return {value, true};
}

VunOnrmXmlPreis Price(const VunOnrmXmlBetrag& total) {
    return {.bGesetzt = total.bGesetzt, .Gesamt = total};
}

// A short or long text and the preliminary remark made of them.
chain JoinedText(const LvText& text) {
    const chain shortText = text.GetAsciiWithFields(LvTextPart::Short);
    const chain longText = text.GetAsciiWithFields(LvTextPart::Long);
    chain joined = shortText;
    if (!shortText.IsEmpty() && !longText.IsEmpty()) {
        joined += "\n";
    }
    joined += longText;
    return joined;
}

// The standard's sums of a group or of the LV. A discount is a negative percentage and a negative result.
VunOnrmXmlSumme Sums(const LvSums& sums) {
    VunOnrmXmlSumme result;
    if (sums.summe.IsNull()) {
        return result;
    }
    const double sum = sums.summe.GetValue();
    result.bGesetzt = true;
    result.Summe = Price(Amount(sum));
    std::optional<double> discount;
    if (sums.nachlass_proz.IsSet()) {
        const double percent = sums.nachlass_proz.GetValue();
        result.SummeProzent = Amount(-percent);
        discount = sums.nachlass_abs.IsSet() ? sums.nachlass_abs.GetValue() : VunRound(sum * percent / 100, 2);
    } else if (sums.nachlass_abs.IsSet()) {
        discount = sums.nachlass_abs.GetValue();
        result.SummeProzent = Amount(sum == 0 ? 0 : -(*discount / sum * 100));
    }
    if (discount) {
        result.Ergebnis = Price(Amount(-*discount));
    }
    const double after =
        sums.summe_nach_nachlass.IsSet() ? sums.summe_nach_nachlass.GetValue() : sum - discount.value_or(0);
    result.SummeInklNa = Price(Amount(after));
    return result;
}

// A mandatory party without a name is written as "k.A.".
VunOnrmXmlFirma Firm(const LvAddress& address) {
    VunOnrmXmlFirma firm{.bGesetzt = true, .bFirma = true};
    if (Trimmed(address.Name1).empty()) {
        firm.szName = u"k.A.";
        return firm;
    }
    firm.szName = Wide(address.Name1, 60);
    firm.szVorname = Wide(address.Name2, 60);
    VunOnrmXmlKommunikation& data = firm.Kommunikation;
    if (!address.Strasse.IsEmpty() || !address.PLZ.IsEmpty() || !address.Ort.IsEmpty() ||
        !address.LandBezeichnung.IsEmpty()) {
        data.bGesetzt = data.bAdresse = true;
        data.szStrasse = Wide(address.Strasse, 60);
        data.szPlz = Wide(address.PLZ, 10);
        data.szOrt = Wide(address.Ort, 60);
        data.szLand = Wide(address.LandBezeichnung, 3);
    }
    if (!address.Telefon.IsEmpty() || !address.Fax.IsEmpty() || !address.Email.IsEmpty()) {
        data.bGesetzt = true;
        data.szTelefon = Wide(address.Telefon, 30);
        data.szFax = Wide(address.Fax, 30);
        data.szEmail = Wide(address.Email, 80);
    }
    // The import joins the contact's names as "surname, first name"; the standard has a field for each.
    const std::string_view contact = Trimmed(address.Ansprechpartner);
    const std::size_t comma = contact.find(", ");
    firm.szKontaktNachname = Wide(Trimmed(contact.substr(0, comma)), 60);
    if (comma != contact.npos) {
        firm.szKontaktVorname = Wide(Trimmed(contact.substr(comma + 2)), 60);
    }
    return firm;
}

// The units of the 2009 edition, a closed list, and the trade's spellings of them. Case and a closing point do
// not count in a spelling.
constexpr std::string_view kUnits[] = {"cm", "m", "km",  "cm²"_ansi, "m²"_ansi, "cm³"_ansi, "m³"_ansi, "l",  "g",
                                       "kg", "t", "Stk", "PA",       "h",       "d",        "Wo",      "Mo", "VE"};
constexpr std::pair<std::string_view, std::string_view> kSpellings[] = {
    {"cm2", "cm²"_ansi}, {"m2", "m²"_ansi}, {"qm", "m²"_ansi}, {"cm3", "cm³"_ansi}, {"m3", "m³"_ansi},
    {"cbm", "m³"_ansi},  {"lfm", "m"},      {"lfdm", "m"},     {"ltr", "l"},        {"liter", "l"},
    {"to", "t"},         {"st", "Stk"},     {"stk", "Stk"},    {"stck", "Stk"},     {"stück"_ansi, "Stk"},
    {"psch", "PA"},      {"pschl", "PA"},   {"pausch", "PA"},  {"pauschal", "PA"},  {"std", "h"},
    {"stunde", "h"},     {"stunden", "h"},  {"tag", "d"},      {"tage", "d"},       {"woche", "Wo"},
    {"wochen", "Wo"},    {"monat", "Mo"},   {"monate", "Mo"},
};

// The LV's unit with the powers of its metres raised, as the standard writes them.
std::string_view Raised(std::string_view unit) {
    static constexpr std::pair<std::string_view, std::string_view> kRaised[] = {
        {"cm2", "cm²"_ansi}, {"m2", "m²"_ansi}, {"cm3", "cm³"_ansi}, {"m3", "m³"_ansi}};
    for (const auto& [plain, raised] : kRaised) {
        if (unit == plain) {
            return raised;
        }
    }
    return unit;
}

// The unit of the standard that the LV's unit means, or nothing.
std::optional<std::string_view> StandardUnit(std::string_view unit) {
    unit = Trimmed(unit);
    if (const auto* known = std::ranges::find(kUnits, unit); known != std::end(kUnits)) {
        return *known;
    }
    std::string folded(unit.substr(0, unit.find_last_not_of('.') + 1));
    std::ranges::transform(folded, folded.begin(), [](char c) { return AnsiLower(c); });
    for (const std::string_view known : kUnits) {
        if (std::ranges::equal(known, folded, {}, [](char c) { return AnsiLower(c); })) {
            return known;
        }
    }
    for (const auto& [spelling, standard] : kSpellings) {
        if (folded == spelling) {
            return standard;
        }
    }
    return std::nullopt;
}

// The index level of an OZ whose long text holds a separator line: a line of five or more hyphens and nothing else.
// The part before it belongs to the basic text, with its line feed; the part after it to the follow-on position.
bool SplitAtSeparator(std::string_view text, std::string_view& first, std::string_view& second) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.size() >= 5 && ConsistsOf(line, '-')) {
            first = text.substr(0, start);
            second = end < text.size() ? text.substr(end + 1) : std::string_view();
            return true;
        }
        start = end + 1;
    }
    first = text;
    second = {};
    return false;
}

}  // namespace

CVunLvOnrmXmlExpDriver::CVunLvOnrmXmlExpDriver(std::string_view name, std::uint16_t edition)
    : CVunLvExpDriver(name), m_edition(edition) {
    VunOnrmXmlError error;
    if (!VunOnrmXmlExpInit(&m_handle, &error)) {
        const TextScope scope(ThisModuleTexts());
        VunMsgError(Msg::Verbatim, "Fehler bei der Initialisierung des Exporttreibers " + std::string(name) + ":\n" +
                                       Utf16ToAnsi(error.szText));
    }
}

CVunLvOnrmXmlExpDriver::~CVunLvOnrmXmlExpDriver() {
    VunOnrmXmlExpDeinit(m_handle);
}

bool CVunLvOnrmXmlExpDriver::Open(const std::filesystem::path& path, LvExportType /*type*/) {
    m_groupPending = m_lastWasGroup = false;
    m_positionNumber = 0;
    m_elementNumbers.clear();
    m_units.clear();
    m_quantitiesRounded = m_unitPricesRounded = {};
    m_basicTextOz.Clear();
    m_basicText.Empty();
    if (!m_handle) {
        return false;
    }
    if (!VunOnrmXmlExpOpen(m_handle, path, m_edition)) {
        DrainMessages();
        return false;
    }
    return true;
}

// The library reports element by element. What it says of several elements becomes one message that names them.
void CVunLvOnrmXmlExpDriver::DrainMessages() {
    struct Kind {
        LvMessage message;
        std::u16string text;  // up to the OZ
        PositionList elements;
    };
    std::vector<Kind> kinds;
    std::map<std::u16string, std::size_t> kindOfText;
    static constexpr std::u16string_view kAtOz = u"(Bei OZ ";
    VunOnrmXmlError error;
    while (VunOnrmXmlExpGetError(m_handle, &error)) {
        const LvMessage message{
            .severity = error.nCode == kCodeNotice ? LvMessage::Severity::Note : LvMessage::Severity::Error,
            .line = error.nZeile,
            .column = error.nSpalte,
            .text = chain(Utf16ToAnsi(error.szText))};
        const std::size_t at = error.szText.rfind(kAtOz);
        if (at == std::u16string::npos || !error.szText.ends_with(u')')) {
            AddMessage(message);
            continue;
        }
        const std::u16string text = error.szText.substr(0, at);
        const std::u16string oz = error.szText.substr(at + kAtOz.size(), error.szText.size() - at - kAtOz.size() - 1);
        const auto [found, added] = kindOfText.try_emplace(static_cast<char16_t>(error.nCode) + text, kinds.size());
        if (added) {
            kinds.push_back({.message = message, .text = text});
        }
        const auto number = m_elementNumbers.find(oz);
        kinds[found->second].elements.Add(number == m_elementNumbers.end() ? 0 : number->second, Utf16ToAnsi(oz));
    }
    for (Kind& kind : kinds) {
        kind.message.text = chain(Utf16ToAnsi(kind.text + std::u16string(kAtOz))) << kind.elements.Text() << ')';
        AddMessage(kind.message);
    }
}

bool CVunLvOnrmXmlExpDriver::Put(const VunOnrmXmlPosition& element) {
    return VunOnrmXmlExpPos(m_handle, &element);
}

void CVunLvOnrmXmlExpDriver::PutText(std::string_view text) {
    VunOnrmXmlExpPutText(m_handle, kTextPlain, AnsiToUtf16(text), false);
}

// ---- OZ ----

std::optional<LvOzValue> CVunLvOnrmXmlExpDriver::RebuildOz(const LvOzValue& oz) {
    const chain text = oz.formatted;
    const auto quoted = [&] { return " \"" + std::string(text) + "\""; };
    const int positionLevel = m_mask.GetPositionLevel();
    std::string joined;
    for (int level = 1; level <= oz.levels; ++level) {
        std::string part = AnsiUpper(Trimmed(oz.GetLevelText(level)));
        // A level that the LV skips has no number, and the standard has no group without one.
        if (level <= positionLevel && (part.empty() || IsOmittedOzPart(part))) {
            AddError(std::string("Unzulässige leere Hierarchiestufe in Ordnungszahl"_ansi) + quoted());
            return std::nullopt;
        }
        std::ranges::replace(part, '_', ' ');
        for (const char c : part) {
            if (!IsDigit(c) && !(c >= 'A' && c <= 'Z') && c != ' ') {
                AddNote(std::string("Unzulässiges Zeichen \""_ansi) + c + "\" in Odnungszahl" + quoted());
            }
        }
        if (level > positionLevel) {
            if (part.size() == 2 && !((part[0] >= 'A' && part[0] <= 'Z') && IsDigit(part[1]))) {
                AddNote(std::string("Unzulässiger Index in der Ordnungszahl"_ansi) + quoted());
            } else if (part.size() > 2) {
                AddNote("Zuviele Stellen (mehr als 2) in einer Hierarchiestufe der Ordnungszahl" + quoted());
            }
        } else if (part.size() == 1) {
            part = IsDigit(part[0]) ? "0" + part : part + "0";
        } else if (part.size() > 2) {
            AddNote("Zuviele Stellen (mehr als 2) in einer Hierarchiestufe der Ordnungszahl" + quoted());
        }
        joined += (level > 1 ? "." : "") + part;
    }
    LvOzValue rebuilt = LvOzValue::FromTextAndMask(joined, m_mask);
    rebuilt.raw = oz.raw;
    return rebuilt;
}

void CVunLvOnrmXmlExpDriver::SetOz(VunOnrmXmlPosition& record, const LvOzValue& oz) const {
    record.szOz = Wide(oz.GetCompactText(), kOzColumns);
    record.szOzText = Wide(oz.formatted, kOzTextLength);
}

void CVunLvOnrmXmlExpDriver::SetShortText(VunOnrmXmlPosition& record, const LvText& text) {
    chain shortText = text.shortAscii;
    std::ranges::replace(shortText.Str(), '\n', ' ');
    LvTextSegmentIter segments(shortText, text.shortFields);
    bool hasGap = false;
    bool hasText = false;
    while (segments.Next()) {
        if (segments.IsField()) {
            if (hasGap) {
                AddError("Bei Kurztexten darf nur eine Lücke (Textergänzung) vorhanden sein."_ansi);
                break;
            }
            hasGap = true;
            record.szStichwortLuecke = Wide(segments.GetToken().GetContent(shortText, true), 10);
        } else if (hasGap && !Trimmed(segments.GetText()).empty()) {
            AddError("Der Kurztext hinter einer Lücke (Textergänzung) wird nicht ausgegeben."_ansi);
            break;
        } else if (!hasText) {
            hasText = true;
            record.szStichwort = Wide(segments.GetText(), 60);
        }
    }
    if (hasGap) {
        record.szStichwort.resize(std::min<std::size_t>(record.szStichwort.size(), 50));
    }
}

// ---- Header ----

bool CVunLvOnrmXmlExpDriver::OutHeader(const CVunLvHeader& header) {
    VunOnrmXmlHeader record;
    const CVunLvUserKavroFileInfo* info = header.source.FileInfo();
    record.wLvArt = static_cast<std::uint16_t>(info && info->lvKind > 0 ? info->lvKind : int{kLvAusschreibung});

    m_mask = header.ozMask;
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
        m_mask.SetLevelWidth(level, 2);
    }
    if (m_mask.HasIndexLevel() && m_mask.GetLevelWidth(positionLevel + 1) > 2) {
        AddError("Die Indexposition darf nur bis zu 2 Stellen lang sein.");
        return false;
    }
    static constexpr std::uint16_t kStructures[] = {kGliederungLg, kGliederungOg, kGliederungHg};
    record.wLvGliederung = kStructures[positionLevel - 3];

    record.szOzMaske = Wide(m_mask.ToSimpleMaskText(), 12);
    const LvDateTime created = header.source.created.IsEmpty() ? LvDateTime::Now() : header.source.created;
    record.szErstelltAm = Wide(created.FormatIso());
    record.szDateiname = AnsiToUtf16(PathForDisplay(GetExportPath().filename())).substr(0, 60);
    record.szProgrammsystem = WideOr(header.source.program, u"VUN-Kavro", 60);
    record.szProgrammversion = Wide(CVunProductVersion().GetExtern(), 60);
    record.bAufSummen = true;
    record.szLvCode = WideOr(header.clientDpNo, u"kA", 60);
    record.szVorhaben = WideOr(header.projectName, u"kA", 60);
    record.szLvBezeichnung = WideOr(header.lvLabel, u"kA", 60);
    record.Auftraggeber = Firm(header.client);

    m_priceShares = header.upShareCount > 1;
    if (m_priceShares) {
        record.bPreisanteile = true;
        std::vector<std::string_view> names;
        for (std::string_view rest = header.upShareNames; !rest.empty();) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            names.push_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        names.resize(std::max<std::size_t>(names.size(), 2));
        record.szPreisanteil1Bez = Wide(names[0], 10);
        record.szPreisanteil2Bez = Wide(names[1], 10);
        if (header.upShareCount > 2) {
            AddError("Es werden nur max. 2 Preisanteile unterstützt."_ansi);
        }
    }
    record.szWkz = WideOr(header.currency, u"kA", 3);
    const std::u16string today = Wide(LvDateTime::Now().GetIsoDate());
    if (record.wLvArt == kLvKostenschaetzung) {
        record.szPreisbasis = today;
    } else if (record.wLvArt != kLvEntwurf) {
        if (!header.openingDate.IsEmpty()) {
            record.szAngebotsfrist = Wide(header.openingDate.FormatIso());
        } else {
            record.szPreisbasis = today;
        }
    }
    record.BieterAuftragnehmer = Firm(header.bidder);
    if (!Trimmed(header.bidderNo).empty()) {
        record.nBieternummer = VunStrToInt(header.bidderNo);
    }
    record.szAuftragcode = WideOr(header.clientAwardNo, u"k.A.", 61);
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

    chain remarks;
    for (const LvText& remark : header.preliminaryRemarks) {
        remarks += JoinedText(remark);
    }
    if (!remarks.IsEmpty()) {
        PutText(remarks);
    }

    const LvSums& sums = header.sums;
    if (sums.summe.IsSet()) {
        VunOnrmXmlPosition lvSum;
        lvSum.wTyp = kTypLvSumme;
        lvSum.Summe = Sums(sums);
        Put(lvSum);

        const double sum = sums.summe.GetValue();
        double discount = 0;
        if (sums.nachlass_abs.IsSet()) {
            discount = sums.nachlass_abs.GetValue();
        } else if (sums.nachlass_proz.IsSet()) {
            discount = VunRound(sum * sums.nachlass_proz.GetValue() / 100, 2);
        }
        VunOnrmXmlGesamtsumme totals;
        totals.SummeDesLv = Amount(sum);
        totals.SummeNachlaesse = Amount(-discount);
        totals.Gesamtpreis =
            Amount(sums.summe_nach_nachlass.IsSet() ? sums.summe_nach_nachlass.GetValue() : sum - discount);
        totals.UstSatz = Amount(sums.mwst);
        if (totals.UstSatz.bGesetzt) {
            totals.UstBetrag = Amount(VunRound(totals.Gesamtpreis.dWert * totals.UstSatz.dWert / 100, 2));
        }
        totals.Angebotspreis = sums.summe_brutto.IsSet() ? Amount(sums.summe_brutto)
                                                         : Amount(totals.Gesamtpreis.dWert + totals.UstBetrag.dWert);
        VunOnrmXmlExpPutGesamtSumme(m_handle, &totals);
    }
    return true;
}

// ---- Groups and notes ----

bool CVunLvOnrmXmlExpDriver::WritePendingGroup() {
    m_lastWasGroup = false;
    return !std::exchange(m_groupPending, false) || Put(m_group);
}

bool CVunLvOnrmXmlExpDriver::OutGruppe(const CVunLvGruppe& group) {
    if (!WritePendingGroup()) {
        return false;
    }
    m_group = {};
    const std::optional<LvOzValue> rebuilt = RebuildOz(group.oz);
    if (!rebuilt) {
        return false;
    }
    const LvOzValue& oz = *rebuilt;
    const int distance = m_mask.GetGroupLevelCount() - oz.LevelsWithoutIndex();
    if (distance < 0 || distance > 3) {
        AddError("Art der Gruppe kann nicht ermittelt werden.");
        return false;
    }
    static constexpr std::uint16_t kKinds[] = {kTypUlg, kTypLg, kTypOg, kTypHg};
    m_group.wTyp = kKinds[distance];
    m_group.wPreisverfahren = 1;
    SetOz(m_group, oz);
    m_elementNumbers[m_group.szOzText] = m_positionNumber;
    SetShortText(m_group, group.title);
    m_group.Summe = Sums(group.sums);
    m_groupPending = m_lastWasGroup = true;
    return true;
}

bool CVunLvOnrmXmlExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    if (!m_lastWasGroup) {
        const chain text = JoinedText(note.description.text);
        if (!Trimmed(text).empty()) {
            AddNote(VunResChainArgGet(OnrmXmlDriverMsg::NoteDropped, text.Left(40)));
        }
        return true;
    }
    if (!WritePendingGroup()) {
        return false;
    }
    PutText(JoinedText(note.description.text));
    return true;
}

bool CVunLvOnrmXmlExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) {
    if (!WritePendingGroup()) {
        return false;
    }
    AddError(std::string("Die Ausführungsbeschreibung \""_ansi) + std::string(description.title) +
             std::string("\" wird nicht exportíert."_ansi));
    return true;
}

bool CVunLvOnrmXmlExpDriver::OutUB(const CVunLvUB& subDescription) {
    if (!WritePendingGroup()) {
        return false;
    }
    AddError("Die Unterbeschreibung " + std::string(subDescription.number) +
             std::string(" wird nicht exportíert."_ansi));
    return true;
}

// ---- Positions ----

void CVunLvOnrmXmlExpDriver::SetKind(VunOnrmXmlPosition& record, const CVunLvPosition& position, const chain& oz) {
    const auto groupNumber = [&] { return Wide(FixedPointText(position.ausfArt.group, 0, kNumberZeroPad, 2)); };
    record.wPositionsart = 1;
    if (position.ausfArt.IsBase()) {
        record.wPositionsart = 2;
        record.szZz = groupNumber();
        record.nVariantennummer = 0;
    } else if (position.ausfArt.IsAlternative()) {
        record.wPositionsart = 3;
        record.szZz = groupNumber();
        record.nVariantennummer = position.ausfArt.number;
    }
    if (position.bedarfArt.kind != LvBedarfArt::Kind::Normal) {
        if (record.wPositionsart == 1) {
            record.wPositionsart = 4;
            if (position.bedarfArt.IsMitGB()) {
                AddError("Bedarfposition mit GB in Bedarfposition ohne GB gewandelt bei OZ " + std::string(oz));
            }
        } else {
            AddError("Bedarfposition und gleichzeitig Alternativ- bzw. Grundposition nicht erlaubt bei OZ " +
                     std::string(oz));
        }
    }
}

bool CVunLvOnrmXmlExpDriver::OutPosition(const CVunLvPosition& position) {
    if (!WritePendingGroup()) {
        return false;
    }
    VunOnrmXmlPosition record;
    record.nLeistungsteil = 1;
    const std::optional<LvOzValue> rebuilt = RebuildOz(position.oz);
    if (!rebuilt) {
        return false;
    }
    const LvOzValue& oz = *rebuilt;
    m_elementNumbers[Wide(oz.formatted, kOzTextLength)] = ++m_positionNumber;

    const chain longText = position.description.text.GetAsciiWithFields(LvTextPart::Long);
    std::string_view first;
    std::string_view second;
    const bool split = SplitAtSeparator(longText, first, second);
    std::string_view text = longText;
    record.wTyp = kTypUngeteiltePosition;
    const bool hasIndex = oz.kind == LvOzValue::Kind::BelowPosition;
    const chain indexLevel = hasIndex ? oz.GetLevelText(oz.levels) : chain();
    const std::string_view index = Trimmed(indexLevel);
    if (hasIndex && (split || index.size() != 1 || !IsDigit(index[0]))) {
        const LvOzValue basicText = oz.GetParent(oz.levels - 1);
        if (m_basicTextOz.IsEmpty() || basicText.Compare(m_basicTextOz) != 0) {
            VunOnrmXmlPosition basic;
            basic.wTyp = kTypGrundtext;
            SetOz(basic, basicText);
            if (!Put(basic)) {
                return false;
            }
            PutText(first);
            m_basicTextOz = basicText;
            m_basicText = chain(first);
            text = second;
        } else {
            text = first == m_basicText.View() ? second : std::string_view(longText);
        }
        record.wTyp = kTypFolgeposition;
    }

    SetOz(record, oz);
    SetShortText(record, position.description.text);
    record.szEinheit = Wide(Unit(position.unit, oz.formatted));
    SetKind(record, position, oz.formatted);

    if (const auto* surcharge = dynamic_cast<const CVunLvZuschlagsPosition*>(&position)) {
        if (surcharge->surchargePercent.IsSet()) {
            const double percent = surcharge->surchargePercent.GetValue();
            record.Lvmenge = Amount(percent / 100);
            record.szEinheit = u"VE";
            if (surcharge->surchargedSum.IsSet()) {
                record.Preis = Price(Amount(surcharge->surchargedSum));
                record.Pospreis = Amount(VunRound(surcharge->surchargedSum.GetValue() * percent / 100, 2));
            }
        }
        if (!record.Preis.bGesetzt) {
            record.bNichtAngeboten = true;
        }
    } else {
        record.Lvmenge = Amount(position.quantity);
        if (position.unitPrice.IsNull()) {
            record.bNichtAngeboten = true;
        } else {
            record.Preis = Price(Amount(position.unitPrice));
            record.Pospreis = position.total.IsSet()
                                  ? Amount(position.total)
                                  : Amount(VunRound(position.unitPrice.GetValue() * position.quantity.GetValue(), 2));
            if (m_priceShares) {
                const LvUnitPriceShares& shares = position.upShares;
                if (shares[0].IsNull() && shares[1].IsNull()) {
                    AddError("Keine Preisanteile bei OZ " + std::string(oz.formatted));
                } else {
                    record.Preis.Preisanteil1 = Amount(shares[0].GetValue());
                    record.Preis.Preisanteil2 = Amount(shares[1].GetValue());
                }
                if (std::any_of(shares.begin() + 2, shares.end(),
                                [](const LvNumber& share) { return share.IsSet(); })) {
                    AddError("Zuviele Preisanteile bei OZ " + std::string(oz.formatted));
                }
            }
        }
    }
    // The standard writes every amount with two decimals. The total price stays that of the exact values, and the
    // estimator must see where the file's quantity or unit price no longer gives it.
    const auto rounded = [](const VunOnrmXmlBetrag& value) {
        return value.bGesetzt && !VunEqual(value.dWert, VunRound(value.dWert, 2));
    };
    if (rounded(record.Lvmenge)) {
        m_quantitiesRounded.Add(m_positionNumber, oz.formatted);
    }
    if (rounded(record.Preis.Gesamt)) {
        m_unitPricesRounded.Add(m_positionNumber, oz.formatted);
    }
    if (const auto* extension = dynamic_cast<const CVunLvTypeSpecONRMXML_Pos*>(position.typeSpec.Get())) {
        record.szHerkunftskennzeichen = Wide(extension->origin, 1);
    }
    if (!Put(record)) {
        return false;
    }
    PutText(text);
    return true;
}

// The standard's unit has three characters, and the 2009 edition knows only those of its list; the 2015 edition takes
// the LV's own unit where it fits. An estimator must see that "Satz" went out as "Sat".
chain CVunLvOnrmXmlExpDriver::Unit(const chain& unit, const chain& oz) {
    if (Trimmed(unit).empty()) {
        return {};
    }
    const bool closedList = m_edition == kOnrmXmlEdition2009;
    const std::optional<std::string_view> standard = StandardUnit(unit);
    if (!closedList && unit.Len() <= 3) {
        return chain(Raised(unit));
    }
    if (standard) {
        return chain(*standard);
    }
    const chain written = unit.Left(3);
    if (closedList || written.Len() < unit.Len()) {
        UnitChange& change = m_units[std::string(unit)];
        change.written = written;
        change.positions.Add(m_positionNumber, oz);
    }
    return written;
}

void CVunLvOnrmXmlExpDriver::ReportRepairs() {
    for (const auto& [unit, change] : m_units) {
        AddNote(VunResChainArgGet(
            m_edition == kOnrmXmlEdition2009 ? OnrmXmlDriverMsg::UnitUnknown : OnrmXmlDriverMsg::UnitCut, unit,
            change.written, change.positions.Text()));
    }
    if (!m_quantitiesRounded.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::QuantityRounded, chain(m_quantitiesRounded.Count()),
                                  m_quantitiesRounded.Text()));
    }
    if (!m_unitPricesRounded.IsEmpty()) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::UnitPriceRounded, chain(m_unitPricesRounded.Count()),
                                  m_unitPricesRounded.Text()));
    }
}

bool CVunLvOnrmXmlExpDriver::Close(bool ok) {
    if (!m_handle) {
        return false;
    }
    ReportRepairs();
    // The standard has no group without content.
    if (std::exchange(m_groupPending, false)) {
        AddNote(VunResChainArgGet(OnrmXmlDriverMsg::EmptyGroupDropped, Utf16ToAnsi(m_group.szOzText)));
    }
    const bool written = VunOnrmXmlExpClose(m_handle, ok);
    DrainMessages();
    return ok && written;
}
