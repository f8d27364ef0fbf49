#pragma once
// Base of user-interface tests: the program's scripted answers (queue the message boxes and
// dialogs a test expects with their answers); at the end of the test every expected one must
// have been shown. Needs the main of UiTestMain.cpp.

#include "platform/ui/ScriptedAnswers.h"

#include <gtest/gtest.h>

namespace testsupport {

// The scripted answers that main installed.
platform::ui::ScriptedAnswers& Answers();

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace testsupport
