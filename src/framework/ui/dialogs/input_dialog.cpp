/*
 * Asks for one line of text and hands it to the caller's variable only when length and validator
 * accept it; on Cancel or a refusal the variable stays as it was.
 */
#include "framework/ui/dialogs/input_dialog.h"

#include <QApplication>

#include "framework/ui/controls/edit.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/ui_texts.h"

CVunInputStringDlg::CVunInputStringDlg(std::string_view prompt, chain& result, int maxChars, Validator validator,
                                       QWidget* parent)
    : CVunDialog(UiText(UiMsg::InputCaption, ToChain(QApplication::applicationName())), parent),
      m_result(result),
      m_validator(std::move(validator)),
      m_edit(new CVunEdit(result, maxChars)) {
    auto* label = new CVunLabel(ToQString(prompt), m_edit);
    label->setWordWrap(true);
    m_edit->SetWidthInChars(40);
    Body().addWidget(label);
    Body().addWidget(m_edit);
    Body().addStretch();
}

bool CVunInputStringDlg::OnOK() {
    chain text = m_edit->GetText();
    // A text that is too long only beeps and never reaches the validator. A validator reports its
    // own error, as nothing is shown here when it refuses.
    if (!m_edit->IsLengthOk(text.Len())) {
        CurrentHost().Beep();
    } else if (!m_validator || m_validator(text)) {
        m_result = text;
        return true;
    }
    m_edit->SetText(text);
    FocusControl(*m_edit);
    return false;
}
