// The two modal dialogs that choose what the LV check looks at.
#pragma once

#include "workbench/check/lv_check.h"
#include "workbench/ui/fields/fields.h"

// Has a check box for each element, and stays open until one is checked.
class LvCheckChoiceDialog : public CVunDialog {
public:
    const LvCheckChoice& GetChoice() const { return m_choice; }

protected:
    LvCheckChoiceDialog(TextId caption, TextId okText, QWidget* owner, const LvCheckChoice& choice);

    // A box without an element is that of the units. They are only checked along with their quantities, so it is
    // disabled and follows the box of the quantities.
    QCheckBox* NewElementBox(const QString& text, bool LvCheckChoice::*element);
    bool OnOK() override { return m_choice.Validate(); }

    LvCheckChoice m_choice;

private:
    QCheckBox* m_unitBox = nullptr;
};

// "LV prüfen"
class CStartExamineDlg final : public LvCheckChoiceDialog {
public:
    CStartExamineDlg(QWidget* owner, const LvCheckChoice& choice);
};

// "Unstimmigkeiten im LV"
class CExamStatDlg final : public LvCheckChoiceDialog {
public:
    CExamStatDlg(QWidget* owner, const LvFindingTallies& tallies);
};
