// OZ numbering: the lines that carry an OZ, new titles and numbers for a run of them, each OZ checked by the selected
// export driver, and the new OZs written into the text.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/chain.h"
#include "base/texts/text_table.h"

class CScanDoc;
class LoadedExportDriver;

// One listed line. The fields are zero-terminated and never filled to their last byte.
struct OzListRecord {
    char originalOz[60];  // the OZ before the line's first renumbering
    char title[20];
    char position[40];
    std::int32_t error;     // the OZ failed the check
    std::int32_t modified;  // title or position were changed here
    std::int32_t lineNo;
};
static_assert(sizeof(OzListRecord) == 132);

namespace OzNumberingMsg {
constexpr TextId NoFormat{5120};
constexpr TextId MarkPositions{5121};
constexpr TextId MarkTitles{5122};
constexpr TextId MarkRanges{5123};
constexpr TextId OutOfRange{5124};
constexpr TextId ChooseElement{5125};
constexpr TextId AskInvalid{5126};
constexpr TextId TooLong{5127};
constexpr TextId NoDriver{5140};
}  // namespace OzNumberingMsg

// The rows that a user selected, and whether the columns "Titel" and "Position" are among them.
struct OzNumberingSelection {
    bool isRange = false;  // whole rows, whole columns or more than one cell; a single cell is none
    int firstRow = 0;
    int lastRow = -1;
    bool hasTitle = false;
    bool hasPosition = false;
};

struct OzRenumbering {
    std::optional<chain> title;
    int step = 1;
    int start = 0;
    bool numbers = false;
};

class OzNumbering {
public:
    // `keepOriginal`: a line that was renumbered before shows the OZ it had at first.
    OzNumbering(CScanDoc& document, LoadedExportDriver& driver, bool keepOriginal);

    // Lists the lines whose OZ is recognised. A line whose OZ or former OZ does not fit its field is left out.
    void Load();

    int Count() const { return static_cast<int>(m_rows.size()); }
    OzListRecord& Row(int row) { return m_rows.at(row); }
    const OzListRecord& Row(int row) const { return m_rows.at(row); }
    // The driver's reason, or ours, for the row's error.
    const chain& Message(int row) const { return m_messages.at(row); }
    bool HasErrors() const;

    // Title, the format's OZ separator and position. A format without a separator gets '.'.
    chain ComposeOz(const OzListRecord& record);
    // Against the row before it; false for an invalid OZ.
    bool CheckRow(int row);
    // The row takes an edit: it is marked modified and checked, and so is the row after it.
    void OnRowEdited(int row);

    // The message that refuses the selection, or none when the rows were changed.
    std::optional<TextId> Renumber(const OzNumberingSelection& selection, const OzRenumbering& renumbering);

    // Writes every modified row's OZ into its line, and the former OZ of the others where a line has none yet.
    bool Commit();

private:
    CScanDoc& m_document;
    LoadedExportDriver& m_driver;
    bool m_keepOriginal;
    std::vector<OzListRecord> m_rows;
    std::vector<chain> m_messages;
};
