#include "export/oz/corrected_oz.h"

#include <algorithm>
#include <string>

#include "scanline/oz.h"
#include "workbench/document/scan_doc.h"

namespace {

void ReplaceOzText(ScanLineRecord& line, ColumnRange columns, std::string_view oz) {
    int start = columns.first;
    std::size_t oldLength = 0;
    for (int column = columns.last; column >= columns.first; --column) {
        if (MarkMatches(line.GetMark(column), ScanMarkCode::OZ, ScanMarkMask::Class)) {
            BlankColumns(line.text, {column, column});
            start = column;
            ++oldLength;
        }
    }
    std::string text(oz.substr(0, columns.Length()));
    text.resize(std::max(text.size(), oldLength), ' ');
    const int length = static_cast<int>(text.size());
    line.ReplaceText(text, std::min(start, columns.last - length + 1), length);
}

}  // namespace

bool WriteCorrectedOz(CScanDoc& document, ScanLineRecord& line, std::string_view oz, bool takeOver) {
    const ScanFormRecord& format = document.Format().Record();
    if (takeOver) {
        ReplaceOzText(line, {std::max(format.ozFirst, 1), std::min(format.ozLast, kScanLineColumns)}, oz);
        document.RecognizeLine(line);
        document.SetModifiedFlag();
    } else {
        line.oz = NormalizeOz(oz, format.OzSeparator());
        if (line.oz.IsEmpty()) {
            line.lineFlags &= ~ScanLineFlags::Oz;
        }
    }
    ScanDbLvtxtAccess& store = document.SequentialAccess();
    const LvtxtTransaction transaction(store, LvtxtMode::ReadRewrite);
    return transaction && store.Rewrite(line);
}
