/*
 * Enables autostart by writing a desktop entry for the given program into the autostart folder and
 * disables it by deleting that file; whether the file exists is the whole state.
 */
#include "platform/desktop/XdgAutostart.h"

#include "platform/desktop/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform::ui {

XdgAutostart::XdgAutostart(QString configFolder) : m_configFolder(std::move(configFolder)) {}

QString XdgAutostart::EntryPath() const {
    const QString config = m_configFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                               : m_configFolder;
    return config + QStringLiteral("/autostart/Dorvane.desktop");
}

bool XdgAutostart::IsEnabled() const {
    return QFile::exists(EntryPath());
}

bool XdgAutostart::Enable(const QString& program) {
    const QString path = EntryPath();
    // The autostart folder may not exist yet; mkpath also succeeds when it does.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile replaces the entry only on commit, so a failed write leaves an earlier entry in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString entry = ApplicationDesktopEntry(
        QStringLiteral("Dorvane"), QStringLiteral("Scheduled backups of MySQL and MariaDB databases"),
        program, QStringLiteral("dorvane"));
    file.write(entry.toUtf8());
    return file.commit();
}

bool XdgAutostart::Disable() {
    const QString path = EntryPath();
    // A missing entry already counts as disabled, so Disable succeeds with nothing to remove.
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace platform::ui
