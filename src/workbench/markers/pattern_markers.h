// The markers that take a stretch of one line as a text to look for: position kinds and texts to ignore.
#pragma once

#include <functional>

#include "workbench/format/format_entries.h"
#include "workbench/markers/marker.h"

// Shows the marked entry in a dialog that stores it. FormatState tells which entry of the list it is, if any.
using ScanEntryDialog = std::function<void(const FormatEntry& marked)>;

// Dragging one edge of a selected mark onto the other deletes its entry.
class CScanMarkPattern : public CScanMarker {
public:
    chain GetPrompt() const override;
    void OnActivate() override { SelectFirstVisibleMark(); }
    void OnFormatChanged() override;

protected:
    struct Traits {
        ScanMarkCode code;
        std::uint16_t startOptions;
        TextId prompt;
        TextId tooLong;
        TextId blank;
    };

    // An entry of the format's list, and the columns that its text covers in a line.
    struct Found {
        int index;
        FormatEntry entry;
        ColumnRange columns;
    };

    CScanMarkPattern(ScanView& view, const Traits& traits, ScanEntryDialog dialog);

    // The entry that gave the run of columns its mark.
    virtual Found FindEntry(std::string_view line, ColumnRange run, ScanMarkCode mark) const = 0;
    virtual void SetSelectedEntry(int index) = 0;
    virtual void DeleteEntry(int index) = 0;

private:
    bool AcceptRect(CScanDocRect& rect) override;
    void Commit() override;
    bool IsOwnCode(ScanMarkCode code) const override;
    void SelectRegionAt(const CScanDocPos& position) override;

    ScanMarkCode Ceiling() const;

    Traits m_traits;
    ScanEntryDialog m_dialog;
    int m_index;  // FormatState::kNoEntry for a new entry
    FormatEntry m_entry;
};

class CScanMarkPosArt final : public CScanMarkPattern {
public:
    CScanMarkPosArt(ScanView& view, ScanEntryDialog dialog);

private:
    Found FindEntry(std::string_view line, ColumnRange run, ScanMarkCode mark) const override;
    void SetSelectedEntry(int index) override;
    void DeleteEntry(int index) override;
};

class CScanMarkTextIgnore final : public CScanMarkPattern {
public:
    CScanMarkTextIgnore(ScanView& view, ScanEntryDialog dialog);

private:
    Found FindEntry(std::string_view line, ColumnRange run, ScanMarkCode mark) const override;
    void SetSelectedEntry(int index) override;
    void DeleteEntry(int index) override;
};
