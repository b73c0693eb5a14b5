// Percentage bars for dialogs and for the status bar. Logic uses Progress of platform/host instead.
#pragma once

#include <QProgressBar>
#include <QStatusBar>

#include "platform/host/progress.h"

class CVunLabel;

// Range, position and step are those of ProgressRange; it repaints only for a new percentage.
class CVunProgressCtrl : public QProgressBar, public ProgressRange {
public:
    explicit CVunProgressCtrl(QWidget* parent = nullptr);

private:
    void OnPercentChanged() override { setValue(Percent()); }
};

// Covers the message pane of a status bar with a text and a bar while it lives.
class CVunStatusBarProgress : public QWidget {
public:
    CVunStatusBarProgress(QStatusBar& statusBar, const QString& text);
    ~CVunStatusBarProgress() override;

    void SetText(const QString& text);
    CVunProgressCtrl& Bar() { return *m_bar; }

private:
    QString m_earlierMessage;
    CVunLabel* m_label;
    CVunProgressCtrl* m_bar;
};
