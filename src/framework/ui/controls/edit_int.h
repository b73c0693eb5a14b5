// A field for a whole number in a range, with or without spin buttons.
#pragma once

#include <QAbstractSpinBox>

class CVunEdit;

// A number outside the range can be typed; it is refused, with a message, when the dialog reads it.
class CVunEditInt : public QAbstractSpinBox {
    Q_OBJECT

public:
    // With `zeroAsEmpty`, 0 is an empty field and is valid whatever the range.
    CVunEditInt(int minimum, int maximum, bool zeroAsEmpty = false, bool withSpin = true, QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    void SetMaxDigits(int count);
    void SetInt(int value);
    int GetInt() const;
    bool IsValid() const;
    // For a dialog's OK: an invalid field names its range in a message, takes the focus and leaves `value` alone.
    bool GetIntChecked(int& value);

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Typed, stepped or set.
    void ValueChanged(int value);

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CVunEdit* m_edit;
    int m_minimum = 0;
    int m_maximum = 0;
    bool m_zeroAsEmpty;
};

// A field with spin buttons; a maximum of 0 stands for 32767.
CVunEditInt* VunSpinEditCreate(int minimum, int maximum, bool zeroAsEmpty = false);
void VunSpinEditSetRange(CVunEditInt& edit, int minimum, int maximum);
