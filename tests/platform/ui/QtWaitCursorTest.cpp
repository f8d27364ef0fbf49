/*
 * Tests the Qt wait-cursor hooks behind WaitCursor. Begin puts a wait override cursor up, and
 * nested Begin/End pairs keep it until the outermost End. An End with no Begin leaves other
 * override cursors alone, and a Begin from a non-GUI thread shows nothing. RemoveWaitCursor ends a
 * cursor still shown and detaches the hooks, so later calls do nothing.
 */
#include "platform/ui/QtWaitCursor.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <thread>

using platform::WaitCursor;

namespace {

class QtWaitCursorTest : public testing::Test {
protected:
    // Each test starts with the hooks installed. TearDown removes them again so that no test
    // inherits them.
    void SetUp() override { platform::ui::InstallWaitCursor(); }
    void TearDown() override {
        platform::ui::RemoveWaitCursor();
        // Pops every override cursor a test left behind, such as the pointing hand, so the next
        // test starts with none.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    static bool Waiting() {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }
};

TEST_F(QtWaitCursorTest, BeginShowsTheWaitCursorAndNestedEndsTakeItAway) {
    WaitCursor::Begin(nullptr, WaitCursor::Kind::Sql);
    EXPECT_TRUE(Waiting());
    WaitCursor::Begin(nullptr, WaitCursor::Kind::Standard);
    // The inner End only lowers the nesting, so the wait cursor must still be up.
    WaitCursor::End(nullptr);
    EXPECT_TRUE(Waiting());
    WaitCursor::End(nullptr);
    // Only the outer End clears the cursor, leaving no override cursor at all.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtWaitCursorTest, AnEndWithoutBeginLeavesOtherCursorsAlone) {
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    WaitCursor::End(nullptr);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
}

TEST_F(QtWaitCursorTest, CallsFromAnotherThreadDoNothing) {
    // Joined before the check, so the worker's Begin has run by the time the cursor is examined.
    std::thread worker([] { WaitCursor::Begin(nullptr, WaitCursor::Kind::Standard); });
    worker.join();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtWaitCursorTest, RemovingEndsWhatIsStillShown) {
    WaitCursor::Begin(nullptr, WaitCursor::Kind::Standard);
    platform::ui::RemoveWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    WaitCursor::Begin(nullptr, WaitCursor::Kind::Standard); // no hooks any more
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
