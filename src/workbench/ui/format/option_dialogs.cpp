/*
 * Lets the user edit parts of a scan format in modal dialogs and checks column fields. The two
 * dialog classes fill their controls from the format's record when they are built. Their OnOK puts
 * the entries into a copy of the record and passes it to StoreEditedRecord only after the checks
 * have succeeded. When a check fails, OnOK returns false and the format stays as it was. The save
 * dialog works through a callback instead and reports how the saving ended.
 */
#include "workbench/ui/format/option_dialogs.h"

#include <QGridLayout>
#include <array>

#include "scanline/columns.h"
#include "workbench/format/format_rules.h"
#include "workbench/ui/fields/fields.h"
#include "workbench/ui/format/format_dialog_texts.h"
#include "workbench/ui/frame/help_topics.h"

namespace {

class FormatOptionsDialog final : public CVunDialog {
public:
    FormatOptionsDialog(QWidget* owner, CScanFormat& format)
        : CVunDialog(FormatUi::OptionsCaption, owner, kOkCancelHelp), m_format(format) {
        SetHelpTopic(HelpTopic::FormatOptions);
        QCheckBox* ozNotFree = m_options.Add(FormatUi::OzNotFree, ScanFormatOption::OzBeforeLimit);
        auto* label = new CVunLabel(FormatUi::OzColumnLimit, m_column);
        EnableWith(*ozNotFree, {label, m_column});
        QHBoxLayout* limit = NewRow({label, m_column});
        // Indents the limit by a third more than the font height, so it reads as part of the check
        // box above: a height of 15 gives 20 pixels.
        limit->setContentsMargins(fontMetrics().height() * 4 / 3, 0, 0, 0);

        QVBoxLayout* column =
            NewColumn({ozNotFree, m_options.Add(FormatUi::VariableUnitMargin, ScanFormatOption::VariableUnitMargin),
                       m_options.Add(FormatUi::KeepLeaders, ScanFormatOption::KeepLeaders),
                       m_options.Add(FormatUi::KeepLeadingBlanks, ScanFormatOption::KeepLeadingBlanks)});
        // Index 1 is the place right after the first check box, which the limit belongs to.
        column->insertLayout(1, limit);
        Body().addLayout(column);

        m_options.Set(format.Record().formatOptions);
        m_column->SetInt(format.Record().ozColumnLimit);
    }

private:
    bool OnOK() override {
        // Starting from the current record keeps the values that this dialog does not show.
        ScanFormRecord edited = m_format.Record();
        edited.formatOptions = m_options.Get(edited.formatOptions);
        edited.ozColumnLimit = std::min(m_column->GetInt(), kScanLineColumns);
        // The limit is checked only while its option is on, so an unused number cannot block OK.
        // The check gets the number as typed, not the one capped at kScanLineColumns.
        if (edited.HasOption(ScanFormatOption::OzBeforeLimit) &&
            CheckOzColumnLimit(m_column->GetInt()) != FormatField::None) {
            FocusControl(*m_column);
            return false;
        }
        StoreEditedRecord(m_format, edited);
        return true;
    }

    CScanFormat& m_format;
    OptionBoxes m_options;
    // Member initialisers run before the constructor body, so the field exists when the label and
    // the rows are made.
    CVunEditInt* m_column = NewNumberField(2, kScanLineColumns);
};

// The three price texts share one set of flag boxes. The boxes show the flags of the chosen text,
// while m_edited keeps those of the others.
class PriceDialog final : public CVunDialog {
public:
    PriceDialog(QWidget* owner, CScanFormat& format)
        : CVunDialog(FormatUi::PricesCaption, owner, kOkCancelHelp), m_format(format), m_edited(format.Record()) {
        SetHelpTopic(HelpTopic::Prices);
        auto* top = new QHBoxLayout;
        top->addWidget(NewGroup(FormatUi::Columns, NewRow({new CVunLabel(FormatUi::PriceFrom, m_first), m_first,
                                                           new CVunLabel(FormatUi::PriceTo, m_last), m_last})));
        top->addWidget(
            NewGroup(FormatUi::Separators, NewRow({new CVunLabel(FormatUi::Decimal, m_decimal), m_decimal,
                                                   new CVunLabel(FormatUi::Thousands, m_thousands), m_thousands})));
        Body().addLayout(top);
        // MakeTexts fills m_texts, so it has to run before ShowChosenText, which uses these
        // pointers.
        Body().addWidget(MakeTexts());
        Body().addWidget(m_options.Add(FormatUi::TakeLastPrice, ScanFormatOption::TakeLastPrice));
        Body().addStretch();

        m_first->SetInt(m_edited.priceFirst);
        m_last->SetInt(m_edited.priceLast);
        m_decimal->SetCode(m_edited.priceDecimal);
        m_thousands->SetCode(m_edited.priceThousands);
        m_options.Set(m_edited.formatOptions);
        ShowChosenText();
    }

private:
    using PriceText = ScanFormRecord::PriceText;
    // Indexed by PriceText, so the order must follow the values of the enumerators. The size also
    // sets that of m_texts.
    static constexpr std::array kTextLabels = {FormatUi::BeforeEp, FormatUi::AfterEp, FormatUi::AfterGp};

    QGroupBox* MakeTexts() {
        auto* grid = new QGridLayout;
        for (const PriceText which : {ScanFormRecord::kBeforeEp, ScanFormRecord::kAfterEp, ScanFormRecord::kAfterGp}) {
            auto* choice = new QRadioButton(UiText(kTextLabels[which]));
            choice->setChecked(which == m_chosen);
            m_texts[which] = new CVunEdit(GetPriceText(m_edited, which).text, ScanEntryText::kMaxLength);
            m_texts[which]->setObjectName(QString("text%1").arg(which));
            grid->addWidget(choice, which, 0);
            grid->addWidget(m_texts[which], which, 1);
            connect(choice, &QRadioButton::clicked, this, [this, which] { Choose(which); });
            connect(m_texts[which], &QLineEdit::textChanged, this, &PriceDialog::EnableFlags);
        }
        // The rows of the texts are already in the grid, so rowCount() gives the next free one.
        // Column 1 puts the flags under the edit fields.
        grid->addLayout(NewColumn({m_flags.Add(FormatUi::PriceTextRequired, ScanEntryOption::Required),
                                   m_flags.Add(FormatUi::PriceTextMask, ScanEntryOption::Mask),
                                   m_flags.Add(FormatUi::PriceTextCaseSensitive, ScanEntryOption::CaseSensitive)}),
                        grid->rowCount(), 1);
        return NewGroup(FormatUi::PriceTexts, grid);
    }

    // The order matters: the boxes still hold the flags of the old text, which must be taken
    // before m_chosen changes. Otherwise they would be stored with the new text.
    void Choose(PriceText which) {
        TakeChosenText();
        m_chosen = which;
        ShowChosenText();
        FocusControl(*m_texts[which]);
    }

    // Only the chosen text can be edited. It is therefore enough to take over a text when the
    // choice changes and on OK.
    void ShowChosenText() {
        for (CVunEdit* text : m_texts) {
            text->setEnabled(text == m_texts[m_chosen]);
        }
        m_flags.Set(m_edited.priceTextFlags[m_chosen]);
        EnableFlags();
    }

    void EnableFlags() { m_flags.SetEnabled(!m_texts[m_chosen]->text().isEmpty()); }

    void TakeChosenText() {
        const FormatEntry old = GetPriceText(m_edited, m_chosen);
        const FormatEntry typed{m_texts[m_chosen]->GetText(), static_cast<std::uint16_t>(m_flags.Get(old.options))};
        if (typed != old) {
            SetPriceText(m_edited, m_chosen, typed);
        }
    }

    // The columns are checked before m_edited is touched. The text chosen last has not been taken
    // over by Choose, so TakeChosenText is needed here too.
    bool OnOK() override {
        if (!CheckColumnFields(*m_first, *m_last)) {
            return false;
        }
        m_edited.priceFirst = m_first->GetInt();
        m_edited.priceLast = m_last->GetInt();
        m_edited.priceDecimal = m_decimal->GetCode();
        m_edited.priceThousands = m_thousands->GetCode();
        m_edited.formatOptions = m_options.Get(m_edited.formatOptions);
        TakeChosenText();
        StoreEditedRecord(m_format, m_edited);
        return true;
    }

    CScanFormat& m_format;
    // Working copy that collects the changes of all three texts. It is dropped with the dialog
    // unless OnOK stores it.
    ScanFormRecord m_edited;
    PriceText m_chosen = ScanFormRecord::kBeforeEp;
    CVunEditInt* m_first = NewColumnField();
    CVunEditInt* m_last = NewColumnField();
    SeparatorField* m_decimal = new SeparatorField;
    SeparatorField* m_thousands = new SeparatorField;
    std::array<CVunEdit*, kTextLabels.size()> m_texts{};
    OptionBoxes m_flags;  // of the chosen text
    OptionBoxes m_options;
};

}  // namespace

void ShowFormatOptionsDialog(QWidget* owner, CScanFormat& format) {
    FormatOptionsDialog(owner, format).DoModal();
}

void ShowPriceDialog(QWidget* owner, CScanFormat& format) {
    PriceDialog(owner, format).DoModal();
}

FormatSaveResult ShowFormatSaveDialog(QWidget* owner, CScanFormat& format) {
    // Remains NotSaved if the callback never runs. After several attempts the result of the last
    // one counts.
    FormatSaveResult result = FormatSaveResult::NotSaved;
    ShowSaveNameDialog(owner, FormatUi::SaveCaption, HelpTopic::SaveFormat, FormatUi::SavePrompt, format.GetName(),
                       decltype(ScanFormRecord::name)::kMaxLength, [&](const chain& name) {
                           result = format.SaveUnder(name);
                           return result != FormatSaveResult::NotSaved;
                       });
    return result;
}

bool CheckColumnFields(CVunEditInt& first, CVunEditInt& last) {
    const FormatField refused = CheckColumnRange(first.GetInt(), last.GetInt());
    if (refused != FormatField::None) {
        // Only a refusal of the last column moves the focus there; every other refusal goes to the
        // first.
        FocusControl(refused == FormatField::LastColumn ? last : first);
    }
    return refused == FormatField::None;
}
