// ÖNORM A2063 bills of quantities (editions 2009-06-01 and 2015-07-15) read and written through a flat interface
// with caller-owned records, so that the callers need no XML library of their own.
//
// Export: ExpInit, ExpOpen, ExpHeader, ExpPutGesamtSumme, then for each element in LV order ExpPos and ExpPutText or
// ExpPutGrafik, ExpClose(true) to write the file, ExpGetError until it answers false, ExpDeinit.
// Import: ImpInit, ImpTestFile, ImpOpen, ImpHeader, ImpGetGesamtSumme, ImpPos until it answers false with the text and
// picture calls after each element, ImpGetError until it answers false, ImpClose, ImpDeinit.
//
// Texts are UTF-16. A text longer than the limit named beside its field is cut to it when it is read or written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// 0 for no value: the element is not written, or was not found.
struct VunOnrmXmlBetrag {
    double dWert = 0;
    bool bGesetzt = false;
};

// A price in two price shares.
struct VunOnrmXmlPreis {
    bool bGesetzt = false;
    VunOnrmXmlBetrag Gesamt;
    VunOnrmXmlBetrag Preisanteil1;
    VunOnrmXmlBetrag Preisanteil2;
};

// The sums of the LV or of a group.
struct VunOnrmXmlSumme {
    bool bGesetzt = false;
    VunOnrmXmlPreis Summe;
    VunOnrmXmlBetrag Pa1Prozent;  // discount in percent on price share 1
    VunOnrmXmlBetrag Pa2Prozent;
    VunOnrmXmlBetrag SummeProzent;  // discount in percent on the sum
    VunOnrmXmlPreis Ergebnis;       // the discount; whether there is a "nachlass" at all
    VunOnrmXmlPreis SummeInklNa;
};

struct VunOnrmXmlKommunikation {
    bool bGesetzt = false;
    bool bAdresse = false;
    std::u16string szStrasse;     // 60
    std::u16string szOrt;         // 60
    std::u16string szPlz;         // 10
    std::u16string szLand;        // 4
    std::u16string szTelefon;     // 30
    std::u16string szFax;         // 30
    std::u16string szEmail;       // 80
    std::u16string szWww;         // 255
    std::u16string szZusatzinfo;  // 80
};

// A firm or a person.
struct VunOnrmXmlFirma {
    bool bGesetzt = false;
    bool bFirma = false;       // else a person
    std::u16string szName;     // 60: the firm, or the person's surname
    std::u16string szVorname;  // 60: of a person only
    VunOnrmXmlKommunikation Kommunikation;
    std::u16string szKontaktNachname;  // 60: of the firm's contact person; empty for none
    std::u16string szKontaktVorname;   // 60
    VunOnrmXmlKommunikation KontaktKommunikation;
};

enum VunOnrmXmlLvArt : std::uint16_t {
    kLvEntwurf = 1,
    kLvKostenschaetzung = 2,
    kLvAusschreibung = 3,
    kLvAngebot = 4,
    kLvAlternativangebot = 5,
    kLvAbaenderungsangebot = 6,
    kLvVertrag = 7,
    kLvAbrechnung = 8,
    kLvZusatzangebot = 9,
    kLvVertragsanpassung = 10,      // 2015-07-15 only
    kLvLeistungsbeschreibung = 16,  // read from a standard service description ("onlb")
};

enum VunOnrmXmlGliederung : std::uint16_t {
    kGliederungHg = 1,  // main groups
    kGliederungOg = 2,  // upper groups
    kGliederungLg = 3,  // service groups; also a standard service description
    kGliederungPosfrei = 4,
};

struct VunOnrmXmlHeader {
    std::uint16_t wLvArt = 0;
    std::uint16_t wLvGliederung = 0;
    std::u16string szOzMaske;          // 12: written for an LV without groups only; read for all
    std::u16string szErstelltAm;       // 19: YYYY-MM-DD hh:mm:ss; writing takes a T in place of the blank too
    std::u16string szDateiname;        // 60
    std::u16string szProgrammsystem;   // 60
    std::u16string szProgrammversion;  // 60
    bool bAufSummen = false;           // discounts allowed on sums,
    bool bAufPreisanteile = false;     // or on price shares
    bool bAufLvSumme = false;
    bool bAufHgSummen = false;
    bool bAufOgSummen = false;
    bool bAufLgSummen = false;
    bool bAufUlgSummen = false;
    std::u16string szLvCode;         // 60
    std::u16string szVorhaben;       // 60
    std::u16string szLvBezeichnung;  // 60
    VunOnrmXmlFirma Auftraggeber;
    VunOnrmXmlFirma VergebendeStelle;
    VunOnrmXmlFirma LvErsteller;
    std::u16string szBearbeitungsstand;  // 11
    bool bPreisanteile = false;          // prices in two shares
    std::u16string szPreisanteil1Bez;    // 10
    std::u16string szPreisanteil2Bez;    // 10
    std::u16string szWkz;                // 3: currency
    std::u16string szPreisbasis;         // 10: YYYY-MM-DD
    std::u16string szAngebotsfrist;      // 20: as szErstelltAm
    VunOnrmXmlFirma BieterAuftragnehmer;
    int nBieternummer = 0;         // 0 for none
    std::u16string szAuftragcode;  // 61
    int nAlternativangebotsnummer = 0;
    int nAbaenderungsangebotsnummer = 0;
    int nZusatzangebotsLvNummer = 0;
    int nVertragsanpassungsLvNummer = 0;
    int nAnzahlElemente = 0;  // read: how many elements ImpPos will deliver
};

enum VunOnrmXmlTyp : std::uint16_t {
    kTypLvSumme = 1,
    kTypHg = 2,
    kTypOg = 3,
    kTypLg = 4,
    kTypUlg = 5,
    kTypUngeteiltePosition = 6,
    kTypGrundtext = 7,
    kTypFolgeposition = 8,
    kTypPosition = 9,  // of an LV without groups
};

// One element of the LV: a group, a basic text or a position.
struct VunOnrmXmlPosition {
    std::uint16_t wTyp = 0;
    std::uint16_t wPreisverfahren = 0;      // 1 Preisangebotsverfahren, 2 Preisaufschlags- und -nachlassverfahren
    std::u16string szOz;                    // 12: in the columns of the OZ mask
    std::u16string szOzText;                // 19: the levels separated by '.'
    std::u16string szStichwort;             // 60: a group's heading, a position's short text
    std::u16string szStichwortLuecke;       // 10: the gap in the short text; empty for none
    std::u16string szHerkunftskennzeichen;  // 1: "+" or "Z"; anything else is not written
    std::u16string szEinheit;               // 3
    std::uint16_t wPositionsart = 0;        // 1 normal, 2 normal of a variant, 3 choice, 4 contingency; 0 not defined
    std::u16string szZz;                    // 3
    int nVariantennummer = 0;
    bool bWesentlichePosition = false;
    bool bGarantierteAngebotssumme = false;
    int nTeilangebotskennzeichen = 0;
    int nLeistungsteil = 0;  // always written
    int nTeilsummenkennzeichen = 0;
    VunOnrmXmlBetrag Lvmenge;
    bool bNichtAngeboten = false;
    VunOnrmXmlPreis Preis;
    VunOnrmXmlBetrag Pospreis;
    double dUstSatz = 0;
    bool bUstKennzeichen = false;  // mark the position with the index of its VAT rate
    VunOnrmXmlSumme Summe;         // of a group, or of the LV
};

inline constexpr int kOnrmXmlVatShares = 10;

struct VunOnrmXmlGesamtsumme {
    VunOnrmXmlBetrag SummeDesLv;
    VunOnrmXmlBetrag SummeNachlaesse;
    VunOnrmXmlBetrag Gesamtpreis;
    int nUstAnteile = 0;  // 0: one rate for all
    VunOnrmXmlBetrag UstSatz;
    VunOnrmXmlBetrag UstBetrag;
    VunOnrmXmlBetrag Netto[kOnrmXmlVatShares];
    VunOnrmXmlBetrag UstSatzAnteil[kOnrmXmlVatShares];
    VunOnrmXmlBetrag UstBetragAnteil[kOnrmXmlVatShares];
    VunOnrmXmlBetrag Brutto[kOnrmXmlVatShares];
    VunOnrmXmlBetrag Angebotspreis;
};

enum VunOnrmXmlGrafikFormat : std::uint16_t { kGrafikJpeg = 1, kGrafikGif = 2, kGrafikPng = 3 };

struct VunOnrmXmlGrafikInfo {
    int nNummer = 0;               // read: from 1 among those of the element
    std::u16string szBezeichnung;  // 60
    std::uint16_t wFormat = 0;
    std::u16string szId;  // 36: in the document's picture table; the export makes one up for an empty id
    int nSizeInBytes = 0;
};

// The identification of a standard service description; read only.
struct VunOnrmXmlLbKenndaten {
    std::u16string szBezeichnung;  // 60
    VunOnrmXmlFirma Herausgeber;
    std::u16string szLbKennung;  // 10
    int nVersionsnummer = 0;
    std::u16string szVersionsdatum;  // 10: YYYY-MM-DD
    bool bFreigegeben = false;
    std::u16string szDownloadUrl;             // 512
    std::u16string szBezeichnungTeilausgabe;  // 60
};

enum VunOnrmXmlCode : std::uint16_t {
    kCodeNotice = 1,   // bound to an element, or a message of the parser
    kCodeWarning = 2,  // the data do not fit here; the call went on
    kCodeError = 3,    // the call failed
};

struct VunOnrmXmlError {
    std::uint16_t nCode = 0;
    std::u16string szText;  // 1023
    int nZeile = 0;         // in the parsed text; 0 for none
    int nSpalte = 0;
};

// Editions as ExpOpen takes them and ImpTestFile answers them in its high byte.
inline constexpr std::uint16_t kOnrmXmlEdition2009 = 256;
inline constexpr std::uint16_t kOnrmXmlEdition2015 = 512;

// The kinds of text for ExpPutText and the text calls of the import.
enum VunOnrmXmlTextType : std::uint16_t { kTextMarkup = 1, kTextPlain = 2 };

struct COnrmXmlExp;
struct COnrmXmlImp;

// ---- Export ----

bool VunOnrmXmlExpInit(COnrmXmlExp** handle, VunOnrmXmlError* error);
void VunOnrmXmlExpDeinit(COnrmXmlExp* handle);
// Takes any other edition for 2015-07-15. Nothing is written to the file before ExpClose.
bool VunOnrmXmlExpOpen(COnrmXmlExp* handle, const std::filesystem::path& file, std::uint16_t edition);
bool VunOnrmXmlExpHeader(COnrmXmlExp* handle, const VunOnrmXmlHeader* header);
bool VunOnrmXmlExpPutGesamtSumme(COnrmXmlExp* handle, const VunOnrmXmlGesamtsumme* totals);
bool VunOnrmXmlExpPos(COnrmXmlExp* handle, const VunOnrmXmlPosition* element);
bool VunOnrmXmlExpPutText(COnrmXmlExp* handle, std::uint16_t sourceType, std::u16string_view text, bool more);
// A whole plain text in Windows-1252, as VunOnrmXmlExpPutText takes it with kTextPlain, without its conversion.
bool VunOnrmXmlExpPutPlainText(COnrmXmlExp* handle, std::string_view ansi);
bool VunOnrmXmlExpPutGrafik(COnrmXmlExp* handle, VunOnrmXmlGrafikInfo* info, const unsigned char* data);
// With `write`, puts the whole file in place and tells whether that worked; without, leaves the file as it was.
bool VunOnrmXmlExpClose(COnrmXmlExp* handle, bool write);
bool VunOnrmXmlExpGetError(COnrmXmlExp* handle, VunOnrmXmlError* error);

// ---- Import ----

bool VunOnrmXmlImpInit(COnrmXmlImp** handle, VunOnrmXmlError* error);
void VunOnrmXmlImpDeinit(COnrmXmlImp* handle);
// Where the schemas lie: a folder per edition ("2009-06-01", "2015-07-15") with onlv.xsd, onlb.xsd, ontypdef.xsd,
// onformel.xsd and ontext.xsd. Only an edition with all five is validated.
void VunOnrmXmlImpSetSchemaFolder(COnrmXmlImp* handle, const std::filesystem::path& folder);
// Low byte 1 "onlv", 2 "onlb", 0 another root; high byte 1 for 2009-06-01, 2 for 2015-07-15, 0 another namespace;
// 0 when the file is missing or no XML.
std::uint16_t VunOnrmXmlImpTestFile(COnrmXmlImp* handle, const std::filesystem::path& file);
bool VunOnrmXmlImpOpen(COnrmXmlImp* handle, const std::filesystem::path& file);
void VunOnrmXmlImpClose(COnrmXmlImp* handle);
bool VunOnrmXmlImpHeader(COnrmXmlImp* handle, VunOnrmXmlHeader* header);
bool VunOnrmXmlImpGetGesamtSumme(COnrmXmlImp* handle, VunOnrmXmlGesamtsumme* totals);
// `which` 0 "lbkenndaten", else "erglbkenndaten"; of a standard service description only.
bool VunOnrmXmlImpGetLbKenndaten(COnrmXmlImp* handle, int which, VunOnrmXmlLbKenndaten* data);
bool VunOnrmXmlImpPos(COnrmXmlImp* handle, VunOnrmXmlPosition* element);
// The long text or preliminary remark of the element last delivered. Size 0 gives the length; else at most size - 1
// characters and a NUL are copied from where the last call stopped (from the start without `more`), and their number
// is the answer. -1 for a null handle or a failure.
int VunOnrmXmlImpGetText(COnrmXmlImp* handle, std::uint16_t targetType, char16_t* buffer, int size, bool more);
// The same text whole, as `text` without a copy, valid until the next call with the handle; handed out as a copy
// would be. Its length, or -1 as above.
int VunOnrmXmlImpGetTextView(COnrmXmlImp* handle, std::uint16_t targetType, std::u16string_view* text);
// Of an "onlv" only.
int VunOnrmXmlImpGetNotiz(COnrmXmlImp* handle, std::uint16_t targetType, char16_t* buffer, int size, bool more);
// Of an "onlb" only.
int VunOnrmXmlImpGetKommentar(COnrmXmlImp* handle, std::uint16_t targetType, char16_t* buffer, int size, bool more);
// `more` false: the element's first picture.
bool VunOnrmXmlImpGetGrafikInfo(COnrmXmlImp* handle, VunOnrmXmlGrafikInfo* info, bool more);
bool VunOnrmXmlImpGetGrafik(COnrmXmlImp* handle, std::u16string_view id, unsigned char* buffer, int size);
bool VunOnrmXmlImpGetError(COnrmXmlImp* handle, VunOnrmXmlError* error);
