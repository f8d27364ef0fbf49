/*
 * Works out the main window's opening size and the size to keep at close. A remembered size is
 * kept in an INI file under the generic config location, read and written through QSettings.
 */
#include "app/MainWindowSize.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kSizeKey = QStringLiteral("MainWindow/size");

QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Dorvane/window.ini");
}

} // namespace

QSize MainWindowSize(const std::optional<QSize>& remembered, const QSize& needed, const QSize& screen) {
    // A remembered size is used only when it is valid and non-empty; otherwise `needed` is used.
    const QSize size = remembered && remembered->isValid() && !remembered->isEmpty() ? *remembered : needed;
    // Each dimension is clamped separately. For example, 1600x900 on a 1280x1024 screen opens at
    // 1280x900.
    return screen.isEmpty() ? size : size.boundedTo(screen);
}

std::optional<QSize> SizeToRemember(const std::optional<QSize>& remembered, const QSize& opened,
                                    const QSize& atClose) {
    // Any difference from the opening size counts as the user's choice, even a single pixel.
    if (atClose != opened)
        return atClose;
    // An unchanged window keeps the earlier remembered size, so a size clamped on a small screen
    // is not saved in place of it.
    return remembered && remembered->isValid() && !remembered->isEmpty() ? remembered : std::nullopt;
}

std::optional<QSize> RememberedMainWindowSize() {
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    const QSize size = settings.value(kSizeKey).toSize();
    return size.isValid() && !size.isEmpty() ? std::optional<QSize>(size) : std::nullopt;
}

void RememberMainWindowSize(const QSize& size) {
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue(kSizeKey, size);
}
