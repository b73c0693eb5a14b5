// Tests with real windows, drawn off screen.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/qt_host.h"

// Lets GoogleTest print Qt's strings.
void PrintTo(const QString& text, std::ostream* stream);

namespace test {

// Starts Qt once per process. UiSession does it for you.
void StartQt();

// A Qt host, and a user who deals with modal dialogs in the order in which they are expected:
//
//     ui.OnDialog([](QDialog& dialog) { test::Type(test::Field(dialog, "Name:"), "x"); test::Click(dialog, "OK"); });
//     ui.OnMessage("nicht leer", "OK");
//     action->trigger();
//
// A step may itself open the dialog of the next one, but must close its own. A dialog that nobody expects is cancelled
// and fails the test, as does a step that is left over, so that a test never hangs. Every dialog's layout is checked.
class UiSession {
public:
    UiSession();
    ~UiSession();

    QtHost& Host() { return *m_host; }

    void OnDialog(std::function<void(QDialog&)> step);
    // Expects a dialog that shows `part` somewhere, and presses the button.
    void OnMessage(const QString& part, const QString& button = "OK");
    // Expects a file dialog, and chooses that file.
    void OnFileDialog(const std::string& path);
    // A modal window of that title, such as the progress of a run, is left alone.
    void IgnoreDialog(const QString& title) { m_ignored << title; }
    bool AllDialogsSeen() const { return m_steps.empty(); }

private:
    void ServeSoon();
    void ServeDialog();

    std::unique_ptr<QtHost> m_host;
    std::deque<std::function<void(QDialog&)>> m_steps;
    QList<QDialog*> m_serving;
    QStringList m_ignored;
    std::unique_ptr<QObject> m_context;  // of the timers
};

// A fixture with a session.
class UiTest : public testing::Test {
protected:
    UiSession ui;
};

// Shows the window, activates it and waits for both.
void Show(QWidget& window);

// Controls are found by the text that the user sees, without "&"; one on a page behind is brought to the front. These
// throw when there is none, which fails the test.
QAbstractButton& Button(QWidget& window, const QString& text);
// The buddy of that label, or else the widget with that object name.
QWidget& Field(QWidget& window, const QString& label);
template <class Widget>
Widget& Field(QWidget& window, const QString& label) {
    return dynamic_cast<Widget&>(Field(window, label));
}
// A menu item or tool button, without its "…" and its shortcut.
QAction& Action(QWidget& window, const QString& text);

void Click(QWidget& window, const QString& button);
// Replaces the text of a field by typing; umlauts work too.
void Type(QWidget& field, const QString& text);

// The title and all labels, a line each.
QString ShownText(const QWidget& window);

// Texts that are clipped, controls that overlap or stick out, on all pages of a window that is shown. Empty when sound.
std::vector<std::string> LayoutFaults(QWidget& window);

}  // namespace test
