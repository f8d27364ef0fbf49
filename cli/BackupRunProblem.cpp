/*
 * Checks a backup task made from the command line in two steps and returns the first problem
 * found. The first step tests the file name format against the file mode and whether several
 * databases may be written. The second step runs only for an archive, and tests the password
 * against the archive type through platform::SevenZip.
 */
#include "cli/BackupRunProblem.h"

#include "model/DatabaseNameFormatRule.h"
#include "model/TaskCodes.h"
#include "platform/SevenZip.h"

std::string BackupRunProblem(const CTaskItem& task) {
    const SBackupOptions& options = task.BACKUP_OPTIONS;
    if (FormatLeavesOutTheDatabase(options.FILE_NAME_FORMAT, options.FILE_MODE,
                                   MayHoldSeveralDatabases(task.BACKUP_DATABASES, options)))
        return "--format needs %DATABASE% when several databases are backed up with --file-mode " +
               std::to_string(options.FILE_MODE) + ", else their files would have one name";
    if (options.COMPRESSION == Compression::Archive) {
        // Every archive format other than Zip is checked as 7z.
        const std::string type = options.COMPRESSION_FORMAT == ArchiveFormat::Zip ? "zip" : "7z";
        if (const std::string problem = platform::SevenZip::PasswordProblem(type, options.ZIP_PASSWORD);
            !problem.empty())
            return "DORVANE_ARCHIVE_PASSWORD cannot be used: " + problem;
    }
    return "";
}
