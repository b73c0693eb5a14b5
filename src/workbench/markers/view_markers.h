// Keeps the marker of a view's marking mode.
#pragma once

#include <memory>

#include "workbench/markers/pattern_markers.h"

struct ScanEntryDialogs {
    ScanEntryDialog positionKind;
    ScanEntryDialog textToIgnore;
};

// Attached to the view for as long as it lives.
class ScanViewMarkers : public ScanMarking {
public:
    ScanViewMarkers(ScanView& view, ScanEntryDialogs dialogs);
    virtual ~ScanViewMarkers();
    ScanViewMarkers(const ScanViewMarkers&) = delete;
    ScanViewMarkers& operator=(const ScanViewMarkers&) = delete;

    // Hold on to it during a call that may open a dialog: the mode can change meanwhile.
    std::shared_ptr<CScanMarker> Current() const { return m_marker; }

    void OnMarkModeChanged(ScanMarkMode mode) override;
    void OnFormatChanged() override { m_marker->OnFormatChanged(); }
    chain GetPrompt() const override { return m_marker->GetPrompt(); }

private:
    std::shared_ptr<CScanMarker> MakeMarker(ScanMarkMode mode) const;

    ScanView& m_view;
    ScanEntryDialogs m_dialogs;
    std::shared_ptr<CScanMarker> m_marker;
};
