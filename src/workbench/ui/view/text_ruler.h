// The ruler that numbers the columns above the text.
#pragma once

#include <QWidget>

class ScanView;

class CScanTextRuler : public QWidget {
public:
    static constexpr int kHeight = 20;

    // The view's first visible column begins at `textLeft`.
    CScanTextRuler(const ScanView& view, int textLeft, QWidget* parent);

private:
    void paintEvent(QPaintEvent* event) override;
    void DrawRuler(QPainter& painter) const;

    const ScanView& m_view;
    int m_textLeft;
};
