/*
 * Loads the options, server list and task list at start-up and rewrites any file of an older
 * layout. Each file that exists but could not be read is then kept aside, and the notice text
 * describing those files is built. The loads fill g_SystemOptions, the server list and
 * g_TaskServer in that order, so the options, with their backup folder, are in place before the
 * lists are read.
 */
#include "app/StartupDataFiles.h"

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "engine/UnreadOptionsWarning.h"
#include "legacy/LoadDataFiles.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>
#include <filesystem>

namespace {

QString Text(const char* source) {
    return QCoreApplication::translate("StartupDataFiles", source);
}

// A file of the data folder by its name alone (the message names the folder once).
QString FileName(const std::string& path) {
    return QString::fromStdString(std::filesystem::path(path).filename().string());
}

// "<what the file is, not read>. <what the program does without it>. <where it is kept>"
QString Paragraph(const SUnreadFileKept& kept, const QString& notRead, const QString& without) {
    // An empty keptAs means no copy was made, and the sentence says so instead of naming a file.
    return notRead + QLatin1Char(' ') + without + QLatin1Char(' ') +
           (kept.keptAs.empty() ? Text("No copy of it could be kept, so Dorvane does not write over it.")
                                : Text("It is kept as %1.").arg(FileName(kept.keptAs)));
}

} // namespace

SStartupDataFiles LoadStartupDataFiles() {
    // Only a return of 1 counts as read; this flag decides whether the conversion rewrites the
    // file.
    const bool optionsRead = LoadSystemOptions() == 1;
    // The default backup folder is filled in before the conversion, so a file written from memory
    // already holds it.
    if (g_SystemOptions.BACKUP_FOLDER.empty())
        g_SystemOptions.BACKUP_FOLDER = DefaultBackupFolder(g_strDataFolder);
    ConvertSystemOptionsFile(optionsRead);

    RewriteInCurrentFormat(ServerListFilePath(), LoadServerList() == 1, SaveServerList);

    const std::string taskList = TaskListFilePath();
    std::uint32_t signature = 0;
    // A list that loads but has no tasks counts as not read, so it is not rewritten in the current
    // format.
    const bool tasksRead = LoadTaskList(taskList, signature) == 1 && g_TaskServer.GetTaskCount() > 0;
    // The lambda captures the path by reference; it is used only within this call.
    RewriteInCurrentFormat(taskList, tasksRead, [&] { return SaveTaskList(taskList); });

    SStartupDataFiles unread;
    // The unread files are kept aside only after every load and rewrite, each with the result of
    // its own load. The options go through WarnOfUnreadOptions, which also warns the tasks.
    unread.taskList = KeepUnreadFileAsideNow(taskList);
    unread.options = WarnOfUnreadOptions();
    unread.servers = KeepUnreadFileAsideNow(ServerListFilePath());
    return unread;
}

QString StartupFilesNotice(const SStartupDataFiles& files) {
    QStringList paragraphs;
    // The task list is named by a fixed file name, not by the file name of its path.
    if (files.taskList.unread)
        paragraphs << Paragraph(
            files.taskList, Text("The task list %1 could not be read.").arg(QStringLiteral("tasks_pro.tsk")),
            Text("Dorvane starts without its tasks."));
    if (files.options.unread)
        paragraphs << Paragraph(
            files.options,
            Text("The options file %1 could not be read.").arg(FileName(SystemOptionsFilePath())),
            Text("Dorvane uses the default options (so no failure notice is sent) until "
                 "you set them in Tools > Options."));
    if (files.servers.unread)
        paragraphs << Paragraph(
            files.servers, Text("The server list %1 could not be read.").arg(FileName(ServerListFilePath())),
            Text("Dorvane starts without the servers it held."));
    // The data-folder line is added only when at least one paragraph exists, so a start with every
    // file read returns an empty string.
    if (!paragraphs.isEmpty())
        paragraphs << Text("Data folder: %1").arg(QString::fromStdString(g_strDataFolder));
    return paragraphs.join(QStringLiteral("\n\n"));
}
