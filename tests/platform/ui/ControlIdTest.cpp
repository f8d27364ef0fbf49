/*
 * Checks how a numeric control id is kept in a widget's object name as "id" followed by the
 * number, and how FindControl looks up a control by that id and type among a window's descendants.
 */
#include "platform/ui/ControlId.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

struct NameCase {
    const char* name;
    int id;
};

class ControlIdOfTest : public testing::TestWithParam<NameCase> {};

TEST_P(ControlIdOfTest, ReadsTheIdOnlyFromTheExactForm) {
    QWidget widget;
    widget.setObjectName(QString::fromLatin1(GetParam().name));
    EXPECT_EQ(ControlIdOf(widget), GetParam().id);
}

// Only "id" followed by a positive number without leading zeros counts; any other name gives 0,
// and id0 gives 0 either way.
INSTANTIATE_TEST_SUITE_P(Names, ControlIdOfTest,
                         testing::Values(NameCase{"id1172", 1172}, NameCase{"id1", 1}, NameCase{"id0", 0},
                                         NameCase{"id012", 0}, NameCase{"id-5", 0}, NameCase{"idx", 0},
                                         NameCase{"id", 0}, NameCase{"name", 0}, NameCase{"", 0}));

TEST(ControlIdTest, FindsTheControlOfTheIdAndTypeInsideTheWindow) {
    QDialog dialog;
    // WithControlId returns the widget it was given, so it can wrap the new expression.
    auto* edit = WithControlId(new QLineEdit(&dialog), 1009);
    auto* inner = new QWidget(&dialog);
    auto* check = WithControlId(new QCheckBox(inner), 1472);
    EXPECT_EQ(edit->objectName(), QStringLiteral("id1009"));
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1009), edit);
    EXPECT_EQ(FindControl<QCheckBox>(&dialog, 1472), check); // nested
    // Without a type argument, any widget with the id matches.
    EXPECT_EQ(FindControl(&dialog, 1472), check);
    EXPECT_EQ(FindControl<QCheckBox>(&dialog, 1009), nullptr); // wrong type
    EXPECT_EQ(FindControl(&dialog, 1010), nullptr);
    // A null window finds nothing.
    EXPECT_EQ(FindControl(nullptr, 1009), nullptr);
}

} // namespace
