// A one-line edit field that keeps to the rules of its checker.
#pragma once

#include <QLineEdit>

#include "framework/ui/controls/edit_checker.h"

// A refused character or a change that makes the text too long beeps and leaves the text as it was.
class CVunEdit : public QLineEdit, public CVunEditChecker {
public:
    enum class LetterCase { AsTyped, Upper, Lower };

    explicit CVunEdit(std::string_view text = {}, int maxLength = 0, QWidget* parent = nullptr);

    void SetLetterCase(LetterCase letterCase) { m_letterCase = letterCase; }
    // Asks the layout for room for about that many characters, in place of Qt's 17.
    void SetWidthInChars(int count);

    void SetText(std::string_view text);
    chain GetText() const;
    // An empty field gets its default text first.
    chain GetNormalizedText();
    // An invalid text takes the focus and gives false.
    bool GetCheckedText(chain& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class ChangeGuard;

    QString InLetterCase(const QString& text) const;

    LetterCase m_letterCase = LetterCase::AsTyped;
    int m_widthInChars = 0;
};
