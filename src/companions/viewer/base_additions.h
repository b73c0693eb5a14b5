// What the viewer adds to the base library: a version of its own, temporary names, and the case of OEM text.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/chain.h"

// Two digits of the major version, minor, patch, "a", "b" or "z" for the stage, and an optional letter: "0200z   ".
chain VunVersionGetIntern();
// "2.0.0", "Beta 3.1.0" or "2.0.0 A"; empty without a version.
chain VunVersionGetExtern(const chain& intern = VunVersionGetIntern());

// A name that is new in the temporary folder. The file stays only with `keep`.
std::optional<std::filesystem::path> VunFileNameTmpGet(std::string_view prefix, bool keep);

// These know A to Z and the three umlauts of the OEM code page.
chain VunStrLower(chain text);
chain VunStrUpper(chain text);
