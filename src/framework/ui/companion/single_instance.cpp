/*
 * Tries to reach a running program first and becomes the listening one if that fails. HandOver is
 * the client's side: it sends the record and waits for any answer. Accept is the server's side: it
 * collects the message, answers and passes the record to the receiver. Both sides derive the
 * meeting point from SocketPath, so program name, displays and suffix must match.
 */
#include "framework/ui/companion/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QStandardPaths>

#include "framework/ui/qt_text.h"
#include "platform/os/file_lock.h"

namespace {

constexpr int kPatienceMs = 5000;
constexpr qint64 kMaxMessageSize = 1 << 16;

// Empty where the user has no private folder. The hash keeps any suffix from changing or lengthening the path.
QString SocketPath(const std::string& program, const std::string& suffix) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QByteArray identity = qgetenv("DISPLAY") + '\n' + qgetenv("WAYLAND_DISPLAY") + '\n' + suffix.c_str();
    // 16 hex digits keep the name short, as the path of a local socket has a tight length limit.
    const QByteArray name = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16);
    return folder.isEmpty() ? QString() : folder + "/" + QString::fromStdString(program) + "-" + name;
}

bool IsSameUser(const QLocalSocket& socket) {
    // The kernel supplies the peer's user, so nothing that the peer sends can alter it.
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
}

bool HandOver(const QString& path, const MvCmdLineRecord& record) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kPatienceMs) || !IsSameUser(socket)) {
        return false;
    }
    socket.write(QByteArray::fromStdString(record.ToMessage()));
    // A program that is just ending hangs up without an answer. One that is merely busy will get to the message.
    return socket.waitForReadyRead(kPatienceMs) || socket.error() == QLocalSocket::SocketTimeoutError;
}

}  // namespace

SingleInstance::SingleInstance(std::string program, Receiver receiver)
    : m_program(std::move(program)), m_receiver(std::move(receiver)) {
    // The option takes effect only when set before listen.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_server, &QLocalServer::newConnection, [this] { Accept(); });
}

bool SingleInstance::HandOverOrListen(const MvCmdLineRecord& record) {
    const QString path = SocketPath(m_program, record.suffix);
    if (path.isEmpty()) {
        return false;
    }
    // Of two programs that start at the same moment, the second must find the first.
    const os::FileLock lock(ToPath(path));
    // The lock is held until the return, so a second starter gets here only once this one listens
    // or has handed over.
    if (HandOver(path, record)) {
        return true;
    }
    // A socket file left by a crashed program would make listen fail. It may go only now that
    // nobody has answered on it.
    QLocalServer::removeServer(path);
    m_server.listen(path);
    return false;
}

void SingleInstance::Accept() {
    // One signal may stand for several waiting connections.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsSameUser(*socket)) {
            socket->abort();
            continue;
        }
        socket->setReadBufferSize(kMaxMessageSize);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // A message may arrive in pieces. Peeking leaves them in the buffer, so each further
            // piece has the whole message parsed again until it is complete.
            const auto record = MvCmdLineRecord::FromMessage(socket->peek(kMaxMessageSize).toStdString());
            if (record && m_server.isListening()) {
                socket->readAll();
                // The content does not matter: HandOver waits just for something to read.
                socket->write("\n");
                socket->disconnectFromServer();
                m_receiver(*record);
            }
        });
    }
}
