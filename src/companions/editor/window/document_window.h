// A document of the editor: one text file in a window of its own, in the ANSI or the OEM code page.
#pragma once

#include <QMdiSubWindow>
#include <QTextEdit>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "companions/editor/text_file.h"
#include "platform/host/host.h"

struct SearchRecord {
    static constexpr int kMaxLength = 127;

    QString text;
    QString replacement;
    bool matchCase = false;
    // Set until the first search and after each one that found nothing: the next "find again" does nothing.
    bool foundNothing = true;
};

// Character attribute bits and paragraph alignments as the commands number them.
enum CharAttribute : unsigned {
    kBold = 1,
    kUnderline = 2,
    kItalic = 4,
    kStrikeOut = 8,
    kSubscript = 0x10,
    kSuperscript = 0x20,
};
enum class Alignment { Left = 0, Right = 1, Center = 2, Justify = 3 };

// The text control. The editor's own keys come before the control's, such as Ctrl+Z for centring.
class EditorControl : public QTextEdit {
public:
    EditorControl();

    std::function<void()> gotFocus;

private:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class DocumentWindow : public QMdiSubWindow {
public:
    struct Events {
        std::function<void(DocumentWindow&)> caretMoved;
        std::function<void(DocumentWindow&)> gotFocus;
    };

    DocumentWindow(const QFont& font, Events events);

    EditorControl& Control() const { return *m_control; }
    bool IsUntitled() const { return m_untitled; }
    DisplayMode Mode() const { return m_mode; }
    const std::filesystem::path& Path() const { return m_path; }
    QString Caption() const { return windowTitle(); }
    SearchRecord& Search() { return m_search; }
    unsigned Attributes() const { return m_attributes; }

    // The window takes the file's name and mode only when it could be read or written; a file read takes the
    // font of the settings, so a document loaded again shows the font chosen since.
    bool Load(const std::filesystem::path& path, DisplayMode mode, const QFont& font);
    // The window is the file's from now on, whether or not it could be read.
    void Name(const std::filesystem::path& path, DisplayMode mode);
    bool Save();
    bool SaveAs(const std::filesystem::path& path, DisplayMode mode);
    // At the caret. A document without a name takes that of the file, and still asks for one when it is saved.
    bool InsertFile(const std::filesystem::path& path);
    // True once for each change of the file since it was last read or written here.
    bool HasFileChanged();

    // Yes saves (one without a name through `saveAs`), No goes on, Cancel refuses.
    bool QuerySaveChanges(const std::function<bool(DocumentWindow&)>& saveAs);
    // Closes without asking; the question has been answered.
    void CloseWithoutAsking();

    void ApplyFont(const QFont& font);
    void ToggleAttribute(CharAttribute bit);
    void SetAlignment(Alignment alignment);
    // Selects the next match after the caret. Messages for a text that is not found or cannot be searched.
    bool FindNext();
    // Replaces the selection when it is a match, then finds the next one.
    bool ReplaceAndFindNext();
    int ReplaceAll();

    struct Position {
        int column;  // from 1
        int line;
        int page;
        int pages;
    };
    Position CaretPosition() const;

    std::function<bool(DocumentWindow&)> saveAs;  // for the question when the window is closed

private:
    void closeEvent(QCloseEvent* event) override;
    void TakeName(const std::filesystem::path& path, DisplayMode mode);
    void ReadAttributes();
    bool IsMatch(const QTextCursor& cursor) const;

    EditorControl* m_control;
    Events m_events;
    bool m_untitled = true;
    bool m_asked = false;
    unsigned m_attributes = 0;
    Alignment m_alignment = Alignment::Left;
    SearchRecord m_search;
    DisplayMode m_mode = DisplayMode::Ansi;
    std::filesystem::path m_path;
    std::int64_t m_modified = 0;
    bool m_crLf = true;
};

// A box with the editor's caption. Texts are ANSI.
MessageAnswer ShowEditorMessage(std::string_view text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok);
