// Keeps to one running program of a name for each user, display and suffix: a later start hands its command line
// to the first.
#pragma once

#include <QLocalServer>
#include <functional>
#include <string>

#include "framework/ui/companion/command_line_record.h"

// The socket lies in the user's runtime folder, and both ends check that the other belongs to the same user.
class SingleInstance {
public:
    using Receiver = std::function<void(const MvCmdLineRecord&)>;

    SingleInstance(std::string program, Receiver receiver);

    // True when a running program has taken the record. Otherwise this one is the running program from now on.
    bool HandOverOrListen(const MvCmdLineRecord& record);
    void StopListening() { m_server.close(); }

private:
    void Accept();

    std::string m_program;
    Receiver m_receiver;
    QLocalServer m_server;
};
