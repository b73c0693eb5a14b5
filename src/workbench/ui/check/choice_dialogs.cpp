/*
 * Builds the two dialogs from one table of elements: the first asks where and what to check, the
 * second shows a count for each element and asks which to show. Every table row becomes a check
 * box through NewElementBox(), and the toggles write straight into m_choice. The widgets are
 * therefore not read again when the dialog closes; the result is whatever GetChoice() holds by
 * then.
 */
#include "workbench/ui/check/choice_dialogs.h"

#include <QGridLayout>

#include "workbench/ui/check/check_dialog_texts.h"
#include "workbench/ui/frame/help_topics.h"

namespace {

struct ElementRow {
    TextId choiceLabel;
    TextId tallyLabel;
    // Null for the units, which have no flag of their own in the choice; their tally still exists.
    bool LvCheckChoice::*element;
    int LvFindingTallies::*tally;
};

constexpr ElementRow kElements[] = {
    {CheckUi::Quantities, CheckUi::Quantity, &LvCheckChoice::quantities, &LvFindingTallies::quantity},
    {CheckUi::Units, CheckUi::Unit, nullptr, &LvFindingTallies::unit},
    {CheckUi::Kinds, CheckUi::Kind, &LvCheckChoice::kinds, &LvFindingTallies::kind},
    {CheckUi::UnitPrices, CheckUi::UnitPrice, &LvCheckChoice::unitPrices, &LvFindingTallies::unitPrice},
    {CheckUi::TotalPrices, CheckUi::TotalPrice, &LvCheckChoice::totalPrices, &LvFindingTallies::totalPrice},
};

}  // namespace

LvCheckChoiceDialog::LvCheckChoiceDialog(TextId caption, TextId okText, QWidget* owner, const LvCheckChoice& choice)
    : CVunDialog(caption, owner, kOkCancelHelp), m_choice(choice) {
    RenameButton(*this, QDialogButtonBox::Ok, okText);
}

QCheckBox* LvCheckChoiceDialog::NewElementBox(const QString& text, bool LvCheckChoice::*element) {
    auto* box = new QCheckBox(text);
    // Returns before the connection below is made, so the box of the units never writes to
    // m_choice.
    if (!element) {
        box->setEnabled(false);
        box->setChecked(m_choice.quantities);
        m_unitBox = box;
        return box;
    }
    box->setChecked(m_choice.*element);
    // Connected after the initial setChecked(), so the handler runs for later changes only.
    connect(box, &QCheckBox::toggled, this, [this, element](bool on) {
        m_choice.*element = on;
        // m_unitBox is still null while the quantities' own row is built, since the units come
        // after it in kElements.
        if (element == &LvCheckChoice::quantities && m_unitBox) {
            m_unitBox->setChecked(on);
        }
    });
    return box;
}

CStartExamineDlg::CStartExamineDlg(QWidget* owner, const LvCheckChoice& choice)
    : LvCheckChoiceDialog(CheckUi::StartCaption, CheckUi::Start, owner, choice) {
    SetHelpTopic(HelpTopic::LvCheckStart);
    auto* fromStart = new QRadioButton(UiText(CheckUi::FromStart));
    auto* fromCursor = new QRadioButton(UiText(CheckUi::FromCursor));
    QWidgetList boxes;
    for (const ElementRow& row : kElements) {
        boxes << NewElementBox(UiText(row.choiceLabel), row.element);
    }
    auto* groups = new QHBoxLayout;
    groups->addWidget(NewGroup(CheckUi::Where, NewColumn({fromStart, fromCursor})), 1);
    groups->addWidget(NewGroup(CheckUi::What, NewColumn(boxes)), 1);
    Body().addLayout(groups);

    (choice.fromCursor ? fromCursor : fromStart)->setChecked(true);
    // One connection serves both buttons: they exclude each other, so choosing fromStart unchecks
    // fromCursor and the handler gets false.
    connect(fromCursor, &QRadioButton::toggled, this, [this](bool on) { m_choice.fromCursor = on; });
}

CExamStatDlg::CExamStatDlg(QWidget* owner, const LvFindingTallies& tallies)
    : LvCheckChoiceDialog(CheckUi::TalliesCaption, CheckUi::Show, owner, LvCheckChoice::Everything()) {
    SetHelpTopic(HelpTopic::LvCheckTallies);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(fontMetrics().height());
    grid->addWidget(new CVunLabel(CheckUi::Tally), 0, 1, Qt::AlignRight);
    grid->addWidget(new CVunLabel(CheckUi::Show), 0, 2);
    for (const ElementRow& element : kElements) {
        CVunEdit* tally = NewReadOnlyField(7);
        tally->SetText(chain(tallies.*element.tally));
        tally->setAlignment(Qt::AlignRight);
        tally->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QCheckBox* show = NewElementBox({}, element.element);
        show->setChecked(true);
        // The box has no text of its own, so assistive tools need the name from here.
        show->setAccessibleName(UiText(element.tallyLabel));

        // Read once, before the widgets are added, because adding the first one raises the count.
        // The header fills row 0, so the five elements get rows 1 to 5.
        const int row = grid->rowCount();
        grid->addWidget(new CVunLabel(element.tallyLabel, tally), row, 0);
        grid->addWidget(tally, row, 1);
        grid->addWidget(show, row, 2, Qt::AlignHCenter);
    }
    grid->setColumnStretch(0, 1);
    Body().addLayout(grid);
    Body().addStretch();
}
