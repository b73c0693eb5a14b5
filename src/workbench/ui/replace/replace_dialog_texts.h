// The labels of the dialogs of search and replace.
#pragma once

#include "base/texts/text_table.h"

namespace ReplaceUi {

// Each id is the key under which replace_dialog_texts.cpp registers a German label, so an id added
// or removed here needs the matching row there, and no two names may share a number.
constexpr TextId Caption{24200};
constexpr TextId SearchFor{24201};
constexpr TextId ReplaceWith{24202};
constexpr TextId Range{24203};
constexpr TextId FromStart{24204};
constexpr TextId FromScreen{24205};
constexpr TextId ColumnFrom{24206};
constexpr TextId ColumnTo{24207};
constexpr TextId RepeatLimit{24208};
constexpr TextId RepeatUnit{24209};
constexpr TextId PageLimit{24210};
constexpr TextId PageUnit{24211};
constexpr TextId Options{24212};
constexpr TextId BlanksBefore{24213};
constexpr TextId BlanksBehind{24214};
constexpr TextId CaseSensitive{24215};
constexpr TextId Mask{24216};
constexpr TextId Start{24217};

// The numbers jump from 24217 to 24220 here and from 24225 to 24230 below, so an id can't be found
// by counting on from Caption.
constexpr TextId ShowPatterns{24220};
constexpr TextId Patterns{24221};
constexpr TextId SavePattern{24222};
constexpr TextId DeletePattern{24223};
constexpr TextId SaveCaption{24224};
constexpr TextId SavePrompt{24225};

constexpr TextId ConfirmCaption{24230};
constexpr TextId Page{24231};
constexpr TextId Line{24232};
constexpr TextId Count{24233};
constexpr TextId Match{24234};
constexpr TextId Replacement{24235};
constexpr TextId Yes{24236};
constexpr TextId No{24237};
constexpr TextId All{24238};

}  // namespace ReplaceUi
