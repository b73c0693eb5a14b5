/*
 * Builds the small controls and layouts that the dialogs share, and runs the modal question for a
 * name to save under. Most functions return a new object without a parent; Qt gives the widgets
 * one when their layout is set on a widget. SeparatorField turns a character into a number and
 * back, and OptionBoxes does the same for a set of bits, so a dialog can fill its controls from a
 * record and read them back.
 */
#include "workbench/ui/fields/fields.h"

#include <algorithm>

#include "framework/ui/dialogs/input_dialog.h"
#include "platform/os/code_page.h"
#include "scanline/columns.h"
#include "workbench/format/format_rules.h"

namespace {

template <class Layout>
Layout* Pack(const QWidgetList& controls) {
    // The stretch added last takes the spare room, so the controls stay together at the start.
    auto* layout = new Layout;
    for (QWidget* control : controls) {
        layout->addWidget(control);
    }
    layout->addStretch();
    return layout;
}

}  // namespace

QPushButton* NewButton(TextId text, std::function<void()> onClick) {
    auto* button = new QPushButton(UiText(text));
    // The button is also the context of the connection, so the callback goes away with it.
    QObject::connect(button, &QPushButton::clicked, button, std::move(onClick));
    return button;
}

QPushButton* RenameButton(CVunDialog& dialog, QDialogButtonBox::StandardButton button, TextId text) {
    // QDialogButtonBox::button gives null for a button the box lacks, so the dialog must already
    // have this one.
    QPushButton* renamed = dialog.Buttons().button(button);
    renamed->setText(UiText(text));
    return renamed;
}

CVunEditInt* NewNumberField(int minimum, int maximum) {
    CVunEditInt* field = VunSpinEditCreate(minimum, maximum, true);
    // The length of the maximum written out is the digit limit: 99 allows two digits.
    field->SetMaxDigits(chain(maximum).Len());
    return field;
}

CVunEditInt* NewColumnField() {
    return NewNumberField(1, kScanLineColumns);
}

void EnableWith(QCheckBox& box, const QWidgetList& controls) {
    for (QWidget* control : controls) {
        // toggled reports only later changes, so the present state is applied by hand first.
        control->setEnabled(box.isChecked());
        QObject::connect(&box, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }
}

CVunEdit* NewReadOnlyField(int widthInChars) {
    auto* field = new CVunEdit;
    field->SetWidthInChars(widthInChars);
    field->setReadOnly(true);
    // Tab skips the field, but a click still lets its text be selected and copied.
    field->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = field->palette();
    palette.setBrush(QPalette::Base, palette.window());
    field->setPalette(palette);
    return field;
}

void FillNames(QComboBox& combo, std::vector<chain> names, std::string_view current) {
    std::ranges::sort(names, [](const chain& a, const chain& b) { return CompareNoCase(a, b) < 0; });
    combo.clear();
    for (const chain& name : names) {
        combo.addItem(ToQString(name));
    }
    // The match ignores case. With no match findText gives -1, which also undoes the choice of the
    // first entry that Qt makes while an empty box is filled.
    combo.setCurrentIndex(combo.findText(ToQString(current), Qt::MatchFixedString));
}

QHBoxLayout* NewRow(const QWidgetList& controls) {
    return Pack<QHBoxLayout>(controls);
}

QVBoxLayout* NewColumn(const QWidgetList& controls) {
    return Pack<QVBoxLayout>(controls);
}

QGroupBox* NewGroup(TextId title, QLayout* contents) {
    auto* group = new QGroupBox(UiText(title));
    group->setLayout(contents);
    return group;
}

SeparatorField::SeparatorField() : CVunEdit({}, 1) {
    SetWidthInChars(2);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SeparatorField::SetCode(int code) {
    // The cast keeps only the low byte, so a negative code finds its character again: -28 becomes
    // the byte 0xE4, and GetCode makes -28 of it.
    SetText(code == 0 ? chain() : chain(static_cast<char>(code)));
}

int SeparatorField::GetCode() const {
    // Stored formats have the sign of the character extended.
    return static_cast<signed char>(GetText().Left());
}

QCheckBox* OptionBoxes::Add(TextId text, unsigned bit) {
    return m_boxes.emplace_back(new QCheckBox(UiText(text)), bit).first;
}

void OptionBoxes::Set(unsigned options) {
    for (const auto& [box, bit] : m_boxes) {
        box->setChecked((options & bit) != 0);
    }
}

unsigned OptionBoxes::Get(unsigned others) const {
    for (const auto& [box, bit] : m_boxes) {
        // Only bits with a box are touched. With boxes for 1 (clear) and 2 (checked), 9 becomes 8
        // and then 10; bit 8 has no box and stays.
        others = box->isChecked() ? others | bit : others & ~bit;
    }
    return others;
}

void OptionBoxes::SetEnabled(bool enabled) {
    for (const auto& entry : m_boxes) {
        entry.first->setEnabled(enabled);
    }
}

bool ShowSaveNameDialog(QWidget* owner, TextId caption, int helpTopic, TextId prompt, chain name, int maxLength,
                        const std::function<bool(const chain& name)>& save) {
    const auto validate = [&save](chain& typed) {
        // A name of blanks alone enables OK, since that looks only at the raw text, and is turned
        // down here.
        if (typed.BlanksTrimm().IsEmpty()) {
            ReportMissingField();
            return false;
        }
        return save(typed);
    };
    CVunInputStringDlg dialog(VunResText(prompt), name, maxLength, validate, owner);
    dialog.setWindowTitle(UiText(caption));
    dialog.Buttons().addButton(QDialogButtonBox::Help);
    dialog.SetHelpTopic(helpTopic);
    QPushButton* ok = dialog.Buttons().button(QDialogButtonBox::Ok);
    // textChanged does not fire for the text the dialog opens with, so the first state is set
    // here.
    ok->setEnabled(!name.IsEmpty());
    QObject::connect(&dialog.Edit(), &QLineEdit::textChanged, ok,
                     [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    return dialog.DoModal();
}
