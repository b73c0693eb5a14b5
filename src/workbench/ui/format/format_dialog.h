// The modeless dialog "LV-Format": the choice of a stored format, and the lines, columns and separators of the current.
#pragma once

#include "scanline/form_record.h"
#include "workbench/document/doc_observer.h"
#include "workbench/ui/fields/fields.h"

class CScanDoc;
class CScanFormat;

// Its fields reach the format with "Anwenden" or "Speichern". "Abbrechen" brings back the format it was opened on.
class FormatDialog final : public CVunDialog, private ScanDocObserver {
    Q_OBJECT

public:
    FormatDialog(QWidget* owner, CScanDoc& document);
    ~FormatDialog() override;

    void reject() override;
    void done(int result) override;

private:
    using Member = std::int32_t ScanFormRecord::*;
    struct ColumnFields {
        CVunEditInt* first;
        CVunEditInt* last;
    };

    QLayout* MakeNameRow();
    QGroupBox* MakeColumns();
    QGroupBox* MakePage();
    QGroupBox* MakeSeparators();
    QLayout* MakeDetailButtons();
    CVunEditInt* Bind(CVunEditInt* field, Member member);

    void OnInitDialog() override;
    bool OnOK() override;
    // A marker may change the format while the dialog is open. What the user has typed elsewhere stays.
    void OnFormatChanged() override;
    void OnContentsDeleted() override;

    void FillFormatDialog(bool onlyChanges = false);
    ScanFormRecord Edited() const;
    bool IsUnsaved() const;
    void UpdateButtons();
    bool StoreFormatDialog();

    void SelectFormat();
    bool SaveFormatAs();
    void DeleteFormat();
    void NewFormat();
    void ShowReplacedFormat();

    CScanDoc& m_document;
    CScanFormat& m_format;
    ScanFormRecord m_filledFrom;
    std::vector<std::pair<CVunEditInt*, Member>> m_numbers;
    std::vector<std::pair<SeparatorField*, Member>> m_separators;
    std::vector<ColumnFields> m_columns;
    QComboBox* m_names = new QComboBox;
    QCheckBox* m_together;
    QPushButton* m_save;
    QPushButton* m_delete;
};
