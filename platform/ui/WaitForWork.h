#pragma once
// Slow work of a window (a server that takes its time, or never answers) without a frozen window:
// the work runs on a thread of its own while the window waits in a local event loop, so it keeps
// repainting and its timers keep firing. The window's contents are disabled meanwhile and a small
// window offers Cancel (WorkWaitDialog.h). The caller reads on as if the call had been direct:
// the work's results are there when WaitForWork returns true.

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace platform::ui {

// Runs `work` on a new thread and waits for it; `text` says what the window waits for. True when
// the work has ended. False when the user cancelled: `interrupt` (when given) is called on this
// thread, and the call returns at once while the work goes on until it ends by itself; its results
// are then to be dropped. So `work` must own everything it touches (values and shared pointers
// captured by copy), never the window, the caller's locals or anything of the user interface.
// Threads of cancelled work still running are joined when the application object goes.
// Without an application object, or off its thread, `work` runs directly.
bool WaitForWork(QWidget* window, const QString& text, std::function<void()> work,
                 std::function<void()> interrupt = {});

// Waits, up to the deadline, for the work of every cancelled wait (a stop ends every wait as a
// cancel does) and joins its threads; true when all of it has ended. False when some has not by
// then, held in a call that nothing cuts short (a server that never answers): the program is then
// to end without it rather than wait for it, as a stopped program does without a stuck run.
bool EndCancelledWorkBy(std::chrono::steady_clock::time_point deadline);

} // namespace platform::ui
