/*
 * Advances the export run in short slices from a timer, so that the window stays responsive
 * without a second thread. Tick steps the run until its time is up, and ScheduleTick arms the next
 * slice while the run is still stepping. Calls come back through ExportUi when an OZ needs
 * correcting, a format needs confirming or the run has ended, and the user's answers are passed on
 * to the run. The modeless correction dialog is held in m_correction until CloseCorrection drops
 * it.
 */
#include "export/ui/export_window.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QScopedValueRollback>

#include "export/exporter.h"
#include "export/ui/driver_box.h"
#include "export/ui/export_ui_texts.h"
#include "export/ui/oz_correction_dialog.h"
#include "export/ui/oz_format_dialog.h"
#include "export/ui/viewing.h"
#include "framework/ui/windows.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/check/check_commands.h"
#include "workbench/ui/format/format_commands.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

// Long enough that the event loop costs the run nothing, short enough that a click is answered at once.
constexpr std::chrono::milliseconds kTickLength(40);

}  // namespace

// The initial text of the export command is saved before OnDriversChanged replaces it, because it
// must return when no driver is selected.
ExportWindow::ExportWindow(CScanMainFrame& frame, Exporter& exporter)
    : m_frame(frame),
      m_exporter(exporter),
      m_run(exporter.Run()),
      m_driverBox(new CScanExportListComboBox(exporter.List())),
      m_plainExportText(frame.Action(Command::Export).text()),
      m_progress(&frame, [this] { AskAbort(); }) {
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout(this, &ExportWindow::Tick);

    frame.AddToolBarWidget(m_driverBox, Command::Export);
    // Another driver would end a run that is under way or suspended.
    connect(&frame, &CScanMainFrame::CommandsUpdated, this,
            [this] { m_driverBox->setEnabled(m_frame.Document().IsIdle() && !m_run.IsSuspended()); });
    exporter.SetUi(this);
    OnDriversChanged();
}

ExportWindow::~ExportWindow() {
    // Unregistered first, so that no callback reaches an object half torn down. CloseCorrection
    // still uses the frame and its view, which must exist until then.
    m_exporter.SetUi(nullptr);
    CloseCorrection();
}

void ExportWindow::OnDriversChanged() {
    m_driverBox->FillComboBox();
    const chain key = m_exporter.List().GetSelectedDriver();
    // For the key "PDF" this gives "E&xport (PDF)...", the part before the tab.
    const QString text = UiText(ExportUiMsg::ExportWithDriver, key).section('\t', 0, 0);
    m_frame.Action(Command::Export).setText(key.IsEmpty() ? m_plainExportText : text);
    m_frame.UpdateCommands();
}

void ExportWindow::OnFormatNeeded() {
    ShowFormatDialog(m_frame);
}

void ExportWindow::OnRunContinues(ExportRun& /*run*/) {
    m_suspended = false;
    m_frame.UpdateCommands();
    ScheduleTick();
}

// No timer runs during a tick, which may stay in a dialog for as long as the user likes.
void ExportWindow::ScheduleTick() {
    if (!m_inTick && m_run.IsStepping()) {
        m_timer.start(0);
    }
}

void ExportWindow::Tick() {
    {
        // The inner block ends before ScheduleTick below, so that m_inTick is false again by then;
        // otherwise no further slice would be armed.
        const QScopedValueRollback inTick(m_inTick, true);
        const QDeadlineTimer end(kTickLength);
        while (m_run.Step() && !end.hasExpired()) {
        }
    }
    // A small LV is done before the window would have been drawn.
    if (m_run.IsStepping()) {
        m_progress.ShowProgress(m_run);
    }
    ScheduleTick();
}

void ExportWindow::AskAbort() {
    // With the timer stopped, no tick can advance the run until AskAbort has returned.
    // ScheduleTick goes on only if the run is still stepping.
    m_timer.stop();
    m_run.AskAbort();
    ScheduleTick();
}

void ExportWindow::AskOzCorrection(ExportRun& run) {
    m_progress.hide();
    CloseCorrection();
    m_correction = new OzCorrectionDialog(&m_frame, run, m_frame.View());
    connect(m_correction, &QDialog::finished, this, [this](int result) {
        CloseCorrection();
        if (result == QDialog::Rejected) {
            m_run.Abort();
        }
    });
    if (m_correctionOffset) {
        m_correction->adjustSize();
        m_correction->move(m_frame.pos() + *m_correctionOffset);
        VunWndPosLimitToDesktop(*m_correction);
    }
    m_correction->show();
    m_correction->activateWindow();
}

void ExportWindow::CloseCorrection() {
    // The member is cleared first, so that a nested call finds nothing to close. The disconnect
    // keeps a late finished signal from aborting the run, and deleteLater is needed because this
    // may run inside a signal of the dialog itself.
    if (OzCorrectionDialog* dialog = std::exchange(m_correction, nullptr)) {
        // With the frame at (100, 50) and the dialog at (400, 250) the offset is (300, 200), so
        // the place moves along with the frame.
        m_correctionOffset = dialog->pos() - m_frame.pos();
        dialog->disconnect(this);
        dialog->hide();
        dialog->deleteLater();
        m_frame.View().SetLiveHighlight({});
    }
}

void ExportWindow::AskOzFormat(ExportRun& run) {
    m_progress.hide();
    const OzFormatAnswer answer = RunOzFormatDialog(&m_frame, run.GetOzFormat());
    if (answer.goBackTo) {
        run.GoBack(*answer.goBackTo);
    } else if (answer.findingsToCorrect) {
        run.Suspend();
        OpenExamineWindow(m_frame, run, *answer.findingsToCorrect, false);
    } else if (answer.accepted) {
        run.AcceptOzFormat();
    }
    // Cancelled, or the chosen OZ could not be read again.
    if (run.GetState() == ExportRun::State::WaitingForFormat) {
        run.Abort();
    }
}

void ExportWindow::OnRunEnded(const ExportOutcome& outcome) {
    m_timer.stop();
    m_progress.hide();
    CloseCorrection();
    m_frame.UpdateCommands();

    // A suspended run that ends without having continued shows no protocol at that point: the flag
    // is still true from the suspension, whereas OnRunContinues clears it.
    const bool wasSuspended = std::exchange(m_suspended, outcome.suspended);
    if (outcome.closeProgram) {
        // Queued, so that the frame closes only after the call to this method has returned.
        QMetaObject::invokeMethod(&m_frame, &QWidget::close, Qt::QueuedConnection);
    } else if (outcome.showProtocol && !wasSuspended && (outcome.complete || CanView(m_run.Files().protocol))) {
        ViewProtocol(m_frame.App(), m_run.Files());
    }
}
