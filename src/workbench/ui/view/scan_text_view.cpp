// The text view's layout, scroll bars, caret and painting.
#include "workbench/ui/view/scan_text_view.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

#include "framework/ui/qt_host.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/view/text_font.h"
#include "workbench/ui/view/text_ruler.h"

namespace {

constexpr int kLeftMargin = 4;

// Works on a copy, so the highlight never reaches the marks stored in the document. The same
// columns are marked on each highlighted line; a start below 1 is raised to 1, and a negative end
// column means the end of the line.
ScanLineMarks ShownMarks(const ScanLineRecord& line, const ScanHighlight& highlight) {
    ScanLineMarks marks = line.marks;
    if (highlight.active && line.lineNo >= highlight.startLine && line.lineNo <= highlight.endLine) {
        SetLineMarks(marks, std::max(highlight.startColumn, 1),
                     highlight.endColumn < 0 ? kScanLineColumns : highlight.endColumn, ScanMarkCode::Beispiel);
    }
    return marks;
}

void SetUpScrollBar(QScrollBar& bar, int value, int maximum, int pageStep) {
    // Qt clamps a value to the range, so the maximum is raised where the view stands beyond it:
    // value 120 with maximum 100 gives the range 1 to 120.
    bar.setRange(1, std::max(maximum, value));
    bar.setPageStep(std::max(pageStep, 1));
    bar.setValue(value);
}

}  // namespace

CScanTextView::CScanTextView(CScanDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent),
      ScanView(document),
      m_ruler(new CScanTextRuler(*this, kLeftMargin, this)),
      m_font(ReadTextFont(document.App())) {
    setFrameShape(NoFrame);
    // The margins keep a strip free above and to the left of the viewport. The ruler is a child of
    // the view itself, and UpdateLayout puts it into the upper strip.
    setViewportMargins(kLeftMargin, CScanTextRuler::kHeight, 0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
    // exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // While a slider is held down scrollContentsBy leaves the caret behind, and the release
        // catches up on it.
        connect(bar, &QScrollBar::sliderReleased, this, [this] { MoveCaretIntoView(); });
    }
    UpdateLayout();
}

void CScanTextView::SetLayer(ScanViewLayer* layer) {
    m_layer = layer;
    Invalidate();
}

void CScanTextView::ChooseFont() {
    if (const std::optional<QFont> font = ChooseTextFont(Document().App(), m_font.Font(), this)) {
        m_font = GridFont(*font);
        UpdateLayout();
    }
}

void CScanTextView::resizeEvent(QResizeEvent* /*event*/) {
    UpdateLayout();
}

void CScanTextView::UpdateLayout() {
    m_ruler->setGeometry(0, 0, kLeftMargin + viewport()->width(), CScanTextRuler::kHeight);
    m_ruler->update();
    SetLayout(viewport()->width(), viewport()->height(), m_font.CharWidth(), m_font.LineHeight());
}

void CScanTextView::UpdateScrollBars() {
    // Setting a bar calls scrollContentsBy at once. Without the flag, setting the horizontal bar
    // would scroll the view back to the old value of the vertical one, which is set after it.
    const QScopedValueRollback setting(m_settingScrollBars, true);
    // A page sideways is nine tenths of the visible columns, 72 of 80, and a page down keeps one
    // line of the previous page in sight.
    SetUpScrollBar(*horizontalScrollBar(), TopLeft().Column(), MaxLeftColumn(), VisibleColumns() * 9 / 10);
    SetUpScrollBar(*verticalScrollBar(), TopLeft().Line(), MaxTopLine(), VisibleLines() - 1);
}

void CScanTextView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (m_settingScrollBars) {
        return;
    }
    // The bars hold a column and a line, not pixels, so the distances passed in are not needed.
    ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (!horizontalScrollBar()->isSliderDown() && !verticalScrollBar()->isSliderDown()) {
        MoveCaretIntoView();
    }
}

void CScanTextView::OnScrolled(int columns, int lines) {
    UpdateScrollBars();
    if (columns != 0) {
        m_ruler->update();
    }
    if (columns != 0 || lines != 0) {
        Invalidate();
    }
}

void CScanTextView::InvalidateRect(const PixelRect& pixels) {
    viewport()->update(pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top);
}

void CScanTextView::OnFirstLinesLoaded() {
    // A format that comes before the lines changes nothing on an empty page.
    if (Document().GetLineCount() > 0) {
        ShowWindowsNow();
    }
}

QRect CScanTextView::CaretRect() const {
    const PixelPoint corner = ToPoint(Caret());
    // In insert mode the caret is a bar a quarter of a cell wide, 2 pixels of 8 and never less
    // than 1; otherwise it covers the cell.
    const int width = IsInsertMode() ? std::max(m_font.CharWidth() / 4, 1) : m_font.CharWidth();
    return {corner.x, corner.y, width, m_font.LineHeight()};
}

void CScanTextView::OnCaretChanged() {
    // Each change starts again with a lit caret, so it stays visible while it moves. Without the
    // focus it is dark and the timer stops; with a flash time of 0 it stays lit without blinking.
    m_caretLit = hasFocus();
    if (const int period = QApplication::cursorFlashTime(); m_caretLit && period > 0) {
        // The flash time covers a full cycle of on and off, so 1000 ms gives a tick every 500.
        m_blink.start(period / 2, this);
    } else {
        m_blink.stop();
    }
    // The place of the last painting is repainted along with the new one, or the old caret would
    // be left standing there.
    viewport()->update(m_paintedCaret);
    viewport()->update(CaretRect());
    emit CaretChanged();
}

void CScanTextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretLit = !m_caretLit;
    viewport()->update(CaretRect());
}

QColor CScanTextView::TextColor(ScanMarkCode code) const {
    // Without a layer Beispiel is white on black, the reverse of other text, so the highlight from
    // ShownMarks still stands out.
    return m_layer ? m_layer->GetTextColor(code) : QColor(code == ScanMarkCode::Beispiel ? Qt::white : Qt::black);
}

QColor CScanTextView::BackColor(ScanMarkCode code) const {
    return m_layer ? m_layer->GetBackColor(code) : QColor(code == ScanMarkCode::Beispiel ? Qt::black : Qt::white);
}

void CScanTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, BackColor(ScanMarkCode::None));

    const int height = m_font.LineHeight();
    // The bottom of the area is its last pixel, so the row holding it still counts: with a height
    // of 16 and a bottom of 47, endRow is 47 / 16 + 1 = 3 and rows 0 to 2 are painted.
    const int endRow = std::min(area.bottom() / height + 1, LinesToDraw());
    for (int row = area.top() / height; row < endRow; ++row) {
        if (const ScanLineRecord* line = Document().GetLine(TopLeft().Line() + row)) {
            PaintLine(painter, *line, row * height);
        }
    }
    if (m_layer) {
        painter.save();
        m_layer->Draw(painter);
        painter.restore();
    }
    if (m_caretLit) {
        m_paintedCaret = CaretRect();
        // Difference with white inverts what is already there, so a character under a full-cell
        // caret stays legible. The caret must therefore come after the text and the layer.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(m_paintedCaret, Qt::white);
    }
}

void CScanTextView::PaintLine(QPainter& painter, const ScanLineRecord& line, int y) const {
    const ScanLineMarks marks = ShownMarks(line, Highlight());
    const int first = TopLeft().Column() - 1;
    const int end = std::min(first + VisibleColumns(), kScanLineColumns);
    // Splits the visible columns into runs of equal marks and paints each run in one go. Marks A A
    // B B B A give the index ranges 0 to 2, 2 to 5 and 5 to 6, each without its end. The inner
    // loop advances at least once, because marks[start] is the code it compares with, so the outer
    // loop ends.
    for (int start = first, stop = first; start < end; start = stop) {
        const ScanMarkCode code = marks[start];
        while (stop < end && marks[stop] == code) {
            ++stop;
        }
        const QRect cells((start - first) * m_font.CharWidth(), y, (stop - start) * m_font.CharWidth(),
                          m_font.LineHeight());
        // Cells without a mark keep the ground that paintEvent has filled in.
        if (code != ScanMarkCode::None) {
            painter.fillRect(cells, BackColor(code));
        }
        painter.setPen(TextColor(code));
        m_font.Draw(painter, cells.topLeft(), {line.text.data() + start, line.text.data() + stop});
    }
    // The last line of each page but the last gets a dotted rule on its lowest pixel row, within
    // its own cells, so repainting that row restores it.
    if (line.pageLine == line.pageLines && line.page < Document().GetPageCount()) {
        const int bottom = y + m_font.LineHeight() - 1;
        painter.setPen(QPen(TextColor(ScanMarkCode::None), 0, Qt::DotLine));
        painter.drawLine(0, bottom, viewport()->width(), bottom);
    }
}
