/*
 * Formats random bits from std::random_device as a version 4 UUID in one of two spellings.
 */
#include "platform/os/guid.h"

#include <cstdio>
#include <random>

namespace os {

std::string RandomGuidText(GuidStyle style) {
    static std::random_device random;
    const unsigned first = random();
    const unsigned middle = random();
    // A middle of 0x12345678 gives the fields 1234 and 4678, where the 4 is the version.
    const unsigned third = (middle & 0x0FFFU) | 0x4000U;
    // The top two bits become 10, so the fourth field starts with 8, 9, A or B.
    const unsigned variant = (random() & 0x3FFFFFFFU) | 0x80000000U;
    const unsigned last = random();
    char text[40];
    if (style == GuidStyle::Compact) {
        std::snprintf(text, sizeof text, "%08X%04X%04x%08X%08X", first, middle >> 16, third, variant, last);
    } else {
        std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", first, middle >> 16, third, variant >> 16,
                      variant & 0xFFFFU, last);
    }
    return text;
}

}  // namespace os
