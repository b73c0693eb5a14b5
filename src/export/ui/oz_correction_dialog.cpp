/*
 * Puts the run's current OZ question to the user and hands back the answer. ShowQuestion fills the
 * fields from GetOzQuestion and scrolls the text view to the line in question. Answer passes the
 * input to the run and closes the dialog only if the run takes it, while GoBack moves the run to
 * an earlier OZ and shows the new question in the same window.
 */
#include "export/ui/oz_correction_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QStyle>

#include "export/ui/export_ui_texts.h"
#include "export/ui/message_row.h"
#include "export/ui/oz_list_dialogs.h"
#include "framework/ui/controls/edit.h"
#include "framework/ui/controls/label.h"
#include "workbench/ui/frame/help_topics.h"
#include "workbench/view/scan_view.h"

OzCorrectionDialog::OzCorrectionDialog(QWidget* owner, ExportRun& run, ScanView& view)
    : CVunDialog(ExportUiMsg::CorrectionCaption, owner, QDialogButtonBox::Cancel | QDialogButtonBox::Help),
      m_run(run),
      m_view(view),
      m_message(new MessageRow),
      m_oz(new CVunEdit({}, OzQuestion::kMaxInputLength)),
      m_place(new CVunLabel),
      m_takeOver(new QCheckBox(UiText(ExportUiMsg::TakeOver))),
      m_goBack(Buttons().addButton(UiText(ExportUiMsg::GoBack), QDialogButtonBox::ResetRole)) {
    SetHelpTopic(HelpTopic::OzCorrection);
    Body().setSpacing(fontMetrics().height() * 2 / 3);
    Body().addWidget(m_message);
    Body().addLayout(MakeFields());
    Body().addLayout(MakeAnswers());
    Body().addStretch();
    connect(m_goBack, &QPushButton::clicked, this, &OzCorrectionDialog::GoBack);

    // Set once here and not in ShowQuestion, so that the user's choice survives going back to an
    // earlier OZ.
    m_takeOver->setChecked(run.GetOzQuestion().takeOver);
    ShowQuestion();
}

QLayout* OzCorrectionDialog::MakeFields() {
    m_oz->SetWidthInChars(OzQuestion::kMaxInputLength);
    auto* oz = new QHBoxLayout;
    oz->addWidget(m_oz);
    oz->addWidget(m_place, 1);

    auto* form = new QFormLayout;
    form->addRow(new CVunLabel(ExportUiMsg::Oz, m_oz), oz);
    form->addRow(QString(), m_takeOver);
    return form;
}

QLayout* OzCorrectionDialog::MakeAnswers() {
    constexpr std::pair<TextId, OzAnswer> kAnswers[] = {{ExportUiMsg::Repeat, OzAnswer::Repeat},
                                                        {ExportUiMsg::IgnoreOz, OzAnswer::IgnoreOz},
                                                        {ExportUiMsg::IgnorePosition, OzAnswer::IgnorePosition}};
    auto* row = new QHBoxLayout;
    row->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    for (const auto& [text, answer] : kAnswers) {
        // The parent is given at once because setDefault looks for the dialog through it.
        auto* button = new QPushButton(UiText(text), this);
        button->setDefault(answer == OzAnswer::Repeat);
        // The answer is copied into the lambda, since the structured binding ends with this pass
        // of the loop.
        connect(button, &QPushButton::clicked, this, [this, chosen = answer] { Answer(chosen); });
        row->addWidget(button);
    }
    return row;
}

void OzCorrectionDialog::ShowQuestion() {
    const OzQuestion question = m_run.GetOzQuestion();
    m_message->SetMessage(question.message);
    m_oz->SetText(question.oz);
    m_place->setText(UiText(ExportUiMsg::PageAndLine, question.page, question.pageLine));
    m_goBack->setEnabled(!question.earlier.empty());
    ShowLine(question.line);
    // The caret does not show while the focus is here.
    m_view.SetLiveHighlight({.active = true, .startLine = question.line, .endLine = question.line});
    FocusControl(*m_oz);
    // Without the message, the buttons would stand below an empty band.
    if (isVisible()) {
        // The layout is activated first, so that adjustSize reckons with the message row just
        // shown or hidden.
        layout()->activate();
        adjustSize();
    }
}

// Above the middle, where this dialog opens, and with room for the OZ before.
void OzCorrectionDialog::ShowLine(int line) {
    // With 40 visible lines the third argument is 10; with 3 the division gives 0 and max raises
    // it to 1.
    m_view.ShowPosition(line, 1, std::max(m_view.VisibleLines() / 4, 1), true);
}

void OzCorrectionDialog::Answer(OzAnswer answer) {
    // Fetched before AnswerOz, after which the run may no longer hold this question.
    const int line = m_run.GetOzQuestion().line;
    // A refused answer leaves the dialog open with the input as typed.
    if (!m_run.AnswerOz(answer, m_oz->GetText(), m_takeOver->isChecked())) {
        FocusControl(*m_oz);
        return;
    }
    if (m_takeOver->isChecked()) {
        ShowLine(line);
    }
    accept();
}

void OzCorrectionDialog::GoBack() {
    // No index means that the selection was cancelled: the run and the fields stay as they are.
    if (const std::optional<int> index = RunOzSelectDialog(this, m_run.GetOzQuestion().earlier)) {
        m_run.GoBack(*index);
        ShowQuestion();
    }
}
