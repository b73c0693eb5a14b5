#include "exportdriver/generic/text_merge.h"

#include <algorithm>

#include "exportdriver/driver/record_text.h"
#include "framework/line_iterator.h"
#include "platform/os/code_page.h"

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
    // A no-break space is a blank in the scanned text, as ResolveNoBreakSpaces makes it.
    const auto sameCharacter = [](char scannedChar, char importedChar) {
        return scannedChar == (importedChar == kNoBreakSpace ? ' ' : importedChar);
    };
    for (IterLinesOfChain lines(imported, kImportLineWidth); !lines.IsEnd(); lines.Next()) {
        std::string_view line = lines.Line();
        // In the scanned text a line of one blank looks like an empty one, and so does one of a no-break space.
        if (line == " " || (line.size() == 1 && line.front() == kNoBreakSpace)) {
            line = {};
        }
        if (scanned.size() <= line.size() || scanned[line.size()] != '\n') {
            return false;
        }
        const std::string_view scannedLine = scanned.substr(0, line.size());
        if (scannedLine != line && !std::ranges::equal(scannedLine, line, sameCharacter)) {
            return false;
        }
        scanned.remove_prefix(line.size() + 1);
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
