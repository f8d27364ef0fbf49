/*
 * Restores a database from files. The body checks every queued file for refused links, connects to
 * the destination server and hands the connection and file list to CRestoreFromFiles. That object
 * gets the run's stop check and delay as callbacks. Each failure (an empty queue, a refused link,
 * a failed connection or a failed restore) is marked by SetFailed while the run still ends as
 * Complete.
 */
#include "engine/restore/RestoreFromFilesThread.h"

#include "engine/CRunConnection.h"
#include "engine/RefusedLinks.h"
#include "engine/restore/CRestoreFromFiles.h"
#include "model/Globals.h"
#include "model/ServerAddress.h"
#include "model/TaskCodes.h"
#include "platform/SevenZip.h"

#include <cstdint>
#include <string>
#include <vector>

void RestoreFromFilesThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kBackupCycle, &RestoreFromFilesBody);
}

ETaskRunEnd RestoreFromFilesBody(CTaskRun& run) {
    CTaskItem& task = run.Task();
    const std::vector<SFileInfo> files = task.GetRestoreFiles().ARRAY_RESTORE_FILES;
    if (files.empty()) {
        task.AddLog(LogType::Error, "There are not any files in the restore queue!");
        run.SetFailed();
        return ETaskRunEnd::Complete;
    }

    // Every file is looked at before anything connects: one behind a link that another account may
    // have put there refuses the run.
    for (const SFileInfo& file : files) {
        // An empty name means the file has no refused link; the first name found is logged and
        // ends the run.
        if (const std::string link = RefusedLinkToFile(file.FILE_PATH); !link.empty()) {
            task.AddLog(LogType::Error, RefusedLinkLine(link));
            run.SetFailed();
            return ETaskRunEnd::Complete;
        }
    }

    const SMySQLServer server = task.GetDestMySQLServer();
    task.AddLog(LogType::Information,
                "Connecting to the destination MySQL server (" + ServerAddress(server) + ")... ");
    CRunConnection connection(run.Worker());
    if (!connection.Connect(server)) {
        task.AddLog(LogType::Error, "Failed to connect to the MySQL server!  Error NO. " +
                                        std::to_string(connection.Connection().Errno()) + "  " +
                                        connection.Connection().Error());
        run.SetFailed();
        return ETaskRunEnd::Complete;
    }
    task.AddLog(LogType::Information, "Successfully connected to the MySQL server!  MySQL version: " +
                                          connection.Connection().ServerInfo());

    run.SetStopOutcome("The database was left partly restored.");
    // The callbacks hold the run by reference, which is sound because restore lives only within
    // this call.
    CRestoreFromFiles restore(
        task, run.Ini(), platform::SevenZip::Locate(g_strProgramFolder),
        [&run] { return run.StopRequested(); }, [&run] { run.Delay(); });
    restore.RestoreFiles(connection.Connection(), files);
    if (restore.Failed())
        run.SetFailed();
    connection.Close();
    return ETaskRunEnd::Complete;
}
