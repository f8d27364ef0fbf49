/*
 * Tests WorkerThread, which runs a routine on a thread of its own with a message queue addressed
 * by the thread's id. Post adds to the queue of a given id, Peek takes from the calling thread's
 * own queue, and Sleep waits but wakes early when a message comes. A thread's id and queue are
 * usable from Start until it ends, and RunningCount rises by one for a started thread and falls
 * back once it is joined. Join, WaitForEnd and releasing the handle each wait for the routine to
 * return.
 */
#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace std::chrono_literals;
using platform::ThreadMessage;
using platform::WorkerThread;

namespace {

using Clock = std::chrono::steady_clock;

// A WM_QUIT message with zero parameters, used wherever any message will do.
ThreadMessage Quit() {
    return ThreadMessage{platform::WM_QUIT, 0, 0};
}

} // namespace

TEST(WorkerThread, MessagesPostedRightAfterStartArriveInOrder) {
    platform::Latch go;
    std::atomic<int> seen{0};
    std::atomic<bool> inOrder{true};
    const std::size_t runningBefore = WorkerThread::RunningCount();
    auto thread = WorkerThread::Start([&] {
        // The routine does not peek until all three messages are posted, so they must wait in its
        // queue.
        go.Wait(5s);
        ThreadMessage m;
        // Peek returns false once the queue is empty, so the loop counts exactly the posted
        // messages and checks that their wParam runs 1, 2, 3.
        for (std::uintptr_t expected = 1; WorkerThread::Peek(m); ++expected) {
            inOrder = inOrder && m.wParam == expected;
            ++seen;
        }
    });
    ASSERT_TRUE(thread);
    EXPECT_NE(thread->GetId(), 0u);
    for (std::uintptr_t i = 1; i <= 3; ++i)
        EXPECT_TRUE(WorkerThread::Post(thread->GetId(), ThreadMessage{100, i, 0}));
    EXPECT_EQ(WorkerThread::RunningCount(), runningBefore + 1);
    go.Set();
    thread->Join();
    EXPECT_EQ(WorkerThread::RunningCount(), runningBefore);
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(thread->HasEnded());
    EXPECT_FALSE(WorkerThread::Post(thread->GetId(), Quit())) << "an ended thread has no queue";
}

// Outside a worker thread there is no queue and no id: CurrentId is 0, and id 0 names no thread to
// post to.
TEST(WorkerThread, PeekAndCurrentIdOutsideAWorkerThread) {
    ThreadMessage m;
    EXPECT_FALSE(WorkerThread::Peek(m));
    EXPECT_EQ(WorkerThread::CurrentId(), 0u);
    EXPECT_FALSE(WorkerThread::Post(0, Quit()));
}

TEST(WorkerThread, EachThreadHasItsOwnIdAndQueue) {
    std::atomic<WorkerThread::Id> idA{0}, idB{0};
    std::atomic<bool> bSawMessage{false};
    platform::Latch posted;
    auto a = WorkerThread::Start([&] {
        idA = WorkerThread::CurrentId();
        posted.Wait(5s);
    });
    auto b = WorkerThread::Start([&] {
        idB = WorkerThread::CurrentId();
        posted.Wait(5s);
        ThreadMessage m;
        bSawMessage = WorkerThread::Peek(m);
    });
    ASSERT_TRUE(a && b);
    // Only a's queue gets the message, and it is posted before b peeks, so b seeing any message
    // would mean the queues are shared.
    EXPECT_TRUE(WorkerThread::Post(a->GetId(), Quit()));
    posted.Set();
    a->Join();
    b->Join();
    EXPECT_EQ(idA, a->GetId());
    EXPECT_EQ(idB, b->GetId());
    EXPECT_NE(idA, idB);
    EXPECT_FALSE(bSawMessage) << "a message posted to one thread reached another";
}

TEST(WorkerThread, SleepEndsEarlyWhenAMessageArrivesAndRunsFullOtherwise) {
    std::atomic<bool> fullSleep{false}, cutSleep{true};
    std::atomic<long long> cutAfterMs{0};
    platform::Latch firstDone;
    auto thread = WorkerThread::Start([&] {
        // Sleep returns true when it runs its full time and false when a message cuts it short.
        fullSleep = WorkerThread::Sleep(50ms);
        firstDone.Set();
        auto start = Clock::now();
        cutSleep = WorkerThread::Sleep(300s);
        cutAfterMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        // The message that cut the sleep is still there to be taken.
        ThreadMessage m;
        cutSleep = cutSleep || !WorkerThread::Peek(m) || m.message != platform::WM_QUIT;
    });
    ASSERT_TRUE(thread);
    ASSERT_TRUE(firstDone.Wait(5s));
    // Gives the thread time to enter the long sleep, so the post wakes a thread that is already
    // sleeping.
    std::this_thread::sleep_for(50ms);
    WorkerThread::Post(thread->GetId(), Quit());
    EXPECT_TRUE(thread->WaitForEnd(120s));
    thread->Join();
    EXPECT_TRUE(fullSleep);
    EXPECT_FALSE(cutSleep);
    // Bounded by the 120 seconds WaitForEnd allowed, far below the 300 requested.
    EXPECT_LT(cutAfterMs, 120000) << "the sleep ran to its end";
}

TEST(WorkerThread, WaitForEndTimesOutWhileTheRoutineRuns) {
    platform::Latch release;
    auto thread = WorkerThread::Start([&] { release.Wait(10s); });
    ASSERT_TRUE(thread);
    auto start = Clock::now();
    EXPECT_FALSE(thread->WaitForEnd(100ms));
    EXPECT_GE(Clock::now() - start, 100ms);
    EXPECT_FALSE(thread->HasEnded());
    release.Set();
    EXPECT_TRUE(thread->WaitForEnd(5s));
}

TEST(WorkerThread, ReleasingTheHandleJoinsTheThread) {
    std::atomic<bool> finished{false};
    {
        auto thread = WorkerThread::Start([&] {
            std::this_thread::sleep_for(50ms);
            finished = true;
        });
        ASSERT_TRUE(thread);
    }
    // The routine sleeps 50 ms before setting the flag, so seeing it set right after the scope
    // shows that releasing the handle waited for the routine.
    EXPECT_TRUE(finished);
}
