#pragma once
// Compression of the dump files of a backup run, after its connection is closed. Each function
// rewrites the run's file list to name the files that remain, logs its progress and failures into
// the task, and sets the run's failure flag on a failure (never clears it). An uncompressed file is
// deleted only after its compressed form is complete and in place; when compression fails, the
// uncompressed file stays and stays listed.
//
// Every file of the list lies in one folder, given as a descriptor: each file is reached through it
// by its name (the last part of its path), and so is what is made from it; the paths are only shown
// in the log lines. The archiver gets the folder through the descriptor too (platform/SevenZip.h).
// keptFolder (ending in '/'), when given, is where the files are kept after the run (a run's private
// folder is not): a failure line shows each file by its name in that folder.

#include "model/CTaskItem.h"
#include "model/SBackupOptions.h"
#include "platform/ChildProcess.h"
#include "platform/DateTime.h"

#include <string>
#include <vector>

// Each file to its own ".gz" at COMPRESSION_LEVEL.
void GzipBackupFiles(int folder, std::vector<std::string>& fileList, CTaskItem& task,
                     const SBackupOptions& options, bool& failed, const platform::StopCheck& stop = {},
                     const std::string& keptFolder = {});

// Each file to its own archive, file + ".7z" (or ".zip" for COMPRESSION_FORMAT Zip) at
// COMPRESSION_LEVEL, with ZIP_PASSWORD when set.
void ZipEachBackupFile(int folder, std::vector<std::string>& fileList, CTaskItem& task,
                       const SBackupOptions& options, bool& failed, const platform::StopCheck& stop = {},
                       const std::string& keptFolder = {});

// All files into one archive at COMPRESSION_LEVEL in their folder, named after the task and
// the run time ("Nightly_20240501_093000.7z"; a long task name is cut so that the name keeps room
// for the number the archive takes when its name is taken); on success the list holds only the
// archive. The files' modification times are first made to increase in list order
// (WriteOrderTimes.h), which the archive keeps, so that a restore replays them in the order they
// were written.
void ZipBackupFilesToArchive(int folder, std::vector<std::string>& fileList, CTaskItem& task,
                             const SBackupOptions& options, const platform::DateTime& runTime, bool& failed,
                             const platform::StopCheck& stop = {}, const std::string& keptFolder = {});
