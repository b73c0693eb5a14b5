/*
 * Guards the text at three points. keyPressEvent refuses single characters, ChangeGuard checks
 * length and letter case of each change, and focusOutEvent applies the default or beeps. Character
 * rules and expressions come from the checker base class, and a pasted text meets them only when
 * the focus leaves or GetCheckedText is called.
 */
#include "framework/ui/controls/edit.h"

#include <QKeyEvent>
#include <QValidator>

#include "framework/ui/qt_text.h"
#include "platform/host/host.h"
#include "platform/os/code_page.h"

// Sees every change, be it typed, pasted or dropped, before anyone else hears of it.
class CVunEdit::ChangeGuard : public QValidator {
public:
    explicit ChangeGuard(CVunEdit& edit) : QValidator(&edit), m_edit(edit) {}

    // The result is Acceptable even for a refused change: the refusal lies in putting the kept
    // text back through the reference.
    State validate(QString& text, int& cursor) const override {
        // A text that the program sets leaves the field unmodified, and is taken as it is.
        if (m_edit.isModified() && text != m_kept) {
            const auto length = static_cast<int>(text.size());
            const auto keptLength = static_cast<int>(m_kept.size());
            if (m_edit.IsLengthAcceptable(keptLength, length)) {
                text = m_edit.InLetterCase(text);
            } else {
                CurrentHost().Beep();
                // Puts the cursor back to where the insertion began: with "abcd" kept and "xyz"
                // pasted after the "a", 4 - (7 - 4) gives 1.
                cursor = std::max(0, cursor - (length - keptLength));
                text = m_kept;
            }
        }
        // Texts set by the program are kept too, as the state that the next refused change falls
        // back to.
        m_kept = text;
        return Acceptable;
    }

private:
    CVunEdit& m_edit;
    mutable QString m_kept;
};

CVunEdit::CVunEdit(std::string_view text, int maxLength, QWidget* parent) : QLineEdit(parent) {
    // The field owns the guard. It is installed before the first text, so that it knows that text.
    setValidator(new ChangeGuard(*this));
    SetMaxLength(maxLength);
    SetText(text);
}

void CVunEdit::SetWidthInChars(int count) {
    m_widthInChars = count;
    updateGeometry();
}

void CVunEdit::SetText(std::string_view text) {
    setText(ToQString(text));
}

chain CVunEdit::GetText() const {
    return ToChain(text());
}

chain CVunEdit::GetNormalizedText() {
    chain text = GetText();
    if (ApplyDefault(text)) {
        SetText(text);
        // Setting a text clears the modified flag, but a default filled in here counts as a
        // change.
        setModified(true);
    }
    return text;
}

bool CVunEdit::GetCheckedText(chain& text) {
    text = GetNormalizedText();
    if (!IsValid(text)) {
        setFocus();
        return false;
    }
    return true;
}

QSize CVunEdit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    if (m_widthInChars > 0) {
        const QFontMetrics metrics = fontMetrics();
        // With digits 8 wide and a font 16 high, 10 characters ask for 96 pixels.
        size.setWidth(metrics.horizontalAdvance('0') * m_widthInChars + metrics.height());
    }
    return size;
}

QSize CVunEdit::minimumSizeHint() const {
    return m_widthInChars > 0 ? sizeHint() : QLineEdit::minimumSizeHint();
}

QString CVunEdit::InLetterCase(const QString& text) const {
    if (m_letterCase == LetterCase::AsTyped) {
        return text;
    }
    return ToQString(m_letterCase == LetterCase::Upper ? AnsiUpper(ToChain(text)) : AnsiLower(ToChain(text)));
}

void CVunEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool isCommand = event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    // The character is judged in the case it will get, so "a" passes a rule of capitals in an
    // Upper field. Backspace and the like are not printable and go straight to Qt.
    if (!isCommand && !typed.isEmpty() && typed.front().isPrint() &&
        !std::ranges::all_of(ToChain(InLetterCase(typed)), [this](char c) { return IsCharAllowed(c); })) {
        CurrentHost().Beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CVunEdit::focusOutEvent(QFocusEvent* event) {
    if (IsValid(GetText())) {
        GetNormalizedText();
    } else if (BeepsOnInvalid()) {
        CurrentHost().Beep();
    }
    QLineEdit::focusOutEvent(event);
}
