// The host of a program with windows: message boxes, progress in the status bar, Esc, wait cursor and clipboard.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/host/host.h"

class CVunStatusBarProgress;

// Is the current host while it lives; create it after the QApplication.
//
// When an operation has kept the event loop waiting for a tenth of a second, a poll for Esc or a step of progress lets
// the windows paint; ShowWindowsNow does so at once. Input, drops, closing, timers and sockets are held off meanwhile,
// so that no command starts inside another. Queued calls do arrive: drive a long run from a QTimer object, not from
// QTimer::singleShot(0, …).
class QtHost : public Host, private QObject {
public:
    QtHost();
    ~QtHost() override;

    // The window whose status bar shows progress and status texts; null for none.
    void SetMainWindow(QMainWindow* window) { m_window = window; }

    MessageAnswer ShowMessage(const HostMessage& message) override;
    WarningAnswer ShowSuppressibleWarning(std::string_view text, MessageIcon icon) override;
    void BeginProgress(std::string_view text) override;
    void ShowProgress(int percent) override;
    void EndProgress() override;
    void BeginWait() override;
    void EndWait() override;
    bool EscapePressed() override;
    void ShowStatus(std::string_view text) override;
    void Beep() override;
    std::optional<std::string> ReadClipboard(ClipboardFormat format) override;
    bool WriteClipboard(ClipboardFormat format, std::string_view data, bool add) override;
    std::optional<std::size_t> ChooseRow(const HostTable& table) override;

    // The next pump waits a whole patience from now, as at the start of a command. For what follows the building of
    // the window at the start, such as opening the file that the command line names: its first page can then reach
    // the screen in the window's first paint, without an empty window painted before it.
    void RestartPatience() { m_nextPump = Clock::now() + kPatience; }

    // Puts the windows on the screen as they are now, inside an operation: for the first page of a file, which the
    // user can read while the rest is loaded.
    void ShowWindowsNow();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kPatience{100};  // shorter operations show no bar and handle no events

    struct Operation {
        QString text;
        int percent = 0;
    };

    bool eventFilter(QObject* receiver, QEvent* event) override;
    void KeepWindowsAlive();
    void PumpEvents(void (*process)());
    void UpdateProgressDisplay();

    QPointer<QMainWindow> m_window;
    QPointer<CVunStatusBarProgress> m_display;
    std::vector<Operation> m_progress;  // the innermost last
    Clock::time_point m_progressVisibleFrom;
    Clock::time_point m_nextPump;
    int m_waitDepth = 0;
    bool m_pumping = false;
    bool m_escape = false;
    HostScope m_scope{*this};
};

// ShowWindowsNow of the current host, where that is the windows' host.
void ShowWindowsNow();

// Puts a wait cursor aside while it lives, for a question inside a long operation.
class ArrowCursor {
public:
    ArrowCursor();
    ~ArrowCursor();
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;

private:
    bool m_replacesWait;
};

// The window that a new dialog belongs to: the modal dialog on top, else the active or the main window. May be null.
QWidget* DialogParent();
