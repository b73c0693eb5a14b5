// The dialogs that open and save documents.
#pragma once

#include <optional>

#include "framework/ui/dialogs/file_dialog.h"
#include "workbench/application/scan_window.h"
#include "workbench/document/doc_type.h"

class QComboBox;

// Takes several files, and has a list of the types to open them as.
class CKavroOpenFileDialog : public CVunFileDialog {
public:
    // The extension of `fileName` preselects the filter.
    CKavroOpenFileDialog(const QString& title, const std::filesystem::path& fileName, QWidget* parent);

    CScanDocType GetDocType() const;

private:
    QComboBox* m_types;
};

// Nothing when it is cancelled.
std::optional<SaveTarget> RunSaveDialog(const SaveTarget& proposal);
