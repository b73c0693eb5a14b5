/*
 * Steps through the findings of the check while the document stays editable. A successful search
 * fills the dialog through ShowFindings() and highlights the line in the view; one that finds
 * nothing ends in reject(), which closes the check and schedules the dialog for deletion. The
 * dialog must therefore live on the heap, and SearchFirst() has to come before it is shown, since
 * Search() does nothing while it is hidden.
 */
#include "workbench/ui/check/examine_pos_dialog.h"

#include <QListWidget>

#include "workbench/document/scan_doc.h"
#include "workbench/ui/check/check_dialog_texts.h"
#include "workbench/ui/frame/help_topics.h"
#include "workbench/view/scan_view.h"

CExaminePosDlg::CExaminePosDlg(QWidget* owner, ScanView& view, CheckedExport& run, const LvCheckChoice& choice,
                               bool recognizeAgain)
    : CVunDialog(CheckUi::PositionCaption, owner, QDialogButtonBox::Cancel | QDialogButtonBox::Help),
      m_view(view),
      m_check(view.Document(), run, choice, view.Caret().Line(), recognizeAgain),
      m_findings(new QListWidget),
      m_hide(new QCheckBox(UiText(CheckUi::Hide))) {
    SetHelpTopic(HelpTopic::LvCheckPosition);
    m_findings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_findings->setMinimumHeight(fontMetrics().height() * 5);
    auto* oz = new QHBoxLayout;
    oz->addWidget(new CVunLabel(CheckUi::Oz, m_oz));
    oz->addWidget(m_oz);
    Body().addLayout(oz);
    Body().addWidget(new CVunLabel(CheckUi::Findings, m_findings));
    Body().addWidget(m_findings, 1);
    Body().addWidget(m_hide);

    QPushButton* repeat = NewButton(CheckUi::Repeat, [this] { Search(&LvCheck::Repeat); });
    Buttons().addButton(repeat, QDialogButtonBox::ActionRole);
    Buttons().addButton(NewButton(CheckUi::Next, [this] { Search(&LvCheck::Next); }), QDialogButtonBox::ActionRole);
    repeat->setDefault(true);

    connect(m_findings, &QListWidget::currentRowChanged, this,
            [this] { m_hide->setChecked(MarkedFinding() != 0 && m_check.IsHidden(MarkedFinding())); });
    // Uses clicked, which setChecked() does not emit. Moving to another row updates the box
    // without writing a hidden state back to the check.
    connect(m_hide, &QCheckBox::clicked, this, [this](bool hide) { m_check.SetHidden(MarkedFinding(), hide); });
}

// After false the object is already due for deletion, so the caller must drop its pointer.
bool CExaminePosDlg::SearchFirst() {
    if (m_check.Repeat()) {
        ShowFindings();
        return true;
    }
    reject();
    return false;
}

void CExaminePosDlg::reject() {
    if (m_view.Document().IsIdle()) {
        m_view.SetHighlight({}, false);
    }
    CVunDialog::reject();
    // The check is closed while the object still exists. deleteLater() waits for the event loop,
    // so Search() or SearchFirst(), which may have called this, can still return normally.
    m_check.Close();
    deleteLater();
}

void CExaminePosDlg::Search(bool (LvCheck::*search)()) {
    if (isHidden()) {
        return;
    }
    if (!m_view.Document().IsIdle()) {
        CurrentHost().Beep();
    } else if ((m_check.*search)()) {
        ShowFindings();
    } else {
        reject();
    }
}

void CExaminePosDlg::ShowFindings() {
    m_oz->SetText(m_check.GetOz());
    m_findings->clear();
    for (const LvFindingRow& row : m_check.GetFindings()) {
        (new QListWidgetItem(UiText(row.text), m_findings))->setData(Qt::UserRole, row.finding);
    }
    // Selected only after the items carry their data, because the change of row reads the marked
    // finding to set m_hide.
    m_findings->setCurrentRow(0);
    m_view.SetHighlight({.active = true, .startLine = m_check.GetLine(), .endLine = m_check.GetLine()}, true);
}

LvFindings CExaminePosDlg::MarkedFinding() const {
    const QListWidgetItem* item = m_findings->currentItem();
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}
