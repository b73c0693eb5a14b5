// The modeless window "Gehe zu".
#pragma once

#include <functional>

#include "framework/ui/dialogs/dialog.h"
#include "workbench/view/goto_seite.h"

class CScanMainFrame;
class QComboBox;

class CGotoSheet final : public CVunDialog {
    Q_OBJECT

public:
    CGotoSheet(QWidget* owner, ScanView& view);

private:
    // The function passed in answers false when there is no page to go to, which Jump reports to
    // the user.
    void Jump(const std::function<bool()>& jump);
    void NameButtons();

    // Held by reference, so the view must outlive the sheet.
    ScanView& m_view;
    CGotoSeite m_target;
    QComboBox* m_number;
    QPushButton* m_next;
    QPushButton* m_previous;
};

void AddGotoCommand(CScanMainFrame& frame);
