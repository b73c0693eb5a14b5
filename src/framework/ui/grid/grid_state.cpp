#include "framework/ui/grid/grid_state.h"

#include <fmt/format.h>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <charconv>
#include <numeric>

#include "base/files/profile.h"
#include "framework/ui/grid/grid.h"

namespace {

std::optional<int> ParseInt(std::string_view text) {
    const chain trimmed = chain(text).BlanksTrimm();
    int value = 0;
    const std::string_view digits = trimmed.View();
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

chain ListText(const std::vector<int>& values) {
    chain text;
    for (const int value : values) {
        text += fmt::format(" {}", value);
    }
    return text;
}

// Every field column once.
bool IsPermutation(std::vector<int> order) {
    std::ranges::sort(order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace

CVunGridState::CVunGridState(CVunGrid& grid, std::filesystem::path profile, std::string_view section,
                             std::string_view prefix)
    : m_grid(&grid), m_profile(std::move(profile)), m_section(section), m_prefix(prefix) {}

CVunGridState::~CVunGridState() {
    if (m_grid) {
        Save(true);
        m_grid->ForgetLayout(this);
    }
}

chain CVunGridState::Key(std::string_view name) const {
    return m_prefix + chain(name);
}

chain CVunGridState::Read(std::string_view name) const {
    return VunProfileGetString(m_section, Key(name), {}, m_profile);
}

bool CVunGridState::Write(std::string_view name, std::string_view value) const {
    return VunProfilePutString(m_section, Key(name), value, m_profile);
}

bool CVunGridState::ReadList(std::string_view name, std::vector<int>& values, int lowest, int highest) const {
    const chain text = Read(name);
    std::vector<int> read;
    std::string_view rest = text.View();
    while (read.size() < values.size()) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(start);
        const std::string_view token = rest.substr(0, std::min(rest.find(' '), rest.size()));
        const std::optional<int> value = token.size() <= 32 ? ParseInt(token) : std::nullopt;
        if (!value || *value < lowest || *value > highest) {
            return false;
        }
        read.push_back(*value);
        rest.remove_prefix(token.size());
    }
    if (read.empty()) {
        return false;
    }
    std::ranges::copy(read, values.begin());
    return true;
}

void CVunGridState::Capture() {
    if (!m_grid) {
        return;
    }
    CVunGrid& grid = *m_grid;
    m_columnCount = grid.ColumnCount();
    m_order.assign(m_columnCount, 0);
    m_widths.assign(m_columnCount, 0);
    m_flags.assign(m_columnCount, 0);
    const QHeaderView& header = *grid.horizontalHeader();
    for (int position = 0; position < m_columnCount; ++position) {
        const int column = header.logicalIndex(position);
        m_order[position] = column;
        // A hidden column keeps the width that it had when it was shown.
        m_widths[position] = header.isSectionHidden(column) ? grid.Column(column).width : header.sectionSize(column);
        m_flags[position] = grid.ColumnFlags(column);
    }
    m_rowHeight = grid.verticalHeader()->defaultSectionSize();
    // Whether the grid shows its headers, not whether they are on screen: a closing dialog is no longer.
    m_rowHeaderWidth = grid.verticalHeader()->isHidden() ? 0 : grid.verticalHeader()->width();
    m_columnHeaderHeight = header.isHidden() ? 0 : header.height();
    m_topLeft = {std::max(grid.rowAt(0), 0), std::max(grid.columnAt(0), 0)};
    m_selection = grid.GetSelection();
    m_font = CVunFont(grid.font());
}

bool CVunGridState::Load(bool apply) {
    Capture();
    if (!m_grid) {
        return true;
    }
    std::vector<int> order = m_order;
    if ((loadMask & GridStateItem::Order) && ReadList("SpaltenFolge", order) && IsPermutation(order)) {
        // Only an order that names every column once: another one would show a column twice or lose one.
        m_order = std::move(order);
    }
    if (loadMask & GridStateItem::Widths) {
        ReadList("SpaltenBreiten", m_widths);
    }
    if (loadMask & GridStateItem::Flags) {
        // Flag words are unsigned 16-bit numbers.
        ReadList("SpaltenStatus", m_flags, 0, 0xFFFF);
    }
    const auto readInt = [this](std::uint16_t item, std::string_view name, int& value) {
        if (loadMask & item) {
            value = ParseInt(Read(name)).value_or(value);
        }
    };
    readInt(GridStateItem::RowHeight, "Zeilenhoehe", m_rowHeight);
    readInt(GridStateItem::RowHeaderWidth, "ButtonBreite", m_rowHeaderWidth);
    readInt(GridStateItem::ColumnHeaderHeight, "ButtonHoehe", m_columnHeaderHeight);
    if (loadMask & GridStateItem::TopLeft) {
        m_topLeft.FromText(Read("LinksOben"));
    }
    if (loadMask & GridStateItem::Selection) {
        m_selection.FromText(Read("Selektion"));
    }
    if (const chain font = Read("Schriftart"); (loadMask & GridStateItem::Font) && !font.IsEmpty()) {
        m_font.emplace();
        m_font->CreateFromText(font, false);
    }
    if (apply) {
        Apply(true);
    }
    return true;
}

void CVunGridState::Apply(bool registerIt) {
    if (!m_grid || m_columnCount != m_grid->ColumnCount()) {
        return;
    }
    CVunGrid& grid = *m_grid;
    if (registerIt) {
        grid.RegisterLayout(this);
    }
    if ((loadMask & GridStateItem::Font) && m_font) {
        grid.SetGridFont(m_font->Font());
    }
    QHeaderView& header = *grid.horizontalHeader();
    if (loadMask & GridStateItem::Order) {
        for (int position = 0; position < m_columnCount; ++position) {
            header.moveSection(header.visualIndex(m_order[position]), position);
        }
    }
    for (int position = 0; position < m_columnCount; ++position) {
        m_order[position] = header.logicalIndex(position);
    }
    for (int position = 0; position < m_columnCount; ++position) {
        const int column = m_order[position];
        if (loadMask & GridStateItem::Flags) {
            const std::uint16_t current = grid.ColumnFlags(column);
            const auto saved = static_cast<std::uint16_t>(m_flags[position]);
            std::uint16_t merged = current & ~(GridColumnFlag::RowLocked | GridColumnFlag::PassedByInput);
            merged |= saved & (GridColumnFlag::RowLocked | GridColumnFlag::PassedByInput);
            if (current & GridColumnFlag::Hideable) {
                merged = (merged & ~GridColumnFlag::Hidden) | (saved & GridColumnFlag::Hidden);
            }
            if (current & GridColumnFlag::CarryForwardAllowed) {
                merged = (merged & ~GridColumnFlag::CarryForwardOn) | (saved & GridColumnFlag::CarryForwardOn);
            }
            grid.SetColumnFlags(column, merged);
        }
        if ((loadMask & GridStateItem::Widths) && m_widths[position] > 0) {
            grid.setColumnWidth(column, m_widths[position]);
        }
    }
    if ((loadMask & GridStateItem::RowHeight) && m_rowHeight > 0) {
        grid.verticalHeader()->setDefaultSectionSize(m_rowHeight);
    }
    if ((loadMask & GridStateItem::RowHeaderWidth) && m_rowHeaderWidth > 0) {
        grid.verticalHeader()->setMinimumWidth(m_rowHeaderWidth);
    }
    if ((loadMask & GridStateItem::ColumnHeaderHeight) && m_columnHeaderHeight > 0) {
        header.setMinimumHeight(m_columnHeaderHeight);
    }
    if ((loadMask & GridStateItem::TopLeft) && m_topLeft.row >= 0 && m_topLeft.row < grid.GetRecordCount() &&
        m_topLeft.column >= 0 && m_topLeft.column < m_columnCount) {
        grid.verticalScrollBar()->setValue(m_topLeft.row);
        grid.scrollTo(grid.model()->index(m_topLeft.row, m_topLeft.column), QAbstractItemView::PositionAtTop);
    }
    if ((loadMask & GridStateItem::Selection) && !m_selection.IsEmpty() &&
        m_selection.end.row < grid.GetRecordCount() && m_selection.end.column < m_columnCount) {
        grid.SetSelection(m_selection, false);
    }
    grid.viewport()->update();
}

bool CVunGridState::Save(bool capture) {
    if (capture) {
        Capture();
    }
    const struct {
        std::uint16_t item;
        std::string_view name;
        chain value;
    } items[] = {
        {GridStateItem::Font, "Schriftart", m_font ? m_font->GetText() : chain()},
        {GridStateItem::Order, "SpaltenFolge", ListText(m_order)},
        {GridStateItem::Widths, "SpaltenBreiten", ListText(m_widths)},
        {GridStateItem::Flags, "SpaltenStatus", ListText(m_flags)},
        {GridStateItem::RowHeight, "ZeilenHoehe", fmt::format("{}", m_rowHeight)},
        {GridStateItem::RowHeaderWidth, "ButtonBreite", fmt::format("{}", m_rowHeaderWidth)},
        {GridStateItem::ColumnHeaderHeight, "ButtonHoehe", fmt::format("{}", m_columnHeaderHeight)},
        {GridStateItem::TopLeft, "LinksOben", m_topLeft.ToText()},
        {GridStateItem::Selection, "Selektion", m_selection.ToText()},
    };
    for (const auto& [item, name, value] : items) {
        if ((saveMask & item) && !Write(name, value)) {
            return false;
        }
    }
    return true;
}
