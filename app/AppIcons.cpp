#include "app/AppIcons.h"

#include "model/TaskCodes.h"

#include <QString>

// The resources live in a static library: registered once, before the first picture is asked for.
// (Outside any namespace, as the registration function is declared where it is called.)
static void RegisterResources() {
    Q_INIT_RESOURCE(dorvane);
}

static void EnsureResources() {
    static const bool registered = (RegisterResources(), true);
    (void)registered;
}

QIcon AppIcon() {
    EnsureResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/dorvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon CommandIcon(const char* name) {
    EnsureResources();
    return QIcon(QStringLiteral(":/icons/toolbar/%1.png").arg(QLatin1String(name)));
}

static QIcon ListIcon(const char* name) {
    EnsureResources();
    QIcon icon;
    for (int size : {18, 32})
        icon.addFile(QStringLiteral(":/icons/list-%1-%2.png").arg(QLatin1String(name)).arg(size),
                     QSize(size, size));
    return icon;
}

QIcon TaskIcon() {
    return ListIcon("task");
}

QIcon LogTypeIcon(int type) {
    return ListIcon(type == LogType::Information ? "loginfo"
                    : type == LogType::Warning   ? "logwarning"
                                                 : "logerror");
}

QPixmap SplashPicture() {
    EnsureResources();
    return QPixmap(QStringLiteral(":/splash.png"));
}
