// The texts of the PDF export: its messages and the values of its reports, each "name|sample|kind letter|".
#pragma once

#include "base/texts/text_table.h"

namespace PdfMsg {
constexpr TextId RequiredFieldMissing{5};
constexpr TextId OverwriteFile{9501};   // the path
constexpr TextId FormattingLost{9507};  // the kind, the OZs
}  // namespace PdfMsg

// The values by number.
namespace PdfValue {
constexpr TextId GroupOz{18000};
constexpr TextId PositionOz{18050};
constexpr TextId RemarkShortText{18100};
constexpr TextId NoteShortText{18150};
constexpr TextId AusfShortText{18200};
constexpr TextId SubQuantity{18250};

constexpr TextId IntroLine{18300};
constexpr TextId RemarkLine{18301};
constexpr TextId AusfLine{18302};
constexpr TextId GroupLine{18303};
constexpr TextId GroupEndLine{18304};
constexpr TextId NoteLine{18305};
constexpr TextId PositionLine{18306};
constexpr TextId SubLine{18307};
constexpr TextId FinalLine{18311};
constexpr TextId SummaryLine{18312};
constexpr TextId SummaryFirst{18313};

constexpr TextId PageNumber{18350};
constexpr TextId IsOrder{18439};
}  // namespace PdfValue
