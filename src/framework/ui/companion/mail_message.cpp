/*
 * Runs the mailer as a child process and reports its failure through signals, so Send returns at
 * once. The process object deletes itself when the mailer ends or cannot start, or goes with its
 * owner, whichever comes first.
 */
#include "framework/ui/companion/mail_message.h"

#include <QProcess>
#include <QStandardPaths>

#include "base/messages.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/ui_texts.h"

namespace {

constexpr const char* kMailer = "xdg-email";
constexpr int kNoMailProgram = 3;  // an exit status of xdg-email

// xdg-email may last as long as the mail program, and a QProcess ends its program when it is destroyed.
class LingeringProcess : public QProcess {
public:
    using QProcess::QProcess;
    // QProcess kills a program that it believes to be running, so the state is set to NotRunning
    // first. Without connections, the handlers of Send are not called during the destruction.
    ~LingeringProcess() override {
        disconnect();
        setProcessState(NotRunning);
    }
};

}  // namespace

bool CMvMailMessage::HasMailSystem() {
    return !QStandardPaths::findExecutable(kMailer).isEmpty();
}

void CMvMailMessage::Send(QObject& owner) const {
    auto* mailer = new LingeringProcess(&owner);
    mailer->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(mailer, &QProcess::errorOccurred, [mailer](QProcess::ProcessError error) {
        // Only this error comes without a finished signal. A crash is followed by one, and would
        // be reported twice if it were handled here too.
        if (error == QProcess::FailedToStart) {
            VunMsgError(UiMsg::MailCannotStart);
            mailer->deleteLater();
        }
    });
    QObject::connect(mailer, &QProcess::finished, [mailer](int status, QProcess::ExitStatus ending) {
        if (status != 0 || ending != QProcess::NormalExit) {
            VunMsgError(status == kNoMailProgram ? UiMsg::MailCannotStart : UiMsg::MailFailed);
        }
        mailer->deleteLater();
    });
    // The arguments go to the program as a list without a shell, so blanks and quotes in a subject
    // need no escaping.
    QStringList arguments{"--utf8", "--subject", subject};
    if (!body.isEmpty()) {
        arguments << "--body" << body;
    }
    if (!attachment.empty()) {
        arguments << "--attach" << PathToQString(attachment);
    }
    mailer->start(kMailer, arguments << "mailto:" + recipient);
}
