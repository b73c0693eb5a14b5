// The fifty kinds of information that a scanned text can carry as tagged lines, such as "<UST> 19,00".
#pragma once

#include <span>
#include <string_view>

#include "base/chain.h"

// Codes below 0x100 belong to the LV's header, those from 0x2000 to a position.
enum class ScanLvCode : int {
    None = 0,
    ProjektName = 0x0001,
    ProjektBez = 0x0002,
    Waehrung = 0x0011,
    DP = 0x0021,
    AGBez = 0x0031,
    AGVergabeNr = 0x0032,
    AGDVNr = 0x0033,
    ANBez = 0x0041,
    ANVergabeNr = 0x0042,
    ANDVNr = 0x0043,
    BieterNr = 0x0044,
    ANSachbearbeiter = 0x0045,
    Eroeffnungstermin = 0x0051,
    Zuschlagsfrist = 0x0052,
    LVName = 0x0061,
    LVBez = 0x0062,
    LVDatum = 0x0063,
    Textfassung = 0x0064,
    OZMaske = 0x0065,
    LVSumme = 0x0066,
    UST = 0x0067,
    LVSummeBrutto = 0x0068,
    LVStufenBez = 0x0069,
    EPAnteile = 0x0071,
    LVNachlassProzent = 0x0072,
    LvNachlassBetrag = 0x0073,
    LVSummeMitNachlass = 0x0074,
    LvSummePauschal = 0x0075,
    USTBetrag = 0x0076,
    StLNr = 0x2001,
    Zubezuschlagen = 0x2011,
    Zuschlagsposition = 0x2012,
    FreieMenge = 0x2013,
    Nachtragsnummer = 0x2014,
    Pauschalposition = 0x2015,
    WiederholungsPosition = 0x2016,
    Entfaellt = 0x2017,
    AufgemesseneMenge = 0x2018,
    EPAufgliederung = 0x2021,
    Beauftragt = 0x2022,
    Zurueckgestellt = 0x2023,
    TB = 0x2031,
    TA = 0x2032,
    Unterbeschreibung = 0x2041,
    EKTArt = 0x2042,
    Zuordnungszahl = 0x2051,
    Teilmenge = 0x2101,
    FremdOz = 0x2102,
    OenormOz = 0x2103,
    OenormLvForm = 0x2104,
};

// What an element's value is made of.
enum class ScanLvKind : int {
    Text = 0,
    Bool = 1,
    Double = 2,
    Int = 3,
    DateTime = 4,
    Waehrung = 5,
    EPAnteile = 6,
    KurzLang = 7,
    ZuordnungsZahl = 8,
    EPAufgliederung = 9,
    ZuschlagsPos = 10,
    TeilMenge = 11,
    TB = 12,
    TA = 13,
    FremdOz = 14,
};

struct ScanElementRow {
    ScanLvCode code;
    ScanLvKind kind;
    std::string_view name;
};

// The width of the longest tag, "<WiederholungsPosition>".
inline constexpr int kScanLvTagWidth = 23;

std::span<const ScanElementRow> ScanElementTable();

// A code that the table lacks has the index -1, the kind Text and an empty name.
int ScanLvElementIndex(ScanLvCode code);
ScanLvKind ScanLvElementKindOfCode(ScanLvCode code);
std::string_view ScanLvElementNameOfCode(ScanLvCode code);

// Case counts. None for an unknown name.
ScanLvCode ScanLvElementCodeOfName(std::string_view name);

// The name in angle brackets.
chain ScanLvElementTag(ScanLvCode code);
