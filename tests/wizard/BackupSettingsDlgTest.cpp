// The dump options dialog as the picker pages open it: every switch and the row count round trip
// into the task, the row count's checks, Reset, Cancel, and the read-only mode of the view pages.

#include "PickerTestSupport.h"
#include "platform/ui/ControlId.h"
#include "wizard/CBackupSettingsDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

// Pairs a check box's control id with the SBackupOptions byte it shows, so this one table drives
// the reading, clicking and comparing in every test below.
struct Switch {
    int id;
    std::uint8_t SBackupOptions::*field;
};

// The twenty-one check boxes the user can change (1401 is kept but never offered).
const Switch kSwitches[] = {
    {1426, &SBackupOptions::FLUSH_TABLES},
    {1156, &SBackupOptions::LOCK_TABLES},
    {1397, &SBackupOptions::QUOTE_NAMES},
    {1396, &SBackupOptions::SET_NAMES},
    {1223, &SBackupOptions::FLUSH_LOGS},
    {1421, &SBackupOptions::ADD_CREATE_DATABASE},
    {1422, &SBackupOptions::ADD_LOCK_TABLES},
    {1423, &SBackupOptions::ADD_DROP_TABLE},
    {1424, &SBackupOptions::ADD_DELETE_ALL},
    {1409, &SBackupOptions::ADD_SET_NAMES},
    {1402, &SBackupOptions::USE_INSERT_DELAYED},
    {1403, &SBackupOptions::USE_INSERT_IGNORE},
    {1425, &SBackupOptions::USE_REPLACE},
    {1416, &SBackupOptions::SET_AUTOCOMMIT_ZERO},
    {1420, &SBackupOptions::SET_UNIQUE_CHECKS_ZERO},
    {1417, &SBackupOptions::SET_FOREIGN_KEY_CHECKS_ZERO},
    {1418, &SBackupOptions::SET_SQL_NOTES_ZERO},
    {1404, &SBackupOptions::USE_INSERT_ROWS},
    {1516, &SBackupOptions::BLOB_TO_HEX_CODE},
    {1405, &SBackupOptions::COL_NAMES_KEYWORDS},
    {1407, &SBackupOptions::DISABLE_KEYS},
};

// Fails the test when the box is missing, hidden or disabled, so a click can never do nothing
// without a report.
void ClickBox(QDialog& dialog, int id) {
    auto* box = FindControl<QCheckBox>(&dialog, id);
    ASSERT_NE(box, nullptr) << id;
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << id;
    // The point half the box height in from the top-left corner sits on the indicator at the left
    // edge. A click at the widget's centre, the QTest default, can fall past the label on a wide
    // box, where a QCheckBox does not toggle.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Empties edit 1510 with select-all and Delete, then types key by key so the dialog's own input
// handling sees every character.
void TypeRows(QDialog& dialog, const QString& text) {
    auto* edit = FindControl<QLineEdit>(&dialog, 1510);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void Press(QDialog& dialog, int id) {
    auto* button = FindControl<QAbstractButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// A type-1 wizard on its databases page, the server's databases loaded.
std::unique_ptr<CTaskWizardSheet> OnDatabasesPage(testsupport::TestServer& server) {
    auto sheet = pickertest::NewWizard(server, 1);
    pickertest::GoToPicker(*sheet);
    return sheet;
}

class BackupSettingsTest : public TaskSheetTest {
protected:
    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

TEST_F(BackupSettingsTest, EverySwitchAndTheRowCountReachTheTaskOnOk) {
    auto sheet = OnDatabasesPage(m_server);
    SBackupOptions before = sheet->Draft().m_taskItem.GetBackupOptions();
    // 50000 is set before the dialog opens, so the value shown can only have come from the task
    // and not from the dialog's default.
    before.NUMBER_OF_INSERT_ROWS = 50000;
    sheet->Draft().m_taskItem.SetBackupOptions(before);
    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
        // Only the digits are compared because the shown count may carry group separators:
        // "50,000" compares as "50000".
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1510)->text().remove(QRegularExpression("[^0-9]")),
                  "50000");
        for (const Switch& s : kSwitches) {
            EXPECT_EQ(FindControl<QCheckBox>(&dialog, s.id)->isChecked(), before.*s.field != 0) << s.id;
            // 1404 stays checked because clearing it disables the count (see the next test), and
            // the count is typed further down.
            if (s.id != 1404)
                ClickBox(dialog, s.id);
        }
        // 1401 is kept in SBackupOptions but never offered, and 1448 is also hidden, so neither
        // can be changed here.
        EXPECT_FALSE(FindControl<QCheckBox>(&dialog, 1401)->isVisible());
        EXPECT_FALSE(FindControl<QWidget>(&dialog, 1448)->isVisible());
        TypeRows(dialog, QStringLiteral("1"));
        // A count of 1 lies below the lower bound of 2. Pressing 1446 raises this message, keeps
        // the dialog open and moves focus to spin box 1512.
        Answers().ExpectMessageBox(QStringLiteral("Please enter a number between 2 and 999999."), IDOK,
                                   MessageIcon::Exclamation);
        Press(dialog, 1446);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), FindControl<QSpinBox>(&dialog, 1512));
        // "1,000" is accepted with its separator and stored as 1000, which is inside 2..999999, so
        // this second press of 1446 closes the dialog.
        TypeRows(dialog, QStringLiteral("1,000"));
        Press(dialog, 1446);
    });
    // Clicking 1445 on the databases page opens the dialog, and the handler registered above acts
    // on it.
    pickertest::ClickControl(*sheet, 1445);
    const SBackupOptions after = sheet->Draft().m_taskItem.GetBackupOptions();
    for (const Switch& s : kSwitches) {
        if (s.id == 1404)
            continue;
        // Every switch was clicked exactly once, so each stored byte is flipped: a nonzero byte
        // before reads 0 after, and a zero byte reads 1.
        EXPECT_EQ(after.*s.field, before.*s.field ? 0 : 1) << s.id;
    }
    EXPECT_EQ(after.USE_INSERT_ROWS, 1);
    EXPECT_EQ(after.NUMBER_OF_INSERT_ROWS, 1000);
    // USE_FULL_INSERT and STRUCTURE have no box in kSwitches, so they must pass through the dialog
    // unchanged.
    EXPECT_EQ(after.USE_FULL_INSERT, before.USE_FULL_INSERT);
    EXPECT_EQ(after.STRUCTURE, before.STRUCTURE);
}

TEST_F(BackupSettingsTest, WithoutMultipleRowsTheCountIsIgnoredAndResetThenCancelKeepsTheTask) {
    auto sheet = OnDatabasesPage(m_server);
    const SBackupOptions before = sheet->Draft().m_taskItem.GetBackupOptions();
    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
        // Clearing 1404 disables the spin box and its label 1513. The emptied edit is then
        // accepted by 1446 with no range message, because the count is not checked while 1404 is
        // clear.
        ClickBox(dialog, 1404);
        EXPECT_FALSE(FindControl<QSpinBox>(&dialog, 1512)->isEnabled());
        EXPECT_FALSE(FindControl<QLabel>(&dialog, 1513)->isEnabled());
        FindControl<QLineEdit>(&dialog, 1510)->clear();
        Press(dialog, 1446);
    });
    pickertest::ClickControl(*sheet, 1445);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().USE_INSERT_ROWS, 0);
    // With multiple rows off, NUMBER_OF_INSERT_ROWS keeps its previous value instead of taking the
    // emptied edit.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().NUMBER_OF_INSERT_ROWS,
              before.NUMBER_OF_INSERT_ROWS);

    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
        ClickBox(dialog, 1426);
        // 1133 brings back the defaults checked below: 1404 checked with its spin box enabled,
        // 1426 cleared again and a count of 10.
        Press(dialog, 1133);
        EXPECT_TRUE(FindControl<QCheckBox>(&dialog, 1404)->isChecked());
        EXPECT_TRUE(FindControl<QSpinBox>(&dialog, 1512)->isEnabled());
        EXPECT_FALSE(FindControl<QCheckBox>(&dialog, 1426)->isChecked());
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1510)->text(), "10");
        // 1447 closes the dialog without storing the defaults, so USE_INSERT_ROWS keeps the 0
        // saved by the first round.
        Press(dialog, 1447);
    });
    pickertest::ClickControl(*sheet, 1445);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().USE_INSERT_ROWS, 0);
}

TEST_F(BackupSettingsTest, TheViewPagesShowTheSwitchesReadOnlyAndStoreNothing) {
    // A type-3 task is built with LOCK_TABLES as its only set switch, so each box's expected state
    // follows from one field.
    CTaskItem task;
    task.SetTaskType(3);
    SBackupOptions options;
    options.LOCK_TABLES = 1;
    task.SetBackupOptions(options);
    auto sheet = pickertest::NewSheet(task, TaskDraft::kView);
    ClickTab(*sheet, 2);
    // The dialog is opened twice, closed once with 1446 and once with 1447. The checks after the
    // loop show that neither path writes the options back.
    for (int answer : {IDOK, IDCANCEL}) {
        Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
            for (const Switch& s : kSwitches) {
                auto* box = FindControl<QCheckBox>(&dialog, s.id);
                EXPECT_FALSE(box->isEnabled()) << s.id;
                EXPECT_EQ(box->isChecked(), options.*s.field != 0) << s.id;
            }
            EXPECT_FALSE(FindControl<QSpinBox>(&dialog, 1512)->isEnabled());
            // 1133 is hidden here, so the defaults cannot be brought back on a view page.
            EXPECT_FALSE(FindControl<QWidget>(&dialog, 1133)->isVisible());
            Press(dialog, answer == IDOK ? 1446 : 1447);
            EXPECT_FALSE(dialog.isVisible());
        });
        // 1456 opens the dialog from the view sheet's third tab.
        pickertest::ClickControl(*sheet, 1456);
    }
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().LOCK_TABLES, 1);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().FLUSH_TABLES, 0);
}

} // namespace
