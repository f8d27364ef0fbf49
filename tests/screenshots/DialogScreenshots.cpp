/*
 * Fills the global server list and a set of dialogs with sample data and passes each dialog to the
 * caller's save callback under a fixed name, folding every result into one flag. The global server
 * list is set first, the server-info dialog copies its first entry, and the list is cleared again
 * before returning. The options sheet is shot once per page and then three more times against
 * prepared all-users folders. One of these folders is usable and one is blocked by a file. The
 * last, taken only when running as root, is owned by a group and holds a private subfolder, and it
 * is read while the process acts as a member of that group.
 */
#include "DialogScreenshots.h"

#include "dialogs/CBackupsListDlg.h"
#include "dialogs/CConnectServerInfoDlg.h"
#include "dialogs/CEveryDaySettingsDlg.h"
#include "dialogs/CEveryMonthSettingsDlg.h"
#include "dialogs/CEveryWeekSettingsDlg.h"
#include "dialogs/CSSLOptionsDlg.h"
#include "dialogs/CServerInfoDlg.h"
#include "dialogs/CServerManagerDlg.h"
#include "dialogs/CSpecialDateSettingsDlg.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/CSystemOptionsWorkForPage.h"
#include "dialogs/CTimeIntervalSettingsDlg.h"
#include "dialogs/ConnectionTest.h"
#include "dialogs/RunSystemOptions.h"
#include "model/Globals.h"
#include "model/LoginPasswordHash.h"
#include "platform/desktop/HelpViewer.h"
#include "platform/desktop/TextViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkWaitDialog.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <filesystem>
#include <unistd.h>

namespace screenshots {

namespace {

// Every sample server shares the user name, password and character set; only the name, the host,
// the SAVE_PWD byte and the comment differ.
SMySQLServer SampleServer(const char* name, const char* host, std::uint8_t savePassword,
                          const char* comment) {
    SMySQLServer server;
    server.CONNECTION_NAME = name;
    server.SERVER = host;
    server.USERNAME = "backup";
    server.PASSWORD = "secret";
    server.SAVE_PWD = savePassword;
    server.CHAR_SET = "UTF8";
    server.COMMENT = comment;
    return server;
}

// SUM_BACKUP_FILES is kept equal to the number of files passed, so a run with three files has a
// sum of 3; year, month, minute and second are fixed, while day and hour come from the caller.
SBackupHistoryInfo SampleRun(int day, int hour, std::vector<std::string> files) {
    SBackupHistoryInfo run;
    run.BACKUP_FILES = std::move(files);
    run.SUM_BACKUP_FILES = static_cast<std::int32_t>(run.BACKUP_FILES.size());
    run.BACKUP_YEAR = 2026;
    run.BACKUP_MONTH = 11;
    run.BACKUP_DAY = day;
    run.BACKUP_HOUR = hour;
    run.BACKUP_MINUTE = 30;
    run.BACKUP_SECOND = 12;
    return run;
}

// Nothing is shown here; the dialogs only need the viewers to offer their buttons.
class NoHelp : public platform::ui::HelpViewer {
public:
    void ShowTopic(const QString&) override {}
};
class NoTextViewer : public platform::ui::TextViewer {
public:
    // Open reports success for every path.
    bool Open(const QString&) override { return true; }
};

} // namespace

bool SaveDialogScreenshots(const SaveShot& save) {
    bool ok = true;
    g_ServerList = {SampleServer("Production", "db1.example.org", 1, "Main shop database"),
                    SampleServer("Reporting replica", "10.0.4.17", 0, "Read-only copy for the reports"),
                    SampleServer("Local test", "localhost", 1, "")};

    // Shows the first server of the global list, with SSL set on the dialog's copy only.
    CServerInfoDlg serverInfo;
    serverInfo.m_nDlgMode = 1;
    serverInfo.m_server = g_ServerList[0];
    serverInfo.m_server.SSL = 1;
    ok &= save(serverInfo, "dialog-server-info");
    {
        // Test connection while the server takes its time: the fields are disabled and, after a
        // moment, the wait offers Cancel.
        platform::ui::WorkWaitDialog waiting(&serverInfo, QStringLiteral("Waiting for the MySQL server..."));
        // The dialog is saved while the wait window exists, then the wait window itself; the block
        // destroys the wait before the next dialog is built.
        ok &= save(serverInfo, "dialog-server-info-waiting");
        ok &= save(waiting, "dialog-waiting-for-server");
    }

    CSSLOptionsDlg ssl;
    ssl.m_sslOptions = {"/etc/dorvane/client-key.pem", "/etc/dorvane/client-cert.pem", "/etc/dorvane/ca.pem",
                        "/etc/ssl/certs/", ""};
    ok &= save(ssl, "dialog-ssl-options");

    NoHelp help;
    CConnectServerInfoDlg failure(&help);
    failure.m_strMessage =
        ConnectionFailureText(1045, "Access denied for user 'backup'@'192.168.1.20' (using password: YES)");
    ok &= save(failure, "dialog-connect-failure");

    CServerManagerDlg manager;
    ok &= save(manager, "dialog-server-manager");

    CTaskItem task;
    task.SetTaskName("Nightly shop backup");
    task.SetTaskType(TaskType::BackupToSqlFiles);
    SBackupHistory history;
    history.ARRAY_BACKUP_HISTORY = {
        SampleRun(9, 1, {"/srv/backups/shop_20261109.sql.gz"}),
        SampleRun(10, 1, {"/srv/backups/shop_20261110.sql.gz", "/srv/backups/crm_20261110.sql.gz"}),
        SampleRun(11, 1,
                  {"/srv/backups/shop_20261111.sql.gz", "/srv/backups/crm_20261111.sql.gz",
                   "/srv/backups/web_20261111.sql.gz"}),
    };
    // SUM_HISTORY matches the three runs in the array.
    history.SUM_HISTORY = 3;
    // The task and the history are given to the dialog through its members after construction.
    CBackupsListDlg backups(nullptr);
    backups.m_backupTask = task;
    backups.m_history = history;
    ok &= save(backups, "dialog-backup-list");

    CTimeIntervalSettingsDlg minutes;
    minutes.m_nMinutes = 45;
    ok &= save(minutes, "dialog-schedule-minutes");
    CEveryDaySettingsDlg everyDay;
    everyDay.m_nHour = 2;
    everyDay.m_nMinute = 30;
    ok &= save(everyDay, "dialog-schedule-every-day");
    CEveryWeekSettingsDlg everyWeek;
    everyWeek.m_nHour = 23;
    // Seven flags, one per entry, with every second one set.
    everyWeek.m_DaysOfWeek = {0, 1, 0, 1, 0, 1, 0};
    ok &= save(everyWeek, "dialog-schedule-every-week");
    CEveryMonthSettingsDlg everyMonth;
    everyMonth.m_nHour = 4;
    // Sets entries 0 and 14 of the month flags; the rest keep their defaults.
    everyMonth.m_DaysOfMonth[0] = everyMonth.m_DaysOfMonth[14] = 1;
    ok &= save(everyMonth, "dialog-schedule-every-month");
    CSpecialDateSettingsDlg special;
    special.m_nYear = 2026;
    special.m_nMonth = 12;
    special.m_nDay = 24;
    special.m_nHour = 18;
    special.m_nEveryDays = 7;
    ok &= save(special, "dialog-schedule-special-date");

    NoTextViewer textViewer;
    CSystemOptionsSheet options(QStringLiteral("Options"), &textViewer, &help);
    options.m_SystemOptions.USERNAME = "admin";
    // The sheet holds the password as its hash, so the hash of a sample word is stored rather than
    // plain text.
    options.m_SystemOptions.PASSWORD = HashLoginPassword("sample");
    options.m_SystemOptions.BACKUP_FOLDER = "/srv/backups/";
    options.m_SystemOptions.LOG_SIZE = 1;
    options.m_SystemOptions.LOG_MAX_SIZE = 2048;
    options.m_SystemOptions.EMAIL_SCRIPT_URL = "https://intranet.example.org/notice/email.php";
    const char* const pages[] = {"options-general", "options-backup-and-log", "options-work-for",
                                 "options-email-notice-script"};
    // Page indexes 0 to 3 are activated in turn, and each is saved under the name at the same
    // index of pages.
    for (int i = 0; i < 4; ++i) {
        options.SetActivePage(i);
        ok &= save(options, pages[i]);
    }
    // "All users" chosen: the page says that the service alone runs those tasks.
    QTemporaryDir usableBase;
    CSystemOptionsSheet allUsers(QStringLiteral("Options"), &textViewer, &help);
    // The choice is set before the page is activated, so the page opens with it already made.
    allUsers.m_SystemOptions.WORK_FOR_USER = 1;
    allUsers.m_pageWorkFor->SetAllUsersBase(usableBase.path().toStdString() + "/");
    allUsers.SetActivePage(2);
    ok &= save(allUsers, "options-work-for-all-users");
    // An all-users folder this account cannot use: a file stands where its first level belongs.
    QTemporaryDir commonBase;
    // The file takes the name of the first folder level under the base, so that level cannot be
    // made as a folder.
    QFile blocker(commonBase.filePath(QStringLiteral("Vantorel Software")));
    // Only the result of the open counts; an empty file is enough to block the folder.
    ok &= blocker.open(QIODevice::WriteOnly);
    blocker.close();
    CSystemOptionsSheet refused(QStringLiteral("Options"), &textViewer, &help);
    refused.m_pageWorkFor->SetAllUsersBase(commonBase.path().toStdString() + "/");
    refused.SetActivePage(2);
    ok &= save(refused, "options-work-for-refused");
    // The all-users folder prepared for the group 4242 but holding a folder another member made there
    // and keeps private, as a member of the group sees it (acting as that member needs root).
    if (::geteuid() == 0) {
        namespace fs = std::filesystem;
        QTemporaryDir sharedBase;
        const fs::path data = fs::path(sharedBase.path().toStdString()) / "Vantorel Software/MySQL/Dorvane";
        fs::create_directories(data / "History");
        // Opens the base and the two levels between it and the data folder to 0755, so an account
        // other than the owner can pass through them to the data folder.
        for (const fs::path& level : {data.parent_path().parent_path().parent_path(),
                                      data.parent_path().parent_path(), data.parent_path()})
            fs::permissions(level, fs::perms(0755));
        // The data folder goes to root and the group, and History goes to another account in the
        // same group, which plays the member that made that folder and keeps it.
        ok &= ::chown(data.c_str(), 0, 4242) == 0 && ::chown((data / "History").c_str(), 4243, 4242) == 0;
        // Sets set-group-id with full access for owner and group and none for others.
        fs::permissions(data, fs::perms(02770));
        CSystemOptionsSheet shared(QStringLiteral("Options"), &textViewer, &help);
        shared.m_pageWorkFor->SetAllUsersBase(sharedBase.path().toStdString() + "/");
        // The group id is changed first, because once seteuid leaves root the process may no
        // longer change its group id.
        ok &= ::setegid(4242) == 0 && ::seteuid(4242) == 0;
        // The page examines the folders while the process acts as that member, which is the view
        // the shot is meant to show.
        shared.SetActivePage(2);
        // Root's user id comes back first, because only then may the group id be changed back; the
        // shot is saved after both are restored.
        ok &= ::seteuid(0) == 0 && ::setegid(0) == 0;
        ok &= save(shared, "options-work-for-shared");
    }
    // "Work for" switched into a data folder that holds a task list already.
    const auto workForQuestion = platform::ui::BuildMessageBox(
        nullptr, {WorkForTaskListQuestion("/var/lib/Vantorel Software/MySQL/Dorvane/",
                                          "/home/ann/.local/share/Vantorel Software/MySQL/Dorvane/",
                                          "tasks_pro.tsk.bak.2"),
                  platform::ui::MessageIcon::Question, platform::ui::MessageButtons::YesNoCancel});
    ok &= save(*workForQuestion, "options-work-for-task-list-question");
    // Leaves the global server list empty for whatever runs next.
    g_ServerList.clear();
    return ok;
}

} // namespace screenshots
