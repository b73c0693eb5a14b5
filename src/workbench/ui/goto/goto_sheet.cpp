/*
 * Lets the user jump from page to page while the main window stays usable. Both buttons go through
 * Jump, which asks the page target to move the view and reports a failure in the status line. The
 * typed number is passed on only by the forward button; NameButtons merely renames the buttons.
 * The command keeps to one open sheet and raises it when called again.
 */
#include "workbench/ui/goto/goto_sheet.h"

#include <QGridLayout>
#include <QListWidget>

#include "workbench/ui/fields/fields.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/frame/modeless.h"
#include "workbench/ui/goto/goto_texts.h"
#include "workbench/ui/view/scan_text_view.h"

CGotoSheet::CGotoSheet(QWidget* owner, ScanView& view)
    : CVunDialog(GotoUi::Caption, owner, QDialogButtonBox::Close),
      m_view(view),
      m_number(new QComboBox),
      m_next(NewButton(GotoUi::Next,
                       [this] { Jump([this] { return m_target.Next(m_view, ToChain(m_number->currentText())); }); })),
      m_previous(NewButton(GotoUi::Previous, [this] { Jump([this] { return m_target.Previous(m_view); }); })) {
    auto* elements = new QListWidget;
    elements->addItem(UiText(GotoUi::Page));
    elements->setCurrentRow(0);
    // Ignored drops the list's own size hint, so the minimum in font heights decides how small it
    // may get.
    elements->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    elements->setMinimumSize(fontMetrics().height() * 7, fontMetrics().height() * 4);
    m_number->setEditable(true);
    // An editable combo box completes entries by itself: with 12 in the list, typing 1 could turn
    // into 12. The completer belongs to the line edit, so setEditable has to come first.
    m_number->setCompleter(nullptr);
    m_number->setInsertPolicy(QComboBox::InsertAtTop);

    auto* grid = new QGridLayout;
    grid->addWidget(new CVunLabel(GotoUi::Element, elements), 0, 0);
    grid->addWidget(elements, 1, 0);
    grid->addWidget(new CVunLabel(GotoUi::PageNumber, m_number), 0, 1);
    grid->addWidget(m_number, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    Body().addLayout(grid);

    Buttons().addButton(m_previous, QDialogButtonBox::ActionRole);
    Buttons().addButton(m_next, QDialogButtonBox::ActionRole);
    RenameButton(*this, QDialogButtonBox::Close, GotoUi::Close);
    m_next->setDefault(true);
    m_number->setFocus();

    connect(m_number, &QComboBox::editTextChanged, this, &CGotoSheet::NameButtons);
    // deleteLater waits for the event loop. Until then the closed sheet is still a hidden child of
    // the owner, which FindOpenDialog skips.
    connect(this, &QDialog::finished, this, [this] {
        m_view.ShowMarkerStatus();
        deleteLater();
    });
}

// The text stays as it was typed, so that "Gehe zu" after "Zurück" goes to the page typed.
void CGotoSheet::Jump(const std::function<bool()>& jump) {
    // Replaces the message of an earlier failed jump, so that an error shown afterwards belongs to
    // this one.
    m_view.ShowMarkerStatus();
    if (!jump()) {
        m_view.ShowStatusMessage(GotoUi::PageNotFound, true);
    }
    m_number->lineEdit()->selectAll();
}

void CGotoSheet::NameButtons() {
    const bool hasNumber = !m_number->currentText().isEmpty();
    m_next->setText(UiText(hasNumber ? GotoUi::GoTo : GotoUi::Next));
    m_previous->setText(UiText(hasNumber ? GotoUi::Back : GotoUi::Previous));
}

void AddGotoCommand(CScanMainFrame& frame) {
    const auto show = [&frame] {
        if (!RaiseOpenDialog<CGotoSheet>(frame)) {
            ShowModeless(*new CGotoSheet(&frame, frame.View()));
        }
    };
    frame.AddCommands({{Command::GoTo, Needs::ContentAndIdle, show}});
}
