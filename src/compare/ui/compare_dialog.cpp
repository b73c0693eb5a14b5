/*
 * Lets the user pick a file and compares the open document with it, pairing positions by OZ or by
 * short text. AddCompareCommand registers the command with the frame; CompareWith then checks the
 * document, runs the dialog and hands its two choices to the comparison. The dialog loads the last
 * choices from the user profile when it opens, and writes them back only once OnOK has accepted
 * the file.
 */
#include "compare/ui/compare_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "compare/compare_texts.h"
#include "compare/file_compare.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "platform/os/code_page.h"
#include "platform/os/ini_file.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/doc_type.h"
#include "workbench/document/scan_doc.h"
#include "workbench/document/scan_importer.h"
#include "workbench/ui/frame/main_frame.h"

namespace {

constexpr std::string_view kSection = "Dateivergleich";

// Builds one string of description and pattern pairs, each part closed by a bar, with one more bar
// at the end: a single filter "A" with "*.x" gives "A|*.x||".
std::string LvFilter() {
    std::string text;
    for (const FileFilter& filter : CScanDocType::BuildFilter(true)) {
        text.append(filter.description).append("|").append(filter.patterns).append("|");
    }
    return text + "|";
}

// The checks run from the general to the particular, and each one ends the command before the
// dialog appears.
void CompareWith(CScanMainFrame& frame) {
    CScanApp& app = frame.App();
    CScanDoc& document = app.GetScanDoc();
    if (!document.LvObjects().IsEnabled()) {
        VunMsgError(CompareMsg::NoLvObjects);
        return;
    }
    if (document.LvObjects().All().empty()) {
        VunMsgError(CompareMsg::NotImportedAsLv);
        return;
    }
    // The comparison gets the path of the project file as well as the objects in memory, and the
    // two can differ while changes are unsaved. Answering no cancels the command.
    if (document.IsModified() && !VunMsgYesNo(CompareMsg::DocumentModified)) {
        return;
    }
    CScanFileCompareDlg dialog(&frame, app.GetUserIni(), app.Importers());
    if (!dialog.DoModal()) {
        return;
    }
    // The dialog is closed by now but still exists, so GetFile and ByOz can read its widgets.
    CScanFileCompare comparison({.projectFile = document.GetPathName(),
                                 .supplementDir = app.GetProgramDir(),
                                 .programProfile = app.GetProgramIni()},
                                document.LvObjects().All(), dialog.GetFile(), dialog.ByOz());
    comparison.Compare();
}

}  // namespace

// The importers are kept by reference and must outlive the dialog, while the profile path is its
// own copy. The widgets are created without a parent and get one when their layouts are put in
// place.
CScanFileCompareDlg::CScanFileCompareDlg(QWidget* parent, std::filesystem::path userProfile,
                                         const ScanImporters& importers)
    : CVunDialog(CompareMsg::Caption, parent),
      m_profile(std::move(userProfile)),
      m_importers(importers),
      m_file(new QLineEdit),
      m_byOz(new QRadioButton(UiText(CompareMsg::SyncOz))),
      m_byShortText(new QRadioButton(UiText(CompareMsg::SyncShortText))) {
    auto* label = new QLabel(UiText(CompareMsg::FileLabel));
    label->setBuddy(m_file);
    auto* browse = new QPushButton(UiText(CompareMsg::Browse));
    // Otherwise Enter in the file field could press this button instead of OK.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    Body().addWidget(label);
    Body().addLayout(fileRow);

    auto* sync = new QGroupBox(UiText(CompareMsg::SyncGroup));
    // Both radio buttons become children of this group box, and sharing a parent is what makes Qt
    // treat them as exclusive.
    auto* choices = new QVBoxLayout(sync);
    choices->addWidget(m_byOz);
    choices->addWidget(m_byShortText);
    Body().addWidget(sync);

    auto* hint = new QLabel(UiText(CompareMsg::Hint));
    hint->setWordWrap(true);
    hint->setMinimumWidth(hint->fontMetrics().averageCharWidth() * 70);
    Body().addWidget(hint);
    m_file->setMinimumWidth(hint->fontMetrics().averageCharWidth() * 50);
}

void CScanFileCompareDlg::OnInitDialog() {
    const os::IniFile profile(m_profile);
    // Without a stored file the field starts empty. SyncOpt 0 or no entry selects pairing by OZ,
    // any other number pairing by short text.
    m_file->setText(ToQString(profile.Get(kSection, "Datei").value_or("")));
    (profile.GetInt(kSection, "SyncOpt", 0) == 0 ? m_byOz : m_byShortText)->setChecked(true);
    m_file->setFocus();
}

std::filesystem::path CScanFileCompareDlg::GetFile() const {
    return ToPath(m_file->text().trimmed());
}

bool CScanFileCompareDlg::ByOz() const {
    return m_byOz->isChecked();
}

void CScanFileCompareDlg::OnBrowse() {
    const std::filesystem::path current = GetFile();
    CVunFileDialog dialog(CVunFileDialog::Kind::Open, {}, current, LvFilter(), this);
    dialog.setWindowTitle(UiText(CompareMsg::ChooseFile));
    // A bare file name has no parent path, so the initial directory is then left alone.
    if (current.has_parent_path()) {
        dialog.SetInitialDir(current.parent_path());
    }
    const std::string extension = current.extension();
    // The filter is looked up without the dot, so ".x83" becomes "x83". An empty extension is
    // passed as it is, because substr(1) on an empty string throws.
    dialog.SetFilterIndex(CScanDocType::GetFilterIndex(extension.empty() ? extension : extension.substr(1)));
    if (dialog.DoModal()) {
        m_file->setText(ToQString(PathForDisplay(dialog.GetPathName())));
    }
}

bool CScanFileCompareDlg::OnOK() {
    const std::filesystem::path file = GetFile();
    std::error_code error;
    // With the error code argument, a path that cannot be queried counts as not found instead of
    // throwing. Directories are refused here too.
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        return RefuseInput(*m_file, CompareMsg::FileNotFound, PathForDisplay(file).c_str());
    }
    if (!std::ifstream(file, std::ios::binary)) {
        FocusControl(*m_file);
        return false;
    }
    CScanDocType type;
    type.SelectByName("GAEBDAXML");
    // The content is tested only if a driver is found for the file; without one it is accepted
    // untested.
    if (ScanImporter* driver = type.GetImportDriver(m_importers, file); driver != nullptr && !driver->TestFile(file)) {
        return RefuseInput(*m_file, CompareMsg::NotSuitable, PathForDisplay(file).c_str());
    }
    // Reached only after every check has passed, so a refused file never replaces the remembered
    // one. The values 0 and 1 must match what OnInitDialog reads.
    const os::IniFile profile(m_profile);
    profile.Set(kSection, "Datei", PathForDisplay(file));
    profile.Set(kSection, "SyncOpt", m_byOz->isChecked() ? "0" : "1");
    return true;
}

void AddCompareCommand(CScanMainFrame& frame) {
    frame.AddCommands({{Command::CompareWith, Needs::ContentAndIdle, [&frame] { CompareWith(frame); }}});
}
