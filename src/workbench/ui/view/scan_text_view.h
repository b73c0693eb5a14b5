// The window of the text view: a grid of characters in the colours of their marks, below a ruler.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include "workbench/ui/view/grid_font.h"
#include "workbench/ui/view/view_layer.h"
#include "workbench/view/scan_view.h"

class CScanTextRuler;
struct ScanLineRecord;

// Only the visible cells are ever fetched and painted. The pixels of ScanView are those of viewport().
class CScanTextView : public QAbstractScrollArea, public ScanView {
    Q_OBJECT

public:
    explicit CScanTextView(CScanDoc& document, QWidget* parent = nullptr);

    // Null for none, which is black on white. The view does not own it.
    void SetLayer(ScanViewLayer* layer);
    void InvalidateRect(const PixelRect& pixels) override;

    // The font dialog. The choice is kept in the user profile.
    void ChooseFont();

signals:
    // Also when the document has changed under the caret.
    void CaretChanged();
    // The caret has been moved there already.
    void ContextMenuRequested(const QPoint& globalPoint);

protected:
    void OnScrolled(int columns, int lines) override;
    void OnCaretChanged() override;
    void OnFirstLinesLoaded() override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void UpdateLayout();
    void UpdateScrollBars();
    void TypeText(const QString& text);
    bool IsDragging() const { return m_layer && m_layer->IsDragging(); }
    QRect CaretRect() const;
    QColor TextColor(ScanMarkCode code) const;
    QColor BackColor(ScanMarkCode code) const;
    void PaintLine(QPainter& painter, const ScanLineRecord& line, int y) const;

    CScanTextRuler* m_ruler;
    ScanViewLayer* m_layer = nullptr;
    GridFont m_font;
    QBasicTimer m_blink;
    QRect m_paintedCaret;
    bool m_caretLit = false;
    bool m_settingScrollBars = false;
    bool m_dragCancelledByButton = false;
    QPoint m_wheelRest;
};
