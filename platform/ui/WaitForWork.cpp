#include "platform/ui/WaitForWork.h"

#include "platform/ui/ModalsOpen.h"
#include "platform/ui/WorkWaitDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::ui {

namespace {

// What the waiting window and the work's thread share: whether the work has ended (told to whoever
// waits for it), and the loop to wake when it does (null once nobody waits any more).
struct WorkState {
    std::mutex lock;
    std::condition_variable endedChanged;
    bool ended = false;
    QEventLoop* waiting = nullptr;
};

// The thread of cancelled work, with what tells whether the work has ended.
struct CancelledWork {
    std::thread thread;
    std::shared_ptr<WorkState> state;
};

std::mutex g_cancelledLock;
std::vector<CancelledWork> g_cancelled; // joined when the application goes, or by EndCancelledWorkBy

void JoinCancelled() {
    std::vector<CancelledWork> works;
    {
        std::lock_guard lock(g_cancelledLock);
        works.swap(g_cancelled);
    }
    for (CancelledWork& work : works)
        work.thread.join();
}

void KeepUntilApplicationEnds(std::thread thread, std::shared_ptr<WorkState> state) {
    std::lock_guard lock(g_cancelledLock);
    if (g_cancelled.empty())
        qAddPostRoutine(&JoinCancelled);
    g_cancelled.push_back({std::move(thread), std::move(state)});
}

} // namespace

bool WaitForWork(QWidget* window, const QString& text, std::function<void()> work,
                 std::function<void()> interrupt) {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        work();
        return true;
    }
    const ModalOpen open;
    QEventLoop loop;
    auto state = std::make_shared<WorkState>();
    state->waiting = &loop;
    std::thread thread([state, work = std::move(work)] {
        work();
        std::lock_guard lock(state->lock);
        state->ended = true;
        state->endedChanged.notify_all();
        // By the slot's name, so that Qt makes the whole call event itself and hands it to the
        // window's thread under its own lock. A slot object made here would be handed over by that
        // lock too, which the race check cannot see (scripts/tsan-suppressions.txt).
        if (state->waiting)
            QMetaObject::invokeMethod(state->waiting, "quit", Qt::QueuedConnection);
    });
    {
        WorkWaitDialog wait(window, text);
        QObject::connect(&wait, &WorkWaitDialog::CancelRequested, &loop, &QEventLoop::quit);
        loop.exec();
    }
    bool ended = false;
    {
        std::lock_guard lock(state->lock);
        state->waiting = nullptr;
        ended = state->ended;
    }
    if (ended) {
        thread.join();
        return true;
    }
    if (interrupt)
        interrupt();
    KeepUntilApplicationEnds(std::move(thread), std::move(state));
    return false;
}

bool EndCancelledWorkBy(std::chrono::steady_clock::time_point deadline) {
    std::lock_guard keptLock(g_cancelledLock);
    for (const CancelledWork& work : g_cancelled) {
        std::unique_lock lock(work.state->lock);
        if (!work.state->endedChanged.wait_until(lock, deadline, [&] { return work.state->ended; }))
            return false;
    }
    for (CancelledWork& work : g_cancelled)
        work.thread.join();
    g_cancelled.clear();
    return true;
}

} // namespace platform::ui
