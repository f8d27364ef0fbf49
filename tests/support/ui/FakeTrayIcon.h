#pragma once
// A notification-area icon that only records: whether a tray exists is set by the test, a
// click is played with Click() and a right click that opens the menu with OpenMenu().

#include "platform/desktop/TrayIcon.h"

#include <QList>
#include <QMenu>
#include <QString>
#include <QStringList>

namespace testsupport {

class FakeTrayIcon : public platform::ui::TrayIcon {
    Q_OBJECT
public:
    bool available = true;
    bool shown = false;
    QString tip;
    QStringList balloons; // "title: text" per balloon
    QMenu* menu = nullptr;

    bool IsAvailable() const override { return available; }
    void Show(const QIcon&, const QString& text) override {
        shown = true;
        tip = text;
    }
    void Hide() override { shown = false; }
    bool IsShown() const override { return shown; }
    void ShowBalloon(const QString& title, const QString& text) override {
        balloons << title + QStringLiteral(": ") + text;
    }
    void SetMenu(QMenu* m) override { menu = m; }
    void Click() { emit Clicked(); }
    // Opens the menu as a right click does and closes it again; returns what it offered.
    QList<QAction*> OpenMenu() {
        if (!menu)
            return {};
        menu->popup(QPoint());
        const QList<QAction*> offered = menu->actions();
        menu->hide();
        return offered;
    }
};

} // namespace testsupport
