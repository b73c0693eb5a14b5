// The numbered messages of the library.
#pragma once

#include <string_view>

#include "base/texts/text_table.h"

namespace DbMsg {
constexpr TextId CreateMissingDatabase{3101};
constexpr TextId StillOpenAtRelease{7902};
constexpr TextId StillCreatedAtRelease{7903};
constexpr TextId AlreadyCreated{7904};
constexpr TextId NotCreatedAtOpen{7905};
constexpr TextId NotCreatedAtRemove{7906};
constexpr TextId StillOpenAtRemove{7907};
constexpr TextId TooManyAccesses{7908};
constexpr TextId NotOpen{7909};
constexpr TextId WrongTransaction{7910};
constexpr TextId TransactionActive{7911};
constexpr TextId TransactionConflict{7912};
constexpr TextId WrongModeAtEnd{7913};
constexpr TextId CannotRewrite{7916};
}  // namespace DbMsg

// Answers false, for the operation that fails with it.
bool ShowDbError(TextId number, unsigned argument = 0);
void ShowDbText(std::string_view text);

bool AskDbQuestion(TextId number, std::string_view argument);
