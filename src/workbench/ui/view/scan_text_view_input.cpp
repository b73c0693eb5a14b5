// The text view's keys, mouse and focus.
#include <QKeyEvent>
#include <algorithm>

#include "framework/ui/qt_text.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/view/scan_text_view.h"
#include "workbench/view/caret_movement.h"
#include "workbench/view/line_editor.h"

namespace {

// A full wheel step is 120 units, so 40 units make a line and one step scrolls three.
constexpr int kWheelAnglePerLine = QWheelEvent::DefaultDeltasPerStep / 3;

struct MovementKey {
    int key;
    CaretMove plain;
    CaretMove withControl;
};

// Up, Down and the page keys name the same movement twice, so Control makes no difference to them.
constexpr MovementKey kMovementKeys[] = {
    {Qt::Key_Left, CaretMove::Left, CaretMove::WordLeft},
    {Qt::Key_Right, CaretMove::Right, CaretMove::WordRight},
    {Qt::Key_Up, CaretMove::Up, CaretMove::Up},
    {Qt::Key_Down, CaretMove::Down, CaretMove::Down},
    {Qt::Key_PageUp, CaretMove::PageUp, CaretMove::PageUp},
    {Qt::Key_PageDown, CaretMove::PageDown, CaretMove::PageDown},
    {Qt::Key_Home, CaretMove::LineStart, CaretMove::DocumentStart},
    {Qt::Key_End, CaretMove::LineEnd, CaretMove::DocumentEnd},
};

bool IsTypedText(const QKeyEvent& event) {
    const bool isShortcut = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys such as Tab and Escape carry a control character as their text, so a text that isn't
    // empty is not enough.
    return !isShortcut && !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control;
}

PixelPoint ToPixelPoint(QPoint point) {
    return {point.x(), point.y()};
}

}  // namespace

void CScanTextView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // During a drag Escape cancels it and other keys are swallowed, so that typing can't change
    // the text under the marker.
    if (IsDragging()) {
        if (key == Qt::Key_Escape) {
            m_layer->CancelDrag();
        }
    } else if (const auto* row = std::ranges::find(kMovementKeys, key, &MovementKey::key);
               row != std::end(kMovementKeys)) {
        // Only Control is looked at, so Shift+Left moves the caret just as Left does.
        MoveCaret(*this, event->modifiers() & Qt::ControlModifier ? row->withControl : row->plain);
    } else if (key == Qt::Key_Insert && !(event->modifiers() & Qt::ShiftModifier)) {
        ToggleInsert();
    } else if (key == Qt::Key_Delete) {
        ScanLineEditor(*this).Delete();
    } else if (key == Qt::Key_Backspace) {
        ScanLineEditor(*this).Backspace();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ScanLineEditor(*this).Enter();
    } else if (IsTypedText(*event)) {
        TypeText(event->text());
    } else {
        // An ignored key goes on to the parent widget. Shift+Insert ends here too, since it has no
        // text and must not toggle the insert mode.
        event->ignore();
    }
}

// Dead keys and the compose key deliver their letters this way.
void CScanTextView::inputMethodEvent(QInputMethodEvent* event) {
    if (!IsDragging()) {
        TypeText(event->commitString());
    }
}

QVariant CScanTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // CaretRect counts from the corner of the viewport, but Qt expects coordinates of this widget,
    // so the offset of the viewport is added.
    return query == Qt::ImCursorRectangle ? CaretRect().translated(viewport()->pos())
                                          : QAbstractScrollArea::inputMethodQuery(query);
}

void CScanTextView::TypeText(const QString& text) {
    const chain typed = ToChain(text);
    for (const char character : std::string_view(typed)) {
        // Control characters are dropped. The cast keeps bytes from 0x80 on, which are negative
        // where char is signed and would be dropped as well.
        if (static_cast<unsigned char>(character) >= ' ') {
            ScanLineEditor(*this).Type(character);
        }
    }
}

void CScanTextView::mousePressEvent(QMouseEvent* event) {
    // The flag is set anew on each press. It tells contextMenuEvent that this right click has
    // cancelled a drag and must not open a menu too.
    m_dragCancelledByButton = IsDragging() && event->button() == Qt::RightButton;
    if (m_dragCancelledByButton) {
        m_layer->CancelDrag();
    }
    // A further button during a drag changes nothing, not even the caret.
    if (m_dragCancelledByButton || IsDragging()) {
        return;
    }
    const CScanDocPos position = FromPoint(ToPixelPoint(event->pos()));
    if (event->button() == Qt::LeftButton) {
        SetCaret(position.Column(), position.Line());
    }
    if (m_layer && Document().IsIdle()) {
        m_layer->OnMousePress(*event);
    }
    // Scrolling before the marker has seen the point would move another cell under it.
    if (event->button() == Qt::LeftButton && !IsDragging()) {
        // This is reached only if the press has not started a drag.
        MakeVisible(Caret());
    }
}

void CScanTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_layer && Document().IsIdle()) {
        m_layer->OnMouseDoubleClick(*event);
    }
}

void CScanTextView::mouseMoveEvent(QMouseEvent* event) {
    if (m_layer) {
        // Moves and releases are passed on even while the document is busy, unlike presses, so a
        // drag that has begun can still be ended.
        m_layer->OnMouseMove(*event);
    }
}

void CScanTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_layer) {
        m_layer->OnMouseRelease(*event);
    }
}

void CScanTextView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // A touchpad reports fractions of a line.
    m_wheelRest += event->angleDelta();
    // Only whole cells are taken out and the remainder waits for the next event: a rest of 100
    // gives 2 lines and leaves 20, and -100 gives -2 and leaves -20.
    const QPoint cells(m_wheelRest.x() / kWheelAnglePerLine, m_wheelRest.y() / kWheelAnglePerLine);
    m_wheelRest -= cells * kWheelAnglePerLine;
    // Turning the wheel away from the user gives a positive angle but moves towards the start of
    // the text, hence the minus signs.
    ScrollBy(-cells.x(), -cells.y());
}

void CScanTextView::contextMenuEvent(QContextMenuEvent* event) {
    // The exchange stands first so that the flag is used up by this event, whatever the other
    // conditions say.
    if (std::exchange(m_dragCancelledByButton, false) || IsDragging() || !Document().IsIdle()) {
        return;
    }
    if (event->reason() != QContextMenuEvent::Keyboard) {
        const CScanDocPos position = FromPoint(ToPixelPoint(viewport()->mapFromGlobal(event->globalPos())));
        SetCaret(position.Column(), position.Line());
        emit ContextMenuRequested(event->globalPos());
    } else if (IsInsertMode() && IsVisible(Caret())) {
        // A menu called by key opens at the lower left of the caret, so it needs a caret that is
        // in sight.
        emit ContextMenuRequested(viewport()->mapToGlobal(CaretRect().bottomLeft()));
    }
}

void CScanTextView::focusInEvent(QFocusEvent* event) {
    // OnCaretChanged asks hasFocus itself, so the same call lights the caret here and puts it out
    // in focusOutEvent.
    OnCaretChanged();
    // A menu that closes must not wipe out what its command has to say.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason) {
        ShowMarkerStatus();
    }
}

void CScanTextView::focusOutEvent(QFocusEvent* event) {
    // Without the focus Escape would no longer reach keyPressEvent to cancel the drag.
    if (IsDragging()) {
        m_layer->CancelDrag();
    }
    OnCaretChanged();
    // Opening a menu leaves the status alone, matching focusInEvent, which would not show it again
    // when the menu closes.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason) {
        ClearStatus();
    }
}
