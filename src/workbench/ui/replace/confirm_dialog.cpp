/*
 * Runs search and replace in small slices from a timer, so the program stays responsive without a
 * thread. Advance steps the run until the slice is over or the run stops; a stopped run is either
 * at its end or waiting for an answer. An answer button passes the answer on and starts the timer
 * again. End is the single way out, for a finished run as for a cancelled one, and the dialog then
 * deletes itself.
 */
#include "workbench/ui/replace/confirm_dialog.h"

#include <QDeadlineTimer>
#include <QFormLayout>
#include <QTimer>
#include <chrono>

#include "framework/ui/controls/progress_bar.h"
#include "workbench/replace/replace_run.h"
#include "workbench/ui/fields/fields.h"
#include "workbench/ui/frame/help_topics.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/replace/replace_dialog_texts.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

// How long the run works before the windows are painted and the user is heard.
constexpr std::chrono::milliseconds kTimeSlice{25};

// The selection makes blanks visible. Qt drops it whenever the window is activated.
CVunEdit* NewSelectedField() {
    CVunEdit* field = NewReadOnlyField(40);
    const auto select = [field] {
        // Selecting sends selectionChanged, which queues this function again; the test for an
        // existing selection ends that circle.
        if (!field->hasSelectedText() && !field->text().isEmpty()) {
            field->selectAll();
        }
    };
    // Queued, so that the selection is made after the field has finished the change that caused
    // it.
    QObject::connect(field, &QLineEdit::textChanged, field, select, Qt::QueuedConnection);
    QObject::connect(field, &QLineEdit::selectionChanged, field, select, Qt::QueuedConnection);
    return field;
}

class ReplaceConfirmDialog final : public CVunDialog {
public:
    ReplaceConfirmDialog(CScanMainFrame& frame, const ScanReplaceState& state)
        : CVunDialog(ReplaceUi::ConfirmCaption, &frame, QDialogButtonBox::Cancel | QDialogButtonBox::Help),
          m_frame(frame) {
        SetHelpTopic(HelpTopic::ConfirmReplace);
        m_run.emplace(frame.Document(), state, frame.View().TopLeft().Line());

        QHBoxLayout* place =
            NewRow({new CVunLabel(ReplaceUi::Page, m_page), m_page, new CVunLabel(ReplaceUi::Line, m_line), m_line});
        place->addWidget(m_count);
        place->addWidget(new CVunLabel(ReplaceUi::Count, m_count));
        for (CVunEdit* number : {m_page, m_line, m_count}) {
            number->setAlignment(Qt::AlignRight);
            number->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        auto* texts = new QFormLayout;
        texts->addRow(new CVunLabel(ReplaceUi::Match, m_match), m_match);
        texts->addRow(new CVunLabel(ReplaceUi::Replacement, m_replacement), m_replacement);
        Body().addLayout(texts);
        Body().addLayout(place);
        Body().addWidget(m_progress);
        Body().addStretch();

        AddAnswer(ReplaceUi::Yes, ReplaceAnswer::Replace);
        AddAnswer(ReplaceUi::No, ReplaceAnswer::Skip);
        AddAnswer(ReplaceUi::All, ReplaceAnswer::ReplaceAll);
        m_answers.front()->setDefault(true);
        m_answers.front()->setFocus();

        connect(&m_timer, &QTimer::timeout, this, &ReplaceConfirmDialog::Advance);
        // With an interval of 0 the first slice comes from the event loop, after the constructor
        // has returned.
        m_timer.start(0);
    }

    void reject() override {
        // Cancel, Esc and closing the window arrive here. Once End has dropped the run, a further
        // call does nothing.
        if (m_run) {
            m_run->Cancel();
            End();
        }
    }

private:
    void AddAnswer(TextId text, ReplaceAnswer answer) {
        m_answers << NewButton(text, [this, answer] {
            m_run->Answer(answer);
            m_timer.start(0);
        });
        // The action role neither accepts nor rejects the dialog, so it stays open for the next
        // match.
        Buttons().addButton(m_answers.back(), QDialogButtonBox::ActionRole);
    }

    void Advance() {
        const QDeadlineTimer deadline(kTimeSlice, Qt::PreciseTimer);
        bool more = true;
        // A run that needs no answer uses up its 25 ms, shows its state and goes on at the next
        // timeout, since the timer is still active.
        while (more && !deadline.hasExpired()) {
            more = m_run->Step();
        }
        if (!more) {
            m_timer.stop();
        }
        if (m_run->IsAtEnd()) {
            End();
        } else {
            ShowState();
        }
    }

    void ShowState() {
        const ScanLineRecord& line = m_run->Line();
        m_page->SetText(chain(line.page));
        m_line->SetText(chain(line.pageLine));
        m_count->SetText(chain(m_run->GetCount()));
        m_progress->SetPos(m_run->Percent());
        for (QPushButton* answer : std::as_const(m_answers)) {
            // Once everything is to be replaced there is nothing left to ask.
            answer->setEnabled(!m_run->ReplacesAll());
        }

        const std::optional<ReplaceRun::Match>& match = m_run->GetMatch();
        m_match->SetText(match ? match->text : chain());
        m_replacement->SetText(match ? match->replacement : chain());
        const ScanHighlight highlight =
            match ? ScanHighlight{true, line.lineNo, match->columns.first, line.lineNo, match->columns.last}
                  : ScanHighlight();
        // The state is shown after every slice, so an unchanged highlight is not set again.
        if (highlight != m_frame.View().Highlight()) {
            m_frame.View().SetHighlight(highlight, false);
        }
    }

    void End() {
        // The timer stops first, because Advance must not run once m_run is empty.
        m_timer.stop();
        m_frame.View().SetHighlight({}, true);
        // Not reject(), which would come back here while m_run is still set.
        done(Rejected);
        m_run->Finish();
        m_run.reset();
        m_frame.UpdateCommands();
        // The call may come from a button or the timer of this very dialog, so deletion waits for
        // the event loop.
        deleteLater();
    }

    CScanMainFrame& m_frame;
    std::optional<ReplaceRun> m_run;  // until the end
    QTimer m_timer;
    CVunEdit* m_page = NewReadOnlyField(5);
    CVunEdit* m_line = NewReadOnlyField(5);
    CVunEdit* m_count = NewReadOnlyField(6);
    CVunEdit* m_match = NewSelectedField();
    CVunEdit* m_replacement = NewSelectedField();
    CVunProgressCtrl* m_progress = new CVunProgressCtrl;
    QList<QPushButton*> m_answers;
};

}  // namespace

// Returns at once while the run goes on; nobody keeps the pointer, as End disposes of the dialog.
void ShowReplaceConfirmDialog(CScanMainFrame& frame, const ScanReplaceState& state) {
    (new ReplaceConfirmDialog(frame, state))->show();
    frame.UpdateCommands();
}
