// A host for tests: it answers from a script and records what the user would have seen. It is the current host while
// it lives.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/host/host.h"

class ScriptedHost : public Host {
public:
    // The script. When the answers are used up, a box gets its default one.
    std::deque<MessageAnswer> answers;
    bool tickDoNotShowAgain = false;
    int escapeAtPoll = 0;  // Esc is seen by that call of EscapePressed, counted from 1; 0 is never
    std::map<ClipboardFormat, std::string> clipboard;
    std::deque<std::optional<std::size_t>> rowChoices;  // when used up, a choice is cancelled

    // The record.
    std::vector<HostMessage> messages;
    std::vector<std::string> progressTexts;
    std::vector<int> percentages;
    std::string status;
    std::vector<HostTable> tables;  // offered to choose from
    int openProgressDisplays = 0;
    int openWaitCursors = 0;
    int beeps = 0;

    // The texts of all messages in UTF-8, a line feed between them, to be compared with plain literals.
    std::string Transcript() const;

    MessageAnswer ShowMessage(const HostMessage& message) override;
    WarningAnswer ShowSuppressibleWarning(std::string_view text, MessageIcon icon) override;
    void BeginProgress(std::string_view text) override;
    void ShowProgress(int percent) override { percentages.push_back(percent); }
    void EndProgress() override { --openProgressDisplays; }
    void BeginWait() override { ++openWaitCursors; }
    void EndWait() override { --openWaitCursors; }
    bool EscapePressed() override { return ++m_polls == escapeAtPoll; }
    void ShowStatus(std::string_view text) override { status = text; }
    void Beep() override { ++beeps; }
    std::optional<std::string> ReadClipboard(ClipboardFormat format) override;
    bool WriteClipboard(ClipboardFormat format, std::string_view data, bool add) override;
    std::optional<std::size_t> ChooseRow(const HostTable& table) override;

private:
    int m_polls = 0;
    HostScope m_scope{*this};
};
