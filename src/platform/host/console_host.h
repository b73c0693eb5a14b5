// The host of a run without a window: it writes messages to standard error and never waits for an answer.
#pragma once

#include "platform/host/host.h"

class ConsoleHost : public Host {
public:
    MessageAnswer ShowMessage(const HostMessage& message) override;
};

// Writes ANSI text to standard error as a line of UTF-8.
void WriteErrorLine(std::string_view text);
