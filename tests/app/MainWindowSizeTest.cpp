#include "app/MainWindowSize.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowSize, TheRememberedSizeElseTheNeededOneWithinTheScreen) {
    const struct {
        std::optional<QSize> remembered;
        QSize needed, screen, opened;
    } cases[] = {
        {std::nullopt, {1150, 480}, {1920, 1050}, {1150, 480}},
        {std::nullopt, {1150, 480}, {1024, 740}, {1024, 480}},
        {QSize(700, 400), {1150, 480}, {1920, 1050}, {700, 400}},
        {QSize(2500, 1400), {1150, 480}, {1920, 1050}, {1920, 1050}},
        {QSize(0, 0), {1150, 480}, {1920, 1050}, {1150, 480}},
        {QSize(-1, -1), {1150, 480}, {1920, 1050}, {1150, 480}},
        {std::nullopt, {1150, 480}, {}, {1150, 480}}, // no screen known
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindowSize(c.remembered, c.needed, c.screen), c.opened)
            << c.needed.width() << " on " << c.screen.width();
}

} // namespace
