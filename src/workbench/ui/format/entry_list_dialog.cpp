/*
 * Carries the half of an entry dialog that does not depend on the kind of entry: the list, the
 * fields for one entry and the buttons. Choosing in the list records the index through m_selected
 * and shows the stored entry; edits in the fields lead to UpdateControls. Store goes the other
 * way, handing the shown entry to a rule of the format and moving the focus to the field the rule
 * refuses. Derived classes supply the entries and the actions, and must call FillList from their
 * own constructor, because their overrides are not yet in force while this one runs.
 */
#include "workbench/ui/format/entry_list_dialog.h"

#include <QGridLayout>

#include "workbench/format/scan_format.h"
#include "workbench/ui/format/format_dialog_texts.h"

// `selected` is kept as a reference and must outlive the dialog. MakeChoices already uses
// m_choices, so that member has to stay declared before m_choiceGroup.
FormatEntryDialog::FormatEntryDialog(QWidget* owner, const Labels& labels, int& selected)
    : CVunDialog(labels.caption, owner, kOkCancelHelp),
      m_selected(selected),
      m_text(new CVunEdit({}, ScanEntryText::kMaxLength)),
      m_choiceGroup(MakeChoices(labels)),
      m_add(NewButton(FormatUi::Add, [this] { Add(); })),
      m_change(NewButton(FormatUi::Change, [this] { Change(); })),
      m_delete(NewButton(FormatUi::Delete, [this] { Delete(); })),
      m_takeOver(RenameButton(*this, QDialogButtonBox::Ok, FormatUi::TakeOver)) {
    auto* groups = new QHBoxLayout;
    groups->addWidget(m_choiceGroup, 1);
    groups->addWidget(MakeConditions(labels), 1);
    Body().addLayout(MakeList(), 1);
    Body().addLayout(groups);

    // UpdateControls is pure virtual here, so nothing in this constructor may set off one of these
    // signals.
    connect(m_text, &QLineEdit::textChanged, this, &FormatEntryDialog::UpdateControls);
    connect(m_column, &CVunEditInt::ValueChanged, this, &FormatEntryDialog::UpdateControls);
    connect(m_choices, &QButtonGroup::idToggled, this, &FormatEntryDialog::UpdateControls);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &FormatEntryDialog::OnSelectionChanged);
}

QLayout* FormatEntryDialog::MakeList() {
    m_list->setObjectName("entries");
    // Ignoring the height hint lets the list take whatever room there is, but not less than eight
    // lines of text.
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_list->setMinimumHeight(fontMetrics().height() * 8);
    auto* grid = new QGridLayout;
    grid->addWidget(new CVunLabel(FormatUi::EntryText, m_text), 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(m_list, 1, 1);
    grid->addLayout(NewColumn({m_add, m_change, m_delete}), 0, 2, 2, 1);
    grid->setRowStretch(1, 1);
    return grid;
}

QGroupBox* FormatEntryDialog::MakeChoices(const Labels& labels) {
    QWidgetList buttons;
    for (const Choice& choice : labels.choices) {
        auto* button = new QRadioButton(UiText(choice.text));
        // The value serves as the button's id, so checkedId gives back the value to store.
        m_choices->addButton(button, choice.value);
        buttons << button;
    }
    return NewGroup(labels.choiceGroup, NewColumn(buttons));
}

QGroupBox* FormatEntryDialog::MakeConditions(const Labels& labels) {
    QCheckBox* inColumn = AddOption(FormatUi::InColumn, ScanEntryOption::InColumn);
    m_column->setObjectName("column");
    EnableWith(*inColumn, {m_column});
    // Switching the condition off empties the column, so no number stays behind in a disabled
    // field.
    connect(inColumn, &QCheckBox::toggled, m_column, [this](bool on) {
        if (!on) {
            m_column->SetInt(0);
        }
    });
    QVBoxLayout* conditions = NewColumn({AddOption(FormatUi::BlanksBefore, ScanEntryOption::BlanksBefore),
                                         AddOption(FormatUi::BlanksBehind, ScanEntryOption::BlanksBehind),
                                         AddOption(labels.caseSensitive, ScanEntryOption::CaseSensitive),
                                         AddOption(FormatUi::Mask, ScanEntryOption::Mask)});
    // The row with the column field goes in above the four boxes already placed.
    conditions->insertLayout(0, NewRow({inColumn, m_column}));
    return NewGroup(FormatUi::Conditions, conditions);
}

QCheckBox* FormatEntryDialog::AddOption(TextId text, unsigned bit) {
    QCheckBox* box = m_options.Add(text, bit);
    connect(box, &QCheckBox::toggled, this, &FormatEntryDialog::UpdateControls);
    return box;
}

void FormatEntryDialog::ShowEntry(const FormatEntry& entry) {
    // The text must come first: a derived UpdateControls may clear the options while the text is
    // empty, and would wipe boxes set before it.
    m_text->SetText(entry.text);
    m_options.Set(entry.options);
    m_column->SetInt(entry.Has(ScanEntryOption::InColumn) ? entry.column : 0);
}

FormatEntry FormatEntryDialog::ShownEntry() const {
    // The choice among the radio buttons is not included; a derived class adds it.
    return {m_text->GetText(), static_cast<std::uint16_t>(m_options.Get()), m_column->GetInt()};
}

void FormatEntryDialog::FillList(int count, int select) {
    // Without the blocker, clearing the list would reach OnSelectionChanged, which would reset
    // m_selected and could overwrite the fields. UpdateControls is therefore called by hand at the
    // end.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (int index = 0; index < count; ++index) {
        if (const FormatEntry entry = StoredEntry(index); !entry.text.IsEmpty()) {
            auto* item = new QListWidgetItem(ToQString(entry.text), m_list);
            // Empty entries get no row, so row and index can differ: with entry 1 empty, entry 2
            // stands in row 1 and carries the index 2.
            item->setData(Qt::UserRole, index);
            if (index == select) {
                m_list->setCurrentItem(item);
            }
        }
    }
    UpdateControls();
}

void FormatEntryDialog::OnSelectionChanged() {
    // Losing the selection forgets the index but leaves the fields as they are.
    m_selected = HasSelection() ? m_list->selectedItems().front()->data(Qt::UserRole).toInt() : FormatState::kNoEntry;
    if (HasSelection()) {
        ShowEntry(StoredEntry(m_selected));
    }
    UpdateControls();
}

bool FormatEntryDialog::Store(CScanFormat& format, FormatField (*rule)(CScanFormat&, const FormatEntry&)) {
    FormatEntry entry = ShownEntry();
    // A column that fails the field's own check ends the attempt before the rule sees the entry.
    if (!m_column->GetIntChecked(entry.column)) {
        return false;
    }
    switch (rule(format, entry)) {
        case FormatField::None: return true;
        case FormatField::Column: FocusControl(*m_column); break;
        case FormatField::Kind: FocusControl(*m_choices->buttons().front()); break;
        case FormatField::List: FocusControl(*m_list); break;
        default: FocusControl(*m_text);
    }
    return false;
}
