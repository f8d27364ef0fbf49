/*
 * Connects platform::WaitCursor to the override-cursor stack of Qt. Begin pushes a busy cursor and
 * End pops one, while g_depth keeps End from popping more than Begin pushed.
 */
#include "platform/ui/QtWaitCursor.h"

#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

namespace platform::ui {

namespace {

int g_depth = 0; // Begins not yet ended; touched on the user-interface thread only

bool OnUiThread() {
    return qApp && QThread::currentThread() == qApp->thread();
}

void Begin(WindowHandle, WaitCursor::Kind) {
    if (!OnUiThread())
        return;
    ++g_depth;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void End(WindowHandle) {
    if (!OnUiThread() || g_depth == 0)
        return;
    --g_depth;
    QApplication::restoreOverrideCursor();
}

} // namespace

void InstallWaitCursor() {
    WaitCursor::SetHooks(&Begin, &End);
}

void RemoveWaitCursor() {
    // Pops every cursor still pushed, so removing the hooks never leaves the application busy.
    while (g_depth > 0)
        End(nullptr);
    WaitCursor::SetHooks({}, {});
}

} // namespace platform::ui
