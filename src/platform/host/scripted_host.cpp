/*
 * Plays the user from queues: boxes and row choices are recorded first and then answered from the
 * front, so the record also holds those that found the queue empty. Clipboard writes go into the
 * same map that reads look in.
 */
#include "platform/host/scripted_host.h"

#include "platform/os/code_page.h"

std::string ScriptedHost::Transcript() const {
    std::string transcript;
    for (const HostMessage& message : messages) {
        // Compares addresses, not contents, so a repeated equal message still gets its line feed.
        if (&message != &messages.front()) {
            transcript += '\n';
        }
        AppendAnsiAsUtf8(transcript, message.text);
    }
    return transcript;
}

MessageAnswer ScriptedHost::ShowMessage(const HostMessage& message) {
    messages.push_back(message);
    if (answers.empty()) {
        return message.style.DefaultAnswer();
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

WarningAnswer ScriptedHost::ShowSuppressibleWarning(std::string_view text, MessageIcon icon) {
    // The base class calls ShowMessage, so the warning is recorded and uses up an answer too; with
    // none left it counts as Yes.
    return {.yes = Host::ShowSuppressibleWarning(text, icon).yes, .doNotShowAgain = tickDoNotShowAgain};
}

void ScriptedHost::BeginProgress(std::string_view text) {
    progressTexts.emplace_back(text);
    ++openProgressDisplays;
}

std::optional<std::string> ScriptedHost::ReadClipboard(ClipboardFormat format) {
    const auto found = clipboard.find(format);
    return found == clipboard.end() ? std::nullopt : std::optional(found->second);
}

bool ScriptedHost::WriteClipboard(ClipboardFormat format, std::string_view data, bool add) {
    if (!add) {
        clipboard.clear();
    }
    clipboard[format] = data;
    return true;
}

std::optional<std::size_t> ScriptedHost::ChooseRow(const HostTable& table) {
    tables.push_back(table);
    if (rowChoices.empty()) {
        return std::nullopt;
    }
    // A scripted nullopt cancels as well, but uses up its place in the queue.
    const std::optional<std::size_t> choice = rowChoices.front();
    rowChoices.pop_front();
    return choice;
}
