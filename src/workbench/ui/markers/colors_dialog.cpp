/*
 * Shows one row per colour key of the profile and lets the user recolour its sample. The
 * constructor fills the list and builds in m_rowGroups the way from a row number to the palette
 * entries behind it. A chosen colour goes into m_colors for the whole row, and ShowSamples then
 * paints the rows again from there. The table sees nothing of this until OnOK, so Cancel needs no
 * undoing.
 */
#include "workbench/ui/markers/colors_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "workbench/ui/markers/colors_texts.h"
#include "workbench/ui/markers/marker_cursor.h"

namespace {

enum Column { kName, kSample, kColumnCount };

constexpr int kGapBeforeSample = 30;

// A sample keeps its own colours in the selected row.
class SampleDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The option is const, so the flags are cleared in a copy; without them the base class paints
    // no highlight over the sample.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

ScanColor ToScanColor(const QColor& color) {
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

// Groups that share a key of the profile share their colours, and so a row: "Ignorierte Texte" are marked ones and
// those found by the format's list.
std::vector<std::vector<int>> GroupsByRow() {
    std::vector<std::vector<int>> rows;
    std::string_view lastKey;
    for (const ScanColorGroup& group : ScanColorTable::Groups()) {
        // Only neighbours are compared, so groups with the same key must stand side by side: keys
        // A, A, B give two rows, the first with two groups. The test for empty opens the first row
        // even if its key equals the initial lastKey.
        if (rows.empty() || group.profileKey != lastKey) {
            rows.emplace_back();
        }
        rows.back().push_back(ColourGroupOf(group.code));
        lastKey = group.profileKey;
    }
    return rows;
}

}  // namespace

CScanColorsDlg::CScanColorsDlg(ScanColorTable& table, QWidget* parent)
    : CVunDialog(ColorsMsg::Caption, parent),
      m_table(table),
      m_colors(table.UserColors()),
      m_useUserColors(new QCheckBox(UiText(ColorsMsg::UseUserColors))),
      m_list(new QTreeWidget),
      m_rowGroups(GroupsByRow()) {
    FillList();
    QWidget* buttons = MakeButtons();
    Body().addWidget(m_useUserColors);
    Body().addWidget(m_list, 1);
    Body().addWidget(buttons);

    const auto enable = [this, buttons](bool on) {
        m_list->setEnabled(on);
        buttons->setEnabled(on);
        ShowSamples();
    };
    // The box is set before the connection exists, so enable is called by hand once. That also
    // covers the unticked start, for which Qt would send no toggled signal.
    m_useUserColors->setChecked(table.UsesUserColors());
    enable(table.UsesUserColors());
    connect(m_useUserColors, &QCheckBox::toggled, this, enable);
}

void CScanColorsDlg::FillList() {
    m_list->setColumnCount(kColumnCount);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    // The view does not take ownership of a delegate, so the list is made its parent.
    m_list->setItemDelegateForColumn(kSample, new SampleDelegate(m_list));
    std::string_view lastKey;
    for (const ScanColorGroup& group : ScanColorTable::Groups()) {
        // The exchange stores the new key and returns the previous one, so a row is added where
        // the key changes. Rows must break at the same places as in GroupsByRow, because the row
        // number indexes m_rowGroups.
        if (std::exchange(lastKey, group.profileKey) != group.profileKey) {
            new QTreeWidgetItem(m_list, {ToQString(group.displayText), UiText(ColorsMsg::SampleText)});
        }
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    m_list->setColumnWidth(kName, m_list->columnWidth(kName) + kGapBeforeSample);
    m_list->setCurrentItem(m_list->topLevelItem(0));

    const int sampleWidth = m_list->fontMetrics().horizontalAdvance(UiText(ColorsMsg::SampleText));
    const int frame = 2 * m_list->frameWidth();
    // Room for every row without scrolling. With a name column of 130 (gap included), a sample of
    // 150 and a frame of 2, the width is 130 + 150 + 30 + 2 = 312.
    m_list->setMinimumSize(m_list->columnWidth(kName) + sampleWidth + kGapBeforeSample + frame,
                           m_list->topLevelItemCount() * m_list->sizeHintForRow(0) + frame);
}

QWidget* CScanColorsDlg::MakeButtons() {
    auto* box = new QGroupBox(UiText(ColorsMsg::ChooseColor));
    auto* row = new QHBoxLayout(box);
    const auto add = [this, row](TextId text, auto action) {
        auto* button = new QPushButton(UiText(text));
        // Otherwise Enter could press a colour button instead of the dialog's default one.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
    };
    add(ColorsMsg::TextColor, [this] { ChooseColor(&ScanColorEntry::text); });
    add(ColorsMsg::BackColor, [this] { ChooseColor(&ScanColorEntry::back); });
    add(ColorsMsg::DefaultColors, [this] {
        m_colors = ScanColorTable::DefaultColors();
        ShowSamples();
    });
    return box;
}

void CScanColorsDlg::ChooseColor(ScanColor ScanColorEntry::*which) {
    // Without a current item the row is -1, which the maximum turns into row 0. The first group
    // supplies the starting colour, and the choice is written to all groups of the row to keep
    // them equal.
    const std::vector<int>& groups = m_rowGroups[std::max(m_list->currentIndex().row(), 0)];
    if (const QColor chosen = QColorDialog::getColor(ToQColor(m_colors[groups.front()].*which), this);
        chosen.isValid()) {
        for (const int group : groups) {
            m_colors[group].*which = ToScanColor(chosen);
        }
        ShowSamples();
    }
}

void CScanColorsDlg::ShowSamples() {
    const bool coloured = m_useUserColors->isChecked();
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const ScanColorEntry& entry = m_colors[m_rowGroups[row].front()];
        QTreeWidgetItem& item = *m_list->topLevelItem(row);
        // An empty brush takes the item's own colour away, so the sample falls back to the normal
        // colours of the list.
        item.setForeground(kSample, coloured ? QBrush(ToQColor(entry.text)) : QBrush());
        item.setBackground(kSample, coloured ? QBrush(ToQColor(entry.back)) : QBrush());
    }
}

bool CScanColorsDlg::OnOK() {
    // The colours are handed over even with the box unticked, together with that choice.
    m_table.SetUserColors(m_colors, m_useUserColors->isChecked());
    return true;
}
