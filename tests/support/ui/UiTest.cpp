/*
 * Gives user-interface tests the active ScriptedAnswers and wraps each test so that it starts with
 * no scripted answers and fails if any scripted answer was never shown.
 */
#include "support/ui/UiTest.h"

namespace testsupport {

platform::ui::ScriptedAnswers& Answers() {
    platform::ui::ScriptedAnswers* active = platform::ui::ScriptedAnswers::Active();
    if (!active)
        throw std::logic_error("no scripted answers installed: link the user-interface test main");
    return *active;
}

void UiTest::SetUp() {
    Answers().Clear();
}

void UiTest::TearDown() {
    const QStringList pending = Answers().Pending();
    // Pending answers are joined with "; ", so two left over read "a; b".
    EXPECT_TRUE(pending.isEmpty()) << "expected but never shown: "
                                   << pending.join(QStringLiteral("; ")).toStdString();
    // Clearing after the check keeps leftovers of a failed test from reaching the next one.
    Answers().Clear();
}

} // namespace testsupport
