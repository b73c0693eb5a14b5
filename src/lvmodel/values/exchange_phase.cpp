/*
 * Holds the fixed table of exchange phases and looks up a German name by its code. Both functions
 * hand out views of the static table, so callers need not copy or free anything.
 */
#include "lvmodel/values/exchange_phase.h"

#include <algorithm>

#include "platform/os/code_page.h"

namespace {

// The search is linear, so the order is free. Codes must be unique, since the first match wins.
// Names need not be: 87 and 97 share one, so a name does not lead back to its code.
constexpr GaebDaPhaseEntry kPhases[] = {
    {"80", "Universelle LV-Daten"},
    {"81", "Leistungsbeschreibung"},
    {"82", "Kostenanschlag"},
    {"83", "Angebotsaufforderung"},
    {"84", "Angebotsabgabe"},
    {"84P", "Preisspiegel"},
    {"85", "Nebenangebot"},
    {"86", "Auftragserteilung"},
    {"87", "Auftragsbestätigung"_ansi},
    {"88", "Nachtrag"},
    {"89", "Rechnung"},
    {"81Z", "Leistungsbeschreibung (Zeitvertragsarbeiten)"},
    {"82Z", "Kostenanschlag (Zeitvertragsarbeiten)"},
    {"83Z", "Angebotsaufforderung (Zeitvertragsarbeiten)"},
    {"84Z", "Angebotsabgabe (Zeitvertragsarbeiten)"},
    {"86ZR", "Rahmenauftrag (Zeitvertragsarbeiten)"},
    {"86ZE", "Einzelauftrag (Zeitvertragsarbeiten)"},
    {"93", "Preisanfrage"},
    {"94", "Preisangebot"},
    {"96", "Bestellung"},
    {"97", "Auftragsbestätigung"_ansi},
    {"31", "Mengenermittlung"},
    {"52", "Kalkulationsdaten"},
};

}  // namespace

std::span<const GaebDaPhaseEntry> GaebDaPhases() {
    return kPhases;
}

std::string_view GaebDaPhaseName(std::string_view code) {
    // The whole code is compared, case included: "84" and "84P" are different phases, and "84p" is
    // none.
    const auto* phase = std::ranges::find(kPhases, code, &GaebDaPhaseEntry::code);
    return phase == std::end(kPhases) ? std::string_view() : phase->name;
}
