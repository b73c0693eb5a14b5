// A label that shows its text as it stands, never as HTML, and can be a link.
#pragma once

#include <QLabel>

#include "base/texts/text_table.h"

class CVunLabel : public QLabel {
public:
    // With a buddy, "&" marks the key that leads to it.
    explicit CVunLabel(const QString& text = {}, QWidget* buddy = nullptr);
    explicit CVunLabel(TextId text, QWidget* buddy = nullptr);

    CVunLabel& SetBold(bool on = true);
    CVunLabel& SetItalic(bool on = true);
    CVunLabel& SetUnderline(bool on = true);
    CVunLabel& SetFontScale(double factor);
    CVunLabel& SetTextColor(const QColor& color);
    CVunLabel& SetIcon(const QIcon& icon, int size = 32);
    // Underlined and blue, red under the mouse; a click or the space bar has the desktop open the target.
    CVunLabel& SetLink(const QString& target);
    const QString& Link() const { return m_link; }

protected:
    bool event(QEvent* event) override;

private:
    QString m_link;
};

// Has the desktop open a web or mail address, and says so when that fails.
void OpenLink(const QString& target);
