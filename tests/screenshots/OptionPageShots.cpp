/*
 * Renders the backup file, compression, buffer and schedule pages of a backup-to-SQL-files task,
 * all with the same sample task. They are shown first in the new-task wizard and then in the
 * property sheet in edit and view mode. After those come the backup file settings dialog and two
 * refusal message boxes. A sheet takes its starting page index in its constructor, before its own
 * pages exist. So each shot first builds a throwaway probe sheet with the same pages, just to turn
 * a page id into that index. Results are ANDed, so every shot still runs but one failed save makes
 * the whole group return false.
 */
#include "OptionPageShots.h"

#include "platform/ui/MessageBox.h"
#include "wizard/backup/CBackupFileSettingsDlg.h"
#include "wizard/backup/CCompressionPageBase.h"
#include "wizard/backup/FileNameFormatRules.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <string>

namespace screenshots {

namespace {

// A nightly backup with a folder per database, gzip, a buffer and a weekly schedule.
CTaskItem NightlyBackup() {
    CTaskItem task;
    task.TASK_TYPE = TaskType::BackupToSqlFiles;
    task.TASK_NAME = "Nightly shop backup";
    task.SOURCE_MYSQL_SERVER.SERVER = "db1.shop.internal";
    SBackupOptions& backup = task.BACKUP_OPTIONS;
    backup.DIRECTORY = "/srv/backups/shop/";
    backup.FILE_MODE = FileMode::FilePerDatabase;
    backup.FILE_NAME_FORMAT = "%HOST%_%DATABASE%_%DATE%_%TIME%";
    backup.KEEP_TYPE = KeepType::NewestCopies;
    backup.KEEP_TIME = 14;
    backup.NEW_SUB_DIR = 1;
    backup.COMPRESSION = Compression::Gzip;
    backup.COMPRESSION_LEVEL = 6;
    backup.ZIP_PASSWORD = "archive password";
    task.BUFFER_OPTIONS = {BufferMode::Batches, 500};
    SAutoRunOptions& schedule = task.AUTO_RUN_OPTIONS;
    schedule.RUN_TYPE = RunType::EveryWeek;
    schedule.RUN_HOUR = 2;
    schedule.RUN_MINUTE = 30;
    schedule.RUN_SPEND_MINUTES = 0;
    // Seven flags, one per weekday, with three of them set.
    schedule.DAYS_OF_WEEK = {0, 1, 0, 1, 0, 1, 0};
    return task;
}

// The page ids of one page in the wizard, the edit-mode sheet and the view-mode sheet; name is the
// file suffix, so "buffer" yields task-wizard-buffer, task-property-edit-buffer and
// task-property-view-buffer.
struct Shot {
    int wizardPage;
    int editPage;
    int viewPage;
    const char* name;
};

constexpr Shot kShots[] = {
    {224, 228, 241, "backup-file"},
    {293, 294, 298, "compression"},
    {295, 297, 299, "buffer"},
    {135, 229, 242, "schedule"},
};

// One sheet per tab, opened at that tab: leaving a tab would test its folder on this machine.
bool SavePropertySheetShots(const SaveShot& save, std::uint8_t mode, const char* modeName) {
    bool ok = true;
    for (const Shot& shot : kShots) {
        // The probe has no title and starts at index 0; it exists only so FindPageIndex can run on
        // the same page list the real sheet will get.
        CTaskPropertySheet probe(QString(), nullptr, 0);
        // The mode is set before AddPagesForType, as on the real sheet, so the probe's pages line
        // up with the real sheet's and the index points at the same tab.
        probe.Draft().m_nMode = mode;
        probe.AddPagesForType(TaskType::BackupToSqlFiles);
        // View mode looks up viewPage and every other mode looks up editPage, since the two modes
        // use different page ids.
        const int index = probe.FindPageIndex(mode == SheetMode::View ? shot.viewPage : shot.editPage);
        CTaskPropertySheet sheet(QStringLiteral("Edit Task - Nightly shop backup"), nullptr, index);
        sheet.Draft().m_taskItem = NightlyBackup();
        sheet.Draft().m_nMode = mode;
        sheet.Draft().m_nTaskType = TaskType::BackupToSqlFiles;
        sheet.AddPagesForType(TaskType::BackupToSqlFiles);
        // The temporary string lives until the end of the full expression, so the name pointer
        // stays valid for the whole save call.
        ok &= save(sheet, ("task-property-" + std::string(modeName) + "-" + shot.name).c_str());
    }
    return ok;
}

} // namespace

bool SaveOptionPageShots(const SaveShot& save) {
    bool ok = true;
    for (const Shot& shot : kShots) {
        // A wizard probe without bitmaps, used only to turn wizardPage into an index for the real
        // wizard's constructor.
        CTaskWizardSheet probe(QString(), nullptr, 0, {}, {});
        probe.AddPagesForType(TaskType::BackupToSqlFiles);
        CTaskWizardSheet wizard(QStringLiteral("Task Wizard"), nullptr, probe.FindPageIndex(shot.wizardPage),
                                TaskWizardWatermark(), TaskWizardHeaderBitmap());
        // The draft is filled before AddPagesForType, the same order used for the property sheets.
        wizard.Draft().m_nMode = SheetMode::New;
        wizard.Draft().m_nTaskType = TaskType::BackupToSqlFiles;
        wizard.Draft().m_taskItem = NightlyBackup();
        wizard.AddPagesForType(TaskType::BackupToSqlFiles);
        ok &= save(wizard, ("task-wizard-" + std::string(shot.name)).c_str());
    }
    ok &= SavePropertySheetShots(save, SheetMode::Edit, "edit");
    ok &= SavePropertySheetShots(save, SheetMode::View, "view");

    // One dialog object serves both this shot and, further down, as the parent of the file name
    // refusal box.
    CBackupFileSettingsDlg settings;
    settings.m_BackupOptions = NightlyBackup().BACKUP_OPTIONS;
    // OnInitDialog is called by hand after m_BackupOptions is set and before the dialog is saved.
    settings.OnInitDialog();
    ok &= save(settings, "backup-file-settings");

    // The refusals of a per-table format without the database and of a zip password beyond ASCII.
    const auto format = FileNameFormatRefusal("%HOST%_%TABLE%", FileMode::FilePerTable, true);
    // The refusal is optional; value_or("") gives an empty message when the format passes, and the
    // text is translated in the "FileNameFormatRules" context.
    const auto formatBox = platform::ui::BuildMessageBox(
        &settings, {QCoreApplication::translate("FileNameFormatRules", format.value_or("").c_str()),
                    platform::ui::MessageIcon::Exclamation});
    ok &= save(*formatBox, "backup-file-settings-database-refused");
    const auto passwordBox = platform::ui::BuildMessageBox(
        nullptr, {CCompressionPageBase::PasswordRefusal(true, "P\xC3\xA4sswort"),
                  platform::ui::MessageIcon::Exclamation});
    // This box has no parent, unlike the format refusal, which hangs off the settings dialog.
    ok &= save(*passwordBox, "task-compression-zip-password-refused");
    return ok;
}

} // namespace screenshots
