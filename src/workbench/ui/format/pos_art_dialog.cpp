// The dialog "Positionsarten".
#include "base/strings.h"
#include "workbench/format/scan_format.h"
#include "workbench/ui/format/entry_dialogs.h"
#include "workbench/ui/format/entry_list_dialog.h"
#include "workbench/ui/format/format_dialog_texts.h"
#include "workbench/ui/frame/help_topics.h"

namespace {

// Edits the list of texts that mark position kinds. Unlike the option dialogs, it stores each
// added, changed or deleted entry at once and then clears the field for the next one.
class CPosArtDlg final : public FormatEntryDialog {
public:
    CPosArtDlg(QWidget* owner, CScanFormat& format, const std::optional<FormatEntry>& proposal)
        : FormatEntryDialog(owner, {FormatUi::KindsCaption, FormatUi::Kind, kKinds, FormatUi::KindCaseSensitive},
                            format.State().selectedKind),
          m_format(format) {
        SetHelpTopic(HelpTopic::PositionKinds);
        Body().addWidget(AddOption(FormatUi::OfPreviousPosition, ScanEntryOption::OfPreviousPosition));
        FillList(ScanFormRecord::kKindEntries, m_selected);
        // A proposal takes precedence over the stored entry. If it names no kind, it gets the kind
        // of the selected entry, so its text and options are kept.
        FormatEntry entry = proposal.value_or(StoredEntry(m_selected));
        if (entry.kind == ScanPositionKind::None) {
            entry.kind = StoredEntry(m_selected).kind;
        }
        ShowEntry(entry);
    }

private:
    // The button ids are the values of ScanPositionKind, which lets ShowEntry and ShownEntry
    // convert between them by a cast.
    static constexpr Choice kKinds[] = {
        {FormatUi::Grundposition, static_cast<int>(ScanPositionKind::Grundposition)},
        {FormatUi::Alternativposition, static_cast<int>(ScanPositionKind::Alternativposition)},
        {FormatUi::BedarfOhneGb, static_cast<int>(ScanPositionKind::BedarfOhneGB)},
        {FormatUi::BedarfMitGb, static_cast<int>(ScanPositionKind::BedarfMitGB)},
        {FormatUi::Textposition, static_cast<int>(ScanPositionKind::Textposition)},
    };

    FormatEntry StoredEntry(int index) const override { return GetKindEntry(m_format.Record(), index); }

    void ShowEntry(const FormatEntry& entry) override {
        FormatEntryDialog::ShowEntry(entry);
        // An exclusive group cannot be left without a choice.
        m_choices->setExclusive(false);
        for (QAbstractButton* button : m_choices->buttons()) {
            button->setChecked(m_choices->id(button) == static_cast<int>(entry.kind));
        }
        m_choices->setExclusive(true);
    }

    // The base class supplies the rest of the entry. If no button is checked, the kind it returned
    // stays.
    FormatEntry ShownEntry() const override {
        FormatEntry entry = FormatEntryDialog::ShownEntry();
        for (QAbstractButton* button : m_choices->buttons()) {
            if (button->isChecked()) {
                entry.kind = static_cast<ScanPositionKind>(m_choices->id(button));
            }
        }
        return entry;
    }

    // StartNextEntry runs only if Store succeeds, so a refused entry stays in the field for
    // correction.
    bool Add() override { return Store(m_format, AddKindEntry) && StartNextEntry(); }
    bool Change() override { return Store(m_format, ChangeKindEntry) && StartNextEntry(); }

    void Delete() override {
        DeleteSelectedKindEntry(m_format);
        StartNextEntry();
    }

    bool StartNextEntry() {
        m_text->clear();
        m_text->setFocus();
        FillList(ScanFormRecord::kKindEntries, FormatState::kNoEntry);
        return true;
    }

    // With an empty field there is nothing left to store and OK succeeds. Otherwise the pending
    // entry is stored first, as a change if one is selected and as an addition if not, and a
    // refusal makes OK fail.
    bool OnOK() override { return m_text->text().isEmpty() || (HasSelection() ? Change() : Add()); }

    void UpdateControls() override {
        const FormatEntry entry = ShownEntry();
        const bool hasText = !IsBlank(entry.text);
        const bool isListed = HasSelection() && FindKindEntry(m_format.Record(), entry.text) >= 0;
        m_add->setEnabled(hasText && !isListed);
        m_takeOver->setEnabled(hasText && !isListed);
        // With an entry selected and only its kind altered, its text is still found in the list:
        // Add stays off, but Change is on because the entry differs from the stored one.
        m_change->setEnabled(hasText && HasSelection() && entry != StoredEntry(m_selected));
        m_delete->setEnabled(HasSelection());
        m_cancel->setText(hasText ? m_cancelText : UiText(FormatUi::KindsClose));
    }

    CScanFormat& m_format;
    // Keeps the original caption, since UpdateControls replaces it while the field is blank.
    const QString m_cancelText = m_cancel->text();
};

}  // namespace

void ShowPosArtDialog(QWidget* owner, CScanFormat& format, const std::optional<FormatEntry>& proposal) {
    CPosArtDlg(owner, format, proposal).DoModal();
}
