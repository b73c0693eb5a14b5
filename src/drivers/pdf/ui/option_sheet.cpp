// The option sheet of the PDF export: the file on one page, the blanks of the texts on the other.
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "drivers/pdf/pdf_sheet.h"
#include "drivers/pdf/ui/sheet_texts.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/dialogs/property_sheet.h"
#include "framework/ui/qt_text.h"

namespace {

using namespace PdfSheetMsg;

constexpr int kFileNameWidth = 42;  // in characters

// Its controls write every change through to the values, which must outlive it.
class CLuLExportDriverDlgMainPage : public CVunPropertyPage {
public:
    explicit CLuLExportDriverDlgMainPage(PdfSheet& values) : CVunPropertyPage(FilePage), m_values(values) {
        auto* column = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        column->addLayout(form);
        m_file->setMinimumWidth(fontMetrics().horizontalAdvance('0') * kFileNameWidth);
        m_file->setText(PathToQString(m_values.file));
        // A bare name is one in the folder of the LV, not in the program's current folder.
        connect(m_file, &QLineEdit::textEdited, this, [this](const QString& typed) {
            const std::filesystem::path name = ToPath(typed.trimmed());
            m_values.file = name.empty() ? name : m_values.lvPath.parent_path() / name;
        });
        auto* browse = new QPushButton(UiText(Browse));
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, &CLuLExportDriverDlgMainPage::Choose);
        auto* row = new QHBoxLayout;
        row->addWidget(m_file, 1);
        row->addWidget(browse);
        form->addRow(new CVunLabel(FileName, m_file), row);
        column->addStretch();
    }

    QLineEdit& FileEdit() const { return *m_file; }

private:
    void Choose() {
        CVunFileDialog dialog(CVunFileDialog::Kind::Save, "pdf", m_values.file, VunResText(FileFilter), this);
        dialog.setWindowTitle(UiText(BrowseCaption));
        // The question comes with OK, for a typed name as well.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.DoModal()) {
            m_values.file = dialog.GetPathName();
            m_file->setText(PathToQString(m_values.file));
        }
    }

    PdfSheet& m_values;
    QLineEdit* m_file = new QLineEdit;
};

class CLuLExportDriverDlgTextPage : public CVunPropertyPage {
public:
    explicit CLuLExportDriverDlgTextPage(PdfSheet& values) : CVunPropertyPage(TextPage) {
        auto* column = new QVBoxLayout(this);
        auto* group = new QGroupBox(UiText(Options));
        auto* options = new QVBoxLayout(group);
        auto* reduce = new QCheckBox(UiText(ReduceBlanks));
        reduce->setChecked(values.reduceBlanks);
        connect(reduce, &QCheckBox::toggled, this, [&values](bool checked) { values.reduceBlanks = checked; });
        options->addWidget(reduce);
        column->addWidget(group);
        column->addStretch();
    }
};

class CLuLExportDriverDlgSheet : public CVunPropertySheet {
public:
    explicit CLuLExportDriverDlgSheet(PdfSheet& values)
        : CVunPropertySheet(ToQString(values.caption)),
          m_values(values),
          m_page(AddPage(new CLuLExportDriverDlgMainPage(values))) {
        AddPage(new CLuLExportDriverDlgTextPage(values));
    }

protected:
    bool OnOK() override {
        if (!CVunPropertySheet::OnOK()) {
            return false;
        }
        if (!m_values.Confirm()) {
            FocusControl(m_page->FileEdit());
            return false;
        }
        return true;
    }

private:
    const PdfSheet& m_values;
    CLuLExportDriverDlgMainPage* m_page;
};

}  // namespace

bool KavroShowPdfSheet(PdfSheet& values) {
    // The library has the driver's texts along with its own, and shares the driver's section of a language file.
    const TextScope scope(ThisModuleTexts(), TextScope::Current()->Name());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return values.Confirm();
    }
    return CLuLExportDriverDlgSheet(values).DoModal();
}
