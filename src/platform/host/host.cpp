/*
 * Keeps the current host of the process in one plain pointer, which scopes set and restore; while
 * it is null, a console host built on first use serves.
 */
#include "platform/host/host.h"

#include <utility>

#include "platform/host/console_host.h"

namespace {

Host* installedHost = nullptr;

}  // namespace

MessageAnswer MessageStyle::DefaultAnswer() const {
    switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::OkCancel: return secondButtonIsDefault ? MessageAnswer::Cancel : MessageAnswer::Ok;
        default: return secondButtonIsDefault ? MessageAnswer::No : MessageAnswer::Yes;
    }
}

WarningAnswer Host::ShowSuppressibleWarning(std::string_view text, MessageIcon icon) {
    return {.yes = ShowMessage({std::string(text), "Warnung", {icon, MessageButtons::YesNo}}) == MessageAnswer::Yes};
}

Host& CurrentHost() {
    static ConsoleHost console;
    return installedHost ? *installedHost : console;
}

// Each scope puts back the host it found, so nested scopes must end in reverse order.
HostScope::HostScope(Host& host) : m_previous(std::exchange(installedHost, &host)) {}

HostScope::~HostScope() {
    installedHost = m_previous;
}
