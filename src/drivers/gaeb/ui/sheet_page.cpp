#include "drivers/gaeb/ui/sheet_page.h"

#include <QStyle>

#include "drivers/gaeb/ui/sheet_texts.h"
#include "framework/ui/controls/label.h"

GaebSheetPage::GaebSheetPage(TextId title) : CVunPropertyPage(title), m_column(new QVBoxLayout) {
    auto* page = new QVBoxLayout(this);
    page->addLayout(m_column);
    page->addStretch();
    m_column->setSpacing(fontMetrics().height() * 2 / 3);
}

QWidget* GaebSheetPage::FindControl(GaebSheetField field) const {
    const auto found = m_controls.find(field);
    return found == m_controls.end() ? nullptr : found->second;
}

bool GaebSheetPage::OnKillActive() {
    for (const auto& [edit, maxLength] : m_edits) {
        if (!edit->IsLengthOk(edit->GetText().Len())) {
            return RefuseInput(*edit, GaebSheetMsg::TextTooLong, maxLength);
        }
    }
    return true;
}

void GaebSheetPage::AddRow(QFormLayout& form, TextId label, QWidget* control) {
    form.addRow(new CVunLabel(label, control), control);
}

QLayout* GaebSheetPage::Indented(QWidget* control) const {
    auto* row = new QHBoxLayout;
    row->addSpacing(style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    row->addWidget(control);
    return row;
}

QCheckBox* GaebSheetPage::MakeCheckBox(TextId text, bool& value) {
    auto* box = new QCheckBox(UiText(text));
    box->setChecked(value);
    connect(box, &QCheckBox::toggled, box, [&value](bool checked) { value = checked; });
    return box;
}

CVunEditInt* GaebSheetPage::MakeNumberEdit(int& value, int maximum) {
    CVunEditInt* edit = VunSpinEditCreate(1, maximum);
    edit->SetMaxDigits(chain(maximum).Len());
    edit->SetInt(value);
    connect(edit, &CVunEditInt::ValueChanged, edit, [&value](int number) { value = number; });
    return edit;
}

CVunEdit* GaebSheetPage::MakeEdit(chain& value, int maxLength) {
    auto* edit = new CVunEdit(value, maxLength);
    connect(edit, &QLineEdit::textChanged, edit, [edit, &value] { value = edit->GetText(); });
    m_edits.push_back({edit, maxLength});
    return edit;
}
