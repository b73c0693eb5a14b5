/*
 * Converts what the parsing library reads from an ÖNORM A2063 file into LV objects. ReadHeader has
 * to run before the elements, since it sets the OZ mask, the element total and the flag for two
 * price shares that later calls rely on. NextElement loads one library record into m_element, and
 * ReadGruppe or ReadPosition converts it before the next call overwrites it. Basic texts are not
 * returned but kept for later follow-on positions. Library messages met while reading go to the
 * message list, and an error among them turns the end of the elements into LvElement::Error.
 */
#include "import/lv/onormxml/driver.h"

#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "framework/app/app.h"
#include "import/lv/onormxml/onormxml_texts.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/driver/xml_encoding.h"
#include "platform/os/code_page.h"

namespace {

chain Narrow(std::u16string_view text) {
    return chain(Utf16ToAnsi(text));
}

// An amount that is not given stays an unset LvNumber, so that it can be told from a real 0.
LvNumber Number(const VunOnrmXmlBetrag& amount) {
    return amount.bGesetzt ? LvNumber(amount.dWert) : LvNumber();
}

// Turns the sign for the discounts: the library's -50 becomes 50 in nachlass_abs. An unset amount
// stays unset here too.
LvNumber Negated(const VunOnrmXmlBetrag& amount) {
    return amount.bGesetzt ? LvNumber(-amount.dWert) : LvNumber();
}

void ReadParty(const VunOnrmXmlFirma& party, LvAddress& address) {
    address = {};
    address.Name1 = Narrow(party.szName);
    address.Name2 = Narrow(party.szVorname);
    address.Strasse = Narrow(party.Kommunikation.szStrasse);
    address.PLZ = Narrow(party.Kommunikation.szPlz);
    address.Ort = Narrow(party.Kommunikation.szOrt);
    address.LandBezeichnung = Narrow(party.Kommunikation.szLand);
    address.Telefon = Narrow(party.Kommunikation.szTelefon);
    address.Fax = Narrow(party.Kommunikation.szFax);
    address.Email = Narrow(party.Kommunikation.szEmail);
    // Only a company gets a contact, written as "last, first"; if one of the two names is empty,
    // the comma is left out. For others the field stays empty from the reset at the top.
    if (party.bFirma) {
        chain contact = Narrow(party.szKontaktNachname);
        const chain first = Narrow(party.szKontaktVorname);
        if (!contact.IsEmpty() && !first.IsEmpty()) {
            contact += ", ";
        }
        address.Ansprechpartner = contact + first;
    }
}

// A kind without a case returns the second argument. ReadHeader passes the header's present phase
// there, so an unknown kind leaves the phase unchanged.
int PhaseOfKind(std::uint16_t kind, int otherwise) {
    switch (kind) {
        case kLvEntwurf: return 81;
        case kLvKostenschaetzung: return 82;
        case kLvAusschreibung: return 83;
        case kLvAngebot: return 84;
        case kLvAlternativangebot:
        case kLvAbaenderungsangebot:
        case kLvZusatzangebot: return 85;
        case kLvVertrag:
        case kLvAbrechnung:
        case kLvVertragsanpassung: return 86;
        case kLvLeistungsbeschreibung: return 80;
        default: return otherwise;
    }
}

// With each group level less, the mask loses two places: "aabbccddQQII" has 12, "aabbccQQII" 10
// and "aabbQQII" 8. Any other structure gets a mask of Q alone, without places for groups.
const char* MaskOfStructure(std::uint16_t structure) {
    switch (structure) {
        case kGliederungHg: return "aabbccddQQII";
        case kGliederungOg: return "aabbccQQII";
        case kGliederungLg: return "aabbQQII";
        default: return "QQQQQQQQQQQQ";
    }
}

}  // namespace

std::unique_ptr<CVunLvImpDriver> CreateOnrmXmlImpDriver(std::string_view name) {
    return std::make_unique<CVunLvOnrmXmlImpDriver>(name);
}

CVunLvOnrmXmlImpDriver::CVunLvOnrmXmlImpDriver(std::string_view name) : CVunLvImpDriver(name) {
    VunOnrmXmlError error;
    if (!VunOnrmXmlImpInit(&m_handle, &error)) {
        VunMsgError(Msg::Verbatim, "Fehler bei der Initialisierung des Importtreibers " + std::string(name) + ":\n" +
                                       Utf16ToAnsi(error.szText));
        // The object exists even after a failed start; with m_handle null, Probe and Open turn
        // every file down.
        return;
    }
    // The standard body's schemas may not be passed on; where the user has put them, files are validated.
    if (const CVunApp* app = CVunApp::Current()) {
        VunOnrmXmlImpSetSchemaFolder(m_handle, std::filesystem::path(app->GetProgramDir()) / "A2063");
    }
}

CVunLvOnrmXmlImpDriver::~CVunLvOnrmXmlImpDriver() {
    VunOnrmXmlImpDeinit(m_handle);
}

// The high byte of the kind tells the edition, the low byte whether the file was recognised.
// 0x0203 has the high byte 2, hence "2015-07-15", and Probe accepts it because its low byte 3 is
// not 0. Any other high byte leaves m_version as it is.
void CVunLvOnrmXmlImpDriver::SetVersion(std::uint16_t kind) {
    if ((kind >> 8) == 1) {
        m_version = "2009-06-01";
    } else if ((kind >> 8) == 2) {
        m_version = "2015-07-15";
    }
}

int CVunLvOnrmXmlImpDriver::Probe(const std::filesystem::path& path) {
    if (!m_handle) {
        return LvImportSlot::kNone;
    }
    const std::uint16_t kind = VunOnrmXmlImpTestFile(m_handle, path);
    if ((kind & 0xFF) == 0) {
        return LvImportSlot::kNone;
    }
    SetVersion(kind);
    return GetIndex();
}

bool CVunLvOnrmXmlImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    if (!m_handle) {
        return false;
    }
    SetIndex(slot);
    // Opened without a probe, as a type that the user chose, the file still tells its edition.
    SetVersion(VunOnrmXmlImpTestFile(m_handle, path));
    // The state of a file read before is dropped. Otherwise the numbers in m_allocationGroups
    // would go on instead of starting at 1, and a follow-on position could match a basic text of
    // the earlier file.
    m_total = m_count = 0;
    m_twoShares = false;
    m_basicText = {};
    m_basicTextOz.Clear();
    m_notePending = false;
    m_groupText = {};
    m_allocationGroups.clear();
    if (VunOnrmXmlImpOpen(m_handle, path)) {
        return true;
    }
    // The box names the reason of the refusal, which findings of the schema may precede, and where the parser met
    // it; the other messages go to the list.
    std::vector<VunOnrmXmlError> messages;
    for (VunOnrmXmlError error; VunOnrmXmlImpGetError(m_handle, &error);) {
        messages.push_back(std::move(error));
    }
    // With no message from the library there is nothing to show, and the caller learns of the
    // failure from the result alone.
    if (messages.empty()) {
        return false;
    }
    // The first message with kCodeError counts as the reason; if there is none, the first message
    // of all does.
    auto reason = std::ranges::find(messages, kCodeError, &VunOnrmXmlError::nCode);
    if (reason == messages.end()) {
        reason = messages.begin();
    }
    // Moved out before the erase destroys the element. The erase keeps the message shown in the
    // box from appearing in the list as well.
    const VunOnrmXmlError shown = std::move(*reason);
    messages.erase(reason);
    for (const VunOnrmXmlError& error : messages) {
        AddLibraryMessage(error);
    }
    std::string text = Utf16ToAnsi(shown.szText);
    // The parser's fault in a file in UTF-16 that its declaration says is not names a byte: the cause goes before it.
    if (const chain cause = Utf16DeclaredOtherwise(path); !cause.IsEmpty()) {
        text = cause.Str() + ' ' + text;
    }
    // Without a line number above 0 there is no place to name, so the text stands alone.
    VunMsgError(Msg::Verbatim, shown.nZeile > 0 ? VunResChainArgGet(OnrmXmlImportMsg::FileFaulty, PathForDisplay(path),
                                                                    shown.nZeile, shown.nSpalte, text)
                                                      .Str()
                                                : text);
    return false;
}

void CVunLvOnrmXmlImpDriver::AddLibraryMessage(const VunOnrmXmlError& error) {
    AddMessage({.severity = error.nCode == kCodeNotice ? LvMessage::Severity::Note : LvMessage::Severity::Error,
                .line = error.nZeile,
                .column = error.nSpalte,
                .text = Narrow(error.szText)});
}

// Empties the library's queue, so the loop goes on after the first error. Only kCodeError makes
// the result true, although AddLibraryMessage lists every code other than kCodeNotice as an error.
bool CVunLvOnrmXmlImpDriver::TakeMessages() {
    bool failed = false;
    for (VunOnrmXmlError error; VunOnrmXmlImpGetError(m_handle, &error);) {
        failed = failed || error.nCode == kCodeError;
        AddLibraryMessage(error);
    }
    return failed;
}

void CVunLvOnrmXmlImpDriver::Close(bool /*ok*/) {
    if (m_handle) {
        // Messages not fetched so far reach the list before the library closes the file; whether
        // there was an error no longer matters here.
        TakeMessages();
        VunOnrmXmlImpClose(m_handle);
    }
}

// In percent: 50 records of 200 give 25. Until ReadHeader has set the total it is 0, and the test
// avoids dividing by it.
int CVunLvOnrmXmlImpDriver::GetProgress() {
    return m_total < 1 ? 0 : m_count * 100 / m_total;
}

LvOzValue CVunLvOnrmXmlImpDriver::Oz() const {
    return LvOzValue::FromTextAndMask(Utf16ToAnsi(m_element.szOzText), m_mask);
}

bool CVunLvOnrmXmlImpDriver::ReadHeader(CVunLvHeader& header) {
    VunOnrmXmlHeader record;
    if (!VunOnrmXmlImpHeader(m_handle, &record)) {
        return false;
    }
    m_total = record.nAnzahlElemente;
    header.dp = PhaseOfKind(record.wLvArt, header.dp);
    header.dpText.Empty();
    m_mask = LvOzMask::FromMaskText(MaskOfStructure(record.wLvGliederung));
    header.ozMask = m_mask;

    header.source.driver = GetIndex();
    header.source.format = "ÖNORM A2063"_ansi;
    header.source.created.Parse(Narrow(record.szErstelltAm));
    header.source.program = Narrow(record.szProgrammsystem);
    header.source.programName = Narrow(record.szProgrammversion);
    header.source.version = m_version;
    header.clientDpNo = Narrow(record.szLvCode);
    header.lvLabel = Narrow(record.szLvBezeichnung);
    header.projectName = Narrow(record.szVorhaben);
    ReadParty(record.Auftraggeber, header.client);
    m_twoShares = record.bPreisanteile;
    if (m_twoShares) {
        header.upShareCount = 2;
        header.upShareNames = Narrow(record.szPreisanteil1Bez) + "\n" + Narrow(record.szPreisanteil2Bez);
    }
    header.currency = Narrow(record.szWkz);
    header.openingDate.Parse(Narrow(record.szAngebotsfrist));
    ReadParty(record.BieterAuftragnehmer, header.bidder);
    if (record.nBieternummer != 0) {
        header.bidderNo = chain(record.nBieternummer);
    }
    header.clientAwardNo = Narrow(record.szAuftragcode);

    VunOnrmXmlGesamtsumme totals;
    if (VunOnrmXmlImpGetGesamtSumme(m_handle, &totals)) {
        header.sums.summe = Number(totals.SummeDesLv);
        header.sums.nachlass_abs = Negated(totals.SummeNachlaesse);
        header.sums.summe_nach_nachlass = Number(totals.Gesamtpreis);
        // The single VAT rate is taken only when the total has no VAT portions; otherwise mwst
        // keeps its value.
        if (totals.nUstAnteile == 0) {
            header.sums.mwst = Number(totals.UstSatz);
        }
        header.sums.summe_brutto = Number(totals.Angebotspreis);
    }
    // The request for the text goes through the handle and names no record, so it has to come
    // before NextElement fetches the first element.
    LvText remark;
    ReadLongText(remark, nullptr);
    if (!remark.IsEmpty()) {
        header.preliminaryRemarks.push_back(std::move(remark));
    }
    return true;
}

LvElement CVunLvOnrmXmlImpDriver::NextElement() {
    // The note is handed out once, before the library moves on; the exchange clears the flag in
    // the same step.
    if (std::exchange(m_notePending, false)) {
        return LvElement::Hinweistext;
    }
    for (;;) {
        if (!VunOnrmXmlImpPos(m_handle, &m_element)) {
            // An element that could not be read leaves the LV incomplete, which must not pass for its end.
            return TakeMessages() ? LvElement::Error : LvElement::End;
        }
        // Each library record counts, even a basic text or a type that is passed over, while the
        // note after a group does not.
        ++m_count;
        switch (m_element.wTyp) {
            case kTypHg:
            case kTypOg:
            case kTypLg:
            case kTypUlg: return LvElement::Gruppe;
            case kTypUngeteiltePosition:
            case kTypFolgeposition:
            case kTypPosition: return LvElement::Position;
            // The next turn of the loop overwrites m_element, so the OZ and the text are saved
            // now. They stay valid until the next basic text replaces them.
            case kTypGrundtext:
                m_basicTextOz = Oz();
                m_basicText = {};
                ReadLongText(m_basicText, nullptr);
                break;
            default: break;
        }
    }
}

// A gap in the keyword is appended as a field: the keyword "Rohr" with the gap "DN 100" gives
// "Rohr [TA01:[DN 100]]".
void CVunLvOnrmXmlImpDriver::ReadShortText(LvText& text) const {
    chain shortText = Narrow(m_element.szStichwort);
    if (!m_element.szStichwortLuecke.empty()) {
        shortText += " [TA01:[" + Narrow(m_element.szStichwortLuecke) + "]]";
    }
    text.SetAscii(shortText, LvTextPart::Short);
}

// The line break is added only if the prefix lacks one, so the hyphens start on a line of their
// own. The prefix "A" and the own text "B" give "A", the hyphens and "B" on three lines. An empty
// prefix still brings the hyphens, and without any own text the part before it remains.
void CVunLvOnrmXmlImpDriver::ReadLongText(LvText& text, const LvText* prefix) {
    chain longText;
    if (prefix) {
        longText = prefix->GetAsciiWithFields(LvTextPart::Long);
        if (!longText.IsEmpty() && longText.Right() != '\n') {
            longText += "\n";
        }
        longText += "---------------------\n";
    }
    std::u16string_view plain;
    if (VunOnrmXmlImpGetTextView(m_handle, kTextPlain, &plain) > 0) {
        if (longText.IsEmpty()) {
            longText = Narrow(plain);
        } else {
            longText += Narrow(plain);
        }
    }
    text.SetAscii(longText, LvTextPart::Long);
}

bool CVunLvOnrmXmlImpDriver::ReadGruppe(CVunLvGruppe& group) {
    group.oz = Oz();
    ReadShortText(group.title);
    ReadLongText(group.title, nullptr);
    // Set for every group, even one without a long text, whose note is then empty. The title is
    // copied because the note is read in a later call, when the group object is no longer at hand.
    m_notePending = true;
    m_groupText = group.title;
    group.sums.summe = Number(m_element.Summe.Summe.Gesamt);
    group.sums.nachlass_abs = Negated(m_element.Summe.Ergebnis.Gesamt);
    group.sums.summe_nach_nachlass = Number(m_element.Summe.SummeInklNa.Gesamt);
    return true;
}

// The short text and its fields have already gone out with the group's title, so the note keeps
// only the long part.
bool CVunLvOnrmXmlImpDriver::ReadHinweistext(CVunLvHinweistext& note) {
    note.description.text = m_groupText;
    note.description.text.shortAscii.Empty();
    note.description.text.ReplaceFields(LvTextPart::Short, {});
    return true;
}

bool CVunLvOnrmXmlImpDriver::ReadPosition(CVunLvPosition& position) {
    position.oz = Oz();
    switch (m_element.wPositionsart) {
        case 2:
        case 3: {
            // A key seen for the first time gets the next number, a known key keeps its own: the
            // keys "X", "Y", "X" give the groups 1, 2, 1. The size is taken before the insertion,
            // hence the + 1.
            const auto [entry, added] =
                m_allocationGroups.try_emplace(m_element.szZz, static_cast<int>(m_allocationGroups.size()) + 1);
            position.ausfArt.Set(entry->second, m_element.nVariantennummer);
            break;
        }
        case 4: position.bedarfArt.kind = LvBedarfArt::Kind::WithoutTotal; break;
        default: break;
    }
    position.quantity = Number(m_element.Lvmenge);
    position.unit = Narrow(m_element.szEinheit);
    // The standard's lump sum is the unit "PA"; the trade and the other formats know it as "psch".
    if (position.unit == "PA") {
        position.unit = "psch";
    }
    // A breakdown into shares is requested only where a quantity and a unit are given, and only if
    // the header announced two shares.
    if (position.quantity.IsSet() && !position.unit.IsEmpty()) {
        position.upBreakdownRequest = m_twoShares;
    }
    position.unitPrice = Number(m_element.Preis.Gesamt);
    position.total = Number(m_element.Pospreis);
    if (m_twoShares) {
        position.SetUpShare(0, Number(m_element.Preis.Preisanteil1));
        position.SetUpShare(1, Number(m_element.Preis.Preisanteil2));
    }
    ReadShortText(position.description.text);
    const LvText* prefix = nullptr;
    if (m_element.wTyp == kTypFolgeposition) {
        const chain basic = m_basicTextOz.formatted;
        const chain own = position.oz.formatted;
        // The OZ of the basic text must be the beginning of the position's own: "0102" fits
        // "0102A" but not "0103A". An empty one would fit everything and is ruled out first. On a
        // mismatch the position is still read, with an error in the list and without the prefix.
        if (!basic.IsEmpty() && own.Left(basic.Len()) == basic) {
            prefix = &m_basicText;
        } else {
            AddError(VunResChainArgGet(OnrmXmlImportMsg::FollowOnOutsideBasicText, own, basic));
        }
    }
    ReadLongText(position.description.text, prefix);
    auto& extension = position.typeSpec.Emplace<CVunLvTypeSpecONRMXML_Pos>();
    extension.origin = Narrow(m_element.szHerkunftskennzeichen);
    return true;
}
