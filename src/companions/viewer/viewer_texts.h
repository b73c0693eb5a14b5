// The texts of the viewer.
#pragma once

#include "base/texts/text_table.h"

namespace ViewMsg {

constexpr TextId VersionText{9602};
constexpr TextId ApplicationName{57344};
constexpr TextId Ready{57345};
constexpr TextId TitleWithSuffix{57346};
constexpr TextId CannotOverwriteOriginal{57500};
constexpr TextId CopyName{57501};
constexpr TextId AllFiles{57502};
constexpr TextId OpenAs{57503};
constexpr TextId CodePages{57504};
constexpr TextId MailSubject{57505};
constexpr TextId FindCaption{57510};
constexpr TextId FindWhat{57511};
constexpr TextId FindWholeWord{57512};
constexpr TextId FindMatchCase{57513};
constexpr TextId NotFound{57514};
constexpr TextId PrintFailed{57515};
constexpr TextId LineLabel{59147};
constexpr TextId LineNumber{59142};
constexpr TextId ColumnLabel{59148};
constexpr TextId ColumnNumber{59144};
constexpr TextId FileMenu{57520};
constexpr TextId EditMenu{57521};
constexpr TextId ViewMenu{57522};
constexpr TextId WindowMenu{57523};
constexpr TextId HelpMenu{57524};
constexpr TextId StandardBar{57525};
constexpr TextId HelpBar{57526};

}  // namespace ViewMsg

// The text of a command is its menu item and, on a second line, its prompt in the status bar.
namespace ViewCmd {

constexpr TextId Open{57601};
constexpr TextId Close{57602};
constexpr TextId SaveCopy{57611};
constexpr TextId SendMail{32782};
constexpr TextId Preview{57609};
constexpr TextId Print{57607};
constexpr TextId PrintSetup{57606};
constexpr TextId Exit{57665};
constexpr TextId Copy{61447};
constexpr TextId SelectAll{57642};
constexpr TextId Find{57636};
constexpr TextId FindNext{57640};
constexpr TextId ToolBar{59392};
constexpr TextId StatusBar{59393};
constexpr TextId Font{32774};
constexpr TextId Cascade{57650};
constexpr TextId Tile{57651};
constexpr TextId ArrangeIcons{57649};
constexpr TextId NextWindow{57680};
constexpr TextId PreviousWindow{57681};
constexpr TextId About{57664};

}  // namespace ViewCmd
