/*
 * Decides at start-up which base folder the data folder sits below, and prepares that folder.
 * SettleDataFolder reads the account's Work-for choice from the config folder to pick the
 * all-users base or the user's base. For root it returns at once without touching the disk.
 * Otherwise it rewrites an existing appdata.ini, makes the data folder below the base, and falls
 * back to the user's base when the all-users one fails. Missing data files are copied in only for
 * a per-user data folder. When the returned FolderChoice has ok false, NoDataFolderText explains
 * it.
 */
#include "app/StartupFolders.h"

#include "model/AppFolders.h"
#include "model/CopyFileIfMissing.h"
#include "model/DataFileNames.h"
#include "model/WorkForChoiceFile.h"
#include "platform/AtomicFile.h"
#include "platform/WholeWrite.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Rewrites "appdata.ini" with the base path, only when it exists (it is never created).
void RewriteBaseNote(const std::string& programFolder, const std::string& base) {
    // An empty program folder would make the path a bare "appdata.ini" in the working directory,
    // so nothing is written then.
    if (programFolder.empty())
        return;
    // O_TRUNC without O_CREAT: a missing file makes open fail and the function returns, while an
    // existing file loses its old content before the base path is written.
    const int fd = ::open((programFolder + "appdata.ini").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return;
    platform::WriteWhole(fd, base.data(), base.size());
    ::close(fd);
}

// Making the folder is not enough: a folder that is already there but refuses write or search to
// this process also counts as failure, so the caller falls back or reports.
bool MakeWritableDataFolder(const std::string& base) {
    return CreateDataFolderBelow(base) && ::access(DataFolderBelow(base).c_str(), W_OK | X_OK) == 0;
}

// The folder, when it is there but takes no write, into choice.unwritable, with the reason.
void NoteUnwritableFolder(const std::string& folder, FolderChoice& choice) {
    // Returns without noting anything when the folder is missing, is not a directory, or is
    // writable. Only an existing directory that access refuses is noted, and errno then still
    // holds access's reason, such as EACCES or EROFS.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        ::access(folder.c_str(), W_OK | X_OK) == 0)
        return;
    choice.unwritable = folder;
    choice.unwritableReason = errno;
}

// The task list and the saved connections of an older place, into the account's own data folder.
void CopyDataFiles(const StartupFolders& folders, const std::string& dataFolder) {
    // The older per-user folder comes first, then the program folder; only an empty program folder
    // is skipped, since the per-user source always ends in "Dorvane/".
    for (const std::string& from : {folders.user + "Dorvane/", folders.program}) {
        if (from.empty())
            continue;
        CopyFileIfMissing(TaskListFileIn(from), TaskListFileIn(dataFolder));
        CopyFileIfMissing(ServerListFileIn(from), ServerListFileIn(dataFolder));
    }
}

} // namespace

// The four folders go in the struct's field order: program, user, common, config.
StartupFolders StartupFolders::FromSystem() {
    return {GetProgramFolder(), GetUserAppDataFolder(), GetCommonAppDataFolder(), GetUserConfigFolder()};
}

FolderChoice SettleDataFolder(const StartupFolders& folders, uid_t runningAs) {
    FolderChoice choice;
    choice.workForUser = ReadWorkForChoice(folders.config);
    // Any nonzero Work-for choice picks the all-users base; 0 picks the user's base.
    std::string base = choice.workForUser != 0 ? folders.common : folders.user;
    // Root returns before RewriteBaseNote and MakeWritableDataFolder, so the data folder reported
    // to root may not exist at all.
    if (runningAs == 0) { // root only shows the tasks: nothing is made or written
        choice.ok = true;
        choice.allUsers = base == folders.common;
        choice.dataFolder = DataFolderBelow(base);
        return choice;
    }
    // The note gets the chosen base even when that base then fails and the user's base is used
    // instead.
    RewriteBaseNote(folders.program, base);

    if (!MakeWritableDataFolder(base)) {
        // When the base already is the user's there is nothing to fall back to, and the program
        // folder is never tried: choice.ok stays false, and unwritable is filled only if the
        // user's data folder exists without write.
        if (base == folders.user || !MakeWritableDataFolder(folders.user)) {
            NoteUnwritableFolder(DataFolderBelow(folders.user), choice);
            return choice;
        }
        choice.notice = QCoreApplication::translate(
                            "StartupFolders", "The data folder for all users %1 cannot be made or written. "
                                              "Dorvane works with the folder of the current user instead.")
                            .arg(QString::fromStdString(DataFolderBelow(base)));
        // Switching base here makes allUsers come out false below, so the copy step runs for the
        // fallback folder too.
        base = folders.user;
    }
    choice.ok = true;
    choice.allUsers = base == folders.common;
    choice.dataFolder = DataFolderBelow(base);
    // "Data", "Logs" and "History" are made by the start, and only in a folder whose tasks it does
    // not merely show (engine/RunnerStart.h).
    if (!choice.allUsers)
        CopyDataFiles(folders, choice.dataFolder);
    return choice;
}

QString NoDataFolderText(const StartupFolders& folders, const FolderChoice& choice,
                         const std::string& keptTasks) {
    // An empty unwritable means the user's data folder could not be made at all, so only the base
    // folder is named.
    if (choice.unwritable.empty())
        return QCoreApplication::translate("StartupFolders", "Dorvane cannot make its data folder below %1.")
            .arg(QString::fromStdString(folders.user));
    const QString folder = QString::fromStdString(choice.unwritable);
    // EROFS picks the read-only file system text, since chmod cannot help there; any other errno
    // is named through strerror next to the chmod advice.
    QString text =
        choice.unwritableReason == EROFS
            ? QCoreApplication::translate(
                  "StartupFolders", "The data folder %1 is on a read-only file system: Dorvane cannot keep "
                                    "its tasks there. Start Dorvane again once it can be written.")
                  .arg(folder)
            : QCoreApplication::translate(
                  "StartupFolders", "The data folder %1 is read-only for you (%2): Dorvane cannot keep its "
                                    "tasks there. Make it writable (chmod u+w) and start Dorvane again.")
                  .arg(folder, QString::fromLocal8Bit(std::strerror(choice.unwritableReason)));
    std::error_code error;
    // symlink_status makes a dangling link count as present; the error_code form makes a failed
    // check count as absent instead of throwing.
    if (!keptTasks.empty() && std::filesystem::exists(std::filesystem::symlink_status(keptTasks, error)))
        text += QCoreApplication::translate("StartupFolders",
                                            "\n\nThe tasks kept when Dorvane was last ended stay in %1, and "
                                            "Dorvane offers to load them at that start.")
                    .arg(QString::fromStdString(keptTasks));
    return text;
}
