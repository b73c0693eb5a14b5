// The numbered messages of the library.
#pragma once

#include <string_view>

namespace DbMsg {
enum : int {
    CreateMissingDatabase = 3101,
    StillOpenAtRelease = 7902,
    StillCreatedAtRelease = 7903,
    AlreadyCreated = 7904,
    NotCreatedAtOpen = 7905,
    NotCreatedAtRemove = 7906,
    StillOpenAtRemove = 7907,
    TooManyAccesses = 7908,
    NotOpen = 7909,
    WrongTransaction = 7910,
    TransactionActive = 7911,
    TransactionConflict = 7912,
    WrongModeAtEnd = 7913,
    CannotRewrite = 7916,
};
}  // namespace DbMsg

// Both answer false, for the operation that fails with them.
bool ShowDbError(int number, unsigned argument = 0);
bool ShowDbError(std::string_view text);

bool AskDbQuestion(int number, std::string_view argument);
