// The dump options dialog as the picker pages open it: every switch and the row count round trip
// into the task, the row count's checks, Reset, Cancel, and the read-only mode of the view pages.

#include "support/ui/wizard/PickerTestSupport.h"

#include "platform/ui/ControlId.h"
#include "wizard/backup/CBackupSettingsDlg.h"
#include "wizard/pickers/CDatabasePickerPage.h"
#include "wizard/pickers/CTablePickerPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <QTest>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

// Pairs a check box id with a pointer to the SBackupOptions member it shows, so one loop can
// compare or flip every box against its field.
struct Switch {
    int id;
    std::uint8_t SBackupOptions::*field;
};

// The twenty-one check boxes the user can change (the complete INSERT box is kept but never offered).
const Switch kSwitches[] = {
    {CBackupSettingsDlg::kFlushTables, &SBackupOptions::FLUSH_TABLES},
    {CBackupSettingsDlg::kLockTables, &SBackupOptions::LOCK_TABLES},
    {CBackupSettingsDlg::kQuoteNames, &SBackupOptions::QUOTE_NAMES},
    {CBackupSettingsDlg::kSetNames, &SBackupOptions::SET_NAMES},
    {CBackupSettingsDlg::kFlushLogs, &SBackupOptions::FLUSH_LOGS},
    {CBackupSettingsDlg::kAddCreateDatabase, &SBackupOptions::ADD_CREATE_DATABASE},
    {CBackupSettingsDlg::kAddLockTables, &SBackupOptions::ADD_LOCK_TABLES},
    {CBackupSettingsDlg::kAddDropTable, &SBackupOptions::ADD_DROP_TABLE},
    {CBackupSettingsDlg::kAddDeleteAll, &SBackupOptions::ADD_DELETE_ALL},
    {CBackupSettingsDlg::kAddSetNames, &SBackupOptions::ADD_SET_NAMES},
    {CBackupSettingsDlg::kUseInsertDelayed, &SBackupOptions::USE_INSERT_DELAYED},
    {CBackupSettingsDlg::kUseInsertIgnore, &SBackupOptions::USE_INSERT_IGNORE},
    {CBackupSettingsDlg::kUseReplace, &SBackupOptions::USE_REPLACE},
    {CBackupSettingsDlg::kSetAutocommit, &SBackupOptions::SET_AUTOCOMMIT_ZERO},
    {CBackupSettingsDlg::kSetUniqueChecks, &SBackupOptions::SET_UNIQUE_CHECKS_ZERO},
    {CBackupSettingsDlg::kSetForeignKeyChecks, &SBackupOptions::SET_FOREIGN_KEY_CHECKS_ZERO},
    {CBackupSettingsDlg::kSetSqlNotes, &SBackupOptions::SET_SQL_NOTES_ZERO},
    {CBackupSettingsDlg::kUseInsertRows, &SBackupOptions::USE_INSERT_ROWS},
    {CBackupSettingsDlg::kBlobToHex, &SBackupOptions::BLOB_TO_HEX_CODE},
    {CBackupSettingsDlg::kKeywordColumnNames, &SBackupOptions::COL_NAMES_KEYWORDS},
    {CBackupSettingsDlg::kDisableKeys, &SBackupOptions::DISABLE_KEYS},
};

// Refuses hidden or disabled boxes up front, since a click on them would toggle nothing and the
// failure would only show later; the click lands half the box's height in from its top-left
// corner, at the box's left end rather than its centre.
void ClickBox(QDialog& dialog, int id) {
    auto* box = FindControl<QCheckBox>(&dialog, id);
    ASSERT_NE(box, nullptr) << id;
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << id;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Clears by selecting all and pressing Delete, then types each character, so the edit goes through
// the same key events as a user's typing.
void TypeRows(QDialog& dialog, const QString& text) {
    auto* edit = FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit);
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

// Each test talks to a browsed test server owned by the fixture.
class BackupSettingsTest : public TaskSheetTest {
protected:
    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

// The row count is set to 50000 first so the dialog's initial value can be checked; every switch
// is then compared with the task and clicked, except multiple rows, which stays on so the row edit
// stays usable.
TEST_F(BackupSettingsTest, EverySwitchAndTheRowCountReachTheTaskOnOk) {
    auto sheet = OnDatabasesPage(m_server);
    SBackupOptions before = sheet->Draft().m_taskItem.GetBackupOptions();
    before.NUMBER_OF_INSERT_ROWS = 50000;
    sheet->Draft().m_taskItem.SetBackupOptions(before);
    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
        // Everything but digits is removed before comparing, so a grouped display such as "50,000"
        // still matches.
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit)
                      ->text()
                      .remove(QRegularExpression("[^0-9]")),
                  "50000");
        for (const Switch& s : kSwitches) {
            EXPECT_EQ(FindControl<QCheckBox>(&dialog, s.id)->isChecked(), before.*s.field != 0) << s.id;
            if (s.id != CBackupSettingsDlg::kUseInsertRows)
                ClickBox(dialog, s.id);
        }
        // The complete INSERT box exists but is hidden, and so is the help button.
        EXPECT_FALSE(FindControl<QCheckBox>(&dialog, CBackupSettingsDlg::kUseFullInsert)->isVisible());
        EXPECT_FALSE(FindControl<QWidget>(&dialog, CBackupSettingsDlg::kHelp)->isVisible());
        // "1" is below the range 2 to 999999: OK shows the warning, keeps the dialog open and puts
        // focus back on the row edit.
        TypeRows(dialog, QStringLiteral("1"));
        // Queued before the press because the message box opens during the click itself.
        Answers().ExpectMessageBox(
            QStringLiteral("Please enter the rows per INSERT statement between 2 and 999999."), IDOK,
            MessageIcon::Exclamation);
        Press(dialog, CBackupSettingsDlg::kOk);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit));
        // A grouping separator is accepted on OK; the stored count afterwards is 1000.
        TypeRows(dialog, QStringLiteral("1,000"));
        Press(dialog, CBackupSettingsDlg::kOk);
    });
    // Clicking the advanced button opens the dialog, which runs the queued callback; the options
    // read after it are what OK stored.
    wizardtest::ClickControl(*sheet, CDatabasePickerPage::kAdvancedSettings);
    const SBackupOptions after = sheet->Draft().m_taskItem.GetBackupOptions();
    for (const Switch& s : kSwitches) {
        if (s.id == CBackupSettingsDlg::kUseInsertRows)
            continue;
        // Each offered switch must be flipped: 1 where it was 0, 0 where it was set.
        EXPECT_EQ(after.*s.field, before.*s.field ? 0 : 1) << s.id;
    }
    EXPECT_EQ(after.USE_INSERT_ROWS, 1);
    EXPECT_EQ(after.NUMBER_OF_INSERT_ROWS, 1000);
    // Fields without an offered box are expected unchanged by OK.
    EXPECT_EQ(after.USE_FULL_INSERT, before.USE_FULL_INSERT);
    EXPECT_EQ(after.STRUCTURE, before.STRUCTURE);
}

// The row count is a number field like the others: what is typed stays as typed, the arrow key
// never moves a number below the range up, and OK says what is wrong with it.
TEST_F(BackupSettingsTest, ARowCountBelowTheRangeStaysAsTypedAndOkSaysSo) {
    auto sheet = OnDatabasesPage(m_server);
    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
        auto* edit = FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit);
        TypeRows(dialog, QStringLiteral("1"));
        // The down arrow on a value already below the range leaves the text as typed.
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(edit->text(), QStringLiteral("1"));
        Answers().ExpectMessageBox(
            QStringLiteral("Please enter the rows per INSERT statement between 2 and 999999."), IDOK,
            MessageIcon::Exclamation);
        Press(dialog, CBackupSettingsDlg::kOk);
        EXPECT_TRUE(dialog.isVisible());
        // The up arrow raises 1 to 2, the lowest allowed value, which OK then accepts and stores.
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(edit->text(), QStringLiteral("2"));
        Press(dialog, CBackupSettingsDlg::kOk);
    });
    wizardtest::ClickControl(*sheet, CDatabasePickerPage::kAdvancedSettings);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().NUMBER_OF_INSERT_ROWS, 2);
}

// With multiple rows unticked the edit and its label are disabled, so even an emptied count passes
// OK and the stored count stays as it was.
TEST_F(BackupSettingsTest, WithoutMultipleRowsTheCountIsIgnoredAndResetThenCancelKeepsTheTask) {
    auto sheet = OnDatabasesPage(m_server);
    const SBackupOptions before = sheet->Draft().m_taskItem.GetBackupOptions();
    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
        ClickBox(dialog, CBackupSettingsDlg::kUseInsertRows);
        EXPECT_FALSE(FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit)->isEnabled());
        EXPECT_FALSE(FindControl<QLabel>(&dialog, CBackupSettingsDlg::kRowsLabel)->isEnabled());
        FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit)->clear();
        Press(dialog, CBackupSettingsDlg::kOk);
    });
    wizardtest::ClickControl(*sheet, CDatabasePickerPage::kAdvancedSettings);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().USE_INSERT_ROWS, 0);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().NUMBER_OF_INSERT_ROWS,
              before.NUMBER_OF_INSERT_ROWS);

    // Reset puts back the defaults checked below: multiple rows on with a count of 10 and flush
    // tables off; Cancel then drops them, so the task keeps USE_INSERT_ROWS at 0 from the first
    // round.
    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
        ClickBox(dialog, CBackupSettingsDlg::kFlushTables);
        Press(dialog, CBackupSettingsDlg::kReset);
        EXPECT_TRUE(FindControl<QCheckBox>(&dialog, CBackupSettingsDlg::kUseInsertRows)->isChecked());
        EXPECT_TRUE(FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit)->isEnabled());
        EXPECT_FALSE(FindControl<QCheckBox>(&dialog, CBackupSettingsDlg::kFlushTables)->isChecked());
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit)->text(), "10");
        Press(dialog, CBackupSettingsDlg::kCancel);
    });
    wizardtest::ClickControl(*sheet, CDatabasePickerPage::kAdvancedSettings);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().USE_INSERT_ROWS, 0);
}

// On a view sheet every box is disabled but shows the stored value, Reset is hidden, and both OK
// and Cancel close the dialog without storing anything.
TEST_F(BackupSettingsTest, TheViewPagesShowTheSwitchesReadOnlyAndStoreNothing) {
    CTaskItem task;
    task.SetTaskType(TaskType::BackupToDatabase);
    SBackupOptions options;
    options.LOCK_TABLES = 1;
    task.SetBackupOptions(options);
    auto sheet = pickertest::NewSheet(task, SheetMode::View);
    ClickTab(*sheet, 2);
    // Runs the dialog twice, closing it once with OK and once with Cancel, before the stored
    // options are checked.
    for (int answer : {IDOK, IDCANCEL}) {
        Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [&](QDialog& dialog) {
            for (const Switch& s : kSwitches) {
                auto* box = FindControl<QCheckBox>(&dialog, s.id);
                EXPECT_FALSE(box->isEnabled()) << s.id;
                EXPECT_EQ(box->isChecked(), options.*s.field != 0) << s.id;
            }
            EXPECT_FALSE(FindControl<QLineEdit>(&dialog, CBackupSettingsDlg::kRowsEdit)->isEnabled());
            EXPECT_FALSE(FindControl<QWidget>(&dialog, CBackupSettingsDlg::kReset)->isVisible());
            Press(dialog, answer == IDOK ? CBackupSettingsDlg::kOk : CBackupSettingsDlg::kCancel);
            EXPECT_FALSE(dialog.isVisible());
        });
        wizardtest::ClickControl(*sheet, CTablePickerPage::kAdvanced);
    }
    // LOCK_TABLES was set and FLUSH_TABLES left at 0 in the task; both are expected unchanged
    // after the two closings.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().LOCK_TABLES, 1);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().FLUSH_TABLES, 0);
}

} // namespace
