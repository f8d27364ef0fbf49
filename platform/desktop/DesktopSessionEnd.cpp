/*
 * Tells the program that the desktop session is ending, and lets it refuse through a query
 * handler. It can also hold back shutdown and sleep with a logind "block" inhibitor over the
 * system D-Bus, which lasts as long as the returned descriptor is kept.
 */
#include "platform/desktop/DesktopSessionEnd.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <QSessionManager>

namespace platform::ui {

DesktopSessionEnd::DesktopSessionEnd(QObject* parent) : SessionEnd(parent) {
    // Without a QGuiApplication no commit-data request ever arrives. The direct connection runs
    // the handler inside the request, while the session manager can still be cancelled.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &DesktopSessionEnd::OnCommitDataRequest,
                Qt::DirectConnection);
}

void DesktopSessionEnd::SetQueryHandler(QueryHandler handler) {
    m_query = std::move(handler);
}

void DesktopSessionEnd::OnCommitDataRequest(QSessionManager& manager) {
    // When the handler refuses, the end is cancelled and Ending is not emitted.
    if (m_query && !m_query()) {
        manager.cancel();
        return;
    }
    emit Ending();
}

bool DesktopSessionEnd::Inhibit(const QString& why) {
    // A second Inhibit keeps the lock that is already held.
    if (IsInhibited())
        return true;
    QDBusInterface logind(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (!logind.isValid())
        return false;
    const QDBusReply<QDBusUnixFileDescriptor> reply =
        logind.call(QStringLiteral("Inhibit"), QStringLiteral("shutdown:sleep"), QStringLiteral("Dorvane"),
                    why, QStringLiteral("block"));
    if (!reply.isValid())
        return false;
    // Replacing the stored descriptor with an empty one, as Release does, lets the lock go.
    m_inhibitor = reply.value();
    return m_inhibitor.isValid();
}

void DesktopSessionEnd::Release() {
    m_inhibitor = QDBusUnixFileDescriptor();
}

bool DesktopSessionEnd::IsInhibited() const {
    return m_inhibitor.isValid();
}

} // namespace platform::ui
