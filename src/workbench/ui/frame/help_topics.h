// The pages of the help: each window's topic is 0x20000 and the number of its dialog, and each has a page
// "<topic>.html" beside the first page.
#pragma once

#include <array>

namespace HelpTopic {

constexpr int Contents = 0;  // the first page, "index.html"

constexpr int LvCheckStart = 131077;      // "LV prüfen"
constexpr int Format = 131172;            // "LV-Format"
constexpr int LvCheckTallies = 131192;    // "Unstimmigkeiten im LV"
constexpr int LvCheckPosition = 131193;   // "Unstimmigkeit in Position"
constexpr int PositionKinds = 131222;     // "Positionsarten"
constexpr int IgnoredTexts = 131272;      // "Texte ignorieren"
constexpr int SaveFormat = 131302;        // "Format speichern"
constexpr int OzCorrection = 131322;      // "Bitte Ordnungszahl korrigieren"
constexpr int Replace = 131482;           // "Suchen und Ersetzen"
constexpr int SavePattern = 131532;       // "Muster speichern"
constexpr int ConfirmReplace = 131542;    // "Text ersetzen ?"
constexpr int OzChoice = 131562;          // "Ordnungszahl auswählen"
constexpr int OzFormat = 131572;          // "Ordnungszahlen-Format"
constexpr int Outliers = 131622;          // "Ausreißer in den Ordnungszahlen"
constexpr int FormatOptions = 131632;     // "Format-Optionen"
constexpr int ExportManagement = 131652;  // "Export-Verwaltung"
constexpr int InstallDriver = 131662;     // "Treiber installieren"
constexpr int Prices = 131672;            // "Preise"
constexpr int OzNumbering = 151073;       // "Ordnungszahlen-Nummerierung"

inline constexpr std::array kAll{LvCheckStart,     Format,        LvCheckTallies, LvCheckPosition, PositionKinds,
                                 IgnoredTexts,     SaveFormat,    OzCorrection,   Replace,         SavePattern,
                                 ConfirmReplace,   OzChoice,      OzFormat,       Outliers,        FormatOptions,
                                 ExportManagement, InstallDriver, Prices,         OzNumbering};

}  // namespace HelpTopic
