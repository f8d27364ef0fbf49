// Work of a window on a thread of its own: the window's contents are disabled while it waits, a
// close of the window does not end it, the work's results are there when it ends, and Cancel ends
// the wait at once while the cancelled work finishes later on what it owns.

#include "platform/ui/WaitForWork.h"
#include "platform/ui/WorkWaitDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

using platform::ui::EndCancelledWorkBy;
using platform::ui::WaitForWork;
using platform::ui::WorkWaitDialog;

namespace {

struct Window {
    QDialog dialog;
    QLineEdit* field = new QLineEdit(&dialog);
    QLineEdit* disabledField = new QLineEdit(&dialog);
    Window() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(disabledField);
        disabledField->setEnabled(false);
        dialog.show();
    }
};

TEST(WaitForWork, TheResultIsThereWhenTheWorkEndsAndTheContentsComeBackAsTheyWere) {
    Window window;
    auto result = std::make_shared<int>(0);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool disabledWhileWaiting = false;
    QTimer::singleShot(0, [&] {
        disabledWhileWaiting = !window.field->isEnabled();
        window.dialog.close(); // refused while the window waits
        release.set_value();
    });
    EXPECT_TRUE(WaitForWork(&window.dialog, "Waiting", [result, released] {
        released.wait();
        *result = 42;
    }));
    EXPECT_EQ(*result, 42);
    EXPECT_TRUE(disabledWhileWaiting);
    EXPECT_TRUE(window.dialog.isVisible());
    EXPECT_TRUE(window.field->isEnabled());
    EXPECT_FALSE(window.disabledField->isEnabled());

    // Work that needs no wait ends the same way.
    EXPECT_TRUE(WaitForWork(&window.dialog, "Waiting", [result] { *result = 7; }));
    EXPECT_EQ(*result, 7);
}

TEST(WaitForWork, CancelEndsTheWaitAtOnceAndTheWorkEndsLaterOnWhatItOwns) {
    Window window;
    auto owned = std::make_shared<std::atomic<int>>(0);
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> workFinished = finished->get_future();
    int ticks = 0;
    bool interrupted = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (auto* cancel = window.dialog.findChild<QPushButton*>(WorkWaitDialog::kCancelName);
            cancel && cancel->isVisible())
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    timer.start(10);
    const bool ended = WaitForWork(
        &window.dialog, "Waiting",
        [owned, released, finished] {
            released.wait();
            *owned = 1;
            finished->set_value();
        },
        [&] { interrupted = true; });
    timer.stop();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(interrupted);
    EXPECT_GE(ticks, 10); // the event loop turned until Cancel showed
    EXPECT_EQ(*owned, 0);
    EXPECT_TRUE(window.field->isEnabled());
    EXPECT_EQ(window.dialog.findChild<WorkWaitDialog*>(), nullptr);
    release->set_value();
    ASSERT_EQ(workFinished.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(*owned, 1);
}

// A stop ends every wait as a cancel does (QCoreApplication::exit ends every event loop). Work that
// then does not end, held in a call that nothing cuts short, is waited for only up to the stop's
// deadline, so that the program can end without it; once it has ended it is joined and nothing is
// left to wait for.
TEST(WaitForWork, AStopWaitsForWorkThatDoesNotEndOnlyUpToItsDeadline) {
    Window window;
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    bool interrupted = false;
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_FALSE(WaitForWork(
        &window.dialog, "Waiting", [released] { released.wait(); }, [&] { interrupted = true; }));
    EXPECT_TRUE(interrupted);

    const auto stoppedAt = std::chrono::steady_clock::now();
    EXPECT_FALSE(EndCancelledWorkBy(stoppedAt)) << "the work has not ended";
    EXPECT_FALSE(EndCancelledWorkBy(stoppedAt + std::chrono::milliseconds(50))) << "the work has not ended";
    release->set_value();
    EXPECT_TRUE(EndCancelledWorkBy(stoppedAt + std::chrono::seconds(60)));
    EXPECT_TRUE(EndCancelledWorkBy(stoppedAt)) << "nothing is left to wait for";
}

} // namespace
