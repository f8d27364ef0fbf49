#pragma once
// The modal windows open at this moment: message boxes, dialogs, file and folder pickers and the
// waits beside the window. Each runs an event loop of its own (or is answered by ScriptedAnswers),
// in which a signal or a session's end may run anything; what must not happen beneath an open one
// (removing the tasks a command holds while its question is up) waits until the last has closed.
// The user-interface thread's alone.

#include <functional>

namespace platform::ui {

// Counts one modal window open while it exists; the last to go runs what waited for it.
class ModalOpen {
public:
    ModalOpen();
    ~ModalOpen();
    ModalOpen(const ModalOpen&) = delete;
    ModalOpen& operator=(const ModalOpen&) = delete;
};

// True while a modal window is open.
bool AnyModalOpen();

// Runs `then` at once when no modal window is open, otherwise once the last open one has closed
// (before the code that opened it goes on), in the order asked.
void AfterModalsClose(std::function<void()> then);

} // namespace platform::ui
