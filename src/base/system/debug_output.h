// Lines for developers, on standard error. The environment variable VUNDEBUG lists the topics wanted, or says ALL.
#pragma once

#include <string_view>

#include "base/texts/format.h"

bool VunIsDebugWelcome(std::string_view topic);

// Without a topic of their own, these two write whenever VUNDEBUG is set.
void VunDebugOutString(std::string_view text);

template <class... Args>
void VunDebugOutFormat(std::string_view format, const Args&... arguments) {
    VunDebugOutString(VunFormat(format, arguments...));
}

template <class... Args>
void VunDebugOut(std::string_view topic, std::string_view format, const Args&... arguments) {
    if (VunIsDebugWelcome(topic)) {
        VunDebugOutFormat(format, arguments...);
    }
}
