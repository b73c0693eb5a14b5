// Random identifiers.
#pragma once

#include <string>

namespace os {

enum class GuidStyle {
    Canonical,  // 36 small letters and dashes, 8-4-4-4-12
    Compact,    // 32 capitals without dashes, but the third field in small letters
};

// A UUID of version 4.
std::string RandomGuidText(GuidStyle style);

}  // namespace os
