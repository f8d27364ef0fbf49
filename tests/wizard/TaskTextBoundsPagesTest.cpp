// A text over its field's bound is refused on the page that takes it, with a box that names the field
// and the bound, and the page stays; so is OK on a task that would make the task list larger than a
// task list is read.

#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "dialogs/RestoreTaskFromBackupRun.h"
#include "dialogs/ServerFieldIds.h"
#include "engine/CTaskServer.h"
#include "model/DataFileFrame.h"
#include "model/DataFileKinds.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"
#include "model/TaskFieldBounds.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"
#include "wizard/export/ExportFileForm.h"
#include "wizard/script/SqlScriptForm.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <vector>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

enum class Sheet { WizardNext, TabsOk };

struct BoundCase {
    const char* name;
    Sheet sheet;
    int type;
    int page;
    int control;
    int length; // the characters typed that the field keeps at its bound, one byte each
    const char* field;
    const char* bound;
};

QString BoundBox(const char* field, const char* bound) {
    return QStringLiteral("The task list keeps at most %1 bytes in %2 (an \"&\" takes five, \"<\" and \">\" "
                          "four), and this one is longer. Please shorten it.")
        .arg(QString::fromLatin1(bound), QString::fromLatin1(field));
}

// Types a text of `length` characters into the line edit or text box `id` of the sheet's current
// page: in a box, lines of 99 characters.
void TypeText(platform::ui::PropertySheet& sheet, int id, int length) {
    QString text(length, QLatin1Char('x'));
    if (auto* box = FindControl<QPlainTextEdit>(sheet.GetActivePage(), id)) {
        for (int i = 99; i < length - 1; i += 100)
            text[i] = QLatin1Char('\n');
        box->setPlainText(text);
        return;
    }
    TypeInto(sheet, id, text);
}

class TextOverBoundTable : public TaskSheetTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(TextOverBoundTable, IsRefusedOnItsPageNamingTheFieldAndItsBound) {
    const BoundCase& c = GetParam();
    CTaskItem task = NewTask(c.type, "bounded");
    GiveTaskPageData(task);
    std::unique_ptr<platform::ui::PropertySheet> sheet;
    if (c.sheet == Sheet::WizardNext) {
        sheet = WizardAt(task, c.page);
    } else {
        g_TaskServer.AddTask(task); // the task the sheet edits
        sheet = PropertySheetAt(task, SheetMode::Edit, c.page);
    }
    const int page = sheet->GetActiveIndex();
    // One byte over, and at the bound: only the first is refused.
    TypeText(*sheet, c.control, c.length + 1);
    testsupport::Answers().ExpectMessageBox(BoundBox(c.field, c.bound), IDOK, MessageIcon::Exclamation);
    Click(*sheet, c.sheet == Sheet::WizardNext ? kNext : kOk);
    EXPECT_EQ(sheet->GetActiveIndex(), page);
    EXPECT_TRUE(sheet->isVisible());
    if (c.sheet == Sheet::TabsOk) {
        TypeText(*sheet, c.control, c.length);
        Click(*sheet, kOk);
        EXPECT_FALSE(sheet->isVisible()) << "taken at its bound";
    }
}

const BoundCase kBoundCases[] = {
    {"WizardTaskName", Sheet::WizardNext, TaskType::ExecuteScript, page_id::kTaskName, TaskNameForm::kName,
     4096, "the task name", "4096"},
    {"WizardComment", Sheet::WizardNext, TaskType::ExecuteScript, page_id::kTaskName, TaskNameForm::kComment,
     65536, "the comment", "65536"},
    {"PropertiesTaskName", Sheet::TabsOk, TaskType::ExecuteScript, page_id::kEditTaskType,
     TaskNameForm::kName, 4096, "the task name", "4096"},
    {"PropertiesComment", Sheet::TabsOk, TaskType::ExecuteScript, page_id::kEditTaskType,
     TaskNameForm::kComment, 65536, "the comment", "65536"},
    {"PropertiesServerAddress", Sheet::TabsOk, TaskType::ExecuteScript, page_id::kEditServer,
     server_field_ids::kHost, 4096, "the server's address", "4096"},
    {"PropertiesUserName", Sheet::TabsOk, TaskType::ExecuteScript, page_id::kEditServer,
     server_field_ids::kUsername, 4096, "the user name", "4096"},
    {"PropertiesFieldSeparator", Sheet::TabsOk, TaskType::ExportTables, page_id::kEditExportFile,
     ExportFileForm::kSeparators[0], 4096, "the field separator", "4096"},
    // The statement gets its ";" added.
    {"WizardScriptStatement", Sheet::WizardNext, TaskType::ExecuteScript, page_id::kSqlScript,
     SqlScriptForm::kScript, (16 << 20) - 1, "an SQL statement of the script", "16777216"},
    {"PropertiesScriptStatement", Sheet::TabsOk, TaskType::ExecuteScript, page_id::kEditSqlScript,
     SqlScriptForm::kScript, (16 << 20) - 1, "an SQL statement of the script", "16777216"},
};

INSTANTIATE_TEST_SUITE_P(Fields, TextOverBoundTable, testing::ValuesIn(kBoundCases),
                         [](const testing::TestParamInfo<BoundCase>& test) {
                             return std::string(test.param.name);
                         });

// Each text within its bound, a task can still make the task list larger than it is read: OK says so
// and the sheet stays.
TEST_F(TaskSheetTest, OkOnATaskThatMakesTheListTooLargeIsRefused) {
    CTaskItem edited = NewTask(TaskType::ExecuteScript, "edited");
    GiveTaskPageData(edited);
    std::vector<CTaskItem> tasks = {edited};
    for (int i = 0; i < 4; ++i) {
        CTaskItem large = NewTask(TaskType::ExecuteScript, ("large " + std::to_string(i)).c_str());
        large.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {
            std::string(static_cast<std::size_t>(kMostTaskStatementBytes / 2), 's')};
        large.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 1;
        tasks.push_back(large);
    }
    // The last statement fills the list up to 1,000 bytes short of its bound.
    const auto listBytes = [&] {
        return static_cast<std::int64_t>(DataFileBytes(kTaskListFile, [&](ElementWriter& writer) {
                                             writer.Items("TASK_ITEM", tasks);
                                         }).size());
    };
    tasks.back().SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT[0].append(
        static_cast<std::size_t>(kMostTaskListBytes - 1000 - listBytes()), 's');
    ASSERT_EQ(listBytes(), kMostTaskListBytes - 1000);
    for (CTaskItem& task : tasks)
        g_TaskServer.AddTask(task);

    auto sheet = PropertySheetAt(edited, SheetMode::Edit, page_id::kEditTaskType);
    TypeText(*sheet, TaskNameForm::kComment, 2000);
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("The task list would be larger than 67108864 bytes, the most it holds. Please shorten "
                       "the scripts or comments of its tasks, or delete the tasks you no longer need."),
        IDOK, MessageIcon::Exclamation);
    Click(*sheet, kOk);
    EXPECT_TRUE(sheet->isVisible());
    TypeText(*sheet, TaskNameForm::kComment, 500);
    Click(*sheet, kOk);
    EXPECT_FALSE(sheet->isVisible());
}

// The restore task of a backup task whose name is at its bound (Restore_ makes it longer) opens in a
// wizard that goes on from its first page to the name, which holds as much of it as the task list
// keeps, whole characters only: a name over its bound would keep every page from being left.
TEST_F(TaskSheetTest, TheRestoreOfABackupTaskWithALongNameGoesOnToItsName) {
    testsupport::TempFolder folder;
    testsupport::WriteWholeFile(folder.File("shop.sql"), "SELECT 1;");
    const std::string smile = "\xF0\x9F\x98\x80"; // four bytes
    std::string wide;
    for (int i = 0; i < 1024; ++i)
        wide += smile;
    const struct {
        std::string backupName;
        std::string restoreName;
    } cases[] = {
        {"shop", "Restore_shop"},
        {std::string(4096, 'n'), "Restore_" + std::string(4088, 'n')},
        {wide, "Restore_" + wide.substr(0, 4088)},
        {std::string(4096, '&'), "Restore_" + std::string(817, '&')},
    };
    for (const auto& c : cases) {
        CTaskItem backupTask = NewTask(TaskType::BackupToSqlFiles, "shop");
        backupTask.SetTaskName(c.backupName);
        SBackupOptions options = backupTask.GetBackupOptions();
        options.DIRECTORY = folder.Folder();
        backupTask.SetBackupOptions(options);
        SBackupHistoryInfo run;
        run.BACKUP_FILES = {folder.File("shop.sql")};
        const std::optional<CTaskItem> restore = RestoreTaskFromBackup(backupTask, run);
        ASSERT_TRUE(restore);
        EXPECT_TRUE(restore->GetTaskName() == c.restoreName) << restore->GetTaskName().size();
        auto sheet = NewTypeWizard(*restore);
        sheet->show();
        Click(*sheet, kNext);
        EXPECT_EQ(PageName(*sheet->GetActivePage()), QStringLiteral("CTaskTypePage"));
        EXPECT_TRUE(FindControl<QLineEdit>(sheet->GetActivePage(), TaskNameForm::kName)->text() ==
                    QString::fromStdString(c.restoreName));
    }
}

} // namespace
