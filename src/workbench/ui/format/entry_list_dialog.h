// What the dialogs "Positionsarten" and "Texte ignorieren" have in common.
#pragma once

#include <QButtonGroup>
#include <QListWidget>
#include <span>

#include "workbench/format/format_rules.h"
#include "workbench/ui/fields/fields.h"

// A list of entries, and fields for one of them: its text, one of several choices, and its conditions.
class FormatEntryDialog : public CVunDialog {
protected:
    struct Choice {
        TextId text;
        int value;
    };
    struct Labels {
        TextId caption;
        TextId choiceGroup;
        std::span<const Choice> choices;
        TextId caseSensitive;
    };

    // `selected` is the index that FormatState keeps for this list.
    FormatEntryDialog(QWidget* owner, const Labels& labels, int& selected);

    // Empty outside the list.
    virtual FormatEntry StoredEntry(int index) const = 0;
    virtual void ShowEntry(const FormatEntry& entry);
    virtual FormatEntry ShownEntry() const;
    virtual bool Add() = 0;
    virtual bool Change() = 0;
    virtual void Delete() = 0;
    // Follows every change of a field or of the selection.
    virtual void UpdateControls() = 0;

    QCheckBox* AddOption(TextId text, unsigned bit);
    // Shows the non-empty ones of the first `count` entries.
    void FillList(int count, int select);
    bool HasSelection() const { return !m_list->selectedItems().isEmpty(); }
    // Runs a rule of the format on the shown entry; a refusal leads to its field.
    bool Store(CScanFormat& format, FormatField (*rule)(CScanFormat&, const FormatEntry&));

    int& m_selected;
    CVunEdit* m_text;
    QListWidget* m_list = new QListWidget;
    QButtonGroup* m_choices = new QButtonGroup(this);
    QGroupBox* m_choiceGroup;
    OptionBoxes m_options;
    CVunEditInt* m_column = NewColumnField();
    QPushButton* m_add;
    QPushButton* m_change;
    QPushButton* m_delete;
    QPushButton* m_takeOver;
    QPushButton* m_cancel = Buttons().button(QDialogButtonBox::Cancel);

private:
    QLayout* MakeList();
    QGroupBox* MakeChoices(const Labels& labels);
    QGroupBox* MakeConditions(const Labels& labels);
    void OnSelectionChanged();
};
