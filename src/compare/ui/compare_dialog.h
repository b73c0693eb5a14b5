// The dialog "Datei-Vergleich": the comparison file and how the positions are paired.
#pragma once

#include <filesystem>

#include "framework/ui/dialogs/dialog.h"

class QLineEdit;
class QRadioButton;
class ScanImporters;

class CScanFileCompareDlg final : public CVunDialog {
public:
    // The profile keeps the last choice; `importers` test whether a file can be compared.
    CScanFileCompareDlg(QWidget* parent, std::filesystem::path userProfile, const ScanImporters& importers);

    std::filesystem::path GetFile() const;
    bool ByOz() const;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void OnBrowse();

    std::filesystem::path m_profile;
    const ScanImporters& m_importers;
    QLineEdit* m_file;
    QRadioButton* m_byOz;
    QRadioButton* m_byShortText;
};

class CScanMainFrame;

// The command "Vergleichen mit..." in the menu "Export".
void AddCompareCommand(CScanMainFrame& frame);
