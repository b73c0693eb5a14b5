// What the option sheet of the ÖNORM A2063 driver edits, and its rules. The window only shows these values.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "base/chain.h"

enum class OnrmXmlSheetField { FileName, Edition, LvKind, LvCode, Project, LvLabel, Currency, ProtocolExtension };

// Brings the field's page to the front and gives it the focus, before a message about it is shown.
using OnrmXmlSheetFocus = std::function<void(OnrmXmlSheetField)>;

struct OnrmXmlSheet {
    static constexpr int kTextLength = 60;
    static constexpr int kCurrencyLength = 3;

    // What the export is about; not edited.
    std::filesystem::path lvPath;
    std::filesystem::path sourcePath;
    std::filesystem::path companionPath;

    // "Datei"
    std::filesystem::path file;
    int edition = 512;  // 256 2009-06-01, 512 2015-07-15
    int lvKind = 0;     // 1 to 10; 0 none chosen
    chain lvCode;
    chain project;
    chain lvLabel;
    chain currency;
    // "Text"
    bool reduceBlanks = false;
    // "Weiteres"
    chain protocolExtension;
    bool showProtocol = true;

    // The entries of the lists, in the user's language.
    static std::vector<chain> Editions();
    std::vector<chain> LvKinds() const;

    // A sheet that opens without a file proposes the LV's name.
    void ProposeFile();
    // Keeps the kind unless the edition has no such kind.
    void ChooseEdition(int chosen);
    // The checks of OK, in their order; each failure has said why.
    bool Confirm(const OnrmXmlSheetFocus& focus) const;
};
