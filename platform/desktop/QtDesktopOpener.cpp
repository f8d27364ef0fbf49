/*
 * Opens URLs, folders and a file's place in the file manager through the desktop. ShowFile first
 * asks the file manager's D-Bus interface to select the file, and otherwise opens the file's
 * folder through OpenFolder.
 */
#include "platform/desktop/QtDesktopOpener.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform::ui {

bool QtDesktopOpener::OpenUrl(const QString& url) {
    // fromUserInput also takes text without a scheme, such as a host name or a local path.
    const QUrl parsed = QUrl::fromUserInput(url);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

bool QtDesktopOpener::OpenFolder(const QString& folder) {
    return QFileInfo(folder).isDir() && QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool QtDesktopOpener::ShowFile(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return false;
    QDBusInterface manager(QStringLiteral("org.freedesktop.FileManager1"),
                           QStringLiteral("/org/freedesktop/FileManager1"),
                           QStringLiteral("org.freedesktop.FileManager1"), QDBusConnection::sessionBus());
    // isValid is false when nothing on the session bus offers this interface.
    if (manager.isValid()) {
        const QDBusMessage reply =
            manager.call(QStringLiteral("ShowItems"),
                         QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()}, QString());
        // An error reply falls through to opening the folder, just as a missing file manager does.
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return OpenFolder(info.absolutePath());
}

} // namespace platform::ui
