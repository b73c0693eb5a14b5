/*
 * Edits a ScanReplaceState through the controls of one dialog. Fill carries the state into the
 * controls and Take carries them back, both driven by the tables m_limits and m_numbers, which
 * pair a control with a member of the settings. Take works on a copy and replaces the state only
 * if the given check accepts it. Start and saving a pattern both go through Take, while loading a
 * pattern writes the state directly and calls Fill.
 */
#include "workbench/ui/replace/replace_dialog.h"

#include <QFormLayout>
#include <QGridLayout>

#include "scanline/form_record.h"
#include "workbench/replace/replace_patterns.h"
#include "workbench/ui/fields/fields.h"
#include "workbench/ui/frame/help_topics.h"
#include "workbench/ui/replace/replace_dialog_texts.h"

namespace {

constexpr int kMaxLimit = 9999;

// Blanks and case matter in these texts, so nothing is completed from the history.
QComboBox* NewHistoryField(const std::vector<chain>& history) {
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    // Enter must not add entries by itself; the list shows the history as it was when the dialog
    // opened.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The line edit exists only once the combo box is editable, so this must follow setEditable.
    combo->lineEdit()->setMaxLength(ScanReplaceSettings::kMaxTextLength);
    for (const chain& text : history) {
        if (!text.IsEmpty()) {
            combo->addItem(ToQString(text));
        }
    }
    return combo;
}

class ReplaceDialog final : public CVunDialog {
public:
    // The controls already exist when this body runs, made by the initialisers of the members;
    // here they are only arranged.
    ReplaceDialog(QWidget* owner, ScanReplaceState& state, const std::filesystem::path& patternsFile)
        : CVunDialog(ReplaceUi::Caption, owner, kOkCancelHelp), m_state(state), m_patterns(patternsFile) {
        SetHelpTopic(HelpTopic::Replace);
        RenameButton(*this, QDialogButtonBox::Ok, ReplaceUi::Start);
        Buttons().addButton(m_showPatterns, QDialogButtonBox::ResetRole);

        auto* texts = new QFormLayout;
        texts->addRow(new CVunLabel(ReplaceUi::SearchFor, m_search), m_search);
        texts->addRow(new CVunLabel(ReplaceUi::ReplaceWith, m_replace), m_replace);
        auto* groups = new QHBoxLayout;
        groups->addWidget(MakeRange());
        groups->addWidget(MakeOptions());
        Body().addLayout(texts);
        Body().addLayout(groups);
        Body().addWidget(MakePatterns());
        Body().addStretch();
        // Must come last: MakeRange fills m_limits and MakeOptions fills m_options, and Fill would
        // skip whatever is not yet entered there.
        Fill();
    }

private:
    using Number = int ScanReplaceSettings::*;

    QGroupBox* MakeRange() {
        auto* grid = new QGridLayout;
        // A column span of -1 reaches to the right edge of the grid, across the boxes and the
        // fields of the limits below.
        grid->addWidget(m_fromStart, 0, 0, 1, -1);
        grid->addWidget(m_fromScreen, 1, 0, 1, -1);
        AddLimit(*grid, ReplaceUi::ColumnFrom, &ScanReplaceSettings::columnLimit,
                 {m_columnFrom, new CVunLabel(ReplaceUi::ColumnTo, m_columnTo), m_columnTo});
        AddLimit(*grid, ReplaceUi::RepeatLimit, &ScanReplaceSettings::repeatLimit,
                 {m_repeatCount, new CVunLabel(ReplaceUi::RepeatUnit, m_repeatCount)});
        AddLimit(*grid, ReplaceUi::PageLimit, &ScanReplaceSettings::pageLimit,
                 {m_pageCount, new CVunLabel(ReplaceUi::PageUnit, m_pageCount)});
        m_columnFrom->setObjectName("columnFrom");
        // Makes the first column field at least as wide as the number fields below it.
        m_columnFrom->setMinimumWidth(m_repeatCount->sizeHint().width());
        return NewGroup(ReplaceUi::Range, grid);
    }

    void AddLimit(QGridLayout& grid, TextId text, Number flag, const QWidgetList& controls) {
        // The entry in m_limits is what lets Fill and Take reach this box, so a new limit needs no
        // code of its own there.
        QCheckBox* box = m_limits.emplace_back(new QCheckBox(UiText(text)), flag).first;
        EnableWith(*box, controls);
        // Read once, before anything is added, as adding the box raises the count. The radio
        // buttons occupy rows 0 and 1, so the first limit gets row 2 and the next ones rows 3 and
        // 4.
        const int row = grid.rowCount();
        grid.addWidget(box, row, 0);
        grid.addLayout(NewRow(controls), row, 1);
    }

    QGroupBox* MakeOptions() {
        return NewGroup(ReplaceUi::Options,
                        NewColumn({m_options.Add(ReplaceUi::BlanksBefore, ScanEntryOption::BlanksBefore),
                                   m_options.Add(ReplaceUi::BlanksBehind, ScanEntryOption::BlanksBehind),
                                   m_options.Add(ReplaceUi::CaseSensitive, ScanEntryOption::CaseSensitive),
                                   m_options.Add(ReplaceUi::Mask, ScanEntryOption::Mask)}));
    }

    QWidget* MakePatterns() {
        auto* row = new QHBoxLayout(m_patternPart);
        row->setContentsMargins({});
        row->addWidget(new CVunLabel(ReplaceUi::Patterns, m_names));
        row->addWidget(m_names, 1);
        row->addWidget(NewButton(ReplaceUi::SavePattern, [this] { SavePattern(); }));
        row->addWidget(m_delete);
        // Stays hidden until ShowPatterns has opened the patterns.
        m_patternPart->hide();
        // This signal comes only from a choice by the user, so refilling the list in code does not
        // load a pattern.
        connect(m_names, &QComboBox::activated, this, &ReplaceDialog::LoadPattern);
        return m_patternPart;
    }

    void Fill() {
        const ScanReplaceSettings& settings = m_state.settings;
        m_search->setEditText(ToQString(m_state.searchText));
        m_replace->setEditText(ToQString(m_state.replaceText));
        (settings.fromStart ? m_fromStart : m_fromScreen)->setChecked(true);
        for (const auto& [box, flag] : m_limits) {
            // The settings keep their flags as int: any value but 0 ticks the box, and Take writes
            // back 1 or 0.
            box->setChecked(settings.*flag != 0);
        }
        for (const auto& [field, number] : m_numbers) {
            field->SetInt(settings.*number);
        }
        m_options.Set(settings.options);
    }

    // Into the state, unless the check refuses something.
    bool Take(ReplaceField (ScanReplaceState::*check)() const) {
        // A refused entry thus leaves the state untouched, however many fields were read before
        // the check.
        ScanReplaceState edited = m_state;
        edited.searchText = ToChain(m_search->currentText());
        edited.replaceText = ToChain(m_replace->currentText());
        edited.settings.fromStart = m_fromStart->isChecked();
        for (const auto& [box, flag] : m_limits) {
            edited.settings.*flag = box->isChecked();
        }
        for (const auto& [field, number] : m_numbers) {
            edited.settings.*number = field->GetInt();
        }
        edited.settings.options = static_cast<int>(m_options.Get());

        // The check names the first thing to correct, and the focus moves to that control. Just
        // the case None stores the copy; the others end in false.
        switch ((edited.*check)()) {
            case ReplaceField::None: m_state = std::move(edited); return true;
            case ReplaceField::SearchText: FocusControl(*m_search); break;
            case ReplaceField::ReplaceText: FocusControl(*m_replace); break;
            case ReplaceField::ColumnFrom: FocusControl(*m_columnFrom); break;
            case ReplaceField::ColumnTo: FocusControl(*m_columnTo); break;
            case ReplaceField::RepeatCount: FocusControl(*m_repeatCount); break;
            case ReplaceField::PageCount: FocusControl(*m_pageCount); break;
        }
        return false;
    }

    bool OnOK() override {
        if (!Take(&ScanReplaceState::CheckForStart)) {
            return false;
        }
        // Must follow Take, which replaces the whole state, history included, by the edited copy.
        m_state.RememberTexts();
        return true;
    }

    void ShowPatterns() {
        // If opening fails, the button stays enabled and the user can try again. After success it
        // is disabled, as the list then stays visible.
        if (m_patterns.Open()) {
            ShowPatternList({});
            m_patternPart->show();
            m_names->setFocus();
            m_showPatterns->setEnabled(false);
        }
    }

    void ShowPatternList(std::string_view chosen) {
        FillNames(*m_names, m_patterns.GetNames(), chosen);
        // An empty selection has the index -1, and then there is nothing to delete.
        m_delete->setEnabled(m_names->currentIndex() >= 0);
    }

    chain ChosenName() const { return ToChain(m_names->currentText()); }

    void LoadPattern() {
        m_patterns.LoadPattern(ChosenName(), m_state);
        // Overwrites what was typed but not yet taken. The loaded values are in the caller's state
        // from now on, even if the dialog is cancelled.
        Fill();
        m_delete->setEnabled(true);
    }

    void SavePattern() {
        // The pattern is saved from m_state, so the controls are taken over first. They stay taken
        // over even if no name is given afterwards.
        if (!Take(&ScanReplaceState::Check)) {
            return;
        }
        ShowSaveNameDialog(this, ReplaceUi::SaveCaption, HelpTopic::SavePattern, ReplaceUi::SavePrompt, ChosenName(),
                           ReplacePatterns::kMaxNameLength, [this](const chain& name) {
                               // Gets the new name as well as the one chosen in the list. The list
                               // is filled again only after success, with the new name chosen.
                               const bool saved = m_patterns.SavePattern(name, ChosenName(), m_state);
                               if (saved) {
                                   ShowPatternList(name);
                               }
                               return saved;
                           });
    }

    void DeletePattern() {
        if (m_patterns.DeletePattern(ChosenName())) {
            // Filling the list again also brings the delete button up to date, for the case that
            // the last pattern is gone.
            ShowPatternList({});
        }
    }

    // The caller's object, not a copy. It is declared before the controls because the initialisers
    // of m_search and m_replace read the histories from it.
    ScanReplaceState& m_state;
    const ReplacePatterns m_patterns;

    QComboBox* m_search = NewHistoryField(m_state.settings.searchHistory);
    QComboBox* m_replace = NewHistoryField(m_state.settings.replaceHistory);
    QRadioButton* m_fromStart = new QRadioButton(UiText(ReplaceUi::FromStart));
    QRadioButton* m_fromScreen = new QRadioButton(UiText(ReplaceUi::FromScreen));
    CVunEditInt* m_columnFrom = NewColumnField();
    CVunEditInt* m_columnTo = NewColumnField();
    CVunEditInt* m_repeatCount = NewNumberField(1, kMaxLimit);
    CVunEditInt* m_pageCount = NewNumberField(1, kMaxLimit);
    // Members are initialised in the order of declaration, so this table must stay below the four
    // fields whose pointers it copies.
    const std::vector<std::pair<CVunEditInt*, Number>> m_numbers = {
        {m_columnFrom, &ScanReplaceSettings::columnFrom},
        {m_columnTo, &ScanReplaceSettings::columnTo},
        {m_repeatCount, &ScanReplaceSettings::repeatCount},
        {m_pageCount, &ScanReplaceSettings::pageCount},
    };
    std::vector<std::pair<QCheckBox*, Number>> m_limits;
    OptionBoxes m_options;

    QPushButton* m_showPatterns = NewButton(ReplaceUi::ShowPatterns, [this] { ShowPatterns(); });
    QWidget* m_patternPart = new QWidget;
    QComboBox* m_names = new QComboBox;
    QPushButton* m_delete = NewButton(ReplaceUi::DeletePattern, [this] { DeletePattern(); });
};

}  // namespace

bool ShowReplaceDialog(QWidget* owner, ScanReplaceState& state, const std::filesystem::path& patternsFile) {
    // The dialog lives only for this call; what the user entered remains in the state.
    return ReplaceDialog(owner, state, patternsFile).DoModal();
}
