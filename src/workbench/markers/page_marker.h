// Learns the number of header and footer lines from a range of lines at a page break.
#pragma once

#include "workbench/markers/marker.h"

class CScanMarkKopfFuss final : public CScanMarker {
public:
    explicit CScanMarkKopfFuss(ScanView& view);

    chain GetPrompt() const override;
    void OnActivate() override;
    void OnFormatChanged() override;

private:
    void LoadFromFormat() override;
    bool AcceptRect(CScanDocRect& rect) override;
    void Commit() override;
    bool IsOwnCode(ScanMarkCode code) const override;
    void SelectRegionAt(const CScanDocPos& position) override;

    bool IsHeaderOrFooter(int line) const;

    int m_headerLines = 0;
    int m_footerLines = 0;
};
