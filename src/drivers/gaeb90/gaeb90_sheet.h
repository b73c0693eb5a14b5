// What the option sheet "Export GAEB90" edits, and its rules.
#pragma once

#include <optional>
#include <span>

#include "drivers/gaeb/gaeb_sheet.h"
#include "drivers/gaeb/gaeb_texts.h"
#include "lvmodel/values/date_time.h"

// The page "Info Felder". What is left empty stays as the LV has it.
struct Gaeb90InfoFields {
    LvDateTime date;
    chain project;
    chain client;
    chain bidder;
};

// A number with the check box that switches it on.
struct Gaeb90Limit {
    bool checked = false;
    int value = 0;

    // A width is checked when it is below the format's own.
    static Gaeb90Limit OfWidth(int width, int widest);
    int ValueOr(int unchecked) const { return checked ? value : unchecked; }
};

struct Gaeb90Sheet : GaebSheet {
    // "Datei"
    bool remarksWanted = true;
    bool notesWanted = true;

    // "Ordnungszahlen"
    std::vector<chain> masks;
    int maskNumber = 0;
    bool longOz = false;
    bool longOzIsFixed = false;  // in the partner's dialect

    // "Text"
    Gaeb90Limit shortTextWidth;
    Gaeb90Limit longTextWidth;
    Gaeb90Limit remarkWidth;
    Gaeb90Limit lineLimit;  // of a position
    bool wrap = true;
    bool joinShortTextLines = true;
    bool joinLongTextLines = true;

    Gaeb90InfoFields info;

    static std::span<const GaebDataKind> DataKinds();
    std::string Extension() const override;
    void ChooseFile(const std::filesystem::path& chosen) override;
    bool Confirm(const GaebSheetFocus& focus) const override;

private:
    bool ConfirmPrices() const;
    bool CheckLimits(const GaebSheetFocus& focus) const;
    bool CheckShortTextLines(const GaebSheetFocus& focus) const;
    bool ConfirmOzOptions(const GaebSheetFocus& focus) const;
};

// What is typed into the date field: "5", "5/3" or "5,3,24". Month and year default to today's.
std::optional<LvDateTime> ParseTypedDate(std::string_view typed, const LvDateValue& today);
