// What the option sheet of the PDF export edits, and its rules. The window only shows these values.
#pragma once

#include <filesystem>
#include <functional>

#include "base/chain.h"

struct PdfSheet {
    // What the export is about; not edited.
    chain caption;  // "Export " and the driver's key
    std::filesystem::path lvPath;
    std::filesystem::path sourcePath;
    std::filesystem::path companionPath;

    // "Datei"
    std::filesystem::path file;
    // "Text"
    bool reduceBlanks = false;

    // An empty name becomes the LV's with the extension "pdf".
    void ProposeFile();
    // The checks of the OK button, with their messages and questions. False keeps the sheet open with the file name
    // to be corrected. The file is only probed: it changes when the report is complete.
    bool Confirm() const;
};

// Shows the sheet; true when the user has left it with OK and Confirm has agreed.
using PdfSheetEditor = std::function<bool(PdfSheet&)>;

// The one function of the library with the window, which a batch run never loads.
extern "C" bool KavroShowPdfSheet(PdfSheet& values);

// Loads that library when the sheet is to be shown.
bool ShowPdfSheetFromLibrary(PdfSheet& values);
