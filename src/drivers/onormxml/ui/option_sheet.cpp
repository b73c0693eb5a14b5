/*
 * Shows the values of an OnrmXmlSheet in a modal sheet of three pages, or only checks them where
 * no window can be shown. The controls write each change straight into the caller's object, so OK
 * has nothing left to transfer, and a caller must go by the returned result to know whether the
 * values were confirmed. While the pages are built they enter their controls in a map that the
 * sheet owns. On OK the sheet has the values checked and uses that map to lead the user to the
 * field that the check names.
 */
#include "drivers/onormxml/ui/option_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "drivers/onormxml/ui/sheet_texts.h"
#include "framework/ui/controls/edit.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/dialogs/property_sheet.h"
#include "framework/ui/qt_text.h"

namespace {

constexpr int kFileNameWidth = 42;  // in characters

// The pages note which control shows which field, for the messages of the checks.
using Controls = std::map<OnrmXmlSheetField, std::pair<int, QWidget*>>;

// The box keeps a reference to `value`, which must therefore outlive it. The state is set before
// the signal is connected, so filling the box does not write back.
QCheckBox* MakeCheckBox(TextId text, bool& value) {
    auto* box = new QCheckBox(UiText(text));
    box->setChecked(value);
    QObject::connect(box, &QCheckBox::toggled, box, [&value](bool checked) { value = checked; });
    return box;
}

// `value` is held by reference here too and must outlive the edit. With textChanged a text set by
// code reaches the value as well, not only a typed one.
CVunEdit* MakeEdit(chain& value, int maxLength) {
    auto* edit = new CVunEdit(value, maxLength);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, &value] { value = edit->GetText(); });
    return edit;
}

void AddRow(QFormLayout& form, TextId label, QWidget* control) {
    form.addRow(new CVunLabel(label, control), control);
}

class CONRMXMLExportDriverDlgMainPage final : public CVunPropertyPage {
public:
    CONRMXMLExportDriverDlgMainPage(OnrmXmlSheet& values, Controls& controls)
        : CVunPropertyPage(OnrmXmlSheetMsg::FilePage), m_values(values) {
        auto* form = new QFormLayout(this);
        m_file->setMinimumWidth(fontMetrics().horizontalAdvance('0') * kFileNameWidth);
        m_file->setText(PathToQString(m_values.file));
        // textEdited comes only from typing, so the setText calls of this page do not pass through
        // here.
        connect(m_file, &QLineEdit::textEdited, this, [this](const QString& typed) {
            const std::filesystem::path name = ToPath(typed.trimmed());
            // A bare name lands in the LV's folder: with an LV in /lv, "a.onlv" gives /lv/a.onlv,
            // while an absolute path replaces the folder altogether. An empty entry stays empty,
            // as joining it would yield the folder itself and hide that the name is missing.
            m_values.file = name.empty() ? name : m_values.lvPath.parent_path() / name;
        });
        auto* browse = new QPushButton(UiText(OnrmXmlSheetMsg::Browse));
        // As an auto-default button it could take the Enter key from the sheet's own default
        // button.
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
        auto* row = new QHBoxLayout;
        row->addWidget(m_file, 1);
        row->addWidget(browse);
        form->addRow(new CVunLabel(OnrmXmlSheetMsg::FileName, m_file), row);

        for (const chain& edition : OnrmXmlSheet::Editions()) {
            m_edition->addItem(ToQString(edition));
        }
        // The first entry stands for 256 and the second for 512; the handler below maps the index
        // back the same way, so Editions() has to keep this order.
        m_edition->setCurrentIndex(m_values.edition == 256 ? 0 : 1);
        // activated reports only a choice of the user, so setting the index by code does not run
        // ChooseEdition. The kinds are listed anew afterwards because LvKinds() is asked again for
        // the chosen edition.
        connect(m_edition, &QComboBox::activated, this, [this](int index) {
            m_values.ChooseEdition(index == 0 ? 256 : 512);
            ShowKinds();
        });
        AddRow(*form, OnrmXmlSheetMsg::Edition, m_edition);
        ShowKinds();
        // lvKind counts from 1 and the index from 0: the first entry stores 1. ShowKinds subtracts
        // the 1 again.
        connect(m_kind, &QComboBox::activated, this, [this](int index) { m_values.lvKind = index + 1; });
        AddRow(*form, OnrmXmlSheetMsg::LvKind, m_kind);

        CVunEdit* code = MakeEdit(m_values.lvCode, OnrmXmlSheet::kTextLength);
        CVunEdit* project = MakeEdit(m_values.project, OnrmXmlSheet::kTextLength);
        CVunEdit* label = MakeEdit(m_values.lvLabel, OnrmXmlSheet::kTextLength);
        CVunEdit* currency = MakeEdit(m_values.currency, OnrmXmlSheet::kCurrencyLength);
        AddRow(*form, OnrmXmlSheetMsg::LvCode, code);
        AddRow(*form, OnrmXmlSheetMsg::Project, project);
        AddRow(*form, OnrmXmlSheetMsg::LvLabel, label);
        AddRow(*form, OnrmXmlSheetMsg::Currency, currency);

        // The number is the index of the page within the sheet and must match the order of the
        // AddPage calls.
        controls[OnrmXmlSheetField::FileName] = {0, m_file};
        controls[OnrmXmlSheetField::Edition] = {0, m_edition};
        controls[OnrmXmlSheetField::LvKind] = {0, m_kind};
        controls[OnrmXmlSheetField::LvCode] = {0, code};
        controls[OnrmXmlSheetField::Project] = {0, project};
        controls[OnrmXmlSheetField::LvLabel] = {0, label};
        controls[OnrmXmlSheetField::Currency] = {0, currency};
    }

private:
    // The index stays where the other edition has the same kinds.
    void ShowKinds() {
        // Clearing drops the current index, which is why it is set again from lvKind at the end.
        // The refill sends no activated signal, so lvKind itself survives it. A kind of 0 gives
        // the index -1, which selects nothing.
        m_kind->clear();
        for (const chain& kind : m_values.LvKinds()) {
            m_kind->addItem(ToQString(kind));
        }
        m_kind->setMaxVisibleItems(m_kind->count());
        m_kind->setCurrentIndex(m_values.lvKind - 1);
    }

    void Browse() {
        CVunFileDialog dialog(CVunFileDialog::Kind::Save, "onlv", m_values.file,
                              VunResText(OnrmXmlSheetMsg::FileFilter), this);
        dialog.setWindowTitle(UiText(OnrmXmlSheetMsg::BrowseCaption));
        // The question comes with OK, for a typed name as well.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.DoModal()) {
            // The path goes into the values directly, since the setText that follows does not
            // trigger the handler for typed names.
            m_values.file = dialog.GetPathName();
            m_file->setText(PathToQString(m_values.file));
        }
    }

    OnrmXmlSheet& m_values;
    QLineEdit* m_file = new QLineEdit;
    QComboBox* m_edition = new QComboBox;
    QComboBox* m_kind = new QComboBox;
};

class CONRMXMLExportDriverDlgTextPage final : public CVunPropertyPage {
public:
    explicit CONRMXMLExportDriverDlgTextPage(OnrmXmlSheet& values) : CVunPropertyPage(OnrmXmlSheetMsg::TextPage) {
        auto* column = new QVBoxLayout(this);
        column->addWidget(MakeCheckBox(OnrmXmlSheetMsg::ReduceBlanks, values.reduceBlanks));
        column->addStretch();
    }
};

class CONRMXMLExportDriverDlgWeiteresPage final : public CVunPropertyPage {
public:
    CONRMXMLExportDriverDlgWeiteresPage(OnrmXmlSheet& values, Controls& controls)
        : CVunPropertyPage(OnrmXmlSheetMsg::FurtherPage) {
        auto* column = new QVBoxLayout(this);
        auto* group = new QGroupBox(UiText(OnrmXmlSheetMsg::Protocol));
        auto* form = new QFormLayout(group);
        CVunEdit* extension = MakeEdit(values.protocolExtension, 3);
        AddRow(*form, OnrmXmlSheetMsg::ProtocolExtension, extension);
        form->addRow(MakeCheckBox(OnrmXmlSheetMsg::ShowProtocol, values.showProtocol));
        column->addWidget(group);
        column->addStretch();
        // This is the third page, so its index is 2.
        controls[OnrmXmlSheetField::ProtocolExtension] = {2, extension};
    }
};

class CONRMXMLExportDriverDlgSheet final : public CVunPropertySheet {
public:
    explicit CONRMXMLExportDriverDlgSheet(OnrmXmlSheet& values)
        : CVunPropertySheet(UiText(OnrmXmlSheetMsg::Caption)), m_values(values) {
        // The pages get the indexes 0, 1 and 2 in this order, and the map entries rely on them.
        // The text page registers no control, so a check cannot lead there.
        AddPage(new CONRMXMLExportDriverDlgMainPage(values, m_controls));
        AddPage(new CONRMXMLExportDriverDlgTextPage(values));
        AddPage(new CONRMXMLExportDriverDlgWeiteresPage(values, m_controls));
    }

protected:
    // Confirm runs only after the base class has accepted the OK. The page is activated before the
    // focus is set, because a control on a hidden page cannot take it. A field without an entry in
    // the map moves nothing.
    bool OnOK() override {
        return CVunPropertySheet::OnOK() && m_values.Confirm([this](OnrmXmlSheetField field) {
            if (const auto found = m_controls.find(field); found != m_controls.end()) {
                SetActivePage(found->second.first);
                FocusControl(*found->second.second);
            }
        });
    }

private:
    OnrmXmlSheet& m_values;
    Controls m_controls;
};

}  // namespace

bool KavroShowOnrmXmlSheet(OnrmXmlSheet& values) {
    // The library has the driver's texts along with its own, and shares the driver's section of a language file.
    const TextScope scope(ThisModuleTexts(), TextScope::Current()->Name());
    // The cast gives null without an application object and also for a plain QCoreApplication,
    // under which widgets cannot be created. The check then gets an empty callback, as there is no
    // control to focus.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return values.Confirm([](OnrmXmlSheetField) {});
    }
    return CONRMXMLExportDriverDlgSheet(values).DoModal();
}
