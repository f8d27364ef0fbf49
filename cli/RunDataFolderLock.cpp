/*
 * Loops on the runner lock of a folder until it is held. A failure with a reason ends the wait
 * with -1. Any other failed try prints one waiting line naming the holder, then sigtimedwait
 * sleeps a tenth of a second while taking any stop signal, which ends the wait.
 */
#include "cli/RunDataFolderLock.h"

#include <cstdio>
#include <cstring>
#include <ctime>

int WaitForRunDataFolder(platform::RunnerLock& lock, const std::string& folder, const sigset_t& stopSignals) {
    bool told = false;
    while (!lock.Acquire(folder, "dorvane-run")) {
        // A zero reason means the lock is held elsewhere rather than broken, so the loop keeps
        // waiting.
        if (lock.FailureReason() != 0) {
            std::fprintf(stderr, "dorvane-run: the data folder %s cannot be locked: %s\n", folder.c_str(),
                         std::strerror(lock.FailureReason()));
            return -1;
        }
        if (!told) {
            const platform::RunnerLock::Holder holder = platform::RunnerLock::CurrentHolder(folder);
            // A holder name of "?" counts as unnamed.
            const bool named = !holder.name.empty() && holder.name != "?";
            std::fprintf(stderr, "dorvane-run: waiting for another run on the data folder %s (%s%s) to end\n",
                         folder.c_str(), named ? holder.name.c_str() : "another program",
                         holder.pid > 0 ? (", process " + std::to_string(holder.pid)).c_str() : "");
            std::fflush(stderr);
            told = true;
        }
        // The lock tells nobody when it is released: looked at again every tenth of a second.
        const timespec poll{0, 100'000'000};
        if (const int signal = ::sigtimedwait(&stopSignals, nullptr, &poll); signal > 0)
            return signal;
    }
    return 0;
}
