#pragma once
// SessionEnd by the desktop's session manager (Qt's commit-data request, which the program can
// cancel) and, to hold back a shutdown, a "block" inhibitor lock of systemd-logind taken over
// the system D-Bus (held as long as its file descriptor is open).

#include "platform/desktop/SessionEnd.h"

#include <QDBusUnixFileDescriptor>

class QSessionManager;

namespace platform::ui {

class DesktopSessionEnd : public SessionEnd {
    Q_OBJECT
public:
    explicit DesktopSessionEnd(QObject* parent = nullptr);

    void SetQueryHandler(QueryHandler handler) override;
    bool Inhibit(const QString& why) override;
    void Release() override;
    bool IsInhibited() const override;

private:
    void OnCommitDataRequest(QSessionManager& manager);

    QueryHandler m_query;
    QDBusUnixFileDescriptor m_inhibitor;
};

} // namespace platform::ui
