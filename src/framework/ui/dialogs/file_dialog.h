// The dialog that opens or saves files.
#pragma once

#include <QFileDialog>
#include <filesystem>
#include <string_view>
#include <vector>

// A file to open must exist; replacing one is asked about unless the option DontConfirmOverwrite is set.
class CVunFileDialog : public QFileDialog {
public:
    enum class Kind { Open, Save };

    // `defaultExtension`, without the dot, goes to a name typed without one. `fileName` may be a name, a path or a
    // folder. `filter` is pairs of title and patterns: "Text (*.txt)|*.txt;*.asc|Alle Dateien (*.*)|*.*||".
    CVunFileDialog(Kind kind, std::string_view defaultExtension, const std::filesystem::path& fileName,
                   std::string_view filter, QWidget* parent = nullptr);

    void SetInitialDir(const std::filesystem::path& directory);
    void SetFilter(std::string_view filter);
    // From 1. QFileDialog::filterSelected tells of the user's choice.
    void SetFilterIndex(int index);
    int GetFilterIndex() const;
    void EnableMultiSelect() { setFileMode(ExistingFiles); }

    // A further control below the file type, such as a list of code pages. The dialog owns it.
    void AddRow(const QString& label, QWidget* control);

    // True when a file was chosen.
    bool DoModal();
    std::filesystem::path GetPathName() const;
    // Sorted by name, whatever the case.
    std::vector<std::filesystem::path> GetPathNames() const;
};
