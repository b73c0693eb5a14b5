/*
 * Shows a list of OZs in a modal dialog and turns the chosen row into an index into the caller's
 * OZ list. Both entry points build the strings first, then let one dialog class run the choice.
 * For the full list the row already is the index; for the outliers it is mapped back through their
 * index list.
 */
#include "export/ui/oz_list_dialogs.h"

#include <QListWidget>
#include <QPushButton>

#include "export/ui/export_ui_texts.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/dialog.h"
#include "workbench/ui/frame/help_topics.h"

namespace {

class OzListDialog final : public CVunDialog {
public:
    OzListDialog(TextId caption, int helpTopic, QWidget* owner, const QStringList& ozs)
        : CVunDialog(caption, owner, kOkCancel | QDialogButtonBox::Help), m_list(new QListWidget) {
        SetHelpTopic(helpTopic);
        m_list->setUniformItemSizes(true);
        m_list->setMinimumSize(fontMetrics().horizontalAdvance('0') * 42, fontMetrics().height() * 16);
        m_list->addItems(ozs);
        connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        Body().addWidget(new CVunLabel(ExportUiMsg::OzList, m_list));
        Body().addWidget(m_list);
    }

    std::optional<int> ChooseRow(int markedRow) {
        m_list->setCurrentRow(markedRow);
        // The row is -1 when nothing is current, as in an empty list, and then accepting answers
        // like Cancel.
        return DoModal() && m_list->currentRow() >= 0 ? std::optional(m_list->currentRow()) : std::nullopt;
    }

private:
    QListWidget* m_list;
};

}  // namespace

std::optional<int> RunOzSelectDialog(QWidget* owner, std::span<const OzListEntry> list) {
    QStringList ozs;
    for (const OzListEntry& entry : list) {
        ozs << ToQString(entry.oz);
    }
    // With 3 entries row 2 is marked; with none the row is -1, which marks nothing.
    return OzListDialog(ExportUiMsg::SelectCaption, HelpTopic::OzChoice, owner, ozs)
        .ChooseRow(static_cast<int>(list.size()) - 1);
}

std::optional<int> RunOzOutlierDialog(QWidget* owner, std::span<const OzListEntry> list,
                                      std::span<const int> outliers) {
    QStringList ozs;
    for (const int index : outliers) {
        ozs << ToQString(list[index].oz);
    }
    OzListDialog dialog(ExportUiMsg::OutliersCaption, HelpTopic::Outliers, owner, ozs);
    dialog.Buttons().button(QDialogButtonBox::Ok)->setText(UiText(ExportUiMsg::GoToOz));
    const std::optional<int> row = dialog.ChooseRow(0);
    // With outliers {4, 9}, row 1 stands for index 9 of the full list.
    return row ? std::optional(outliers[*row]) : std::nullopt;
}
