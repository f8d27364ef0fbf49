/*
 * TrayIcon as a thin layer over one QSystemTrayIcon.
 */
#pragma once
// TrayIcon on Qt's system tray icon.

#include "platform/desktop/TrayIcon.h"

// Only declared here, so files that include this header need not pull in the widget headers.
class QSystemTrayIcon;

namespace platform::ui {

class SystemTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    explicit SystemTrayIcon(QObject* parent = nullptr);
    bool IsAvailable() const override;
    void Show(const QIcon& icon, const QString& tip) override;
    void Hide() override;
    bool IsShown() const override;
    void ShowBalloon(const QString& title, const QString& text) override;
    void SetMenu(QMenu* menu) override;

private:
    // Created in the constructor as a child of this object, which deletes it.
    QSystemTrayIcon* m_icon;
};

} // namespace platform::ui
