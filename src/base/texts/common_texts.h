// The base texts that any module may need.
#pragma once

#include "base/texts/text_table.h"

namespace Msg {

constexpr TextId ElementMissing{7924};        // the name of an XML element
constexpr TextId NumberOutOfRange{9102};      // lowest, highest
constexpr TextId RegistryAccessFailed{9111};  // error number, its wording
constexpr TextId LibraryLoadFailed{9168};     // path
constexpr TextId ErrorCaption{9611};
constexpr TextId MessageCaption{9612};
constexpr TextId Verbatim{9991};  // a text that is ready

}  // namespace Msg
