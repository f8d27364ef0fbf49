/*
 * Checks ScopedWaitCursor against recording hooks. It begins over its window when constructed and
 * ends when destroyed. An explicit End ends it once, so a second End and the destructor add
 * nothing. With the hooks cleared, nothing is recorded.
 */
#include "platform/ui/ScopedWaitCursor.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::WaitCursor;
using platform::ui::ScopedWaitCursor;

namespace {

// Records what reaches the cursor hooks, naming the window when it is `window`.
class ScopedWaitCursorTest : public testing::Test {
protected:
    void SetUp() override {
        WaitCursor::SetHooks(
            [this](platform::WindowHandle shown, WaitCursor::Kind kind) {
                // Each hook call becomes a string such as "begin window sql", so a test can
                // compare the whole sequence in one check.
                m_calls.push_back(std::string("begin") + (shown == &m_window ? " window" : "") +
                                  (kind == WaitCursor::Kind::Sql ? " sql" : ""));
            },
            [this](platform::WindowHandle shown) {
                m_calls.push_back(std::string("end") + (shown == &m_window ? " window" : ""));
            });
    }
    // Clears the hooks, whose lambdas capture this fixture, before the fixture is destroyed.
    void TearDown() override { WaitCursor::SetHooks({}, {}); }

    QWidget m_window;
    std::vector<std::string> m_calls;
};

TEST_F(ScopedWaitCursorTest, ShowsForItsLifeOverItsWindow) {
    {
        const ScopedWaitCursor wait(&m_window);
        EXPECT_EQ(m_calls, std::vector<std::string>{"begin window"});
    }
    EXPECT_EQ(m_calls, (std::vector<std::string>{"begin window", "end window"}));
}

TEST_F(ScopedWaitCursorTest, AnEarlyEndIsTheOnlyEnd) {
    {
        ScopedWaitCursor wait(&m_window, WaitCursor::Kind::Sql);
        wait.End();
        EXPECT_EQ(m_calls, (std::vector<std::string>{"begin window sql", "end window"}));
        // This second End and the destructor after it must both be ignored.
        wait.End();
    }
    EXPECT_EQ(m_calls, (std::vector<std::string>{"begin window sql", "end window"}));
}

TEST_F(ScopedWaitCursorTest, WithoutHooksNothingHappens) {
    WaitCursor::SetHooks({}, {});
    {
        ScopedWaitCursor wait(&m_window, WaitCursor::Kind::Sql);
        wait.End();
    }
    EXPECT_TRUE(m_calls.empty());
}

} // namespace
