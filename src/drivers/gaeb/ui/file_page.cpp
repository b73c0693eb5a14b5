#include "drivers/gaeb/ui/file_page.h"

#include <QPushButton>
#include <QRadioButton>

#include "drivers/gaeb/ui/sheet_texts.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/file_dialog.h"

namespace {

constexpr int kFileNameWidth = 42;  // in characters

}  // namespace

GaebFilePage::GaebFilePage(GaebSheet& values) : GaebSheetPage(GaebSheetMsg::FilePage), m_values(values) {
    Column().addLayout(m_form);
    AddFileRow();
    AddRow(*m_form, GaebSheetMsg::DataKind, m_dataKind);
    SetControl(GaebSheetField::DataKind, m_dataKind);
    connect(m_dataKind, &QComboBox::activated, this, [this] {
        m_values.ChooseDataKind(m_dataKind->currentData().toInt());
        ShowValues();
    });
    AddTextVersion();
    AddCurrency();
}

bool GaebFilePage::OnKillActive() {
    return GaebSheetPage::OnKillActive() &&
           (!m_values.CanChooseShortTextLines() || m_shortTextLines->GetIntChecked(m_values.shortTextLines));
}

void GaebFilePage::SetDataKinds(const std::vector<DataKindEntry>& kinds) {
    m_dataKind->clear();
    for (const DataKindEntry& kind : kinds) {
        m_dataKind->addItem(kind.text, kind.code);
    }
    m_dataKind->setMaxVisibleItems(m_dataKind->count());
    ShowValues();
}

void GaebFilePage::SetDataKinds(std::span<const GaebDataKind> kinds) {
    std::vector<DataKindEntry> entries;
    for (const GaebDataKind& kind : kinds) {
        entries.push_back({kind.code, UiText(kind.text)});
    }
    SetDataKinds(entries);
}

void GaebFilePage::AddRowAboveDataKind(TextId label, QWidget* control) {
    // The tab order follows the order in which the rows were added, not their places.
    const QFormLayout::TakeRowResult dataKind = m_form->takeRow(m_dataKind);
    AddRow(*m_form, label, control);
    m_form->addRow(dataKind.labelItem->widget(), m_dataKind);
    delete dataKind.labelItem;
    delete dataKind.fieldItem;
}

void GaebFilePage::AddLvNames(int nameLength, int labelLength) {
    AddRow(*m_form, GaebSheetMsg::LvName, MakeEdit(m_values.lvName, nameLength));
    AddRow(*m_form, GaebSheetMsg::LvLabel, MakeEdit(m_values.lvLabel, labelLength));
}

void GaebFilePage::ShowValues() {
    m_file->setText(PathToQString(m_values.file));
    m_dataKind->setCurrentIndex(m_dataKind->findData(m_values.dataKind));
    m_textVersion->setEnabled(m_values.CanChooseTextVersion());
    m_shortTextLines->setEnabled(m_values.CanChooseShortTextLines());
    m_shortTextInLongText->setEnabled(m_values.CanChooseShortTextLines());
}

void GaebFilePage::AddFileRow() {
    m_file->setMinimumWidth(fontMetrics().horizontalAdvance('0') * kFileNameWidth);
    connect(m_file, &QLineEdit::textEdited, this, &GaebFilePage::TakeFileName);
    SetControl(GaebSheetField::FileName, m_file);

    auto* browse = new QPushButton(UiText(GaebSheetMsg::Browse));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &GaebFilePage::Browse);

    auto* row = new QHBoxLayout;
    row->addWidget(m_file, 1);
    row->addWidget(browse);
    m_form->addRow(new CVunLabel(GaebSheetMsg::FileName, m_file), row);
}

void GaebFilePage::AddTextVersion() {
    QVBoxLayout& group = AddGroup(GaebSheetMsg::TextVersion);
    m_textVersion = group.parentWidget();
    const auto makeOption = [this](TextId text, ScanTextVersion version) {
        auto* option = new QRadioButton(UiText(text));
        option->setChecked(m_values.textVersion == version);
        connect(option, &QRadioButton::clicked, this, [this, version] {
            m_values.textVersion = version;
            ShowValues();
        });
        return option;
    };
    m_shortTextLines = MakeNumberEdit(m_values.shortTextLines, GaebSheet::kMostShortTextLines);
    m_shortTextLines->setObjectName("shortTextLines");
    SetControl(GaebSheetField::ShortTextLines, m_shortTextLines);
    m_shortTextInLongText = MakeCheckBox(GaebSheetMsg::ShortTextInLongText, m_values.shortTextInLongText);

    auto* firstLines = new QHBoxLayout;
    firstLines->addWidget(makeOption(GaebSheetMsg::FirstLines, ScanTextVersion::KurzLang));
    firstLines->addWidget(m_shortTextLines);
    firstLines->addWidget(new CVunLabel(GaebSheetMsg::AreShortText), 1);

    group.addWidget(makeOption(GaebSheetMsg::ShortTextOnly, ScanTextVersion::Kurz));
    group.addWidget(makeOption(GaebSheetMsg::LongTextOnly, ScanTextVersion::Lang));
    group.addLayout(firstLines);
    group.addLayout(Indented(m_shortTextInLongText));
}

void GaebFilePage::AddCurrency() {
    QComboBox* name = MakeCurrencyBox(&GaebCurrency::name, GaebCurrency::kNameLength);
    QComboBox* label = MakeCurrencyBox(&GaebCurrency::label, GaebCurrency::kLabelLength);
    name->setMinimumContentsLength(GaebCurrency::kNameLength);
    connect(name, &QComboBox::activated, label, &QComboBox::setCurrentIndex);
    connect(label, &QComboBox::activated, name, &QComboBox::setCurrentIndex);

    auto& row = AddGroup<QHBoxLayout>(GaebSheetMsg::Currency);
    row.addWidget(new CVunLabel(GaebSheetMsg::CurrencyName, name));
    row.addWidget(name);
    row.addSpacing(fontMetrics().height());
    row.addWidget(new CVunLabel(GaebSheetMsg::CurrencyLabel, label));
    row.addWidget(label, 1);
}

QComboBox* GaebFilePage::MakeCurrencyBox(chain GaebCurrency::*part, int maxLength) {
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->lineEdit()->setMaxLength(maxLength);
    for (const GaebCurrency& offered : m_values.currencies) {
        box->addItem(ToQString(offered.*part));
        if (offered.name == m_values.currency.name) {
            box->setCurrentIndex(box->count() - 1);
        }
    }
    box->setEditText(ToQString(m_values.currency.*part));
    connect(box, &QComboBox::editTextChanged, this,
            [this, part](const QString& text) { m_values.currency.*part = ToChain(text); });
    return box;
}

// The current folder of a program started from the desktop means nothing to the user; that of the LV does.
void GaebFilePage::TakeFileName(const QString& typed) {
    const std::filesystem::path name = ToPath(typed.trimmed());
    m_values.file = name.empty() ? name : m_values.lvPath.parent_path() / name;
}

void GaebFilePage::Browse() {
    CVunFileDialog dialog(CVunFileDialog::Kind::Save, m_values.Extension(), m_values.file,
                          VunResText(GaebSheetMsg::FileFilter), this);
    dialog.setWindowTitle(UiText(GaebSheetMsg::BrowseCaption));
    // The question comes with OK, for a typed name as well.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.DoModal()) {
        m_values.ChooseFile(dialog.GetPathName());
        ShowValues();
    }
}
