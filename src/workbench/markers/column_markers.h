// The markers that teach the format a range of columns: OZ, position text, prices, and quantities with their units.
#pragma once

#include <array>

#include "workbench/markers/marker.h"
#include "workbench/recognition/numbers.h"

class CScanMarkOZ final : public CScanMarker {
public:
    explicit CScanMarkOZ(ScanView& view);
    chain GetPrompt() const override;

private:
    void LoadFromFormat() override;
    bool AcceptRect(CScanDocRect& rect) override;
    // No position is found without OZ columns. Where they begin in column 1, a drag over an OZ from its first
    // character takes the left edge, and across the OZ it would meet the right one.
    bool MayDropRange() const override { return false; }
    void Commit() override;

    char m_separator = '\0';
};

class CScanMarkPosText final : public CScanMarker {
public:
    explicit CScanMarkPosText(ScanView& view);
    chain GetPrompt() const override;

private:
    void LoadFromFormat() override;
    void Commit() override;
};

class CScanMarkPreise final : public CScanMarker {
public:
    explicit CScanMarkPreise(ScanView& view);
    chain GetPrompt() const override;

private:
    void LoadFromFormat() override;
    bool AcceptRect(CScanDocRect& rect) override;
    void Commit() override;

    NumberNotation m_notation;
    std::array<chain, 3> m_texts;  // around the prices, from AcceptRect to Commit
};

// One range holds both quantity and unit. Of two ranges, the one drawn over a number holds the quantity.
// A double click on an unknown word offers to make it a unit.
class CScanMarkMenge final : public CScanMarker {
public:
    explicit CScanMarkMenge(ScanView& view);
    chain GetPrompt() const override;

private:
    void LoadFromFormat() override;
    bool AcceptRect(CScanDocRect& rect) override;
    void Commit() override;
    void OnDoubleClickAt(const CScanDocPos& position) override;

    CScanRectMarker& Quantity() { return Tracker(m_quantityIndex); }
    CScanRectMarker& Unit() { return Tracker(1 - m_quantityIndex); }
    void SwapRoles() { m_quantityIndex = 1 - m_quantityIndex; }
    // Leaves two ranges that lie apart, and then answers true, or else a quantity range alone.
    bool Reconcile();
    void StoreRanges();

    int m_quantityIndex = 0;
    NumberNotation m_notation;
};
