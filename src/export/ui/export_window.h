// Drives the export run from the event loop and puts its questions to the user.
#pragma once

#include <QPointer>
#include <QTimer>
#include <optional>

#include "export/run/export_ui.h"
#include "export/ui/run_dialog.h"

class CScanExportListComboBox;
class CScanMainFrame;
class Exporter;
class OzCorrectionDialog;

// Is the exporter's window while it lives.
class ExportWindow final : public QObject, private ExportUi {
public:
    ExportWindow(CScanMainFrame& frame, Exporter& exporter);
    ~ExportWindow() override;

private:
    void OnDriversChanged() override;
    void OnFormatNeeded() override;
    void OnRunContinues(ExportRun& run) override;
    void AskOzCorrection(ExportRun& run) override;
    void AskOzFormat(ExportRun& run) override;
    void OnRunEnded(const ExportOutcome& outcome) override;

    void Tick();
    void AskAbort();
    void ScheduleTick();
    void CloseCorrection();

    CScanMainFrame& m_frame;
    Exporter& m_exporter;
    ExportRun& m_run;
    CScanExportListComboBox* m_driverBox;
    QString m_plainExportText;
    ExportRunDialog m_progress;
    QTimer m_timer;
    bool m_inTick = false;
    bool m_suspended = false;
    QPointer<OzCorrectionDialog> m_correction;
    std::optional<QPoint> m_correctionOffset;  // from the corner of the frame, where the user left the dialog
};
