/*
 * Asks for the folder of an older installation and for the kinds of data to take from it, then
 * passes both to TakeOverScanData. OnInitDialog may propose a folder, Browse lets the user pick
 * another, and OnOK reads the fields back. The path is kept in the folder field alone, so a
 * proposed, a chosen and a typed path are treated alike.
 */
#include "workbench/ui/setup/data_takeover_dialog.h"

#include <QFileDialog>

#include "base/files/profile.h"
#include "workbench/application/scan_app.h"
#include "workbench/setup/takeover_texts.h"
#include "workbench/ui/setup/setup_ui_texts.h"

CScanDbConvertDlg::CScanDbConvertDlg(CScanApp& app, QWidget* owner)
    : CVunDialog(SetupUi::TakeoverCaption, owner),
      m_app(app),
      m_folder(new CVunEdit),
      m_formats(new QCheckBox(UiText(SetupUi::Formats))),
      m_overwrite(new QCheckBox(UiText(SetupUi::OverwriteFormats))),
      m_units(new QCheckBox(UiText(SetupUi::Units))),
      m_patterns(new QCheckBox(UiText(SetupUi::Patterns))) {
    m_folder->setMinimumWidth(fontMetrics().horizontalAdvance('0') * 48);
    auto* browse = NewButton(SetupUi::Choose, [this] { Browse(); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_folder, 1);
    row->addWidget(browse);
    Body().addWidget(new CVunLabel(SetupUi::TakeoverFolder, m_folder));
    Body().addLayout(row);

    auto* overwrite = new QHBoxLayout;
    // The indent of one and a half line heights, 24 pixels for a height of 16, shows the box as a
    // sub-option of the formats above it.
    overwrite->addSpacing(fontMetrics().height() * 3 / 2);
    overwrite->addWidget(m_overwrite);
    auto* data = new QVBoxLayout;
    data->addWidget(m_formats);
    data->addLayout(overwrite);
    data->addWidget(m_units);
    data->addWidget(m_patterns);
    Body().addWidget(NewGroup(SetupUi::TakeoverGroup, data));
    Body().addStretch();

    m_formats->setChecked(true);
    EnableWith(*m_formats, {m_overwrite});
}

void CScanDbConvertDlg::OnInitDialog() {
    const std::filesystem::path folder = m_app.FindOlderInstallation();
    // The folder is proposed only if it has a profile that names a format directory; otherwise the
    // field stays as it is.
    if (const auto profile = FindScanInstallation(folder);
        profile && !VunProfileGetString("Dateien", "FormatVerzeichnis", {}, *profile).IsEmpty()) {
        m_folder->setText(PathToQString(folder));
    }
}

void CScanDbConvertDlg::Browse() {
    const QString chosen = QFileDialog::getExistingDirectory(this, UiText(SetupMsg::ChooseInstallation),
                                                             m_folder->text(), QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string, which must not wipe out the path in the field.
    if (!chosen.isEmpty()) {
        m_folder->setText(chosen);
    }
}

bool CScanDbConvertDlg::OnOK() {
    const std::filesystem::path folder = ToPath(m_folder->text().trimmed());
    const ScanTakeoverChoice choice{.formats = m_formats->isChecked(),
                                    .overwrite = m_overwrite->isChecked(),
                                    .units = m_units->isChecked(),
                                    .patterns = m_patterns->isChecked()};
    // RefuseInput runs only if the takeover returns false, and its result is then the result of
    // OnOK.
    return TakeOverScanData(m_app, folder, choice) || RefuseInput(*m_folder, SetupMsg::NoInstallation, folder);
}
