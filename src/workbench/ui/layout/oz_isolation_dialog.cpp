/*
 * Asks for the shift, the page range and whether to confirm each number before the isolation runs.
 * The dialog fills its fields from the caller's settings, and OnOK works on a copy that it writes
 * back only when the input passes. Cancelling or a refused entry therefore leaves the caller's
 * settings as they were.
 */
#include "workbench/ui/layout/oz_isolation_dialog.h"

#include "framework/ui/qt_text.h"
#include "workbench/ui/fields/fields.h"
#include "workbench/ui/layout/layout_dialog_texts.h"

namespace {

class CScanOzFreiStellenDlg final : public CVunDialog {
public:
    // The controls are made by the initialisers at the end of the class, which run before this
    // body, so they can be placed in the rows at once.
    CScanOzFreiStellenDlg(QWidget* owner, OzIsolationSettings& settings, int pageCount)
        : CVunDialog(OzIsolationUi::Caption, owner), m_settings(settings), m_pageCount(pageCount) {
        setObjectName("ozIsolation");
        Body().addWidget(NewGroup(OzIsolationUi::Shift, NewRow({new CVunLabel(OzIsolationUi::ShiftBefore, m_shift),
                                                                m_shift, new CVunLabel(OzIsolationUi::ShiftAfter)})));
        QHBoxLayout* pages = NewRow(
            {new CVunLabel(OzIsolationUi::From, m_first), m_first, new CVunLabel(OzIsolationUi::To, m_last), m_last});
        pages->addStretch();
        Body().addWidget(NewGroup(OzIsolationUi::Pages, pages));
        Body().addWidget(NewGroup(OzIsolationUi::Option, NewColumn({m_askAtEveryOz})));
        m_error->setObjectName("error");
        m_error->setWordWrap(true);
        Body().addWidget(m_error);
        RenameButton(*this, QDialogButtonBox::Ok, OzIsolationUi::Start);

        m_shift->SetInt(settings.shift);
        m_first->SetInt(settings.firstPage);
        m_last->SetInt(settings.lastPage);
        m_askAtEveryOz->setChecked(settings.askAtEveryOz);
        m_shift->setFocus();
    }

private:
    // False keeps the dialog open for a correction.
    bool OnOK() override {
        OzIsolationSettings edited = m_settings;
        // Checked first, so a bad shift ends the attempt before the pages are looked at.
        if (!m_shift->GetIntChecked(edited.shift)) {
            return false;
        }
        edited.firstPage = m_first->GetInt();
        edited.lastPage = m_last->GetInt();
        edited.askAtEveryOz = m_askAtEveryOz->isChecked();
        const chain error = CheckOzIsolationPages(edited, m_pageCount);
        // Set even when the text is empty, which removes the message of an earlier attempt.
        m_error->setText(ToQString(error));
        if (!error.IsEmpty()) {
            // With 12 pages, a refused range of 3 to 15 puts the focus on the last page, since 15
            // > 12. If 9 to 5 is refused, the last page is within the document and the focus goes
            // to the first.
            FocusControl(edited.lastPage > m_pageCount ? *m_last : *m_first);
            return false;
        }
        m_settings = edited;
        return true;
    }

    // Refers to the caller's object, which must exist until the dialog has ended.
    OzIsolationSettings& m_settings;
    int m_pageCount;
    CVunEditInt* m_shift = new CVunEditInt(0, OzIsolationSettings::kMaxShift);
    // The field allows more than the document may have; the real limit is checked in OnOK against
    // the page count.
    CVunEditInt* m_first = new CVunEditInt(0, 99999);
    CVunEditInt* m_last = new CVunEditInt(0, 99999);
    QCheckBox* m_askAtEveryOz = new QCheckBox(UiText(OzIsolationUi::AskAtEveryOz));
    CVunLabel* m_error = new CVunLabel;
};

}  // namespace

// Returns after the dialog has closed. The settings hold the new values only if it was confirmed.
bool RunOzIsolationDialog(QWidget* owner, OzIsolationSettings& settings, int pageCount) {
    CScanOzFreiStellenDlg dialog(owner, settings, pageCount);
    return dialog.DoModal();
}
