// The markers that write fixed marks into the lines instead of teaching the format: short text and hint text.
#pragma once

#include "workbench/markers/marker.h"

// A double click marks a word, or removes the short text that it belongs to.
class CScanMarkKurztext final : public CScanMarker {
public:
    explicit CScanMarkKurztext(ScanView& view);
    void OnActivate() override { SelectFirstVisibleMark(); }

private:
    bool AcceptRect(CScanDocRect& rect) override;
    void Commit() override;
    bool IsOwnCode(ScanMarkCode code) const override;
    void SelectRegionAt(const CScanDocPos& position) override;
    void OnDoubleClickAt(const CScanDocPos& position) override;

    CScanDocRect m_selected;  // as it was before an edge moved
};

// A double click into the selected block removes its marks.
class CScanMarkHinweistext final : public CScanMarker {
public:
    explicit CScanMarkHinweistext(ScanView& view);
    void OnActivate() override { SelectFirstVisibleMark(); }

private:
    bool AcceptRect(CScanDocRect& rect) override;
    void Commit() override;
    bool IsOwnCode(ScanMarkCode code) const override { return code == ScanMarkCode::Hinweistext; }
    void SelectRegionAt(const CScanDocPos& position) override;
    void OnDoubleClickAt(const CScanDocPos& position) override;

    void ClearSelected();

    CScanDocRect m_selected;  // as it was before an edge moved
};
