// The numbered texts of the ÖNORM B library.
#pragma once

#include "base/texts/text_table.h"
#include "base/texts/texts.h"

namespace OnrmMsg {
// The table in onorm_texts.cpp pairs each number with its text by the constant, not by position,
// so a new constant needs an entry there too.
constexpr TextId UnknownLineKind{20012};
constexpr TextId InvalidFlag{20013};
constexpr TextId InvalidDate{20014};
constexpr TextId InvalidNumber{20015};
constexpr TextId MaskB2062{20101};
constexpr TextId MaskB2063Length{20102};
constexpr TextId MaskB2063ExpectedP{20103};
constexpr TextId MaskB2063Unexpected{20104};
// The numbers have gaps, here at 20105, so don't derive one by counting.
constexpr TextId MaskB2063NeedsIndex{20106};
constexpr TextId UnknownElementKind{20107};
constexpr TextId ElementKindMissing{20108};
constexpr TextId GroupFirst{20109};
constexpr TextId OzNotUnique{20110};
// Takes four arguments in the order of its placeholders: amount, OZ, first column, last column.
constexpr TextId AmountTooWide{20111};
constexpr TextId OzTooLong{20112};
// The lines present come first, then the count that "Z" names; CountExceeded has the same order.
constexpr TextId FileBrokenOff{20113};
constexpr TextId RecordRepeated{20114};
constexpr TextId TextLinesReordered{20115};
constexpr TextId ElementRepeated{20116};
constexpr TextId CountExceeded{20117};
constexpr TextId HeaderRecordRepeated{20118};
constexpr TextId CountMissing{20119};
constexpr TextId LastLineOpen{20120};
constexpr TextId RecordNotTaken{20122};
constexpr TextId ControlsBlanked{20123};
constexpr TextId LastRecordCut{20124};
constexpr TextId LastRecordShort{20125};
}  // namespace OnrmMsg

// Formats a text of the library's own table.
template <class... Args>
chain OnrmText(TextId id, const Args&... arguments) {
    // The scope needs its name: an unnamed temporary would end before the text is formatted.
    const TextScope scope(ThisModuleTexts(), "VunOnrm32");
    return VunResChainArgGet(id, arguments...);
}
