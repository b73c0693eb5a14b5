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
constexpr TextId OptionsCaption{24808};
constexpr TextId FileTypesPage{24809};
constexpr TextId FileTypesGroup{24810};
constexpr TextId FileTypeGroup{24811};
constexpr TextId OpenProgram{24812};
constexpr TextId Description{24813};
constexpr TextId ContextMenuEntry{24814};

}  // namespace SetupUi
