// What the option sheets of the GAEB drivers edit, and their rules. The windows only show these values.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/chain.h"
#include "lvmodel/elements/element.h"

struct GaebCurrency {
    static constexpr int kNameLength = 6;
    static constexpr int kLabelLength = 50;

    chain name;   // "EUR"
    chain label;  // "EURO"

    bool operator==(const GaebCurrency&) const = default;
};

// What a check can be about.
enum class GaebSheetField {
    FileName,
    Version,
    DataKind,
    ShortTextLines,
    OzPage,
    TextPage,
    ShortTextWidth,
    LongTextWidth,
    RemarkWidth,
    LinesPerPosition,
    ProtocolExtension,
};

// Brings the field's page to the front and gives the field the focus, before a message about it is shown.
using GaebSheetFocus = std::function<void(GaebSheetField)>;

// Each driver derives its own sheet, with further values and its checks in their order.
struct GaebSheet {
    static constexpr int kMostShortTextLines = 99;

    // What the export is about; not edited.
    std::filesystem::path lvPath;
    std::filesystem::path sourcePath;
    std::filesystem::path companionPath;
    bool hasPriceColumn = false;
    std::vector<GaebCurrency> currencies;  // those on offer; the current one is among them

    // "Datei"
    std::filesystem::path file;
    int dataKind = 0;
    chain lvName;
    chain lvLabel;
    ScanTextVersion textVersion = ScanTextVersion::KurzLang;
    int shortTextLines = 1;
    bool shortTextInLongText = false;
    GaebCurrency currency;

    // "Ordnungszahlen"
    bool indexAllowed = true;
    bool fillWithZeros = false;
    bool scannedOzAsForeignOz = false;
    bool omittedLevelsAllowed = false;
    bool longIndexAllowed = false;
    bool alphanumericOzAllowed = false;

    // "Text"
    bool reduceBlanks = false;

    // "Weiteres"
    chain protocolExtension;
    bool showProtocol = false;

    GaebSheet() = default;
    GaebSheet(const GaebSheet&) = default;
    GaebSheet& operator=(const GaebSheet&) = default;
    virtual ~GaebSheet() = default;

    // That of the data kind, without the dot.
    virtual std::string Extension() const = 0;
    // A file from the file dialog; its name may tell the data kind.
    virtual void ChooseFile(const std::filesystem::path& chosen) = 0;
    // The checks of the OK button, with their messages and questions. False keeps the sheet open.
    virtual bool Confirm(const GaebSheetFocus& focus) const = 0;

    // The file, or else the LV's, gets the extension of the data kind.
    void ChooseDataKind(int kind);
    // An LV without a name or a description takes them from the name of its file.
    void ProposeLvNames();

    // A bid carries no texts but the bidder's completions.
    bool CanChooseTextVersion() const;
    bool CanChooseShortTextLines() const { return CanChooseTextVersion() && textVersion == ScanTextVersion::KurzLang; }

protected:
    // The steps of Confirm.

    // Reports a field that is not filled in.
    static bool Require(bool filled, GaebSheetField field, const GaebSheetFocus& focus);
    // Unless the extension `fits` the data kind, asks whether it is meant.
    bool ConfirmExtension(bool fits, const GaebSheetFocus& focus) const;
    // The LV, the export and the protocol are three files. `protocolField` is blamed when the protocol is the LV.
    bool CheckPaths(const GaebSheetFocus& focus, GaebSheetField protocolField = GaebSheetField::FileName) const;
    // Asks whether options on that page that are outside the standard are meant.
    static bool ConfirmNonStandard(GaebSheetField page, const GaebSheetFocus& focus);
    // Asks before an existing file is replaced, and makes sure that it can be written. The file is not changed yet.
    bool ConfirmFile(const GaebSheetFocus& focus) const;
};

// Shows a driver's sheet; true when the user has left it with OK and Confirm has agreed.
template <class Sheet>
using GaebSheetEditor = std::function<bool(Sheet&)>;

// The editor that changes nothing and presses OK.
bool ConfirmGaebSheet(const GaebSheet& sheet);
