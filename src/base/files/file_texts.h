// The messages about files and folders; most take a name.
#pragma once

#include "base/texts/text_table.h"

namespace FileMsg {

constexpr TextId CannotOpen{9001};
constexpr TextId CannotClose{9002};
constexpr TextId CannotCreate{9003};
constexpr TextId CannotRemove{9004};
constexpr TextId CannotRead{9011};
constexpr TextId CannotWrite{9012};
constexpr TextId CannotCopy{9014};
constexpr TextId CannotLock{9015};
constexpr TextId CannotUnlock{9016};
constexpr TextId EarlyEnd{9017};
constexpr TextId CannotResize{9018};
constexpr TextId NoTemporary{9023};
constexpr TextId ErrorNumber{9051};
constexpr TextId CannotCreateDir{9061};
constexpr TextId CannotRemoveDir{9062};
constexpr TextId CannotChangeDir{9063};
constexpr TextId NoCurrentDir{9064};
constexpr TextId ClipboardHasNoText{9082};
constexpr TextId ClipboardEmpty{9084};
constexpr TextId ClipboardName{9301};

}  // namespace FileMsg
