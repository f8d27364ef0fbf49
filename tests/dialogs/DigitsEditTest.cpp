// The number edit of the port, the log size, the minutes and the special date: its up and down
// arrows are shown and step the number within its range, as the arrow keys do.

#include "dialogs/DigitsEdit.h"

#include "support/ui/NumberArrows.h"
#include "support/ui/UiTest.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class DigitsEditTest : public testsupport::UiTest {};

TEST_F(DigitsEditTest, TheArrowsAreShownAndStepTheNumberWithinItsRange) {
    DigitsEdit edit(5, 1, 65535);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QToolButton* up = testsupport::NumberArrow(edit, true);
    QToolButton* down = testsupport::NumberArrow(edit, false);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(up->isVisible());
    EXPECT_TRUE(down->isVisible());
    EXPECT_LT(up->geometry().right(), edit.width() + 1) << "inside the edit";

    const struct {
        const char* typed;
        QToolButton* arrow;
        const char* shown;
    } cases[] = {
        {"3306", up, "3307"},
        {"3306", down, "3305"},
        {"65535", up, "65535"},
        {"1", down, "1"},
        {"", up, "1"},
        {"0", up, "1"},
        {"70000", down, "65535"},
        // Never against the arrow's direction: down below the range and up above it leave the number.
        {"0", down, "0"},
        {"70000", up, "70000"},
    };
    for (const auto& c : cases) {
        edit.setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(c.arrow, Qt::LeftButton);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    edit.setText(QStringLiteral("10"));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QStringLiteral("11"));
    edit.setReadOnly(true);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("11"));
}

// The log size takes 10 and above: its down arrow leaves a 5 as it is rather than raising it.
TEST_F(DigitsEditTest, TheDownArrowNeverRaisesANumberBelowTheRange) {
    DigitsEdit edit(6, 10, 100000);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.setText(QStringLiteral("5"));
    QTest::mouseClick(testsupport::NumberArrow(edit, false), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    QTest::mouseClick(testsupport::NumberArrow(edit, true), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("10"));
}

} // namespace
