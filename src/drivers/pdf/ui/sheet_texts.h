// The labels of the option sheet of the PDF export.
#pragma once

#include "base/texts/text_table.h"

namespace PdfSheetMsg {
constexpr TextId FilePage{8420};
constexpr TextId FileName{8421};
constexpr TextId Browse{8422};
constexpr TextId BrowseCaption{8423};
constexpr TextId FileFilter{8424};
constexpr TextId TextPage{8425};
constexpr TextId Options{8426};
constexpr TextId ReduceBlanks{8427};
}  // namespace PdfSheetMsg
