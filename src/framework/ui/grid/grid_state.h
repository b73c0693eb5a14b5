// The layout of a grid in a profile: column order, widths and flags, row height, header sizes, top-left cell,
// selection and font.
#pragma once

#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "framework/ui/font.h"
#include "framework/ui/grid/grid_range.h"

class CVunGrid;

namespace GridStateItem {
constexpr std::uint16_t Order = 0x0001;               // "SpaltenFolge"
constexpr std::uint16_t Widths = 0x0002;              // "SpaltenBreiten"
constexpr std::uint16_t Flags = 0x0004;               // "SpaltenStatus"
constexpr std::uint16_t RowHeight = 0x0010;           // "ZeilenHoehe"
constexpr std::uint16_t RowHeaderWidth = 0x0020;      // "ButtonBreite"
constexpr std::uint16_t ColumnHeaderHeight = 0x0040;  // "ButtonHoehe"
constexpr std::uint16_t TopLeft = 0x0100;             // "LinksOben"
constexpr std::uint16_t Selection = 0x0200;           // "Selektion"
constexpr std::uint16_t Font = 0x0400;                // "Schriftart"
constexpr std::uint16_t Default = 0x0477;
}  // namespace GridStateItem

// Keys are the prefix followed by the item's name. Lists are kept by display position, each number after a blank.
class CVunGridState {
public:
    CVunGridState(CVunGrid& grid, std::filesystem::path profile, std::string_view section, std::string_view prefix);
    // Saves itself when the grid is still there.
    ~CVunGridState();
    CVunGridState(const CVunGridState&) = delete;
    CVunGridState& operator=(const CVunGridState&) = delete;

    std::uint16_t saveMask = GridStateItem::Default;
    std::uint16_t loadMask = GridStateItem::Default;

    // Items that are missing or do not parse keep the grid's values. With apply, the grid takes the layout and saves
    // it when it goes.
    bool Load(bool apply);
    void Apply(bool registerIt);
    // Stops at the first write that fails.
    bool Save(bool capture);
    void Capture();
    // The grid is going; it has saved the layout.
    void ForgetGrid() { m_grid = nullptr; }

private:
    chain Key(std::string_view name) const;
    chain Read(std::string_view name) const;
    bool Write(std::string_view name, std::string_view value) const;
    // All numbers within the bounds or nothing; a shorter list fills the front.
    bool ReadList(std::string_view name, std::vector<int>& values, int lowest = std::numeric_limits<int>::min(),
                  int highest = std::numeric_limits<int>::max()) const;

    QPointer<CVunGrid> m_grid;
    std::filesystem::path m_profile;
    chain m_section;
    chain m_prefix;
    int m_columnCount = 0;
    std::vector<int> m_order;
    std::vector<int> m_widths;
    std::vector<int> m_flags;
    int m_rowHeight = 0;
    int m_rowHeaderWidth = 0;
    int m_columnHeaderHeight = 0;
    CVunGridCell m_topLeft;
    CVunGridRange m_selection;
    std::optional<CVunFont> m_font;
};
