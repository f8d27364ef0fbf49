#pragma once
// Where the dump files of a backup run go and how the run is recorded: the run's folder and
// sub-folder, the full path of each dump file, and the history entry of the run. All work on the
// run's copy of the backup options and on the run time (the one clock value taken at its start).

#include "model/SBackupHistoryInfo.h"
#include "model/SBackupOptions.h"
#include "model/SMySQLServer.h"
#include "platform/DateTime.h"

#include <cstddef>
#include <string>
#include <vector>

// The longest ending a compression adds to a dump file's name (".zip").
inline constexpr std::size_t kCompressionEndingRoom = 4;
// The highest number a file takes when its name is taken as it is put in place (CBackupStaging),
// and the room that number needs in a name ("_9999").
inline constexpr int kMostClaimNumbers = 9999;
inline constexpr std::size_t kClaimNumberRoom = 5;

// DIRECTORY as a folder string ending in '/' (empty stays empty).
std::string BackupFolder(const SBackupOptions& options);

// Creates DIRECTORY (with any missing parents) and, with NEW_SUB_DIR 1, the run's sub-folder in it,
// named from the run time ("2024-05-01_09-30-00"); sets subFolder to that name followed by '/'.
// The folders are walked and made as platform/TrustedPath.h says; new folders get the folder mode of
// the folder they are made in (platform/NewEntryModes.h). Returns the link on the way that may not be
// followed ("" when there is none); other failures show later, when a file cannot be created.
std::string PrepareBackupFolder(const SBackupOptions& options, const platform::DateTime& runTime,
                                std::string& subFolder);

// The name a run's file takes when its own name is taken in the folder: the number put before the
// extension (".sql", ".php", either followed by ".gz", ".7z" or ".zip", or the last extension), the
// rest cut to fit a file name (platform/FitFileName.h): "host_date_time.sql.gz", 2 gives
// "host_date_time_2.sql.gz".
std::string NumberedBackupFileName(const std::string& name, int number);

// The full path of one dump file. BACKUP_TYPE OneFixedFile: BACKUP_FILE exactly as stored (and
// `suffix`). Otherwise the
// backup folder + subFolder + FILE_NAME_FORMAT with its macros %TASKNAME%, %HOST%, %DATABASE%,
// %TABLE%, %DATE% and %TIME% replaced (case-sensitive; %TASKNAME% first, so that the macros of a
// task name are replaced too, then the others in one pass: a value put in, such as a table named
// "%DATE%", is never read for macros again) + ".sql" (".php" for
// FILE_TYPE Php). Every value put into the name is cleaned like a file name, and so is the format
// itself, so the result always lies directly in the folder; an empty format is taken as the
// default format of the file mode. The extension is followed by `suffix` (the ending of a side file
// of the per-table layout, "_functions.sql"), and a `number` other than 0 stands before the
// extension as "_2" (the second file of a run whose name another file of the run has). The name
// is a file name whatever the task, the format and the values: the longest of the task name, host,
// database, table and the format's own text give up their ends first, at a whole character
// (platform/FitFileName.h; a stretch of text keeps the separator that ends it), never the first
// date and the first time, so that every run keeps a name of its own and the name, its number,
// extension and suffix kept whole, leaves kCompressionEndingRoom bytes for the ending a compression
// adds and kClaimNumberRoom for the number it takes when another task's file has its name, which
// then never cuts into the date and the time.
std::string BuildBackupFileName(const SBackupOptions& options, const std::string& subFolder,
                                const std::string& taskName, const SMySQLServer& server,
                                const std::string& database, const std::string& table,
                                const platform::DateTime& runTime, const std::string& suffix = "",
                                unsigned number = 0);

// The history entry of a run: its time, its files (taken out of fileList, which is left empty),
// BACKUP_TYPE and FILE_TYPE of the options, and SUB_DIRECTORY = the backup folder + subFolder
// without its final '/' when the run made a sub-folder.
SBackupHistoryInfo MakeBackupHistoryInfo(const platform::DateTime& runTime,
                                         std::vector<std::string>& fileList, const SBackupOptions& options,
                                         const std::string& subFolder);
