#include "platform/desktop/BesideModal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace platform::ui {

namespace {

// Moves the window to another owner (null: none), where it keeps its place and stays shown. Beside
// an owner that stays on top of other windows (the login), it stays on top too, or the owner would
// hide it.
void MoveTo(QWidget* window, QWidget* owner) {
    if (window->parentWidget() == owner)
        return;
    const bool shown = window->isVisible();
    const QRect place = window->geometry();
    Qt::WindowFlags flags = window->windowFlags() | Qt::Window;
    flags.setFlag(Qt::WindowStaysOnTopHint, owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->setParent(owner, flags);
    window->setGeometry(place);
    if (shown)
        window->show();
}

// A child of the window: follows the dialog that owns it and, when that dialog hides (it closes,
// or goes), hands the window on before the dialog could take it along.
class OwnerWatch : public QObject {
public:
    static constexpr const char* kName = "besideModalWatch";

    explicit OwnerWatch(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(QString::fromLatin1(kName));
    }

    static OwnerWatch* Of(QWidget* window) {
        QObject* found = window->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
        return found ? static_cast<OwnerWatch*>(found) : new OwnerWatch(window);
    }

    void Follow(QWidget* owner) {
        if (m_owner == owner)
            return;
        if (m_owner)
            m_owner->removeEventFilter(this);
        m_owner = owner;
        if (owner)
            owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_owner && event->type() == QEvent::Hide && !event->spontaneous()) {
            // The closing dialog has left the modal ones by now.
            QWidget* next = QApplication::activeModalWidget();
            if (next == m_owner)
                next = nullptr;
            Follow(next);
            MoveTo(m_window, next);
        }
        return false;
    }

private:
    QWidget* m_window;
    QPointer<QWidget> m_owner;
};

} // namespace

void ShowBesideModal(QWidget* window) {
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == window)
        owner = nullptr;
    OwnerWatch::Of(window)->Follow(owner);
    MoveTo(window, owner);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform::ui
