#include "platform/desktop/LocalSingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform::ui {

namespace {

const QByteArray kShow = QByteArrayLiteral("show\n");
const QByteArray kOk = QByteArrayLiteral("ok\n");

} // namespace

LocalSingleInstance::LocalSingleInstance(QString folder, std::chrono::milliseconds timeout, QObject* parent)
    : SingleInstance(parent),
      m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                : std::move(folder)),
      m_timeout(timeout) {}

LocalSingleInstance::~LocalSingleInstance() {
    if (m_server)
        m_server->close();
}

QString LocalSingleInstance::LockPath() const {
    return m_folder + QStringLiteral("/Dorvane.lock");
}
QString LocalSingleInstance::SocketPath() const {
    return m_folder + QStringLiteral("/Dorvane.socket");
}

SingleInstance::Outcome LocalSingleInstance::Claim() {
    if (m_server)
        return Outcome::First;
    QDir().mkpath(m_folder);
    auto lock = std::make_unique<QLockFile>(LockPath());
    lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    if (!lock->tryLock(0))
        return AskFirst();
    m_lock = std::move(lock);
    Listen();
    return Outcome::First;
}

bool LocalSingleInstance::Listen() {
    QLocalServer::removeServer(SocketPath()); // left behind by a process that died
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            Serve(socket);
    });
    return m_server->listen(SocketPath());
}

void LocalSingleInstance::Serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine())
            return;
        const bool show = socket->readLine() == kShow;
        if (show) {
            socket->write(kOk);
            socket->flush();
        }
        socket->disconnectFromServer(); // the socket may be gone once control returns to an event loop
        // The conversation has ended; the window is shown (with its login, a modal loop of its own)
        // from the event loop, never inside this handler.
        if (show)
            QMetaObject::invokeMethod(
                this, [this] { emit ShowRequested(); }, Qt::QueuedConnection);
    });
}

SingleInstance::Outcome LocalSingleInstance::AskFirst() const {
    const int timeout = static_cast<int>(m_timeout.count());
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(timeout))
        return Outcome::NoAnswer;
    socket.write(kShow);
    if (!socket.waitForBytesWritten(timeout))
        return Outcome::NoAnswer;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeout))
            return Outcome::NoAnswer;
    return socket.readLine() == kOk ? Outcome::ShownOther : Outcome::NoAnswer;
}

} // namespace platform::ui
