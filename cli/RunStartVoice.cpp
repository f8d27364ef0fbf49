/*
 * Speaks for dorvane-run on standard error when a run does not start or has to wait. SayRefusal
 * turns each kind of start refusal into one line naming the data folder. WaitForTurn prints its
 * waiting line only on the first call, since m_toldWait keeps that state across calls. On each
 * call it then waits up to a tenth of a second for one of the stop signals.
 */
#include "cli/RunStartVoice.h"

#include "model/DataFolderUse.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// "dvnsvc, process 12 of account dvnsvc", or "another program" for a holder that wrote no name yet.
// The account tells who holds the folder: the name is what the process calls itself.
std::string HolderText(const platform::RunnerLock::Holder& holder) {
    // A name of "?" is treated like no name.
    const bool named = !holder.name.empty() && holder.name != "?";
    // Example: with pid 0 and account "svc", the text is "another program, account svc". With
    // neither pid nor account, it is the name alone.
    return (named ? holder.name : std::string("another program")) +
           (holder.pid > 0 ? ", process " + std::to_string(holder.pid) : "") +
           (holder.account.empty() ? "" : (holder.pid > 0 ? " of account " : ", account ") + holder.account);
}

} // namespace

void RunStartVoice::SayRefusal(const SStartRefusal& refusal) {
    switch (refusal.kind) {
    case SStartRefusal::Kind::RightsNotSettled:
        // The refusal's problem is printed as it stands, with only the program prefix.
        std::fprintf(stderr, "dorvane-run: %s\n", refusal.problem.c_str());
        break;
    case SStartRefusal::Kind::FolderNotUsable:
        // The account, path and errno all come from the refusal, not from this process.
        std::fprintf(stderr, "dorvane-run: the data folder %s cannot be used: %s cannot open %s: %s\n",
                     DataFolderPath().c_str(), refusal.account.c_str(), refusal.path.c_str(),
                     std::strerror(refusal.error));
        break;
    case SStartRefusal::Kind::LockNotMade:
        std::fprintf(stderr, "dorvane-run: the data folder %s cannot be locked: %s\n",
                     DataFolderPath().c_str(), std::strerror(refusal.error));
        break;
    case SStartRefusal::Kind::NotServiceAccount:
        std::fprintf(stderr, "dorvane-run: the tasks of %s run only as the service's account, never as %s\n",
                     DataFolderPath().c_str(), refusal.account.c_str());
        break;
    case SStartRefusal::Kind::OthersMayWrite:
        std::fprintf(stderr, "dorvane-run: the tasks of %s do not run as %s: %s\n", DataFolderPath().c_str(),
                     refusal.account.c_str(), refusal.problem.c_str());
        break;
    case SStartRefusal::Kind::FileHeld:
        std::fprintf(stderr, "dorvane-run: the data file %s is held open by %s, so this run does not start\n",
                     refusal.path.c_str(), HolderText(refusal.holder).c_str());
        break;
    case SStartRefusal::Kind::LockHeld:
        std::fprintf(stderr,
                     "dorvane-run: the data folder %s is run by %s, so this run does not start; stop that "
                     "program or give this run a data folder of its own (--data-folder)\n",
                     DataFolderPath().c_str(), HolderText(refusal.holder).c_str());
        break;
    }
}

// Called once per failed try at the lock. It returns the stop signal's number, or 0 when none came
// within the poll, so the caller tries again.
int RunStartVoice::WaitForTurn(const platform::RunnerLock::Holder& holder) {
    if (!m_toldWait) {
        std::fprintf(stderr, "dorvane-run: waiting for another run on the data folder %s (%s) to end\n",
                     DataFolderPath().c_str(), HolderText(holder).c_str());
        std::fflush(stderr);
        m_toldWait = true;
    }
    // The lock tells nobody when it is released: looked at again every tenth of a second.
    const timespec poll{0, 100'000'000};
    const int signal = ::sigtimedwait(&m_stopSignals, nullptr, &poll);
    // sigtimedwait returns -1 when the tenth of a second passes with no signal, which becomes 0
    // here.
    return signal > 0 ? signal : 0;
}
