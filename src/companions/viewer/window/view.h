// The window of one document: a text in the viewer's font, or RTF with its own formatting.
#pragma once

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <variant>

#include "companions/viewer/document/document.h"

class CMvView : public QMdiSubWindow {
public:
    struct Position {
        int line;  // both from 1
        int column;
    };
    struct Listeners {
        std::function<void()> caretMoved;
        std::function<void()> gotFocus;
        std::function<void(const QPoint& global)> contextMenu;
    };

    CMvView(CMvDoc document, const QFont& font, Listeners listeners);
    ~CMvView() override;

    CMvDoc& Document() { return m_document; }
    QAbstractScrollArea& Control() const;
    const QTextDocument& Text() const;
    QTextCursor Selection() const;
    // Where the selection starts.
    Position CaretPosition() const;

    // RTF keeps its own fonts.
    void ApplyFont(const QFont& font);
    void Copy();
    void SelectAll();
    // Selects the next occurrence, going on at the top after the end.
    bool Find(const QString& text, QTextDocument::FindFlags flags);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    CMvDoc m_document;
    Listeners m_listeners;
    std::vector<int> m_lineBreaks;  // where a line of RTF ends inside its paragraph
    // Only the plain control copes with a file of some hundred thousand lines.
    std::variant<QPlainTextEdit*, QTextEdit*> m_control;
};
