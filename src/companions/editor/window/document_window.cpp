/*
 * Runs one document window: its text control, its file on disk, its character formats and its
 * searches. A file passes through the text decoder into the control and back, and the window takes
 * over path, mode and time stamp along the way. Caret and focus changes go out through the two
 * event callbacks, which are called without a test and so must both be set. Closing asks about
 * unsaved changes unless the owner has announced that this is settled.
 */
#include "companions/editor/window/document_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>

#include "base/files/file_system.h"
#include "base/texts/texts.h"
#include "companions/editor/editor_texts.h"
#include "framework/ui/qt_text.h"

namespace {

constexpr QChar kPageBreak(0x0C);

// The keys of the editor's commands, which the control would otherwise take for its own.
constexpr QKeyCombination kEditorKeys[] = {
    Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_U, Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_T,
    Qt::CTRL | Qt::Key_H, Qt::CTRL | Qt::Key_L, Qt::CTRL | Qt::Key_R, Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_B,
};

void FailWithMessage(TextId message) {
    ShowEditorMessage(VunResText(message), MessageIcon::Warning);
}

}  // namespace

MessageAnswer ShowEditorMessage(std::string_view text, MessageIcon icon, MessageButtons buttons) {
    return CurrentHost().ShowMessage({.text = std::string(text),
                                      .caption = std::string(VunResText(EditMsg::ApplicationName)),
                                      .style = {.icon = icon, .buttons = buttons}});
}

EditorControl::EditorControl() {
    setAcceptRichText(false);
    setLineWrapMode(NoWrap);
    setFrameShape(QFrame::NoFrame);
    // The window area takes Ctrl+Tab for itself before any of its windows sees it; here it is a tab.
    QApplication::instance()->installEventFilter(this);
}

// Installed on the application, the filter sees the events of every object, so it must first check
// that the key is meant for this control. Returning true ends the delivery; the tab replaces a
// selection if there is one.
bool EditorControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->keyCombination() == (Qt::CTRL | Qt::Key_Tab)) {
        insertPlainText("\t");
        return true;
    }
    return QTextEdit::eventFilter(watched, event);
}

// Qt sends ShortcutOverride before the key press, and a widget that accepts it gets the key as
// ordinary input. Ignoring it here, without asking QTextEdit, leaves the key to the shortcuts:
// Ctrl+Z would otherwise undo.
bool EditorControl::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto combination = static_cast<QKeyEvent*>(event)->keyCombination();
        if (std::ranges::find(kEditorKeys, combination) != std::end(kEditorKeys)) {
            event->ignore();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void EditorControl::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (gotFocus) {
        gotFocus();
    }
}

DocumentWindow::DocumentWindow(const QFont& font, Events events)
    : m_control(new EditorControl), m_events(std::move(events)) {
    // Closing deletes the window, so a pointer kept elsewhere is not valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_control);
    setWindowTitle(UiText(EditMsg::Untitled));
    ApplyFont(font);
    m_control->gotFocus = [this] { m_events.gotFocus(*this); };
    connect(m_control, &QTextEdit::cursorPositionChanged, this, [this] {
        // Read first, so that the receiver of the event finds the attributes of the new caret
        // position.
        ReadAttributes();
        m_events.caretMoved(*this);
    });
}

bool DocumentWindow::Load(const std::filesystem::path& path, DisplayMode mode, const QFont& font) {
    // Taken before the read: if the file is changed while it is being read, the older time is kept
    // and HasFileChanged still reports the change.
    const std::int64_t modified = VunFileTimeGet(path);
    const auto text = ReadTextFile(path, mode);
    if (!text) {
        FailWithMessage(EditMsg::CannotRead);
        return false;
    }
    ApplyFont(font);
    m_control->setPlainText(text->text);
    m_crLf = text->crLf;
    m_modified = modified;
    TakeName(path, mode);
    m_untitled = false;
    return true;
}

// Leaves text and line-end flag alone. As the window no longer counts as untitled, Save writes to
// this path without a dialog.
void DocumentWindow::Name(const std::filesystem::path& path, DisplayMode mode) {
    TakeName(path, mode);
    m_untitled = false;
    m_modified = VunFileTimeGet(path);
}

bool DocumentWindow::Save() {
    return SaveAs(m_path, m_mode);
}

// Path, mode and modified flag change only after the write succeeded. After a failure the document
// still counts as changed, and closing it asks again.
bool DocumentWindow::SaveAs(const std::filesystem::path& path, DisplayMode mode) {
    if (!WriteTextFile(path, {m_control->toPlainText(), m_crLf}, mode)) {
        FailWithMessage(EditMsg::CannotWrite);
        return false;
    }
    // Read after the write, so that the window's own saving is not taken for a change from
    // outside.
    m_modified = VunFileTimeGet(path);
    m_control->document()->setModified(false);
    TakeName(path, mode);
    m_untitled = false;
    return true;
}

bool DocumentWindow::InsertFile(const std::filesystem::path& path) {
    const auto text = ReadTextFile(path, m_mode);
    if (!text) {
        FailWithMessage(EditMsg::CannotRead);
        return false;
    }
    // The file is decoded in this document's mode, and its own kind of line end is not taken over.
    // A selection is replaced.
    m_control->insertPlainText(text->text);
    m_control->document()->setModified(true);
    // Only the first file inserted lends its name, as the path is no longer empty afterwards. The
    // window stays untitled, so the path alone does not show that the document belongs to that
    // file.
    if (m_untitled && m_path.empty()) {
        TakeName(path, m_mode);
    }
    return true;
}

void DocumentWindow::TakeName(const std::filesystem::path& path, DisplayMode mode) {
    m_path = path;
    m_mode = mode;
    setWindowTitle(PathToQString(path.filename()));
    m_events.caretMoved(*this);
}

bool DocumentWindow::HasFileChanged() {
    if (m_untitled) {
        return false;
    }
    const std::int64_t modified = VunFileTimeGet(m_path);
    // The new time is stored by the very act of asking. With 100 stored and 120 on disk the first
    // call gives true and the second false, so call it only where the answer is used. Comparing
    // for inequality also catches a file replaced by an older one.
    return modified != std::exchange(m_modified, modified);
}

bool DocumentWindow::QuerySaveChanges(const std::function<bool(DocumentWindow&)>& saveAsDialog) {
    if (!m_control->document()->isModified()) {
        return true;
    }
    const chain caption = ToChain(Caption()).Left(63);
    switch (ShowEditorMessage(VunResChainArgGet(EditMsg::SaveChanges, caption), MessageIcon::Question,
                              MessageButtons::YesNoCancel)) {
        // A save that fails or is cancelled gives false as well, which keeps the window open.
        case MessageAnswer::Yes: return m_untitled ? saveAsDialog(*this) : Save();
        case MessageAnswer::No: return true;
        default: return false;
    }
}

void DocumentWindow::CloseWithoutAsking() {
    m_asked = true;
    close();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    // The flag holds for one close only and is reset here. A window whose saveAs is not set closes
    // without a question.
    if (!std::exchange(m_asked, false) && saveAs && !QuerySaveChanges(saveAs)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void DocumentWindow::ApplyFont(const QFont& font) {
    m_control->document()->setDefaultFont(font);
    m_control->setFont(font);
}

void DocumentWindow::ReadAttributes() {
    const QTextCharFormat format = m_control->currentCharFormat();
    const auto bit = [](bool on, CharAttribute attribute) { return on ? static_cast<unsigned>(attribute) : 0U; };
    const auto vertical = format.verticalAlignment();
    // Weights above Bold also count as bold.
    m_attributes = bit(format.fontWeight() >= QFont::Bold, kBold) | bit(format.fontUnderline(), kUnderline) |
                   bit(format.fontItalic(), kItalic) | bit(format.fontStrikeOut(), kStrikeOut) |
                   bit(vertical == QTextCharFormat::AlignSubScript, kSubscript) |
                   bit(vertical == QTextCharFormat::AlignSuperScript, kSuperscript);
}

void DocumentWindow::ToggleAttribute(CharAttribute bit) {
    m_attributes ^= bit;
    if (bit == kSubscript || bit == kSuperscript) {
        // Subscript and superscript exclude each other. From 0x11 (bold, subscript), toggling
        // superscript gives 0x31, and clearing the other bit leaves 0x21.
        m_attributes &= ~((kSubscript | kSuperscript) & ~bit);
    }
    QTextCharFormat format;
    // Each property is set, also those that are off, because a merge leaves alone what the format
    // does not mention; bold could then never be taken away.
    format.setFontWeight((m_attributes & kBold) != 0 ? QFont::Bold : QFont::Normal);
    format.setFontUnderline((m_attributes & kUnderline) != 0);
    format.setFontItalic((m_attributes & kItalic) != 0);
    format.setFontStrikeOut((m_attributes & kStrikeOut) != 0);
    format.setVerticalAlignment((m_attributes & kSubscript) != 0     ? QTextCharFormat::AlignSubScript
                                : (m_attributes & kSuperscript) != 0 ? QTextCharFormat::AlignSuperScript
                                                                     : QTextCharFormat::AlignNormal);
    // ReadAttributes overwrites m_attributes whenever the control reports a caret change.
    // Restoring the copy makes the toggled bits the ones that stand after the merge.
    const unsigned kept = m_attributes;
    m_control->mergeCurrentCharFormat(format);
    m_attributes = kept;
}

void DocumentWindow::SetAlignment(Alignment alignment) {
    constexpr Qt::Alignment kQtAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    m_alignment = alignment;
    // The enum value is the index, so the table must keep the order of Alignment.
    m_control->setAlignment(kQtAlignments[static_cast<int>(alignment)]);
}

bool DocumentWindow::FindNext() {
    if (m_search.text.isEmpty()) {
        m_search.foundNothing = true;
        FailWithMessage(EditMsg::BadSearchText);
        return false;
    }
    const auto flags = m_search.matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    // The search runs to the end of the text and does not start over at the top. Without a match
    // the caret stays where it is.
    m_search.foundNothing = !m_control->find(m_search.text, flags);
    if (m_search.foundNothing) {
        FailWithMessage(EditMsg::NotFound);
    }
    return !m_search.foundNothing;
}

bool DocumentWindow::IsMatch(const QTextCursor& cursor) const {
    return cursor.hasSelection() &&
           cursor.selectedText().compare(m_search.text, m_search.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) ==
               0;
}

bool DocumentWindow::ReplaceAndFindNext() {
    // A selection made by hand counts like one made by FindNext. The control's caret ends up
    // behind the inserted text, so the replacement itself is not searched.
    if (QTextCursor cursor = m_control->textCursor(); IsMatch(cursor)) {
        cursor.insertText(m_search.replacement);
    }
    return FindNext();
}

int DocumentWindow::ReplaceAll() {
    if (m_search.text.isEmpty()) {
        // Called for its message and for setting foundNothing; with an empty text it searches
        // nothing.
        FindNext();
        return 0;
    }
    const auto flags = m_search.matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    m_control->setUpdatesEnabled(false);
    // Work starts at the caret, so matches before it stay as they are.
    QTextCursor edit = m_control->textCursor();
    // Makes all replacements a single step for undo.
    edit.beginEditBlock();
    int count = 0;
    if (IsMatch(edit)) {
        edit.insertText(m_search.replacement);
        ++count;
    }
    // Each search goes on behind the text just inserted. Replacing "a" by "aa" in "a a" from the
    // start therefore ends with "aa aa" and a count of 2, and does not find its own output again.
    for (QTextCursor found = m_control->document()->find(m_search.text, edit, flags); !found.isNull();
         found = m_control->document()->find(m_search.text, found, flags)) {
        found.insertText(m_search.replacement);
        ++count;
    }
    edit.endEditBlock();
    m_control->setUpdatesEnabled(true);
    m_search.foundNothing = count == 0;
    if (count == 0) {
        FailWithMessage(EditMsg::NotFound);
    }
    return count;
}

DocumentWindow::Position DocumentWindow::CaretPosition() const {
    const QTextCursor cursor = m_control->textCursor();
    const QString text = m_control->toPlainText();
    // The plain text has one character for each line end, as the cursor counts them, so the
    // position can be used as an index. In "a", form feed, "b" with the caret before "b", one page
    // break lies before it: page 2 of 2.
    const auto before = QStringView(text).left(cursor.position());
    return {.column = cursor.positionInBlock() + 1,
            .line = cursor.blockNumber() + 1,
            .page = static_cast<int>(before.count(kPageBreak)) + 1,
            .pages = static_cast<int>(text.count(kPageBreak)) + 1};
}
