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

// Whether every line of the text stands in the scanned text as it is: none is wrapped, ends in a carriage return or
// is a lone blank, and no null cuts the text short.
bool HasLinesAsTheyAre(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return false;
    }
    while (!text.empty()) {
        const std::size_t feed = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, feed);
        const bool lone = line.size() == 1 && (line.front() == ' ' || line.front() == kNoBreakSpace);
        if (line.size() > kImportLineWidth || lone || (feed < text.size() && line.ends_with('\r'))) {
            return false;
        }
        text.remove_prefix(std::min(feed + 1, text.size()));
    }
    return true;
}

// Most imported texts are what the scan holds, character for character, and those are told by a comparison of
// their bytes. The wrapped reading of IsSameText gives the same answer for them.
bool IsPlainlySameText(std::string_view scanned, std::string_view imported) {
    const bool endsLine = imported.empty() || imported.ends_with('\n');
    return scanned.size() == imported.size() + (endsLine ? 0 : 1) && scanned.starts_with(imported) &&
           (endsLine || scanned.back() == '\n') && HasLinesAsTheyAre(imported);
}

}  // namespace

bool IsSameText(std::string_view scanned, std::string_view imported) {
    if (IsPlainlySameText(scanned, imported)) {
        return true;
    }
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
    imported.SetDetail(&LvDescriptionDetails::stlnr, scanned.Details().stlnr);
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
        imported[index].SetDetail(&LvDescriptionDetails::stlnr, scanned[index].Details().stlnr);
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
