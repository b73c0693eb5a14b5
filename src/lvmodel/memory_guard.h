#pragma once

#include <new>

#include "base/messages.h"

// Runs the action. When memory runs out on the way, the out-of-memory message is shown and the result is false.
template <class Action>
bool UnlessOutOfMemory(Action action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        VunMsgMemError();
        return false;
    }
}
