// How logic reaches the user without knowing whether there is a window, a console or a test. Texts are ANSI.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class MessageIcon { None, Error, Question, Warning, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

// None: no box was shown.
enum class MessageAnswer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageStyle {
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool secondButtonIsDefault = false;

    // What the Enter key would answer.
    MessageAnswer DefaultAnswer() const;
};

struct HostMessage {
    std::string text;
    std::string caption;  // empty: the name of the application
    MessageStyle style;
};

// The outcome of a warning with Yes, No and the check box "Diese Warnung nicht mehr anzeigen."
struct WarningAnswer {
    bool yes = true;
    bool doNotShowAgain = false;
};

// Text is ANSI with CR LF line ends; the others are bytes.
enum class ClipboardFormat { Text, RichText, GridRecords };

// Rows of texts to pick one from. The widths of the columns are relative.
struct HostTable {
    struct Column {
        std::string title;
        int width = 1;
    };

    std::string caption;
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
};

// A host that has no means for something leaves it undone.
class Host {
public:
    virtual ~Host() = default;

    virtual MessageAnswer ShowMessage(const HostMessage& message) = 0;
    virtual WarningAnswer ShowSuppressibleWarning(std::string_view text, MessageIcon icon);

    // Progress displays and wait cursors may nest. Use them through Progress and WaitCursor.
    virtual void BeginProgress(std::string_view /*text*/) {}
    virtual void ShowProgress(int /*percent*/) {}
    virtual void EndProgress() {}
    virtual void BeginWait() {}
    virtual void EndWait() {}

    // Whether the user has pressed Esc since the last call.
    virtual bool EscapePressed() { return false; }

    virtual void ShowStatus(std::string_view /*text*/) {}
    virtual void Beep() {}

    virtual std::optional<std::string> ReadClipboard(ClipboardFormat /*format*/) { return std::nullopt; }
    // Replaces what the clipboard holds, or with `add` offers it in one more format.
    virtual bool WriteClipboard(ClipboardFormat /*format*/, std::string_view /*data*/, bool /*add*/) { return false; }

    // The row that the user picked, with the first one offered; nothing when the user cancels.
    virtual std::optional<std::size_t> ChooseRow(const HostTable& /*table*/) { return std::nullopt; }
};

// The host of the process: the console, unless a HostScope is open.
Host& CurrentHost();

// Makes a host the current one while it lives.
class HostScope {
public:
    explicit HostScope(Host& host);
    ~HostScope();
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

private:
    Host* m_previous;
};

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() { m_host.BeginWait(); }
    ~WaitCursor() { m_host.EndWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Host& m_host = CurrentHost();
};
