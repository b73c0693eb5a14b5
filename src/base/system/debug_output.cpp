/*
 * Writes debug lines as VUNDEBUG asks, reading the variable anew on each call. Topics are compared
 * exactly, case included.
 */
#include "base/system/debug_output.h"

#include <cstdlib>

#include "base/tokens.h"
#include "platform/host/console_host.h"

namespace {

std::string_view WantedTopics() {
    const char* topics = std::getenv("VUNDEBUG");
    // getenv gives null for an unset variable, and no string_view may be made from that.
    return topics ? topics : "";
}

}  // namespace

bool VunIsDebugWelcome(std::string_view topic) {
    std::string_view topics = WantedTopics();
    // ALL counts only as the whole value.
    if (topics == "ALL") {
        return true;
    }
    while (const auto wanted = VunStrTokenGet(topics, false)) {
        if (*wanted == topic) {
            return true;
        }
    }
    return false;
}

void VunDebugOutString(std::string_view text) {
    if (!WantedTopics().empty()) {
        WriteErrorLine(text);
    }
}
