// "Create a new task": choosing a task type as a user does.

#include "support/ui/wizard/WizardTestSupport.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/TaskSheetCommands.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::ui::FindControl;
using platform::ui::IDCANCEL;

namespace {

class ChooseTaskTypeTest : public testsupport::UiTest {
protected:
    // Runs the chooser; `play` acts on the shown dialog.
    std::uint8_t Choose(std::function<void(QDialog&)> play) {
        testsupport::Answers().ExpectDialog(QStringLiteral("CChooseTaskTypeDlg"), IDCANCEL, std::move(play));
        return ChooseTaskType(nullptr);
    }
};

void Pick(QDialog& dialog, int row) {
    auto* combo = FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType);
    combo->setFocus();
    // As the keyboard does: Home, then Down to the row.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), row);
}

QString Description(QDialog& dialog) {
    return FindControl<QLabel>(&dialog, CChooseTaskTypeDlg::kDescription)->text();
}

QPushButton* CreateTask(QDialog& dialog) {
    return FindControl<QPushButton>(&dialog, CChooseTaskTypeDlg::kCreateTask);
}

TEST_F(ChooseTaskTypeTest, OpensOnTheFirstTypeAndCreateTaskTakesIt) {
    EXPECT_EQ(Choose([](QDialog& dialog) {
                  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create a new task"));
                  EXPECT_EQ(FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType)->count(), 11);
                  EXPECT_EQ(FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType)->currentText(),
                            QStringLiteral("Back up MySQL databases to SQL files"));
                  EXPECT_TRUE(Description(dialog).startsWith(QStringLiteral(
                      "The task can be used to back up one or many selected MySQL database(s) from a "
                      "remote (or local) server to the local SQL file(s)")));
                  QTest::mouseClick(CreateTask(dialog), Qt::LeftButton);
              }),
              1);
}

TEST_F(ChooseTaskTypeTest, EachRowGivesItsTypeAndHeadingsOfferNoCreateTask) {
    struct Case {
        int row;
        std::uint8_t type;       // 0: a heading
        const char* description; // the whole text, or its beginning
    } cases[] = {
        {0, 0, "Backup"},
        {2, 2,
         "The task can be used to back up one or many selected MySQL database(s) from one server (remote"},
        {3, 3, "The task can be used to back up the selected items"},
        {4, 0, "Restore"},
        {5, 6, "The task can be used to restore the MySQL databases from the backup files ( *.sql )"},
        {6, 7,
         "The task can be used to restore the MySQL databases from a remote (or local) backup server via "
         "TCP/IP protocol."},
        {7, 8, "The task can be used to restore the selected items"},
        {8, 0, "Accessories"},
        {9, 4, "The task can be used to export the selected tables and views"},
        {10, 5,
         "The task can be used to execute the SQL statements on a MySQL server.\n\nYou can enter some SQL "
         "statements or load them from a SQL file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::uint8_t chosen = Choose([&c](QDialog& dialog) {
            Pick(dialog, c.row);
            EXPECT_TRUE(Description(dialog).startsWith(QString::fromUtf8(c.description)));
            EXPECT_EQ(CreateTask(dialog)->isEnabled(), c.type != 0);
            if (c.type != 0)
                QTest::mouseClick(CreateTask(dialog), Qt::LeftButton);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(chosen, c.type);
    }
}

TEST_F(ChooseTaskTypeTest, CancelChoosesNothing) {
    EXPECT_EQ(Choose([](QDialog& dialog) {
                  Pick(dialog, 9);
                  QTest::mouseClick(FindControl<QPushButton>(&dialog, CChooseTaskTypeDlg::kCancel),
                                    Qt::LeftButton);
              }),
              0);
}

} // namespace
