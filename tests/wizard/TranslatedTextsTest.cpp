// The wizard's texts reach the user through the translator, in the context lupdate files them
// under: with a translator that brackets every text with its context, each shown text must come
// out bracketed. A text shown as it is, or translated in another context than its marker names,
// would be left untranslated by every real translation.

#include "support/ui/wizard/WizardTestSupport.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/backup/OptionsViewText.h"
#include "wizard/pickers/InsertTableRow.h"
#include "wizard/pickers/PickerItems.h"
#include "wizard/restore/RestoreFileEntries.h"
#include "wizard/schedule/ScheduleViewText.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/TaskSheetCommands.h"
#include "wizard/sheets/TaskSummaryText.h"
#include "wizard/sheets/WizardSteps.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

namespace {

using platform::ui::FindControl;

// "[context:text]" for every text.
class BracketingTranslator : public QTranslator {
public:
    // No translation file is ever loaded, so the base class would count this translator as empty;
    // answering false keeps it reported as holding translations.
    bool isEmpty() const override { return false; }
    // Ignores the disambiguation and plural count, so texts that differ only in those come out
    // alike; for context "A" and text "b" the result is "[A:b]", and a text translated inside
    // another comes out with nested brackets.
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        return u'[' + QString::fromUtf8(context) + u':' + QString::fromUtf8(sourceText) + u']';
    }
};

// Installs the bracketing translator after the base fixture's setup and removes it before the base
// teardown, so only the test body runs with it.
class TranslatedTextsTest : public wizardtest::TaskSheetTest {
protected:
    void SetUp() override {
        TaskSheetTest::SetUp();
        // QCoreApplication keeps a pointer to the installed translator, so m_translator must
        // outlive the installation; removing it in TearDown ends the installation before the
        // fixture is destroyed.
        QCoreApplication::installTranslator(&m_translator);
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(&m_translator);
        TaskSheetTest::TearDown();
    }

private:
    BracketingTranslator m_translator;
};

// Each expected string shows where values go: the hour 21 appears as 09:05 with a separately
// translated P.M marker, both inside the outer bracket, so numbers are filled into the translated
// sentence rather than added after it.
TEST_F(TranslatedTextsTest, ViewTextsAreTranslatedSentencesWithTheirNumbersFilledIn) {
    SAutoRunOptions week;
    week.RUN_TYPE = RunType::EveryWeek;
    week.RUN_HOUR = 21;
    week.RUN_MINUTE = 5;
    week.DAYS_OF_WEEK = {Selected::NotChosen, TableType::Table, 0, 0, 0, 1, 0};
    EXPECT_EQ(ScheduleSettingsText(week, 1, 2).toStdString(),
              "[ScheduleViewText:Run Time: 09:05 [ScheduleViewText:P.M]]\r\n\r\n"
              "[ScheduleViewText:Days of the week:]\r\n[ScheduleViewText:Monday], [ScheduleViewText:Friday]");
    EXPECT_EQ(ScheduleViewName(week).toStdString(), "[TaskSummaryText:Every Week]");

    SBackupOptions backup;
    backup.BACKUP_TYPE = BackupType::OneFixedFile;
    backup.BACKUP_FILE = "/srv/all.sql";
    const BackupFileSummary summary = SummariseBackupFile(backup);
    EXPECT_EQ(summary.fileType.toStdString(), "[OptionsViewText:SQL File]");
    // The path sits inside the bracket after the line break, so it is filled into the translated
    // text instead of being appended to it.
    EXPECT_EQ(summary.settings.toStdString(), "[OptionsViewText:Backup to file:\r\n/srv/all.sql]");
    SBufferOptions buffer;
    buffer.BUFFER_MODE = BufferMode::Batches;
    buffer.BUFFER_SIZE = 500;
    EXPECT_EQ(BufferModeText(buffer).toStdString(),
              "[OptionsViewText:Store 500 records in the buffer (for large databases)]");

    // For an ExecuteScript task the schedule step is expected as step 4 of 5, with the task's
    // title placed inside the one translated sentence.
    EXPECT_EQ(
        WizardStepTitle(TaskType::ExecuteScript, "Execute SQL script", WizardStep::Schedule).toStdString(),
        "[WizardSteps:Task Wizard - Execute SQL script - Step 4 of 5]");
    EXPECT_EQ(TableItemText({Selected::NotChosen, TableType::View, "shop", "open"}).toStdString(),
              "[PickerItems:open (View)]");
    EXPECT_EQ(TableRowText({Selected::NotChosen, TableType::View, "shop", "open"}).toStdString(),
              "[InsertTableRow:shop.open (View)]");
    EXPECT_EQ(FileSizeText(2048).toStdString(), "[RestoreFileEntries:2 KB]");

    CTaskItem task;
    task.SetTaskName("Purge");
    task.SetSQLScript({2, {"A;", "B;"}});
    // Only the part before the server heading is compared exactly; the script part is searched for
    // anywhere in the text, and the 2 in its line comes from the count given to SetSQLScript.
    const std::string text = TaskSummaryText(task, TaskType::ExecuteScript, "typed").toStdString();
    EXPECT_EQ(
        text.substr(0, text.find("[TaskSummaryText:MySQL server:]")),
        "[TaskSummaryText:Task name:]\r\n    Purge\r\n\r\n[TaskSummaryText:Task type:]\r\n    typed\r\n\r\n");
    EXPECT_NE(text.find("[TaskSummaryText:SQL script:]\r\n    [TaskSummaryText:2 statement(s)]\r\n"),
              std::string::npos)
        << text;
}

TEST_F(TranslatedTextsTest, TheRulesTextsAreTranslatedWhereTheWindowsShowThem) {
    // Queues a callback that runs when the task type dialog opens; it reads the combo box and the
    // description in their own contexts, and the dialog then ends with IDCANCEL.
    testsupport::Answers().ExpectDialog(
        QStringLiteral("CChooseTaskTypeDlg"), platform::ui::IDCANCEL, [](QDialog& dialog) {
            auto* types = FindControl<QComboBox>(&dialog, CChooseTaskTypeDlg::kTaskType);
            EXPECT_EQ(types->itemText(0).toStdString(),
                      "[TaskTypeChoices:-- Back Up -----------------------------------------------]");
            EXPECT_EQ(types->currentText().toStdString(),
                      "[TaskTypeText:Back up MySQL databases to SQL files]");
            EXPECT_TRUE(FindControl<QLabel>(&dialog, CChooseTaskTypeDlg::kDescription)
                            ->text()
                            .startsWith(QStringLiteral("[TaskTypeChoices:The task can be used to back up")));
        });
    // After the cancelled dialog the chosen type is expected to be 0.
    EXPECT_EQ(ChooseTaskType(nullptr), 0);

    CTaskItem task;
    task.SetTaskType(TaskType::ExecuteScript);
    task.SetTaskName("Purge");
    wizardtest::GiveTaskPageData(task);
    CTaskPropertySheet sheet(QStringLiteral("Task Properties - Purge"), nullptr, 0);
    // The draft is filled before AddPagesForType, which must succeed for this type before the
    // title is read.
    sheet.Draft().m_taskItem = task;
    sheet.Draft().m_nMode = SheetMode::View;
    sheet.Draft().m_nTaskType = TaskType::ExecuteScript;
    ASSERT_TRUE(sheet.AddPagesForType(TaskType::ExecuteScript));
    // The type name is translated in its own context and then placed inside the translated
    // caption, hence the nested brackets.
    EXPECT_EQ(sheet.windowTitle().toStdString(),
              "[CTaskPropertySheet:Task Properties - Purge - [TaskTypeText:Execute SQL script]]");
    sheet.show();
    EXPECT_EQ(FindControl<QLabel>(sheet.GetActivePage(), TaskNameForm::kTypeText)->text().toStdString(),
              "[TaskTypeText:Execute SQL script]");
}

} // namespace
