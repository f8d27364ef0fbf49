// dorvane-run: runs one backup, copy, export or restore task from the command line and prints its
// log.
// The command line is described by kUsage below, which --help prints and a wrong command line too.
//
// The server passwords are read from the environment variables DORVANE_PASSWORD and (for the
// destination of a copy) DORVANE_DEST_PASSWORD and the archive password from
// DORVANE_ARCHIVE_PASSWORD, so none shows on a command line (CommandLineTask.h makes the task). The
// run's history and log files go to the data folder (default: "dorvane-run" in the user's data home,
// RunDataFolder.h), which must be the user's own; a run adds to the history and the log list of the
// earlier runs there, one run at a time (a second run waits for the first, RunStartVoice.h). Exit
// code 0 when the run logged no error, 1 when it did or the data folder is refused, 2 for a wrong
// command line, 3 for a data folder that the desktop program or dvnsvc runs.
//
// SIGTERM and SIGINT stop the run as the program's Stop does: nothing half-written stays, and the
// exit code is 128 + the signal's number, unless the run had ended before the signal came (then its
// exit code stands). Child programs never outlive the run.

#include "cli/CommandLine.h"
#include "cli/CommandLineTask.h"
#include "cli/RunDataFolder.h"
#include "cli/RunExitCode.h"
#include "cli/RunStartVoice.h"
#include "engine/CTaskServer.h"
#include "engine/CTaskServerScope.h"
#include "engine/ClientLibraries.h"
#include "engine/RunStopLines.h"
#include "engine/StuckWorkers.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AllTaskLogLines.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "platform/CoreDumps.h"
#include "platform/FileChangeClock.h"
#include "platform/ProcessSignals.h"
#include "platform/ProcessStart.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = R"(usage:
  dorvane-run [--type backup] --host H [--port N] [--user U] --database DB [--database DB2 ...]
              --directory DIR [--file-mode 1|2|3] [--format FORMAT]
              [--compression none|gzip|7z|zip] [--level 1-9] [--data-folder DIR]
  dorvane-run --type copy --host H [--port N] [--user U] --database DB [--database DB2 ...]
              --dest-host H [--dest-port N] [--dest-user U] [--dest-database DB] [--insert-rows N]
              [--data-folder DIR]
  dorvane-run --type export --host H [--port N] [--user U] --table DB.TABLE [--table ...]
              --directory DIR [--file-type csv|xml|html|text] [--column-names 0|1]
              [--data-folder DIR]
  dorvane-run [--type restore] --restore FILE [--restore FILE2 ...] --host H [--port N] [--user U]
              [--buffer-mode 0|1|2] [--buffer-size N] [--data-folder DIR]
  dorvane-run --help

A backup (task type 1) dumps each database whole: its tables and views as the server lists them at
run time. A copy (task type 2) copies each database whole to the destination server under its own
name; --insert-rows sets the rows of an INSERT statement (10 by default; a statement ends at 1 MB).
With --dest-database the copy is a database copy (task type 3): the first database only, into the
database of that name on the destination.
An export (task type 4) writes one file per table or view, DATABASE_TABLE with the extension of
its type (a name that another table of the run has, also in another case, gets "_2"), CSV and TEXT
with the separators the task wizard proposes. A name of --table that holds a dot stands in back-quotes (a back-quote in it
doubled): --table '`my.db`.orders'. The folder of a backup or an export is made when missing, with
the folders above it.
A restore (task type 6) replays the files in order on the server; a file's type follows its name
(".gz", ".7z", ".zip", else SQL). Without --type a run restores when --restore is given and backs
up otherwise.
With several databases, --file-mode 2 (a file per database) and 3 (a file per table) need a
--format that holds %DATABASE%. A file whose name another file of the run has gets a number
("_2") before its extension, and the log says so.
--level is the level of every compression (gzip, 7z and zip). Every option but --database,
--table and --restore is given at most once; an unknown option or a bad value is refused.
The history and the logs of the runs go to --data-folder, by default "dorvane-run" in
$XDG_DATA_HOME (~/.local/share); it and its sub-folders must be folders of the user that no other
account may write, never links, and no other account may move a folder on its path. Runs on one data folder take turns: a run waits for another
dorvane-run there, and a data folder that the desktop program or dvnsvc runs is refused at once.
Exit codes: 0 the run logged no error, 1 it logged one (or the data folder is refused), 2 a wrong
command line, 3 the data folder is run by the desktop program or dvnsvc, 128 + N stopped by signal N.
Passwords: DORVANE_PASSWORD (server), DORVANE_DEST_PASSWORD (destination of a copy) and
DORVANE_ARCHIVE_PASSWORD (archives), never on the command line. A zip archive takes a password of
ASCII characters only (7z takes any); a password zip opens with 7-Zip (7z x), not with unzip or
Python's zipfile, which cannot read its AES encryption.
More: docs/command-line.md in Dorvane's source.
)";

// The data folder is run by the desktop program or dvnsvc.
constexpr int kRunFolderHeld = 3;

int Usage(const std::string& problem) {
    std::fprintf(stderr, "dorvane-run: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

std::string Folder(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Runs the task to its end, or until SIGTERM or SIGINT, which stop it as the program's Stop does
// (the signals are blocked in every thread and taken here). The signal that stopped it, or 0.
int RunToEnd(std::int32_t index, const sigset_t& stopSignals) {
    g_TaskServer.StartTaskThread(index);
    while (g_TaskServer.HasTaskThread(index)) {
        const timespec poll{0, 20'000'000};
        const int signal = ::sigtimedwait(&stopSignals, nullptr, &poll);
        if (signal > 0) {
            // A worker that had to be revoked cleans up by itself; the task server's scope in main
            // waits for it before the program ends.
            // SIGINT is the user's Ctrl+C; SIGTERM comes from the system.
            g_TaskServer.StopTaskThread(index, CTaskServer::kStopWait,
                                        signal == SIGINT ? StopCause::User : StopCause::System);
            return signal;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The run began when the process was started, however long it took to come here and then waits
    // for its data folder: a file another run puts in place meanwhile is that run's.
    timespec invoked{};
    if (!platform::ProcessStartInstant(invoked))
        invoked = platform::FileChangeClockNow();
    platform::TurnCoreDumpsOff();
    if (AsksForUsage(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options options;
    Lists lists;
    if (const std::string problem = ParseCommandLine(argc, argv, options, lists); !problem.empty())
        return Usage(problem);
    CTaskItem task;
    if (const std::string problem = MakeRunTask(options, lists, task); !problem.empty())
        return Usage(problem);

    // Before any thread starts, so that every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    platform::IgnoreWriteFailureSignals();
    InitializeClientLibraries();
    g_TaskServer.SetRoutines(AllTaskRoutines());
    g_TaskServer.SetRunsBegunBy(invoked);
    // Held until every worker has ended.
    platform::RunnerLock dataFolderLock;
    // Every worker has ended before main returns.
    const CTaskServerScope taskServerScope(g_TaskServer);
    std::error_code error;
    g_strProgramFolder =
        Folder(std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string());
    const std::string data = options["data-folder"].empty() ? DefaultRunDataFolder() : options["data-folder"];
    if (const std::string problem = PrepareRunDataFolder(data); !problem.empty()) {
        std::fprintf(stderr, "dorvane-run: %s\n", problem.c_str());
        return 1;
    }
    ChooseDataFolder(Folder(data));
    if (const std::string problem = RunDataFileProblem(task.BACKUP_HISTORY_FILE, task.LOG_LIST_FILE);
        !problem.empty()) {
        std::fprintf(stderr, "dorvane-run: %s\n", problem.c_str());
        return 1;
    }
    // The start every runner makes (engine/RunnerStart.h): the folder's lock, then the earlier runs
    // of this data folder: a backup replaces only files that its history lists, and the log list
    // goes on from the logs of the earlier runs. One that cannot be read is kept aside before it is
    // written again, and the run's log says so.
    SRunnerStart start;
    start.runner = Runner::OneRun;
    start.runningAs = ::geteuid();
    start.oneTask = &task;
    RunStartVoice voice(stopSignals);
    const SStartResult started = StartRunner(start, dataFolderLock, voice);
    if (started.end == StartEnd::Stopped) {
        std::fprintf(stderr, "dorvane-run: stopped by signal %d (%s)\n", started.stopSignal,
                     ::strsignal(started.stopSignal));
        return 128 + started.stopSignal;
    }
    if (started.end != StartEnd::Run)
        return started.refusal.kind == SStartRefusal::Kind::LockHeld ? kRunFolderHeld : 1;
    // Printed: what the start said of the earlier runs (one a killed runner left unended) and the
    // run's own lines; only the run's own decide its exit code.
    const std::vector<STaskLogListItem>& earlierLogs = started.logsBefore;
    const std::int32_t index = 0;
    const std::vector<STaskLogListItem> startLogs = ReadTaskLogList(g_TaskServer.GetTaskCopy(index));
    g_TaskServer.GetTask(index)->SetRunNow(1);
    const int stopSignal = RunToEnd(index, stopSignals);

    const CTaskItem& ran = *g_TaskServer.GetTask(index);
    for (const STaskLogItem& line : AllTaskLogLines(ran, earlierLogs))
        std::printf("%s%s\n", line.TYPE == LogType::Error ? "ERROR " : "", line.INFORMATION.c_str());
    bool failed = false;
    bool stopped = false; // the signal cut the run (a signal after its end changes nothing)
    for (const STaskLogItem& line : AllTaskLogLines(ran, startLogs)) {
        failed = failed || line.TYPE == LogType::Error;
        stopped = stopped || IsStopConclusionLine(line.INFORMATION);
    }
    g_TaskServer.RemoveAllTasks();
    const int exitCode = RunExitCode(stopSignal, stopped, failed);
    if (exitCode > 128)
        std::fprintf(stderr, "dorvane-run: stopped by signal %d (%s)\n", stopSignal, ::strsignal(stopSignal));
    // A stopped run held in a call that nothing cuts short does not keep the program past its stop.
    if (!ShutdownWithinCutOff(g_TaskServer))
        EndWithoutStuckWorkers("dorvane-run", exitCode);
    return exitCode;
}
