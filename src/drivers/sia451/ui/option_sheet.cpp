// The option sheet "Export SIA 451": one page with the file, the text version and the line limit.
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "drivers/sia451/sia451_sheet.h"
#include "drivers/sia451/ui/sheet_texts.h"
#include "framework/ui/controls/edit_int.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/dialogs/property_sheet.h"
#include "framework/ui/qt_text.h"

namespace {

using namespace Sia451SheetMsg;

constexpr int kFileNameWidth = 42;  // in characters

// Its controls write every change through to the values, which must outlive it.
class CSIA451ExportDriverDlgMainPage : public CVunPropertyPage {
public:
    // The fields are filled before their signals are connected or through setters that raise no
    // edit signal, so opening the page changes no value.
    explicit CSIA451ExportDriverDlgMainPage(Sia451Sheet& values) : CVunPropertyPage(FilePage), m_values(values) {
        auto* column = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        column->addLayout(form);
        AddFileRow(*form);
        AddTextVersion(*column);
        AddLineLimit(*column);
        column->addStretch();
    }

    QLineEdit& FileEdit() const { return *m_file; }

    // The number is checked only while the limit is on. With the box cleared, whatever stands in
    // the disabled field cannot keep the user on the page.
    bool OnKillActive() override {
        return !m_values.limitLinesPerPosition || m_maxLines->GetIntChecked(m_values.maxLinesPerPosition);
    }

private:
    void AddFileRow(QFormLayout& form) {
        m_file->setMinimumWidth(fontMetrics().horizontalAdvance('0') * kFileNameWidth);
        m_file->setText(PathToQString(m_values.file));
        // A bare name is one in the folder of the LV, not in the program's current folder.
        connect(m_file, &QLineEdit::textEdited, this, [this](const QString& typed) {
            // An empty name stays empty: joined to the folder it would become the folder itself
            // and pass the test for an empty name in Confirm. With the LV in /lv, "a.01s" becomes
            // /lv/a.01s, while an absolute name such as /tmp/a.01s replaces the folder.
            const std::filesystem::path name = ToPath(typed.trimmed());
            m_values.file = name.empty() ? name : m_values.lvPath.parent_path() / name;
        });
        auto* browse = new QPushButton(UiText(Browse));
        // Push buttons in a Qt dialog are auto-default, so Enter could otherwise open the file
        // dialog instead of confirming the sheet.
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, &CSIA451ExportDriverDlgMainPage::Choose);
        auto* row = new QHBoxLayout;
        row->addWidget(m_file, 1);
        row->addWidget(browse);
        form.addRow(new CVunLabel(FileName, m_file), row);
    }

    void AddTextVersion(QVBoxLayout& column) {
        auto* group = new QGroupBox(UiText(Text));
        auto* options = new QVBoxLayout(group);
        // The buttons exclude one another because they share the group box as their parent.
        for (const auto& [text, version] :
             {std::pair{ShortTextOnly, ScanTextVersion::Kurz}, std::pair{LongTextOnly, ScanTextVersion::Lang},
              std::pair{WholeText, ScanTextVersion::KurzLang}}) {
            auto* option = new QRadioButton(UiText(text));
            option->setChecked(m_values.textVersion == version);
            // The signal clicked comes only from the button the user picks; toggled would come
            // from the one being switched off as well. The version is captured as a copy, since
            // the loop variable is gone when the signal arrives.
            connect(option, &QRadioButton::clicked, this,
                    [this, version = version] { m_values.textVersion = version; });
            options->addWidget(option);
        }
        column.addWidget(group);
    }

    void AddLineLimit(QVBoxLayout& column) {
        auto* limit = new QCheckBox(UiText(LimitLines));
        limit->setChecked(m_values.limitLinesPerPosition);
        // The field takes as many digits as the largest number has: 9999 gives 4.
        m_maxLines->SetMaxDigits(chain(Sia451Sheet::kMostLinesPerPosition).Len());
        m_maxLines->SetInt(m_values.maxLinesPerPosition);
        m_maxLines->setEnabled(m_values.limitLinesPerPosition);
        connect(limit, &QCheckBox::toggled, this, [this](bool checked) {
            m_values.limitLinesPerPosition = checked;
            m_maxLines->setEnabled(checked);
        });
        connect(m_maxLines, &CVunEditInt::ValueChanged, this,
                [this](int number) { m_values.maxLinesPerPosition = number; });
        auto* row = new QHBoxLayout;
        row->addWidget(limit);
        row->addWidget(m_maxLines);
        row->addStretch();
        column.addLayout(row);
    }

    void Choose() {
        CVunFileDialog dialog(CVunFileDialog::Kind::Save, "01s", m_values.file, VunResText(FileFilter), this);
        dialog.setWindowTitle(UiText(BrowseCaption));
        // The question comes with OK, for a typed name as well.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.DoModal()) {
            // setText does not raise textEdited, so the value and the field are both set here, and
            // the chosen path is not joined to the LV's folder again.
            m_values.file = dialog.GetPathName();
            m_file->setText(PathToQString(m_values.file));
        }
    }

    Sia451Sheet& m_values;
    // Both controls exist before the constructor's body runs, and Qt gives them the page as
    // parent, and so as owner, once they stand in its layout.
    QLineEdit* m_file = new QLineEdit;
    CVunEditInt* m_maxLines = new CVunEditInt(1, Sia451Sheet::kMostLinesPerPosition);
};

class CSIA451ExportDriverDlgSheet : public CVunPropertySheet {
public:
    explicit CSIA451ExportDriverDlgSheet(Sia451Sheet& values)
        : CVunPropertySheet(UiText(Caption)),
          m_values(values),
          m_page(AddPage(new CSIA451ExportDriverDlgMainPage(values))) {}

protected:
    // Confirm comes after the base class has agreed, so its overwrite question is not put for a
    // sheet that is refused anyway. Each refusal in Confirm concerns the file, hence the focus on
    // that field.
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
    // Read only here; the page changes the same object through its own reference.
    const Sia451Sheet& m_values;
    CSIA451ExportDriverDlgMainPage* m_page;
};

}  // namespace

bool KavroShowSia451Sheet(Sia451Sheet& values) {
    // The library has the driver's texts along with its own, and shares the driver's section of a language file.
    const TextScope scope(ThisModuleTexts(), TextScope::Current()->Name());
    // Widgets need a QApplication; the cast is null both without an application object and with a
    // plain QCoreApplication. The checks of the OK button then still decide, on the values as they
    // came.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return values.Confirm();
    }
    return CSIA451ExportDriverDlgSheet(values).DoModal();
}
