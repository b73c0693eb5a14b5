// Asks for one line of text.
#pragma once

#include <functional>

#include "framework/ui/dialogs/dialog.h"

class CVunEdit;

class CVunInputStringDlg : public CVunDialog {
public:
    // May rewrite the text; false keeps the dialog open.
    using Validator = std::function<bool(chain& text)>;

    // The field starts with `result`, which OK replaces. `maxChars` 0 is no limit.
    CVunInputStringDlg(std::string_view prompt, chain& result, int maxChars = 0, Validator validator = {},
                       QWidget* parent = nullptr);

    CVunEdit& Edit() { return *m_edit; }

private:
    bool OnOK() override;

    chain& m_result;
    Validator m_validator;
    CVunEdit* m_edit;
};
