// The texts of the editor.
#pragma once

#include "base/texts/text_table.h"

namespace EditMsg {

constexpr TextId ApplicationName{1};
constexpr TextId CannotWrite{4};
constexpr TextId CannotRead{5};
constexpr TextId NoBlock{7};
constexpr TextId Untitled{12};
constexpr TextId NotFound{13};
constexpr TextId BadSearchText{14};
constexpr TextId SaveChanges{15};
constexpr TextId LineLabel{27};
constexpr TextId ColumnLabel{28};
constexpr TextId PageLabel{29};

constexpr TextId ChangedOnHandOver{300};
constexpr TextId ChangedOnFocus{301};
constexpr TextId ModeAnsi{302};
constexpr TextId ModeOem{303};
constexpr TextId OpenAnsiTitle{304};
constexpr TextId OpenOemTitle{305};
constexpr TextId AnsiFilter{306};
constexpr TextId OemFilter{307};
constexpr TextId InsertTitle{308};
constexpr TextId SaveAsTitle{309};
constexpr TextId SaveAsFilter{310};
constexpr TextId AboutTitle{311};
constexpr TextId Version{312};
constexpr TextId FindTitle{313};
constexpr TextId ReplaceTitle{314};
constexpr TextId FindWhat{315};
constexpr TextId ReplaceWith{316};
constexpr TextId MatchCase{317};
constexpr TextId FindNextButton{318};
constexpr TextId ReplaceButton{319};
constexpr TextId ReplaceAllButton{320};

constexpr TextId FileMenu{330};
constexpr TextId EditMenu{331};
constexpr TextId SearchMenu{332};
constexpr TextId FontMenu{333};
constexpr TextId WindowMenu{334};
constexpr TextId HelpMenu{335};

}  // namespace EditMsg

// The commands by their numbers; the text of each is its menu item.
namespace EditCmd {

constexpr TextId New{7001};
constexpr TextId OpenAnsi{1010};
constexpr TextId OpenOem{1014};
constexpr TextId Close{1015};
constexpr TextId InsertFile{1003};
constexpr TextId Save{1004};
constexpr TextId SaveAs{1005};
constexpr TextId Print{1007};
constexpr TextId PrintSetup{1011};
constexpr TextId Exit{1009};
constexpr TextId Cut{2001};
constexpr TextId Copy{2002};
constexpr TextId Paste{2003};
constexpr TextId Clear{2004};
constexpr TextId SelectAll{2005};
constexpr TextId PageBreak{6003};
constexpr TextId Find{4001};
constexpr TextId Replace{4002};
constexpr TextId FindNext{4003};
constexpr TextId ChooseFont{3016};
constexpr TextId Tile{7002};
constexpr TextId Cascade{7003};
constexpr TextId ArrangeIcons{7005};
constexpr TextId CloseAll{7004};
constexpr TextId About{8001};

}  // namespace EditCmd
