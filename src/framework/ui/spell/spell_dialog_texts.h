// The texts of the spelling dialogs.
#pragma once

#include "base/texts/text_table.h"

namespace SpellUi {

constexpr TextId SheetCaption{9450};
constexpr TextId StartPage{9451};
constexpr TextId FromStart{9452};
constexpr TextId FromCursor{9453};
constexpr TextId IgnoreWithDigits{9454};
constexpr TextId IgnoreNumeralStart{9455};
constexpr TextId DictPage{9456};
constexpr TextId ChooseFile{9457};
constexpr TextId AddWord{9458};
constexpr TextId ChangeWord{9459};
constexpr TextId DeleteWord{9460};
constexpr TextId InfoPage{9462};
constexpr TextId German{9463};
constexpr TextId Other{9464};
constexpr TextId ChooseTitle{9465};
constexpr TextId ChooseFilter{9466};
constexpr TextId CorrectCaption{9467};
constexpr TextId ReplaceBy{9468};
constexpr TextId DontShowAgain{9469};
constexpr TextId ReplaceAlways{9470};
constexpr TextId Add{9471};
constexpr TextId Replace{9472};
constexpr TextId Skip{9473};
constexpr TextId Cancel{9474};
constexpr TextId UnknownWord{9475};
constexpr TextId Dictionary{9476};
constexpr TextId Word{9477};
constexpr TextId Language{9478};
constexpr TextId Vendor{9479};
constexpr TextId Version{9480};
constexpr TextId MainDictionary{9481};
constexpr TextId Engine{9482};
constexpr TextId StartGroup{9483};
constexpr TextId OptionsGroup{9484};

}  // namespace SpellUi
