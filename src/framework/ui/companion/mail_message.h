// Hands a message with a file to the desktop's mail program.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>

struct CMvMailMessage {
    QString recipient;
    QString subject;
    QString body;  // none when empty
    std::filesystem::path attachment;

    static bool HasMailSystem();

    // Opens the mail program's own window and does not wait for it; a failure is reported when it is known.
    void Send(QObject& owner) const;
};
