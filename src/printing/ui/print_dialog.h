// The print options dialog (where a report goes: a printer, or a file) and the preview of a report's pages.
#pragma once

#include "framework/ui/dialogs/dialog.h"
#include "printing/print_ui.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CVunLlDlgDruckOptionen : public CVunDialog {
public:
    // The template's options come from the job: an export template offers only its own file output.
    CVunLlDlgDruckOptionen(CVunLlJob& job, const PrintChoice& choice, QWidget* parent = nullptr);

    const PrintChoice& Choice() const { return m_choice; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void FillPrinters();
    void FillFormats();
    void UpdateEnabling();
    void OnPrinterChanged();
    void OnPrinterSelected();
    void StorePrinterSettings();
    void OnFormatChanged();
    void OnBrowse();
    void OnProperties();
    const OutputFormatRow& ChosenRow() const;

    PrintChoice m_choice;
    bool m_exportTemplate = false;
    chain m_exportText;
    chain m_exportExtension;
    bool m_noPrinter = false;
    int m_listError = 0;           // of the print service, when the printers could not be read
    chain m_shownPrinter;          // whose settings the paper and copy controls show; empty for none
    bool m_printerCopies = false;  // the shown printer makes copies

    QRadioButton* m_toPrinter;
    QRadioButton* m_toFile;
    QComboBox* m_printers;
    QCheckBox* m_keepPrinter;
    QPushButton* m_properties;
    QComboBox* m_paperSizes;
    QComboBox* m_paperSources;
    QSpinBox* m_copies;
    QCheckBox* m_collate;
    QComboBox* m_formats;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QCheckBox* m_open;
    QRadioButton* m_allPages;
    QRadioButton* m_somePages;
    QLineEdit* m_pageRanges;
};

// The window's answers to a print run; it is made current while it lives.
class QtPrintUi final : public PrintUi {
public:
    QtPrintUi() { SetCurrent(this); }
    ~QtPrintUi() override { SetCurrent(nullptr); }
    QtPrintUi(const QtPrintUi&) = delete;
    QtPrintUi& operator=(const QtPrintUi&) = delete;

    bool OptionsDialog(CVunLlJob& job, PrintChoice& choice) override;
    // The title names what is shown: "Seitenansicht - " and the print run's title.
    void Preview(report::Job& engine, const chain& title) override;
};
