#include "companions/viewer/window/view.h"

#include <QContextMenuEvent>
#include <QTextBlock>

#include "companions/viewer/document/rich_text.h"
#include "framework/ui/icons.h"

namespace {

constexpr int kTabWidth = 8;

template <class Control>
Control* NewControl() {
    auto* control = new Control;
    control->setFrameShape(QFrame::NoFrame);
    control->setLineWrapMode(Control::NoWrap);
    control->setUndoRedoEnabled(false);
    control->setReadOnly(true);
    control->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Dropped files go to the main window.
    control->setAcceptDrops(false);
    control->viewport()->setAcceptDrops(false);
    return control;
}

std::vector<int> LineBreaksOf(const QString& text) {
    std::vector<int> positions;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QChar::LineSeparator) {
            positions.push_back(i);
        }
    }
    return positions;
}

}  // namespace

CMvView::CMvView(CMvDoc document, const QFont& font, Listeners listeners)
    : m_document(std::move(document)), m_listeners(std::move(listeners)) {
    if (m_document.IsRtf()) {
        auto* control = m_control.emplace<QTextEdit*>(NewControl<QTextEdit>());
        // The file's colours were chosen for white paper.
        QPalette paper = control->palette();
        paper.setColor(QPalette::Base, Qt::white);
        paper.setColor(QPalette::Text, Qt::black);
        control->setPalette(paper);
        FillTextDocument(*control->document(), m_document.RichText());
        control->moveCursor(QTextCursor::Start);
        m_lineBreaks = LineBreaksOf(control->document()->toRawText());
    } else {
        auto* control = m_control.emplace<QPlainTextEdit*>(NewControl<QPlainTextEdit>());
        ApplyFont(font);
        control->setPlainText(m_document.PlainText());
    }
    setWidget(&Control());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_document.Title());
    setWindowIcon(VunIcon("new"));

    Control().installEventFilter(this);
    Control().viewport()->installEventFilter(this);
    std::visit(
        [this]<class Control>(Control* control) {
            connect(control, &Control::cursorPositionChanged, this, m_listeners.caretMoved);
            connect(control, &Control::selectionChanged, this, m_listeners.caretMoved);
        },
        m_control);
}

// The control outlives this part of the window.
CMvView::~CMvView() {
    Control().disconnect(this);
}

QAbstractScrollArea& CMvView::Control() const {
    return *std::visit([](QAbstractScrollArea* control) { return control; }, m_control);
}

const QTextDocument& CMvView::Text() const {
    return *std::visit([](auto* control) { return control->document(); }, m_control);
}

QTextCursor CMvView::Selection() const {
    return std::visit([](auto* control) { return control->textCursor(); }, m_control);
}

CMvView::Position CMvView::CaretPosition() const {
    const int start = Selection().selectionStart();
    const QTextBlock block = Text().findBlock(start);
    const auto breaksAbove = std::ranges::lower_bound(m_lineBreaks, start) - m_lineBreaks.begin();
    const int lineStart = std::max(block.position(), breaksAbove > 0 ? m_lineBreaks[breaksAbove - 1] + 1 : 0);
    return {block.blockNumber() + static_cast<int>(breaksAbove) + 1, start - lineStart + 1};
}

void CMvView::ApplyFont(const QFont& font) {
    if (auto** control = std::get_if<QPlainTextEdit*>(&m_control)) {
        (*control)->setFont(font);
        (*control)->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(' ') * kTabWidth);
    }
}

void CMvView::Copy() {
    std::visit([](auto* control) { control->copy(); }, m_control);
}

void CMvView::SelectAll() {
    std::visit([](auto* control) { control->selectAll(); }, m_control);
}

bool CMvView::Find(const QString& text, QTextDocument::FindFlags flags) {
    QTextCursor found = Text().find(text, Selection(), flags);
    if (found.isNull()) {
        found = Text().find(text, 0, flags);
    }
    if (!found.isNull()) {
        std::visit([&](auto* control) { control->setTextCursor(found); }, m_control);
    }
    return !found.isNull();
}

bool CMvView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Control() || watched == Control().viewport()) {
        if (event->type() == QEvent::ContextMenu) {
            m_listeners.contextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            m_listeners.gotFocus();
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
