#pragma once
// The body of one copy run: the chosen databases of the source server are replayed as dump
// statements on the destination connection, with no file in between. One algorithm serves the four
// copy types; their form (SCopyForm) says which databases go where and how the log lines read:
//   types 3 and 8: the first database of the run's list, under the target name (CopyTargetName.h);
//   types 2 and 7: every chosen database of the list, each under its own name.
//
// Every step is logged ("Succeeded!", a failure line that names its cause or, after the
// destination's refusal, the object: StepFailureLine, or "Stopped!" when a stop cut it); a failed
// step fails the run and the copy goes on with the next one. Besides the steps' own failures, a
// statement that the destination refused in the header, the footer or the tablespaces fails the
// run too. The first lost connection, of the source or the destination, ends the copy with one line
// that gives the server's error (and fails the run). An INSERT ends at the destination's
// max_allowed_packet (read once per run) as well as at its byte limit (DumpTableRows.h).
//
// Locks on the source never outlive the run: the global read lock (FLUSH_TABLES) is released after
// the footer, the tables' read locks (LOCK_TABLES) after each database's views; a run that ends
// early closes its connections, which ends the server sessions and their locks, and a stopped run's
// connections are reset under it (CCopyConnections.h), which ends the sessions at once.
//
// The source session speaks the dump's character set whatever the character-set rule detects
// (SetDumpNames), so names the source server's own character set cannot hold are copied intact; a
// chosen entry the server showed as neither a table nor a view is an error line naming it.
//
// When both connections reach the same server, nothing is copied onto itself, and the global read
// lock, which would hold up the copy's own writes, gives way to the read lock of each database's
// tables. The server's own schemas that discovery finds are never copied (CopyRunList.h).

#include "engine/CErrorKeepingConnection.h"
#include "engine/SCopyLogTexts.h"
#include "engine/SDumpRun.h"
#include "engine/copy/CCopyConnections.h"
#include "model/CTaskItem.h"
#include "model/SBackupDatabases.h"
#include "model/SDatabaseInfo.h"
#include "model/SIniSettings.h"
#include "model/SMySQLServer.h"
#include "model/TaskCodes.h"
#include "mysql/IDumpSteps.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

struct SCopyForm {
    // Every chosen database under its own name (a server copy); else only the first, under the
    // target name (a database copy).
    bool bEveryDatabase;
    const char* selected; // the line after the source connection
    const SCopyLogTexts* texts;
};

inline constexpr SCopyForm kBackupToServerForm{true, "Backing up the selected databases and tables...",
                                               &kBackupCopyTexts};
inline constexpr SCopyForm kRestoreFromServerForm{true, "Restoring the selected databases and tables...",
                                                  &kRestoreCopyTexts};
inline constexpr SCopyForm kBackupToDatabaseForm{false, "Backing up the selected database...",
                                                 &kBackupCopyTexts};
inline constexpr SCopyForm kRestoreFromDatabaseForm{false, "Restoring the selected database...",
                                                    &kRestoreCopyTexts};

class CDatabaseCopy : private IDumpSteps {
public:
    // runTime is the moment the run started: the header's date and the target name's %DATE%, %TIME%.
    CDatabaseCopy(CTaskItem& task, const SCopyForm& form, const SIniSettings& tuning,
                  const platform::DateTime& runTime, CCopyConnections& connections);
    CDatabaseCopy(const CDatabaseCopy&) = delete;
    CDatabaseCopy& operator=(const CDatabaseCopy&) = delete;

    void Run();
    bool Failed() const { return m_bFailed; }

private:
    // Steps before the copy; false ends the run (logged, failed).
    bool CheckQueue();
    bool Connect(CCopyConnections::ERole role, const SMySQLServer& server, const char* which);
    void PrepareSource();
    void PrepareDestination();
    // Decides whether the two connections reach one server.
    bool ReachSameServer();
    void LockSourceServer();
    // Header, tablespaces, the databases and footer, replayed on the destination (CDumpOrder).
    void CopyWithConnections();
    bool IsCopyOntoItself(const std::string& database, const std::string& target);

    // The steps of the dump order: one stream onto the destination connection, which ends at a
    // stop and at a lost connection.
    bool MustEnd() override { return Stopping() || ConnectionLost(false); }
    // A database copy takes the first database of the list alone, under the target name.
    bool SelectDatabase(const SDatabaseInfo& database, std::string& target) override;
    // Nothing is written unless the target is the destination's current database.
    bool EnterTarget(const std::string& target, bool created) override;
    bool OpenStream(const std::string&, const std::string&, const char*) override { return true; }
    bool StreamWhole(bool complete) override;
    void CloseStream() override;
    void FramingFailed() override;
    void Announce(EDumpStep step, const std::string& name) override;
    bool RunWriter(const std::function<bool()>& write, const std::string& failure) override {
        return Result(write(), failure);
    }
    void TablespacesDone(bool succeeded) override;
    void UnknownEntry(const std::string& name) override;
    void UnreadableKind(EDumpStep step, const std::string& database) override;
    // The lines go into the task's log.
    void LogWarning(const std::string& line) override { Log(LogType::Warning, line); }
    void LogError(const std::string& line) override { Log(LogType::Error, line); }

    // Logs the step's result line; a failed step fails the run, and a step that failed because a
    // connection was lost has that connection's line alone. failure: the writer's own error line
    // (IDumpSteps::RunWriter). Returns whether it succeeded.
    bool Result(bool ok, const std::string& failure = {});
    // True once a connection of the copy is gone. The first one found is logged with the server's
    // error and fails the run; a lost destination gives the source up at once, so that the rest of
    // a row stream is not read. ask: also send each connection a statement (after a failed step);
    // otherwise only their last errors are looked at.
    bool ConnectionLost(bool ask);
    void Log(std::uint8_t type, const std::string& text) { m_task.AddLog(type, text); }
    // The log line of a step on an object: the text, the name and "...".
    void LogObject(const char* text, const std::string& name) {
        Log(LogType::Information, text + name + "...");
    }
    bool Stopping() const { return m_connections.StopRequested(); }

    CTaskItem& m_task;
    const SCopyForm& m_form;
    const SCopyLogTexts& m_texts;
    CCopyConnections& m_connections;
    CMySQLConnection& m_source;
    CMySQLConnection& m_destination;
    // The source as the dump reads it: it keeps the error of a step that failed on the source.
    CErrorKeepingConnection m_keptSource;

    // The run's dump: the source server, options and buffer copied from the task, and what the
    // run learns of both servers.
    SDumpRun m_run;
    const SBackupOptions& m_options = m_run.options;
    // Inputs, copied from the task.
    std::string m_taskName;
    SMySQLServer m_destServer;
    SBackupDatabases m_databases;

    // Values of the run.
    std::vector<SDatabaseInfo> m_runList;
    bool m_bSameServer = false;
    bool m_bGlobalLock = false;
    EDumpStep m_step = EDumpStep::kCreateDatabase; // the step announced last, on m_stepName
    std::string m_stepName;
    bool m_bLost = false;   // a connection was lost
    bool m_bFooter = false; // the copy ran to its footer
    bool m_bFailed = false;
};
