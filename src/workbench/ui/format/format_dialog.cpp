/*
 * Edits the columns, page lines and separators of the document's current format in a modeless
 * dialog. Tables of member pointers tie each field to a member of ScanFormRecord, so
 * FillFormatDialog can copy the record into the fields and Edited can build a record from them.
 * Typed values reach the format only through StoreFormatDialog, whereas the detail dialogs get the
 * format itself to work on. A backup taken at opening is put back on cancel. As an observer of the
 * document, the dialog also follows changes made elsewhere and closes when the contents are
 * deleted.
 */
#include "workbench/ui/format/format_dialog.h"

#include <QFormLayout>
#include <QGridLayout>

#include "framework/ui/windows.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/document_texts.h"
#include "workbench/document/scan_doc.h"
#include "workbench/format/format_rules.h"
#include "workbench/format/format_texts.h"
#include "workbench/ui/format/entry_dialogs.h"
#include "workbench/ui/format/format_dialog_texts.h"
#include "workbench/ui/format/option_dialogs.h"
#include "workbench/ui/frame/help_topics.h"

namespace {

// Being a two-digit number, it also limits typing in the page fields to two digits.
constexpr int kMaxPageLines = 99;

// `name` is the stem of the object names: "oz" gives "ozFirst" and "ozLast".
struct ColumnRow {
    TextId label;
    const char* name;
    std::int32_t ScanFormRecord::*first;
    std::int32_t ScanFormRecord::*last;
};

// The order is that of the rows on screen and of the column checks before storing.
constexpr ColumnRow kColumnRows[] = {
    {FormatUi::Oz, "oz", &ScanFormRecord::ozFirst, &ScanFormRecord::ozLast},
    {FormatUi::Quantities, "quantity", &ScanFormRecord::quantityFirst, &ScanFormRecord::quantityLast},
    {FormatUi::Units, "unit", &ScanFormRecord::unitFirst, &ScanFormRecord::unitLast},
    {FormatUi::Texts, "text", &ScanFormRecord::textFirst, &ScanFormRecord::textLast},
};

constexpr std::pair<TextId, std::int32_t ScanFormRecord::*> kPageRows[] = {
    {FormatUi::HeaderLines, &ScanFormRecord::headerLines},
    {FormatUi::FooterLines, &ScanFormRecord::footerLines},
};

constexpr std::pair<TextId, std::int32_t ScanFormRecord::*> kSeparatorRows[] = {
    {FormatUi::Decimal, &ScanFormRecord::quantityDecimal},
    {FormatUi::Thousands, &ScanFormRecord::quantityThousands},
    {FormatUi::OzSeparator, &ScanFormRecord::ozSeparator},
};

std::string_view NameToShow(const CScanFormat& format) {
    return format.GetName().empty() ? VunResText(DocMsg::Untitled) : format.GetName();
}

// Units that share the columns of the quantities leave their own fields empty.
ScanFormRecord AsShown(ScanFormRecord record) {
    if (record.QuantityAndUnitTogether()) {
        record.unitFirst = record.unitLast = 0;
    }
    return record;
}

}  // namespace

FormatDialog::FormatDialog(QWidget* owner, CScanDoc& document)
    : CVunDialog(FormatUi::Caption, owner, kOkCancelHelp),
      m_document(document),
      m_format(document.Format()),
      m_together(new QCheckBox(UiText(FormatUi::Together))),
      m_save(NewButton(FormatUi::SaveAs, [this] { SaveFormatAs(); })),
      m_delete(NewButton(FormatUi::Delete, [this] { DeleteFormat(); })) {
    SetHelpTopic(HelpTopic::Format);
    RenameButton(*this, QDialogButtonBox::Ok, FormatUi::Apply);
    auto* groups = new QGridLayout;
    groups->addWidget(MakeColumns(), 0, 0, 2, 1);
    groups->addWidget(MakePage(), 0, 1);
    groups->addWidget(MakeSeparators(), 1, 1);
    Body().addLayout(MakeNameRow());
    Body().addLayout(groups);
    Body().addLayout(MakeDetailButtons());
    Body().addStretch();

    // The backup has to be taken before anything in the dialog can change the format, since reject
    // goes back to it.
    m_format.TakeBackup();
    m_format.State().dialogOpen = true;
    m_document.AddObserver(*this);
    FillFormatDialog();
}

FormatDialog::~FormatDialog() {
    // Otherwise the document would go on notifying a dialog that no longer exists.
    m_document.RemoveObserver(*this);
}

QLayout* FormatDialog::MakeNameRow() {
    m_names->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_names->setMinimumContentsLength(decltype(ScanFormRecord::name)::kMaxLength - 6);
    m_names->setMaxVisibleItems(20);
    // activated fires only for a choice by the user, so refilling the names does not select a
    // format.
    connect(m_names, &QComboBox::activated, this, &FormatDialog::SelectFormat);

    auto* row = new QHBoxLayout;
    row->addWidget(new CVunLabel(FormatUi::Name, m_names));
    row->addWidget(m_names, 1);
    row->addWidget(NewButton(FormatUi::New, [this] { NewFormat(); }));
    row->addWidget(m_save);
    row->addWidget(m_delete);
    return row;
}

QGroupBox* FormatDialog::MakeColumns() {
    auto* grid = new QGridLayout;
    int row = 0;
    for (const ColumnRow& columns : kColumnRows) {
        CVunEditInt* first = Bind(NewColumnField(), columns.first);
        CVunEditInt* last = Bind(NewColumnField(), columns.last);
        first->setObjectName(QString(columns.name) + "First");
        last->setObjectName(QString(columns.name) + "Last");
        // The pair is kept as well, because StoreFormatDialog checks the first and last column
        // together.
        m_columns.push_back({first, last});

        const QWidgetList controls = {new CVunLabel(columns.label, first), new CVunLabel(FormatUi::From), first,
                                      new CVunLabel(FormatUi::To), last};
        for (int column = 0; column < controls.size(); ++column) {
            grid->addWidget(controls[column], row, column);
        }
        ++row;
        if (columns.first == &ScanFormRecord::unitFirst) {
            // Shared columns are shown as empty, disabled unit fields. They are emptied on
            // unchecking too, so the user then enters the unit columns afresh. The captures are
            // copies because the locals end with this pass of the loop.
            connect(m_together, &QCheckBox::toggled, this, [this, controls, first, last](bool together) {
                for (QWidget* control : controls) {
                    control->setEnabled(!together);
                }
                first->SetInt(0);
                last->SetInt(0);
                UpdateButtons();
            });
        }
    }
    // A column span of -1 stretches the box to the right edge of the grid.
    grid->addWidget(m_together, row, 0, 1, -1);
    grid->setColumnStretch(0, 1);
    return NewGroup(FormatUi::Columns, grid);
}

QGroupBox* FormatDialog::MakePage() {
    auto* form = new QFormLayout;
    for (const auto& [label, member] : kPageRows) {
        CVunEditInt* field = Bind(NewNumberField(0, kMaxPageLines), member);
        form->addRow(new CVunLabel(label, field), field);
        form->setAlignment(field, Qt::AlignRight);
    }
    return NewGroup(FormatUi::Page, form);
}

QGroupBox* FormatDialog::MakeSeparators() {
    auto* form = new QFormLayout;
    for (const auto& [label, member] : kSeparatorRows) {
        SeparatorField* field = m_separators.emplace_back(new SeparatorField, member).first;
        connect(field, &QLineEdit::textChanged, this, &FormatDialog::UpdateButtons);
        form->addRow(new CVunLabel(label, field), field);
        form->setAlignment(field, Qt::AlignRight);
    }
    return NewGroup(FormatUi::Separators, form);
}

QLayout* FormatDialog::MakeDetailButtons() {
    auto* row = new QHBoxLayout;
    const auto add = [&](TextId text, std::function<void()> show) {
        // The detail dialogs may have changed the format by the time `show` returns, so the
        // buttons are brought up to date afterwards.
        row->addWidget(NewButton(text, [this, show = std::move(show)] {
            show();
            UpdateButtons();
        }));
    };
    add(FormatUi::Kinds, [this] {
        // The dialog of the kinds starts without a selected entry, while the one for ignored texts
        // keeps its last selection.
        m_format.State().selectedKind = FormatState::kNoEntry;
        ShowPosArtDialog(this, m_format);
    });
    add(FormatUi::IgnoreTexts, [this] { ShowIgnoreTextDialog(this, m_format); });
    add(FormatUi::Options, [this] { ShowFormatOptionsDialog(this, m_format); });
    add(FormatUi::Prices, [this] { ShowPriceDialog(this, m_format); });
    return row;
}

CVunEditInt* FormatDialog::Bind(CVunEditInt* field, Member member) {
    // Being in m_numbers is what makes a field take part in both FillFormatDialog and Edited.
    m_numbers.emplace_back(field, member);
    connect(field, &CVunEditInt::ValueChanged, this, &FormatDialog::UpdateButtons);
    return field;
}

void FormatDialog::OnInitDialog() {
    const ScanSettings& settings = m_document.App().Settings();
    // Only 0 for both counts as no stored position; left 0 with top 40 is restored. The size is
    // settled before the move, so the limit to the desktop works with the final size.
    if (settings.formatDialogLeft != 0 || settings.formatDialogTop != 0) {
        adjustSize();
        move(settings.formatDialogLeft, settings.formatDialogTop);
        VunWndPosLimitToDesktop(*this);
    }
}

bool FormatDialog::OnOK() {
    if (!StoreFormatDialog()) {
        return false;
    }
    // This also comes back to the dialog's own OnFormatChanged.
    m_document.OnFormatChanged();
    return true;
}

void FormatDialog::reject() {
    // The format must stay as it is while an export reads by it.
    if (m_document.IsIdle()) {
        m_format.RestoreBackup();
        m_document.OnFormatChanged();
        CVunDialog::reject();
    }
}

// Applying, cancelling and deleted contents all end here, so the position is kept in each case.
// deleteLater is needed because a handler of the dialog itself may still be running.
void FormatDialog::done(int result) {
    ScanSettings& settings = m_document.App().Settings();
    settings.formatDialogLeft = x();
    settings.formatDialogTop = y();
    m_format.State().dialogOpen = false;
    CVunDialog::done(result);
    deleteLater();
}

void FormatDialog::OnFormatChanged() {
    // Under the same name only members that changed are refilled; another name means another
    // format and refills every field.
    FillFormatDialog(m_format.GetName() == m_filledFrom.name.View());
}

void FormatDialog::OnContentsDeleted() {
    // The next document brings its own format, which the backup must not replace.
    if (isVisible()) {
        done(Rejected);
    }
}

void FormatDialog::FillFormatDialog(bool onlyChanges) {
    const ScanFormRecord& record = m_format.Record();
    FillNames(*m_names, m_format.GetNames(), m_format.GetName());
    m_names->setPlaceholderText(ToQString(NameToShow(m_format)));

    if (!onlyChanges || record.QuantityAndUnitTogether() != m_filledFrom.QuantityAndUnitTogether()) {
        // The box must be set before the numbers, because toggling it empties the unit fields,
        // which the loop below then fills.
        m_together->setChecked(record.QuantityAndUnitTogether());
    }
    const ScanFormRecord now = AsShown(record);
    // The exchange remembers the new record and yields the old one, so the comparison above has to
    // come before it.
    const ScanFormRecord before = AsShown(std::exchange(m_filledFrom, record));
    for (const auto& [field, member] : m_numbers) {
        // If the user has typed a text column and a marker moves ozLast from 8 to 10, only the
        // field for ozLast is overwritten.
        if (!onlyChanges || now.*member != before.*member) {
            field->SetInt(now.*member);
        }
    }
    for (const auto& [field, member] : m_separators) {
        if (!onlyChanges || now.*member != before.*member) {
            field->SetCode(now.*member);
        }
    }
    UpdateButtons();
}

ScanFormRecord FormatDialog::Edited() const {
    // Starting from the current record keeps the members that have no field here.
    ScanFormRecord edited = m_format.Record();
    for (const auto& [field, member] : m_numbers) {
        edited.*member = field->GetInt();
    }
    for (const auto& [field, member] : m_separators) {
        edited.*member = field->GetCode();
    }
    if (m_together->isChecked()) {
        // Sharing is stored as equal columns: quantities in 50 to 60 put the units in 50 to 60 as
        // well.
        edited.unitFirst = edited.quantityFirst;
        edited.unitLast = edited.quantityLast;
    }
    return edited;
}

bool FormatDialog::IsUnsaved() const {
    // Counts both changes already in the format and values that stand only in the fields.
    return m_format.IsModified() || Edited() != m_format.Record();
}

void FormatDialog::UpdateButtons() {
    m_save->setEnabled(IsUnsaved());
    m_delete->setEnabled(m_names->currentIndex() >= 0);
}

bool FormatDialog::StoreFormatDialog() {
    // All pairs are checked before anything is stored, so a refusal leaves the format untouched.
    for (const auto& [first, last] : m_columns) {
        if (!CheckColumnFields(*first, *last)) {
            return false;
        }
    }
    StoreEditedRecord(m_format, Edited());
    return true;
}

void FormatDialog::SelectFormat() {
    m_format.Select(ToChain(m_names->currentText()));
    // Refilling from the format makes the box show the one that is current after Select, whichever
    // that is.
    ShowReplacedFormat();
}

bool FormatDialog::SaveFormatAs() {
    if (!StoreFormatDialog()) {
        return false;
    }
    const bool saved = ShowFormatSaveDialog(this, m_format) != FormatSaveResult::NotSaved;
    // The typed values are in the format by now even if the user cancels the saving, so the
    // display is renewed either way.
    ShowReplacedFormat();
    return saved;
}

void FormatDialog::DeleteFormat() {
    if (m_format.Delete(ToChain(m_names->currentText()))) {
        ShowReplacedFormat();
    }
}

void FormatDialog::NewFormat() {
    if (IsUnsaved()) {
        const YesNoCancel answer = VunMsgYesNoCancel(Msg::SaveModifiedFormat, NameToShow(m_format));
        // Cancel, or a Yes whose saving does not succeed, keeps the present format.
        if (answer == YesNoCancel::Cancel || (answer == YesNoCancel::Yes && !SaveFormatAs())) {
            return;
        }
    }
    // After the answer No the format still counts as modified, so the mark is taken off before it
    // is replaced.
    m_format.SetModified(false);
    m_format.New();
    ShowReplacedFormat();
}

void FormatDialog::ShowReplacedFormat() {
    // A full refill drops whatever was typed for the previous format.
    FillFormatDialog();
    m_document.FlagAllLines(true);
}
