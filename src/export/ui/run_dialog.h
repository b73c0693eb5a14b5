// The small window that shows how far an export has come.
#pragma once

#include "framework/ui/dialogs/dialog.h"

class CVunLabel;
class ExportRun;
class QProgressBar;

// Modeless. Cancel and the close box do not close it: they only tell `onCancel`.
class ExportRunDialog final : public CVunDialog {
public:
    ExportRunDialog(QWidget* owner, std::function<void()> onCancel);

    void ShowProgress(const ExportRun& run);
    void reject() override { m_onCancel(); }

private:
    std::function<void()> m_onCancel;
    CVunLabel* m_phase;
    QProgressBar* m_bar;
};
