// The backup file pages of both sheets and their settings dialog, driven as a user
// drives them: proposed names, the file and folder tests with their messages, the choosers and
// the Options button.

#include "ActivePageText.h"
#include "support/ui/NumberArrows.h"
#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "model/Globals.h"
#include "platform/Clock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ScriptedAnswers.h"
#include "support/TempFolder.h"
#include "wizard/backup/CBackupFilePageBase.h"
#include "wizard/backup/CBackupFileSettingsDlg.h"
#include "wizard/backup/CPageViewBackupFileDlg.h"
#include "wizard/export/ExportFileForm.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

using namespace wizardtest;
using platform::ui::FilePickerKind;
using platform::ui::FindControl;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

// Replaces the whole text of a line edit as a user would: select all, press Delete, then type the
// text key by key, so the edit's handlers see keystrokes. The ASSERT_NE returns only from this
// helper, so when the id is missing the calling test goes on and fails at its next check.
void Type(QWidget* window, int id, const QString& text) {
    auto* edit = FindControl<QLineEdit>(window, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Every message box these tests expect is answered with IDOK and must carry the exclamation icon.
// The tests call this before the click or tab switch that raises the box.
void ExpectBox(const char* text) {
    testsupport::Answers().ExpectMessageBox(QString::fromUtf8(text), IDOK, MessageIcon::Exclamation);
}

// The tests append names straight onto Backups(). The last test drops its final character to get
// the folder without its '/', so the value ends in '/'.
class BackupFilePageTest : public TaskSheetTest {
protected:
    std::string Backups() const { return m_backupFolder.Folder(); }
};

TEST_F(BackupFilePageTest, ANewTaskProposesAFolderAndAFileNamedAfterIt) {
    // The clock is fixed so that a name needing a time stamp gives one known string. Each part of
    // the time is joined without zero padding: month 3 and second 7 give one digit each.
    const platform::Clock::Override clock([] { return platform::DateTime::FromParts(2024, 3, 5, 9, 15, 7); });
    // A clean name is used as it is. A name that loses characters gets "_" and the time. An empty
    // name becomes "Default" plus the time.
    const std::pair<const char*, const char*> cases[] = {
        {"Daily", "Daily"}, {"a/b", "ab_2024359157"}, {"", "Default_2024359157"}};
    for (const auto& [name, base] : cases) {
        auto sheet = WizardAt(NewTask(TaskType::BackupToSqlFiles, name), page_id::kBackupFile);
        EXPECT_EQ(sheet->windowTitle().toStdString(),
                  "Task Wizard - Back up MySQL databases to SQL files - Step 4 of 8");
        // A new task starts in new-files mode with the SQL type, and the PHP type is not shown at
        // all.
        EXPECT_TRUE(Button(*sheet, CBackupFilePageBase::kNewFiles)->isChecked());
        EXPECT_TRUE(Button(*sheet, CBackupFilePageBase::kSql)->isChecked());
        EXPECT_FALSE(Button(*sheet, CBackupFilePageBase::kPhp)->isVisible());
        EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFolder), Backups() + base + "/");
        EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), "");
        // The file chooser stays disabled until the fixed-file choice is made.
        EXPECT_FALSE(Button(*sheet, CBackupFilePageBase::kFileButton)->isEnabled());
        ClickControl(*sheet, CBackupFilePageBase::kSameFile);
        // The proposed file sits beside the proposed folder, not inside it: the same base name
        // with ".sql" instead of a final '/'.
        EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), Backups() + base + ".sql");
        EXPECT_FALSE(Button(*sheet, CBackupFilePageBase::kOptions)->isEnabled());
        Type(sheet->GetActivePage(), CBackupFilePageBase::kFile, QStringLiteral("/srv/night.dump"));
        // Switching back to new files keeps both the proposed folder and the typed file. Neither
        // choice clears the other box.
        ClickControl(*sheet, CBackupFilePageBase::kNewFiles);
        EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFolder), Backups() + base + "/");
        EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), "/srv/night.dump");
    }
}

TEST_F(BackupFilePageTest, NextMakesAMissingFolderAndRefusesWhatABackupCannotWrite) {
    // template_ selects the sheet (224 through the wizard, 228 through the edit property sheet).
    // choice is the mode button clicked first. box is the edit typed into. focus is the control
    // that must hold focus after a refusal, and 0 skips that check.
    struct Case {
        int template_;
        int choice;
        int box;
        std::string text;
        std::string refusal; // empty: accepted
        int focus;
    };
    // Two levels below the backups folder, neither of which exists. The last checks of this test
    // expect it never to be made.
    const std::string missingParent = Backups() + "no/such/";
    // The empty-box messages differ between the two sheets ("folder name" against "folder", "file
    // name" against "file"), and an empty box sends focus to its chooser button. The last two
    // cases are the accepted ones.
    const Case cases[] = {
        {224, CBackupFilePageBase::kNewFiles, CBackupFilePageBase::kFolder, "", "Please enter a folder name.",
         CBackupFilePageBase::kFolderButton},
        {228, CBackupFilePageBase::kNewFiles, CBackupFilePageBase::kFolder, "", "Please enter a folder.",
         CBackupFilePageBase::kFolderButton},
        {228, CBackupFilePageBase::kNewFiles, CBackupFilePageBase::kFolder, "/proc/self",
         "Invalid folder! /proc/self cannot be made or written.", CBackupFilePageBase::kFolder},
        {224, CBackupFilePageBase::kNewFiles, CBackupFilePageBase::kFolder, "relative/folder/",
         "Please enter the folder as a full path, starting with \"/\".", CBackupFilePageBase::kFolder},
        {228, CBackupFilePageBase::kSameFile, CBackupFilePageBase::kFile, "night.sql",
         "Please enter the file as a full path, starting with \"/\".", CBackupFilePageBase::kFile},
        {224, CBackupFilePageBase::kSameFile, CBackupFilePageBase::kFile, "dumps/night.sql",
         "Please enter the file as a full path, starting with \"/\".", CBackupFilePageBase::kFile},
        {224, CBackupFilePageBase::kSameFile, CBackupFilePageBase::kFile, "", "Please enter a file name.",
         CBackupFilePageBase::kFileButton},
        {228, CBackupFilePageBase::kSameFile, CBackupFilePageBase::kFile, "", "Please enter a file.",
         CBackupFilePageBase::kFileButton},
        {228, CBackupFilePageBase::kSameFile, CBackupFilePageBase::kFile, missingParent + "x.sql",
         "The folder " + missingParent + " does not exist.", CBackupFilePageBase::kFile},
        {228, CBackupFilePageBase::kSameFile, CBackupFilePageBase::kFile, "/proc/self/x.sql", "Invalid file!",
         0},
        {224, CBackupFilePageBase::kNewFiles, CBackupFilePageBase::kFolder, Backups() + "made", "", 0},
        {228, CBackupFilePageBase::kSameFile, CBackupFilePageBase::kFile, Backups() + "one.sql", "", 0},
    };
    for (const Case& c : cases) {
        // Failures are tagged with the typed text and the sheet, because one loop runs every case.
        SCOPED_TRACE(c.text + " on " + std::to_string(c.template_));
        CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
        std::unique_ptr<CTaskSheet> sheet;
        if (c.template_ == 224)
            sheet = WizardAt(task, page_id::kBackupFile);
        else
            sheet = PropertySheetAt(task, SheetMode::Edit, 228);
        // The mode is chosen first, so the text lands in the box that the page tests on leaving.
        ClickControl(*sheet, c.choice);
        Type(sheet->GetActivePage(), c.box, QString::fromStdString(c.text));
        // The box must be expected before leaving, since the refusal appears during the Next click
        // or the tab switch.
        if (!c.refusal.empty())
            ExpectBox(c.refusal.c_str());
        // The wizard is left with Next. The property sheet is left by clicking tab 0, which runs
        // the same page test.
        if (c.template_ == 224)
            Click(*sheet, kNext);
        else
            ClickTab(*sheet, 0);
        const SBackupOptions stored = sheet->Draft().m_taskItem.GetBackupOptions();
        if (!c.refusal.empty()) {
            EXPECT_EQ(sheet->GetActivePage()->TemplateId(), c.template_);
            if (c.focus) {
                EXPECT_EQ(sheet->focusWidget(), FindControl<QWidget>(sheet->GetActivePage(), c.focus));
            }
            // Even in the folder cases the draft's DIRECTORY stays empty after a refusal. The
            // folder shown in the box reaches the task only when the page is left.
            EXPECT_EQ(stored.DIRECTORY, "");
            continue;
        }
        // Once accepted, the sheet has moved on. BACKUP_TYPE is 1 for the fixed file and 2 for new
        // files, and the mode not chosen has its field blanked. The typed folder is stored with a
        // '/' added: Backups() + "made" becomes Backups() + "made/".
        EXPECT_NE(sheet->GetActivePage()->TemplateId(), c.template_);
        EXPECT_EQ(stored.BACKUP_TYPE, c.choice == CBackupFilePageBase::kSameFile ? 1 : 2);
        EXPECT_EQ(stored.DIRECTORY, c.choice == CBackupFilePageBase::kSameFile ? "" : c.text + "/");
        EXPECT_EQ(stored.BACKUP_FILE, c.choice == CBackupFilePageBase::kSameFile ? c.text : "");
    }
    // Leaving with a new folder creates it on disk. A fixed file is only checked, never created. A
    // refused file never makes its missing folders.
    EXPECT_TRUE(std::filesystem::is_directory(Backups() + "made"));
    EXPECT_FALSE(std::filesystem::exists(Backups() + "one.sql"));
    EXPECT_FALSE(std::filesystem::exists(missingParent));
}

// The page takes the folder it proposes below a default folder that does not exist yet, making
// every level, and a typed folder without the blanks around it.
TEST_F(BackupFilePageTest, TakesTheFolderItProposesBelowAMissingDefaultAndTrimsATypedOne) {
    // The default folder names a "bk/" level that does not exist yet, so the proposal Backups() +
    // "bk/Nightly/" has two missing levels.
    g_SystemOptions.BACKUP_FOLDER = Backups() + "bk/";
    auto wizard = WizardAt(NewTask(TaskType::BackupToSqlFiles, "Nightly"), page_id::kBackupFile);
    EXPECT_EQ(Text(*wizard, CBackupFilePageBase::kFolder), Backups() + "bk/Nightly/");
    Click(*wizard, kNext);
    EXPECT_NE(wizard->GetActivePage()->TemplateId(), 224);
    EXPECT_EQ(wizard->Draft().m_taskItem.GetBackupOptions().DIRECTORY, Backups() + "bk/Nightly/");
    EXPECT_TRUE(std::filesystem::is_directory(Backups() + "bk/Nightly"));

    // Blanks and tabs go at both ends and just before the final '/': "  X bk /  " becomes "X bk/".
    // The second case also makes two new levels, "new" and "level".
    const std::pair<std::string, std::string> typed[] = {
        {"  " + Backups() + "bk /  ", Backups() + "bk/"},
        {"\t" + Backups() + "new/level \t/", Backups() + "new/level/"},
    };
    for (const auto& [text, folder] : typed) {
        auto sheet = PropertySheetAt(NewTask(TaskType::BackupToSqlFiles, "Nightly"), SheetMode::Edit, 228);
        Type(sheet->GetActivePage(), CBackupFilePageBase::kFolder, QString::fromStdString(text));
        ClickTab(*sheet, 0);
        EXPECT_NE(sheet->GetActivePage()->TemplateId(), 228) << text;
        EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().DIRECTORY, folder) << text;
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << text;
    }
    // No folder with the trailing blank was made, so trimming happened before anything was
    // created.
    EXPECT_FALSE(std::filesystem::exists(Backups() + "bk "));
}

// While a tab refuses to be left, the tab shown under its message is that tab, not the chosen one
// (which is not filled yet and was drawn blank).
TEST_F(BackupFilePageTest, ARefusalStandsOverThePageItRefuses) {
    CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
    auto sheet = PropertySheetAt(task, SheetMode::Edit, 228);
    // The tab widget is found by its object name "pages". The ASSERT ends the test if it is
    // missing.
    auto* tabs = sheet->findChild<QTabWidget*>(QStringLiteral("pages"));
    ASSERT_NE(tabs, nullptr);
    QWidget* page = sheet->GetActivePage();
    ClickControl(*sheet, CBackupFilePageBase::kSameFile);
    // The file's folder "gone/" does not exist, so leaving raises the missing-folder refusal.
    Type(page, CBackupFilePageBase::kFile, QString::fromStdString(Backups() + "gone/x.sql"));
    QWidget* shownUnderTheMessage = nullptr;
    {
        // Nothing expected: the message is reported, and what is shown then noted.
        platform::ui::ScriptedAnswers noting(
            [&](const QString&) { shownUnderTheMessage = tabs->currentWidget(); });
        ClickTab(*sheet, 0);
        // Exactly one box shows that the leave test ran once for the single tab click.
        ASSERT_EQ(noting.Boxes().size(), 1u);
        EXPECT_EQ(noting.Boxes().front().text,
                  QString::fromStdString("The folder " + Backups() + "gone/ does not exist."));
    }
    // The refusing page was current during the message and is still current afterwards, both in
    // the tab widget and for GetActivePage.
    EXPECT_EQ(shownUnderTheMessage, page);
    EXPECT_EQ(tabs->currentWidget(), page);
    EXPECT_EQ(sheet->GetActivePage(), page);
}

TEST_F(BackupFilePageTest, TheChoosersFillTheBoxes) {
    auto sheet = WizardAt(NewTask(TaskType::BackupToSqlFiles, "Nightly"), page_id::kBackupFile);
    // The folder picker returns a path without a final '/', and the box shows it with one added.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::Folder, {QStringLiteral("/srv/backups")});
    ClickControl(*sheet, CBackupFilePageBase::kFolderButton);
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFolder), "/srv/backups/");
    // A cancelled picker (empty answer) leaves the box as it was.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::Folder, {});
    ClickControl(*sheet, CBackupFilePageBase::kFolderButton);
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFolder), "/srv/backups/");
    // The file chooser is enabled only in fixed-file mode, so that mode is chosen first.
    ClickControl(*sheet, CBackupFilePageBase::kSameFile);
    // The save picker returns a name with no ending, and the box gets ".sql" added.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QStringLiteral("/srv/shop")});
    ClickControl(*sheet, CBackupFilePageBase::kFileButton);
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), "/srv/shop.sql");
}

// The fixed backup file replaces its file at every run: one that only the added ".sql" names is
// asked about when it is chosen, and No keeps the box as it was.
TEST_F(BackupFilePageTest, TheFileChooserAsksAboutTheFileThatTheAddedExtensionNames) {
    auto sheet = WizardAt(NewTask(TaskType::BackupToSqlFiles, "Nightly"), page_id::kBackupFile);
    ClickControl(*sheet, CBackupFilePageBase::kSameFile);
    // The proposed file is saved so the test can show that answering No changes nothing.
    const std::string before = Text(*sheet, CBackupFilePageBase::kFile);
    const std::string typed = Backups() + "shop";
    // The file that the chosen name plus ".sql" names is made to exist, so choosing that name
    // raises the replace question.
    testsupport::WriteWholeFile(typed + ".sql", "-- a dump of another task");
    const QString question = QStringLiteral("shop.sql already exists.\nDo you want to replace it?");
    // Three answers are scripted in order: the picker's choice, No to the question, then the
    // picker shown again and cancelled. No therefore reopens the picker rather than ending the
    // choice.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QString::fromStdString(typed)});
    testsupport::Answers().ExpectMessageBox(question, platform::ui::IDNO, MessageIcon::Exclamation);
    testsupport::Answers().ExpectFilePicker(FilePickerKind::SaveFile, {}); // again, and cancelled
    ClickControl(*sheet, CBackupFilePageBase::kFileButton);
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), before);

    // Answering Yes accepts the name, and the box shows it with ".sql" added.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::SaveFile, {QString::fromStdString(typed)});
    testsupport::Answers().ExpectMessageBox(question, platform::ui::IDYES, MessageIcon::Exclamation);
    ClickControl(*sheet, CBackupFilePageBase::kFileButton);
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), typed + ".sql");
}

TEST_F(BackupFilePageTest, APhpTaskShowsItsHiddenTypeUntilSqlFileIsChosen) {
    CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
    // The record holds the PHP type and a stored line-return flag of 1.
    SBackupOptions options;
    options.FILE_TYPE = BackupFileType::Php;
    options.BACKUP_TYPE = BackupType::OneFixedFile;
    options.BACKUP_FILE = Backups() + "site.php";
    options.USE_LINE_RETURN = 1;
    task.SetBackupOptions(options);
    auto sheet = PropertySheetAt(task, SheetMode::Edit, 228);
    EXPECT_TRUE(Button(*sheet, CBackupFilePageBase::kPhp)->isChecked());
    // With the PHP type, the line-return box shows unchecked and disabled even though the record
    // holds 1.
    EXPECT_FALSE(Button(*sheet, CBackupFilePageBase::kLineReturn)->isChecked());
    EXPECT_FALSE(Button(*sheet, CBackupFilePageBase::kLineReturn)->isEnabled());
    // Choosing SQL swaps the known ending of the file box: "site.php" becomes "site.sql".
    ClickControl(*sheet, CBackupFilePageBase::kSql);
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), Backups() + "site.sql");
    // Once SQL is chosen the box is enabled, and one click checks it, so OK stores 1.
    ClickControl(*sheet, CBackupFilePageBase::kLineReturn);
    Click(*sheet, kOk);
    const SBackupOptions stored = sheet->Draft().m_taskItem.GetBackupOptions();
    EXPECT_EQ(stored.FILE_TYPE, BackupFileType::Sql);
    EXPECT_EQ(stored.USE_LINE_RETURN, 1);
    EXPECT_EQ(stored.BACKUP_FILE, Backups() + "site.sql");
}

TEST_F(BackupFilePageTest, OptionsStoresItsSettingsAtOnceAndNextKeepsThem) {
    auto sheet = WizardAt(NewTask(TaskType::BackupToSqlFiles, "Nightly"), page_id::kBackupFile);
    // The dialog is found by its class name and answered IDOK, and the lambda drives it while it
    // is open.
    testsupport::Answers().ExpectDialog(QStringLiteral("CBackupFileSettingsDlg"), IDOK, [](QDialog& dialog) {
        ClickButton(&dialog, CBackupFileSettingsDlg::kFilePerDatabase);
        // Choosing file-per-database replaces the format with that mode's default, which includes
        // %DATABASE%.
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, CBackupFileSettingsDlg::kFormat)->text().toStdString(),
                  "%HOST%_%DATABASE%_%DATE%_%TIME%");
        ClickButton(&dialog, CBackupFileSettingsDlg::kKeepCopies);
        Type(&dialog, CBackupFileSettingsDlg::kCopies, QStringLiteral("7"));
        ClickButton(&dialog, CBackupFileSettingsDlg::kOk);
    });
    ClickControl(*sheet, CBackupFilePageBase::kOptions);
    // Closing the dialog with OK writes its settings into the draft at once, before the page is
    // left.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().FILE_MODE, FileMode::FilePerDatabase);
    Click(*sheet, kNext);
    const SBackupOptions stored = sheet->Draft().m_taskItem.GetBackupOptions();
    EXPECT_EQ(stored.FILE_MODE, FileMode::FilePerDatabase);
    EXPECT_EQ(stored.KEEP_TYPE, KeepType::NewestCopies);
    EXPECT_EQ(stored.KEEP_TIME, 7);
    // Leaving with Next keeps the dialog's settings and also stores the proposed folder.
    EXPECT_EQ(stored.DIRECTORY, Backups() + "Nightly/");
}

SDatabaseInfo ChosenDatabase(const char* name) {
    // The database is chosen whole, so it counts toward the databases backed up.
    SDatabaseInfo database;
    database.DATABASE = name;
    database.SELECTED = Selected::Whole;
    return database;
}

// A task that backs up the databases, new files one per table under the format.
CTaskItem PerTableTask(const std::vector<SDatabaseInfo>& databases, const std::string& format,
                       std::uint8_t newlyCreated = 0) {
    // The task starts from NewTask's options and changes only the file mode, the name format and
    // the newly-created flag, so every other default stays.
    CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
    SBackupDatabases chosen;
    chosen.ARRAY_DATABASES_INFO = databases;
    task.SetBackupDatabases(chosen);
    SBackupOptions options = task.GetBackupOptions();
    options.FILE_MODE = FileMode::FilePerTable;
    options.FILE_NAME_FORMAT = format;
    options.NEWLY_CREATED_DATABASES = newlyCreated;
    task.SetBackupOptions(options);
    return task;
}

// With several databases, a file per table must name its database: the settings dialog of both
// sheets refuses a format without %DATABASE%, and the page refuses to be left with one (set
// before the databases changed, or by an older version).
TEST_F(BackupFilePageTest, SeveralDatabasesNeedTheDatabaseInAPerTableFormat) {
    const char* dialogRefusal =
        "Please include %DATABASE% in the file name format when several databases are backed up.";
    // The page's message differs from the dialog's only by pointing to the Options button.
    const char* pageRefusal =
        "Please include %DATABASE% in the file name format (Options) when several databases are backed up.";
    struct Case {
        const char* what;
        std::vector<SDatabaseInfo> databases;
        std::uint8_t newlyCreated;
        bool refused;
    } cases[] = {
        {"two databases", {ChosenDatabase("shop"), ChosenDatabase("shop_order")}, 0, true},
        {"databases created later", {ChosenDatabase("shop")}, 1, true},
        {"one database", {ChosenDatabase("shop")}, 0, false},
    };
    for (const Case& c : cases) {
        for (int templateId : {224, 228}) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(templateId));
            // The format names the table but not the database, which several databases refuse.
            const CTaskItem task = PerTableTask(c.databases, "%HOST%_%TABLE%_%DATE%", c.newlyCreated);
            std::unique_ptr<CTaskSheet> sheet;
            if (templateId == 224)
                sheet = WizardAt(task, page_id::kBackupFile);
            else
                sheet = PropertySheetAt(task, SheetMode::Edit, 228);
            // The same leave action runs twice: once to be refused, then again after the format is
            // corrected.
            const auto leave = [&] {
                if (templateId == 224)
                    Click(*sheet, kNext);
                else
                    ClickTab(*sheet, 0);
            };
            if (c.refused)
                ExpectBox(pageRefusal);
            leave();
            if (!c.refused) {
                EXPECT_NE(sheet->GetActivePage()->TemplateId(), templateId);
                continue;
            }
            EXPECT_EQ(sheet->GetActivePage()->TemplateId(), templateId);
            // After the refusal, focus goes to the Options button, where the format can be
            // changed.
            EXPECT_EQ(sheet->focusWidget(),
                      FindControl<QWidget>(sheet->GetActivePage(), CBackupFilePageBase::kOptions));

            // Inside the dialog, the first OK is refused and the dialog stays open with focus on
            // the format box. The corrected format then lets the second OK close it.
            testsupport::Answers().ExpectDialog(
                QStringLiteral("CBackupFileSettingsDlg"), IDOK, [&](QDialog& dialog) {
                    ExpectBox(dialogRefusal);
                    ClickButton(&dialog, CBackupFileSettingsDlg::kOk);
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(dialog.focusWidget(),
                              FindControl<QWidget>(&dialog, CBackupFileSettingsDlg::kFormat));
                    Type(&dialog, CBackupFileSettingsDlg::kFormat,
                         QStringLiteral("%HOST%_%DATABASE%_%TABLE%"));
                    ClickButton(&dialog, CBackupFileSettingsDlg::kOk);
                });
            ClickControl(*sheet, CBackupFilePageBase::kOptions);
            // With the corrected format, the same leave is accepted and the new format is stored
            // in the draft.
            leave();
            EXPECT_NE(sheet->GetActivePage()->TemplateId(), templateId);
            EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().FILE_NAME_FORMAT,
                      "%HOST%_%DATABASE%_%TABLE%");
        }
    }
}

class BackupFileSettingsTest : public TaskSheetTest {
protected:
    // The record is set before show(). The tests then find the controls filled from it.
    void Show(const SBackupOptions& options) {
        m_dialog.m_BackupOptions = options;
        m_dialog.show();
    }
    void ClickIn(int id) { ClickButton(&m_dialog, id); }
    bool Enabled(int id) { return FindControl<QWidget>(&m_dialog, id)->isEnabled(); }
    std::string Format() {
        return FindControl<QLineEdit>(&m_dialog, CBackupFileSettingsDlg::kFormat)->text().toStdString();
    }

    CBackupFileSettingsDlg m_dialog;
};

TEST_F(BackupFileSettingsTest, ShowsTheRecordAndResetShowsTheDefaults) {
    SBackupOptions options;
    options.FILE_MODE = FileMode::FilePerTable;
    options.FILE_NAME_FORMAT.clear();
    options.KEEP_TYPE = KeepType::YoungerThanDays;
    options.KEEP_TIME = 14;
    options.NEW_SUB_DIR = 1;
    Show(options);
    // An empty stored format with the per-table mode shows that mode's default format.
    EXPECT_TRUE(FindControl<QAbstractButton>(&m_dialog, CBackupFileSettingsDlg::kFilePerTable)->isChecked());
    EXPECT_EQ(Format(), "%HOST%_%DATABASE%_%TABLE%_%DATE%_%TIME%");
    EXPECT_EQ(FindControl<QLineEdit>(&m_dialog, CBackupFileSettingsDlg::kDays)->text().toStdString(), "14");
    EXPECT_TRUE(Enabled(CBackupFileSettingsDlg::kDays));
    // Only the count of the checked keep box is enabled: days here, copies disabled.
    EXPECT_FALSE(Enabled(CBackupFileSettingsDlg::kCopies));
    // The two keep boxes exclude each other and may both be clear.
    ClickIn(CBackupFileSettingsDlg::kKeepCopies);
    // Checking keep-copies clears keep-days and disables the days count. Clicking keep-copies
    // again clears it too, so both are clear.
    EXPECT_FALSE(FindControl<QCheckBox>(&m_dialog, CBackupFileSettingsDlg::kKeepDays)->isChecked());
    EXPECT_FALSE(Enabled(CBackupFileSettingsDlg::kDays));
    ClickIn(CBackupFileSettingsDlg::kKeepCopies);
    EXPECT_FALSE(Enabled(CBackupFileSettingsDlg::kCopies));
    // Reset sets one file, its default format and no new subfolder, and clears the keep boxes. The
    // days text "14" stays but is disabled.
    ClickIn(CBackupFileSettingsDlg::kReset);
    EXPECT_TRUE(FindControl<QAbstractButton>(&m_dialog, CBackupFileSettingsDlg::kOneFile)->isChecked());
    EXPECT_EQ(Format(), "%HOST%_%DATE%_%TIME%");
    EXPECT_FALSE(FindControl<QCheckBox>(&m_dialog, CBackupFileSettingsDlg::kNewSubDir)->isChecked());
    EXPECT_EQ(FindControl<QLineEdit>(&m_dialog, CBackupFileSettingsDlg::kDays)->text().toStdString(), "14");
    EXPECT_FALSE(Enabled(CBackupFileSettingsDlg::kDays));
    // Reset changes only the controls. The record still holds the per-table mode until OK stores
    // the controls.
    EXPECT_EQ(m_dialog.m_BackupOptions.FILE_MODE, FileMode::FilePerTable);
}

// The keep counts are number fields: their arrows step them, and OK stores the number shown.
TEST_F(BackupFileSettingsTest, TheArrowsOfTheKeepCountsStepThem) {
    SBackupOptions options;
    options.KEEP_TYPE = KeepType::YoungerThanDays;
    options.KEEP_TIME = 14;
    Show(options);
    // The days count steps from the stored 14 to 15.
    EXPECT_EQ(testsupport::ClickNumberArrow(m_dialog, CBackupFileSettingsDlg::kDays, true),
              QStringLiteral("15"));
    ClickIn(CBackupFileSettingsDlg::kKeepCopies);
    // After switching to copies, two up-arrow clicks give "1" then "2".
    EXPECT_EQ(testsupport::ClickNumberArrow(m_dialog, CBackupFileSettingsDlg::kCopies, true),
              QStringLiteral("1"));
    EXPECT_EQ(testsupport::ClickNumberArrow(m_dialog, CBackupFileSettingsDlg::kCopies, true),
              QStringLiteral("2"));
    // OK stores the copies type with the number shown (2), and the stepped 15 days is not kept.
    ClickIn(CBackupFileSettingsDlg::kOk);
    EXPECT_EQ(m_dialog.result(), IDOK);
    EXPECT_EQ(m_dialog.m_BackupOptions.KEEP_TYPE, KeepType::NewestCopies);
    EXPECT_EQ(m_dialog.m_BackupOptions.KEEP_TIME, 2);
}

TEST_F(BackupFileSettingsTest, OkRefusesWhatTheRulesRefuseAndStoresTheRest) {
    struct Case {
        // mode is the mode button. keep is the keep check box, 0 for none. count is the text typed
        // into that box's count.
        int mode;
        const char* format;
        int keep;
        const char* count;
        const char* refusal;
        int focus;
    };
    // In order, the cases refuse a missing %DATABASE% for file-per-database, a ':' in the format,
    // an empty day count, 10001 days (above the range), and 0 copies. The last case pads its
    // format with blanks and uses the top count, 10000, and is accepted.
    const Case cases[] = {
        {CBackupFileSettingsDlg::kFilePerDatabase, "%HOST%_%DATE%", 0, "",
         "Please include %DATABASE% in the file name format.", CBackupFileSettingsDlg::kFormat},
        {CBackupFileSettingsDlg::kOneFile, "%HOST%_09:30", 0, "",
         "There are some invalid characters in the file name format!\n\n\\ / : * ? \" < > |",
         CBackupFileSettingsDlg::kFormat},
        {CBackupFileSettingsDlg::kOneFile, "%HOST%", CBackupFileSettingsDlg::kKeepDays, "",
         "Invalid keeping days!", CBackupFileSettingsDlg::kDays},
        {CBackupFileSettingsDlg::kOneFile, "%HOST%", CBackupFileSettingsDlg::kKeepDays, "10001",
         "Invalid keeping days!", CBackupFileSettingsDlg::kDays},
        {CBackupFileSettingsDlg::kOneFile, "%HOST%", CBackupFileSettingsDlg::kKeepCopies, "0",
         "Invalid backup copies!", CBackupFileSettingsDlg::kCopies},
        {CBackupFileSettingsDlg::kFilePerTable, "  %HOST%_%TABLE%  ", CBackupFileSettingsDlg::kKeepDays,
         "10000", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case uses a fresh dialog with the default record, so no refusal carries over.
        CBackupFileSettingsDlg dialog;
        dialog.show();
        ClickButton(&dialog, c.mode);
        Type(&dialog, CBackupFileSettingsDlg::kFormat, QString::fromUtf8(c.format));
        if (c.keep) {
            ClickButton(&dialog, c.keep);
            // The count edit is found as the keep box's id plus one, so each count's id must stay
            // one above its check box's.
            Type(&dialog, c.keep + 1, QString::fromUtf8(c.count));
        }
        if (c.refusal)
            ExpectBox(c.refusal);
        ClickButton(&dialog, CBackupFileSettingsDlg::kOk);
        if (c.refusal) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), FindControl<QWidget>(&dialog, c.focus));
            // After a refusal the record still holds the default format, so nothing was stored.
            EXPECT_EQ(dialog.m_BackupOptions.FILE_NAME_FORMAT, "%HOST%_%DATE%_%TIME%");
            continue;
        }
        EXPECT_EQ(dialog.result(), IDOK);
        // The accepted format is stored without its surrounding blanks.
        EXPECT_EQ(dialog.m_BackupOptions.FILE_MODE, FileMode::FilePerTable);
        EXPECT_EQ(dialog.m_BackupOptions.FILE_NAME_FORMAT, "%HOST%_%TABLE%");
        EXPECT_EQ(dialog.m_BackupOptions.KEEP_TYPE, KeepType::YoungerThanDays);
        EXPECT_EQ(dialog.m_BackupOptions.KEEP_TIME, 10000);
    }
}

} // namespace

// A default folder kept without a final '/' (typed so before the options added it, or written by
// an older version) still holds what the pages propose: the new task's folder and file are inside
// it, never beside it; so does the export page's folder.
TEST_F(BackupFilePageTest, AFolderWithoutAFinalSlashStillHoldsWhatIsProposed) {
    // Dropping the last character of Backups() gives the folder without its final '/'.
    std::string folder = Backups();
    folder.pop_back();
    g_SystemOptions.BACKUP_FOLDER = folder;
    auto sheet = WizardAt(NewTask(TaskType::BackupToSqlFiles, "Nightly"), page_id::kBackupFile);
    // The page puts the missing '/' between the default folder and the task name.
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFolder), folder + "/Nightly/");
    ClickControl(*sheet, CBackupFilePageBase::kSameFile);
    EXPECT_EQ(Text(*sheet, CBackupFilePageBase::kFile), folder + "/Nightly.sql");

    // The export file page proposes its folder from the same default and adds the '/' the same
    // way.
    auto exportSheet = WizardAt(NewTask(TaskType::ExportTables, "Sales"), page_id::kExportFile);
    EXPECT_EQ(FindControl<QLineEdit>(exportSheet->GetActivePage(), ExportFileForm::kDirectory)
                  ->text()
                  .toStdString(),
              folder + "/Sales/");
}
