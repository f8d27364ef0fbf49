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

#include <vector>

using platform::ui::FindControl;
using platform::ui::IDCANCEL;

namespace {

class ChooseTaskTypeTest : public testsupport::UiTest {
protected:
    // Runs the chooser; `play` acts on the shown dialog.
    std::uint8_t Choose(std::function<void(QDialog&)> play) {
        // The handler is registered before ChooseTaskType runs, so it is in place when the dialog
        // appears.
        testsupport::Answers().ExpectDialog(QStringLiteral("CChooseTaskTypeDlg"), IDCANCEL, std::move(play));
        // Returns the chosen type number. The cancel test expects 0, and the row-to-type table
        // below shows that the number does not follow the row order.
        return ChooseTaskType(nullptr);
    }
};

void Pick(QDialog& dialog, int row) {
    auto* combo = FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType);
    // The combo box needs focus before its key presses move the current row.
    combo->setFocus();
    // As the keyboard does: Home, then Down to the row.
    QTest::keyClick(combo, Qt::Key_Home);
    // The loop is capped at count presses, so it ends even if Down stops moving. A heading row is
    // never landed on, and the assertion then reports it.
    for (int i = 0; i < combo->count() && combo->currentIndex() < row; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), row);
}

// The rows the arrow key passes through from one end of the list to the other.
std::vector<int> RowsOnTheWay(QComboBox& combo, Qt::Key start, Qt::Key arrow) {
    QTest::keyClick(&combo, start);
    // The row Home or End lands on comes first, before any arrow press.
    std::vector<int> rows{combo.currentIndex()};
    for (int i = 0; i < combo.count(); ++i) {
        QTest::keyClick(&combo, arrow);
        // Only changes are recorded, so presses at the far end, where the index stays put, add no
        // duplicates. count presses are enough to cross the whole list.
        if (combo.currentIndex() != rows.back())
            rows.push_back(combo.currentIndex());
    }
    return rows;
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
                  // Eleven rows: eight types plus three headings at rows 0, 4 and 8, which the key
                  // walk in the next test skips.
                  EXPECT_EQ(FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType)->count(), 11);
                  EXPECT_EQ(FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType)->currentText(),
                            QStringLiteral("Back up MySQL databases to SQL files"));
                  EXPECT_TRUE(Description(dialog).startsWith(QStringLiteral(
                      "The task can be used to back up one or many selected MySQL database(s) from a "
                      "remote (or local) server to the local SQL file(s)")));
                  // Create Task on the row the dialog opens with returns type 1.
                  QTest::mouseClick(CreateTask(dialog), Qt::LeftButton);
              }),
              1);
}

// The headings group the types: the keys never stop on one, so Create Task is always there.
TEST_F(ChooseTaskTypeTest, TheArrowKeysPassOverTheHeadings) {
    Choose([](QDialog& dialog) {
        auto* combo = FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType);
        combo->setFocus();
        // Home lands on row 1, not on heading row 0. Down then skips rows 4 and 8, and End/Up
        // walks the same rows in reverse.
        EXPECT_EQ(RowsOnTheWay(*combo, Qt::Key_Home, Qt::Key_Down),
                  (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10}));
        EXPECT_EQ(RowsOnTheWay(*combo, Qt::Key_End, Qt::Key_Up), (std::vector<int>{10, 9, 7, 6, 5, 3, 2, 1}));
        EXPECT_TRUE(CreateTask(dialog)->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
}

TEST_F(ChooseTaskTypeTest, EachRowGivesItsType) {
    struct Case {
        int row;
        std::uint8_t type;
        const char* description; // the whole text, or its beginning
    } cases[] = {
        {2, 2,
         "The task can be used to back up one or many selected MySQL database(s) from one server (remote"},
        {3, 3, "The task can be used to back up the selected items"},
        {5, 6, "The task can be used to restore the MySQL databases from the backup files ( *.sql )"},
        {6, 7,
         "The task can be used to restore the MySQL databases from a remote (or local) backup server via "
         "TCP/IP protocol."},
        {7, 8, "The task can be used to restore the selected items"},
        {9, 4, "The task can be used to export the selected tables and views"},
        {10, 5,
         "The task can be used to execute the SQL statements on a MySQL server.\n\nYou can enter some SQL "
         "statements or load them from a SQL file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A fresh chooser is opened for each case, and SCOPED_TRACE tags any failure with its row.
        const std::uint8_t chosen = Choose([&c](QDialog& dialog) {
            Pick(dialog, c.row);
            EXPECT_TRUE(Description(dialog).startsWith(QString::fromUtf8(c.description)));
            EXPECT_TRUE(CreateTask(dialog)->isEnabled());
            QTest::mouseClick(CreateTask(dialog), Qt::LeftButton);
        });
        EXPECT_EQ(chosen, c.type);
    }
}

TEST_F(ChooseTaskTypeTest, CancelChoosesNothing) {
    EXPECT_EQ(Choose([](QDialog& dialog) {
                  // A row is picked first, so the 0 shows that Cancel drops a selected type rather
                  // than returning it.
                  Pick(dialog, 9);
                  QTest::mouseClick(FindControl<QPushButton>(&dialog, CChooseTaskTypeDlg::kCancel),
                                    Qt::LeftButton);
              }),
              0);
}

} // namespace
