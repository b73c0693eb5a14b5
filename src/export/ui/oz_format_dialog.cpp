/*
 * Lets the user confirm or change the number of digits per level that an OzFormat has found. The
 * OzFormat holds the state: input goes to it at once through SetPresetRow or SetHasIndex, and
 * ShowFormat then copies the result back into the controls, including limits, masks and message.
 * The dialog ends with OK, with an OZ to go back to or with findings to correct, and m_answer
 * records which. RunOzFormatDialog returns that record, or a default one after Cancel.
 */
#include "export/ui/oz_format_dialog.h"

#include <QFormLayout>
#include <QScopedValueRollback>

#include "export/oz/oz_format.h"
#include "export/ui/export_ui_texts.h"
#include "export/ui/message_row.h"
#include "export/ui/oz_list_dialogs.h"
#include "workbench/ui/check/check_commands.h"
#include "workbench/ui/fields/fields.h"
#include "workbench/ui/frame/help_topics.h"

namespace {

constexpr int kColumns = OzFormat::kColumns;
// The last two columns hold the position level and the index level; the group levels take the
// rest.
constexpr int kGroupColumns = kColumns - 2;
constexpr int kMaskWidth = 15;  // in characters

// The rows and the outer columns of the table of levels.
enum GridRow { kHeadRow, kFoundRow, kPresetRow, kIndexRow };
constexpr int kFirstLevelColumn = 1;
// With seven levels, for example, the groups take grid columns 1 to 5, the position 6 and the
// index 7, and the mask follows in 8.
constexpr int kMaskColumn = kFirstLevelColumn + kColumns;

class OzFormatDialog final : public CVunDialog {
public:
    OzFormatDialog(QWidget* owner, OzFormat& format)
        : CVunDialog(ExportUiMsg::FormatCaption, owner, kOkCancelHelp), m_format(format) {
        SetHelpTopic(HelpTopic::OzFormat);
        Body().setSpacing(fontMetrics().height() * 2 / 3);
        Body().addWidget(m_message);
        Body().addWidget(MakeLevels());
        Body().addWidget(MakeStatistics());
        Body().addStretch();

        // This button and the next are enabled or disabled once, from the lists as they are when
        // the dialog opens.
        AddButton(ExportUiMsg::GoBack, [this] {
            GoBack(RunOzSelectDialog(this, m_format.OzList()));
        })->setEnabled(!format.OzList().empty());
        AddButton(ExportUiMsg::Outliers, [this] {
            GoBack(RunOzOutlierDialog(this, m_format.OzList(), m_format.Outliers()));
        })->setEnabled(!format.Outliers().empty());
        // Kept in a member because ShowFormat sets its enabled state again after a change.
        m_correct = AddButton(ExportUiMsg::Correct, [this] { Correct(); });
        Buttons().button(QDialogButtonBox::Ok)->setDefault(true);
        ShowFormat();
        // FirstUsedPreset reads the values and enabled states that ShowFormat has just set, so
        // this cannot come earlier.
        m_presetLabel->setBuddy(FirstUsedPreset());
        FocusControl(*FirstUsedPreset());
    }

    const OzFormatAnswer& Answer() const { return m_answer; }

private:
    QWidget* MakeLevels();
    QWidget* MakeStatistics();
    QPushButton* AddButton(TextId text, const std::function<void()>& onClick);
    QWidget* FirstUsedPreset() const;

    void ShowFormat();
    void OnPresetChanged();
    void GoBack(std::optional<int> index);
    void Correct();
    bool OnOK() override;

    OzFormat& m_format;
    // Going back, correcting and OK each close the dialog once they have a result, so at most one
    // of them is recorded as chosen.
    OzFormatAnswer m_answer;
    // True while ShowFormat writes to the fields; OnPresetChanged then ignores their signals.
    bool m_filling = false;

    MessageRow* m_message = new MessageRow;
    std::array<CVunEdit*, kColumns> m_found{};
    std::array<CVunEditInt*, kColumns> m_preset{};
    CVunLabel* m_presetLabel = new CVunLabel(ExportUiMsg::Preset);
    CVunEdit* m_foundMask = NewReadOnlyField(kMaskWidth);
    CVunEdit* m_presetMask = NewReadOnlyField(kMaskWidth);
    QCheckBox* m_hasIndex = new QCheckBox(UiText(ExportUiMsg::HasIndex));
    CVunLabel* m_positions = new CVunLabel;
    CVunLabel* m_inconsistencies = new CVunLabel;
    QPushButton* m_correct = nullptr;
};

QWidget* OzFormatDialog::MakeLevels() {
    auto* group = new QGroupBox(UiText(ExportUiMsg::DigitsPerLevel));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new CVunLabel(ExportUiMsg::GroupLevels), kHeadRow, kFirstLevelColumn, 1, kGroupColumns,
                    Qt::AlignHCenter);
    grid->addWidget(new CVunLabel(ExportUiMsg::PositionLevel), kHeadRow, kMaskColumn - 2);
    grid->addWidget(new CVunLabel(ExportUiMsg::IndexLevel), kHeadRow, kMaskColumn - 1);
    grid->addWidget(new CVunLabel(ExportUiMsg::OzMask), kHeadRow, kMaskColumn);
    grid->addWidget(new CVunLabel(ExportUiMsg::Found), kFoundRow, 0);
    grid->addWidget(m_presetLabel, kPresetRow, 0);

    for (int column = 0; column < kColumns; ++column) {
        m_found[column] = NewReadOnlyField(2);
        // The limit that applies to the level is set later, by ShowFormat from MaximumRow.
        m_preset[column] = new CVunEditInt(0, 0, true);
        m_preset[column]->SetMaxDigits(2);
        m_preset[column]->setObjectName(QString("preset%1").arg(column));
        connect(m_preset[column], &CVunEditInt::ValueChanged, this, &OzFormatDialog::OnPresetChanged);
        grid->addWidget(m_found[column], kFoundRow, kFirstLevelColumn + column);
        grid->addWidget(m_preset[column], kPresetRow, kFirstLevelColumn + column);
    }
    m_presetMask->setObjectName("presetMask");
    grid->addWidget(m_foundMask, kFoundRow, kMaskColumn);
    grid->addWidget(m_presetMask, kPresetRow, kMaskColumn);
    grid->setColumnStretch(kMaskColumn, 1);

    grid->addWidget(m_hasIndex, kIndexRow, kFirstLevelColumn, 1, -1);
    // Unlike toggled, clicked is not emitted by setChecked, so ShowFormat can set the box without
    // coming back here.
    connect(m_hasIndex, &QCheckBox::clicked, this, [this](bool checked) {
        m_format.SetHasIndex(checked);
        ShowFormat();
    });
    return group;
}

QWidget* OzFormatDialog::MakeStatistics() {
    auto* group = new QGroupBox(UiText(ExportUiMsg::Statistics));
    auto* form = new QFormLayout(group);
    form->setHorizontalSpacing(fontMetrics().height());
    form->addRow(new CVunLabel(ExportUiMsg::Positions), m_positions);
    form->addRow(new CVunLabel(ExportUiMsg::Inconsistencies), m_inconsistencies);
    return group;
}

QPushButton* OzFormatDialog::AddButton(TextId text, const std::function<void()>& onClick) {
    // This role stands on the left, and does not come between OK and Cancel.
    QPushButton* button = Buttons().addButton(UiText(text), QDialogButtonBox::ResetRole);
    connect(button, &QPushButton::clicked, this, onClick);
    return button;
}

QWidget* OzFormatDialog::FirstUsedPreset() const {
    // For the values 0, 2, 2, 0, 0, 3, 0 this finds the second field, provided it is enabled. If
    // no enabled field is above 0, the field of the position level is taken, so there is a target
    // for the focus in either case.
    const auto used =
        std::ranges::find_if(m_preset, [](const CVunEditInt* edit) { return edit->isEnabled() && edit->GetInt() > 0; });
    return used == m_preset.end() ? m_preset[kGroupColumns] : *used;
}

void OzFormatDialog::ShowFormat() {
    // Writing to the fields can emit ValueChanged. Without the flag such a signal would send a
    // half-filled row to the format and call ShowFormat from within itself.
    const QScopedValueRollback filling(m_filling, true);
    const OzFormat::Row found = m_format.FoundRow();
    const OzFormat::Row preset = m_format.PresetRow();
    const OzFormat::Row maximum = m_format.MaximumRow();
    for (int column = 0; column < kColumns; ++column) {
        // A count of 0 is shown as an empty field.
        m_found[column]->SetText(found[column] == 0 ? chain() : chain(found[column]));
        CVunEditInt& edit = *m_preset[column];
        edit.SetRange(0, maximum[column]);
        // A maximum of 0 leaves nothing to enter, so the field is disabled.
        edit.setEnabled(maximum[column] != 0);
        // The field that is being typed into keeps its text and its cursor.
        if (edit.GetInt() != preset[column]) {
            edit.SetInt(preset[column]);
        }
    }
    m_foundMask->SetText(m_format.FoundMask());
    m_presetMask->SetText(m_format.PresetMask());
    m_hasIndex->setChecked(m_format.Levels().hasIndex);
    m_message->SetMessage(m_format.Message());
    m_positions->setText(ToQString(m_format.PositionsText()));
    m_inconsistencies->setText(ToQString(m_format.InconsistenciesText()));
    m_correct->setEnabled(m_format.CanCorrect());
    Buttons().button(QDialogButtonBox::Ok)->setEnabled(m_format.CanConfirm());
}

void OzFormatDialog::OnPresetChanged() {
    if (!m_filling) {
        // The whole row is sent, not just the changed field, and ShowFormat brings back whatever
        // the format made of it.
        OzFormat::Row row{};
        std::ranges::transform(m_preset, row.begin(), &CVunEditInt::GetInt);
        m_format.SetPresetRow(row);
        ShowFormat();
    }
}

void OzFormatDialog::GoBack(std::optional<int> index) {
    // Without an index the list was cancelled, and this dialog stays open. With one,
    // done(Accepted) lets the answer reach the caller, although the format itself was not
    // confirmed: the accepted flag is set in OnOK alone.
    m_answer.goBackTo = index;
    if (index) {
        done(Accepted);
    }
}

void OzFormatDialog::Correct() {
    // An empty result again keeps the dialog open, so the user can go on with the format.
    m_answer.findingsToCorrect = AskFindingsToShow(this, m_format.Tallies());
    if (m_answer.findingsToCorrect) {
        done(Accepted);
    }
}

bool OzFormatDialog::OnOK() {
    const OzFormat::Validation validation = m_format.Validate();
    // Validate may change what the format reports, so the controls are refreshed before the focus
    // moves to the column it names. A negative column names none.
    ShowFormat();
    if (validation.column >= 0) {
        FocusControl(*m_preset[validation.column]);
    }
    // Returning false keeps the dialog open for another try.
    m_answer.accepted = validation.accepted;
    return validation.accepted;
}

}  // namespace

OzFormatAnswer RunOzFormatDialog(QWidget* owner, OzFormat& format) {
    OzFormatDialog dialog(owner, format);
    // Presets already typed are in the format by now. Cancel does not take them back here; it
    // returns an empty answer, after which ExportWindow aborts the run if it is still waiting for
    // the format.
    return dialog.DoModal() ? dialog.Answer() : OzFormatAnswer();
}
