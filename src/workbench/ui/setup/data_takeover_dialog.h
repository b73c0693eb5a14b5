// The dialog that takes the formats, units and replace patterns of an older installation over.
#pragma once

#include "workbench/setup/data_takeover.h"
#include "workbench/ui/fields/fields.h"

class CScanDbConvertDlg final : public CVunDialog {
public:
    CScanDbConvertDlg(CScanApp& app, QWidget* owner);

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void Browse();

    CScanApp& m_app;
    CVunEdit* m_folder;
    QCheckBox* m_formats;
    QCheckBox* m_overwrite;
    QCheckBox* m_units;
    QCheckBox* m_patterns;
};
