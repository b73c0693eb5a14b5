/*
 * Wraps the common file dialog for opening and for saving, and translates between list positions
 * and document types. For opening, the filter only narrows the files shown, while a separate list
 * gives the type; for saving, the chosen filter is itself the type.
 */
#include "workbench/ui/commands/file_dialogs.h"

#include <QComboBox>
#include <QStandardPaths>

#include "framework/ui/qt_text.h"
#include "workbench/document/document_texts.h"
#include "workbench/ui/frame/frame_texts.h"

namespace {

std::string OpenFilter() {
    std::string text;
    for (const FileFilter& filter : CScanDocType::BuildFilter(false)) {
        // Each filter adds its description and its patterns, both ended by a bar: "Text" with
        // "*.txt" gives "Text|*.txt|".
        text.append(filter.description).append("|").append(filter.patterns).append("|");
    }
    return text;
}

void StartInDocumentsUnlessNamed(CVunFileDialog& dialog, const std::filesystem::path& fileName) {
    // True for an empty path and for a bare file name, neither of which says where to start.
    if (!fileName.has_parent_path()) {
        dialog.SetInitialDir(ToPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    }
}

}  // namespace

CKavroOpenFileDialog::CKavroOpenFileDialog(const QString& title, const std::filesystem::path& fileName, QWidget* parent)
    : CVunFileDialog(Kind::Open, {}, fileName, OpenFilter(), parent), m_types(new QComboBox) {
    setWindowTitle(title);
    EnableMultiSelect();
    StartInDocumentsUnlessNamed(*this, fileName);
    for (const std::string_view description : CScanDocType::GetDescriptionList()) {
        m_types->addItem(ToQString(description));
    }
    AddRow(UiText(FrameMsg::OpenAs), m_types);

    const std::string extension = fileName.extension();
    // Drops the leading dot, so ".txt" is looked up as "txt". The test for empty is needed because
    // substr(1) throws on an empty string.
    SetFilterIndex(CScanDocType::GetFilterIndex(extension.empty() ? extension : extension.substr(1)));
}

CScanDocType CKavroOpenFileDialog::GetDocType() const {
    // The index counts in the order of GetDescriptionList(), from which the constructor filled the
    // list.
    return {.selected = CScanDocType::TypeCodeByIndex(m_types->currentIndex(), false)};
}

std::optional<SaveTarget> RunSaveDialog(const SaveTarget& proposal) {
    CVunFileDialog dialog(CVunFileDialog::Kind::Save, "txt", proposal.path, VunResText(DocMsg::SaveFilters));
    dialog.setWindowTitle(UiText(FrameMsg::SaveAsTitle));
    StartInDocumentsUnlessNamed(dialog, proposal.path);
    dialog.SetFilterIndex(CScanDocType{.current = proposal.type}.GetSaveFilterIndex());
    // Choosing a filter has put its extension on the name.
    dialog.selectFile(PathToQString(proposal.path.filename()));
    if (!dialog.DoModal()) {
        return std::nullopt;
    }
    return SaveTarget{dialog.GetPathName(), CScanDocType::TypeCodeByIndex(dialog.GetFilterIndex(), true)};
}
