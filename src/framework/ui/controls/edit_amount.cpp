/*
 * Parse does the work for both ways out of the field. UpdateValue stores its result in m_value,
 * while focusOutEvent only tidies the text or shows the message. After typing, GetValue therefore
 * gives the old amount until UpdateValue has run.
 */
#include "framework/ui/controls/edit_amount.h"

#include <QFocusEvent>

#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/ui_texts.h"

CVunEditDoubleSpace::CVunEditDoubleSpace(const Options& options, QWidget* parent)
    : CVunEdit({}, 0, parent), m_options(options) {
    SetCharRule("0123456789,-");
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValue(options.emptyAllowed ? std::nullopt : std::optional(0.0));
}

void CVunEditDoubleSpace::SetValue(std::optional<double> value) {
    m_value = value;
    SetText(value ? chain(*value, m_options.decimals, kNumberGerman) : chain());
}

bool CVunEditDoubleSpace::UpdateValue() {
    chain text = GetText();
    chain message;
    // Parse writes the value only on success, so with messages off a refused text leaves the old
    // amount and still lets the dialog close.
    if (Parse(text, m_value, message) || !m_options.showMessages) {
        return true;
    }
    return RefuseInput(*this, Msg::Verbatim, message);
}

bool CVunEditDoubleSpace::Parse(chain& text, std::optional<double>& value, chain& message) const {
    const auto refuse = [&](TextId reason, std::string_view part = {}) {
        message = reason;
        message.Percent(1) = part;
        return false;
    };
    if (text.IsEmpty()) {
        if (!m_options.emptyAllowed) {
            return refuse(UiMsg::AmountEmpty);
        }
        value.reset();
        return true;
    }
    // Pasting gets past the character rule. Without a comma, a point is the decimal separator and is checked as the
    // comma is: "1.5" is 1,50, while "1.500" has too many decimals and "1.234,5" no place at all.
    const char separator = text.Find(',') < 0 && text.Find('.') >= 0 ? '.' : ',';
    // Only this copy gets the comma, so a message quotes the text as it was entered.
    chain checked = text;
    if (separator == '.') {
        checked.CharReplace('.', ',');
    }
    if (!IsValid(checked)) {
        return refuse(UiMsg::AmountInvalid, text);
    }

    // "-12,5" is taken apart into the sign, "12" and "5".
    const bool negative = text.Left() == '-';
    const chain digits = text.Mid(negative ? 1 : 0);
    const int comma = digits.Find(separator);
    const chain whole = comma < 0 ? digits : digits.Left(comma);
    const chain fraction = comma < 0 ? chain() : digits.Mid(comma + 1);
    // The leading minus is already cut off, so this finds "5-" and "--5".
    if (digits.Find('-') >= 0) {
        return refuse(UiMsg::AmountMisplacedMinus);
    }
    if (m_options.maxIntegerDigits >= 0 && whole.Len() > m_options.maxIntegerDigits) {
        return refuse(UiMsg::AmountTooManyDigits, whole);
    }
    // Must come before the count of decimals, or "1,2,3" with its rest "2,3" would be refused for
    // too many decimals.
    if (fraction.Find(separator) >= 0) {
        return refuse(UiMsg::AmountTooManyCommas, digits);
    }
    if (fraction.Len() > m_options.decimals) {
        return refuse(UiMsg::AmountTooManyDecimals, digits);
    }
    // The zero in front gives ",5" a whole part: it is read as "0.5". The sign is applied
    // afterwards, so "-12,5" becomes -12.5 and is shown as "-12,50".
    value = LeadingDouble('0' + whole + '.' + fraction) * (negative ? -1 : 1);
    text = chain(*value, m_options.decimals, kNumberGerman);
    return true;
}

void CVunEditDoubleSpace::focusOutEvent(QFocusEvent* event) {
    // The base class goes first, as it may fill in a default text that is then parsed here.
    CVunEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) {
        return;  // the field's own context menu
    }
    chain text = GetText();
    // A local value: losing the focus must not change the stored amount.
    std::optional<double> value;
    chain message;
    if (Parse(text, value, message)) {
        SetText(text);
    } else if (!m_options.showMessages) {
        clear();
    }
    if (m_options.showMessages && m_options.messageWindow && !message.IsEmpty()) {
        m_options.messageWindow->setText(ToQString(message));
    }
}
