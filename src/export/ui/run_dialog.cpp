/*
 * Shows the phase and percentage of a running export in a small window. The constructor leaves it
 * hidden; the first progress report that finds the owner not minimized sizes, centers and shows
 * it.
 */
#include "export/ui/run_dialog.h"

#include <QProgressBar>

#include "export/run/export_run.h"
#include "export/ui/export_ui_texts.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/windows.h"

ExportRunDialog::ExportRunDialog(QWidget* owner, std::function<void()> onCancel)
    : CVunDialog(ExportUiMsg::RunCaption, owner, QDialogButtonBox::Cancel),
      m_onCancel(std::move(onCancel)),
      m_phase(new CVunLabel),
      m_bar(new QProgressBar) {
    m_bar->setMinimumWidth(fontMetrics().horizontalAdvance('0') * 45);
    Body().addWidget(m_phase);
    Body().addWidget(m_bar);
    Body().addStretch();
}

void ExportRunDialog::ShowProgress(const ExportRun& run) {
    const bool isChecking = run.GetState() == ExportRun::State::CheckingOzs;
    m_phase->setText(UiText(isChecking ? ExportUiMsg::CheckingOzs : ExportUiMsg::SendingRecords));
    m_bar->setValue(run.Percent());
    // Showing it would bring back a main window that the user has put away.
    if (!isVisible() && !parentWidget()->isMinimized()) {
        adjustSize();
        VunWndCenter(*this);
        show();
    }
}
