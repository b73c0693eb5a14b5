#include "exportdriver/generic/text_merge.h"

#include <algorithm>

#include "exportdriver/driver/record_text.h"
#include "framework/line_iterator.h"

namespace {

// The width at which an LV import wraps its texts.
constexpr std::size_t kImportLineWidth = 80;

bool IsSamePart(const LvText& scanned, const LvText& imported, LvTextPart part) {
    if (scanned.Fields(part).empty() && imported.Fields(part).empty()) {
        return IsSameText(scanned.Ascii(part), imported.Ascii(part));
    }
    return IsSameText(scanned.GetAsciiWithFields(part), imported.GetAsciiWithFields(part));
}

void AppendRemark(chain& joined, const LvText& remark) {
    if (remark.IsEmpty()) {
        return;
    }
    if (!joined.IsEmpty() && joined.Right() != '\n') {
        joined += '\n';
    }
    joined << remark.shortAscii << (remark.shortAscii.IsEmpty() ? "" : "\n") << remark.longAscii;
}

}  // namespace

bool IsSameText(std::string_view scanned, std::string_view imported) {
    chain line;
    for (IterLinesOfChain lines(imported, kImportLineWidth); !lines.IsEnd(); lines.Next()) {
        // In the scanned text a line of one blank looks like an empty one.
        line.Str() = lines.Line() == " " ? std::string_view() : lines.Line();
        ResolveNoBreakSpaces(line);
        line += '\n';
        if (!scanned.starts_with(line.View())) {
            return false;
        }
        scanned.remove_prefix(line.View().size());
    }
    return scanned.empty();
}

void MergeDescription(LvDescription&& scanned, LvDescription& imported, LvTextPart parts) {
    imported.stlnr = std::move(scanned.stlnr);
    for (const LvTextPart part : {LvTextPart::Short, LvTextPart::Long}) {
        if (Includes(parts, part) && !IsSamePart(scanned.text, imported.text, part)) {
            imported.text = std::move(scanned.text);
            return;
        }
    }
}

void MergeAusfDescriptions(std::vector<LvDescription>&& scanned, std::vector<LvDescription>& imported) {
    const auto isSame = [](const LvDescription& left, const LvDescription& right) {
        return IsSamePart(left.text, right.text, LvTextPart::Long);
    };
    if (!std::ranges::equal(scanned, imported, isSame)) {
        imported = std::move(scanned);
        return;
    }
    for (std::size_t index = 0; index < scanned.size(); ++index) {
        imported[index].stlnr = std::move(scanned[index].stlnr);
    }
}

void MergeVorbemerkung(LvText&& scanned, CVunLvHeader& header) {
    chain joined;
    for (const LvText& remark : header.preliminaryRemarks) {
        AppendRemark(joined, remark);
    }
    if (header.order) {
        AppendRemark(joined, header.order->text);
    }
    if (IsSameText(scanned.longAscii, joined)) {
        return;
    }
    header.preliminaryRemarks.clear();
    header.preliminaryRemarks.push_back(std::move(scanned));
    if (header.order) {
        header.order->text = {};
    }
}
