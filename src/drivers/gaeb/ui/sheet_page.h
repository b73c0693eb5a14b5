// The base of the pages of the GAEB option sheets.
#pragma once

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <map>
#include <vector>

#include "drivers/gaeb/gaeb_sheet.h"
#include "framework/ui/controls/edit.h"
#include "framework/ui/controls/edit_int.h"
#include "framework/ui/dialogs/property_sheet.h"

// Its controls write every change through to the value they were made for, which must outlive the page.
class GaebSheetPage : public CVunPropertyPage {
public:
    explicit GaebSheetPage(TextId title);

    // Null when the field is not on this page.
    QWidget* FindControl(GaebSheetField field) const;
    // Refuses a text that came from the LV and is longer than its field allows.
    bool OnKillActive() override;

protected:
    // From the top down; what is left of the page stays free below.
    QVBoxLayout& Column() { return *m_column; }

    template <class Layout = QVBoxLayout>
    Layout& AddGroup(TextId title) {
        auto* group = new QGroupBox(UiText(title));
        m_column->addWidget(group);
        return *new Layout(group);
    }
    static void AddRow(QFormLayout& form, TextId label, QWidget* control);
    // For a control that depends on the option above it.
    QLayout* Indented(QWidget* control) const;

    static QCheckBox* MakeCheckBox(TextId text, bool& value);
    // From 1 to `maximum`.
    static CVunEditInt* MakeNumberEdit(int& value, int maximum);
    CVunEdit* MakeEdit(chain& value, int maxLength);

    // A message about the field leads to that control.
    void SetControl(GaebSheetField field, QWidget* control) { m_controls[field] = control; }

private:
    struct LimitedEdit {
        CVunEdit* edit;
        int maxLength;
    };

    QVBoxLayout* m_column;
    std::map<GaebSheetField, QWidget*> m_controls;
    std::vector<LimitedEdit> m_edits;
};
