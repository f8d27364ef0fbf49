/*
 * Checks that a Latch starts unset and that a timed Wait fails before Set. It also checks that
 * Wait wakes when another thread sets the latch and that the latch stays set afterwards.
 */
#include "platform/Latch.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

TEST(Latch, StaysSetAndWakesWaiters) {
    platform::Latch latch;
    EXPECT_FALSE(latch.IsSet());
    EXPECT_FALSE(latch.Wait(20ms));
    std::thread setter([&] {
        std::this_thread::sleep_for(30ms);
        latch.Set();
    });
    EXPECT_TRUE(latch.Wait(5s));
    setter.join();
    EXPECT_TRUE(latch.IsSet());
    EXPECT_TRUE(latch.Wait(0ms));
}
