#include "companions/viewer/window/find_dialog.h"

#include <QFormLayout>
#include <QPushButton>

#include "companions/viewer/viewer_texts.h"
#include "framework/ui/controls/label.h"

MvFindDialog::MvFindDialog(QWidget& parent, std::function<void()> findNext)
    : CVunDialog(ViewMsg::FindCaption, &parent, QDialogButtonBox::Close),
      m_wanted(new QLineEdit),
      m_wholeWord(new QCheckBox(UiText(ViewMsg::FindWholeWord))),
      m_matchCase(new QCheckBox(UiText(ViewMsg::FindMatchCase))) {
    auto* form = new QFormLayout;
    form->addRow(new CVunLabel(ViewMsg::FindWhat, m_wanted), m_wanted);
    form->addRow(QString(), m_wholeWord);
    form->addRow(QString(), m_matchCase);
    Body().addLayout(form);

    QPushButton* next =
        Buttons().addButton(UiText(ViewCmd::FindNext).section('\n', 0, 0), QDialogButtonBox::ActionRole);
    next->setDefault(true);
    next->setEnabled(false);
    connect(m_wanted, &QLineEdit::textChanged, next,
            [next](const QString& text) { next->setEnabled(!text.isEmpty()); });
    connect(next, &QPushButton::clicked, this, std::move(findNext));
}

void MvFindDialog::Open(const QString& selection) {
    if (!selection.isEmpty() && !selection.contains(QChar::ParagraphSeparator)) {
        m_wanted->setText(selection);
    }
    show();
    activateWindow();
    FocusControl(*m_wanted);
}

QTextDocument::FindFlags MvFindDialog::Flags() const {
    return QTextDocument::FindFlags()
        .setFlag(QTextDocument::FindWholeWords, m_wholeWord->isChecked())
        .setFlag(QTextDocument::FindCaseSensitively, m_matchCase->isChecked());
}
