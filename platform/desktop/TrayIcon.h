#pragma once
// The program's icon in the desktop's notification area. Where the desktop has no such area
// (IsAvailable false), the program minimises its window instead of hiding it.

#include <QObject>
#include <QString>

class QIcon;
class QMenu;

namespace platform::ui {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool IsAvailable() const = 0;
    virtual void Show(const QIcon& icon, const QString& tip) = 0; // adds the icon
    virtual void Hide() = 0;                                      // removes it
    virtual bool IsShown() const = 0;
    // A short notice beside the icon (the balloon).
    virtual void ShowBalloon(const QString& title, const QString& text) = 0;
    // The menu offered on a right click; the caller keeps it and may change it any time.
    virtual void SetMenu(QMenu* menu) = 0;

signals:
    void Clicked(); // a left click (or a double click) on the icon
};

} // namespace platform::ui
