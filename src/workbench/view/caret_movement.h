// Where the keys take the caret. The view follows it.
#pragma once

class ScanView;

enum class CaretMove {
    Left,
    Right,
    Up,
    Down,
    WordLeft,
    WordRight,
    PageUp,
    PageDown,
    LineStart,
    LineEnd,
    DocumentStart,
    DocumentEnd,
};

void MoveCaret(ScanView& view, CaretMove move);
