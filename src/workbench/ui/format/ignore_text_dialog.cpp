// The dialog "Texte ignorieren".
#include "workbench/format/scan_format.h"
#include "workbench/ui/format/entry_dialogs.h"
#include "workbench/ui/format/entry_list_dialog.h"
#include "workbench/ui/format/format_dialog_texts.h"
#include "workbench/ui/frame/help_topics.h"

namespace {

// Adds the ignore entries of a format to the shared entry dialog, with the ignore mode as the
// choice. Add, Change and Delete work on the format at once and then refill the list through
// ShowChange.
class IgnoreTextDialog final : public FormatEntryDialog {
public:
    IgnoreTextDialog(QWidget* owner, CScanFormat& format, const std::optional<FormatEntry>& proposal)
        : FormatEntryDialog(owner,
                            {FormatUi::IgnoreCaption, FormatUi::IgnoreMode, kModes, FormatUi::IgnoreCaseSensitive},
                            format.State().selectedIgnore),
          m_format(format) {
        SetHelpTopic(HelpTopic::IgnoredTexts);
        FillList(CountIgnoreEntries(m_format.Record()), m_selected);
        // FillList selects silently, so the fields are filled here. A proposal takes precedence
        // over the selected entry, and without either the fields are empty.
        ShowEntry(proposal.value_or(StoredEntry(m_selected)));
    }

private:
    static constexpr Choice kModes[] = {
        {FormatUi::IgnoreLine, ScanEntryOption::IgnoreLine},
        {FormatUi::IgnoreText, ScanEntryOption::IgnoreText},
        {FormatUi::IgnoreFromStart, ScanEntryOption::IgnoreFromStart},
        {FormatUi::IgnoreToEnd, ScanEntryOption::IgnoreToEnd},
    };

    FormatEntry StoredEntry(int index) const override { return GetIgnoreEntry(m_format.Record(), index); }

    void ShowEntry(const FormatEntry& entry) override {
        FormatEntryDialog::ShowEntry(entry);
        // An entry without a known mode, such as an empty one, has no button and falls back to
        // IgnoreLine. One mode is thus checked whenever ShownEntry reads checkedId, which would
        // otherwise be -1 and set every bit.
        QAbstractButton* mode = m_choices->button(entry.options & ScanEntryOption::IgnoreMode);
        (mode ? mode : m_choices->button(ScanEntryOption::IgnoreLine))->setChecked(true);
    }

    FormatEntry ShownEntry() const override {
        FormatEntry entry = FormatEntryDialog::ShownEntry();
        entry.options |= m_choices->checkedId();
        return entry;
    }

    bool Add() override { return Store(m_format, AddIgnoreEntry) && ShowChange(); }
    bool Change() override { return Store(m_format, ChangeIgnoreEntry) && ShowChange(); }

    void Delete() override {
        // The format counts these entries from 1, so index 2 is deleted as 3. Resetting m_selected
        // keeps the refilled list from selecting another entry in its place.
        m_format.DeleteIgnoreEntry(std::exchange(m_selected, FormatState::kNoEntry) + 1);
        ShowEntry({});
        m_text->setFocus();
        ShowChange();
    }

    bool ShowChange() {
        // What has been stored stays in the format, so the button now only closes.
        m_cancel->setText(UiText(FormatUi::IgnoreClose));
        FillList(CountIgnoreEntries(m_format.Record()), m_selected);
        return true;
    }

    // An entry that has just been added or is only looked at does not use up a second place.
    bool OnOK() override { return (HasSelection() && ShownEntry() == StoredEntry(m_selected)) || Add(); }

    void UpdateControls() override {
        const bool hasText = !m_text->text().isEmpty();
        if (!hasText) {
            // Each box that this clears calls UpdateControls again; that ends by itself, since a
            // box already clear sends no signal.
            m_options.Set(0);
        }
        m_options.SetEnabled(hasText);
        m_choiceGroup->setEnabled(hasText);
        m_change->setEnabled(HasSelection());
        m_delete->setEnabled(HasSelection());
    }

    CScanFormat& m_format;
};

}  // namespace

void ShowIgnoreTextDialog(QWidget* owner, CScanFormat& format, const std::optional<FormatEntry>& proposal) {
    // The dialog lives only for this call; the selected index outlasts it in FormatState.
    IgnoreTextDialog(owner, format, proposal).DoModal();
}
