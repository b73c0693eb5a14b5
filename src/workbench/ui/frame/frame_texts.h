// What the main window says. The texts of the menu items have the numbers of their commands.
#pragma once

#include "base/texts/text_table.h"

namespace FrameMsg {

constexpr TextId AppendTitle{4502};
constexpr TextId ChangeLanguage{5021};
constexpr TextId HelpFileMissing{20211};  // file, folder
constexpr TextId HelpDownload{20212};     // address
constexpr TextId OfficeFile{20300};

constexpr TextId ColumnPane{59142};  // column
constexpr TextId LinePane{59143};    // line on its page
constexpr TextId PagePane{59144};    // page, pages
constexpr TextId InsertPane{59145};
constexpr TextId OverwritePane{59146};

constexpr TextId FileMenu{62001};
constexpr TextId EditMenu{62002};
constexpr TextId MarkMenu{62003};
constexpr TextId FormatMenu{62004};
constexpr TextId ExportMenu{62005};
constexpr TextId ExtrasMenu{62006};
constexpr TextId HelpMenu{62007};
constexpr TextId OpenTitle{62010};
constexpr TextId OpenAs{62011};
constexpr TextId SaveAsTitle{62012};

constexpr TextId OpenButton{62020};
constexpr TextId SaveButton{62021};
constexpr TextId OzButton{62022};
constexpr TextId MengeButton{62023};
constexpr TextId PosTextButton{62024};
constexpr TextId PreiseButton{62025};
constexpr TextId KopfFussButton{62026};
constexpr TextId PosArtButton{62027};
constexpr TextId TextIgnoreButton{62028};
constexpr TextId KurztextButton{62029};
constexpr TextId HinweistextButton{62030};
constexpr TextId FormatButton{62031};
constexpr TextId ExportButton{62032};
constexpr TextId CheckButton{62033};
constexpr TextId ProtocolButton{62034};

}  // namespace FrameMsg
