// The dialog "Bitte Ordnungszahl korrigieren".
#pragma once

#include "export/run/export_run.h"
#include "framework/ui/dialogs/dialog.h"

class CVunEdit;
class CVunLabel;
class MessageRow;
class QCheckBox;
class ScanView;

// Modeless, so that the user can look around in the text. It is accepted once the run has taken an answer.
class OzCorrectionDialog final : public CVunDialog {
public:
    OzCorrectionDialog(QWidget* owner, ExportRun& run, ScanView& view);

private:
    QLayout* MakeFields();
    QLayout* MakeAnswers();
    void ShowQuestion();
    void ShowLine(int line);
    void Answer(OzAnswer answer);
    void GoBack();

    ExportRun& m_run;
    ScanView& m_view;
    MessageRow* m_message;
    CVunEdit* m_oz;
    CVunLabel* m_place;
    QCheckBox* m_takeOver;
    QPushButton* m_goBack;
};
