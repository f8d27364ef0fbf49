/*
 * Checks that BuildMessageBox turns a text, icon kind and button set into a QMessageBox with the
 * program's caption, the matching Qt icon and standard buttons, and the first button as default.
 * The text must be shown as plain text. Also checks which dialog answer Escape gives for each
 * button set, and which answers a set offers.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/DialogResult.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// One row: the kinds given, the Qt icon, buttons and default button expected, and the answer
// Escape produces.
struct BoxCase {
    MessageIcon icon;
    MessageButtons buttons;
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButtons qtButtons;
    QMessageBox::StandardButton defaultButton;
    int escapeAnswer;
};

class BuildMessageBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(BuildMessageBoxTest, HasTheCaptionIconButtonsAndPlainText) {
    const BoxCase& c = GetParam();
    const auto box =
        BuildMessageBox(nullptr, {QStringLiteral("Line one.\n\n<b>not bold</b>"), c.icon, c.buttons});
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Dorvane"));
    EXPECT_EQ(box->icon(), c.qtIcon);
    EXPECT_EQ(box->standardButtons(), c.qtButtons);
    // defaultButton returns a QPushButton, so it is cast before being compared with button().
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(c.defaultButton));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("Line one.\n\n<b>not bold</b>"));
    EXPECT_EQ(EscapeAnswer(c.buttons), c.escapeAnswer);
}

// Escape answers Cancel where the set has one, otherwise No or Ignore, and a lone OK answers OK.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuildMessageBoxTest,
    testing::Values(
        BoxCase{MessageIcon::Exclamation, MessageButtons::Ok, QMessageBox::Warning, QMessageBox::Ok,
                QMessageBox::Ok, IDOK},
        BoxCase{MessageIcon::Information, MessageButtons::OkCancel, QMessageBox::Information,
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, IDCANCEL},
        BoxCase{MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, IDNO},
        BoxCase{MessageIcon::Question, MessageButtons::YesNoCancel, QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, IDCANCEL},
        BoxCase{MessageIcon::Stop, MessageButtons::RetryCancel, QMessageBox::Critical,
                QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, IDCANCEL},
        BoxCase{MessageIcon::None, MessageButtons::AbortRetryIgnore, QMessageBox::NoIcon,
                QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort, IDIGNORE},
        BoxCase{MessageIcon::Stop, MessageButtons::RetrySaveAsDiscardCancel, QMessageBox::Critical,
                QMessageBox::Retry | QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Retry, IDCANCEL}));

// The buttons of a failed save say what they do.
TEST(BuildMessageBoxTest, AFailedSaveOffersRetrySaveAsDiscardAndCancel) {
    const auto box = BuildMessageBox(
        nullptr, {QStringLiteral("Not saved."), MessageIcon::Stop, MessageButtons::RetrySaveAsDiscardCancel});
    // The Save button is relabelled Save As..., and each ampersand marks an access key.
    EXPECT_EQ(box->button(QMessageBox::Retry)->text(), QStringLiteral("&Retry"));
    EXPECT_EQ(box->button(QMessageBox::Save)->text(), QStringLiteral("Save &As..."));
    EXPECT_EQ(box->button(QMessageBox::Discard)->text(), QStringLiteral("&Discard"));
    // Cancel stays the escape button even with four buttons.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    // IDSAVEAS and IDDISCARD are answers of their own, separate from Save and No.
    for (int answer : {IDRETRY, IDSAVEAS, IDDISCARD, IDCANCEL})
        EXPECT_TRUE(OffersAnswer(MessageButtons::RetrySaveAsDiscardCancel, answer)) << answer;
    EXPECT_FALSE(OffersAnswer(MessageButtons::RetrySaveAsDiscardCancel, IDOK));
}

TEST(OffersAnswerTest, KnowsTheAnswersOfEachButtonSet) {
    EXPECT_TRUE(OffersAnswer(MessageButtons::YesNoCancel, IDCANCEL));
    // YesNo has no Cancel, so Cancel is not an answer it can give.
    EXPECT_FALSE(OffersAnswer(MessageButtons::YesNo, IDCANCEL));
    EXPECT_FALSE(OffersAnswer(MessageButtons::Ok, IDYES));
    EXPECT_TRUE(OffersAnswer(MessageButtons::AbortRetryIgnore, IDRETRY));
}

} // namespace
