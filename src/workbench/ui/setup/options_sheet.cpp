/*
 * Lets the user choose the file types the program opens and whether the context menu entry is
 * used. The page fills its check boxes from m_registry while it is built, and changes stay in the
 * boxes until OnApply compares them with the registry and writes the differences. OnSelChange and
 * OnApply use a list row as an index into GetFileTypes, so the list must keep that order and must
 * not be sorted or filtered.
 */
#include "workbench/ui/setup/options_sheet.h"

#include "base/messages.h"
#include "platform/host/host.h"
#include "workbench/setup/takeover_texts.h"
#include "workbench/ui/setup/setup_ui_texts.h"

CKavroOptionsPageFiletypeDlg::CKavroOptionsPageFiletypeDlg()
    : CVunPropertyPage(SetupUi::FileTypesPage),
      m_types(new QListWidget),
      m_program(NewReadOnlyField(30)),
      m_description(NewReadOnlyField(30)),
      m_contextMenu(new QCheckBox(UiText(SetupUi::ContextMenuEntry))) {
    const WaitCursor wait;
    m_types->setMinimumHeight(fontMetrics().height() * 12);
    for (const FileTypeRow& row : CKavroExtRegistry::GetFileTypes()) {
        auto* item = new QListWidgetItem(ToQString(row.listText), m_types);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_registry.IsAssociated(row.extension, row.fileClass) ? Qt::Checked : Qt::Unchecked);
    }
    auto* list = new QVBoxLayout;
    list->addWidget(m_types);
    auto* types = NewGroup(SetupUi::FileTypesGroup, list);
    // The group's key leads to its list.
    types->setFocusProxy(m_types);

    auto* details = new QGridLayout;
    details->addWidget(new CVunLabel(SetupUi::OpenProgram, m_program), 0, 0);
    details->addWidget(m_program, 0, 1);
    details->addWidget(new CVunLabel(SetupUi::Description, m_description), 1, 0);
    details->addWidget(m_description, 1, 1);
    details->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(types, 1);
    page->addWidget(NewGroup(SetupUi::FileTypeGroup, details));
    page->addWidget(m_contextMenu);
    m_contextMenu->setChecked(m_registry.IsShellExtensionUsed());

    connect(m_types, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    // This has to follow the connect: the change from no row to row 0 is what first fills the
    // program and description fields.
    m_types->setCurrentRow(0);
}

void CKavroOptionsPageFiletypeDlg::OnSelChange() {
    const int row = m_types->currentRow();
    // Without a current row the list reports -1, which must not be used as an index.
    if (row < 0) {
        return;
    }
    const std::string_view extension = CKavroExtRegistry::GetFileTypes()[row].extension;
    m_program->setText(PathToQString(m_registry.GetOpenProgramName(extension)));
    m_description->setText(ToQString(m_registry.GetClassDescription(extension)));
}

bool CKavroOptionsPageFiletypeDlg::OnApply() {
    const WaitCursor wait;
    bool failed = false;
    const std::span<const FileTypeRow> rows = CKavroExtRegistry::GetFileTypes();
    for (int index = 0; index < m_types->count(); ++index) {
        const FileTypeRow& row = rows[index];
        const bool checked = m_types->item(index)->checkState() == Qt::Checked;
        // The registry is asked again here, so a type whose box already agrees with it is not
        // written.
        const bool associated = m_registry.IsAssociated(row.extension, row.fileClass);
        if (checked && !associated) {
            // Collecting the result with |= keeps an earlier failure while the loop goes on, so
            // one type that fails doesn't hold back the rest and a single message covers them all.
            failed |= !m_registry.Associate(row);
        } else if (!checked && associated) {
            failed |= !m_registry.Unassociate(row.extension, row.fileClass);
        }
    }
    if (m_registry.HasShellExtension()) {
        m_registry.SetShellExtensionUse(m_contextMenu->isChecked());
    }
    failed |= !m_registry.UpdateDesktopEntries();
    if (failed) {
        VunMsgError(SetupMsg::FileTypesFailed);
    }
    // The result is true in either case; a failure is told by the message, not by the return
    // value.
    return true;
}

CKavroOptionsSheet::CKavroOptionsSheet(QWidget* owner) : CVunPropertySheet(UiText(SetupUi::OptionsCaption), owner) {
    AddPage(new CKavroOptionsPageFiletypeDlg);
}
