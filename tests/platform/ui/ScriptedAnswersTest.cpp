/*
 * Tests ScriptedAnswers, the seam that answers message boxes, dialogs and file pickers from a
 * queue. Each shown item takes the next expectation in order. A mismatch or an unexpected item is
 * reported through the problem callback and answered as if closed or cancelled. Items never shown
 * stay listed by Pending. Seams nest: constructing one makes it Active, and destroying it brings
 * the outer one back.
 */
#include "platform/ui/ScriptedAnswers.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QLineEdit>

#include <gmock/gmock.h>

using namespace platform::ui;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// A seam of its own per test, nested inside the program's, whose problems are collected here.
class ScriptedAnswersTest : public testing::Test {
protected:
    std::vector<std::string> problems;
    // Reports go to this vector instead of failing the test, so each test can assert the exact
    // problems expected.
    ScriptedAnswers answers{[this](const QString& problem) { problems.push_back(problem.toStdString()); }};
};

TEST_F(ScriptedAnswersTest, AnExpectedBoxTakesItsAnswerAndIsConsumed) {
    answers.ExpectMessageBox(QStringLiteral("Quit the application?"), IDNO, MessageIcon::Question);
    EXPECT_EQ(MessageBox(nullptr, QStringLiteral("Quit the application?"), MessageIcon::Question,
                         MessageButtons::YesNo),
              IDNO);
    EXPECT_THAT(answers.Pending(), IsEmpty());
    EXPECT_THAT(problems, IsEmpty());
    // Boxes records each box shown together with the buttons it offered.
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].buttons, MessageButtons::YesNo);
}

// One way a shown box can differ from the queue. Every case expects exactly one problem and no
// expectation left pending.
struct WrongBoxCase {
    const char* name;
    bool queue;            // whether an expectation is queued
    const char* shownText; // the expectation is "Expected text." with the stop icon, answer IDYES
    MessageIcon shownIcon;
    MessageButtons buttons;
    int answer; // what the box answers after the failure
    const char* problem;
};

class WrongBoxTest : public ScriptedAnswersTest, public testing::WithParamInterface<WrongBoxCase> {};

TEST_P(WrongBoxTest, IsReportedAndAnsweredAsClosed) {
    const WrongBoxCase& c = GetParam();
    if (c.queue)
        answers.ExpectMessageBox(QStringLiteral("Expected text."), IDYES, MessageIcon::Stop);
    // The answer on failure follows the offered buttons, as the cases show: IDCANCEL with
    // YesNoCancel, IDNO with YesNo, IDOK with Ok.
    EXPECT_EQ(MessageBox(nullptr, QString::fromLatin1(c.shownText), c.shownIcon, c.buttons), c.answer);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr(c.problem));
    // A mismatched box still consumes the queued expectation.
    EXPECT_THAT(answers.Pending(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongBoxTest,
    testing::Values(
        WrongBoxCase{"Unexpected", false, "Surprise!", MessageIcon::Stop, MessageButtons::YesNoCancel,
                     IDCANCEL, "unexpected message box \"Surprise!\""},
        WrongBoxCase{"OtherText", true, "Other text.", MessageIcon::Stop, MessageButtons::YesNo, IDNO,
                     "expected message box \"Expected text.\", but got message box \"Other text.\""},
        WrongBoxCase{"OtherIcon", true, "Expected text.", MessageIcon::Information, MessageButtons::YesNo,
                     IDNO, "with another icon"},
        WrongBoxCase{"AnswerNotOffered", true, "Expected text.", MessageIcon::Stop, MessageButtons::Ok, IDOK,
                     "offers no button for the answer 6"}),
    [](const testing::TestParamInfo<WrongBoxCase>& test) { return test.param.name; });

TEST_F(ScriptedAnswersTest, ADialogWhereABoxWasExpectedIsReportedAndCancelled) {
    answers.ExpectMessageBox(QStringLiteral("A box."), IDOK);
    QDialog dialog;
    // A dialog shown where a box is queued is not run; it ends with IDCANCEL and is named in the
    // problem by its class.
    EXPECT_EQ(RunModal(dialog), IDCANCEL);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("expected message box \"A box.\", but got dialog QDialog"));
}

TEST_F(ScriptedAnswersTest, ADialogIsShownAndPlayedAndItsOwnResultCounts) {
    QDialog dialog;
    // The first expectation matches this object name, yet the later ones, given the class name
    // QDialog, match the same dialog without a problem.
    dialog.setObjectName(QStringLiteral("LoginDialog"));
    auto* user = new QLineEdit(&dialog);
    bool shownWhilePlayed = false;
    // The play runs while the dialog is visible. Its accept gives IDOK despite the queued
    // IDCANCEL, because a dialog the play ends keeps its own result.
    answers.ExpectDialog(QStringLiteral("LoginDialog"), IDCANCEL, [&](QDialog& d) {
        shownWhilePlayed = d.isVisible();
        user->setText(QStringLiteral("admin"));
        d.accept();
    });
    answers.ExpectDialog(QStringLiteral("QDialog"), IDCANCEL, [](QDialog& d) { d.reject(); });
    answers.ExpectDialog(QStringLiteral("QDialog"), 42); // left open by the play: ended with 42

    EXPECT_EQ(RunModal(dialog), IDOK);
    EXPECT_TRUE(shownWhilePlayed);
    EXPECT_EQ(user->text(), QStringLiteral("admin"));
    EXPECT_EQ(RunModal(dialog), IDCANCEL);
    EXPECT_EQ(RunModal(dialog), 42);
    // The dialog is hidden again once each run ends.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(ScriptedAnswersTest, AnotherDialogThanExpectedIsReportedAndCancelled) {
    answers.ExpectDialog(QStringLiteral("AboutDialog"), IDOK);
    QDialog dialog;
    EXPECT_EQ(RunModal(dialog), IDCANCEL);
    EXPECT_THAT(problems, ElementsAre("expected dialog AboutDialog, but got dialog QDialog"));
}

TEST_F(ScriptedAnswersTest, PickersTakeTheirQueuedPathsInOrder) {
    // The empty path list queued for the folder picker is its cancel, so GetExistingFolder returns
    // an empty string.
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {QStringLiteral("/tmp/tasks.tsk")});
    answers.ExpectFilePicker(FilePickerKind::OpenFiles, {QStringLiteral("/a.sql"), QStringLiteral("/b.gz")});
    answers.ExpectFilePicker(FilePickerKind::Folder, {});
    EXPECT_EQ(GetSaveFileName(nullptr, {}, {}, {}, {}), QStringLiteral("/tmp/tasks.tsk"));
    EXPECT_EQ(GetOpenFileNames(nullptr, {}, {}, {}),
              (QStringList{QStringLiteral("/a.sql"), QStringLiteral("/b.gz")}));
    EXPECT_EQ(GetExistingFolder(nullptr, {}, {}), QString()); // cancelled
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(ScriptedAnswersTest, APickerOfAnotherKindIsReportedAndCancelled) {
    answers.ExpectFilePicker(FilePickerKind::OpenFile, {QStringLiteral("/x.tsk")});
    EXPECT_EQ(GetExistingFolder(nullptr, {}, {}), QString());
    // The problem names both kinds; the picker returns an empty string as on cancel.
    EXPECT_THAT(problems, ElementsAre("expected open-file picker, but got folder picker"));
}

TEST_F(ScriptedAnswersTest, WhatWasNotShownStaysPendingAndTheOuterSeamReturnsAfterwards) {
    // Only the pointer survives the inner scope, so Active can be compared with it after the inner
    // seam is destroyed.
    ScriptedAnswers* outer = nullptr;
    {
        std::vector<std::string> innerProblems;
        ScriptedAnswers inner([&](const QString& p) { innerProblems.push_back(p.toStdString()); });
        inner.ExpectMessageBox(QStringLiteral("Never shown."), IDOK);
        inner.ExpectDialog(QStringLiteral("SplashDialog"), IDCANCEL);
        EXPECT_EQ(ScriptedAnswers::Active(), &inner);
        // Pending lists what was never shown, in queue order, as "message box \"text\"" or "dialog
        // Name".
        EXPECT_THAT(inner.Pending(), ElementsAre("message box \"Never shown.\"", "dialog SplashDialog"));
        outer = &answers;
    }
    EXPECT_EQ(ScriptedAnswers::Active(), outer);
}

} // namespace
