// The backup file pages of both sheets, their settings dialog and the view tab, driven as a user
// drives them: proposed names, the file and folder tests with their messages, the choosers and
// the Options button.

#include "SheetsAtPage.h"
#include "WizardTestSupport.h"
#include "platform/Clock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/CBackupFileSettingsDlg.h"
#include "wizard/WizardPageIds.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>

using namespace wizardtest;
using platform::ui::FilePickerKind;
using platform::ui::FindControl;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

constexpr int kSql = 1733, kPhp = 1734, kNewFiles = 1732, kFolder = 1016, kFolderButton = 1017,
              kOptions = 1451, kSameFile = 1731, kFile = 1729, kFileButton = 1730, kLineReturn = 1415;

std::string Text(platform::ui::PropertySheet& sheet, int id) {
    return FindControl<QLineEdit>(sheet.GetActivePage(), id)->text().toStdString();
}

void Type(QWidget* window, int id, const QString& text) {
    auto* edit = FindControl<QLineEdit>(window, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ExpectBox(const char* text) {
    testsupport::Answers().ExpectMessageBox(QString::fromUtf8(text), IDOK, MessageIcon::Exclamation);
}

class BackupFilePageTest : public TaskSheetTest {
protected:
    std::string Backups() const { return m_backupFolder.Folder(); }
};

TEST_F(BackupFilePageTest, ANewTaskProposesAFolderAndAFileNamedAfterIt) {
    const platform::Clock::Override clock([] { return platform::DateTime::FromParts(2024, 3, 5, 9, 15, 7); });
    const std::pair<const char*, const char*> cases[] = {
        {"Daily", "Daily"}, {"a/b", "ab_2024359157"}, {"", "Default_2024359157"}};
    for (const auto& [name, base] : cases) {
        auto sheet = WizardAt(NewTask(1, name), page_id::kBackupFile);
        EXPECT_EQ(sheet->windowTitle().toStdString(),
                  "Task Wizard - Back up MySQL databases to the SQL files - Step 4 of 8");
        EXPECT_TRUE(Button(*sheet, kNewFiles)->isChecked());
        EXPECT_TRUE(Button(*sheet, kSql)->isChecked());
        EXPECT_FALSE(Button(*sheet, kPhp)->isVisible());
        EXPECT_EQ(Text(*sheet, kFolder), Backups() + base + "/");
        EXPECT_EQ(Text(*sheet, kFile), "");
        EXPECT_FALSE(Button(*sheet, kFileButton)->isEnabled());
        ClickControl(*sheet, kSameFile);
        EXPECT_EQ(Text(*sheet, kFile), Backups() + base + ".sql");
        EXPECT_FALSE(Button(*sheet, kOptions)->isEnabled());
        Type(sheet->GetActivePage(), kFile, QStringLiteral("/srv/night.dump"));
        ClickControl(*sheet, kNewFiles);
        EXPECT_EQ(Text(*sheet, kFolder), Backups() + base + "/");
        EXPECT_EQ(Text(*sheet, kFile), "/srv/night.dump");
    }
}

TEST_F(BackupFilePageTest, NextMakesAMissingFolderAndRefusesWhatABackupCannotWrite) {
    struct Case {
        int template_;
        int choice;
        int box;
        std::string text;
        const char* refusal; // none: accepted
        int focus;
    };
    const std::string missingParent = Backups() + "no/such/";
    const Case cases[] = {
        {224, kNewFiles, kFolder, "", "Please enter a folder name.", kFolderButton},
        {228, kNewFiles, kFolder, "", "Please enter a folder.", kFolderButton},
        {224, kNewFiles, kFolder, missingParent, "Invalid folder!", kFolder},
        {228, kNewFiles, kFolder, "/proc/self", "Invalid folder!", kFolder},
        {224, kNewFiles, kFolder, "relative/folder/", "Invalid folder!", kFolder},
        {224, kSameFile, kFile, "", "Please enter a file name.", kFileButton},
        {228, kSameFile, kFile, "", "Please enter a file.", kFileButton},
        {228, kSameFile, kFile, missingParent + "x.sql", "Invalid file!", 0},
        {224, kNewFiles, kFolder, Backups() + "made", nullptr, 0},
        {228, kSameFile, kFile, Backups() + "one.sql", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " on " + std::to_string(c.template_));
        CTaskItem task = NewTask(1, "Nightly");
        std::unique_ptr<CTaskSheet> sheet;
        if (c.template_ == 224)
            sheet = WizardAt(task, page_id::kBackupFile);
        else
            sheet = PropertySheetAt(task, TaskDraft::kEdit, 228);
        ClickControl(*sheet, c.choice);
        Type(sheet->GetActivePage(), c.box, QString::fromStdString(c.text));
        if (c.refusal)
            ExpectBox(c.refusal);
        if (c.template_ == 224)
            Click(*sheet, kNext);
        else
            ClickTab(*sheet, 0);
        const SBackupOptions stored = sheet->Draft().m_taskItem.GetBackupOptions();
        if (c.refusal) {
            EXPECT_EQ(sheet->GetActivePage()->TemplateId(), c.template_);
            if (c.focus) {
                EXPECT_EQ(sheet->focusWidget(), FindControl<QWidget>(sheet->GetActivePage(), c.focus));
            }
            EXPECT_EQ(stored.DIRECTORY, "");
            continue;
        }
        EXPECT_NE(sheet->GetActivePage()->TemplateId(), c.template_);
        EXPECT_EQ(stored.BACKUP_TYPE, c.choice == kSameFile ? 1 : 2);
        EXPECT_EQ(stored.DIRECTORY, c.choice == kSameFile ? "" : c.text + "/");
        EXPECT_EQ(stored.BACKUP_FILE, c.choice == kSameFile ? c.text : "");
    }
    EXPECT_TRUE(std::filesystem::is_directory(Backups() + "made"));
    EXPECT_FALSE(std::filesystem::exists(Backups() + "one.sql"));
    EXPECT_FALSE(std::filesystem::exists(missingParent));
}

TEST_F(BackupFilePageTest, TheChoosersFillTheBoxes) {
    auto sheet = WizardAt(NewTask(1, "Nightly"), page_id::kBackupFile);
    testsupport::Answers().ExpectFilePicker(FilePickerKind::Folder, {QStringLiteral("/srv/backups")});
    ClickControl(*sheet, kFolderButton);
    EXPECT_EQ(Text(*sheet, kFolder), "/srv/backups/");
    testsupport::Answers().ExpectFilePicker(FilePickerKind::Folder, {});
    ClickControl(*sheet, kFolderButton);
    EXPECT_EQ(Text(*sheet, kFolder), "/srv/backups/");
    ClickControl(*sheet, kSameFile);
    testsupport::Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QStringLiteral("/srv/shop")});
    ClickControl(*sheet, kFileButton);
    EXPECT_EQ(Text(*sheet, kFile), "/srv/shop.sql");
}

TEST_F(BackupFilePageTest, APhpTaskShowsItsHiddenTypeUntilSqlFileIsChosen) {
    CTaskItem task = NewTask(1, "Nightly");
    SBackupOptions options;
    options.FILE_TYPE = 2;
    options.BACKUP_TYPE = 1;
    options.BACKUP_FILE = Backups() + "site.php";
    options.USE_LINE_RETURN = 1;
    task.SetBackupOptions(options);
    auto sheet = PropertySheetAt(task, TaskDraft::kEdit, 228);
    EXPECT_TRUE(Button(*sheet, kPhp)->isChecked());
    EXPECT_FALSE(Button(*sheet, kLineReturn)->isChecked());
    EXPECT_FALSE(Button(*sheet, kLineReturn)->isEnabled());
    ClickControl(*sheet, kSql);
    EXPECT_EQ(Text(*sheet, kFile), Backups() + "site.sql");
    ClickControl(*sheet, kLineReturn);
    Click(*sheet, kOk);
    const SBackupOptions stored = sheet->Draft().m_taskItem.GetBackupOptions();
    EXPECT_EQ(stored.FILE_TYPE, 1);
    EXPECT_EQ(stored.USE_LINE_RETURN, 1);
    EXPECT_EQ(stored.BACKUP_FILE, Backups() + "site.sql");
}

TEST_F(BackupFilePageTest, OptionsStoresItsSettingsAtOnceAndNextKeepsThem) {
    auto sheet = WizardAt(NewTask(1, "Nightly"), page_id::kBackupFile);
    testsupport::Answers().ExpectDialog(QStringLiteral("CBackupFileSettingsDlg"), IDOK, [](QDialog& dialog) {
        ClickButton(&dialog, 1735);
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1296)->text().toStdString(),
                  "%HOST%_%DATABASE%_%DATE%_%TIME%");
        ClickButton(&dialog, 1300);
        Type(&dialog, 1301, QStringLiteral("7"));
        ClickButton(&dialog, 1452);
    });
    ClickControl(*sheet, kOptions);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().FILE_MODE, 2);
    Click(*sheet, kNext);
    const SBackupOptions stored = sheet->Draft().m_taskItem.GetBackupOptions();
    EXPECT_EQ(stored.FILE_MODE, 2);
    EXPECT_EQ(stored.KEEP_TYPE, 2);
    EXPECT_EQ(stored.KEEP_TIME, 7);
    EXPECT_EQ(stored.DIRECTORY, Backups() + "Nightly/");
}

class BackupFileSettingsTest : public TaskSheetTest {
protected:
    void Show(const SBackupOptions& options) {
        m_dialog.m_BackupOptions = options;
        m_dialog.show();
    }
    void ClickIn(int id) { ClickButton(&m_dialog, id); }
    bool Enabled(int id) { return FindControl<QWidget>(&m_dialog, id)->isEnabled(); }
    std::string Format() { return FindControl<QLineEdit>(&m_dialog, 1296)->text().toStdString(); }

    CBackupFileSettingsDlg m_dialog;
};

TEST_F(BackupFileSettingsTest, ShowsTheRecordAndResetShowsTheDefaults) {
    SBackupOptions options;
    options.FILE_MODE = 3;
    options.FILE_NAME_FORMAT.clear();
    options.KEEP_TYPE = 1;
    options.KEEP_TIME = 14;
    options.NEW_SUB_DIR = 1;
    Show(options);
    EXPECT_TRUE(FindControl<QAbstractButton>(&m_dialog, 1736)->isChecked());
    EXPECT_EQ(Format(), "%HOST%_%DATABASE%_%TABLE%_%DATE%_%TIME%");
    EXPECT_EQ(FindControl<QLineEdit>(&m_dialog, 1294)->text().toStdString(), "14");
    EXPECT_TRUE(Enabled(1294));
    EXPECT_FALSE(Enabled(1301));
    // The two keep boxes exclude each other and may both be clear.
    ClickIn(1300);
    EXPECT_FALSE(FindControl<QCheckBox>(&m_dialog, 1293)->isChecked());
    EXPECT_FALSE(Enabled(1294));
    ClickIn(1300);
    EXPECT_FALSE(Enabled(1301));
    ClickIn(1133);
    EXPECT_TRUE(FindControl<QAbstractButton>(&m_dialog, 1737)->isChecked());
    EXPECT_EQ(Format(), "%HOST%_%DATE%_%TIME%");
    EXPECT_FALSE(FindControl<QCheckBox>(&m_dialog, 1304)->isChecked());
    EXPECT_EQ(FindControl<QLineEdit>(&m_dialog, 1294)->text().toStdString(), "14");
    EXPECT_FALSE(Enabled(1294));
    EXPECT_EQ(m_dialog.m_BackupOptions.FILE_MODE, 3);
}

TEST_F(BackupFileSettingsTest, OkRefusesWhatTheRulesRefuseAndStoresTheRest) {
    struct Case {
        int mode;
        const char* format;
        int keep;
        const char* count;
        const char* refusal;
        int focus;
    };
    const Case cases[] = {
        {1735, "%HOST%_%DATE%", 0, "", "Please include %DATABASE% in the file name format.", 1296},
        {1737, "%HOST%_09:30", 0, "",
         "There are some invalid characters in the file name format!\n\n\\ / : * ? \" < > |", 1296},
        {1737, "%HOST%", 1293, "", "Invalid keeping days!", 1294},
        {1737, "%HOST%", 1293, "10001", "Invalid keeping days!", 1294},
        {1737, "%HOST%", 1300, "0", "Invalid backup copies!", 1301},
        {1736, "  %HOST%_%TABLE%  ", 1293, "10000", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CBackupFileSettingsDlg dialog;
        dialog.show();
        ClickButton(&dialog, c.mode);
        Type(&dialog, 1296, QString::fromUtf8(c.format));
        if (c.keep) {
            ClickButton(&dialog, c.keep);
            Type(&dialog, c.keep + 1, QString::fromUtf8(c.count));
        }
        if (c.refusal)
            ExpectBox(c.refusal);
        ClickButton(&dialog, 1452);
        if (c.refusal) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), FindControl<QWidget>(&dialog, c.focus));
            EXPECT_EQ(dialog.m_BackupOptions.FILE_NAME_FORMAT, "%HOST%_%DATE%_%TIME%");
            continue;
        }
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.m_BackupOptions.FILE_MODE, 3);
        EXPECT_EQ(dialog.m_BackupOptions.FILE_NAME_FORMAT, "%HOST%_%TABLE%");
        EXPECT_EQ(dialog.m_BackupOptions.KEEP_TYPE, 1);
        EXPECT_EQ(dialog.m_BackupOptions.KEEP_TIME, 10000);
    }
}

TEST_F(TaskSheetTest, TheBackupFileViewTabSummarisesTheSettings) {
    struct Case {
        void (*change)(SBackupOptions&);
        const char* fileType;
        const char* backupType;
        const char* settings;
    };
    const Case cases[] = {
        {[](SBackupOptions& o) { o.DIRECTORY = "/srv/b/"; }, "SQL File",
         "Back up data to the new file(s) every time",
         "Backup to folder:\n/srv/b/\n\nOne file contains all selected databases and tables\n\n"
         "File Name Format:\n%HOST%_%DATE%_%TIME%"},
        {[](SBackupOptions& o) {
             o.BACKUP_TYPE = 1;
             o.BACKUP_FILE = "/srv/one.php";
             o.FILE_TYPE = 2;
             o.USE_LINE_RETURN = 1;
             o.KEEP_TYPE = 1;
         },
         "PHP File", "Always back up data to the same file",
         "Backup to file:\n/srv/one.php\n\nUse the '\\n' instead of '\\r\\n' in the backup files"},
        {[](SBackupOptions& o) {
             o.DIRECTORY = "/srv/b/";
             o.FILE_MODE = 3;
             o.FILE_NAME_FORMAT = "%TABLE%";
             o.NEW_SUB_DIR = 1;
             o.KEEP_TYPE = 2;
             o.KEEP_TIME = 5;
         },
         "SQL File", "Back up data to the new file(s) every time",
         "Backup to folder:\n/srv/b/\n\nEach file contains a selected table\n\nFile Name Format:\n%TABLE%\n\n"
         "Create a new folder named after DATE_TIME each time for storing the backup files\n\n"
         "Auto delete the oldest backup files when more than 5 backup copies"},
    };
    for (const Case& c : cases) {
        CTaskItem task = NewTask(1, "Nightly");
        SBackupOptions options;
        c.change(options);
        task.SetBackupOptions(options);
        auto sheet = PropertySheetAt(task, TaskDraft::kView, 241);
        EXPECT_EQ(Text(*sheet, 1263), c.fileType);
        EXPECT_EQ(Text(*sheet, 1265), c.backupType);
        EXPECT_EQ(FindControl<QPlainTextEdit>(sheet->GetActivePage(), 1266)->toPlainText().toStdString(),
                  c.settings);
    }
}

} // namespace
