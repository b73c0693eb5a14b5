// Keeps to one viewer for each user, display and suffix: a later start hands its command line to the first.
#pragma once

#include <QLocalServer>
#include <functional>

#include "companions/viewer/command_line.h"

// The socket lies in the user's runtime folder, and both ends check that the other belongs to the same user.
class SingleInstance {
public:
    using Receiver = std::function<void(const MvCmdLineRecord&)>;

    explicit SingleInstance(Receiver receiver);

    // True when a running viewer has taken the record. Otherwise this one is the running viewer from now on.
    bool HandOverOrListen(const MvCmdLineRecord& record);
    void StopListening() { m_server.close(); }

private:
    void Accept();

    Receiver m_receiver;
    QLocalServer m_server;
};
