/*
 * Builds the window for the XML export from a file page of its own and the text page shared with
 * the GAEB sheets. The controls write each change straight into the XmlSheet, and ShowValues goes
 * the other way, from the sheet to the controls, after construction and after browsing. The values
 * therefore need to live as long as the window.
 */
#include "drivers/vunxml/ui/option_sheet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "drivers/gaeb/ui/option_pages.h"
#include "drivers/gaeb/ui/sheet_page.h"
#include "drivers/vunxml/ui/sheet_texts.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/file_dialog.h"

namespace {

constexpr int kFileNameWidth = 42;  // in characters

// "Datei": the file and the data kind.
class CXmlExportDriverDlgMainPage : public GaebSheetPage {
public:
    explicit CXmlExportDriverDlgMainPage(XmlSheet& values) : GaebSheetPage(GaebSheetMsg::FilePage), m_values(values) {
        auto* form = new QFormLayout;
        Column().addLayout(form);

        m_file->setMinimumWidth(fontMetrics().horizontalAdvance('0') * kFileNameWidth);
        connect(m_file, &QLineEdit::textEdited, this, [this](const QString& typed) {
            // An empty name is kept empty rather than turned into the LV's folder; a relative one
            // is placed in that folder, and an absolute one replaces it.
            const std::filesystem::path name = ToPath(typed.trimmed());
            m_values.file = name.empty() ? name : m_values.lvPath.parent_path() / name;
        });
        SetControl(GaebSheetField::FileName, m_file);
        auto* browse = new QPushButton(UiText(GaebSheetMsg::Browse));
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, &CXmlExportDriverDlgMainPage::Browse);
        auto* row = new QHBoxLayout;
        row->addWidget(m_file, 1);
        row->addWidget(browse);
        form->addRow(new CVunLabel(GaebSheetMsg::FileName, m_file), row);

        for (const int kind : XmlSheet::OfferedDataKinds()) {
            m_dataKind->addItem(QString::number(kind), kind);
        }
        // The list opens at full length, without scrolling.
        m_dataKind->setMaxVisibleItems(m_dataKind->count());
        connect(m_dataKind, &QComboBox::activated, this,
                [this] { m_values.dataKind = m_dataKind->currentData().toInt(); });
        AddRow(*form, GaebSheetMsg::DataKind, m_dataKind);
        SetControl(GaebSheetField::DataKind, m_dataKind);
        // Comes last, since findData can only find a data kind whose item has been added.
        ShowValues();
    }

private:
    void ShowValues() {
        m_file->setText(PathToQString(m_values.file));
        // A kind that is not offered gives index -1 and an empty box. The value itself stays,
        // because setting the index from code does not raise activated.
        m_dataKind->setCurrentIndex(m_dataKind->findData(m_values.dataKind));
    }

    void Browse() {
        CVunFileDialog dialog(CVunFileDialog::Kind::Save, m_values.Extension(), m_values.file,
                              VunResText(GaebSheetMsg::FileFilter), this);
        dialog.setWindowTitle(UiText(XmlSheetMsg::BrowseCaption));
        // The question comes with OK, for a typed name as well.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.DoModal()) {
            m_values.ChooseFile(dialog.GetPathName());
            ShowValues();
        }
    }

    XmlSheet& m_values;
    QLineEdit* m_file = new QLineEdit;
    QComboBox* m_dataKind = new QComboBox;
};

}  // namespace

// Pages appear in the order in which they are added.
CXmlExportDriverDlgSheet::CXmlExportDriverDlgSheet(Values& values) : GaebSheetDialog(values) {
    AddPage(new CXmlExportDriverDlgMainPage(values));
    AddPage(new GaebTextPage(values));
}

bool KavroShowSheet(GaebSheet& values) {
    return ShowGaebSheet<CXmlExportDriverDlgSheet>(values);
}
