/*
 * Each of the four thread entry points hands its worker to RunTaskCycle with the backup cycle and
 * a body built for one copy form. That body makes the run's own source and destination
 * connections, runs one CDatabaseCopy dated by the task's last run time, and marks the run failed
 * when the copy failed. The connections live only for the duration of one body call.
 */
#include "engine/copy/CopyDatabaseThreads.h"

#include "engine/CRunConnection.h"
#include "model/TaskTimeConversion.h"

namespace {

// The run's own connections: a stop that is not honoured in time resets them under the copy.
class CRunCopyConnections : public CCopyConnections {
public:
    explicit CRunCopyConnections(CTaskRun& run)
        : m_run(run), m_source(run.Worker()), m_destination(run.Worker()) {}

    bool Connect(ERole role, const SMySQLServer& server) override { return Of(role).Connect(server); }
    CMySQLConnection& Connection(ERole role) override { return Of(role).Connection(); }
    void Close(ERole role) override { Of(role).Close(); }
    bool StopRequested() override { return m_run.StopRequested(); }

private:
    // kSource selects the source connection, and every other role gets the destination.
    CRunConnection& Of(ERole role) { return role == kSource ? m_source : m_destination; }

    CTaskRun& m_run;
    CRunConnection m_source;
    CRunConnection m_destination;
};

// The form is fixed in the template instantiation, so each thread can pass a plain function
// address that carries no state.
template <const SCopyForm& form> ETaskRunEnd CopyBody(CTaskRun& run) {
    return CopyDatabasesBody(run, form);
}

} // namespace

void BackupToServerThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kBackupCycle, &CopyBody<kBackupToServerForm>);
}

void BackupToDatabaseThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kBackupCycle, &CopyBody<kBackupToDatabaseForm>);
}

void RestoreFromServerThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kBackupCycle, &CopyBody<kRestoreFromServerForm>);
}

void RestoreFromDatabaseThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kBackupCycle, &CopyBody<kRestoreFromDatabaseForm>);
}

ETaskRunEnd CopyDatabasesBody(CTaskRun& run, const SCopyForm& form) {
    // This is set before the copy starts, so it is already in place whichever step a stop
    // interrupts.
    run.SetStopOutcome("What was copied before the stop stays on the destination.");
    CRunCopyConnections connections(run);
    CDatabaseCopy copy(run.Task(), form, run.Ini(), TaskTimeToDateTime(run.Task().GetLastRunTime()),
                       connections);
    copy.Run();
    if (copy.Failed())
        run.SetFailed();
    // Complete is returned even after a failed copy, because the failure reaches the run through
    // SetFailed and not through the return value.
    return ETaskRunEnd::Complete;
}
