// The main of every test program of the user interface: one QApplication for the whole program
// (offscreen unless the environment chooses a platform) and strict scripted answers, so that a
// message box or dialog no test expected fails the test instead of waiting for a user.

#include "support/ui/UiTest.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    const platform::ui::ScriptedAnswers answers(
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
    return RUN_ALL_TESTS();
}
