#pragma once
// SingleInstance by a lock file and a local socket in one folder (by default the user's
// runtime folder, $XDG_RUNTIME_DIR): "Dorvane.lock" and the socket "Dorvane.socket". The lock
// of a process that died is taken over. A later instance connects to the socket, sends "show"
// and waits for the first one's "ok"; no connection or no answer within the timeout is
// NoAnswer. The first one answers, ends the conversation and only then, from the event loop,
// emits ShowRequested.

#include "platform/desktop/SingleInstance.h"

#include <QLockFile>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace platform::ui {

class LocalSingleInstance : public SingleInstance {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

    explicit LocalSingleInstance(QString folder = {}, std::chrono::milliseconds timeout = kDefaultTimeout,
                                 QObject* parent = nullptr);
    ~LocalSingleInstance() override;

    Outcome Claim() override;
    QString LockPath() const;
    QString SocketPath() const;

private:
    bool Listen();
    Outcome AskFirst() const;
    void Serve(QLocalSocket* socket);

    QString m_folder;
    std::chrono::milliseconds m_timeout;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace platform::ui
