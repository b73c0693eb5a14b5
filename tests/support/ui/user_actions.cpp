/*
 * Finds controls by their visible text and works them with synthetic mouse and key events. Button,
 * Field and Action compare texts through AsSeen and throw when nothing matches; Button and Field
 * also bring a hidden control to the front. Click and Type then send events to the widget, and
 * ShownText gathers what a dialog says.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <stdexcept>

#include "framework/ui/dialogs/dialog.h"
#include "support/ui/ui_test.h"

namespace test {

namespace {

// Cuts the shortcut behind the tab, single "&" marks and a trailing ellipsis or colon:
// "&Open...\tCtrl+O" becomes "Open", and "A && B" becomes "A & B".
QString AsSeen(const QString& text) {
    return text.section('\t', 0, 0).remove(QRegularExpression(R"(&(?!&)|(\.\.\.|…|:)\s*$)")).trimmed();
}

// Of several with the same text, one that can be seen is preferred.
template <class Widget>
Widget* FindByText(QWidget& window, const QString& text) {
    Widget* found = nullptr;
    for (Widget* widget : window.findChildren<Widget*>()) {
        // The first match is kept unless it is hidden and a later one is visible.
        if (AsSeen(widget->text()) == AsSeen(text) && (!found || (widget->isVisible() && !found->isVisible()))) {
            found = widget;
        }
    }
    return found;
}

template <class Widget>
Widget& InFront(Widget* widget, const QString& text) {
    if (!widget) {
        throw std::runtime_error("no control \"" + text.toStdString() + '"');
    }
    // A control on a page behind is not visible until it is given the focus.
    if (!widget->isVisible()) {
        FocusControl(*widget);
    }
    return *widget;
}

}  // namespace

void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    // A list or dialog that has just closed may still have its own activation in the queue.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

QAbstractButton& Button(QWidget& window, const QString& text) {
    return InFront(FindByText<QAbstractButton>(window, text), text);
}

QWidget& Field(QWidget& window, const QString& label) {
    const QLabel* caption = FindByText<QLabel>(window, label);
    // A label without a buddy counts as no match, and the text is then tried as an object name.
    return InFront(caption && caption->buddy() ? caption->buddy() : window.findChild<QWidget*>(label), label);
}

QAction& Action(QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>()) {
        // An entry that opens a submenu is passed over, since it is no command.
        if (AsSeen(action->text()) == AsSeen(text) && !action->menu()) {
            return *action;
        }
    }
    throw std::runtime_error("no command \"" + text.toStdString() + '"');
}

void Click(QWidget& window, const QString& button) {
    QAbstractButton& target = Button(window, button);
    // A disabled button ignores the click, so the test is told here.
    EXPECT_TRUE(target.isEnabled()) << button.toStdString();
    // A stretched check box takes clicks on its left part only.
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(std::min(8, target.width() / 2), target.height() / 2));
}

void Type(QWidget& field, const QString& text) {
    field.setFocus();
    // Selects all and deletes it, so the new text replaces the old; an empty text just clears the
    // field.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Delete);
    for (const QChar c : text) {
        // The key code comes from the capital letter and the text from the character itself: "ä"
        // is sent as key 0xC4, which is Qt::Key_Adiaeresis, with the text "ä".
        QTest::sendKeyEvent(QTest::Click, &field, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), {});
    }
}

QString ShownText(const QWidget& window) {
    QStringList lines{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Child dialogs are also descendants of the window; their labels belong to another window
        // and are left out.
        if (label->window() == window.window() && !label->text().isEmpty()) {
            lines << label->text();
        }
    }
    return lines.join('\n');
}

}  // namespace test
