// The view tab of a backup task's file settings.

#include "ActivePageText.h"
#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "platform/ui/ControlId.h"
#include "wizard/backup/CPageViewBackupFileDlg.h"

#include <QPlainTextEdit>

using namespace wizardtest;
using platform::ui::FindControl;

namespace {

// Each case starts from default options and a fresh task, so no change leaks into the next case,
// and compares the two labels and the settings text the view sheet shows.
TEST_F(TaskSheetTest, TheBackupFileViewTabSummarisesTheSettings) {
    struct Case {
        // A captureless lambda, converted to a plain function pointer so the cases fit in a
        // constant array.
        void (*change)(SBackupOptions&);
        const char* fileType;
        const char* backupType;
        const char* settings;
    };
    // Expected settings use plain \n breaks and list only what applies: a fixed file shows no name
    // format or keep rule even with KEEP_TYPE set, while the third case adds the new-folder and
    // five-copies paragraphs.
    const Case cases[] = {
        {[](SBackupOptions& o) { o.DIRECTORY = "/srv/b/"; }, "SQL File",
         "Back up data to the new file(s) every time",
         "Backup to folder:\n/srv/b/\n\nOne file contains all selected databases and tables\n\n"
         "File Name Format:\n%HOST%_%DATE%_%TIME%"},
        {[](SBackupOptions& o) {
             o.BACKUP_TYPE = BackupType::OneFixedFile;
             o.BACKUP_FILE = "/srv/one.php";
             o.FILE_TYPE = BackupFileType::Php;
             o.USE_LINE_RETURN = 1;
             o.KEEP_TYPE = KeepType::YoungerThanDays;
         },
         "PHP File", "Always back up data to the same file",
         "Backup to file:\n/srv/one.php\n\nUse the '\\n' instead of '\\r\\n' in the backup files"},
        {[](SBackupOptions& o) {
             o.DIRECTORY = "/srv/b/";
             o.FILE_MODE = FileMode::FilePerTable;
             o.FILE_NAME_FORMAT = "%TABLE%";
             o.NEW_SUB_DIR = 1;
             o.KEEP_TYPE = KeepType::NewestCopies;
             o.KEEP_TIME = 5;
         },
         "SQL File", "Back up data to the new file(s) every time",
         "Backup to folder:\n/srv/b/\n\nEach file contains a selected table\n\nFile Name Format:\n%TABLE%\n\n"
         "Create a new folder named after DATE_TIME each time for storing the backup files\n\n"
         "Auto delete the oldest backup files when more than 5 backup copies"},
    };
    for (const Case& c : cases) {
        CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
        SBackupOptions options;
        c.change(options);
        task.SetBackupOptions(options);
        // The settings box is a plain text edit, read whole with toPlainText, while the two labels
        // are read through Text.
        auto sheet = PropertySheetAt(task, SheetMode::View, 241);
        EXPECT_EQ(Text(*sheet, CPageViewBackupFileDlg::kFileType), c.fileType);
        EXPECT_EQ(Text(*sheet, CPageViewBackupFileDlg::kBackupType), c.backupType);
        EXPECT_EQ(FindControl<QPlainTextEdit>(sheet->GetActivePage(), CPageViewBackupFileDlg::kSettings)
                      ->toPlainText()
                      .toStdString(),
                  c.settings);
    }
}

} // namespace
