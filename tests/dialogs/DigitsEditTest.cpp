// The number edit of the port, the log size, the minutes and the special date: its up and down
// arrows are shown and step the number within its range, as the arrow keys do.

#include "dialogs/DigitsEdit.h"

#include "support/ui/UiTest.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The shown button of an arrow in the edit.
QToolButton* ArrowButton(const DigitsEdit& edit, const QAction* arrow) {
    for (QToolButton* button : edit.findChildren<QToolButton*>())
        if (button->defaultAction() == arrow)
            return button;
    return nullptr;
}

class DigitsEditTest : public testsupport::UiTest {};

TEST_F(DigitsEditTest, TheArrowsAreShownAndStepTheNumberWithinItsRange) {
    DigitsEdit edit(5, 1, 65535);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QToolButton* up = ArrowButton(edit, edit.StepUpArrow());
    QToolButton* down = ArrowButton(edit, edit.StepDownArrow());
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
        {"3306", up, "3307"}, {"3306", down, "3305"}, {"65535", up, "65535"},   {"1", down, "1"},
        {"", up, "1"},        {"0", up, "1"},         {"70000", down, "65535"},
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

} // namespace
