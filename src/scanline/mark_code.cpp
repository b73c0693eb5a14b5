#include "scanline/mark_code.h"

#include <algorithm>

void SetLineMarks(ScanLineMarks& marks, int first, int last, ScanMarkCode code) {
    const int end = std::min(last, kScanLineColumns);
    for (int index = std::max(first, 1) - 1; index < end; ++index) {
        marks[index] = code == ScanMarkCode::None ? code : std::max(marks[index], code);
    }
}

ScanMarkCode GetLineMark(const ScanLineMarks& marks, int index) {
    return index >= 0 && index < kScanLineColumns ? marks[index] : ScanMarkCode::None;
}
