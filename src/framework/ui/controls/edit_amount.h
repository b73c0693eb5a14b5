// A field for an amount with a decimal comma.
#pragma once

#include <QLabel>
#include <QPointer>
#include <optional>

#include "framework/ui/controls/edit.h"

class CVunEditDoubleSpace : public CVunEdit {
public:
    struct Options {
        int decimals = 2;
        bool emptyAllowed = false;
        bool showMessages = true;        // otherwise an invalid text is dropped and the value stays
        QPointer<QLabel> messageWindow;  // shows what is wrong when the field loses the focus
        int maxIntegerDigits = -1;       // -1: no limit
    };

    explicit CVunEditDoubleSpace(const Options& options, QWidget* parent = nullptr);

    // Stores and shows the amount; nothing is an empty field.
    void SetValue(std::optional<double> value);
    // For a dialog's OK: takes the text as the value. False, after a message, keeps the dialog open.
    bool UpdateValue();
    double GetValue() const { return m_value.value_or(0); }
    std::optional<double> GetAmount() const { return m_value; }

    // On success the text is rewritten with all its decimals; otherwise `message` says what is wrong.
    bool Parse(chain& text, std::optional<double>& value, chain& message) const;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    Options m_options;
    std::optional<double> m_value;
};
