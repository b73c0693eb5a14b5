// The texts of the dialogs for an older installation and for the file types.
#pragma once

#include "base/texts/text_table.h"

namespace SetupUi {

constexpr TextId TakeoverCaption{24800};
constexpr TextId TakeoverFolder{24801};
constexpr TextId Choose{24802};
constexpr TextId TakeoverGroup{24803};
constexpr TextId Formats{24804};
constexpr TextId OverwriteFormats{24805};
constexpr TextId Units{24806};
constexpr TextId Patterns{24807};

}  // namespace SetupUi
