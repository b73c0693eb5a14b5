/*
 * Gives the view one marker at a time and replaces it whenever the marking mode changes. The
 * view's calls reach the marker through m_marker, which is set from construction on.
 */
#include "workbench/markers/view_markers.h"

#include "workbench/markers/column_markers.h"
#include "workbench/markers/page_marker.h"
#include "workbench/markers/text_markers.h"

// MakeMarker reads m_view and m_dialogs, so both must stay declared before m_marker. The view
// learns of this object only once a marker exists.
ScanViewMarkers::ScanViewMarkers(ScanView& view, ScanEntryDialogs dialogs)
    : m_view(view), m_dialogs(std::move(dialogs)), m_marker(MakeMarker(ScanMarkMode::Standard)) {
    m_view.SetMarking(this);
}

ScanViewMarkers::~ScanViewMarkers() {
    m_view.SetMarking(nullptr);
}

void ScanViewMarkers::OnMarkModeChanged(ScanMarkMode mode) {
    // Whoever holds the old marker through Current keeps it alive, so its drag has to be ended
    // here.
    m_marker->CancelDrag();
    m_marker = MakeMarker(mode);
    m_marker->OnActivate();
}

std::shared_ptr<CScanMarker> ScanViewMarkers::MakeMarker(ScanMarkMode mode) const {
    switch (mode) {
        case ScanMarkMode::OZ: return std::make_shared<CScanMarkOZ>(m_view);
        case ScanMarkMode::PosText: return std::make_shared<CScanMarkPosText>(m_view);
        case ScanMarkMode::Menge: return std::make_shared<CScanMarkMenge>(m_view);
        case ScanMarkMode::KopfFuss: return std::make_shared<CScanMarkKopfFuss>(m_view);
        // The dialog is copied, so the next marker of this mode gets it too.
        case ScanMarkMode::PosArt: return std::make_shared<CScanMarkPosArt>(m_view, m_dialogs.positionKind);
        case ScanMarkMode::TextIgnore: return std::make_shared<CScanMarkTextIgnore>(m_view, m_dialogs.textToIgnore);
        case ScanMarkMode::Preise: return std::make_shared<CScanMarkPreise>(m_view);
        case ScanMarkMode::Kurztext: return std::make_shared<CScanMarkKurztext>(m_view);
        case ScanMarkMode::Hinweistext: return std::make_shared<CScanMarkHinweistext>(m_view);
        case ScanMarkMode::Standard: break;
    }
    return std::make_shared<CScanMarkStd>(m_view);
}
