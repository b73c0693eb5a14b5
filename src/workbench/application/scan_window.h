// What the application and the document ask of the main window, when there is one.
#pragma once

#include <filesystem>
#include <optional>

#include "workbench/document/doc_type.h"

struct SaveTarget {
    std::filesystem::path path;
    DocTypeCode type = DocTypeCode::Ansi;  // or Oem
};

class ScanWindow {
public:
    // Settings, formats and the empty document are ready, and the command line's file is about to be opened.
    virtual void OnDocumentCreated(CScanDoc& document) = 0;
    // The document is about to be destroyed; the settings are written afterwards.
    virtual void OnDocumentClosing() = 0;

    // The save dialog; nothing when it is cancelled.
    virtual std::optional<SaveTarget> AskSaveTarget(const SaveTarget& proposal) = 0;
    // A batch run needs the user: the window is to be restored.
    virtual void OnBatchModeLeft() = 0;

    // The dialog that takes the data of an older installation over. True when it did.
    virtual bool RunDataTakeover() = 0;
    // The options on their page of file types.
    virtual void ShowFileTypeOptions() = 0;

protected:
    ~ScanWindow() = default;
};
