// The modeless dialog "Unstimmigkeit in Position", which leads from finding to finding while the user edits the text.
#pragma once

#include "workbench/check/lv_check.h"
#include "workbench/ui/fields/fields.h"

class QListWidget;
class ScanView;

class CExaminePosDlg final : public CVunDialog {
    Q_OBJECT

public:
    CExaminePosDlg(QWidget* owner, ScanView& view, CheckedExport& run, const LvCheckChoice& choice,
                   bool recognizeAgain);

    // The search for the first position, before the dialog is shown. False when there is none: the dialog has told
    // the end of the LV and closed itself.
    bool SearchFirst();
    // Also resumes or aborts a suspended export.
    void reject() override;

private:
    void Search(bool (LvCheck::*search)());
    void ShowFindings();
    LvFindings MarkedFinding() const;

    ScanView& m_view;
    LvCheck m_check;
    CVunEdit* m_oz = NewReadOnlyField(20);
    QListWidget* m_findings;
    QCheckBox* m_hide;
};
