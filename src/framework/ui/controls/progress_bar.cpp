/*
 * Shows progress in percent, either as a plain bar or as a temporary pane that takes the place of
 * a status bar's message and gives the place back when destroyed.
 */
#include "framework/ui/controls/progress_bar.h"

#include <QHBoxLayout>

#include "framework/ui/controls/label.h"

CVunProgressCtrl::CVunProgressCtrl(QWidget* parent) : QProgressBar(parent) {
    // A new QProgressBar stands below its minimum and shows no percentage until it gets a value.
    setValue(0);
}

CVunStatusBarProgress::CVunStatusBarProgress(QStatusBar& statusBar, const QString& text)
    : m_earlierMessage(statusBar.currentMessage()), m_label(new CVunLabel), m_bar(new CVunProgressCtrl) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(12);
    row->addWidget(m_label);
    row->addWidget(m_bar, 1);
    // Neither the status bar nor the window is to grow.
    m_bar->setFixedHeight(statusBar.fontMetrics().height());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    SetText(text);

    // A temporary message would hide the widgets added to the status bar. Its text was saved in
    // the initialiser list.
    statusBar.clearMessage();
    statusBar.addWidget(this, 100);
    show();
}

CVunStatusBarProgress::~CVunStatusBarProgress() {
    // The cast gives null if the status bar is itself being destroyed and deletes this child.
    if (auto* statusBar = qobject_cast<QStatusBar*>(parentWidget())) {
        statusBar->removeWidget(this);
        // A message that has appeared in the meantime is newer and stays.
        if (statusBar->currentMessage().isEmpty() && !m_earlierMessage.isEmpty()) {
            statusBar->showMessage(m_earlierMessage);
        }
    }
}

void CVunStatusBarProgress::SetText(const QString& text) {
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
}
