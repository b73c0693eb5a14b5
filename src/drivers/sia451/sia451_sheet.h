// What the option sheet "Export SIA 451" edits, and its rules. The window only shows these values.
#pragma once

#include <filesystem>
#include <functional>

#include "lvmodel/elements/element.h"

struct Sia451Sheet {
    static constexpr int kMostLinesPerPosition = 9999;

    // What the export is about; not edited.
    std::filesystem::path lvPath;
    std::filesystem::path sourcePath;
    std::filesystem::path companionPath;

    std::filesystem::path file;
    int dataKind = 86;  // kept, though the file does not show it
    ScanTextVersion textVersion = ScanTextVersion::KurzLang;
    bool limitLinesPerPosition = false;
    int maxLinesPerPosition = kMostLinesPerPosition;

    // The checks of the OK button, with their messages and questions. False keeps the sheet open with the file name
    // to be corrected.
    bool Confirm() const;
};

// Shows the sheet; true when the user has left it with OK and Confirm has agreed.
using Sia451SheetEditor = std::function<bool(Sia451Sheet&)>;

// The one function of the library with the window, which a batch run never loads.
extern "C" bool KavroShowSia451Sheet(Sia451Sheet& values);

// Loads that library when the sheet is to be shown.
bool ShowSia451SheetFromLibrary(Sia451Sheet& values);
