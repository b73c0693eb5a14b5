// Gives the application its window: makes the frame with all its features once the document exists.
#pragma once

#include <functional>
#include <memory>

#include "workbench/application/scan_window.h"

class CScanMainFrame;
class QtHost;

class MainWindow final : public ScanWindow {
public:
    // Adds the features that lie above the workbench.
    using Extender = std::function<void(CScanMainFrame&)>;

    explicit MainWindow(QtHost& host, Extender extend = {});
    ~MainWindow();

    // From the start of the documents to the exit.
    CScanMainFrame& Frame() const { return *m_frame; }

    void OnDocumentCreated(CScanDoc& document) override;
    void OnDocumentClosing() override;
    std::optional<SaveTarget> AskSaveTarget(const SaveTarget& proposal) override;
    void OnBatchModeLeft() override;
    bool RunDataTakeover() override;
    void ShowFileTypeOptions() override;

private:
    QtHost& m_host;
    Extender m_extend;
    std::unique_ptr<CScanMainFrame> m_frame;
};
