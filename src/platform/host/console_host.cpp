/*
 * Turns a message box into one line on standard error and returns its default answer at once.
 */
#include "platform/host/console_host.h"

#include <cstdio>

#include "platform/os/code_page.h"

MessageAnswer ConsoleHost::ShowMessage(const HostMessage& message) {
    WriteErrorLine(message.caption.empty() ? message.text : message.caption + ": " + message.text);
    return message.style.DefaultAnswer();
}

void WriteErrorLine(std::string_view text) {
    std::string line = AnsiToUtf8(text) + '\n';
    // A CR LF inside the text keeps only its line feed.
    std::erase(line, '\r');
    std::fwrite(line.data(), 1, line.size(), stderr);
}
