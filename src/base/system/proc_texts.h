// Why a program did not start, or a library lacks a function.
#pragma once

#include "base/texts/text_table.h"

namespace ProcMsg {

constexpr TextId CannotStart{9151};
constexpr TextId InvalidProgram{9152};
constexpr TextId ProgramNotFound{9153};
constexpr TextId AccessDenied{9154};
constexpr TextId OutOfMemory{9155};
constexpr TextId LibraryDamaged{9160};
constexpr TextId ExecutionError{9161};
constexpr TextId NoProgramForFile{9162};
constexpr TextId FunctionMissing{9169};

}  // namespace ProcMsg
