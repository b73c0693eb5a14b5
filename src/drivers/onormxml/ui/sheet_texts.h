// The labels of the option sheet of the ÖNORM A2063 driver.
#pragma once

#include "base/texts/text_table.h"

namespace OnrmXmlSheetMsg {
// The ids run from 8600 to 8617 without a gap, and each has its text in the table of
// sheet_texts.cpp. A new label needs a number of its own here and an entry there.
constexpr TextId Caption{8600};
constexpr TextId FilePage{8601};
constexpr TextId TextPage{8602};
constexpr TextId FurtherPage{8603};
constexpr TextId FileName{8604};
constexpr TextId Browse{8605};
constexpr TextId BrowseCaption{8606};
constexpr TextId FileFilter{8607};
constexpr TextId Edition{8608};
constexpr TextId LvKind{8609};
constexpr TextId LvCode{8610};
constexpr TextId Project{8611};
constexpr TextId LvLabel{8612};
constexpr TextId Currency{8613};
constexpr TextId ReduceBlanks{8614};
constexpr TextId Protocol{8615};
constexpr TextId ProtocolExtension{8616};
constexpr TextId ShowProtocol{8617};
}  // namespace OnrmXmlSheetMsg
