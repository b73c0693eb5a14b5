// The options of the program: which file types it opens, and the entry of the file manager's context menu.
#pragma once

#include <QGridLayout>
#include <QListWidget>

#include "framework/ui/dialogs/property_sheet.h"
#include "workbench/setup/ext_registry.h"
#include "workbench/ui/fields/fields.h"

class CKavroOptionsPageFiletypeDlg final : public CVunPropertyPage {
public:
    CKavroOptionsPageFiletypeDlg();

    bool OnApply() override;

private:
    void OnSelChange();

    CKavroExtRegistry m_registry;
    QListWidget* m_types;
    CVunEdit* m_program;
    CVunEdit* m_description;
    QCheckBox* m_contextMenu;
};

class CKavroOptionsSheet final : public CVunPropertySheet {
public:
    explicit CKavroOptionsSheet(QWidget* owner);
};
