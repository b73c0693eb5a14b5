// Collects the reader's faults and finds out, from the caller or the user, whether the reading goes on.
#pragma once

#include <utility>
#include <vector>

#include "base/gaeb90/faults.h"
#include "base/gaeb90/read/record.h"

namespace gaeb90 {

class FaultReporter {
public:
    FaultReporter(VunLvGaebMessageCallback onMessage, bool silent)
        : m_onMessage(std::move(onMessage)), m_silent(silent) {}

    // For the next head or element: forgets the messages and a stop.
    void Reset();

    // True when the reading goes on. After a stop nothing more is reported.
    bool Report(VunLvGaebFault fault, const Record& record, Columns at, std::string_view offendingText = {});
    void NoteFileError(const chain& text, int lineNumber);

    void Stop() { m_stopped = true; }
    bool Stopped() const { return m_stopped; }
    const std::vector<VunLvGaebMessage>& Messages() const { return m_messages; }

private:
    bool GoesOn(const VunLvGaebMessage& message, const chain& faultText, const chain& place);
    bool AskUser(const VunLvGaebMessage& message, const chain& faultText, const chain& place);
    bool AskUnlessSuppressed(const VunLvGaebMessage& message, const chain& faultText, const chain& place);

    VunLvGaebMessageCallback m_onMessage;
    bool m_silent;
    bool m_stopped = false;
    std::vector<VunLvGaebMessage> m_messages;
    std::vector<std::pair<int, int>> m_suppressed;  // record type and first column
};

}  // namespace gaeb90
