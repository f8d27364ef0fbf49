#pragma once
// The log lines of a run cut by a stop, the same for every task family: the step the stop cut
// logs kStepStoppedLine where it would log its result, and the run ends with one closing line that
// says who stopped it (the user, or the system: a log-out, SIGTERM) and what the stop left (the run's
// stop outcome, which the worker holds: CTaskWorker::SetStopOutcome). The worker logs the closing line itself
// when it sees the stop (CTaskWorker::ConcludeStop); when it has to be revoked first, the revocation logs it
// into the task the task server keeps.

#include <string>

inline constexpr const char* kStepStoppedLine = "Stopped!";
inline constexpr const char* kStoppedByUser = "User canceled!";
inline constexpr const char* kStoppedBySystem = "Stopped by the system.";
// What a stop leaves until the run's body says otherwise.
inline constexpr const char* kNothingKeptOutcome = "Nothing of this run was kept.";

// Who asked for a stop: the user (Stop, Delete, closing the program), or the system (a log-out, the
// end of the desktop session, SIGTERM).
enum class StopCause { User, System };

inline std::string StopConclusionLine(const std::string& outcome, StopCause cause = StopCause::User) {
    return std::string(cause == StopCause::System ? kStoppedBySystem : kStoppedByUser) + " " + outcome;
}

inline bool IsStopConclusionLine(const std::string& text) {
    return text.starts_with(kStoppedByUser) || text.starts_with(kStoppedBySystem);
}
