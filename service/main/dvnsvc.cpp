// dvnsvc: runs the task list of a data folder without a desktop, until SIGTERM or SIGINT.
//
//   dvnsvc [--data-folder DIR]
//   dvnsvc --help
//
// Without --data-folder it runs the tasks of the data folder the desktop program works with
// (service/DefaultDataFolder.h).

#include "engine/CTaskServer.h"
#include "engine/CTaskServerScope.h"
#include "engine/ClientLibraries.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AppFolders.h"
#include "model/Globals.h"
#include "platform/CoreDumps.h"
#include "platform/ProcessSignals.h"
#include "service/DefaultDataFolder.h"
#include "service/ServiceRunner.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kUsage = R"(usage: dvnsvc [--data-folder DIR]
       dvnsvc --help

Runs the tasks of a Dorvane data folder on their schedules without a desktop, until SIGTERM or
SIGINT. Without --data-folder it runs those of the desktop program's data folder: below /var/lib
for root, the service's account dvnsvc or an account whose Work for choice is all users, else below
$XDG_DATA_HOME (~/.local/share).

Options:
  --data-folder DIR  run the tasks of the data folder DIR
  -h, --help         print this text and exit

As a service: systemctl --user enable --now dvnsvc (the tasks of the current user); as root:
systemctl enable --now dvnsvc (the tasks of all users, run as the account dvnsvc).
Exit codes: 0 stopped on request, 1 the data folder or its task list cannot be used,
2 a wrong command line, 3 another program runs the tasks of the data folder.
More: docs/service.md in Dorvane's source.
)";

} // namespace

int main(int argc, char** argv) {
    platform::TurnCoreDumpsOff();
    std::string dataFolder;
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--data-folder" && argv[2][0] != '\0') {
        dataFolder = argv[2];
    } else if (argc != 1) {
        std::fputs(kUsage, stderr);
        return kServiceUsage;
    } else {
        dataFolder = DefaultServiceDataFolder(::geteuid());
    }

    // SIGTERM and SIGINT are taken by sigwait below only: blocked here, before any thread exists,
    // so every worker thread inherits the block.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    platform::IgnoreWriteFailureSignals();
    InitializeClientLibraries();
    g_TaskServer.SetRoutines(AllTaskRoutines());
    // Every worker has ended before main returns and the globals they use go.
    const CTaskServerScope taskServerScope(g_TaskServer);
    g_strProgramFolder = GetProgramFolder();
    return RunTaskService(dataFolder, ::geteuid(), [&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
    });
}
