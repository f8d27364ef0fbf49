/*
 * Checks the single-instance guard, which combines a lock file with a local socket in a given
 * folder. A first Claim takes the lock. A later Claim in the same folder connects to the holder
 * and asks it to show itself. A held lock that nobody answers within the timeout ends as NoAnswer.
 * Lock files are written by hand to imitate live or dead owners, so taking over a stale lock can
 * be checked without a second running copy.
 */
#include "platform/desktop/LocalSingleInstance.h"

#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using platform::ui::LocalSingleInstance;
using Outcome = platform::ui::SingleInstance::Outcome;
using namespace std::chrono_literals;

namespace {

// Long enough for a slow machine; the waits on it end as soon as the answer arrives.
constexpr auto kGenerous = 20s;
constexpr auto kShort = 300ms; // only ever waited for in full when no answer can come

// Writes a lock file as QLockFile does, owned by `pid` running `program`.
void WriteLockFile(const QString& path, qint64 pid, const QString& program) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("%1\n%2\n%3\n").arg(pid).arg(program, QSysInfo::machineHostName()).toUtf8());
}

TEST(LocalSingleInstanceTest, ALaterInstanceAsksTheFirstToShowItself) {
    QTemporaryDir folder;
    LocalSingleInstance first(folder.path(), kGenerous);
    ASSERT_EQ(first.Claim(), Outcome::First);
    QSignalSpy shown(&first, &platform::ui::SingleInstance::ShowRequested);

    std::atomic<int> outcome{-1};
    // The second Claim runs on its own thread because it blocks until answered, while this
    // thread's event loop, spun by shown.wait, has to let the first instance receive the request.
    std::thread later([&] {
        LocalSingleInstance second(folder.path(), kGenerous);
        outcome = static_cast<int>(second.Claim());
    });
    EXPECT_TRUE(shown.wait(static_cast<int>(std::chrono::milliseconds(kGenerous).count())));
    later.join();
    EXPECT_EQ(outcome, static_cast<int>(Outcome::ShownOther));
    // One claim by a later instance gives exactly one show request.
    EXPECT_EQ(shown.count(), 1);
}

TEST(LocalSingleInstanceTest, ALockHeldByAnotherLiveProcessWithoutListenerGivesNoAnswer) {
    QTemporaryDir folder;
    QProcess holder;
    // A real process supplies a live process id that is not this program, so the lock's owner
    // looks alive.
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted());
    LocalSingleInstance second(folder.path(), kShort);
    WriteLockFile(second.LockPath(), holder.processId(), QStringLiteral("sleep"));
    // With nothing listening on the socket the live owner cannot be asked, and Claim reports
    // NoAnswer instead of taking the lock.
    EXPECT_EQ(second.Claim(), Outcome::NoAnswer);
    EXPECT_TRUE(QFile::exists(second.LockPath())); // a live owner's lock is never taken over
    holder.kill();
    holder.waitForFinished();
}

TEST(LocalSingleInstanceTest, AFirstInstanceThatDoesNotAnswerGivesNoAnswerAfterTheTimeout) {
    QTemporaryDir folder;
    LocalSingleInstance second(folder.path(), kShort);
    QLockFile held(second.LockPath());
    ASSERT_TRUE(held.tryLock(0));
    QLocalServer silent; // accepts the connection but never reads: this thread is busy in Claim
    ASSERT_TRUE(silent.listen(second.SocketPath()));
    // The silent server never replies, so Claim waits out kShort before giving up.
    EXPECT_EQ(second.Claim(), Outcome::NoAnswer);
}

TEST(LocalSingleInstanceTest, TheLockOfADeadProcessIsTakenOver) {
    QTemporaryDir folder;
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    // Waiting for the end means the id no longer names a running process when the lock file is
    // written.
    ASSERT_TRUE(gone.waitForFinished());
    LocalSingleInstance first(folder.path(), kShort);
    WriteLockFile(first.LockPath(), pid, QStringLiteral("true"));
    EXPECT_EQ(first.Claim(), Outcome::First);
    QFile lock(first.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // The taken-over lock now carries this process's id on its first line.
    EXPECT_EQ(lock.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());
}

} // namespace
