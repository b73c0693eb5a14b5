// The numbers of the messages about compound documents and their work sites.
#pragma once

#include "base/texts/text_table.h"

namespace CpDocMsg {
constexpr TextId CreateDenied{8000};
constexpr TextId CreateOutOfMemory{8001};
constexpr TextId CreateFailed{8002};
constexpr TextId OpenDenied{8003};
constexpr TextId OpenOutOfMemory{8004};
constexpr TextId WriteFailed{8005};
constexpr TextId ReadFailed{8006};
constexpr TextId NotFound{8007};
constexpr TextId DriveNotReady{8008};
constexpr TextId OpenFailed{8009};
constexpr TextId NoWorkFolder{8040};
constexpr TextId WorkFolderNotEmpty{8041};
}  // namespace CpDocMsg
