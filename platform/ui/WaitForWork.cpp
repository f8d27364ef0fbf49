#include "platform/ui/WaitForWork.h"

#include "platform/ui/WorkWaitDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::ui {

namespace {

// What the waiting window and the work's thread share: whether the work has ended, and the loop to
// wake when it does (null once nobody waits any more).
struct WorkState {
    std::mutex lock;
    bool ended = false;
    QEventLoop* waiting = nullptr;
};

std::mutex g_cancelledLock;
std::vector<std::thread> g_cancelled; // threads of cancelled work, joined when the application goes

void JoinCancelled() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(g_cancelledLock);
        threads.swap(g_cancelled);
    }
    for (std::thread& thread : threads)
        thread.join();
}

void KeepUntilApplicationEnds(std::thread thread) {
    std::lock_guard lock(g_cancelledLock);
    if (g_cancelled.empty())
        qAddPostRoutine(&JoinCancelled);
    g_cancelled.push_back(std::move(thread));
}

} // namespace

bool WaitForWork(QWidget* window, const QString& text, std::function<void()> work,
                 std::function<void()> interrupt) {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        work();
        return true;
    }
    QEventLoop loop;
    auto state = std::make_shared<WorkState>();
    state->waiting = &loop;
    std::thread thread([state, work = std::move(work)] {
        work();
        std::lock_guard lock(state->lock);
        state->ended = true;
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
    KeepUntilApplicationEnds(std::move(thread));
    return false;
}

} // namespace platform::ui
