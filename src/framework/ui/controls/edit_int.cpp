/*
 * Puts a text field into Qt's spin box and keeps a whole number in it as text. That text is the
 * only store of the number: SetInt writes it, GetInt reads it back, and a change of it, typed or
 * stepped, emits ValueChanged. The range does not limit typing; it takes effect when stepBy cuts a
 * stepped number to it and when IsValid or GetIntChecked tests the field.
 */
#include "framework/ui/controls/edit_int.h"

#include <QStyle>
#include <QStyleOptionSpinBox>

#include "framework/ui/controls/edit.h"
#include "framework/ui/dialogs/dialog.h"

CVunEditInt::CVunEditInt(int minimum, int maximum, bool zeroAsEmpty, bool withSpin, QWidget* parent)
    : QAbstractSpinBox(parent), m_edit(new CVunEdit), m_zeroAsEmpty(zeroAsEmpty) {
    setLineEdit(m_edit);
    setButtonSymbols(withSpin ? UpDownArrows : NoButtons);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetRange(minimum, maximum);
    // The arrows are drawn from stepEnabled(), which depends on the number, so a new text calls
    // for a repaint.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        update();
        emit ValueChanged(GetInt());
    });
}

// Signs are let in only if the range reaches below 0. A number already in the field is not adapted
// to the new bounds.
void CVunEditInt::SetRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_edit->SetCharRule(minimum < 0 ? "0123456789+-" : "0123456789");
    m_edit->SetTextExpression(minimum < 0 ? "^[+-]?[0-9]*$" : "^[0-9]*$");
    // sizeHint() is computed from the bounds, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void CVunEditInt::SetMaxDigits(int count) {
    m_edit->SetMaxLength(count);
}

void CVunEditInt::SetInt(int value) {
    m_edit->SetText(value == 0 && m_zeroAsEmpty ? chain() : chain(value));
}

int CVunEditInt::GetInt() const {
    return m_edit->GetText().ToInt();
}

bool CVunEditInt::IsValid() const {
    const chain text = m_edit->GetText();
    // As a double, a number beyond 32 bits is not mistaken for the largest one within them.
    const double value = LeadingDouble(text);
    // With a range of 5 to 10 and m_zeroAsEmpty, 0 and 7 pass but 3 does not.
    return m_edit->IsValid(text) && ((value >= m_minimum && value <= m_maximum) || (value == 0 && m_zeroAsEmpty));
}

bool CVunEditInt::GetIntChecked(int& value) {
    if (!IsValid()) {
        return RefuseInput(*this, Msg::NumberOutOfRange, m_minimum, m_maximum);
    }
    value = GetInt();
    return true;
}

void CVunEditInt::stepBy(int steps) {
    // The sum needs 64 bits, as 2147483647 + 1 would overflow an int. In a range of 1 to 10, a
    // typed 50 steps down to 49 and is then cut to 10.
    const std::int64_t raised = std::max<std::int64_t>(std::int64_t{GetInt()} + steps, m_minimum);
    SetInt(static_cast<int>(std::min<std::int64_t>(raised, m_maximum)));
    m_edit->setModified(true);
    m_edit->selectAll();
}

QAbstractSpinBox::StepEnabled CVunEditInt::stepEnabled() const {
    StepEnabled directions = StepNone;
    if (!isReadOnly() && buttonSymbols() != NoButtons) {
        directions.setFlag(StepUpEnabled, GetInt() < m_maximum);
        directions.setFlag(StepDownEnabled, GetInt() > m_minimum);
    }
    return directions;
}

void CVunEditInt::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // A typed 0 becomes an empty field once the focus leaves. An invalid text stays as it is, for
    // the user to correct.
    if (m_zeroAsEmpty && IsValid() && GetInt() == 0) {
        SetInt(0);
    }
}

QSize CVunEditInt::sizeHint() const {
    ensurePolished();
    // A range of 0 to 99999 gives 5, hence a width of 7 digits; 0 to 9 is raised to 3, hence 5.
    const int digits = std::max({chain(m_minimum).Len(), chain(m_maximum).Len(), 3});
    const QSize contents(fontMetrics().horizontalAdvance('0') * (digits + 2), m_edit->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this);
}

namespace {

int SpinMaximum(int maximum) {
    return maximum != 0 ? maximum : 32767;
}

}  // namespace

CVunEditInt* VunSpinEditCreate(int minimum, int maximum, bool zeroAsEmpty) {
    return new CVunEditInt(minimum, SpinMaximum(maximum), zeroAsEmpty);
}

void VunSpinEditSetRange(CVunEditInt& edit, int minimum, int maximum) {
    edit.SetRange(minimum, SpinMaximum(maximum));
}
