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

// A size the user gave stays kept when the window only opened smaller (a smaller screen) and closes
// unchanged; a size the user changed is kept as it is.
TEST(MainWindowSize, TheSizeToKeepIsTheUsersNotTheScreensCut) {
    const struct {
        std::optional<QSize> remembered;
        QSize opened, atClose;
        std::optional<QSize> kept;
    } cases[] = {
        {QSize(2500, 1400), {1920, 1050}, {1920, 1050}, QSize(2500, 1400)},
        {QSize(2500, 1400), {1920, 1050}, {1500, 900}, QSize(1500, 900)},
        {QSize(700, 400), {700, 400}, {700, 400}, QSize(700, 400)},
        {std::nullopt, {1024, 480}, {1024, 480}, std::nullopt}, // nothing given, nothing kept
        {std::nullopt, {1024, 480}, {900, 500}, QSize(900, 500)},
        {QSize(0, 0), {1150, 480}, {1150, 480}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeToRemember(c.remembered, c.opened, c.atClose), c.kept)
            << c.opened.width() << " closed at " << c.atClose.width();
}

} // namespace
