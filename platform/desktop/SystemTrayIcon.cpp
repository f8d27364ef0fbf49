/*
 * Wraps one QSystemTrayIcon, owned as a child of this object. Calls for icon, tooltip, visibility,
 * balloon and menu are forwarded to it, and a left click or a double click is reported as Clicked.
 */
#include "platform/desktop/SystemTrayIcon.h"

#include <QSystemTrayIcon>

namespace platform::ui {

namespace {
// How long the balloon stays, in milliseconds.
constexpr int kBalloonMilliseconds = 1000;
}

SystemTrayIcon::SystemTrayIcon(QObject* parent) : TrayIcon(parent), m_icon(new QSystemTrayIcon(this)) {
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A context click opens the menu given to SetMenu and is not reported; a middle click is
        // ignored.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit Clicked();
    });
}

bool SystemTrayIcon::IsAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::Show(const QIcon& icon, const QString& tip) {
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip);
    m_icon->show();
}

void SystemTrayIcon::Hide() {
    m_icon->hide();
}

bool SystemTrayIcon::IsShown() const {
    return m_icon->isVisible();
}

void SystemTrayIcon::ShowBalloon(const QString& title, const QString& text) {
    m_icon->showMessage(title, text, QSystemTrayIcon::Information, kBalloonMilliseconds);
}

void SystemTrayIcon::SetMenu(QMenu* menu) {
    m_icon->setContextMenu(menu);
}

} // namespace platform::ui
